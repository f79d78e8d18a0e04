/*
 * Checks the layout pixel by pixel at 96 dpi. It covers the forms' client sizes, captions,
 * tool-window frames, owner and background brush; the controls' rectangles, texts and fonts; the
 * radio items' order; the labels sizing themselves to their text; the state the program starts in;
 * and the application window that carries the taskbar entry with no area and a short system menu.
 * Table-driven cases use SCOPED_TRACE so that a failing row names itself.
 */
#include "ProgramFixture.h"

#include <string>
#include <vector>

// These run in a prefix at 96 dpi, where the layout holds to the pixel.
namespace {

// If GetObjectW fails, the description stays zeroed. The face-name and height checks then fail
// instead of reading garbage.
LOGFONTW FontOf(HFONT font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof(description), &description);
    return description;
}

struct ControlCase {
    const char* Name;
    std::function<HWND()> Window;
    RECT Expected; // left, top, right, bottom
    // Expected window text of the control.
    const wchar_t* Text;
};

struct LabelCase {
    const char* Name;
    std::function<const wl::TLabel&()> Label;
    const wchar_t* Caption;
    RECT Expected;
    // Expected CharacterHeight of the label's font in pixels.
    int FontHeight;
};

} // namespace

using LayoutTest = ProgramFixture;

TEST_F(LayoutTest, FormsHaveTheirClientSizesCaptionsAndToolWindowFrames) {
    struct {
        wl::TForm* Form;
        int Width, Height;
        const wchar_t* Caption;
    } const forms[] = {{Form1, 183, 90, L"Tikomer:"}, {Form2, 142, 152, L"Upozorňování"}};
    for (const auto& form : forms) {
        // The rows have no name field, so the width (183 or 142) tells the two forms apart in the
        // trace.
        SCOPED_TRACE(::testing::Message() << "form " << form.Width);
        HWND window = form.Form->Handle();
        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, form.Width);
        EXPECT_EQ(client.bottom, form.Height);
        EXPECT_EQ(Text(window), form.Caption);
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
        // A tool window with no WS_EX_APPWINDOW gets no taskbar button of its own. The owning
        // application window carries the entry instead.
        EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
        EXPECT_FALSE(exStyle & (WS_EX_TOPMOST | WS_EX_APPWINDOW));
        EXPECT_TRUE(style & WS_SYSMENU);
        // A system menu and close button, but no minimise or maximise box and no resizable frame.
        EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
        EXPECT_EQ(GetWindow(window, GW_OWNER), App->Handle());
        // The class background brush is the system button-face brush itself, compared by handle.
        EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND),
                  reinterpret_cast<ULONG_PTR>(GetSysColorBrush(COLOR_BTNFACE)));
    }
}

TEST_F(LayoutTest, ControlsStandWhereTheLayoutPutsThem) {
    const ControlCase cases[] = {
        {"Button1", [] { return Form1->Button1.Handle(); }, {102, 71, 132, 88}, L"Tray"},
        {"Button2", [] { return Form1->Button2.Handle(); }, {9, 71, 96, 88}, L"Upozorňování"},
        {"Button4", [] { return Form1->Button4.Handle(); }, {140, 71, 175, 88}, L"Konec"},
        {"RadioGroup1", [] { return Form2->RadioGroup1.Handle(); }, {8, 31, 137, 113}, L"Každých:"},
        {"CheckBox1", [] { return Form2->CheckBox1.Handle(); }, {8, 8, 105, 25}, L"Upozorňovat"},
        {"Edit1", [] { return Form2->Edit1.Handle(); }, {40, 124, 121, 145}, L"1"},
    };
    for (const auto& control : cases) {
        SCOPED_TRACE(control.Name);
        // Each rectangle is compared edge by edge, so a failure reports which edge is off.
        const RECT bounds = ClientBounds(control.Window());
        EXPECT_EQ(bounds.left, control.Expected.left);
        EXPECT_EQ(bounds.top, control.Expected.top);
        EXPECT_EQ(bounds.right, control.Expected.right);
        EXPECT_EQ(bounds.bottom, control.Expected.bottom);
        EXPECT_EQ(Text(control.Window()), control.Text);
        const LOGFONTW font =
            FontOf(reinterpret_cast<HFONT>(SendMessageW(control.Window(), WM_GETFONT, 0, 0)));
        // A negative lfHeight is the character height without internal leading, here 11 px. That
        // matches the FormFontHeightAt(96) value checked elsewhere.
        EXPECT_EQ(font.lfHeight, -11);
        EXPECT_EQ(std::wstring(font.lfFaceName), L"Tahoma");
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
    }
}

TEST_F(LayoutTest, RadioItemsAreOneColumnInOrderWithNoneChosen) {
    const wchar_t* const items[] = {L"X sekund", L"X minut", L"X hodin", L"X dnů"};
    int lastTop = 0;
    // The items go down one column: they share left edge 16, each top is below the last, and every
    // bottom stays within the group's bottom at 31 + 82 = 113.
    for (int index = 0; index < 4; ++index) {
        HWND item = Form2->RadioGroup1.Item(index);
        EXPECT_EQ(Text(item), items[index]);
        const RECT bounds = ClientBounds(item);
        EXPECT_EQ(bounds.left, 16);
        EXPECT_GT(bounds.top, lastTop);
        EXPECT_LE(bounds.bottom, 31 + 82);
        lastTop = bounds.top;
    }
    // NoItem means no radio item is chosen at start.
    EXPECT_EQ(Form2->RadioGroup1.ItemIndex(), wl::TRadioGroup::NoItem);
}

TEST_F(LayoutTest, LabelsSizeThemselvesToTheirTextInTheirFonts) {
    const LabelCase cases[] = {
        // Label1's caption is the running display by now.
        {"Label1",
         []() -> const wl::TLabel& { return Form1->Label1; },
         nullptr,
         {4, 19, 173, 58},
         32},
        {"Label2",
         []() -> const wl::TLabel& { return Form1->Label2; },
         L"Windows již běží:",
         {4, 3, 148, 26},
         19},
        {"Label3",
         []() -> const wl::TLabel& { return Form1->Label3; },
         L"Dny",
         {12, 54, 31, 67},
         11},
        {"Label4",
         []() -> const wl::TLabel& { return Form1->Label4; },
         L"Hodiny",
         {51, 54, 84, 67},
         11},
        {"Label5",
         []() -> const wl::TLabel& { return Form1->Label5; },
         L"Minuty",
         {97, 54, 129, 67},
         11},
        {"Label6",
         []() -> const wl::TLabel& { return Form1->Label6; },
         L"Sekundy",
         {137, 54, 178, 67},
         11},
        {"Form2.Label1",
         []() -> const wl::TLabel& { return Form2->Label1; },
         L"X =",
         {16, 126, 33, 139},
         11},
    };
    for (const auto& label : cases) {
        SCOPED_TRACE(label.Name);
        // Label1 has no fixed caption in its row because its text is the running display, so only
        // its geometry is checked.
        if (label.Caption) {
            EXPECT_EQ(label.Label().Caption(), label.Caption);
        }
        const RECT bounds = label.Label().BoundsRect();
        EXPECT_EQ(bounds.left, label.Expected.left);
        EXPECT_EQ(bounds.top, label.Expected.top);
        // A label is as wide as its text. Wine's Tahoma, standing in for Windows' own, sets the
        // small texts up to 4 px wider than the layout's widths.
        EXPECT_EQ(bounds.right - bounds.left,
                  label.Label().Font().TextSize(label.Label().Caption()).cx);
        EXPECT_NEAR(bounds.right, label.Expected.right, 4);
        EXPECT_EQ(bounds.bottom, label.Expected.bottom);
        // Label1's own font is 32 px high, Label2's is 19 px, and the rest use the form's 11 px
        // font.
        EXPECT_EQ(label.Label().Font().CharacterHeight(), label.FontHeight);
    }
    // The bevel's bottom at 146 lies just below Edit1's bottom at 145, which keeps the X row
    // inside it.
    EXPECT_EQ(Form2->Bevel1.BoundsRect().left, 8);
    EXPECT_EQ(Form2->Bevel1.BoundsRect().bottom, 146);
}

TEST_F(LayoutTest, StartsWithForm1ShownFocusOnTrayAndTheSettingsLockedAndHidden) {
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
    EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
    // FocusComesTo pumps messages until the focus arrives, since activation comes from the window
    // manager a moment after showing.
    EXPECT_TRUE(FocusComesTo(Form1->Button1.Handle()));
    EXPECT_FALSE(Form2->CheckBox1.Checked());
    EXPECT_TRUE(Form2->CheckBox1.Enabled());
    // With CheckBox1 unchecked, every other settings control is disabled, while the check box
    // stays enabled so that it can be turned on.
    EXPECT_FALSE(Form2->RadioGroup1.Enabled());
    for (int index = 0; index < 4; ++index) {
        EXPECT_FALSE(IsWindowEnabled(Form2->RadioGroup1.Item(index)));
    }
    EXPECT_FALSE(Form2->Edit1.Enabled());
    EXPECT_FALSE(Form2->Label1.Enabled());
    EXPECT_FALSE(Form2->Bevel1.Enabled());
    // The first tick has already replaced the layout's zero display.
    EXPECT_TRUE(PumpUntil([] { return Form1->Label1.Caption() != L"00:00:00:00"; }));
}

TEST_F(LayoutTest, ApplicationWindowCarriesTheEntryWithNoAreaAndAShortMenu) {
    HWND entry = App->Handle();
    EXPECT_EQ(Text(entry), L"Tikomer");
    EXPECT_TRUE(IsWindowVisible(entry));
    RECT client;
    GetClientRect(entry, &client);
    // The application window is visible but has no client area; it exists to carry the taskbar
    // entry.
    EXPECT_EQ(client.right - client.left, 0);
    EXPECT_EQ(client.bottom - client.top, 0);
    HMENU menu = GetSystemMenu(entry, FALSE);
    std::vector<UINT> commands;
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        // Separators report ID 0 and are left out, so only the commands are compared.
        if (const UINT id = GetMenuItemID(menu, item); id != 0) {
            commands.push_back(id);
        }
    }
    // Exactly these three commands in this order, with no move, size or maximise.
    EXPECT_EQ(commands, (std::vector<UINT>{SC_RESTORE, SC_MINIMIZE, SC_CLOSE}));
    // The entry shows a big icon.
    EXPECT_NE(reinterpret_cast<HICON>(SendMessageW(entry, WM_GETICON, ICON_BIG, 0)), nullptr);
}

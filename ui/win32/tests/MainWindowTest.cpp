/*
 * Drives Form1's buttons, its tray icon, the application's taskbar entry and Label1 with window
 * messages, then checks visibility, focus, ending the program, repainting and where forms come
 * back. "Tray" hides both forms and the entry, and only some icon events bring back Form1 and the
 * entry, never Form2. Every way out ends the loop and destroys the forms and the icon. The repaint
 * tests pair TRepaintWatch with GetUpdateRect to require that a caption change is drawn at once
 * and leaves nothing to paint. The placement tests depend on the window manager's activation, so
 * they wait for the foreground window instead of assuming it.
 */
#include "ProgramFixture.h"
#include "wl/Gdi.h"

#include <vector>

using MainWindowTest = ProgramFixture;

TEST_F(MainWindowTest, TrayHidesBothFormsAndTheEntryLeavingTheIcon) {
    // Form2 is shown first so that "Tray" has to hide it as well.
    Click(Form1->Button2.Handle());
    ASSERT_TRUE(IsWindowVisible(Form2->Handle()));
    Click(Form1->Button1.Handle());
    // Lets any messages the click caused run before visibility is read.
    Pump();
    EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
    EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
    EXPECT_FALSE(IsWindowVisible(App->Handle()));
    EXPECT_TRUE(Form1->TrayIcon1->Visible());
}

// A row comes back on a left click (press, release, select), on a double click of any button, or
// on the keyboard select. It does not come back on a single right or middle click, the menu key,
// or a press or release alone.
TEST_F(MainWindowTest, IconEventsBringBackForm1AndTheEntryButNeverForm2) {
    struct {
        const char* Name;
        std::vector<UINT> Events;
        bool Back;
    } const cases[] = {
        {"left click", {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT}, true},
        {"left double click",
         {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT, WM_LBUTTONDBLCLK, WM_LBUTTONUP, NIN_SELECT},
         true},
        {"right double click",
         {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU, WM_RBUTTONDBLCLK, WM_RBUTTONUP,
          WM_CONTEXTMENU},
         true},
        {"middle double click",
         {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_MBUTTONUP},
         true},
        {"keyboard", {NIN_KEYSELECT}, true},
        {"right click", {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}, false},
        {"middle click", {WM_MBUTTONDOWN, WM_MBUTTONUP}, false},
        {"menu key", {WM_CONTEXTMENU}, false},
        {"left button only let go", {WM_LBUTTONUP, NIN_SELECT}, false},
        {"left button only pressed", {WM_LBUTTONDOWN}, false},
    };
    for (const auto& events : cases) {
        SCOPED_TRACE(events.Name);
        // Every row starts from the same state: Form2 shown, then everything hidden through
        // "Tray".
        Click(Form1->Button2.Handle());
        Click(Form1->Button1.Handle());
        Pump();
        for (const UINT event : events.Events) {
            // TrayEvents sends each event, so each is handled before the next one is delivered.
            TrayEvents({event});
        }
        Pump();
        // "!= FALSE" turns the BOOL into a bool for comparison with the row's expectation.
        EXPECT_EQ(IsWindowVisible(Form1->Handle()) != FALSE, events.Back);
        EXPECT_EQ(IsWindowVisible(App->Handle()) != FALSE, events.Back);
        EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
        // Leave no button half pressed for the next case.
        TrayEvents({WM_LBUTTONUP});
    }
}

TEST_F(MainWindowTest, ShowingTheWindowsNeverBringsBackAnEntryTheProgramHid) {
    // After "Tray" has hidden the entry, showing the forms directly must not make the entry
    // visible again.
    Click(Form1->Button1.Handle());
    Pump();
    Form1->SetVisible(true);
    Form2->SetVisible(true);
    Pump();
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
    EXPECT_FALSE(IsWindowVisible(App->Handle()));
}

TEST_F(MainWindowTest, UpozornovaniShowsForm2WithTheFocusOnTheCheckBox) {
    Click(Form1->Button2.Handle());
    Pump();
    EXPECT_TRUE(IsWindowVisible(Form2->Handle()));
    EXPECT_TRUE(FocusComesTo(Form2->CheckBox1.Handle()));
    // Its frame's close button only hides it; the settings stay.
    Form2->CheckBox1.SetChecked(true);
    // Sent, so the close is handled before Pump runs.
    SendMessageW(Form2->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
    EXPECT_FALSE(App->Terminated());
    EXPECT_TRUE(Form2->CheckBox1.Checked());
}

namespace {

struct WayOutCase {
    const char* Name;
    // Sets off one way of ending the program.
    std::function<void()> Act;
    friend void PrintTo(const WayOutCase& c, std::ostream* out) { *out << c.Name; }
};

} // namespace

using WayOutTest = ProgramCaseFixture<WayOutCase>;

TEST_P(WayOutTest, EndsTheProgramTakingTheFormsAndTheIcon) {
    GetParam().Act();
    // PumpUntil also returns when WM_QUIT arrives, giving done() one last look.
    EXPECT_TRUE(PumpUntil([this] { return App->Terminated(); }));
    // The loop ends and the forms go; the icon with Form1.
    HWND trayWindow = Form1->TrayIcon1->Handle();
    App->Run();
    App->DestroyForms();
    // No window of Form1's class may remain.
    EXPECT_EQ(FindWindowW(L"TForm1", nullptr), nullptr);
    EXPECT_FALSE(IsWindow(trayWindow));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WayOutTest,
    ::testing::Values(WayOutCase{"Konec",
                                 [] {
                                     // The button is clicked through a sent message. The other
                                     // ways post their messages to the form or the entry.
                                     SendMessageW(Form1->Button4.Handle(), BM_CLICK, 0, 0);
                                 }},
                      WayOutCase{"CloseButton",
                                 [] {
                                     PostMessageW(Form1->Handle(), WM_CLOSE, 0, 0);
                                 }},
                      WayOutCase{"EntrysClose",
                                 [] {
                                     // The Close command from the entry's system menu.
                                     PostMessageW(wl::Application->Handle(), WM_SYSCOMMAND,
                                                  SC_CLOSE, 0);
                                 }},
                      // As a task manager ends a program.
                      WayOutCase{"EntryClosed",
                                 [] {
                                     PostMessageW(wl::Application->Handle(), WM_CLOSE, 0, 0);
                                 }}),
    CaseName());

TEST_F(MainWindowTest, MinimisingThroughTheEntryHidesTheFormsUntilTheEntryRestoresThem) {
    Click(Form1->Button2.Handle());
    // Minimising through the entry's system command, with Form2 shown too, so that both forms have
    // to hide.
    SendMessageW(App->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
    EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
    EXPECT_TRUE(IsIconic(App->Handle()));
    // The icon does not bring them back from there.
    TrayEvents({WM_LBUTTONDOWN, WM_LBUTTONUP});
    Pump();
    EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
    // Restoring the entry brings back both forms, Form2 included, because it was shown before
    // minimising.
    SendMessageW(App->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
    EXPECT_TRUE(IsWindowVisible(Form2->Handle()));
}

TEST_F(MainWindowTest, TheLabelShowsTheUptimeOfTheTickCount) {
    // Waits for the first tick so that the caption is a real reading and not the layout's zeros.
    ASSERT_TRUE(PumpUntil([] { return Form1->Label1.Caption() != L"00:00:00:00"; }));
    const std::wstring shown = Form1->Label1.Caption();
    // Both expected texts come from the same FormatUptime and BreakDownTicks that the program
    // uses. The second one is a second earlier, because the label was set before these readings.
    const std::wstring expected =
        wl::ToWide(tikomer::FormatUptime(tikomer::BreakDownTicks(GetTickCount64())));
    // The next second may have begun between the two readings.
    const std::wstring later =
        wl::ToWide(tikomer::FormatUptime(tikomer::BreakDownTicks(GetTickCount64() - 1000)));
    EXPECT_TRUE(shown == expected || shown == later) << wl::ToUtf8(shown);
}

// Drawn at once, the new text leaves nothing for a paint message to do.
TEST_F(MainWindowTest, TheLabelIsRedrawnOnlyWhenItsTextChangesAndAtOnce) {
    HWND form = Form1->Handle();
    // Waits until the form is shown and has nothing left to paint, so that any update region found
    // later comes from SetCaption alone.
    ASSERT_TRUE(PumpUntil(
        [form] { return IsWindowVisible(form) && !GetUpdateRect(form, nullptr, FALSE); }));
    const std::wstring shown = Form1->Label1.Caption();
    const TRepaintWatch unchanged(form);
    // Setting the same text must draw nothing and invalidate nothing.
    Form1->Label1.SetCaption(shown);
    RECT box = unchanged.DrawnBox();
    EXPECT_TRUE(IsRectEmpty(&box));
    EXPECT_FALSE(GetUpdateRect(form, nullptr, FALSE));

    const TRepaintWatch changed(form);
    Form1->Label1.SetCaption(L"01:02:03:04");
    box = changed.DrawnBox();
    const RECT label = Form1->Label1.BoundsRect();
    RECT overlap;
    // The new text is drawn over the label's area at once, and no update region is left for a
    // later WM_PAINT.
    EXPECT_TRUE(IntersectRect(&overlap, &box, &label));
    EXPECT_FALSE(GetUpdateRect(form, nullptr, FALSE));
}

// Themed controls have the form draw its background into their own DC.
TEST_F(MainWindowTest, DrawingForAThemedControlLeavesItsDCAsItWas) {
    const wl::TScreenDC screen;
    // A memory DC holding a 200 × 160 bitmap stands in for a themed control's DC.
    HDC dc = CreateCompatibleDC(screen.Handle());
    const wl::TGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.Handle(), 200, 160));
    const wl::TSelectedObject canvas(dc, bitmap.Handle());
    // Background mode, text colour and font are set to known values beforehand, so that any change
    // WM_PRINTCLIENT leaves behind shows.
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, RGB(1, 2, 3));
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    // Form2's label is greyed out, which draws it twice in two colours.
    for (wl::TForm* form : {static_cast<wl::TForm*>(Form1), static_cast<wl::TForm*>(Form2)}) {
        // Each form must hand the DC back with the same background mode, text colour and selected
        // font.
        SendMessageW(form->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    }
    DeleteDC(dc);
}

namespace {

struct PlaceCase {
    const char* Name;
    // Form2 rather than Form1 is moved and brought back, through "Upozorňování".
    bool Settings;
    // Form1 comes back through the icon while a box opened in the tray is on screen.
    bool BoxOpen;
    friend void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.Name; }
};

// The window's rectangle in screen coordinates, frame included.
RECT Place(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    return place;
}

bool SamePlace(const RECT& a, const RECT& b) {
    // EqualRect's BOOL is turned into a bool.
    return EqualRect(&a, &b) != FALSE;
}

} // namespace

using PlaceTest = ProgramCaseFixture<PlaceCase>;

// Moved away from where the system put it, then hidden through "Tray", a form comes back where it
// was. The window manager, which places a window that is mapped anew, handles the program's
// requests in turn: once Form2, shown after it, is active, the form stands where it will stay.
TEST_P(PlaceTest, AFormComesBackWhereItWasWhenHidden) {
    const PlaceCase& test = GetParam();
    // The window manager's activation, which under an emulated Wine may take some seconds.
    const auto inFront = [](HWND window) {
        // Foreground changes come from the window manager, hence the long timeout.
        return PumpUntil([window] { return GetForegroundWindow() == window; }, 10'000);
    };
    if (test.Settings) {
        Click(Form1->Button2.Handle());
    }
    wl::TForm* form = test.Settings ? static_cast<wl::TForm*>(Form2) : Form1;
    ASSERT_TRUE(inFront(form->Handle()));
    const RECT start = Place(form->Handle());
    // Moves the form 170 px right and 130 px down without resizing, reordering or activating it.
    SetWindowPos(form->Handle(), nullptr, start.left + 170, start.top + 130, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The move reaches the window through the window manager, so the test waits for the new left
    // edge before recording the place.
    ASSERT_TRUE(PumpUntil([&] { return Place(form->Handle()).left == start.left + 170; }));
    const RECT moved = Place(form->Handle());
    Click(Form1->Button1.Handle());
    // Waits until the hidden form has given up the foreground.
    ASSERT_TRUE(PumpUntil([form] { return GetForegroundWindow() != form->Handle(); }));

    // Starts true when no box is involved, so the expectation only tests something in the BoxOpen
    // row.
    bool backWhileBoxOpen = !test.BoxOpen;
    if (test.BoxOpen) {
        // Inside the box's loop: the icon click must bring Form1 back while the box is still a
        // window.
        OnNextBox([&](HWND box) {
            TrayEvents({WM_LBUTTONDOWN, WM_LBUTTONUP});
            backWhileBoxOpen = IsWindowVisible(Form1->Handle()) && IsWindow(box);
            PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        });
        // X is set to "0", and the wait is for Edit1 to read "1", which the program puts there and
        // which is also the sign the box has been handled.
        TurnNotificationsOn(0, L"0");
        ASSERT_TRUE(PumpUntil([] { return Form2->Edit1.Text() == L"1"; }));
    } else {
        TrayEvents({WM_LBUTTONDOWN, WM_LBUTTONUP});
    }
    // Showing Form2 makes it active, which, as the test's comment says, is when the moved form
    // stands where it will stay.
    Click(Form1->Button2.Handle());
    EXPECT_TRUE(backWhileBoxOpen);
    EXPECT_TRUE(inFront(Form2->Handle()));
    // On failure, the message prints where the form stands and where it was moved to.
    EXPECT_TRUE(SamePlace(Place(form->Handle()), moved))
        << "at " << Place(form->Handle()).left << ", " << Place(form->Handle()).top
        << " instead of " << moved.left << ", " << moved.top;
}

// Form1 alone, Form1 with a box open while it comes back, and Form2 brought back through
// "Upozorňování".
INSTANTIATE_TEST_SUITE_P(Forms, PlaceTest,
                         ::testing::Values(PlaceCase{"Form1", false, false},
                                           PlaceCase{"Form1WithABox", false, true},
                                           PlaceCase{"Form2", true, false}),
                         CaseName());

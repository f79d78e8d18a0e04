#include "ProgramFixture.h"
#include "wl/Gdi.h"

#include <vector>

using MainWindowTest = ProgramFixture;

TEST_F(MainWindowTest, TrayHidesBothFormsAndTheEntryLeavingTheIcon) {
    Click(Form1->Button2.Handle());
    ASSERT_TRUE(IsWindowVisible(Form2->Handle()));
    Click(Form1->Button1.Handle());
    Pump();
    EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
    EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
    EXPECT_FALSE(IsWindowVisible(App->Handle()));
    EXPECT_TRUE(Form1->TrayIcon1->Visible());
}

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
        Click(Form1->Button2.Handle());
        Click(Form1->Button1.Handle());
        Pump();
        for (const UINT event : events.Events) {
            TrayEvents({event});
        }
        Pump();
        EXPECT_EQ(IsWindowVisible(Form1->Handle()) != FALSE, events.Back);
        EXPECT_EQ(IsWindowVisible(App->Handle()) != FALSE, events.Back);
        EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
        // Leave no button half pressed for the next case.
        TrayEvents({WM_LBUTTONUP});
    }
}

TEST_F(MainWindowTest, ShowingTheWindowsNeverBringsBackAnEntryTheProgramHid) {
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
    SendMessageW(Form2->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
    EXPECT_FALSE(App->Terminated());
    EXPECT_TRUE(Form2->CheckBox1.Checked());
}

namespace {

struct WayOutCase {
    const char* Name;
    std::function<void()> Act;
    friend void PrintTo(const WayOutCase& c, std::ostream* out) { *out << c.Name; }
};

} // namespace

using WayOutTest = ProgramCaseFixture<WayOutCase>;

TEST_P(WayOutTest, EndsTheProgramTakingTheFormsAndTheIcon) {
    GetParam().Act();
    EXPECT_TRUE(PumpUntil([this] { return App->Terminated(); }));
    // The loop ends and the forms go; the icon with Form1.
    HWND trayWindow = Form1->TrayIcon1->Handle();
    App->Run();
    App->DestroyForms();
    EXPECT_EQ(FindWindowW(L"TForm1", nullptr), nullptr);
    EXPECT_FALSE(IsWindow(trayWindow));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WayOutTest,
    ::testing::Values(WayOutCase{"Konec",
                                 [] {
                                     SendMessageW(Form1->Button4.Handle(), BM_CLICK, 0, 0);
                                 }},
                      WayOutCase{"CloseButton",
                                 [] {
                                     PostMessageW(Form1->Handle(), WM_CLOSE, 0, 0);
                                 }},
                      WayOutCase{"EntrysClose",
                                 [] {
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
    SendMessageW(App->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
    EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
    EXPECT_TRUE(IsIconic(App->Handle()));
    // The icon does not bring them back from there.
    TrayEvents({WM_LBUTTONDOWN, WM_LBUTTONUP});
    Pump();
    EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
    SendMessageW(App->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
    EXPECT_TRUE(IsWindowVisible(Form2->Handle()));
}

TEST_F(MainWindowTest, TheLabelShowsTheUptimeOfTheTickCount) {
    ASSERT_TRUE(PumpUntil([] { return Form1->Label1.Caption() != L"00:00:00:00"; }));
    const std::wstring shown = Form1->Label1.Caption();
    const std::wstring expected =
        wl::ToWide(tikomer::FormatUptime(tikomer::BreakDownTicks(GetTickCount64())));
    // The next second may have begun between the two readings.
    const std::wstring later =
        wl::ToWide(tikomer::FormatUptime(tikomer::BreakDownTicks(GetTickCount64() - 1000)));
    EXPECT_TRUE(shown == expected || shown == later) << wl::ToUtf8(shown);
}

TEST_F(MainWindowTest, TheLabelIsRedrawnOnlyWhenItsTextChanges) {
    HWND form = Form1->Handle();
    const std::wstring shown = Form1->Label1.Caption();
    ValidateRect(form, nullptr);
    Form1->Label1.SetCaption(shown);
    EXPECT_FALSE(GetUpdateRect(form, nullptr, FALSE));
    Form1->Label1.SetCaption(L"01:02:03:04");
    RECT dirty;
    ASSERT_TRUE(GetUpdateRect(form, &dirty, FALSE));
    const RECT label = Form1->Label1.BoundsRect();
    RECT overlap;
    EXPECT_TRUE(IntersectRect(&overlap, &dirty, &label));
}

// Themed controls have the form draw its background into their own DC.
TEST_F(MainWindowTest, DrawingForAThemedControlLeavesItsDCAsItWas) {
    const wl::TScreenDC screen;
    HDC dc = CreateCompatibleDC(screen.Handle());
    const wl::TGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.Handle(), 200, 160));
    const wl::TSelectedObject canvas(dc, bitmap.Handle());
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, RGB(1, 2, 3));
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    // Form2's label is greyed out, which draws it twice in two colours.
    for (wl::TForm* form : {static_cast<wl::TForm*>(Form1), static_cast<wl::TForm*>(Form2)}) {
        SendMessageW(form->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    }
    DeleteDC(dc);
}

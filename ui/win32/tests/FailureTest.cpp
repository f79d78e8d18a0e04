/*
 * Checks how failures are reported. A window class the system refuses raises a runtime_error whose
 * message starts by naming the failure. An exception thrown from a button, timer or tray-icon
 * handler shows up as a box captioned with the program's title and holding the exception's text,
 * and the program keeps running. When the program's own box cannot be created, the system's dialog
 * reports it once. Each test arms OnNextBox before setting off the failure, because the box runs
 * its own message loop and the handler must read and dismiss it from inside that loop.
 */
#include "ProgramFixture.h"
#include "WindowRefusal.h"
#include "wl/Box.h"
#include "wl/Messages.h"
#include "wl/WindowClass.h"

#include <stdexcept>

TEST(WindowClassTest, AClassTheSystemRefusesFailsNamingIt) {
    // FAIL runs only if no exception escapes the call. Any exception other than runtime_error is
    // left uncaught and fails the test on its own.
    try {
        wl::RegisterWindowClass(L"", DefWindowProcW);
        FAIL() << "no failure reported";
    } catch (const std::runtime_error& failure) {
        // Only the prefix is compared, so whatever the message adds after the class name does not
        // matter.
        EXPECT_TRUE(std::string(failure.what()).starts_with("Cannot register window class"))
            << failure.what();
    }
}

namespace {

// One row for each kind of handler that can fail. PrintTo makes gtest show a row by its Name
// instead of its bytes.
struct HandlerFailureCase {
    const char* Name;
    // Makes a handler fail, then runs it from the loop.
    std::function<void()> FailInTheLoop;
    friend void PrintTo(const HandlerFailureCase& c, std::ostream* out) { *out << c.Name; }
};

} // namespace

using HandlerFailureTest = ProgramCaseFixture<HandlerFailureCase>;

// As the platform does: a box captioned with the program's title, and the program goes on.
TEST_P(HandlerFailureTest, IsReportedInABoxAndTheProgramGoesOn) {
    std::wstring caption, text;
    // The handler records the box's caption and text, then posts a click on OK. The box closes
    // once the handler has returned into the box's loop.
    OnNextBox([&](HWND box) {
        caption = Text(box);
        text = BoxText(box);
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    GetParam().FailInTheLoop();
    // Both parts are needed: the handler has run (caption is set) and no window of the box class
    // is left, so the box has really closed.
    ASSERT_TRUE(
        PumpUntil([&] { return !caption.empty() && !FindWindowW(wl::BoxWindowClass, nullptr); }));
    EXPECT_EQ(caption, L"Tikomer");
    EXPECT_EQ(text, L"Nelze pokračovat");
    EXPECT_FALSE(App->Terminated());
    // The program still answers input after the failure: Button2 shows Form2 as usual.
    Click(Form1->Button2.Handle());
    EXPECT_TRUE(IsWindowVisible(Form2->Handle()));
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerFailureTest,
    ::testing::Values(HandlerFailureCase{"ButtonClick",
                                         [] {
                                             Form1->Button1.OnClick = [] {
                                                 throw std::runtime_error("Nelze pokračovat");
                                             };
                                             // Posted rather than sent, so the throw happens
                                             // inside the loop that PumpUntil runs and not inside
                                             // this call.
                                             PostMessageW(Form1->Button1.Handle(), BM_CLICK, 0, 0);
                                         }},
                      HandlerFailureCase{"TimerFiring",
                                         [] {
                                             Form1->Timer1.OnFired = [] {
                                                 throw std::runtime_error("Nelze pokračovat");
                                             };
                                             Form1->Timer1.ArmNow();
                                         }},
                      HandlerFailureCase{
                          "TrayIconClick",
                          [] {
                              Form1->TrayIcon1->OnClick = [] {
                                  throw std::runtime_error("Nelze pokračovat");
                              };
                              // A press followed by a release makes a full left click on the icon.
                              // wParam carries the place on the screen, as it does in
                              // SendTrayEvent.
                              for (const UINT event : {UINT{WM_LBUTTONDOWN}, UINT{WM_LBUTTONUP}}) {
                                  // The shell's version 4 callback, as SendTrayEvent's.
                                  PostMessageW(Form1->TrayIcon1->Handle(), wl::WMAPP_TRAY_CALLBACK,
                                               MAKEWPARAM(1200, 12),
                                               MAKELPARAM(event, wl::TTrayIcon::IconId));
                              }
                          }}),
    CaseName());

namespace {

constexpr const wchar_t* SystemBoxClass = L"#32770";

// EnumThreadWindows callback. It keeps only visible windows of the system dialog class and returns
// TRUE so that the enumeration visits every window of the thread.
BOOL CALLBACK CollectSystemBox(HWND window, LPARAM found) {
    if (ClassName(window) == SystemBoxClass && IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> SystemBoxes() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), CollectSystemBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

using FailureTest = ProgramFixture;

// A notification due every second whose box cannot be made: the system's box tells it, and only
// once while it is open, however many runs fail meanwhile.
TEST_F(FailureTest, ABoxThatCannotBeMadeIsReportedInTheSystemsBoxOnce) {
    // Lives for the whole test; its Refused() count is read at the end.
    const WindowRefusal refusal(wl::BoxWindowClass);
    std::wstring caption, text;
    std::size_t openTogether = 0;
    // The handler watches for the system's dialog class, not the program's box class, because the
    // program's box is the one that cannot be made.
    OnNextBox(
        [&](HWND box) {
            caption = Text(box);
            text = BoxText(box);
            // Keeps the report open for 2.5 s. With notifications due every second, more runs fail
            // in that time, and the count that follows shows that they open no second report.
            Pump(2500);
            openTogether = SystemBoxes().size();
            // Stops the notifications before OK is clicked, so no new report follows once this one
            // closes.
            Form2->CheckBox1.SetChecked(false);
            PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        },
        SystemBoxClass);
    // Unit 0 is the seconds item, the first of the radio items, so with X = 1 a notification is
    // due every second.
    TurnNotificationsOn(0, L"1");
    // The timeout is longer than the default because the handler alone pumps for 2.5 s.
    ASSERT_TRUE(PumpUntil([&] { return !caption.empty() && SystemBoxes().empty(); }, 6000));
    EXPECT_EQ(caption, L"Tikomer");
    EXPECT_TRUE(text.starts_with(L"Cannot create window TikomerBox")) << wl::ToUtf8(text);
    EXPECT_EQ(openTogether, 1u);
    // The notification's box and the report's, then the later notifications'.
    EXPECT_GE(refusal.Refused(), 3);
    EXPECT_FALSE(App->Terminated());
}

/*
 * Tests tikomer::StartUp, which builds its own application and blocks in its message loop until
 * the program ends, and checks that application icons are shared across applications. Each test
 * sets a thread timer whose callback RunAfterStart runs AfterStart from inside that loop, to
 * inspect windows and click a button or an error box's OK. The failure cases swap in a refusing
 * tray shell function or a WindowRefusal for one window class. They then check the error box's
 * caption and text, exit status 1, and that no program window remains.
 */
#include "StartUp.h"

#include "ProgramFixture.h"
#include "WindowRefusal.h"
#include "wl/Box.h"

namespace {

// Takes the place of Shell_NotifyIconW and fails every call, so the tray icon cannot be created.
BOOL WINAPI RefusingShell(DWORD, PNOTIFYICONDATAW) {
    return FALSE;
}

// Set by each test before StartUp and run once from within its message loop.
std::function<void()> AfterStart;

void CALLBACK RunAfterStart(HWND, UINT, UINT_PTR timer, DWORD) {
    // The timer is killed first so that AfterStart runs once, even if it pumps messages for longer
    // than the period.
    KillTimer(nullptr, timer);
    AfterStart();
}

struct RefusedWindowCase {
    const char* Name;
    const wchar_t* ClassName;
    friend void PrintTo(const RefusedWindowCase& c, std::ostream* out) { *out << c.Name; }
};

} // namespace

// However many applications come and go, the icons are the same: none leaves its own behind.
TEST(ApplicationIconsTest, AreLoadedOnceForTheModule) {
    HICON small = nullptr;
    HICON big = nullptr;
    {
        const wl::TApplication first;
        small = first.SmallIcon();
        big = reinterpret_cast<HICON>(SendMessageW(first.Handle(), WM_GETICON, ICON_BIG, 0));
    }
    // Made after the first application is destroyed. Equal handles show that the icons outlived
    // it.
    const wl::TApplication second;
    EXPECT_NE(small, nullptr);
    EXPECT_EQ(second.SmallIcon(), small);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(second.Handle(), WM_GETICON, ICON_BIG, 0)), big);
}

// StartUp makes its own application, so these run without the fixture's.
TEST(StartUpTest, KonecEndsARunningProgramWithStatusZeroAndNoIconLeft) {
    HWND trayWindow = nullptr;
    AfterStart = [&] {
        trayWindow = Form1->TrayIcon1->Handle();
        EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
        EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
        SendMessageW(Form1->Button4.Handle(), BM_CLICK, 0, 0);
    };
    // A thread timer with no window calls RunAfterStart from StartUp's loop after 200 ms.
    SetTimer(nullptr, 0, 200, RunAfterStart);
    EXPECT_EQ(tikomer::StartUp(), 0);
    ASSERT_NE(trayWindow, nullptr);
    // The tray icon's window must be destroyed by the time StartUp returns.
    EXPECT_FALSE(IsWindow(trayWindow));
    EXPECT_EQ(FindWindowW(L"TForm1", nullptr), nullptr);
}

TEST(StartUpTest, ARefusedIconIsReportedAndEndsTheProgramWithStatusOne) {
    wl::TTrayIcon::DefaultShell = RefusingShell;
    std::wstring caption, text;
    AfterStart = [&] {
        HWND box = FindWindowW(wl::BoxWindowClass, nullptr);
        ASSERT_NE(box, nullptr);
        caption = Text(box);
        text = BoxText(box);
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    };
    SetTimer(nullptr, 0, 200, RunAfterStart);
    const int status = tikomer::StartUp();
    // Restored after StartUp returns so later tests get the real shell.
    wl::TTrayIcon::DefaultShell = Shell_NotifyIconW;
    EXPECT_EQ(status, 1);
    EXPECT_EQ(caption, L"Application Error");
    EXPECT_TRUE(text.ends_with(L"Cannot create shell notification icon")) << wl::ToUtf8(text);
    EXPECT_EQ(FindWindowW(L"TForm1", nullptr), nullptr);
}

using RefusedWindowTest = ::testing::TestWithParam<RefusedWindowCase>;

TEST_P(RefusedWindowTest, IsReportedAndEndsTheProgramWithStatusOne) {
    // Refuses creation for the case's class, and the test then expects Refused() to be 1.
    const WindowRefusal refusal(GetParam().ClassName, 1);
    std::wstring caption, text;
    bool programGone = false;
    AfterStart = [&] {
        HWND box = FindWindowW(wl::BoxWindowClass, nullptr);
        // With no box to close, Terminate ends StartUp's loop, so the test fails instead of
        // hanging.
        if (!box) {
            ADD_FAILURE() << "no box";
            wl::Application->Terminate();
            return;
        }
        caption = Text(box);
        text = BoxText(box);
        // The error box must appear only after the program's windows are gone.
        programGone = !FindWindowW(L"TForm1", nullptr) && !FindWindowW(L"Tikomer", nullptr);
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    };
    SetTimer(nullptr, 0, 200, RunAfterStart);
    const int status = tikomer::StartUp();
    ASSERT_EQ(refusal.Refused(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(caption, L"Application Error");
    EXPECT_TRUE(text.starts_with(L"Cannot create window " + std::wstring(GetParam().ClassName)))
        << wl::ToUtf8(text);
    EXPECT_TRUE(programGone) << "the box waits on a half-made program";
    EXPECT_EQ(FindWindowW(L"TikomerTrayIcon", nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, RefusedWindowTest,
                         ::testing::Values(RefusedWindowCase{"Application", L"Tikomer"},
                                           RefusedWindowCase{"Form1", L"TForm1"},
                                           RefusedWindowCase{"Form2", L"TForm2"},
                                           RefusedWindowCase{"Button", L"BUTTON"},
                                           RefusedWindowCase{"Edit", L"EDIT"},
                                           RefusedWindowCase{"TrayIcon", L"TikomerTrayIcon"}),
                         CaseName());

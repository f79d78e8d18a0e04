#include "ProgramFixture.h"

#include <stdexcept>

namespace {

BOOL WINAPI RefusingShell(DWORD, PNOTIFYICONDATAW) {
    return FALSE;
}

bool IconPresent(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = wl::TTrayIcon::IconId;
    data.uFlags = NIF_TIP;
    wcscpy(data.szTip, L"Tikomer");
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

} // namespace

using TrayIconTest = ProgramFixture;

TEST_F(TrayIconTest, ARefusedIconFailsWithTheShellsMessage) {
    try {
        wl::TTrayIcon icon(App->SmallIcon(), L"Tikomer", RefusingShell);
        FAIL() << "no failure reported";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "Cannot create shell notification icon");
    }
}

TEST_F(TrayIconTest, TheIconIsBackAfterTheTaskbarIsRecreated) {
    HWND window = Form1->TrayIcon1->Handle();
    ASSERT_TRUE(IconPresent(window));
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = wl::TTrayIcon::IconId;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    ASSERT_FALSE(IconPresent(window));
    SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(IconPresent(window));
}

TEST_F(TrayIconTest, FormDestroyTakesTheIconOutOfTheNotificationArea) {
    HWND window = Form1->TrayIcon1->Handle();
    ASSERT_TRUE(IconPresent(window));
    Form1->FormDestroy();
    EXPECT_FALSE(IconPresent(window));
    EXPECT_EQ(Form1->TrayIcon1, nullptr);
}

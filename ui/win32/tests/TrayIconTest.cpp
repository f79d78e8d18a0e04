/*
 * Tests wl::TTrayIcon against the shell's notification area. The constructor can take a shell
 * function in place of Shell_NotifyIconW, so a test can make the shell refuse everything or refuse
 * only NIM_SETVERSION. IconPresent asks the real shell whether an icon is there. The tests cover
 * the icon coming back after the taskbar is recreated and its removal by FormDestroy. They also
 * cover how sequences of callback events turn into calls of OnClick and OnDblClick.
 */
#include "ProgramFixture.h"
#include "wl/Messages.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reports failure for every request, including the first NIM_ADD, so construction fails.
BOOL WINAPI RefusingShell(DWORD, PNOTIFYICONDATAW) {
    return FALSE;
}

// A shell of before version 4: the icon's callbacks stay the old ones.
BOOL WINAPI ShellWithoutVersion4(DWORD message, PNOTIFYICONDATAW data) {
    // Every other request goes on to the real shell, so the icon is still added.
    return message == NIM_SETVERSION ? FALSE : Shell_NotifyIconW(message, data);
}

// NIM_MODIFY succeeds only for an icon that exists, so a successful modify means the icon is
// there.
bool IconPresent(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = wl::TTrayIcon::IconId;
    data.uFlags = NIF_TIP;
    // The tip is set to the text the tests give their icons, so the check leaves the icon as it
    // was.
    wcscpy(data.szTip, L"Tikomer");
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

} // namespace

using TrayIconTest = ProgramFixture;

TEST_F(TrayIconTest, ARefusedIconFailsWithTheShellsMessage) {
    try {
        // The constructor throws, so FAIL is reached only when no error is raised.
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
    // Removed behind the icon's back, as a taskbar restart would do.
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    ASSERT_FALSE(IconPresent(window));
    // The shell broadcasts the registered TaskbarCreated message when it recreates the taskbar.
    // SendMessageW handles it before returning, so the icon is checked right after.
    SendMessageW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(IconPresent(window));
}

TEST_F(TrayIconTest, FormDestroyTakesTheIconOutOfTheNotificationArea) {
    HWND window = Form1->TrayIcon1->Handle();
    ASSERT_TRUE(IconPresent(window));
    // FormDestroy both removes the icon from the shell and resets TrayIcon1 to null.
    Form1->FormDestroy();
    EXPECT_FALSE(IconPresent(window));
    EXPECT_EQ(Form1->TrayIcon1, nullptr);
}

namespace {

// One gesture: the callback events in the order they arrive, and the handlers they must call, in
// order.
struct CallbackCase {
    const char* Name;
    std::vector<UINT> Events;
    std::vector<std::string> Handlers;
};

} // namespace

// The events in the order the shell sends them for each gesture (Wine's as measured, Windows'
// as documented).
TEST_F(TrayIconTest, Version4CallbacksMakeClicksAndDoubleClicks) {
    const std::string click = "click";
    const std::string dblclick = "dblclick";
    // Only left-button and keyboard selections are clicks. Any button's double click is a double
    // click. A left button let go without a press before it, or pressed and never let go, calls
    // nothing.
    const CallbackCase cases[] = {
        {"left click", {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT}, {click}},
        {"left double click",
         {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT, WM_LBUTTONDBLCLK, WM_LBUTTONUP, NIN_SELECT},
         {click, dblclick}},
        {"right click", {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}, {}},
        {"right double click",
         {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU, WM_RBUTTONDBLCLK, WM_RBUTTONUP,
          WM_CONTEXTMENU},
         {dblclick}},
        {"middle click", {WM_MBUTTONDOWN, WM_MBUTTONUP}, {}},
        {"middle double click",
         {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_MBUTTONUP},
         {dblclick}},
        {"keyboard, Space or Enter", {NIN_KEYSELECT}, {click}},
        {"keyboard, Enter reported twice", {NIN_KEYSELECT, NIN_KEYSELECT}, {click, click}},
        {"chosen with the mouse, then Enter", {WM_MOUSEMOVE, NIN_SELECT}, {click}},
        {"keyboard, menu key", {WM_CONTEXTMENU}, {}},
        {"left button only let go", {WM_LBUTTONUP, NIN_SELECT}, {}},
        {"left button only pressed", {WM_LBUTTONDOWN}, {}},
    };
    for (const CallbackCase& gesture : cases) {
        SCOPED_TRACE(gesture.Name);
        // A new icon for each gesture, so no state from an earlier gesture's events carries over.
        wl::TTrayIcon icon(App->SmallIcon(), L"Tikomer");
        std::vector<std::string> handlers;
        icon.OnClick = [&] {
            handlers.push_back(click);
        };
        icon.OnDblClick = [&] {
            handlers.push_back(dblclick);
        };
        for (const UINT event : gesture.Events) {
            // Each event goes to this icon's window, in the gesture's order.
            SendTrayEvent(icon.Handle(), event);
        }
        EXPECT_EQ(handlers, gesture.Handlers);
        // Another icon's events are none of this one's.
        SendTrayEvent(icon.Handle(), NIN_KEYSELECT, wl::TTrayIcon::IconId + 1);
        EXPECT_EQ(handlers, gesture.Handlers);
    }
}

TEST_F(TrayIconTest, AShellWithoutVersion4KeepsTheOldCallbacks) {
    // NIM_SETVERSION is refused, so the icon keeps the old callback form.
    wl::TTrayIcon icon(App->SmallIcon(), L"Tikomer", ShellWithoutVersion4);
    int clicks = 0;
    icon.OnClick = [&] {
        ++clicks;
    };
    // The old callback: the icon in wParam, the mouse message itself in lParam.
    for (const UINT event : {UINT{WM_LBUTTONDOWN}, UINT{WM_LBUTTONUP}}) {
        // A left button pressed and then let go in the old form makes exactly one click.
        SendMessageW(icon.Handle(), wl::WMAPP_TRAY_CALLBACK, wl::TTrayIcon::IconId,
                     static_cast<LPARAM>(event));
    }
    EXPECT_EQ(clicks, 1);
}

#pragma once
#include "WindowClass.h"

#include <functional>
#include <string>
#include <string_view>
#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

namespace wl {

// An icon in the notification area with its tip. OnClick: the left button goes up after going
// down on the icon, or the icon is chosen with the keyboard; OnDblClick: a double click of any
// button. The right button has no menu. The icon comes back by itself when the shell's taskbar is
// re-created.
class TTrayIcon {
public:
    using TShellNotify = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAW);
    static constexpr const wchar_t* CreateFailedText = L"Cannot create shell notification icon";

    // The shell that new icons talk to; a test may put a refusing one in its place.
    static inline TShellNotify DefaultShell = Shell_NotifyIconW;

    // Throws std::runtime_error with CreateFailedText when the shell refuses the icon.
    TTrayIcon(HICON icon, std::wstring_view tip, TShellNotify shell = DefaultShell);
    ~TTrayIcon();
    TTrayIcon(const TTrayIcon&) = delete;
    TTrayIcon& operator=(const TTrayIcon&) = delete;

    // The window that receives the shell's callbacks.
    HWND Handle() const { return Window; }
    static constexpr UINT IconId = 1;
    bool Visible() const { return IsVisible; }
    // Hiding removes the icon from the notification area; a failure there is not reported.
    void SetVisible(bool visible);

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

private:
    friend LRESULT CALLBACK OwnerWindowProc<TTrayIcon>(HWND, UINT, WPARAM, LPARAM) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // NIM_ADD, then the callbacks' version; false when the shell refuses the icon.
    bool Add();
    void Event(UINT event);
    NOTIFYICONDATAW IconData() const;

    TShellNotify Shell;
    HICON Icon;
    std::wstring Tip;
    HWND Window = nullptr;
    UINT TaskbarCreated;
    bool IsVisible = false;
    // The shell took NOTIFYICON_VERSION_4 for the icon's callbacks.
    bool Version4 = false;
    bool LeftDown = false;
    // The left button went up on the icon just now; a NIN_SELECT next only repeats that click.
    bool LeftUp = false;
};

} // namespace wl

#include "TrayIcon.h"

#include "Messages.h"
#include "WindowClass.h"

#include <stdexcept>
#include <string>

namespace wl {

namespace {

constexpr const wchar_t* TrayWindowClass = L"TikomerTrayIcon";

} // namespace

TTrayIcon::TTrayIcon(HICON icon, std::wstring_view tip, TShellNotify shell)
    : Shell(shell), Icon(icon), Tip(tip.substr(0, 127)),
      TaskbarCreated(RegisterWindowMessageW(L"TaskbarCreated")) {
    RegisterWindowClass(TrayWindowClass, OwnerWindowProc<TTrayIcon>);
    // A hidden top-level window rather than a message-only one: only top-level windows hear
    // that the taskbar was re-created.
    Window =
        CreateWindowChecked(0, TrayWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, this);
    SetVisible(true);
    if (!IsVisible) {
        DestroyWindow(Window);
        std::wstring_view text(CreateFailedText);
        throw std::runtime_error(std::string(text.begin(), text.end()));
    }
}

TTrayIcon::~TTrayIcon() {
    SetVisible(false);
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    DestroyWindow(Window);
}

NOTIFYICONDATAW TTrayIcon::IconData() const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = Window;
    data.uID = IconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WMAPP_TRAY_CALLBACK;
    data.hIcon = Icon;
    Tip.copy(data.szTip, std::size(data.szTip) - 1);
    return data;
}

void TTrayIcon::SetVisible(bool visible) {
    if (visible == IsVisible) {
        return;
    }
    if (visible) {
        IsVisible = Add();
    } else {
        NOTIFYICONDATAW data = IconData();
        Shell(NIM_DELETE, &data);
        IsVisible = false;
    }
}

// Version 4 of the callbacks tells of the keyboard too: the old one reports choosing the icon with
// Enter or Space as the right button, which does nothing. A shell that refuses it keeps the old.
bool TTrayIcon::Add() {
    NOTIFYICONDATAW data = IconData();
    if (!Shell(NIM_ADD, &data)) {
        return false;
    }
    data.uVersion = NOTIFYICON_VERSION_4;
    Version4 = Shell(NIM_SETVERSION, &data) != FALSE;
    return true;
}

LRESULT TTrayIcon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WMAPP_TRAY_CALLBACK) {
        // Version 4: the event in lParam's low word, the icon in its high word; the old version:
        // the icon in wParam, the event in lParam.
        const UINT icon = Version4 ? HIWORD(lParam) : static_cast<UINT>(wParam);
        if (icon == IconId) {
            Event(Version4 ? LOWORD(lParam) : static_cast<UINT>(lParam));
        }
        return 0;
    }
    if (message == WM_ENDSESSION && wParam) {
        SetVisible(false);
        return 0;
    }
    if (message == TaskbarCreated) {
        if (IsVisible) {
            Add();
        }
        return 0;
    }
    return DefWindowProcW(Window, message, wParam, lParam);
}

// The mouse messages come in both versions and make OnClick and OnDblClick. In version 4 the
// shell adds NIN_SELECT after each time the left button goes up on the icon, the second time of a
// double click too: that repeats the mouse's own click, or its none. A NIN_SELECT of its own (the
// icon chosen with the mouse, then Enter) and NIN_KEYSELECT (chosen with the keyboard, then Enter
// or Space) are a click. WM_CONTEXTMENU, for the right button or the menu key, does nothing.
void TTrayIcon::Event(UINT event) {
    const bool afterLeftUp = LeftUp;
    LeftUp = false;
    switch (event) {
    case WM_LBUTTONDOWN:
        LeftDown = true;
        break;
    case WM_LBUTTONUP: {
        const bool clicked = LeftDown;
        LeftDown = false;
        LeftUp = true;
        if (clicked && OnClick) {
            OnClick();
        }
        break;
    }
    case NIN_SELECT:
    case NIN_KEYSELECT:
        if ((event == NIN_KEYSELECT || !afterLeftUp) && OnClick) {
            OnClick();
        }
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        LeftDown = false;
        if (OnDblClick) {
            OnDblClick();
        }
        break;
    default:
        break;
    }
}

} // namespace wl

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
    Window = CreateWindowExW(0, TrayWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             GetModuleHandleW(nullptr), this);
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

// No NIM_SETVERSION: the old callback passes each mouse message itself in lParam (down, up and
// double click of every button), of which OnClick and OnDblClick are made. Version 4 adds the
// shell's own NIN_SELECT and WM_CONTEXTMENU on top of them, which would only have to be ignored.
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
    NOTIFYICONDATAW data = IconData();
    if (visible) {
        IsVisible = Shell(NIM_ADD, &data) != FALSE;
    } else {
        Shell(NIM_DELETE, &data);
        IsVisible = false;
    }
}

LRESULT TTrayIcon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WMAPP_TRAY_CALLBACK) {
        if (wParam == IconId) {
            MouseEvent(static_cast<UINT>(lParam));
        }
        return 0;
    }
    if (message == WM_ENDSESSION && wParam) {
        SetVisible(false);
        return 0;
    }
    if (message == TaskbarCreated) {
        if (IsVisible) {
            NOTIFYICONDATAW data = IconData();
            Shell(NIM_ADD, &data);
        }
        return 0;
    }
    return DefWindowProcW(Window, message, wParam, lParam);
}

void TTrayIcon::MouseEvent(UINT event) {
    switch (event) {
    case WM_LBUTTONDOWN:
        LeftDown = true;
        break;
    case WM_LBUTTONUP: {
        const bool clicked = LeftDown;
        LeftDown = false;
        if (clicked && OnClick) {
            OnClick();
        }
        break;
    }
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

#pragma once
#include <windows.h>

namespace wl {

// Registers a window class of the program once; later calls with the same name do nothing.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr,
                         HICON icon = nullptr, UINT style = 0);

// The object a window procedure belongs to, stored with the window at WM_NCCREATE from
// CreateWindowEx's last argument.
template <class TOwner> TOwner* WindowOwner(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<TOwner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace wl

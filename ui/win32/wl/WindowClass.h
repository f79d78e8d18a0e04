#pragma once
#include "Failure.h"

#include <windows.h>

namespace wl {

// Registers a window class of the program once; later calls with the same name do nothing.
// Throws std::runtime_error when the system refuses it.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr,
                         HICON icon = nullptr, UINT style = 0);

// CreateWindowExW for the program's module; throws std::runtime_error naming the class when the
// system creates no window.
HWND CreateWindowChecked(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                         int left, int top, int width, int height, HWND parent,
                         HMENU menu = nullptr, void* parameter = nullptr);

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

// The window procedure of a class whose windows each belong to a TOwner: messages go to the
// owner's HandleMessage once it holds its window, to the default procedure before that. A failure
// in the handler stops here and is reported.
template <class TOwner>
LRESULT CALLBACK OwnerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* owner = WindowOwner<TOwner>(window, message, lParam);
    if (!owner || !owner->Window) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return owner->HandleMessage(message, wParam, lParam);
    } catch (...) {
        HandleException();
        return 0;
    }
}

} // namespace wl

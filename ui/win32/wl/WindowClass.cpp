/*
 * Registers window classes once and creates windows for the program's module, throwing with the
 * class name in UTF-8 whenever the system refuses either.
 */
#include "WindowClass.h"

#include "Unicode.h"

#include <string>

namespace wl {

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background, HICON icon,
                         UINT style) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // This module already registered the class, in an earlier call; the first registration's
    // procedure and settings stay.
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &windowClass)) {
        return;
    }
    windowClass = WNDCLASSEXW{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.hIconSm = icon;
    windowClass.lpszClassName = name;
    // The error is cleared first so that a failure reports this registration, not an error left by
    // an earlier call.
    SetLastError(ERROR_SUCCESS);
    if (!RegisterClassExW(&windowClass)) {
        ThrowLastError("Cannot register window class " + ToUtf8(name));
    }
}

HWND CreateWindowChecked(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                         int left, int top, int width, int height, HWND parent, HMENU menu,
                         void* parameter) {
    // A refusal by a hook leaves the last error as it was.
    SetLastError(ERROR_SUCCESS);
    // `parameter` becomes lpCreateParams, which WindowOwner stores with the window at WM_NCCREATE.
    HWND window = CreateWindowExW(exStyle, className, text, style, left, top, width, height, parent,
                                  menu, GetModuleHandleW(nullptr), parameter);
    if (!window) {
        ThrowLastError("Cannot create window " + ToUtf8(className));
    }
    return window;
}

} // namespace wl

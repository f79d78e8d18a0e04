#pragma once
#include <windows.h>

namespace wl {

// The program's own window messages.
inline constexpr UINT WMAPP_PROMPT_TIMER = WM_APP + 1;  // wParam: timer id
inline constexpr UINT WMAPP_TRAY_CALLBACK = WM_APP + 2; // the shell's notification icon events
inline constexpr UINT WMAPP_ACTIVATE_FORM =
    WM_APP + 3; // the application window hands on activation

} // namespace wl

#pragma once
#include <windows.h>

namespace wl {

// Private messages of the window layer.
inline constexpr UINT WM_PROMPT_TIMER = WM_APP + 1;  // wParam: timer id
inline constexpr UINT WM_TRAY_CALLBACK = WM_APP + 2; // the shell's notification icon events
inline constexpr UINT WM_ACTIVATE_FORM = WM_APP + 3; // the application window hands on activation

} // namespace wl

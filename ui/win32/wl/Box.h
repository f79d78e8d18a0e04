#pragma once
#include <string_view>
#include <windows.h>

namespace wl {

// A modal box centred on the screen: a system icon, the text and a default "OK" that also answers
// Esc. It disables the windows that were visible and enabled when it opened; windows shown later
// stay usable, and timer ticks go on in its loop. True when closed with OK, Enter or Esc; false
// for the frame's close button or when the program ends meanwhile (the quit is passed on). Before
// the application exists or after it is gone it has no owner. Throws std::runtime_error when its
// windows cannot be created. Not MessageBoxW: task-modal it disables hidden windows too, so that
// Form1 brought back from the tray during a box would be unusable.
bool ShowBox(std::wstring_view caption, LPCWSTR systemIcon, std::wstring_view text);

// The window class of the box, for finding it from outside.
inline constexpr const wchar_t* BoxWindowClass = L"TikomerBox";

} // namespace wl

#pragma once
#include <string_view>
#include <windows.h>

namespace wl {

// A small modal box centred on the screen: a system icon, the text and one "OK" button, which is
// the default and also answers Esc. While it is open, the program's windows that were visible and
// enabled when it opened are disabled; windows shown later stay usable, and the thread's other
// messages (timer ticks among them) go on being handled in its loop. Returns true when closed
// with OK, Enter or Esc; false for the frame's close button, or when the program ends meanwhile
// (the quit request is passed on to the loop outside). Also before the application exists or after
// it is gone, then with no owner. Throws std::runtime_error when its windows cannot be created.
// Our own window rather than MessageBoxW: with no owner that disables nothing, and task-modal it
// disables every window of the thread, hidden ones too, so that Form1 brought back from the tray
// while a box is open would be unusable.
bool ShowBox(std::wstring_view caption, LPCWSTR systemIcon, std::wstring_view text);

// The window class of the box, for finding it from outside.
inline constexpr const wchar_t* BoxWindowClass = L"TikomerBox";

} // namespace wl

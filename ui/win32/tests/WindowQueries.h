#pragma once
#include <string>
#include <windows.h>

// What the tests read off the program's windows, as a user sees them.

std::wstring Text(HWND window);
// The text of a box: its one static control that has a text.
std::wstring BoxText(HWND box);
// A control's place in its parent's client area.
RECT ClientBounds(HWND control);
std::wstring ClassName(HWND window);

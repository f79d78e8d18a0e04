#pragma once
#include <string>
#include <vector>
#include <windows.h>

// What the tests read off the program's windows, as a user sees them.

std::wstring Text(HWND window);
// The text of a box: its one static control that has a text.
std::wstring BoxText(HWND box);
// A control's place in its parent's client area.
RECT ClientBounds(HWND control);
std::wstring ClassName(HWND window);
// A window's client area as it stands on the screen, row by row.
std::vector<COLORREF> ClientPixels(HWND window);

// What a window draws from now on, seen against a colour laid over its whole client area through
// its own DC, which leaves nothing for it to repaint.
class TRepaintWatch {
public:
    explicit TRepaintWatch(HWND window);
    // The smallest rectangle around every pixel drawn since; empty when none was.
    RECT DrawnBox() const;
    // Whether a pixel in `area` was drawn since.
    bool DrawnIn(const RECT& area) const;

private:
    HWND Window;
    int Width = 0;
    COLORREF Laid = 0;
};

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace wl {

// A text that a window paints itself, without a window of its own, as screen readers are told of
// it: a static text with its words and its place.
struct TAccessibleText {
    std::wstring Name;
    RECT Bounds; // in the window's client area
    bool Enabled = true;
};

// What a window's client area tells screen readers beyond what the system's standard object for
// it knows from the window and its child windows.
struct TAccessibility {
    // Its painted texts, asked for afresh at each question; children before its child windows.
    std::function<std::vector<TAccessibleText>()> Texts;
    // A role of its own (ROLE_SYSTEM_...), or 0 for the standard object's.
    LONG Role = 0;
    // Read out with its name, as a box's text is when the box comes up.
    std::wstring Description;
};

// The answer to WM_GETOBJECT: for the client area (OBJID_CLIENT), an object over the standard one
// that adds what `accessibility` tells, as long as it lives; 0 for any other object, which the
// default window procedure leaves to the system.
LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam,
                        const std::shared_ptr<const TAccessibility>& accessibility);

// The thread's single-threaded COM apartment, through which screen readers are handed the
// accessible objects; left as it was if the thread had joined another kind already.
class TComApartment {
public:
    TComApartment();
    ~TComApartment();
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

private:
    bool Joined;
};

} // namespace wl

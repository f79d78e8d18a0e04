/*
 * Keeps Form1 fitted to a display whose day field has more than two digits. The constructor
 * records the client size and each caption's and button's place as they stand when it runs. Fit
 * always works from those records, so repeated fits do not add up: it widens the window by the
 * extra digits' width and shifts each control right by half or all of that growth.
 */
#include "Form1Layout.h"

#include <string>

namespace tikomer {

namespace {

// GetWindowRect gives screen coordinates. Mapping both corners, the RECT's two POINTs, into the
// parent's client area gives the place that SetWindowPos expects.
POINT PlaceInParent(HWND control) {
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
    return POINT{bounds.left, bounds.top};
}

// Shifts only sideways, by growth times halves over two: a growth of 11 moves 5 with one half
// (truncated) and 11 with two.
POINT Moved(POINT place, int growth, int halves) {
    return POINT{place.x + growth * halves / 2, place.y};
}

} // namespace

TForm1Layout::TForm1Layout(const TControls& controls) : Controls(controls) {
    RECT client;
    GetClientRect(controls.Window->Handle(), &client);
    TwoDigitsClient = SIZE{client.right, client.bottom};
    const auto corner = [](const wl::TLabel* label) {
        const RECT bounds = label->BoundsRect();
        return POINT{bounds.left, bounds.top};
    };
    // The days caption moves half the growth; the captions to its right move by all of it.
    Captions.push_back({controls.DaysCaption, corner(controls.DaysCaption), 1});
    for (wl::TLabel* caption : controls.CaptionsRightOfDays) {
        Captions.push_back({caption, corner(caption), 2});
    }
    for (HWND button : controls.Buttons) {
        Buttons.push_back({button, PlaceInParent(button), 1});
    }
}

int TForm1Layout::Growth(const wl::TFont& displayFont, int extraDayDigits) {
    // The width gained over two digits: with one extra day digit, the width of "000" less that of
    // "00".
    const std::wstring digits(static_cast<std::size_t>(2 + extraDayDigits), L'0');
    return displayFont.TextSize(digits).cx - displayFont.TextSize(L"00").cx;
}

void TForm1Layout::Fit(int extraDayDigits) {
    // A repeat call with the same digit count does nothing, so a tick costs nothing here until the
    // day count gains a digit.
    if (extraDayDigits == FittedDigits) {
        return;
    }
    FittedDigits = extraDayDigits;
    const int growth = Growth(Controls.Display->Font(), extraDayDigits);
    HWND window = Controls.Window->Handle();
    RECT frame{0, 0, TwoDigitsClient.cx + growth, TwoDigitsClient.cy};
    // Turns the wanted client size into the outer window size under the window's current styles,
    // with no menu.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const TPlace<wl::TLabel*>& caption : Captions) {
        caption.Control->MoveTo(Moved(caption.TwoDigits, growth, caption.HalvesMoved));
    }
    for (const TPlace<HWND>& button : Buttons) {
        const POINT place = Moved(button.TwoDigits, growth, button.HalvesMoved);
        SetWindowPos(button.Control, nullptr, place.x, place.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace tikomer

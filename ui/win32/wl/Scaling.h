#pragma once
#include <windows.h>

namespace wl {

// A position and size in pixels at 96 dpi.
struct TBounds {
    int Left;
    int Top;
    int Width;
    int Height;
};

// Layouts are given for a 96 dpi screen, on which "0" in the windows' 11 px Tahoma is 13 px high.
// On another screen the windows' font follows the dpi; when "0" in it is no longer 13 px high,
// every edge, every client area and the fonts that controls set for themselves follow the new
// height of "0" instead.
class TScaling {
public:
    static constexpr int DesignDpi = 96;
    static constexpr int DesignDigitHeight = 13;
    static constexpr int DesignFontHeight = 11;

    TScaling(int dpi, int digitHeight) : ScreenDpi(dpi), DigitHeight(digitHeight) {}
    // Measures the windows' font on the screen.
    static TScaling ForScreen();

    int Dpi() const { return ScreenDpi; }
    // The character height of the windows' font.
    int FormFontHeight() const { return FormFontHeightAt(ScreenDpi); }
    static int FormFontHeightAt(int dpi) { return MulDiv(DesignFontHeight, dpi, DesignDpi); }
    int Length(int designLength) const {
        return MulDiv(designLength, DigitHeight, DesignDigitHeight);
    }
    // Left and right edges are scaled apart, so neighbouring controls stay flush.
    RECT Bounds(const TBounds& design) const;
    // A font a control sets for itself goes through its size in points, as the platform keeps it.
    int OwnFontHeight(int designHeight) const;

private:
    int ScreenDpi;
    int DigitHeight;
};

} // namespace wl

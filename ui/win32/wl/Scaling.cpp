/*
 * Turns 96 dpi design lengths, bounds and font heights into screen pixels, scaled by the measured
 * height of "0" in the windows' font.
 */
#include "Scaling.h"

#include "Font.h"
#include "Gdi.h"

namespace wl {

TScaling TScaling::ForScreen() {
    const int dpi = wl::ScreenDpi();
    const TFont font(FormFontHeightAt(dpi));
    return TScaling(dpi, font.TextSize(L"0").cy);
}

RECT TScaling::Bounds(const TBounds& design) const {
    return RECT{Length(design.Left), Length(design.Top), Length(design.Left + design.Width),
                Length(design.Top + design.Height)};
}

int TScaling::OwnFontHeight(int designHeight) const {
    if (DigitHeight == DesignDigitHeight) {
        return designHeight;
    }
    // Goes through points with rounding at each step: 16 px at 96 dpi is 12 pt, times 15/13 is 14
    // pt, so 19 px.
    const int points = MulDiv(designHeight, 72, ScreenDpi);
    return MulDiv(MulDiv(points, DigitHeight, DesignDigitHeight), ScreenDpi, 72);
}

} // namespace wl

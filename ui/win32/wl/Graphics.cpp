/*
 * Draws windowless controls on a form: each registers with the form on creation, and the form's
 * Paint draws them in creation order wherever their PaintedRect meets the area being painted. A
 * change asks the form to redraw only what it touches, through Invalidate or, for a label's new
 * caption, an immediate Repaint of a region built from character shapes.
 */
#include "Graphics.h"

#include "Form.h"
#include "Gdi.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace wl {

TGraphicControl::TGraphicControl(TForm& owner) : Owner(owner) {
    owner.Register(*this);
}

void TGraphicControl::SetEnabled(bool enabled) {
    if (enabled == IsEnabled) {
        return;
    }
    IsEnabled = enabled;
    Invalidate(PaintedRect());
}

void TGraphicControl::Invalidate(const RECT& area) const {
    // Having no window of its own, a graphic control invalidates its area in the form's window,
    // background included.
    InvalidateRect(Owner.Handle(), &area, TRUE);
}

TLabel::TLabel(TForm& owner, int left, int top, std::wstring_view caption, int ownFontHeight)
    : TGraphicControl(owner), Left(owner.Scaling().Length(left)), Top(owner.Scaling().Length(top)),
      Text(caption) {
    // An ownFontHeight of 0 keeps the form's font.
    if (ownFontHeight) {
        OwnFont = std::make_unique<TFont>(owner.Scaling().OwnFontHeight(ownFontHeight));
    }
    Measure();
}

const TFont& TLabel::Font() const {
    return OwnFont ? *OwnFont : Owner.Font();
}

void TLabel::SetCaption(std::wstring_view caption) {
    if (caption == Text) {
        return;
    }
    const std::wstring oldText = std::exchange(Text, std::wstring(caption));
    const std::vector<RECT> before = std::move(Painted);
    Measure();
    // A character that moved counts as changed, and so do the ones after it.
    const TGdiObject<HRGN> changed(CreateRectRgn(0, 0, 0, 0));
    const TGdiObject<HRGN> character(CreateRectRgn(0, 0, 0, 0));
    for (std::size_t index = 0; index < std::max(before.size(), Painted.size()); ++index) {
        // The length checks come first, and oldText has before's length, so the character
        // comparison stays in range.
        const bool kept = index < before.size() && index < Painted.size() &&
                          EqualRect(&before[index], &Painted[index]) &&
                          oldText[index] == Text[index];
        // Old and new shapes both join the region, so old pixels are wiped and new ones drawn; for
        // "12:05" becoming "12:06" with digits of equal width, only the two boxes at index 4 are
        // redrawn.
        for (const std::vector<RECT>& shapes : {std::cref(before), std::cref(Painted)}) {
            if (!kept && index < shapes.size()) {
                const RECT& shape = shapes[index];
                SetRectRgn(character.Handle(), shape.left, shape.top, shape.right, shape.bottom);
                CombineRgn(changed.Handle(), changed.Handle(), character.Handle(), RGN_OR);
            }
        }
    }
    Owner.Repaint(changed.Handle());
}

void TLabel::MoveTo(POINT place) {
    // place is in client pixels and stored as is, unlike the constructor's left and top, which are
    // scaled.
    if (place.x == Left && place.y == Top) {
        return;
    }
    Invalidate(PaintedRect());
    Left = place.x;
    Top = place.y;
    Measure();
    Invalidate(PaintedRect());
}

void TLabel::Measure() {
    const SIZE size = Font().TextSize(Text);
    SetBoundsRect(RECT{Left, Top, Left + size.cx, Top + size.cy});
    Painted = Font().CharacterShapes(Text);
    for (RECT& shape : Painted) {
        shape = RECT{Left + shape.left - 1, Top + shape.top, Left + shape.right + 2,
                     Top + shape.bottom + 1};
    }
}

RECT TLabel::PaintedRect() const {
    RECT all{};
    for (const RECT& shape : Painted) {
        UnionRect(&all, &all, &shape);
    }
    return all;
}

void TLabel::Paint(HDC dc) const {
    const TSelectedObject font(dc, Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    const int length = static_cast<int>(Text.size());
    if (!Enabled()) {
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        // A disabled label is drawn twice: in the highlight colour one pixel down and right, then
        // in the shadow colour in place.
        TextOutW(dc, Left + 1, Top + 1, Text.c_str(), length);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    TextOutW(dc, Left, Top, Text.c_str(), length);
}

TBevel::TBevel(TForm& owner, TBounds bounds) : TGraphicControl(owner) {
    SetBoundsRect(owner.Scaling().Bounds(bounds));
}

void TBevel::Paint(HDC dc) const {
    RECT box = BoundsRect();
    DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
}

} // namespace wl

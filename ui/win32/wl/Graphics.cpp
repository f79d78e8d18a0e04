#include "Graphics.h"

#include "Form.h"
#include "Gdi.h"

namespace wl {

TGraphicControl::TGraphicControl(TForm& owner) : Owner(owner) {
    owner.Register(*this);
}

void TGraphicControl::SetEnabled(bool enabled) {
    if (enabled == IsEnabled) {
        return;
    }
    IsEnabled = enabled;
    Invalidate();
}

void TGraphicControl::SetBoundsRect(const RECT& bounds) {
    Invalidate();
    Bounds = bounds;
    Invalidate();
}

void TGraphicControl::Invalidate() const {
    InvalidateRect(Owner.Handle(), &Bounds, TRUE);
}

TLabel::TLabel(TForm& owner, int left, int top, std::wstring_view caption, int ownFontHeight)
    : TGraphicControl(owner), Left(owner.Scaling().Length(left)), Top(owner.Scaling().Length(top)),
      Text(caption) {
    if (ownFontHeight) {
        OwnFont = std::make_unique<TFont>(owner.Scaling().OwnFontHeight(ownFontHeight));
    }
    Resize();
}

const TFont& TLabel::Font() const {
    return OwnFont ? *OwnFont : Owner.Font();
}

void TLabel::SetCaption(std::wstring_view caption) {
    if (caption == Text) {
        return;
    }
    Text = caption;
    Resize();
}

void TLabel::Resize() {
    const SIZE size = Font().TextSize(Text);
    SetBoundsRect(RECT{Left, Top, Left + size.cx, Top + size.cy});
}

void TLabel::Paint(HDC dc) const {
    const TSelectedObject font(dc, Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    const int length = static_cast<int>(Text.size());
    if (!Enabled()) {
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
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

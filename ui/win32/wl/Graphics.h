#pragma once
#include "Font.h"
#include "Scaling.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace wl {

class TForm;

// A control without a window of its own, drawn by its form over the form's background, so that
// overlapping controls hide nothing of each other.
class TGraphicControl {
public:
    explicit TGraphicControl(TForm& owner);
    virtual ~TGraphicControl() = default;
    TGraphicControl(const TGraphicControl&) = delete;
    TGraphicControl& operator=(const TGraphicControl&) = delete;

    RECT BoundsRect() const { return Bounds; }
    // Where its painting puts pixels: the form repaints it where that meets the area to paint.
    virtual RECT PaintedRect() const { return Bounds; }
    bool Enabled() const { return IsEnabled; }
    void SetEnabled(bool enabled);
    virtual void Paint(HDC dc) const = 0;
    // The words screen readers are told of it, as a static text; none for a mere look, as a
    // bevel is.
    virtual std::optional<std::wstring> AccessibleText() const { return std::nullopt; }

protected:
    // Places it; what it painted where it stood before is the caller's to redraw.
    void SetBoundsRect(const RECT& bounds) { Bounds = bounds; }
    // Redraws the form's `area`.
    void Invalidate(const RECT& area) const;

    TForm& Owner;

private:
    RECT Bounds{};
    bool IsEnabled = true;
};

// Text that sizes itself to its caption; greyed out while disabled.
class TLabel final : public TGraphicControl {
public:
    // `ownFontHeight` 0: the form's font.
    TLabel(TForm& owner, int left, int top, std::wstring_view caption, int ownFontHeight = 0);
    const std::wstring& Caption() const { return Text; }
    // Setting the caption it already shows does nothing, not even a redraw. A new caption redraws
    // at once only the characters that changed, where the old and the new ones put pixels: labels
    // that stand over its area elsewhere are left alone.
    void SetCaption(std::wstring_view caption);
    // Moves its top left corner to `place` in the form's pixels; redraws where it was and is.
    void MoveTo(POINT place);
    const TFont& Font() const;
    RECT PaintedRect() const override;
    void Paint(HDC dc) const override;
    std::optional<std::wstring> AccessibleText() const override { return Text; }

private:
    // Its size and the places of its characters, for the text in its font: measured once for
    // each caption.
    void Measure();

    int Left;
    int Top;
    std::wstring Text;
    std::unique_ptr<TFont> OwnFont;
    // Where each character puts pixels in the form: its shape, a pixel wider each side for
    // smoothing and one more right and down for the greyed look.
    std::vector<RECT> Painted;
};

// A lowered box.
class TBevel final : public TGraphicControl {
public:
    TBevel(TForm& owner, TBounds bounds);
    void Paint(HDC dc) const override;
};

} // namespace wl

#pragma once
#include "Font.h"
#include "Scaling.h"

#include <memory>
#include <string>
#include <string_view>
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
    bool Enabled() const { return IsEnabled; }
    void SetEnabled(bool enabled);
    virtual void Paint(HDC dc) const = 0;

protected:
    void SetBoundsRect(const RECT& bounds);
    void Invalidate() const;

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
    // Setting the caption it already shows does nothing, not even a redraw.
    void SetCaption(std::wstring_view caption);
    const TFont& Font() const;
    void Paint(HDC dc) const override;

private:
    void Resize();

    int Left;
    int Top;
    std::wstring Text;
    std::unique_ptr<TFont> OwnFont;
};

// A lowered box.
class TBevel final : public TGraphicControl {
public:
    TBevel(TForm& owner, TBounds bounds);
    void Paint(HDC dc) const override;
};

} // namespace wl

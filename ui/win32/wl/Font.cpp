#include "Font.h"

namespace wl {

namespace {

LOGFONTW Tahoma(int characterHeight) {
    LOGFONTW description{};
    description.lfHeight = -characterHeight;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::wstring_view(L"Tahoma").copy(description.lfFaceName, LF_FACESIZE - 1);
    return description;
}

} // namespace

TFont::TFont(int characterHeight) : TFont(Tahoma(characterHeight)) {}

TFont::TFont(const LOGFONTW& description) : Font(CreateFontIndirectW(&description)) {}

TFont TFont::MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return TFont(metrics.lfMessageFont);
}

int TFont::CharacterHeight() const {
    const TScreenDC screen;
    const TSelectedObject font(screen.Handle(), Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Handle(), &metrics);
    return metrics.tmHeight - metrics.tmInternalLeading;
}

SIZE TFont::TextSize(std::wstring_view text) const {
    const TScreenDC screen;
    const TSelectedObject font(screen.Handle(), Handle());
    SIZE size{};
    GetTextExtentPoint32W(screen.Handle(), text.data(), static_cast<int>(text.size()), &size);
    return size;
}

SIZE TFont::WrappedTextSize(std::wstring_view text, int maxWidth) const {
    const TScreenDC screen;
    const TSelectedObject font(screen.Handle(), Handle());
    RECT area{0, 0, maxWidth, 0};
    DrawTextW(screen.Handle(), text.data(), static_cast<int>(text.size()), &area,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return SIZE{area.right, area.bottom};
}

} // namespace wl

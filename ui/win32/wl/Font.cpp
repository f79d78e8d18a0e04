/*
 * Creates fonts and measures text with them: each TFont keeps its font selected into a memory DC
 * of its own for its whole life, so the measuring methods read that DC without selecting anything.
 */
#include "Font.h"

namespace wl {

namespace {

LOGFONTW Tahoma(int characterHeight) {
    LOGFONTW description{};
    // A negative lfHeight asks for the character height without internal leading, the same
    // quantity CharacterHeight gives back.
    description.lfHeight = -characterHeight;
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // At most LF_FACESIZE - 1 characters are copied, so the zeroed last place keeps the name
    // terminated.
    std::wstring_view(L"Tahoma").copy(description.lfFaceName, LF_FACESIZE - 1);
    return description;
}

} // namespace

TFont::TFont(int characterHeight) : TFont(Tahoma(characterHeight)) {}

TFont::TFont(const LOGFONTW& description)
    : Font(CreateFontIndirectW(&description)), InMeasuring(Measuring.Handle(), Font.Handle()) {}

TFont TFont::MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return TFont(metrics.lfMessageFont);
}

int TFont::CharacterHeight() const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(Measuring.Handle(), &metrics);
    return metrics.tmHeight - metrics.tmInternalLeading;
}

SIZE TFont::TextSize(std::wstring_view text) const {
    SIZE size{};
    GetTextExtentPoint32W(Measuring.Handle(), text.data(), static_cast<int>(text.size()), &size);
    return size;
}

// Each shape at its character's place in the line; a character without an outline to measure
// counts with its whole cell.
std::vector<RECT> TFont::CharacterShapes(std::wstring_view text) const {
    const HDC dc = Measuring.Handle();
    std::vector<int> ends(text.size());
    SIZE size{};
    // ends receives the width of each prefix of the text, so character i spans from ends[i - 1] to
    // ends[i].
    GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr, ends.data(),
                          &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    constexpr MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    std::vector<RECT> shapes;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const int left = index == 0 ? 0 : ends[index - 1];
        RECT shape{left, 0, ends[index], size.cy};
        GLYPHMETRICS glyph{};
        if (GetGlyphOutlineW(dc, text[index], GGO_METRICS, &glyph, 0, nullptr, &identity) !=
            GDI_ERROR) {
            shape.left = left + glyph.gmptGlyphOrigin.x;
            // The glyph origin's y counts upward from the baseline: with an ascent of 11 and an
            // origin y of 8, the shape's top is 3 below the line's top.
            shape.top = metrics.tmAscent - glyph.gmptGlyphOrigin.y;
            shape.right = shape.left + static_cast<LONG>(glyph.gmBlackBoxX);
            shape.bottom = shape.top + static_cast<LONG>(glyph.gmBlackBoxY);
        }
        shapes.push_back(shape);
    }
    return shapes;
}

SIZE TFont::WrappedTextSize(std::wstring_view text, int maxWidth) const {
    RECT area{0, 0, maxWidth, 0};
    // DT_CALCRECT only measures, widening right and setting bottom; DT_NOPREFIX keeps "&" as a
    // plain character.
    DrawTextW(Measuring.Handle(), text.data(), static_cast<int>(text.size()), &area,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return SIZE{area.right, area.bottom};
}

} // namespace wl

#pragma once
#include "Gdi.h"

#include <string_view>
#include <vector>
#include <windows.h>

namespace wl {

// A font of the program's windows, owned.
class TFont {
public:
    // Regular Tahoma of a character height in pixels.
    explicit TFont(int characterHeight);
    // The system's font for message boxes.
    static TFont MessageFont();

    HFONT Handle() const { return Font.Handle(); }
    int CharacterHeight() const;
    SIZE TextSize(std::wstring_view text) const;
    // Where each character of the text drawn at (0, 0) puts pixels: the box of its shape, which
    // leaves out the room above and below it in the line.
    std::vector<RECT> CharacterShapes(std::wstring_view text) const;
    // The text broken into lines at word ends so that none is wider than `maxWidth`.
    SIZE WrappedTextSize(std::wstring_view text, int maxWidth) const;

private:
    explicit TFont(const LOGFONTW& description);

    TGdiObject<HFONT> Font;
    // Where the font measures, selected there for its whole life.
    TMemoryDC Measuring;
    TSelectedObject InMeasuring;
};

} // namespace wl

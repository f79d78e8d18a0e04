#pragma once
#include "Gdi.h"

#include <string_view>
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
    // The text broken into lines at word ends so that none is wider than `maxWidth`.
    SIZE WrappedTextSize(std::wstring_view text, int maxWidth) const;

private:
    explicit TFont(const LOGFONTW& description);

    TGdiObject<HFONT> Font;
};

} // namespace wl

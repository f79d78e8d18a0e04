#pragma once
#include <string_view>
#include <windows.h>

namespace wl {

// Regular Tahoma of a character height in pixels, owned.
class TFont {
public:
    explicit TFont(int characterHeight);
    ~TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    HFONT Handle() const { return Font; }
    int CharacterHeight() const { return Height; }
    SIZE TextSize(std::wstring_view text) const;

private:
    int Height;
    HFONT Font;
};

} // namespace wl

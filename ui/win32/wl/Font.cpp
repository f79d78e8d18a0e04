#include "Font.h"

namespace wl {

TFont::TFont(int characterHeight)
    : Height(characterHeight),
      Font(CreateFontW(-characterHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"Tahoma")) {}

TFont::~TFont() {
    DeleteObject(Font);
}

SIZE TFont::TextSize(std::wstring_view text) const {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, Font);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size;
}

} // namespace wl

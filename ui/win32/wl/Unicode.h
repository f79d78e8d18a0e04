#pragma once
#include <string>
#include <string_view>

namespace wl {

// The core speaks UTF-8; the window API speaks UTF-16.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

} // namespace wl

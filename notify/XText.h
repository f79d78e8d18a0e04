#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tikomer {

// The text with every character outside "0" to "9" removed, the digits kept in their order. Works
// on UTF-8: every byte of a multi-byte character lies outside the digits, so whole characters go.
std::string KeepDigits(std::string_view text);

// X as the X field holds it: decimal digits only, any number of leading zeros. Empty, anything but
// digits, or beyond the signed 32-bit range has no value.
std::optional<std::int32_t> ReadX(std::string_view text);

} // namespace tikomer

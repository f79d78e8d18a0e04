/*
 * Filters text down to its digits and reads X from text made only of digits.
 */
#include "XText.h"

#include <algorithm>
#include <charconv>

namespace tikomer {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::string KeepDigits(std::string_view text) {
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), IsDigit);
    return digits;
}

std::optional<std::int32_t> ReadX(std::string_view text) {
    // This check comes first because from_chars alone would read a leading run of digits, taking
    // 12 from "12a".
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) {
        return std::nullopt;
    }
    // Leading zeros pass, so "0005" gives 5, while "2147483648" fails as out of range.
    std::int32_t value = 0;
    // All digits: only a value beyond the range can fail.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

} // namespace tikomer

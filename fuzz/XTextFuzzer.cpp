// The X field's text is the program's only outside input: the filter and the reader of X on
// arbitrary bytes, checked against a plain reference written without either.
#include "notify/XText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string ReferenceDigits(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

// `digits` holds ASCII digits only: a value exactly when there is one at least and, leading zeros
// dropped, no more than 2147483647.
std::optional<std::int32_t> ReferenceX(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return 0;
    }
    const std::string_view significant = digits.substr(first);
    constexpr std::string_view Largest = "2147483647";
    if (significant.size() > Largest.size() ||
        (significant.size() == Largest.size() && significant > Largest)) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : significant) {
        value = value * 10 + (c - '0');
    }
    return static_cast<std::int32_t>(value);
}

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "XText fuzzer: %s differs from the reference\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string digits = tikomer::KeepDigits(text);
    const std::string expectedDigits = ReferenceDigits(text);
    Check(digits == expectedDigits, "KeepDigits");
    Check(tikomer::ReadX(digits) == ReferenceX(expectedDigits), "ReadX of the kept digits");
    // Unfiltered text has a value only when it is all digits.
    const std::optional<std::int32_t> rawX =
        expectedDigits.size() == text.size() ? ReferenceX(text) : std::nullopt;
    Check(tikomer::ReadX(text) == rawX, "ReadX of the unfiltered text");
    return 0;
}

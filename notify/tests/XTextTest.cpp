/*
 * Checks two readers of the X text. KeepDigits drops everything but the ASCII digits 0–9 and keeps
 * their order. ReadX accepts only text made wholly of ASCII digits whose value fits a signed
 * 32-bit int, leading zeros allowed, and gives nullopt for anything else.
 */
#include "notify/XText.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tikomer {
namespace {

// Signs, spaces, dots, letters and multibyte UTF-8 characters are all removed, and leading zeros
// are kept.
TEST(KeepDigits, RemovesEverythingButAsciiDigits) {
    const struct {
        std::string Text;
        std::string Digits;
    } cases[] = {
        {"12a3", "123"},
        {"ab", ""},
        {"007", "007"},
        {"", ""},
        {"-5", "5"},
        {"+1 2", "12"},
        {" 4\t", "4"},
        {"ěšč5řžý", "5"},
        {"１２3", "3"}, // full-width digits are not digits
        {"1.5e3", "153"},
        {"X = 0", "0"},
        {"\xC3\xA1"
         "9",
         "9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeepDigits(c.Text), c.Digits) << c.Text;
    }
}

// 5'000 repetitions of a two-byte letter, a digit and three more bytes: only the digits survive,
// still cycling 0 to 9 in order.
TEST(KeepDigits, KeepsTheDigitsOfALongPasteInOrder) {
    std::string pasted;
    std::string digits;
    for (int i = 0; i < 5'000; ++i) {
        const char digit = static_cast<char>('0' + i % 10);
        pasted += "ů";
        pasted += digit;
        pasted += " x-";
        digits += digit;
    }
    EXPECT_EQ(KeepDigits(pasted), digits);
}

// Leading zeros do not count toward the range, so 29 characters can still give 2147483647. Unlike
// KeepDigits, a sign, a space or a letter makes the whole read fail.
TEST(ReadX, ReadsDecimalDigitsWithinTheSigned32BitRange) {
    const struct {
        std::string Text;
        std::optional<std::int32_t> X;
    } cases[] = {
        {"1", 1},
        {"007", 7},
        {"0", 0},
        {"000", 0},
        {"2147483647", 2'147'483'647},
        {"00000000000000000002147483647", 2'147'483'647},
        {"2147483648", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadX(c.Text), c.X) << '"' << c.Text << '"';
    }
}

} // namespace
} // namespace tikomer

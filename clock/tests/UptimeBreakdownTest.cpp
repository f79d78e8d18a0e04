/*
 * Checks that tick counts break down into days, hours, minutes and seconds and format as
 * colon-separated fields. Cases sit on each unit's boundary, around the 32-bit wrap and at the
 * largest count. Milliseconds below a second are dropped, and the days field widens past two
 * digits instead of wrapping.
 */
#include "clock/UptimeBreakdown.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace tikomer {
namespace {

// One tick count with its expected breakdown, given as days, hours, minutes and seconds, and its
// expected text.
struct TUptimeCase {
    const char* Name;
    TTickCount Ticks;
    TUptimeBreakdown Breakdown;
    std::string Text;
};

void PrintTo(const TUptimeCase& c, std::ostream* os) {
    *os << c.Name;
}

class UptimeCases : public testing::TestWithParam<TUptimeCase> {};

TEST_P(UptimeCases, BreaksDownAndFormats) {
    const TUptimeCase& c = GetParam();
    const TUptimeBreakdown breakdown = BreakDownTicks(c.Ticks);
    EXPECT_EQ(breakdown, c.Breakdown);
    EXPECT_EQ(FormatUptime(breakdown), c.Text);
}

constexpr TTickCount MaxTicks = std::numeric_limits<TTickCount>::max();

// Each case lies on a change or 1 ms short of it. For example, 999 still reads zero because the
// milliseconds are dropped, not rounded.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, UptimeCases,
    testing::Values(
        TUptimeCase{"Zero", 0, {0, 0, 0, 0}, "00:00:00:00"},
        TUptimeCase{"LastMillisecondOfTheFirstSecond", 999, {0, 0, 0, 0}, "00:00:00:00"},
        TUptimeCase{"OneSecond", 1'000, {0, 0, 0, 1}, "00:00:00:01"},
        TUptimeCase{"LastSecondOfTheFirstMinute", 59'999, {0, 0, 0, 59}, "00:00:00:59"},
        TUptimeCase{"OneMinute", 60'000, {0, 0, 1, 0}, "00:00:01:00"},
        TUptimeCase{"LastSecondOfTheFirstHour", 3'599'999, {0, 0, 59, 59}, "00:00:59:59"},
        TUptimeCase{"OneHour", 3'600'000, {0, 1, 0, 0}, "00:01:00:00"},
        TUptimeCase{"LastSecondOfTheFirstDay", 86'399'999, {0, 23, 59, 59}, "00:23:59:59"},
        TUptimeCase{"OneDay", 86'400'000, {1, 0, 0, 0}, "01:00:00:00"},
        TUptimeCase{"LastSecondOfTheEighthDay", 777'599'999, {8, 23, 59, 59}, "08:23:59:59"},
        TUptimeCase{"TenDays", 864'000'000, {10, 0, 0, 0}, "10:00:00:00"},
        TUptimeCase{"Signed32BitWrap", 2'147'483'648, {24, 20, 31, 23}, "24:20:31:23"},
        TUptimeCase{"Largest32BitCount", 4'294'967'295, {49, 17, 2, 47}, "49:17:02:47"},
        // Where a 32-bit count would wrap to zero, the display counts on.
        TUptimeCase{"At32BitWrap", 4'294'967'296, {49, 17, 2, 47}, "49:17:02:47"},
        TUptimeCase{"FirstSecondAfter32BitWrap", 4'294'968'000, {49, 17, 2, 48}, "49:17:02:48"},
        TUptimeCase{"HundredDays", 8'640'000'000, {100, 0, 0, 0}, "100:00:00:00"},
        TUptimeCase{
            "LargestTickCount", MaxTicks, {213'503'982'334, 14, 25, 51}, "213503982334:14:25:51"}),
    [](const testing::TestParamInfo<TUptimeCase>& param) { return param.param.Name; });

// Pads to two digits and never cuts: 100 keeps three digits, and the largest int64 prints in full.
TEST(TwoDigitText, PutsOneZeroBeforeValuesUpToNine) {
    const struct {
        std::int64_t Value;
        const char* Text;
    } cases[] = {{0, "00"},      {7, "07"},
                 {9, "09"},      {10, "10"},
                 {59, "59"},     {100, "100"},
                 {1234, "1234"}, {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TwoDigitText(c.Value), c.Text) << c.Value;
    }
}

// Counts the day digits beyond two in the formatted text: 100 days has three digits, so one is
// extra, and the largest count's 213503982334 days give ten. Text with no days field counts none.
TEST(ExtraDayDigits, CountsTheDayDigitsBeyondTwo) {
    const struct {
        TTickCount Ticks;
        int Extra;
    } cases[] = {
        {0, 0},
        {100 * MillisecondsPerDay - 1, 0},
        {100 * MillisecondsPerDay, 1},
        {1'000 * MillisecondsPerDay, 2},
        {10'000 * MillisecondsPerDay, 3},
        {53'375 * MillisecondsPerDay, 3},
        {MaxTicks, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtraDayDigits(FormatUptime(BreakDownTicks(c.Ticks))), c.Extra) << c.Ticks;
    }
    EXPECT_EQ(ExtraDayDigits(""), 0);
}

} // namespace
} // namespace tikomer

#include "clock/UptimeBreakdown.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace tikomer {
namespace {

struct TUptimeCase {
    TTickCount Ticks;
    TUptimeBreakdown Breakdown;
    std::string Text;
};

class UptimeCases : public testing::TestWithParam<TUptimeCase> {};

TEST_P(UptimeCases, BreaksDownAndFormats) {
    const TUptimeCase& c = GetParam();
    const TUptimeBreakdown breakdown = BreakDownTicks(c.Ticks);
    EXPECT_EQ(breakdown, c.Breakdown);
    EXPECT_EQ(FormatUptime(breakdown), c.Text);
}

constexpr TTickCount MaxTicks = std::numeric_limits<TTickCount>::max();

INSTANTIATE_TEST_SUITE_P(
    Boundaries, UptimeCases,
    testing::Values(TUptimeCase{0, {0, 0, 0, 0}, "00:00:00:00"},
                    TUptimeCase{999, {0, 0, 0, 0}, "00:00:00:00"},
                    TUptimeCase{1'000, {0, 0, 0, 1}, "00:00:00:01"},
                    TUptimeCase{59'999, {0, 0, 0, 59}, "00:00:00:59"},
                    TUptimeCase{60'000, {0, 0, 1, 0}, "00:00:01:00"},
                    TUptimeCase{3'599'999, {0, 0, 59, 59}, "00:00:59:59"},
                    TUptimeCase{3'600'000, {0, 1, 0, 0}, "00:01:00:00"},
                    TUptimeCase{86'399'999, {0, 23, 59, 59}, "00:23:59:59"},
                    TUptimeCase{86'400'000, {1, 0, 0, 0}, "01:00:00:00"},
                    TUptimeCase{777'599'999, {8, 23, 59, 59}, "08:23:59:59"},
                    TUptimeCase{864'000'000, {10, 0, 0, 0}, "10:00:00:00"},
                    TUptimeCase{2'147'483'648, {24, 20, 31, 23}, "24:20:31:23"},
                    TUptimeCase{4'294'967'295, {49, 17, 2, 47}, "49:17:02:47"},
                    // Where a 32-bit count would wrap to zero, the display counts on.
                    TUptimeCase{4'294'967'296, {49, 17, 2, 47}, "49:17:02:47"},
                    TUptimeCase{4'294'968'000, {49, 17, 2, 48}, "49:17:02:48"},
                    TUptimeCase{8'640'000'000, {100, 0, 0, 0}, "100:00:00:00"},
                    TUptimeCase{MaxTicks, {213'503'982'334, 14, 25, 51}, "213503982334:14:25:51"}));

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

TEST(MillisecondsToNextDisplayChange, LandsOnTheNextWholeSecond) {
    const struct {
        TTickCount Ticks;
        std::uint32_t Wait;
    } cases[] = {{0, 1000},      {1, 999},        {999, 1},
                 {1000, 1000},   {86'399'999, 1}, {4'294'967'295, 705},
                 {MaxTicks, 385}};
    for (const auto& c : cases) {
        const std::uint32_t wait = MillisecondsToNextDisplayChange(c.Ticks);
        EXPECT_EQ(wait, c.Wait) << c.Ticks;
        if (c.Ticks <= MaxTicks - wait) {
            EXPECT_NE(FormatUptime(BreakDownTicks(c.Ticks + wait)),
                      FormatUptime(BreakDownTicks(c.Ticks)));
            EXPECT_EQ(FormatUptime(BreakDownTicks(c.Ticks + wait - 1)),
                      FormatUptime(BreakDownTicks(c.Ticks)));
        }
    }
}

} // namespace
} // namespace tikomer

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tikomer {

// Milliseconds since the system started. 64 bits wide, so the display keeps counting past the
// 49.7 days after which a 32-bit count would wrap.
using TTickCount = std::uint64_t;

inline constexpr TTickCount MillisecondsPerSecond = 1'000;
inline constexpr TTickCount MillisecondsPerMinute = 60 * MillisecondsPerSecond;
inline constexpr TTickCount MillisecondsPerHour = 60 * MillisecondsPerMinute;
inline constexpr TTickCount MillisecondsPerDay = 24 * MillisecondsPerHour;

struct TUptimeBreakdown {
    // Wide enough that the largest tick count still gives a positive day count.
    std::int64_t Days = 0;
    std::int32_t Hours = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

    friend bool operator==(const TUptimeBreakdown&, const TUptimeBreakdown&) = default;
};

// Whole days, hours, minutes and seconds; the milliseconds below a second are dropped.
TUptimeBreakdown BreakDownTicks(TTickCount ticks);

// Decimal digits of a value of 0 or more, with one "0" in front of a value of 9 or less.
std::string TwoDigitText(std::int64_t value);

// "DD:HH:MM:SS"; the day field takes as many digits as it needs.
std::string FormatUptime(const TUptimeBreakdown& breakdown);

// How many digits the day field of a display text has beyond the two of "DD", from 100 days on;
// 0 below. A window laid out for "DD:HH:MM:SS" makes room for that many more.
int ExtraDayDigits(std::string_view displayText);

} // namespace tikomer

#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

// Milliseconds from the tick count to the next multiple of `period` (more than 0) after it, 1 to
// `period`. Never overflows, even where that multiple lies beyond the largest tick count.
TTickCount MillisecondsToNextMultiple(TTickCount ticks, TTickCount period);

// The first multiple of `period` (more than 0) after the tick count; at a multiple, the next one,
// since a run at `ticks` sees its value already. None when it lies beyond the largest tick count,
// which the count never passes.
std::optional<TTickCount> NextMultipleAfter(TTickCount ticks, TTickCount period);

// Milliseconds from the given tick count until the display text changes next, 1 to 1000: a tick
// source's timer can sleep that long and still see every second.
std::uint32_t MillisecondsToNextDisplayChange(TTickCount ticks);

} // namespace tikomer

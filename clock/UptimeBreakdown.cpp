#include "UptimeBreakdown.h"

#include <limits>

namespace tikomer {

TUptimeBreakdown BreakDownTicks(TTickCount ticks) {
    const TTickCount totalSeconds = ticks / MillisecondsPerSecond;
    const TTickCount totalMinutes = totalSeconds / 60;
    const TTickCount totalHours = totalMinutes / 60;
    const TTickCount days = totalHours / 24;

    TUptimeBreakdown breakdown;
    breakdown.Days = static_cast<std::int64_t>(days);
    breakdown.Hours = static_cast<std::int32_t>(totalHours - days * 24);
    breakdown.Minutes = static_cast<std::int32_t>(totalMinutes - totalHours * 60);
    breakdown.Seconds = static_cast<std::int32_t>(totalSeconds - totalMinutes * 60);
    return breakdown;
}

std::string TwoDigitText(std::int64_t value) {
    std::string digits = std::to_string(value);
    if (value <= 9) {
        digits.insert(digits.begin(), '0');
    }
    return digits;
}

std::string FormatUptime(const TUptimeBreakdown& breakdown) {
    return TwoDigitText(breakdown.Days) + ":" + TwoDigitText(breakdown.Hours) + ":" +
           TwoDigitText(breakdown.Minutes) + ":" + TwoDigitText(breakdown.Seconds);
}

TTickCount MillisecondsToNextMultiple(TTickCount ticks, TTickCount period) {
    return period - ticks % period;
}

std::optional<TTickCount> NextMultipleAfter(TTickCount ticks, TTickCount period) {
    const TTickCount wait = MillisecondsToNextMultiple(ticks, period);
    if (wait > std::numeric_limits<TTickCount>::max() - ticks) {
        return std::nullopt;
    }
    return ticks + wait;
}

std::uint32_t MillisecondsToNextDisplayChange(TTickCount ticks) {
    return static_cast<std::uint32_t>(MillisecondsToNextMultiple(ticks, MillisecondsPerSecond));
}

} // namespace tikomer

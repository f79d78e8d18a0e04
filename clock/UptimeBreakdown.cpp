/*
 * Splits a millisecond tick count into days, hours, minutes and seconds and formats them as
 * DD:HH:MM:SS, whose day field can widen.
 */
#include "UptimeBreakdown.h"

#include <algorithm>

namespace tikomer {

TUptimeBreakdown BreakDownTicks(TTickCount ticks) {
    const TTickCount totalSeconds = ticks / MillisecondsPerSecond;
    const TTickCount totalMinutes = totalSeconds / 60;
    const TTickCount totalHours = totalMinutes / 60;
    const TTickCount days = totalHours / 24;

    TUptimeBreakdown breakdown;
    breakdown.Days = static_cast<std::int64_t>(days);
    // Each field is its total less the whole units above it: 93'784'500 ms gives 93'784 s, 1'563
    // min, 26 h and 1 day, so 2 h, 3 min and 4 s.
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

int ExtraDayDigits(std::string_view displayText) {
    constexpr std::size_t ShortestDayField = 2;
    // Without a colon, find gives npos and the whole text counts as the day field. The max keeps a
    // field shorter than two from wrapping the unsigned subtraction: "123:00:00:00" gives 1, ""
    // gives 0.
    const std::size_t dayField = std::min(displayText.find(':'), displayText.size());
    return static_cast<int>(std::max(dayField, ShortestDayField) - ShortestDayField);
}

} // namespace tikomer

#include "NotifyUnit.h"

namespace tikomer {

std::int64_t UnitValue(const TUptimeBreakdown& breakdown, TNotifyUnit unit) {
    switch (unit) {
    case nuSeconds:
        return breakdown.Seconds;
    case nuMinutes:
        return breakdown.Minutes;
    case nuHours:
        return breakdown.Hours;
    case nuDays:
        return breakdown.Days;
    }
    return 0;
}

TTickCount UnitPeriod(TNotifyUnit unit) {
    switch (unit) {
    case nuSeconds:
        return MillisecondsPerSecond;
    case nuMinutes:
        return MillisecondsPerMinute;
    case nuHours:
        return MillisecondsPerHour;
    case nuDays:
        return MillisecondsPerDay;
    }
    return MillisecondsPerSecond;
}

std::string_view UnitSuffix(TNotifyUnit unit) {
    switch (unit) {
    case nuSeconds:
        return " sekund.";
    case nuMinutes:
        return " minut.";
    case nuHours:
        return " hodin.";
    case nuDays:
        return " dnů.";
    }
    return {};
}

std::string_view UnitItemText(TNotifyUnit unit) {
    switch (unit) {
    case nuSeconds:
        return "X sekund";
    case nuMinutes:
        return "X minut";
    case nuHours:
        return "X hodin";
    case nuDays:
        return "X dnů";
    }
    return {};
}

} // namespace tikomer

#pragma once

#include "clock/UptimeBreakdown.h"

#include <cstdint>
#include <string_view>

namespace tikomer {

// Numbered like the items of the settings window's unit radio group.
enum TNotifyUnit : std::int32_t { nuSeconds = 0, nuMinutes = 1, nuHours = 2, nuDays = 3 };

inline constexpr TNotifyUnit NotifyUnits[] = {nuSeconds, nuMinutes, nuHours, nuDays};

// The radio group's index of no chosen unit.
inline constexpr std::int32_t NoUnitIndex = -1;

// The breakdown field that the unit watches.
std::int64_t UnitValue(const TUptimeBreakdown& breakdown, TNotifyUnit unit);

// Milliseconds between two changes of the unit's value, which changes at each multiple of it.
TTickCount UnitPeriod(TNotifyUnit unit);

// What follows X in a notification text; the same for every X, with no plural forms.
std::string_view UnitSuffix(TNotifyUnit unit);

// The unit's item in the settings window's radio group, whose index is the unit's value.
std::string_view UnitItemText(TNotifyUnit unit);

} // namespace tikomer

#pragma once

#include "NotifySettings.h"
#include "NotifyUnit.h"
#include "clock/UptimeBreakdown.h"

#include <cstdint>
#include <optional>

namespace tikomer {

// What decides whether a run can change anything that the user sees or is told.
struct TWakeState {
    bool DisplayVisible = false; // Form1 visible and not minimised
    bool NotifyOn = false;
    std::int32_t UnitIndex = NoUnitIndex; // anything outside 0 to 3 chooses no unit
    bool XHasValue = false;               // ReadX(XText) has a value
};

// The tick count at which the next run is due, or no value when nothing can change that the user
// sees or is told until something prompts a run. `now` is the tick count the latest run read; that
// run has seen the values at `now`, so the result is always after it, and at a boundary it is the
// boundary after. Armed after every run, it gives each value of the display and of the chosen unit
// a run, as a timer firing every millisecond would. No value either where the next change lies
// beyond the largest tick count, which the count never reaches.
std::optional<TTickCount> NextTickDue(TTickCount now, const TWakeState& state);

// The state as the live settings give it.
TWakeState WakeStateOf(bool displayVisible, const TNotifySettings& settings);

} // namespace tikomer

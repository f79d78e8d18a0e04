/*
 * Computes when the next run is due: the next whole second while the display is visible, or the
 * next change of the chosen notification unit, whichever comes first.
 */
#include "NextTick.h"

#include "XText.h"

namespace tikomer {

namespace {

// A unit counts as chosen only when notifications are on, X holds a value and the index equals one
// of the four units; -1 or 4 chooses none.
std::optional<TNotifyUnit> ChosenUnit(const TWakeState& state) {
    if (!state.NotifyOn || !state.XHasValue) {
        return std::nullopt;
    }
    for (const TNotifyUnit unit : NotifyUnits) {
        if (state.UnitIndex == unit) {
            return unit;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<TTickCount> NextTickDue(TTickCount now, const TWakeState& state) {
    std::optional<TTickCount> due;
    if (state.DisplayVisible) {
        due = NextMultipleAfter(now, MillisecondsPerSecond);
    }
    if (const std::optional<TNotifyUnit> unit = ChosenUnit(state)) {
        const std::optional<TTickCount> unitDue = NextMultipleAfter(now, UnitPeriod(*unit));
        // A unit change past the range leaves the second's time in place; otherwise the earlier of
        // the two wins.
        if (unitDue && (!due || *unitDue < *due)) {
            due = unitDue;
        }
    }
    return due;
}

TWakeState WakeStateOf(bool displayVisible, const TNotifySettings& settings) {
    TWakeState state;
    state.DisplayVisible = displayVisible;
    state.NotifyOn = settings.NotifyOn();
    state.UnitIndex = settings.UnitIndex();
    state.XHasValue = ReadX(settings.XText()).has_value();
    return state;
}

} // namespace tikomer

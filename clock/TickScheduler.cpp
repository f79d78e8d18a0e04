/*
 * Works out when the next run is due and keeps a one-shot alarm armed for it. The scheduler gives
 * the cycle ReadTicks as its tick source, so each run reads the clock and re-arms before the stage
 * can open a box; Rearm alone arms from the last reading kept.
 */
#include "TickScheduler.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tikomer {

TTickCount MillisecondsToNextMultiple(TTickCount ticks, TTickCount period) {
    // At a multiple the result is a whole period, not 0: ticks 5'000 with period 1'000 give 1'000,
    // and ticks 4'999 give 1.
    return period - ticks % period;
}

std::optional<TTickCount> NextMultipleAfter(TTickCount ticks, TTickCount period) {
    const TTickCount wait = MillisecondsToNextMultiple(ticks, period);
    // Compared as a subtraction so that ticks + wait is never computed where it would wrap.
    if (wait > std::numeric_limits<TTickCount>::max() - ticks) {
        return std::nullopt;
    }
    return ticks + wait;
}

std::uint32_t MillisecondsToNextDisplayChange(TTickCount ticks) {
    return static_cast<std::uint32_t>(MillisecondsToNextMultiple(ticks, MillisecondsPerSecond));
}

std::optional<TTickCount> NextTickDue(TTickCount now, const TWakeState& state) {
    std::optional<TTickCount> due;
    if (state.DisplayVisible) {
        due = NextMultipleAfter(now, MillisecondsPerSecond);
    }
    if (state.WatchedPeriod) {
        const std::optional<TTickCount> watchedDue = NextMultipleAfter(now, *state.WatchedPeriod);
        if (watchedDue) {
            // The earlier due wins: at 61'500, with a watched period of 60'000, the second at
            // 62'000 comes before 120'000.
            due = due ? std::min(*due, *watchedDue) : *watchedDue;
        }
    }
    return due;
}

// TickCycle is declared last, so it is built after the members its ReadTicks lambda uses.
TTickScheduler::TTickScheduler(TTickCycle::TTickSource tickSource, TTickAlarm& alarm,
                               TDisplayVisible displayVisible, TTickCycle::TDisplay display,
                               TTickCycleStage* stage)
    : TickSource(std::move(tickSource)), Alarm(alarm), DisplayVisible(std::move(displayVisible)),
      Stage(stage), TickCycle([this] { return ReadTicks(); }, std::move(display), stage) {}

void TTickScheduler::RunTick() {
    TickCycle.RunTick();
}

TTickCount TTickScheduler::ReadTicks() {
    LatestTicks = TickSource();
    Rearm();
    return LatestTicks;
}

void TTickScheduler::Rearm() {
    TWakeState state;
    state.DisplayVisible = DisplayVisible();
    if (Stage != nullptr) {
        state.WatchedPeriod = Stage->WatchedPeriod();
    }
    const std::optional<TTickCount> due = NextTickDue(LatestTicks, state);
    if (due) {
        Alarm.ArmAt(*due);
    } else {
        Alarm.Disarm();
    }
}

} // namespace tikomer

#pragma once

#include "TickCycle.h"
#include "UptimeBreakdown.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace tikomer {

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

// What decides whether a run can change anything that the user sees or is told.
struct TWakeState {
    bool DisplayVisible = false;
    // The period of the value that the stage watches (see TTickCycleStage::WatchedPeriod).
    std::optional<TTickCount> WatchedPeriod;
};

// The tick count at which the next run is due, or no value when nothing can change that the user
// sees or is told until something prompts a run. `now` is the tick count the latest run read; that
// run has seen the values at `now`, so the result is always after it, and at a boundary it is the
// boundary after. Armed after every run, it gives each value of the display and of the watched
// unit a run, as a timer firing every millisecond would. No value either where the next change lies
// beyond the largest tick count, which the count never reaches.
std::optional<TTickCount> NextTickDue(TTickCount now, const TWakeState& state);

// A front end's one-shot timer on the clock that its tick source reads.
class TTickAlarm {
public:
    virtual ~TTickAlarm() = default;
    // Fires once the tick count has reached `ticks`, in place of the firing armed before.
    virtual void ArmAt(TTickCount ticks) = 0;
    // Fires no more until armed again.
    virtual void Disarm() = 0;
};

// Runs the tick cycle and keeps the front end's timer armed for the next run due, so that the
// program wakes only for a change that the user can see or be told of.
class TTickScheduler {
public:
    using TDisplayVisible = std::function<bool()>;

    // `alarm` and `stage` (which may be null) must outlive the scheduler.
    TTickScheduler(TTickCycle::TTickSource tickSource, TTickAlarm& alarm,
                   TDisplayVisible displayVisible, TTickCycle::TDisplay display,
                   TTickCycleStage* stage = nullptr);

    // One run of the cycle. The timer is armed from the run's reading of the clock before the
    // stage runs, so that runs go on by the same rule inside a box that the stage opens. A run that
    // comes early finds the same values and only arms for the rest of the wait.
    void RunTick();
    // Arms the timer again from the latest run's reading, for a display that went out of sight or
    // came back.
    void Rearm();

    const TTickCycle& Cycle() const { return TickCycle; }

private:
    TTickCount ReadTicks();

    TTickCycle::TTickSource TickSource;
    TTickAlarm& Alarm;
    TDisplayVisible DisplayVisible;
    TTickCycleStage* Stage;
    TTickCount LatestTicks = 0;
    TTickCycle TickCycle;
};

} // namespace tikomer

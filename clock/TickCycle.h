#pragma once

#include "UptimeBreakdown.h"

#include <functional>
#include <optional>
#include <string>

namespace tikomer {

// What a tick cycle runs between breaking the tick count down and showing it: the notification
// stage. Either operation may show a modal box, inside which further ticks run.
class TTickCycleStage {
public:
    // Shows the display text of the latest breakdown at once. The stage calls it right before it
    // opens a box, so that the box never stands over the second before.
    using TShowDisplay = std::function<void()>;

    virtual ~TTickCycleStage() = default;
    virtual void CheckZeroX(const TShowDisplay& beforeBox) = 0;
    // `latest` is the cycle's own breakdown, not a copy: runs nested in a box overwrite it, and a
    // waiting run reads their newer value.
    virtual void CheckNotifications(const TUptimeBreakdown& latest,
                                    const TShowDisplay& beforeBox) = 0;
    // Milliseconds between two changes of the value whose change can open a box; none while no
    // change can.
    virtual std::optional<TTickCount> WatchedPeriod() const = 0;
};

class TTickCycle {
public:
    using TTickSource = std::function<TTickCount()>;
    using TDisplay = std::function<void(const std::string& text)>;

    // `stage` may be null; when given, it must outlive the cycle.
    TTickCycle(TTickSource tickSource, TDisplay display, TTickCycleStage* stage = nullptr);
    TTickCycle(const TTickCycle&) = delete;
    TTickCycle& operator=(const TTickCycle&) = delete;

    // One run: read the tick count, break it down, run the stage, show the display text.
    // Re-entrant: the stage's boxes run further ticks before it returns.
    void RunTick();

    const TUptimeBreakdown& LatestBreakdown() const { return Latest; }

private:
    void ShowLatest();

    TTickSource TickSource;
    TDisplay Display;
    TTickCycleStage* Stage;
    TUptimeBreakdown Latest;
    const TTickCycleStage::TShowDisplay ShowLatestBeforeBox;
};

} // namespace tikomer

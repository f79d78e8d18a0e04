#include "TickCycle.h"

#include <utility>

namespace tikomer {

TTickCycle::TTickCycle(TTickSource tickSource, TDisplay display, TTickCycleStage* stage)
    : TickSource(std::move(tickSource)), Display(std::move(display)), Stage(stage),
      ShowLatestBeforeBox([this] { ShowLatest(); }) {}

void TTickCycle::RunTick() {
    const TTickCount ticks = TickSource();
    Latest = BreakDownTicks(ticks);
    if (Stage != nullptr) {
        Stage->CheckZeroX(ShowLatestBeforeBox);
        Stage->CheckNotifications(Latest, ShowLatestBeforeBox);
    }
    // Made afresh from the latest breakdown: after a box, nested runs may have moved it on.
    ShowLatest();
}

void TTickCycle::ShowLatest() {
    Display(FormatUptime(Latest));
}

} // namespace tikomer

#pragma once

#include "clock/TickScheduler.h"

#include <optional>

namespace tikomer {

// A timer that only notes what it is armed for.
struct TFakeAlarm final : TTickAlarm {
    void ArmAt(TTickCount ticks) override { Armed = ticks; }
    void Disarm() override { Armed.reset(); }

    std::optional<TTickCount> Armed;
};

} // namespace tikomer

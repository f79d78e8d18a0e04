#pragma once

#include "TickTimer.h"

#include <QTimer>

namespace tikomer::bench {

// Timer1 taken literally: a precise 1 ms interval timer that never needs arming.
class TIntervalTimer final : public TTickTimer {
public:
    TIntervalTimer() {
        Interval.setTimerType(Qt::PreciseTimer);
        Interval.setInterval(1);
        connect(&Interval, &QTimer::timeout, this, &TTickTimer::Fired);
        Interval.start();
    }

    void ArmAt(TTickCount) override {}
    void ArmNow() override {}
    void Disarm() override {}
    // Always about to fire.
    std::optional<TTickCount> ArmedAt() const override { return 0; }

private:
    QTimer Interval;
};

} // namespace tikomer::bench

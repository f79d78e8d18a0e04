#pragma once

#include "TickTimer.h"

class QSocketNotifier;

namespace tikomer {

// Milliseconds since boot, time asleep included, as /proc/uptime counts them.
TTickCount BoottimeTicks();

// A one-shot timer on the boot-time clock, armed at an absolute instant, so that it fires right at
// the instant it is armed for, with no rounding to whole milliseconds, and at once after a suspend
// that passed it. Disarmed, it wakes the program no more.
class TBoottimeTimer final : public TTickTimer {
    Q_OBJECT

public:
    explicit TBoottimeTimer(QObject* parent = nullptr);
    ~TBoottimeTimer() override;

    void ArmAt(TTickCount ticks) override;
    void ArmNow() override;
    void Disarm() override;
    std::optional<TTickCount> ArmedAt() const override { return Armed; }

private:
    void SetTime(long long seconds, long nanoseconds);
    void Expired();

    int Descriptor;
    QSocketNotifier* Notifier;
    std::optional<TTickCount> Armed;
};

} // namespace tikomer

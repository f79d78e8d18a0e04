#pragma once

#include "TickTimer.h"

class QSocketNotifier;

namespace tikomer {

// Milliseconds since boot, time asleep included, as /proc/uptime counts them.
TTickCount BoottimeTicks();

// A one-shot timer on the boot-time clock, armed at an absolute instant, so that it fires right at
// the display's next change, with no rounding to whole milliseconds and across a suspend.
class TBoottimeTimer final : public TTickTimer {
    Q_OBJECT

public:
    explicit TBoottimeTimer(QObject* parent = nullptr);
    ~TBoottimeTimer() override;

    void ArmAt(TTickCount ticks) override;
    void ArmNow() override;

private:
    void ArmAtNanoseconds(long long seconds, long nanoseconds);
    void Expired();

    int Descriptor;
    QSocketNotifier* Notifier;
};

} // namespace tikomer

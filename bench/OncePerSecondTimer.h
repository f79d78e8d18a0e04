#pragma once

#include "BoottimeTimer.h"

namespace tikomer::bench {

// Timer1 as it was driven before it followed what can be seen: after every run re-armed for the
// display's next change, whatever the display's visibility and the settings.
class TOncePerSecondTimer final : public TTickTimer {
public:
    TOncePerSecondTimer() { connect(&Inner, &TTickTimer::Fired, this, &TTickTimer::Fired); }

    void ArmAt(TTickCount) override { ArmForNextDisplayChange(); }
    void ArmNow() override { Inner.ArmNow(); }
    void Disarm() override { ArmForNextDisplayChange(); }
    std::optional<TTickCount> ArmedAt() const override { return Inner.ArmedAt(); }

private:
    void ArmForNextDisplayChange() {
        const TTickCount now = BoottimeTicks();
        Inner.ArmAt(now + MillisecondsToNextDisplayChange(now));
    }

    TBoottimeTimer Inner;
};

} // namespace tikomer::bench

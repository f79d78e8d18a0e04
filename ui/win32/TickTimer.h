#pragma once
#include "clock/TickScheduler.h"
#include "wl/Form.h"

#include <functional>
#include <optional>
#include <windows.h>

namespace tikomer {

// What drives Form1's Timer1: a timer of the form's window, so that it fires also inside a modal
// box's loop. It fires once for each arming; while it is not armed there is no timer at all, and
// the program wakes for nothing. Arming throws std::runtime_error when the system refuses it.
class TTickTimer final : public TTickAlarm {
public:
    explicit TTickTimer(wl::TForm& owner);
    ~TTickTimer() override;
    TTickTimer(const TTickTimer&) = delete;
    TTickTimer& operator=(const TTickTimer&) = delete;

    // Fires once, as soon as the tick count has reached `ticks`, in place of the firing armed
    // before.
    void ArmAt(TTickCount ticks) override;
    // Takes back the armed firing.
    void Disarm() override;
    // Fires as soon as the messages already waiting have been handled, leaving the armed firing
    // as it is.
    void ArmNow();
    // The tick count that the armed firing waits for; none while none is armed.
    const std::optional<TTickCount>& ArmedFor() const { return Due; }

    std::function<void()> OnFired;

private:
    void Fire(bool prompted);

    wl::TForm& Owner;
    UINT_PTR Id;
    std::optional<TTickCount> Due;
};

} // namespace tikomer

#pragma once
#include "clock/UptimeBreakdown.h"
#include "wl/Form.h"

#include <functional>
#include <windows.h>

namespace tikomer {

// What drives Form1's Timer1: a timer of the form's window, so that it fires also inside a modal
// box's loop. After each firing the owner arms it for the next display change; a changed setting
// asks for a firing at once.
class TTickTimer {
public:
    explicit TTickTimer(wl::TForm& owner);
    ~TTickTimer();
    TTickTimer(const TTickTimer&) = delete;
    TTickTimer& operator=(const TTickTimer&) = delete;

    // Fires once the tick count has reached `ticks`, and again as long after each firing until it
    // is armed anew: a run that opens a box re-arms only when the box is closed, and the runs
    // inside the box need the firings meanwhile.
    void ArmAt(TTickCount ticks);
    // Fires as soon as the messages already waiting have been handled, leaving the armed firings
    // as they are.
    void ArmNow();

    std::function<void()> OnFired;

private:
    void Fire() const;

    wl::TForm& Owner;
    UINT_PTR Id;
};

} // namespace tikomer

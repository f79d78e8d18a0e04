#include "TickTimer.h"

#include "wl/Failure.h"
#include "wl/Messages.h"

#include <algorithm>

namespace tikomer {

// The longest wait that the program arms, for the next day of the uptime, is one SetTimer takes.
static_assert(MillisecondsPerDay <= USER_TIMER_MAXIMUM);

TTickTimer::TTickTimer(wl::TForm& owner)
    : Owner(owner), Id(owner.AddTimer([this](bool prompted) { Fire(prompted); })) {}

TTickTimer::~TTickTimer() {
    KillTimer(Owner.Handle(), Id);
    Owner.RemoveTimer(Id);
}

// SetTimer counts from now, so the wait is measured here; a time already reached fires at the
// timer's shortest wait. A wait beyond SetTimer's range fires at the end of the range, early.
void TTickTimer::ArmAt(TTickCount ticks) {
    const TTickCount now = GetTickCount64();
    const TTickCount wait = ticks > now ? ticks - now : 0;
    if (!SetTimer(Owner.Handle(), Id,
                  static_cast<UINT>(std::min<TTickCount>(wait, USER_TIMER_MAXIMUM)), nullptr)) {
        wl::ThrowLastError("Cannot arm the timer");
    }
    Due = ticks;
}

void TTickTimer::Disarm() {
    KillTimer(Owner.Handle(), Id);
    Due.reset();
}

void TTickTimer::ArmNow() {
    if (!PostMessageW(Owner.Handle(), wl::WMAPP_PROMPT_TIMER, Id, 0)) {
        wl::ThrowLastError("Cannot arm the timer");
    }
}

// SetTimer repeats until it is killed. A firing ends its arming at once, but the timer itself is
// killed only when the handler has returned without arming it anew: the owner's handler arms
// before anything else, and one SetTimer a firing costs less than a KillTimer and a SetTimer.
// A repeat that comes while the handler still runs, in a box's loop, is no firing.
void TTickTimer::Fire(bool prompted) {
    if (!prompted) {
        if (!Due) {
            KillTimer(Owner.Handle(), Id);
            return;
        }
        Due.reset();
    }
    if (OnFired) {
        OnFired();
    }
    if (!prompted && !Due) {
        KillTimer(Owner.Handle(), Id);
    }
}

} // namespace tikomer

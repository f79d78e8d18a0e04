#include "TickTimer.h"

#include "wl/Messages.h"

#include <algorithm>

namespace tikomer {

TTickTimer::TTickTimer(wl::TForm& owner) : Owner(owner), Id(owner.AddTimer([this] { Fire(); })) {}

TTickTimer::~TTickTimer() {
    KillTimer(Owner.Handle(), Id);
    Owner.RemoveTimer(Id);
}

// SetTimer counts from now, so the wait is measured here; a time already reached fires at the
// timer's shortest wait.
void TTickTimer::ArmAt(TTickCount ticks) {
    const TTickCount now = GetTickCount64();
    const TTickCount wait = ticks > now ? ticks - now : 0;
    SetTimer(Owner.Handle(), Id, static_cast<UINT>(std::min<TTickCount>(wait, USER_TIMER_MAXIMUM)),
             nullptr);
}

void TTickTimer::ArmNow() {
    PostMessageW(Owner.Handle(), wl::WMAPP_PROMPT_TIMER, Id, 0);
}

void TTickTimer::Fire() const {
    if (OnFired) {
        OnFired();
    }
}

} // namespace tikomer

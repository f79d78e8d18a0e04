/*
 * Each timer registers with its form for an id; SetTimer's ticks and FireSoon's posted message
 * both carry that id to the form's window.
 */
#include "Timer.h"

#include "Form.h"
#include "Messages.h"

namespace wl {

TTimer::TTimer(TForm& owner) : Owner(owner), Id(owner.Register(*this)) {}

TTimer::~TTimer() {
    KillTimer(Owner.Handle(), Id);
    Owner.Unregister(*this);
}

void TTimer::SetInterval(UINT milliseconds) {
    SetTimer(Owner.Handle(), Id, milliseconds, nullptr);
}

void TTimer::FireSoon() {
    PostMessageW(Owner.Handle(), WM_PROMPT_TIMER, Id, 0);
}

void TTimer::Fire() {
    if (OnTimer)
        OnTimer();
}

} // namespace wl

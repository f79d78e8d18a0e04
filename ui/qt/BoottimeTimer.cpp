#include "BoottimeTimer.h"

#include "ThreadScheduling.h"

#include <QSocketNotifier>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>

namespace tikomer {

namespace {

// The shortest the kernel accepts.
constexpr std::uint64_t ShortSliceNanoseconds = 100'000;

// A firing costs the thread that waits on the timer a fraction of a millisecond. Asked for a
// slice that short, the kernel's scheduler (EEVDF, since Linux 6.12) runs the thread as soon as it
// wakes instead of at the end of the slice of whatever task holds the core, and the X server,
// which the drawing wakes, does not take the core from it before the drawing is out. No privilege
// is needed; older kernels ignore the slice, and a thread run under another policy keeps it.
void AskForAShortSlice() {
    TSchedulingAttributes attributes = ThreadScheduling();
    if (attributes.Size == 0 || attributes.Policy != NormalPolicy) {
        return;
    }
    attributes.Size = sizeof attributes;
    attributes.Flags = 0;
    attributes.Runtime = ShortSliceNanoseconds;
    syscall(SYS_sched_setattr, 0, &attributes, 0);
}

} // namespace

TTickCount BoottimeTicks() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<TTickCount>(now.tv_sec) * 1000U +
           static_cast<TTickCount>(now.tv_nsec) / 1'000'000U;
}

TBoottimeTimer::TBoottimeTimer(QObject* parent)
    : TTickTimer(parent), Descriptor(timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (Descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), "timerfd_create");
    }
    AskForAShortSlice();
    Notifier = new QSocketNotifier(Descriptor, QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TBoottimeTimer::Expired);
}

TBoottimeTimer::~TBoottimeTimer() {
    delete Notifier;
    close(Descriptor);
}

void TBoottimeTimer::ArmAt(TTickCount ticks) {
    if (ticks == 0) {
        ArmNow();
        return;
    }
    SetTime(static_cast<long long>(ticks / 1000U), static_cast<long>(ticks % 1000U) * 1'000'000L);
    Armed = ticks;
}

void TBoottimeTimer::ArmNow() {
    // An absolute instant in the past expires at once; zero would disarm the timer instead.
    SetTime(0, 1);
    Armed = 0;
}

void TBoottimeTimer::Disarm() {
    SetTime(0, 0);
    Armed.reset();
}

void TBoottimeTimer::SetTime(long long seconds, long nanoseconds) {
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(seconds);
    when.it_value.tv_nsec = nanoseconds;
    // Arming runs in slots, where nothing may be thrown; with the timer's own descriptor and an
    // instant in range it cannot fail.
    [[maybe_unused]] const int armed =
        timerfd_settime(Descriptor, TFD_TIMER_ABSTIME, &when, nullptr);
    assert(armed == 0);
}

void TBoottimeTimer::Expired() {
    std::uint64_t expirations = 0;
    if (read(Descriptor, &expirations, sizeof expirations) != sizeof expirations) {
        // Re-armed between the notification and the read: the new instant has not come yet.
        return;
    }
    Armed.reset();
    emit Fired();
}

} // namespace tikomer

// The machine's floor for the label's lag: a bare boot-time timerfd armed at each second boundary,
// with no Qt and no window, reporting how late it wakes.
#include "LagSummary.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[]) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    const int timer = timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC);
    std::vector<long long> lags;
    for (int second = 0; second < seconds; ++second) {
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        itimerspec when{};
        when.it_value.tv_sec = now.tv_sec + 1;
        timerfd_settime(timer, TFD_TIMER_ABSTIME, &when, nullptr);
        pollfd ready{timer, POLLIN, 0};
        poll(&ready, 1, -1);
        clock_gettime(CLOCK_BOOTTIME, &now);
        std::uint64_t expirations = 0;
        if (read(timer, &expirations, sizeof expirations) == sizeof expirations) {
            lags.push_back(now.tv_nsec);
        }
    }
    close(timer);
    tikomer::bench::PrintLagSummary("", lags);
    return lags.empty() ? 1 : 0;
}

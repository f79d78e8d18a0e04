// Runs the program's windows idle, driven by the boot-time timer or by a literal 1 ms timer, and on
// SIGTERM prints how long after each second boundary the label showed the new second.
#include "BoottimeTimer.h"
#include "IntervalTimer.h"
#include "QuitSignals.h"
#include "StartUp.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

long long BoottimeNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

double Percentile(const std::vector<long long>& sorted, double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return static_cast<double>(sorted[index]) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool literal = argc > 1 && std::strcmp(argv[1], "interval-1ms") == 0;
    // Lags of the first seconds, while the program settles, are not counted.
    const int warmUpSeconds = argc > 2 ? std::atoi(argv[2]) : 2;

    tikomer::SetUpPlatform();
    QApplication application(argc, argv);
    tikomer::SetUpApplication();
    tikomer::TQuitSignals quitSignals;
    tikomer::TTickTimer* timer =
        literal ? static_cast<tikomer::TTickTimer*>(new tikomer::bench::TIntervalTimer)
                : new tikomer::TBoottimeTimer;
    tikomer::CreateForms(timer, [] { QCoreApplication::exit(0); });
    QObject::connect(&quitSignals, &tikomer::TQuitSignals::Received, Form1, &TForm1::Terminate);

    std::vector<long long> lags;
    lags.reserve(4096);
    const long long countFrom = BoottimeNanoseconds() + warmUpSeconds * 1'000'000'000LL;
    QObject::connect(Form1, &TForm1::DisplayChanged, [&] {
        const long long now = BoottimeNanoseconds();
        if (now >= countFrom) {
            lags.push_back(now % 1'000'000'000LL);
        }
    });

    const int status = QApplication::exec();
    tikomer::DestroyForms();
    std::sort(lags.begin(), lags.end());
    if (lags.empty()) {
        std::printf("lag: no second seen\n");
        return 1;
    }
    std::printf("lag_ms_median=%.3f lag_ms_p99=%.3f lag_ms_max=%.3f seconds_seen=%zu\n",
                Percentile(lags, 0.5), Percentile(lags, 0.99), Percentile(lags, 1.0), lags.size());
    return status;
}

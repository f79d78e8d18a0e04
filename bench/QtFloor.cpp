// The floor of a Qt 6 Widgets program that shows the uptime: one QLabel whose text a single-shot
// timer sets at each second of the boot-time clock, and nothing else. Prints its window's X id.
//
// Usage: tikomer-qt-floor
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

timespec Boottime() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now;
}

QString UptimeText(long long seconds) {
    return QString::asprintf("%02lld:%02lld:%02lld:%02lld", seconds / 86400, seconds / 3600 % 24,
                             seconds / 60 % 60, seconds % 60);
}

// Shows the current second and sets the timer for the next one.
void Tick(QLabel& label) {
    const timespec now = Boottime();
    label.setText(UptimeText(now.tv_sec));
    const long long left = (1'000'000'000LL - now.tv_nsec + 999'999) / 1'000'000;
    QTimer::singleShot(static_cast<int>(left), Qt::PreciseTimer, &label, [&label] { Tick(label); });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("Qt floor"));
    Tick(label);
    label.show();
    std::printf("window=0x%llx\n", static_cast<unsigned long long>(label.winId()));
    std::fflush(stdout);
    return QApplication::exec();
}

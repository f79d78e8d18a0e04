// How long after each second boundary of the boot-time clock the X server has a window's new
// pixels: listens for Damage events on each window given and notes, per window and second, when
// the first one arrived. Each window has a connection and a thread of its own, so that the pixels
// of one do not wait while the events of another are read. Prints one line a second seen: the
// window's id as given and the lag in nanoseconds (tikomer-lag-summary sums them up).
//
// Usage: tikomer-damage-lag SECONDS WINDOW-ID...
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <thread>
#include <vector>

namespace {

constexpr long long NanosecondsPerSecond = 1'000'000'000LL;

long long BoottimeNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<long long>(now.tv_sec) * NanosecondsPerSecond + now.tv_nsec;
}

// The lags of the first Damage event after each second boundary until `end`, or none when the
// window cannot be watched.
std::vector<long long> WatchWindow(Window window, long long end) {
    std::vector<long long> lags;
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "no X display with the Damage extension\n");
        return lags;
    }
    // One event when the damage becomes non-empty; subtracting it asks for the next.
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    // Counted from the next whole second on: the current one began before the watch.
    long long lastSecond = BoottimeNanoseconds() / NanosecondsPerSecond;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (long long now = BoottimeNanoseconds(); now < end; now = BoottimeNanoseconds()) {
        // The instant the events became readable stands for all that came together.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify) {
                continue;
            }
            if (now / NanosecondsPerSecond != lastSecond) {
                lastSecond = now / NanosecondsPerSecond;
                lags.push_back(now % NanosecondsPerSecond);
            }
            XDamageSubtract(display, damage, None, None);
        }
        XFlush(display);
        poll(&connection, 1, static_cast<int>((end - now) / 1'000'000 + 1));
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return lags;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SECONDS WINDOW-ID...\n", argv[0]);
        return 2;
    }
    XInitThreads();
    const long long end = BoottimeNanoseconds() + std::atoll(argv[1]) * NanosecondsPerSecond;
    std::vector<std::vector<long long>> lags(static_cast<std::size_t>(argc - 2));
    std::vector<std::thread> watchers;
    for (std::size_t index = 0; index < lags.size(); ++index) {
        const auto window = static_cast<Window>(std::strtoul(argv[index + 2], nullptr, 0));
        watchers.emplace_back(
            [&lags, index, window, end] { lags[index] = WatchWindow(window, end); });
    }
    for (std::thread& watcher : watchers) {
        watcher.join();
    }
    for (std::size_t index = 0; index < lags.size(); ++index) {
        for (const long long lag : lags[index]) {
            std::printf("%s %lld\n", argv[index + 2], lag);
        }
    }
    return 0;
}

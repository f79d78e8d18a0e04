#include "QuitSignals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace tikomer {

namespace {

constexpr std::array QuitSignalNumbers{SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] is read on the UI thread. Both stay open until the process
// ends, as the handler does: a signal during the end finds them and changes nothing.
std::array<int, 2> Pipe{-1, -1};
bool Caught = false;
// What socketpair said when it failed; reported by TQuitSignals, once a box can show it.
int SetUpError = 0;

void WriteWakeByte(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a pending wake-up.
    [[maybe_unused]] const ssize_t written = write(Pipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

void CatchQuitSignals() noexcept {
    if (Caught) {
        return;
    }
    Caught = true;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, Pipe.data()) != 0) {
        SetUpError = errno;
        return;
    }
    struct sigaction action {};
    action.sa_handler = WriteWakeByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : QuitSignalNumbers) {
        sigaction(number, &action, nullptr);
    }
}

TQuitSignals::TQuitSignals(QObject* parent) : QObject(parent) {
    CatchQuitSignals();
    if (SetUpError != 0) {
        throw std::system_error(SetUpError, std::generic_category(), "socketpair");
    }
    Notifier = new QSocketNotifier(Pipe[1], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TQuitSignals::Drain);
    // The session manager's "die" arrives as a Quit event, on which Qt would close every window
    // and let open boxes report OK.
    QCoreApplication::instance()->installEventFilter(this);
}

void TQuitSignals::Drain() {
    std::array<char, 64> bytes{};
    while (read(Pipe[1], bytes.data(), bytes.size()) > 0) {
    }
    emit Received();
}

bool TQuitSignals::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        emit Received();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tikomer

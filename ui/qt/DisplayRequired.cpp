/*
 * Stands in as Qt's message handler while the object lives. Every message that is not fatal is
 * added to a locked list. A fatal one writes the line that names what is missing to stderr and
 * ends the process. The constructor chooses that line from the Wayland desktop's state and keeps
 * the previous handler. The destructor puts the previous handler back and passes the held messages
 * on to it.
 */
#include "DisplayRequired.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace tikomer {

namespace {

// The context's strings are Qt's literals and category names, which live as long as the process.
struct THeldMessage {
    QtMsgType Type;
    const char* File;
    int Line;
    const char* Function;
    const char* Category;
    QString Text;
};

// The handler is a plain function, so it reaches what the constructor chose only through these
// globals. The lock guards only Held, since Qt may log from any thread.
std::mutex HeldLock;
std::vector<THeldMessage> Held;
QtMessageHandler PassOn = nullptr;
bool ShowQtsLines = false;
std::string_view Missing;

constexpr std::string_view NoDisplay =
    "Tikomer needs a graphical desktop: no X11 or Wayland display could be opened.\n";
constexpr std::string_view NoQtWayland =
    "Tikomer cannot open its windows on this Wayland desktop: Qt's Wayland platform is not "
    "installed (Debian package qt6-wayland), and there is no X server for XWayland.\n";
constexpr std::string_view NoPlatform =
    "Tikomer cannot open its windows on this Wayland desktop, nor on an X server for XWayland.\n";

// Swaps the list out under the lock, so the lock is not held while the messages are passed on.
std::vector<THeldMessage> TakeHeld() {
    const std::lock_guard lock(HeldLock);
    std::vector<THeldMessage> held;
    held.swap(Held);
    return held;
}

void Replay(const std::vector<THeldMessage>& held) {
    for (const THeldMessage& message : held) {
        const QMessageLogContext context(message.File, message.Line, message.Function,
                                         message.Category);
        PassOn(message.Type, context, message.Text);
    }
}

// Unbuffered on purpose: _exit follows, and it does not flush stdio.
void Write(std::string_view text) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (ShowQtsLines) {
            Replay(TakeHeld());
            // The fatal message itself, formatted by Qt's message pattern, after the held lines it
            // followed.
            const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit() + '\n';
            Write({line.constData(), static_cast<std::size_t>(line.size())});
        }
        Write(Missing);
        // Not exit(): the half-made application object must not be torn down.
        _exit(1);
    }
    const std::lock_guard lock(HeldLock);
    Held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

TDisplayRequired::TDisplayRequired(const TWaylandDesktop& desktop) {
    ShowQtsLines = desktop.CompositorFound;
    // For example, with a compositor found but Qt's platform not installed, the line is
    // NoQtWayland. With no compositor, it is NoDisplay, whatever is installed.
    Missing = !desktop.CompositorFound       ? NoDisplay
              : !desktop.QtPlatformInstalled ? NoQtWayland
                                             : NoPlatform;
    Previous = qInstallMessageHandler(HoldOrEnd);
    PassOn = Previous;
}

TDisplayRequired::~TDisplayRequired() {
    // Restored before the replay, so that the replayed messages and any logged later go to the
    // previous handler instead of back into Held.
    qInstallMessageHandler(Previous);
    Replay(TakeHeld());
}

} // namespace tikomer

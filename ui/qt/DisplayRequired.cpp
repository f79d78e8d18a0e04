#include "DisplayRequired.h"

#include <QString>
#include <mutex>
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

std::mutex HeldLock;
std::vector<THeldMessage> Held;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        static constexpr char Line[] =
            "Tikomer needs a graphical desktop: no X11 or Wayland display could be opened.\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, Line, sizeof Line - 1);
        // Not exit(): the half-made application object must not be torn down.
        _exit(1);
    }
    const std::lock_guard lock(HeldLock);
    Held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

TDisplayRequired::TDisplayRequired() : Previous(qInstallMessageHandler(HoldOrEnd)) {}

TDisplayRequired::~TDisplayRequired() {
    qInstallMessageHandler(Previous);
    std::vector<THeldMessage> held;
    {
        const std::lock_guard lock(HeldLock);
        held.swap(Held);
    }
    for (const THeldMessage& message : held) {
        const QMessageLogContext context(message.File, message.Line, message.Function,
                                         message.Category);
        Previous(message.Type, context, message.Text);
    }
}

} // namespace tikomer

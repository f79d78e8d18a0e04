#include "SingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tikomer {

namespace {

using Clock = std::chrono::steady_clock;

// One request a line: the word, the activation token and the startup id, tab-separated. A line
// up to the pipe's atomic size arrives whole, never mixed with another start's.
constexpr char RequestWord[] = "activate";
constexpr qsizetype LineLimit = PIPE_BUF;
// A running program that is still starting has its lock before it opens its pipe.
constexpr std::chrono::milliseconds RetryPause{50};
// Keeps the paths short and plain.
constexpr qsizetype KeyLimit = 40;

// A folder that only this user can enter: no one else can write into the pipe in it, nor put a
// pipe or lock of their own there first.
bool IsPrivateFolder(const QByteArray& path) {
    struct stat status {};
    return lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString FileNameSafe(const QString& text) {
    QString safe = text.left(KeyLimit);
    for (QChar& character : safe) {
        const bool kept =
            (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z') ||
            (character >= u'0' && character <= u'9') || character == u'-' || character == u'.';
        if (!kept) {
            character = u'_';
        }
    }
    return safe;
}

// A value goes into the line only if it cannot break it.
QByteArray Field(const QString& value) {
    const QByteArray bytes = value.toUtf8();
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f) {
            return {};
        }
    }
    return bytes;
}

QByteArray RequestLine(const TPlatformData& platformData) {
    return QByteArray(RequestWord) + '\t' + Field(platformData.ActivationToken) + '\t' +
           Field(platformData.StartupId) + '\n';
}

} // namespace

TLockInstance::TLockInstance(const QString& folder, const QString& sessionKey,
                             const TPlatformData& platformData,
                             std::chrono::milliseconds patience) {
    if (folder.isEmpty()) {
        return;
    }
    const QString base = folder + QStringLiteral("/tikomer-") + sessionKey;
    LockPath = base + QStringLiteral(".lock");
    PipePath = base + QStringLiteral(".pipe");
    LockFile = open(QFile::encodeName(LockPath).constData(),
                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (LockFile < 0) {
        return;
    }
    const Clock::time_point deadline = Clock::now() + patience;
    for (;;) {
        if (TakeLock()) {
            MyRole = Listen() ? TRole::First : TRole::Alone;
            return;
        }
        if (Request(platformData)) {
            MyRole = TRole::HandedOver;
            return;
        }
        // The running program has no pipe open: it is still starting, or ending and about to give
        // up its lock.
        if (Clock::now() + RetryPause >= deadline) {
            return;
        }
        QThread::msleep(static_cast<unsigned long>(RetryPause.count()));
    }
}

TLockInstance::~TLockInstance() {
    // The pipe goes before the lock: a next holder of the lock must find no reader of ours.
    delete PipeReady;
    if (Pipe >= 0) {
        close(Pipe);
        unlink(QFile::encodeName(PipePath).constData());
    }
    if (LockFile >= 0) {
        close(LockFile);
    }
}

bool TLockInstance::TakeLock() {
    return flock(LockFile, LOCK_EX | LOCK_NB) == 0;
}

bool TLockInstance::Listen() {
    const QByteArray path = QFile::encodeName(PipePath);
    // With the lock held, a pipe here is one that a program that died left behind.
    unlink(path.constData());
    if (mkfifo(path.constData(), S_IRUSR | S_IWUSR) != 0) {
        return false;
    }
    // Open for writing too, so that the pipe never reads as ended when a writer closes it.
    Pipe = open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (Pipe < 0) {
        unlink(path.constData());
        return false;
    }
    PipeReady = new QSocketNotifier(Pipe, QSocketNotifier::Read);
    connect(PipeReady, &QSocketNotifier::activated, this, &TLockInstance::ReadRequests);
    return true;
}

bool TLockInstance::Request(const TPlatformData& platformData) const {
    // Fails with ENXIO while no program has the pipe open for reading.
    const int pipe = open(QFile::encodeName(PipePath).constData(),
                          O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (pipe < 0) {
        return false;
    }
    struct stat status {};
    QByteArray line = RequestLine(platformData);
    if (line.size() > LineLimit) {
        line = RequestLine({});
    }
    const bool sent =
        fstat(pipe, &status) == 0 && S_ISFIFO(status.st_mode) &&
        write(pipe, line.constData(), static_cast<size_t>(line.size())) == line.size();
    close(pipe);
    return sent;
}

void TLockInstance::ReadRequests() {
    char buffer[LineLimit];
    ssize_t got = 0;
    while ((got = read(Pipe, buffer, sizeof buffer)) > 0) {
        Pending.append(buffer, got);
    }
    qsizetype end = 0;
    while ((end = Pending.indexOf('\n')) >= 0) {
        const QList<QByteArray> fields = Pending.left(end).split('\t');
        Pending.remove(0, end + 1);
        if (fields.size() == 3 && fields[0] == RequestWord) {
            emit ActivationRequested({QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2])});
        }
    }
    // Whole lines come at once; what is left over this long comes from no start of ours.
    if (Pending.size() > LineLimit) {
        Pending.clear();
    }
}

QString RendezvousFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && IsPrivateFolder(runtime)) {
        return QFile::decodeName(runtime);
    }
    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/tikomer-" +
                           QByteArray::number(static_cast<qulonglong>(geteuid()));
    // Made private here, or found already there; whose it is is checked either way.
    mkdir(own.constData(), S_IRWXU);
    return IsPrivateFolder(own) ? QFile::decodeName(own) : QString();
}

QString SessionKey(const QString& platformName, const QString& x11Display,
                   const QString& waylandDisplay) {
    if (platformName == u"xcb") {
        // ":0" and ":0.0" are the same display; a host name may hold dots before the colon.
        QString display = x11Display;
        const qsizetype colon = display.lastIndexOf(u':');
        const qsizetype dot = display.indexOf(u'.', colon + 1);
        if (colon >= 0 && dot >= 0) {
            display.truncate(dot);
        }
        return FileNameSafe(QStringLiteral("x11-") + display);
    }
    if (platformName.startsWith(u"wayland")) {
        return FileNameSafe(QStringLiteral("wayland-") + (waylandDisplay.isEmpty()
                                                              ? QStringLiteral("wayland-0")
                                                              : waylandDisplay));
    }
    return FileNameSafe(platformName);
}

} // namespace tikomer

#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tikomer {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char Request[] = "show\n";
constexpr char Reply[] = "shown\n";
// Longer than either line; a peer that sends more without a line break is cut off.
constexpr qint64 LineLimit = 16;
// A running program that is still starting has its lock before it listens.
constexpr std::chrono::milliseconds RetryPause{50};
// Long enough for a program still starting on a busy machine to reach its main loop.
constexpr std::chrono::seconds Patience{5};
// Keeps the socket's path within the length a Unix socket address allows.
constexpr qsizetype KeyLimit = 40;

int Milliseconds(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// A folder that only this user can enter: no one else can connect to the socket in it, nor put a
// socket or lock of their own there first.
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

} // namespace

TSingleInstance::TSingleInstance(const QString& folder, const QString& sessionKey,
                                 std::chrono::milliseconds patience) {
    if (folder.isEmpty()) {
        return;
    }
    const QString base = folder + QStringLiteral("/tikomer-") + sessionKey;
    LockPath = base + QStringLiteral(".lock");
    SocketPath = base + QStringLiteral(".socket");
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
        if (AskRunningProgram(std::chrono::milliseconds(Milliseconds(deadline)))) {
            MyRole = TRole::HandedOver;
            return;
        }
        // The running program has not answered: it is still starting, or ending and about to
        // give up its lock.
        if (Clock::now() + RetryPause >= deadline) {
            return;
        }
        QThread::msleep(static_cast<unsigned long>(RetryPause.count()));
    }
}

TSingleInstance::~TSingleInstance() {
    // The socket goes before the lock: a next holder of the lock must find no listener of ours.
    delete Server;
    if (LockFile >= 0) {
        close(LockFile);
    }
}

bool TSingleInstance::TakeLock() {
    return flock(LockFile, LOCK_EX | LOCK_NB) == 0;
}

bool TSingleInstance::Listen() {
    // With the lock held, a socket file here is one that a program that died left behind.
    QLocalServer::removeServer(SocketPath);
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!Server->listen(SocketPath)) {
        delete Server;
        Server = nullptr;
        return false;
    }
    connect(Server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = Server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Answer(socket); });
            Answer(socket);
        }
    });
    return true;
}

bool TSingleInstance::AskRunningProgram(std::chrono::milliseconds patience) const {
    const Clock::time_point deadline = Clock::now() + patience;
    QLocalSocket socket;
    socket.connectToServer(SocketPath);
    if (!socket.waitForConnected(Milliseconds(deadline))) {
        return false;
    }
    socket.write(Request);
    if (!socket.waitForBytesWritten(Milliseconds(deadline))) {
        return false;
    }
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > LineLimit ||
            !socket.waitForReadyRead(Milliseconds(deadline))) {
            return false;
        }
    }
    return socket.readLine(LineLimit) == Reply;
}

void TSingleInstance::Answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > LineLimit) {
            socket->abort();
        }
        return;
    }
    if (socket->readLine(LineLimit) == Request) {
        emit ShowRequested();
        socket->write(Reply);
        socket->flush();
    }
    socket->disconnectFromServer();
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

std::unique_ptr<TSingleInstance> JoinSession() {
    return std::make_unique<TSingleInstance>(RendezvousFolder(),
                                             SessionKey(QGuiApplication::platformName(),
                                                        qEnvironmentVariable("DISPLAY"),
                                                        qEnvironmentVariable("WAYLAND_DISPLAY")),
                                             Patience);
}

} // namespace tikomer

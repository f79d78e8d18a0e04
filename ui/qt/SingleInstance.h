#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace tikomer {

// One running program per user and display. The first start holds an exclusive lock in the user's
// private runtime folder for its whole run and listens on a local socket beside it; a later start
// finds the lock taken, asks the running program over the socket to show its main window, and is
// told when it did. The kernel drops the lock of a program that dies, so a crash leaves only a
// socket file behind, which the next holder of the lock removes.
class TSingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class TRole {
        // This start runs the program and takes the requests of later starts.
        First,
        // A running program showed its main window at this start's request.
        HandedOver,
        // No rendezvous was possible (no private folder, or the running program did not answer
        // in time): this start runs the program on its own.
        Alone,
    };

    // The rendezvous of this user's session, in `folder` (empty: none), named by `sessionKey`.
    // Waits at most `patience` for a running program that is still starting or ending.
    TSingleInstance(const QString& folder, const QString& sessionKey,
                    std::chrono::milliseconds patience);
    ~TSingleInstance() override;

    TRole Role() const { return MyRole; }

signals:
    // A later start asks for the main window.
    void ShowRequested();

private:
    bool TakeLock();
    bool Listen();
    bool AskRunningProgram(std::chrono::milliseconds patience) const;
    void Answer(QLocalSocket* socket);

    QString LockPath;
    QString SocketPath;
    int LockFile = -1;
    QLocalServer* Server = nullptr;
    TRole MyRole = TRole::Alone;
};

// The user's private folder for the rendezvous: $XDG_RUNTIME_DIR, or a folder of the user's own in
// the temporary folder. Empty when the folder is not the user's alone.
QString RendezvousFolder();

// The display this program shows on, as a file-name-safe key: the X display without its screen
// number, the Wayland display, or the platform's name.
QString SessionKey(const QString& platformName, const QString& x11Display,
                   const QString& waylandDisplay);

// The rendezvous of the running application's user and display; the application object must
// exist.
std::unique_ptr<TSingleInstance> JoinSession();

} // namespace tikomer

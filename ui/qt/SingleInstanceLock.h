#pragma once

#include "SingleInstance.h"

#include <chrono>

class QSocketNotifier;

namespace tikomer {

// One running program per user and display where there is no session bus. The first start holds
// an exclusive lock in the user's private runtime folder for its whole run and reads requests from
// a named pipe beside it; a later start finds the lock taken and writes its request, with its
// platform data, into the pipe, which it can open only while the running program has it open. The
// kernel drops the lock of a program that dies, so a crash leaves only a pipe behind, which the
// next holder of the lock makes anew.
class TLockInstance final : public TSingleInstance {
    Q_OBJECT

public:
    // The rendezvous of this user's session, in `folder` (empty: none), named by `sessionKey`.
    // Waits at most `patience` for a running program that is still starting or ending.
    TLockInstance(const QString& folder, const QString& sessionKey,
                  const TPlatformData& platformData, std::chrono::milliseconds patience);
    ~TLockInstance() override;

private:
    bool TakeLock();
    bool Listen();
    bool Request(const TPlatformData& platformData) const;
    void ReadRequests();

    QString LockPath;
    QString PipePath;
    int LockFile = -1;
    int Pipe = -1;
    QSocketNotifier* PipeReady = nullptr;
    QByteArray Pending;
};

// The user's private folder for the rendezvous: $XDG_RUNTIME_DIR, or a folder of the user's own in
// the temporary folder. Empty when the folder is not the user's alone.
QString RendezvousFolder();

// The display this program shows on, as a file-name-safe key: the X display without its screen
// number, the Wayland display, or the platform's name.
QString SessionKey(const QString& platformName, const QString& x11Display,
                   const QString& waylandDisplay);

} // namespace tikomer

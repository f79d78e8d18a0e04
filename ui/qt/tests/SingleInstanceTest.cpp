#include "SingleInstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace tikomer;
using namespace std::chrono_literals;
using TRole = TSingleInstance::TRole;

// The rendezvous of two starts in a folder of the test's own; a later start runs in a thread of its
// own, as in a process of its own, while the running program answers from the main loop.
class TSingleInstanceTest : public QObject {
    Q_OBJECT

    static TRole StartAgain(const QString& folder, std::chrono::milliseconds patience = 3s) {
        std::atomic<bool> done = false;
        TRole role = TRole::First;
        std::thread start([&] {
            const TSingleInstance instance(folder, QStringLiteral("x11-_0"), patience);
            role = instance.Role();
            done = true;
        });
        // The start gives up within its patience; the join waits for whatever is left of it.
        static_cast<void>(QTest::qWaitFor([&] { return done.load(); }, 10000));
        start.join();
        return role;
    }

private slots:
    void ALaterStartIsHandedOverToTheRunningProgram() {
        QTemporaryDir folder;
        TSingleInstance running(folder.path(), QStringLiteral("x11-_0"), 1s);
        QCOMPARE(running.Role(), TRole::First);
        QSignalSpy requests(&running, &TSingleInstance::ShowRequested);

        QCOMPARE(StartAgain(folder.path()), TRole::HandedOver);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(StartAgain(folder.path()), TRole::HandedOver);
        QCOMPARE(requests.count(), 2);
    }

    void AnotherDisplayRunsAProgramOfItsOwn() {
        QTemporaryDir folder;
        const TSingleInstance running(folder.path(), QStringLiteral("x11-_0"), 1s);
        const TSingleInstance other(folder.path(), QStringLiteral("x11-_1"), 1s);
        QCOMPARE(running.Role(), TRole::First);
        QCOMPARE(other.Role(), TRole::First);
    }

    void AStartAfterTheProgramEndedRunsIt() {
        QTemporaryDir folder;
        { const TSingleInstance ended(folder.path(), QStringLiteral("x11-_0"), 1s); }
        TSingleInstance next(folder.path(), QStringLiteral("x11-_0"), 1s);
        QCOMPARE(next.Role(), TRole::First);
        QSignalSpy requests(&next, &TSingleInstance::ShowRequested);
        QCOMPARE(StartAgain(folder.path()), TRole::HandedOver);
        QCOMPARE(requests.count(), 1);
    }

    // A program that died leaves its socket, with no one listening, and its lock file, unlocked.
    void AStartAfterTheProgramDiedRunsIt() {
        QTemporaryDir folder;
        const QByteArray socketPath = QFile::encodeName(folder.filePath("tikomer-x11-_0.socket"));
        const int dead = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path));
        QCOMPARE(bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        close(dead);
        QFile lock(folder.filePath("tikomer-x11-_0.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();

        TSingleInstance next(folder.path(), QStringLiteral("x11-_0"), 1s);
        QCOMPARE(next.Role(), TRole::First);
        QSignalSpy requests(&next, &TSingleInstance::ShowRequested);
        QCOMPARE(StartAgain(folder.path()), TRole::HandedOver);
        QCOMPARE(requests.count(), 1);
    }

    // Holding the lock without answering: a program hung, or still starting for too long.
    void AStartThatGetsNoAnswerRunsOnItsOwn() {
        QTemporaryDir folder;
        const int held = open(QFile::encodeName(folder.filePath("tikomer-x11-_0.lock")).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QCOMPARE(flock(held, LOCK_EX | LOCK_NB), 0);
        QCOMPARE(StartAgain(folder.path(), 300ms), TRole::Alone);
        close(held);
    }

    void NoFolderRunsOnItsOwn() {
        const TSingleInstance instance(QString(), QStringLiteral("x11-_0"), 1s);
        QCOMPARE(instance.Role(), TRole::Alone);
    }

    void TheRuntimeFolderIsUsedOnlyWhenPrivate() {
        QTemporaryDir runtime;
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString privateFolder = RendezvousFolder();
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther);
        const QString openFolder = RendezvousFolder();
        qputenv("XDG_RUNTIME_DIR", saved);

        QCOMPARE(privateFolder, runtime.path());
        QVERIFY(openFolder != runtime.path());
        QVERIFY(!openFolder.isEmpty());
        const QFileInfo fallback(openFolder);
        QCOMPARE(fallback.ownerId(), geteuid());
        QCOMPARE(fallback.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                           QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
                 QFile::Permissions());
    }

    void SessionKeyNamesTheDisplay_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("x11");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("key");
        QTest::newRow("X display") << "xcb"
                                   << ":0"
                                   << ""
                                   << "x11-_0";
        QTest::newRow("X screen of it") << "xcb"
                                        << ":0.1"
                                        << ""
                                        << "x11-_0";
        QTest::newRow("forwarded X") << "xcb"
                                     << "localhost:10.0"
                                     << ""
                                     << "x11-localhost_10";
        QTest::newRow("host with dots") << "xcb"
                                        << "box.example.org:1"
                                        << ""
                                        << "x11-box.example.org_1";
        QTest::newRow("a path") << "xcb"
                                << "/tmp/../x:0"
                                << ""
                                << "x11-_tmp_.._x_0";
        QTest::newRow("Wayland") << "wayland"
                                 << ":0"
                                 << "wayland-1"
                                 << "wayland-wayland-1";
        QTest::newRow("Wayland default") << "wayland-egl"
                                         << ""
                                         << ""
                                         << "wayland-wayland-0";
        QTest::newRow("other platform") << "offscreen"
                                        << ":0"
                                        << ""
                                        << "offscreen";
    }
    void SessionKeyNamesTheDisplay() {
        QFETCH(QString, platform);
        QFETCH(QString, x11);
        QFETCH(QString, wayland);
        QFETCH(QString, key);
        QCOMPARE(SessionKey(platform, x11, wayland), key);
    }
};

QTEST_GUILESS_MAIN(TSingleInstanceTest)
#include "SingleInstanceTest.moc"

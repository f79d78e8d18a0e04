/*
 * Tests the rendezvous between a running program and a later start in two ways. TBusInstance works
 * on a private dbus-daemon session bus started in initTestCase. TLockInstance works with a lock
 * file and a named pipe in a temporary folder. StartAgain runs each later start on a thread of its
 * own, while the main thread keeps processing events so that the running instance can answer. Each
 * Role is First, HandedOver or Alone, and a handed-over start arrives at the running instance as
 * an ActivationRequested signal carrying its TPlatformData. The folder choice of RendezvousFolder
 * and the key that SessionKey derives from the display are also checked.
 */
#include "SingleInstanceBus.h"
#include "SingleInstanceLock.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace tikomer;
using namespace std::chrono_literals;
using TRole = TSingleInstance::TRole;

namespace {

// Sample platform data: an activation token and a startup id. The tests only compare these values
// after they are handed over.
const TPlatformData Launched{QStringLiteral("token-1234"), QStringLiteral("launcher-1-5_TIME42")};

// A later start runs in a thread of its own, as in a process of its own, while the running program
// answers from the main loop.
TRole StartAgain(const std::function<TRole()>& start) {
    // The flag is atomic because the thread writes it while the main thread's wait predicate reads
    // it.
    std::atomic<bool> done = false;
    // The role is read only after the join, which orders the thread's write before the read. The
    // initial value is always overwritten.
    TRole role = TRole::First;
    // The thread captures the locals by reference, which is why the join must come before
    // returning.
    std::thread later([&] {
        role = start();
        done = true;
    });
    // The start gives up within its patience; the join waits for whatever is left of it.
    static_cast<void>(QTest::qWaitFor([&] { return done.load(); }, 10000));
    later.join();
    return role;
}

// Returns the single TPlatformData argument of the index-th emission that the spy recorded.
TPlatformData Received(const QSignalSpy& requests, int index) {
    return requests.at(index).at(0).value<TPlatformData>();
}

} // namespace

// The rendezvous of two starts on a session bus of the test's own.
class TSingleInstanceTest : public QObject {
    Q_OBJECT

    QProcess Daemon;
    // Set in initTestCase from the first line that dbus-daemon prints.
    QString Address;
    // Each connection gets a unique name. connectToBus returns the existing connection for a name
    // already in use, so shared names would make two starts look like one process.
    int Connections = 0;

    // A connection of its own, as each process has.
    QDBusConnection Connect() {
        return QDBusConnection::connectToBus(Address,
                                             QStringLiteral("start-%1").arg(++Connections));
    }

    TRole StartOnBus(const TPlatformData& platformData = {},
                     std::chrono::milliseconds patience = 3s) {
        // The start is built and destroyed inside the thread. Because StartAgain joins that thread
        // before returning, capturing by reference is sound.
        return StartAgain([&] {
            const TBusInstance instance(Connect(), platformData, patience);
            return instance.Role();
        });
    }

    // Calls the running program's org.freedesktop.Application interface directly, as a desktop
    // would.
    QDBusMessage CallRunning(const QString& method, const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(ApplicationId), QString::fromLatin1(ApplicationPath),
            QStringLiteral("org.freedesktop.Application"), method);
        call.setArguments(arguments);
        QDBusMessage reply;
        // The connection is made here, but the blocking call with its 3000 ms timeout runs in
        // StartAgain's thread. Meanwhile the main thread keeps serving the call. The returned role
        // is only a placeholder and is ignored.
        QDBusConnection caller = Connect();
        StartAgain([&] {
            reply = caller.call(call, QDBus::Block, 3000);
            return TRole::Alone;
        });
        return reply;
    }

private slots:
    void initTestCase() {
        // Registering the type lets QSignalSpy store TPlatformData and lets it be a test column.
        qRegisterMetaType<TPlatformData>();
        // --print-address=1 writes the bus address to standard output. --nofork keeps dbus-daemon
        // as the child process, so terminate() stops it.
        Daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
        QVERIFY2(Daemon.waitForStarted(), "dbus-daemon is needed");
        // Waits until a whole line is readable, so the address is not cut short.
        QVERIFY(QTest::qWaitFor([this] { return Daemon.canReadLine(); }, 5000));
        Address = QString::fromUtf8(Daemon.readLine().trimmed());
    }

    void cleanupTestCase() {
        Daemon.terminate();
        Daemon.waitForFinished();
    }

    void ALaterStartHandsItsPlatformDataToTheRunningProgram_data() {
        QTest::addColumn<TPlatformData>("platformData");
        QTest::newRow("started from a terminal") << TPlatformData{};
        QTest::newRow("started by a launcher") << Launched;
        QTest::newRow("a token alone") << TPlatformData{QStringLiteral("t"), QString()};
    }
    void ALaterStartHandsItsPlatformDataToTheRunningProgram() {
        QFETCH(TPlatformData, platformData);
        // The running instance lives on the main thread, so its answers come from the event loop
        // that StartAgain keeps turning.
        TBusInstance running(Connect(), {}, 1s);
        QCOMPARE(running.Role(), TRole::First);
        QSignalSpy requests(&running, &TSingleInstance::ActivationRequested);

        // The request is counted as soon as StartOnBus returns, because it was handled during the
        // wait inside StartAgain.
        QCOMPARE(StartOnBus(platformData), TRole::HandedOver);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(Received(requests, 0), platformData);
        // A second start with empty data is handed over too, making a second request.
        QCOMPARE(StartOnBus(), TRole::HandedOver);
        QCOMPARE(requests.count(), 2);
    }

    void AStartAfterTheProgramEndedRunsIt() {
        { const TBusInstance ended(Connect(), {}, 1s); }
        TBusInstance next(Connect(), {}, 1s);
        QCOMPARE(next.Role(), TRole::First);
        QSignalSpy requests(&next, &TSingleInstance::ActivationRequested);
        QCOMPARE(StartOnBus(), TRole::HandedOver);
        QCOMPARE(requests.count(), 1);
    }

    // The bus takes the name from a program whose connection is gone.
    void AStartAfterTheProgramDiedRunsIt() {
        {
            // A connection named "dead" takes the application name, then is disconnected below.
            // The bus then drops the name, and a start finds it free.
            QDBusConnection dead = QDBusConnection::connectToBus(Address, QStringLiteral("dead"));
            QVERIFY(
                dead.interface()->registerService(QString::fromLatin1(ApplicationId)).isValid());
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("dead"));
        QCOMPARE(StartOnBus(), TRole::First);
    }

    // The name is held by a program that does not answer: hung, or not this program at all.
    void AStartThatGetsNoAnswerRunsOnItsOwn() {
        // The squatter holds the name but serves no object, so a start's call gets no answer.
        QDBusConnection squatter = Connect();
        QVERIFY(squatter.interface()->registerService(QString::fromLatin1(ApplicationId)).value() ==
                QDBusConnectionInterface::ServiceRegistered);
        // With a patience of 300 ms, the start gives up and runs Alone.
        QCOMPARE(StartOnBus({}, 300ms), TRole::Alone);
        // The name is released so that the later tests find it free.
        squatter.interface()->unregisterService(QString::fromLatin1(ApplicationId));
    }

    // The desktop launches a file or an action through the same interface.
    void OpenBringsTheWindowAndActionsAreUnknown() {
        TBusInstance running(Connect(), {}, 1s);
        QCOMPARE(running.Role(), TRole::First);
        QSignalSpy requests(&running, &TSingleInstance::ActivationRequested);

        // The platform-data map's activation-token entry arrives as ActivationToken in the
        // request.
        const QVariantMap platformData{{QStringLiteral("activation-token"), QStringLiteral("o")}};
        const QDBusMessage opened =
            CallRunning(QStringLiteral("Open"),
                        {QStringList{QStringLiteral("file:///etc/hostname")}, platformData});
        QCOMPARE(opened.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(Received(requests, 0).ActivationToken, QStringLiteral("o"));

        const QDBusMessage action =
            CallRunning(QStringLiteral("ActivateAction"),
                        {QStringLiteral("quit"), QVariantList{}, QVariantMap{}});
        // Every action, here "quit", is refused with InvalidArgs and adds no request.
        QCOMPARE(action.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(action.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        QCOMPARE(requests.count(), 1);
    }

    // Without a session bus: a lock file and a named pipe in a folder of the test's own.

    void WithoutABusALaterStartIsHandedOver() {
        QTemporaryDir folder;
        // "x11-_0" is the key that SessionKey gives for the display ":0".
        TLockInstance running(folder.path(), QStringLiteral("x11-_0"), {}, 1s);
        QCOMPARE(running.Role(), TRole::First);
        QSignalSpy requests(&running, &TSingleInstance::ActivationRequested);
        const auto start = [&](const TPlatformData& platformData) {
            return StartAgain([&] {
                return TLockInstance(folder.path(), QStringLiteral("x11-_0"), platformData, 3s)
                    .Role();
            });
        };

        QCOMPARE(start(Launched), TRole::HandedOver);
        // The request arrives through the pipe after the start has returned, so the test waits for
        // it rather than counting at once.
        QVERIFY(QTest::qWaitFor([&] { return requests.count() == 1; }, 2000));
        QCOMPARE(Received(requests, 0), Launched);
        // A value that would break the request line is left out, the request still counts.
        QCOMPARE(start({QStringLiteral("a\tb\nc"), QStringLiteral("id")}), TRole::HandedOver);
        QVERIFY(QTest::qWaitFor([&] { return requests.count() == 2; }, 2000));
        QCOMPARE(Received(requests, 1), (TPlatformData{QString(), QStringLiteral("id")}));
    }

    void WithoutABusAnotherDisplayRunsAProgramOfItsOwn() {
        QTemporaryDir folder;
        const TLockInstance running(folder.path(), QStringLiteral("x11-_0"), {}, 1s);
        // A different key names different files, so both instances come up First.
        const TLockInstance other(folder.path(), QStringLiteral("x11-_1"), {}, 1s);
        QCOMPARE(running.Role(), TRole::First);
        QCOMPARE(other.Role(), TRole::First);
    }

    // A program that died leaves its pipe, with no one reading, and its lock file, unlocked.
    void WithoutABusAStartAfterTheProgramDiedRunsIt() {
        QTemporaryDir folder;
        // Recreates what a dead program leaves: tikomer-<key>.pipe with no reader and
        // tikomer-<key>.lock unlocked. The next instance must take both over and receive a later
        // start.
        QCOMPARE(
            mkfifo(QFile::encodeName(folder.filePath("tikomer-x11-_0.pipe")).constData(), 0600), 0);
        QFile lock(folder.filePath("tikomer-x11-_0.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();

        TLockInstance next(folder.path(), QStringLiteral("x11-_0"), {}, 1s);
        QCOMPARE(next.Role(), TRole::First);
        QSignalSpy requests(&next, &TSingleInstance::ActivationRequested);
        QCOMPARE(StartAgain([&] {
                     return TLockInstance(folder.path(), QStringLiteral("x11-_0"), {}, 3s).Role();
                 }),
                 TRole::HandedOver);
        QVERIFY(QTest::qWaitFor([&] { return requests.count() == 1; }, 2000));
    }

    // Holding the lock without reading: a program still starting for too long.
    void WithoutABusAStartThatGetsNoAnswerRunsOnItsOwn() {
        QTemporaryDir folder;
        // flock locks belong to an open file description, and TLockInstance opens the file again
        // on its own. Its non-blocking attempt therefore fails even inside this same process.
        const int held = open(QFile::encodeName(folder.filePath("tikomer-x11-_0.lock")).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QCOMPARE(flock(held, LOCK_EX | LOCK_NB), 0);
        QCOMPARE(
            StartAgain([&] {
                // With the lock held and nobody reading the pipe, the start runs Alone once its
                // 300 ms patience runs out.
                return TLockInstance(folder.path(), QStringLiteral("x11-_0"), {}, 300ms).Role();
            }),
            TRole::Alone);
        // Closing the descriptor releases the lock.
        close(held);
    }

    void NoFolderRunsOnItsOwn() {
        // An empty folder gives no rendezvous at all, so the program runs Alone.
        const TLockInstance instance(QString(), QStringLiteral("x11-_0"), {}, 1s);
        QCOMPARE(instance.Role(), TRole::Alone);
    }

    void TheRuntimeFolderIsUsedOnlyWhenPrivate() {
        QTemporaryDir runtime;
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        // The folder is owner-only (0700), so it counts as private and RendezvousFolder returns
        // it.
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString privateFolder = RendezvousFolder();
        // Read and search for others (0755) make the folder open, so RendezvousFolder must choose
        // another one.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther);
        const QString openFolder = RendezvousFolder();
        // The variable is restored before any check, because a failing QCOMPARE returns at once
        // and would leave it changed.
        qputenv("XDG_RUNTIME_DIR", saved);

        QCOMPARE(privateFolder, runtime.path());
        QVERIFY(openFolder != runtime.path());
        QVERIFY(!openFolder.isEmpty());
        const QFileInfo fallback(openFolder);
        // The fallback folder must belong to the effective user and grant nothing to group or
        // others.
        QCOMPARE(fallback.ownerId(), geteuid());
        QCOMPARE(fallback.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                           QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
                 QFile::Permissions());
    }

    // ':' and '/' become '_', a screen suffix is dropped and dots stay. For example,
    // "localhost:10.0" becomes "x11-localhost_10". For Wayland, an empty display name becomes
    // wayland-0, and any other platform is its own key.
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

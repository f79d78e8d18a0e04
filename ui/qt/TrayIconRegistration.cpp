/*
 * Restores this process's tray icon after a StatusNotifierWatcher service reappears on the session
 * bus. Each time the name is registered, the bus connections owned by this process are listed,
 * apart from the shared session connection. Each is probed for an item by reading the item's Id
 * property. Every connection that answers is registered with the watcher, and a failed
 * registration is retried every 100 ms. All item calls are asynchronous and answered through
 * OnAnswer, and one attempt counter, reset on each appearance, covers all connections.
 */
#include "TrayIconRegistration.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QTimer>
#include <functional>

namespace tikomer {

namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString ItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString ItemPath = QStringLiteral("/StatusNotifierItem");

// A watcher that has come back has five seconds to answer.
constexpr int RetryIntervalMs = 100;
// 50 attempts 100 ms apart come to the five seconds.
constexpr int Attempts = 50;

// Runs `answered` or `failed` once the call's answer is in.
void OnAnswer(QObject* context, const QDBusPendingCall& call, std::function<void()> answered,
              std::function<void()> failed) {
    // Parented to `context`, so the pending watcher and its callbacks go when the registration
    // object does; otherwise it is deleted once answered.
    auto* answer = new QDBusPendingCallWatcher(call, context);
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, context,
                     [answered = std::move(answered),
                      failed = std::move(failed)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         if (finished->isError()) {
                             failed();
                         } else {
                             answered();
                         }
                     });
}

} // namespace

TTrayIconRegistration::TTrayIconRegistration(QObject* parent) : QObject(parent) {
    auto* watcher = new QDBusServiceWatcher(WatcherService, QDBusConnection::sessionBus(),
                                            QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this,
            &TTrayIconRegistration::WatcherAppeared);
}

void TTrayIconRegistration::WatcherAppeared() {
    // Reset on each appearance; the counter is shared, so two icon connections retrying together
    // use up the 50 attempts between them.
    AttemptsLeft = Attempts;
    // Qt serves the icon on a bus connection of its own: one of this process's, not the shared one.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusConnectionInterface* daemon = bus.interface();
    if (daemon == nullptr) {
        return;
    }
    // Blocking round trip to the bus daemon; an error gives up silently until the watcher next
    // appears.
    const QDBusReply<QStringList> names = daemon->registeredServiceNames();
    if (!names.isValid()) {
        return;
    }
    const auto process = static_cast<uint>(QCoreApplication::applicationPid());
    for (const QString& name : names.value()) {
        // Only unique connection names (starting with ':') are owned by one process; the shared
        // connection's own name is skipped.
        if (!name.startsWith(QLatin1Char(':')) || name == bus.baseService()) {
            continue;
        }
        const QDBusReply<uint> owner = daemon->servicePid(name);
        if (owner.isValid() && owner.value() == process) {
            RegisterIfIcon(name);
        }
    }
}

void TTrayIconRegistration::RegisterIfIcon(const QString& connection) {
    QDBusMessage probe = QDBusMessage::createMethodCall(
        connection, ItemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    probe << ItemInterface << QStringLiteral("Id");
    // A connection that cannot answer the Id probe serves no item and is left alone.
    OnAnswer(
        this, QDBusConnection::sessionBus().asyncCall(probe),
        [this, connection] { Register(connection); }, [] {});
}

void TTrayIconRegistration::Register(const QString& connection) {
    QDBusMessage registration = QDBusMessage::createMethodCall(
        WatcherService, WatcherPath, WatcherService, QStringLiteral("RegisterStatusNotifierItem"));
    registration << connection;
    // A watcher that has taken its name may not have its object yet.
    OnAnswer(
        this, QDBusConnection::sessionBus().asyncCall(registration), [] {},
        [this, connection] {
            // Decremented before the test: a single connection makes at most 50 calls, and after
            // the 50th failure the icon stays unregistered.
            if (--AttemptsLeft > 0) {
                QTimer::singleShot(RetryIntervalMs, this,
                                   [this, connection] { Register(connection); });
            }
        });
}

} // namespace tikomer

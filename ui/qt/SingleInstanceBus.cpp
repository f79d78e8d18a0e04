#include "SingleInstanceBus.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QThread>
#include <QVariantMap>

namespace tikomer {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char Interface[] = "org.freedesktop.Application";
constexpr char TokenKey[] = "activation-token";
constexpr char StartupIdKey[] = "desktop-startup-id";
// A name whose owner just ended is free again at once; one still starting answers soon.
constexpr std::chrono::milliseconds RetryPause{50};

TPlatformData FromPlatformData(const QVariantMap& platformData) {
    return {platformData.value(QString::fromLatin1(TokenKey)).toString(),
            platformData.value(QString::fromLatin1(StartupIdKey)).toString()};
}

QVariantMap ToPlatformData(const TPlatformData& platformData) {
    QVariantMap map;
    if (!platformData.ActivationToken.isEmpty()) {
        map.insert(QString::fromLatin1(TokenKey), platformData.ActivationToken);
    }
    if (!platformData.StartupId.isEmpty()) {
        map.insert(QString::fromLatin1(StartupIdKey), platformData.StartupId);
    }
    return map;
}

// org.freedesktop.Application as the desktop entry rules lay it down. The program opens no files
// and has no actions: Open only brings the main window, and every action is unknown.
class TApplicationAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    TApplicationAdaptor(QObject* service, TSingleInstance* instance, QDBusConnection bus)
        : QDBusAbstractAdaptor(service), Instance(instance), Bus(std::move(bus)) {}

public slots:
    void Activate(const QVariantMap& platformData) { Emit(platformData); }

    void Open(const QStringList& uris, const QVariantMap& platformData) {
        static_cast<void>(uris);
        Emit(platformData);
    }

    void ActivateAction(const QString& actionName, const QVariantList& parameter,
                        const QVariantMap& platformData, const QDBusMessage& message) {
        static_cast<void>(parameter);
        static_cast<void>(platformData);
        message.setDelayedReply(true);
        Bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                          QStringLiteral("No action %1").arg(actionName)));
    }

private:
    void Emit(const QVariantMap& platformData) {
        emit Instance->ActivationRequested(FromPlatformData(platformData));
    }

    TSingleInstance* Instance;
    QDBusConnection Bus;
};

} // namespace

TBusInstance::TBusInstance(QDBusConnection bus, const TPlatformData& platformData,
                           std::chrono::milliseconds patience)
    : Bus(std::move(bus)) {
    new TApplicationAdaptor(&Service, this, Bus);
    // The object is there before the name: whoever finds the name finds the interface.
    if (!Bus.registerObject(QString::fromLatin1(ApplicationPath), &Service,
                            QDBusConnection::ExportAdaptors)) {
        return;
    }
    const Clock::time_point deadline = Clock::now() + patience;
    for (;;) {
        const TClaim claim = ClaimName();
        if (claim == TClaim::Owned) {
            MyRole = TRole::First;
            return;
        }
        if (claim == TClaim::Failed) {
            break;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() > 0 && Activate(platformData, left)) {
            MyRole = TRole::HandedOver;
            break;
        }
        // The owner ended meanwhile, or has not answered: it is still starting, or ending.
        if (Clock::now() + RetryPause >= deadline) {
            break;
        }
        QThread::msleep(static_cast<unsigned long>(RetryPause.count()));
    }
    Bus.unregisterObject(QString::fromLatin1(ApplicationPath));
}

TBusInstance::~TBusInstance() {
    if (MyRole == TRole::First) {
        Bus.interface()->unregisterService(QString::fromLatin1(ApplicationId));
        Bus.unregisterObject(QString::fromLatin1(ApplicationPath));
    }
}

TBusInstance::TClaim TBusInstance::ClaimName() {
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        Bus.interface()->registerService(QString::fromLatin1(ApplicationId),
                                         QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        return TClaim::Failed;
    }
    return reply.value() == QDBusConnectionInterface::ServiceRegistered ? TClaim::Owned
                                                                        : TClaim::Taken;
}

bool TBusInstance::Activate(const TPlatformData& platformData, std::chrono::milliseconds patience) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(ApplicationId), QString::fromLatin1(ApplicationPath),
        QString::fromLatin1(Interface), QStringLiteral("Activate"));
    call << ToPlatformData(platformData);
    // Only the program that owns the name now: an owner that just ended must not have the bus
    // start another one for this call.
    call.setAutoStartService(false);
    const QDBusMessage reply = Bus.call(call, QDBus::Block, static_cast<int>(patience.count()));
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace tikomer

#include "SingleInstanceBus.moc"

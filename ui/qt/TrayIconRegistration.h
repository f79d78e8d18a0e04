#pragma once

#include <QObject>

class QString;

namespace tikomer {

// Where the notification area is a StatusNotifierItem host on D-Bus, a watcher keeps the list of
// icons. A watcher that restarts, with its panel or alone, starts with an empty list. Qt 6.4's
// QDBusTrayIcon registers its icon again from QDBusServiceWatcher::serviceRegistered, once: a
// watcher takes its name before it exports /StatusNotifierWatcher, so that one call can fail
// with org.freedesktop.DBus.Error.UnknownObject ("QDBusTrayIcon encountered a D-Bus error"), and
// Qt never tries again: the icon would be gone for good. This registers the program's icon, the
// same item that Qt serves, with the watcher that came back once it answers, as the notification
// area gets the icon back when the taskbar is re-created. Failing that, nothing is reported and
// the program goes on.
class TTrayIconRegistration final : public QObject {
    Q_OBJECT

public:
    explicit TTrayIconRegistration(QObject* parent);

private:
    void WatcherAppeared();
    void RegisterIfIcon(const QString& connection);
    void Register(const QString& connection);

    int AttemptsLeft = 0;
};

} // namespace tikomer

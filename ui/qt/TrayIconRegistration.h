#pragma once

#include <QObject>

class QString;

namespace tikomer {

// A StatusNotifierItem watcher that restarts starts with an empty list of icons. Qt 6.4's
// QDBusTrayIcon registers again once, when the watcher's name appears; a watcher takes its name
// before it exports /StatusNotifierWatcher, so that call can fail with UnknownObject
// ("QDBusTrayIcon encountered a D-Bus error") and Qt never retries: the icon would be gone for
// good. This registers Qt's own item with the returning watcher once it answers; failing that, the
// program goes on.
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

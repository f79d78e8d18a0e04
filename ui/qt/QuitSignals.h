#pragma once

#include <QObject>

class QSocketNotifier;

namespace tikomer {

// Catches SIGTERM, SIGINT and SIGHUP from now until the process ends, however many come and
// whenever: each is kept as a pending quit (through a self-pipe) that TQuitSignals reports. Call it
// first thing, so that no quit signal finds the default action, which would end the program at once
// with 128 + N. Calling it again does nothing.
void CatchQuitSignals() noexcept;

// Turns the quit signals and the session manager's quit into one signal on the UI thread, so that
// the session ending closes the program as its "Konec" does. Quit signals caught before it existed
// are reported once the event loop runs. Throws std::system_error when they cannot be caught.
class TQuitSignals final : public QObject {
    Q_OBJECT

public:
    explicit TQuitSignals(QObject* parent = nullptr);

signals:
    void Received();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Drain();

    QSocketNotifier* Notifier;
};

} // namespace tikomer

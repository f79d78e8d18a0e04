#pragma once

#include <QObject>

class QSocketNotifier;

namespace tikomer {

// Turns SIGTERM, SIGINT, SIGHUP (through a self-pipe) and the session manager's quit into one
// signal on the UI thread, so that the session ending closes the program as its "Konec" does.
class TQuitSignals final : public QObject {
    Q_OBJECT

public:
    explicit TQuitSignals(QObject* parent = nullptr);
    ~TQuitSignals() override;

signals:
    void Received();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Drain();

    QSocketNotifier* Notifier;
};

} // namespace tikomer

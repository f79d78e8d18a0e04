#pragma once

#include "Form1Layout.h"
#include "Form2Settings.h"
#include "MessageBoxService.h"
#include "TickTimer.h"
#include "clock/TickScheduler.h"
#include "notify/NotifyStage.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QSystemTrayIcon;

namespace tikomer {
class TDisplayLabel;
}

// The main window: the live uptime, "Upozorňování", "Tray" and "Konec", and the tray icon through
// which it comes back. It owns the tick cycle, with its scheduler, and the notification stage.
class TForm1 final : public QWidget {
    Q_OBJECT

public:
    using TEndProgram = std::function<void()>;

    // `timer` drives Timer1 and becomes the window's child. `endProgram` ends the main loop once
    // the runs waiting on boxes have finished.
    TForm1(tikomer::TTickTimer* timer, TEndProgram endProgram, QWidget* parent = nullptr);
    ~TForm1() override;

    void Button1Click();
    void Button2Click();
    void Button4Click();
    void TrayIcon1Click();
    void TrayIcon1DblClick();
    void Timer1Timer();
    void FormCreate();
    void FormDestroy();

    // Ends the program as "Konec" does: open boxes close as not OK and report so, the runs waiting
    // on them finish, then the main loop ends.
    void Terminate();

    tikomer::TMessageBoxService& Boxes() { return BoxService; }

    tikomer::TDisplayLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button4;
    tikomer::TTickTimer* Timer1;
    QSystemTrayIcon* TrayIcon1;

signals:
    // Label1 shows a new text.
    void DisplayChanged(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool DisplayCanBeSeen() const;
    void ShowDisplayText(const std::string& text);

    TEndProgram EndProgram;
    bool Terminating = false;
    tikomer::TForm2Settings Settings;
    tikomer::TMessageBoxService BoxService;
    tikomer::TNotifyStage NotifyStage;
    tikomer::TTickScheduler Scheduler;
    std::optional<tikomer::TForm1Layout> Layout;
};

extern TForm1* Form1;

#pragma once
#include "Form1Layout.h"
#include "Form2Settings.h"
#include "MessageBoxService.h"
#include "TickTimer.h"
#include "clock/TickScheduler.h"
#include "notify/NotifyStage.h"
#include "wl/Controls.h"
#include "wl/Form.h"
#include "wl/Graphics.h"
#include "wl/TrayIcon.h"

#include <memory>

// The main window "Tikomer:": the live uptime, its three buttons and the notification-area icon.
class TForm1 final : public wl::TForm {
public:
    TForm1();
    ~TForm1() override;

    wl::TLabel Label1;
    wl::TLabel Label2;
    wl::TLabel Label3;
    wl::TLabel Label4;
    wl::TLabel Label5;
    wl::TLabel Label6;
    wl::TButton Button1;
    wl::TButton Button2;
    wl::TButton Button4;
    tikomer::TTickTimer Timer1;
    std::unique_ptr<wl::TTrayIcon> TrayIcon1;

    void Button1Click();
    void Button2Click();
    void Button4Click();
    void TrayIcon1Click();
    void TrayIcon1DblClick();
    void Timer1Timer();
    void FormCreate();
    void FormDestroy();

    // Shows a display text in Label1, the window laid out for its days first.
    void ShowDisplayText(const std::string& text);

private:
    // Form1 can be seen: visible, neither it nor the application minimised.
    bool DisplayVisible() const;

    tikomer::TForm2Settings Settings;
    tikomer::TMessageBoxService Boxes;
    tikomer::TNotifyStage Stage;
    tikomer::TTickScheduler Scheduler;
    tikomer::TForm1Layout Layout;
};

extern TForm1* Form1;

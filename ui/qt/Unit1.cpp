#include "Unit1.h"

#include "AppIcons.h"
#include "BoottimeTimer.h"
#include "DisplayLabel.h"
#include "FormStyle.h"
#include "TrayIconRegistration.h"
#include "Unit2.h"
#include "WindowsFont.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>

TForm1* Form1 = nullptr;

namespace {

// `pixelSize` 0 keeps the window's font.
QLabel* NewLabel(QWidget* parent, const char* name, const char* text, int left, int top,
                 int pixelSize = 0) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromUtf8(name));
    if (pixelSize != 0) {
        label->setFont(tikomer::WindowsFont(pixelSize));
    }
    tikomer::PlaceLabel(*label, left, top);
    return label;
}

// The display, placed and sized to its text as the labels are.
tikomer::TDisplayLabel* NewDisplay(QWidget* parent, int left, int top, int pixelSize) {
    auto* display = new tikomer::TDisplayLabel(QStringLiteral("00:00:00:00"), parent);
    display->setObjectName(QStringLiteral("Label1"));
    display->setFont(tikomer::WindowsFont(pixelSize));
    display->move(left, top);
    display->adjustSize();
    return display;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text, QRect geometry) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

// Qt tells a left click (Trigger) and a left double click (Trigger, then DoubleClick) apart; a
// right or middle click comes as one event whether single or double, and does nothing.
void DispatchTrayActivation(TForm1& form, QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        form.TrayIcon1Click();
        break;
    case QSystemTrayIcon::DoubleClick:
        form.TrayIcon1DblClick();
        break;
    case QSystemTrayIcon::Context:
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
}

} // namespace

TForm1::TForm1(tikomer::TTickTimer* timer, TEndProgram endProgram, QWidget* parent)
    : QWidget(parent), Timer1(timer), EndProgram(std::move(endProgram)), BoxService([] {
          return std::vector<QWidget*>{Form1, Form2};
      }),
      NotifyStage(Settings, BoxService),
      Scheduler(
          tikomer::BoottimeTicks, *Timer1, [this] { return DisplayCanBeSeen(); },
          [this](const std::string& text) { ShowDisplayText(text); }, &NotifyStage) {
    setObjectName(QStringLiteral("Form1"));
    tikomer::SetUpToolWindow(*this, QSize(183, 90), QStringLiteral("Tikomer:"),
                             tikomer::TWindowListEntry::Own);

    Label1 = NewDisplay(this, 4, 19, 32);
    Label2 = NewLabel(this, "Label2", "Windows již běží:", 4, 3, 19);
    Label3 = NewLabel(this, "Label3", "Dny", 12, 54);
    Label4 = NewLabel(this, "Label4", "Hodiny", 51, 54);
    Label5 = NewLabel(this, "Label5", "Minuty", 97, 54);
    Label6 = NewLabel(this, "Label6", "Sekundy", 137, 54);
    Button1 = NewButton(this, "Button1", "Tray", QRect(102, 71, 30, 17));
    Button2 = NewButton(this, "Button2", "Upozorňování", QRect(9, 71, 87, 17));
    Button4 = NewButton(this, "Button4", "Konec", QRect(140, 71, 35, 17));
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, Button4);
    Button1->setFocus();
    Layout.emplace(tikomer::TForm1Layout::TControls{
        this, Label1, Label3, {Label4, Label5, Label6}, {Button1, Button2, Button4}});
    connect(Label1, &tikomer::TDisplayLabel::Shown, this, [this](const QString& text) {
        Layout->Fit(tikomer::ExtraDayDigits(text.toStdString()));
    });

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

    Timer1->setParent(this);
    connect(Timer1, &tikomer::TTickTimer::Fired, this, &TForm1::Timer1Timer);
    // The first tick comes from the main loop, once both windows exist.
    Timer1->ArmNow();

    TrayIcon1 = new QSystemTrayIcon(tikomer::TrayIconImage(), this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setToolTip(QGuiApplication::applicationDisplayName());
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                DispatchTrayActivation(*this, reason);
            });
    TrayIcon1->show();
    new tikomer::TTrayIconRegistration(TrayIcon1);

    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
}

void TForm1::FormCreate() {}

void TForm1::FormDestroy() {
    // The icon leaves the notification area before the window goes.
    if (TrayIcon1 != nullptr) {
        TrayIcon1->hide();
        delete TrayIcon1;
        TrayIcon1 = nullptr;
    }
}

void TForm1::Button1Click() {
    hide();
    Form2->hide();
}

void TForm1::Button2Click() {
    Form2->ShowWindow();
}

void TForm1::Button4Click() {
    Terminate();
}

void TForm1::TrayIcon1Click() {
    tikomer::ShowHiddenWindow(*this);
}

void TForm1::TrayIcon1DblClick() {
    tikomer::ShowHiddenWindow(*this);
}

void TForm1::Timer1Timer() {
    Scheduler.RunTick();
}

void TForm1::Terminate() {
    if (Terminating) {
        return;
    }
    Terminating = true;
    BoxService.CloseAllAsNotOk();
    // Queued, so that every run waiting on a box finishes before the main loop ends.
    QMetaObject::invokeMethod(
        this, [this] { EndProgram(); }, Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The frame's close button and the window list's Close end the program, as "Konec" does.
    event->accept();
    Terminate();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends it before the window is mapped, and on a restore before the first paint, whether the
    // window system reports the new state or exposes the window first: the label is current before
    // it is seen. At start-up Form2 does not exist yet; the first tick then comes from the main
    // loop.
    if (Form2 != nullptr) {
        Scheduler.RunTick();
    }
}

void TForm1::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A run re-arms Timer1 for what can still change unseen. Asked for rather than re-armed from
    // the last run's count, which would drop a tick that a changed setting has asked for.
    Timer1->ArmNow();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Minimised or restored. A restore that the window system exposed before reporting it had its
    // run in showEvent while Form1 still counted as minimised.
    if (event->type() == QEvent::WindowStateChange) {
        Timer1->ArmNow();
    }
}

bool TForm1::DisplayCanBeSeen() const {
    return isVisible() && !isMinimized();
}

void TForm1::ShowDisplayText(const std::string& text) {
    const QString newText = QString::fromStdString(text);
    // Redrawn only when the text changes, once a second.
    if (newText == Label1->text()) {
        return;
    }
    Label1->ShowText(newText);
    emit DisplayChanged(newText);
}

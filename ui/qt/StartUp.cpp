#include "StartUp.h"

#include "Accessibility.h"
#include "AppIcons.h"
#include "BoottimeTimer.h"
#include "DisplayRequired.h"
#include "PlatformActivation.h"
#include "PlatformChoice.h"
#include "PluginFreeStyle.h"
#include "QuitSignals.h"
#include "SingleInstance.h"
#include "Unit2.h"
#include "WindowsFont.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tikomer {

namespace {

// Form1 cannot live without its icon in the notification area.
void CheckNotificationArea() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        throw std::runtime_error("Cannot create shell notification icon");
    }
}

// The "Application Error" box; a quit signal closes it, and the start-up has failed either way.
int ReportStartUpFailure(const std::exception& failure, const TQuitSignals* quitSignals) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    QString::fromUtf8(failure.what()), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    if (quitSignals != nullptr) {
        QObject::connect(quitSignals, &TQuitSignals::Received, &box, &QDialog::reject);
    }
    box.exec();
    return 1;
}

} // namespace

int StartUp(int& argc, char** argv) {
    // Before anything that takes time: a quit signal from here on ends the program in order.
    CatchQuitSignals();
    const TPlatformData platformData = PlatformDataOfThisStart();
    SetUpPlatform();
    const TWaylandDesktop waylandDesktop = ProbeWaylandDesktop();
    ChoosePlatform(waylandDesktop);
    std::optional<QApplication> application;
    {
        const TDisplayRequired displayRequired(waylandDesktop);
        application.emplace(argc, argv);
    }
    SetUpApplication();

    std::optional<TQuitSignals> quitSignals;
    std::unique_ptr<TSingleInstance> session;
    try {
        quitSignals.emplace();
        // A running program needs no notification area of this start's.
        session = JoinSession(platformData);
        if (session->Role() == TSingleInstance::TRole::HandedOver) {
            return 0;
        }
        CheckNotificationArea();
        CreateForms(new TBoottimeTimer, [] { QCoreApplication::exit(0); });
    } catch (const std::exception& failure) {
        session.reset();
        DestroyForms();
        return ReportStartUpFailure(failure, quitSignals ? &*quitSignals : nullptr);
    }
    QObject::connect(&*quitSignals, &TQuitSignals::Received, Form1, &TForm1::Terminate);
    // A second start brings Form1 back as its tray icon does, and to the front even if it was
    // only behind other windows.
    QObject::connect(session.get(), &TSingleInstance::ActivationRequested, Form1,
                     [](const TPlatformData& requester) {
                         ActivateWithPlatformData(*Form1, requester,
                                                  [] { Form1->TrayIcon1Click(); });
                     });

    const int status = QApplication::exec();
    session.reset();
    DestroyForms();
    return status;
}

void SetUpPlatform() {
    // Qt's own event loop wakes at the timer's instant; on the GLib one the label's change comes
    // about 0.7 ms later.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) {
        qputenv("QT_NO_GLIB", "1");
    }
    // The windows are tiny: on X11, shared-memory image transfer gains nothing here, and its
    // completion events would wake the program twice more every second.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
}

void SetUpApplication() {
    // The application's name is also the window class, so docks group and label it as Tikomer.
    QApplication::setApplicationName(QStringLiteral("Tikomer"));
    QApplication::setDesktopFileName(QStringLiteral("cz.tikomer.tikomer"));
    QApplication::setWindowIcon(ApplicationIcon());
    // A plain style that draws these small controls at their sizes without clipping.
    QApplication::setStyle(new TPluginFreeStyle);
    // Only the program's own end closes it: not a box closing while Form1 is in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's pixmap cache trims itself on a 30 s timer after every insertion, which would wake the
    // program in the tray; the few small pixmaps of these windows are cheap to draw afresh.
    QPixmapCache::setCacheLimit(0);
    RegisterWindowsFont();
    InstallAccessibleInterfaces();
}

void CreateForms(TTickTimer* timer, TForm1::TEndProgram endProgram) {
    Form1 = new TForm1(timer, std::move(endProgram));
    Form1->show();
    Form2 = new TForm2;
    // A changed setting is acted on by a tick at once, not at the next second.
    QObject::connect(Form2, &TForm2::SettingsChanged, Form1->Timer1, &TTickTimer::ArmNow);
}

void DestroyForms() {
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

} // namespace tikomer

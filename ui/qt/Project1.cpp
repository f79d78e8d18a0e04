#include "BoottimeTimer.h"
#include "QuitSignals.h"
#include "StartUp.h"

#include <QApplication>
#include <QMessageBox>
#include <QSystemTrayIcon>

int main(int argc, char* argv[]) {
    tikomer::SetUpPlatform();
    QApplication application(argc, argv);
    tikomer::SetUpApplication();

    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        QMessageBox::critical(nullptr, QStringLiteral("Application Error"),
                              QStringLiteral("Cannot create shell notification icon"));
        return 1;
    }

    tikomer::TQuitSignals quitSignals;
    tikomer::CreateForms(new tikomer::TBoottimeTimer, [] { QCoreApplication::exit(0); });
    QObject::connect(&quitSignals, &tikomer::TQuitSignals::Received, Form1, &TForm1::Terminate);

    const int status = QApplication::exec();
    tikomer::DestroyForms();
    return status;
}

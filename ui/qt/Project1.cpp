#include "AppIcons.h"
#include "BoottimeTimer.h"
#include "QuitSignals.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WindowsFont.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <QSystemTrayIcon>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The application's name is also the window class, so docks group and label it as Tikomer.
    QApplication::setApplicationName(QStringLiteral("Tikomer"));
    QApplication::setDesktopFileName(QStringLiteral("cz.tikomer.Tikomer"));
    QApplication::setWindowIcon(tikomer::ApplicationIcon());
    // A plain style that draws these small controls at their sizes without clipping.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Only the program's own end closes it: not a box closing while Form1 is in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    tikomer::RegisterWindowsFont();

    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        QMessageBox::critical(nullptr, QStringLiteral("Application Error"),
                              QStringLiteral("Cannot create shell notification icon"));
        return 1;
    }

    tikomer::TQuitSignals quitSignals;
    Form1 = new TForm1(new tikomer::TBoottimeTimer, [] { QCoreApplication::exit(0); });
    QObject::connect(&quitSignals, &tikomer::TQuitSignals::Received, Form1, &TForm1::Terminate);
    Form1->show();
    Form2 = new TForm2;

    const int status = QApplication::exec();
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    return status;
}

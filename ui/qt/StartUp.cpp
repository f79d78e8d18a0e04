#include "StartUp.h"

#include "AppIcons.h"
#include "Unit2.h"
#include "WindowsFont.h"

#include <QApplication>
#include <QStyleFactory>

namespace tikomer {

void SetUpApplication() {
    // The application's name is also the window class, so docks group and label it as Tikomer.
    QApplication::setApplicationName(QStringLiteral("Tikomer"));
    QApplication::setDesktopFileName(QStringLiteral("cz.tikomer.Tikomer"));
    QApplication::setWindowIcon(ApplicationIcon());
    // A plain style that draws these small controls at their sizes without clipping.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Only the program's own end closes it: not a box closing while Form1 is in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterWindowsFont();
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

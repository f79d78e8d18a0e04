// The program's windows left idle in one state, driven by the program's own timer, by a literal
// 1 ms timer or by the former once-a-second scheme, until SIGTERM. Prints Form1's X window id so
// that an observer can watch its pixels.
//
// Usage: tikomer-idle-bench program|interval-1ms|once-a-second shown|tray-off|tray-minutes
#include "BoottimeTimer.h"
#include "IntervalTimer.h"
#include "OncePerSecondTimer.h"
#include "QuitSignals.h"
#include "StartUp.h"
#include "Unit2.h"
#include "XEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <cstdio>
#include <cstring>

namespace {

tikomer::TTickTimer* NewTimer(const char* kind) {
    if (std::strcmp(kind, "program") == 0) {
        return new tikomer::TBoottimeTimer;
    }
    if (std::strcmp(kind, "interval-1ms") == 0) {
        return new tikomer::bench::TIntervalTimer;
    }
    if (std::strcmp(kind, "once-a-second") == 0) {
        return new tikomer::bench::TOncePerSecondTimer;
    }
    return nullptr;
}

// The state through the handlers that the user's clicks and typing reach.
bool EnterState(const char* state) {
    if (std::strcmp(state, "shown") == 0) {
        return true;
    }
    if (std::strcmp(state, "tray-minutes") == 0) {
        Form2->CheckBox1->setChecked(true);
        Form2->RadioGroup1Items[tikomer::nuMinutes]->setChecked(true);
        Form2->Edit1->setText(QStringLiteral("5"));
    } else if (std::strcmp(state, "tray-off") != 0) {
        return false;
    }
    Form1->Button1Click();
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    tikomer::SetUpPlatform();
    QApplication application(argc, argv);
    tikomer::SetUpApplication();
    tikomer::TTickTimer* timer = argc == 3 ? NewTimer(argv[1]) : nullptr;
    if (timer == nullptr) {
        std::fprintf(stderr,
                     "usage: %s program|interval-1ms|once-a-second "
                     "shown|tray-off|tray-minutes\n",
                     argv[0]);
        return 2;
    }
    tikomer::TQuitSignals quitSignals;
    tikomer::CreateForms(timer, [] { QCoreApplication::exit(0); });
    QObject::connect(&quitSignals, &tikomer::TQuitSignals::Received, Form1, &TForm1::Terminate);
    if (!EnterState(argv[2])) {
        tikomer::DestroyForms();
        std::fprintf(stderr, "unknown state %s\n", argv[2]);
        return 2;
    }
    std::printf("window=0x%llx\n", static_cast<unsigned long long>(Form1->winId()));
    std::fflush(stdout);

    const int status = QApplication::exec();
    tikomer::DestroyForms();
    return status;
}

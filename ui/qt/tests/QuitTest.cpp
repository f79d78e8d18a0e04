#include "FormsFixture.h"
#include "QuitSignals.h"

#include <QtTest>
#include <csignal>

using namespace tikomer;

// The program's real end, through the main loop: a box still open closes as not OK, the run waiting
// on it finishes, and only then does the main loop end, with status 0.
class TQuitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }

    void EndsWithABoxOpen_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Konec") << "konec";
        QTest::newRow("SIGTERM after the window system's close was refused") << "close";
        QTest::newRow("SIGTERM") << "SIGTERM";
        QTest::newRow("SIGINT") << "SIGINT";
        QTest::newRow("SIGHUP") << "SIGHUP";
        QTest::newRow("session manager") << "session";
    }
    void EndsWithABoxOpen() {
        QFETCH(QString, how);
        TQuitSignals quitSignals;
        CreateForms(new test::TFakeTimer, [] { QCoreApplication::exit(0); });
        connect(&quitSignals, &TQuitSignals::Received, Form1, &TForm1::Terminate);

        // "Konec" is usable only in a window brought back while the box is open.
        if (how == QLatin1String("konec")) {
            Form1->Button1Click();
        }
        std::optional<bool> reported;
        bool secondBoxRefused = false;
        QTimer::singleShot(0, [&] {
            reported = Form1->Boxes().ShowBox(bkInformation, "Upozornění: Uběhlo 1 sekund.");
            // The run goes on after its box; a box it would open now no longer comes up.
            secondBoxRefused = !Form1->Boxes().ShowBox(bkError, "X nemůže být 0!");
        });
        QTimer::singleShot(0, [&] {
            QVERIFY(test::OpenBox() != nullptr);
            if (how == QLatin1String("konec")) {
                Form1->TrayIcon1Click();
                Form1->Button4->click();
            } else if (how == QLatin1String("close")) {
                QVERIFY(!Form1->windowHandle()->close());
                std::raise(SIGTERM);
            } else if (how == QLatin1String("session")) {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            } else {
                std::raise(how == QLatin1String("SIGTERM")  ? SIGTERM
                           : how == QLatin1String("SIGINT") ? SIGINT
                                                            : SIGHUP);
            }
        });
        // Ends the test rather than hanging should the program fail to end.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        const int status = QCoreApplication::exec();
        QCOMPARE(status, 0);
        QCOMPARE(reported, std::optional<bool>(false));
        QVERIFY(secondBoxRefused);
        QVERIFY(Form1->Boxes().OpenBoxes().empty());
        DestroyForms();
    }

    // Closing a box while Form1 is in the tray leaves no window visible, and must not end the
    // program: only the program's own end does.
    void BoxClosingInTheTrayKeepsTheProgramRunning() {
        CreateForms(new test::TFakeTimer, [] { QCoreApplication::exit(0); });
        Form1->Button1Click();
        bool reported = false;
        QTimer::singleShot(0, [&] {
            reported = Form1->Boxes().ShowBox(bkInformation, "Upozornění: Uběhlo 1 sekund.");
            QTimer::singleShot(200, [] { QCoreApplication::exit(7); });
        });
        QTimer::singleShot(0, [] {
            QMessageBox* box = test::OpenBox();
            QVERIFY(box != nullptr);
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(QCoreApplication::exec(), 7);
        QVERIFY(reported);
        DestroyForms();
    }

    // Once caught, a quit signal never takes the default action, which would end the process at
    // once with 128 + N: not while the program ends, after its quit signals are gone, nor before
    // they exist, at start-up. Those that came are reported by the next quit signals made.
    void QuitSignalsAreCaughtUntilTheProcessEnds() {
        CatchQuitSignals();
        { const TQuitSignals ended; }
        std::raise(SIGHUP);
        std::raise(SIGTERM);
        TQuitSignals quitSignals;
        QSignalSpy received(&quitSignals, &TQuitSignals::Received);
        QVERIFY(received.wait(5000));
    }
};

QTEST_MAIN(TQuitTest)
#include "QuitTest.moc"

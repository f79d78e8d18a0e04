#include "BoottimeTimer.h"
#include "FormsFixture.h"

#include <QFile>
#include <QtTest>

using namespace tikomer;

namespace {

// The uptime /proc/uptime gives, in whole seconds.
long long ProcUptimeSeconds() {
    QFile file(QStringLiteral("/proc/uptime"));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return static_cast<long long>(file.readLine().split(' ').front().toDouble());
}

long long DisplaySeconds(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(':'));
    if (fields.size() != 4) {
        return -1;
    }
    return ((fields[0].toLongLong() * 24 + fields[1].toLongLong()) * 60 + fields[2].toLongLong()) *
               60 +
           fields[3].toLongLong();
}

} // namespace

class TMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Forms.emplace(); }
    void cleanup() { Forms.reset(); }

    void StartsWithOnlyForm1AndFocusOnTray() {
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form2->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        QCOMPARE(Form1->TrayIcon1->toolTip(), QStringLiteral("Tikomer"));
        QVERIFY(!Form1->TrayIcon1->icon().isNull());
        QVERIFY(Form1->TrayIcon1->isVisible());
        QCOMPARE(Form1->TrayIcon1->contextMenu(), nullptr);
        // The first tick is asked of the main loop, not run while the windows are created.
        QCOMPARE(Form1->Label1->text(), QStringLiteral("00:00:00:00"));
        QVERIFY(Forms->Fake->PromptTicksAsked >= 1);
    }

    void TrayHidesBothAndTheIconBringsBackOnlyForm1_data() {
        QTest::addColumn<int>("reason");
        QTest::newRow("single click") << int(QSystemTrayIcon::Trigger);
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick);
    }
    void TrayHidesBothAndTheIconBringsBackOnlyForm1() {
        QFETCH(int, reason);
        Form1->Button2->click();
        QVERIFY(Form2->isVisible());
        Form1->Button1->click();
        QVERIFY(!Form1->isVisible());
        QVERIFY(!Form2->isVisible());
        QVERIFY(Form1->TrayIcon1->isVisible());
        emit Form1->TrayIcon1->activated(static_cast<QSystemTrayIcon::ActivationReason>(reason));
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form2->isVisible());
        QCOMPARE(Forms->ProgramEnds, 0);
    }

    void RightAndMiddleClicksDoNothing_data() {
        QTest::addColumn<int>("reason");
        QTest::newRow("right") << int(QSystemTrayIcon::Context);
        QTest::newRow("middle") << int(QSystemTrayIcon::MiddleClick);
    }
    void RightAndMiddleClicksDoNothing() {
        QFETCH(int, reason);
        Form1->Button1->click();
        emit Form1->TrayIcon1->activated(static_cast<QSystemTrayIcon::ActivationReason>(reason));
        QVERIFY(!Form1->isVisible());
    }

    // Showing a window that is visible already leaves it as it is: no second show, no raise.
    void ShowingAVisibleWindowDoesNothing() {
        Form1->Button2Click();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        int shows = 0;
        struct TShowCounter final : QObject {
            int& Shows;
            explicit TShowCounter(int& shows) : Shows(shows) {}
            bool eventFilter(QObject*, QEvent* event) override {
                Shows += event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange;
                return false;
            }
        } counter(shows);
        Form2->installEventFilter(&counter);
        Form1->Button2Click();
        Form1->TrayIcon1DblClick();
        QCoreApplication::processEvents();
        QCOMPARE(shows, 0);
        QCOMPARE(QApplication::activeWindow(), Form1);
    }

    void UpozornovaniRestoresAMinimisedSettingsWindow() {
        Form1->Button2Click();
        Form2->showMinimized();
        QVERIFY(Form2->isMinimized());
        Form1->Button2Click();
        QVERIFY(!Form2->isMinimized());
        QVERIFY(Form2->isVisible());
    }

    void KonecAndTheFrameEndTheProgram_data() {
        QTest::addColumn<bool>("byFrame");
        QTest::newRow("Konec") << false;
        QTest::newRow("close button") << true;
    }
    void KonecAndTheFrameEndTheProgram() {
        QFETCH(bool, byFrame);
        if (byFrame) {
            Form1->close();
        } else {
            Form1->Button4->click();
        }
        QCOMPARE(Forms->ProgramEnds, 0); // ends from the main loop, after the current event
        QTRY_COMPARE(Forms->ProgramEnds, 1);
    }

    // A changed setting asks for a tick at once; the tick itself comes from the main loop.
    void SettingChangesAskForAPromptTick() {
        const auto asked = [this] {
            return Forms->Fake->PromptTicksAsked;
        };
        int before = asked();
        Form2->CheckBox1->setChecked(true);
        QVERIFY(asked() > before);
        before = asked();
        Form2->RadioGroup1Buttons->button(0)->click();
        QVERIFY(asked() > before);
        before = asked();
        Form2->Edit1->setText(QStringLiteral("3"));
        QVERIFY(asked() > before);
    }

    void EachTickArmsTheNextDisplayChange() {
        const TTickCount before = BoottimeTicks();
        Forms->Fake->Fire();
        const TTickCount after = BoottimeTicks();
        QVERIFY(Forms->Fake->LastArmedAt.has_value());
        const TTickCount armed = *Forms->Fake->LastArmedAt;
        // The next whole second of the boot-time clock after the tick.
        QVERIFY(armed % 1000 == 0);
        QVERIFY(armed > before && armed <= after + 1000);
        // Armed from the reading the display shows, not from one of its own.
        QCOMPARE(armed, static_cast<TTickCount>(DisplaySeconds(Form1->Label1->text()) + 1) * 1000);
    }

    // Timer1 fires once per arming: a run re-arms it before the box it opens, or no tick would
    // come while the box is open.
    void ARunArmsTimer1BeforeItsBox() {
        Form2->CheckBox1->setChecked(true);
        Form2->Edit1->setText(QStringLiteral("0"));
        Forms->Fake->LastArmedAt.reset();
        std::optional<TTickCount> armedWhileOpen;
        QTimer::singleShot(0, this, [&] {
            QMessageBox* box = test::OpenBox();
            QVERIFY(box != nullptr);
            armedWhileOpen = Forms->Fake->LastArmedAt;
            QTest::keyClick(box, Qt::Key_Return);
        });
        Forms->Fake->Fire();
        QVERIFY(armedWhileOpen.has_value());
    }

    // The real timer: the label follows /proc/uptime, second by second.
    void LabelFollowsProcUptime() {
        Forms.reset();
        Forms.emplace(new TBoottimeTimer);
        QStringList shown;
        connect(Form1, &TForm1::DisplayChanged, this, [&](const QString& text) { shown << text; });
        QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 3, 5000);
        const long long uptime = ProcUptimeSeconds();
        const long long display = DisplaySeconds(Form1->Label1->text());
        QVERIFY2(std::abs(uptime - display) <= 1,
                 qPrintable(QStringLiteral("%1 against %2").arg(display).arg(uptime)));
        for (int index = 1; index < shown.size(); ++index) {
            QCOMPARE(DisplaySeconds(shown[index]), DisplaySeconds(shown[index - 1]) + 1);
        }
    }

    // The X = 0 guard as the windows see it: at the next tick the check box is unchecked and its
    // controls grey out before the error box shows; OK puts "1" back.
    void ZeroXGreysOutAndAsksWithAnErrorBox() {
        Form2->ShowWindow();
        Form2->CheckBox1->setChecked(true);
        Form2->Edit1->setText(QStringLiteral("0"));
        bool greyedBeforeTheBox = false;
        QTimer::singleShot(0, this, [&] {
            QMessageBox* box = test::OpenBox();
            QVERIFY(box != nullptr);
            greyedBeforeTheBox = !Form2->CheckBox1->isChecked() && !Form2->Edit1->isEnabled();
            QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
            QCOMPARE(box->text(), QString::fromUtf8("X nemůže být 0!"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        Forms->Fake->Fire();
        QVERIFY(greyedBeforeTheBox);
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("1"));
        QVERIFY(!Form2->CheckBox1->isChecked());
    }

private:
    std::optional<test::TForms> Forms;
};

QTEST_MAIN(TMainWindowTest)
#include "MainWindowTest.moc"

#include "BoottimeTimer.h"
#include "DisplayLabel.h"
#include "FormsFixture.h"
#include "ThreadScheduling.h"

#include <QThread>
#include <QtTest>
#include <cstdint>
#include <sched.h>
#include <unistd.h>

using namespace tikomer;

namespace {

constexpr TTickCount Second = 1000;
constexpr TTickCount Minute = 60 * Second;

QString UptimeText(TTickCount ticks) {
    return QString::fromStdString(FormatUptime(BreakDownTicks(ticks)));
}

// What the main loop would do with the fake Timer1: run the ticks asked for at once.
void RunPromptTicks(test::TFakeTimer& timer) {
    while (timer.ArmedAt() == TTickCount{0}) {
        timer.Fire();
    }
}

// Whether Timer1 waits for the first multiple of `period` after a run made between `from` and
// `to`; for a period of 0, whether it waits for nothing.
bool ArmedForNext(std::optional<TTickCount> armed, TTickCount period, TTickCount from,
                  TTickCount to) {
    if (period == 0) {
        return !armed;
    }
    return armed && *armed % period == 0 && *armed > from && *armed <= to + period;
}

QString Described(std::optional<TTickCount> armed) {
    return armed ? QString::number(*armed) : QStringLiteral("not armed");
}

enum TVisibility { viShown, viTray, viMinimised };

void MakeVisibility(TVisibility visibility) {
    switch (visibility) {
    case viShown:
        break;
    case viTray:
        Form1->Button1Click();
        break;
    case viMinimised:
        Form1->showMinimized();
        break;
    }
}

// Notifications on, the unit numbered `unit`, X as given.
void Notify(int unit, const QString& x) {
    Form2->CheckBox1->setChecked(true);
    Form2->RadioGroup1Buttons->button(unit)->click();
    Form2->Edit1->setText(x);
}

// Answers with OK every box that the runs open while it exists.
class TBoxCloser final {
public:
    TBoxCloser() {
        QObject::connect(&Poll, &QTimer::timeout, [] {
            if (QMessageBox* box = test::OpenBox()) {
                box->done(QMessageBox::Ok);
            }
        });
        Poll.start(10);
    }

private:
    QTimer Poll;
};

// Label1's text whenever it is painted.
class TPaintedTexts final : public QObject {
public:
    explicit TPaintedTexts(TDisplayLabel* label) : Label(label) { Label->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            Texts << Label->text();
        }
        return false;
    }

    TDisplayLabel* Label;
    QStringList Texts;
};

} // namespace

class TTimerArmingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void cleanup() { Forms.reset(); }

    // After a run Timer1 waits only for what can change that the user sees or is told: the display
    // while it can be seen, the chosen unit's value while notifications are on; else nothing.
    void ARunArmsForTheNextVisibleChange_data() {
        QTest::addColumn<int>("visibility");
        QTest::addColumn<bool>("notify");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("x");
        QTest::addColumn<TTickCount>("period"); // 0: not armed

        QTest::newRow("shown, off") << int(viShown) << false << 1 << "5" << Second;
        QTest::newRow("shown, X minut") << int(viShown) << true << 1 << "5" << Second;
        QTest::newRow("tray, off") << int(viTray) << false << 1 << "5" << TTickCount{0};
        QTest::newRow("tray, X minut") << int(viTray) << true << 1 << "5" << Minute;
        QTest::newRow("tray, X sekund") << int(viTray) << true << 0 << "5" << Second;
        QTest::newRow("tray, X hodin") << int(viTray) << true << 2 << "5" << 60 * Minute;
        QTest::newRow("tray, X minut, X empty") << int(viTray) << true << 1 << "" << TTickCount{0};
        QTest::newRow("minimised, off") << int(viMinimised) << false << 1 << "5" << TTickCount{0};
        QTest::newRow("minimised, X minut") << int(viMinimised) << true << 1 << "5" << Minute;
    }
    void ARunArmsForTheNextVisibleChange() {
        QFETCH(int, visibility);
        QFETCH(bool, notify);
        QFETCH(int, unit);
        QFETCH(QString, x);
        QFETCH(TTickCount, period);
        const TTickCount from = BoottimeTicks();
        Forms.emplace();
        // A value that is a multiple of X opens a box; this test looks at the timer alone.
        const TBoxCloser closer;
        test::TFakeTimer& timer = *Forms->Fake;
        RunPromptTicks(timer);
        if (notify) {
            Notify(unit, x);
        }
        MakeVisibility(static_cast<TVisibility>(visibility));
        RunPromptTicks(timer);
        const TTickCount to = BoottimeTicks();
        QVERIFY2(ArmedForNext(timer.ArmedAt(), period, from, to),
                 qPrintable(Described(timer.ArmedAt())));
    }

    // The real timer, disarmed in the tray with notifications off: no firing at all.
    void InTheTrayWithNotificationsOffTimer1NeverFires() {
        Forms.emplace(new TBoottimeTimer);
        QTRY_VERIFY(Form1->Label1->text() != QStringLiteral("00:00:00:00"));
        Form1->Button1Click();
        QTRY_COMPARE(Form1->Timer1->ArmedAt(), std::nullopt);
        QSignalSpy firings(Form1->Timer1, &TTickTimer::Fired);
        // Past the next second boundary, where an armed display timer would fire.
        QTest::qWait(1500);
        QCOMPARE(firings.count(), 0);
        QCOMPARE(Form1->Timer1->ArmedAt(), std::nullopt);
    }

    // The thread that waits on the real timer asks for the shortest slice, so that it runs as soon
    // as the timer wakes it; a thread that was given another policy keeps it and its slice.
    void TheWaitingThreadAsksForAShortSlice_data() {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("normal") << int(SCHED_OTHER) << true;
        QTest::newRow("batch") << int(SCHED_BATCH) << false;
    }
    void TheWaitingThreadAsksForAShortSlice() {
        QFETCH(int, policy);
        QFETCH(bool, shortened);
        TSchedulingAttributes before{};
        TSchedulingAttributes after{};
        QThread* thread = QThread::create([&] {
            const sched_param priority{};
            sched_setscheduler(0, policy, &priority);
            before = ThreadScheduling();
            const TBoottimeTimer timer;
            after = ThreadScheduling();
        });
        thread->start();
        QVERIFY(thread->wait(5000));
        delete thread;
        QCOMPARE(before.Policy, static_cast<std::uint32_t>(policy));
        if (before.Runtime == 0) {
            QSKIP("this kernel gives threads of these policies no slice of their own");
        }
        QCOMPARE(after.Policy, before.Policy);
        QCOMPARE(after.Nice, before.Nice);
        QCOMPARE(after.Runtime, shortened ? std::uint64_t{100'000} : before.Runtime);
    }

    // A changed setting is acted on at once, and Timer1 follows it while Form1 is in the tray.
    void SettingChangesInTheTrayRearmTimer1() {
        Forms.emplace();
        const TBoxCloser closer;
        test::TFakeTimer& timer = *Forms->Fake;
        RunPromptTicks(timer);
        Form1->Button1Click();
        RunPromptTicks(timer);
        QCOMPARE(timer.ArmedAt(), std::nullopt);

        // The prompt ticks run; then Timer1 waits for the next multiple of `period`, or nothing.
        const auto expectArmedForNext = [&](TTickCount period) {
            const TTickCount from = BoottimeTicks();
            RunPromptTicks(timer);
            return ArmedForNext(timer.ArmedAt(), period, from, BoottimeTicks());
        };
        Form2->CheckBox1->setChecked(true);
        QCOMPARE(timer.ArmedAt(), TTickCount{0});
        QVERIFY(expectArmedForNext(0));                // no unit chosen yet
        Form2->RadioGroup1Buttons->button(1)->click(); // "X minut", X = 1
        QCOMPARE(timer.ArmedAt(), TTickCount{0});
        QVERIFY(expectArmedForNext(Minute));
        Form2->Edit1->setText(QStringLiteral("5"));
        QCOMPARE(timer.ArmedAt(), TTickCount{0});
        QVERIFY(expectArmedForNext(Minute));
        Form2->RadioGroup1Buttons->button(0)->click(); // "X sekund"
        QVERIFY(expectArmedForNext(Second));
        Form2->Edit1->clear();
        QVERIFY(expectArmedForNext(0));
        Form2->Edit1->setText(QStringLiteral("5"));
        QVERIFY(expectArmedForNext(Second));
        Form2->CheckBox1->setChecked(false);
        QVERIFY(expectArmedForNext(0));
    }

    // Coming back, Form1 shows the current uptime before any turn of the event loop, and its
    // first picture is the current one, not the text it had when it went.
    void ComingBackShowsTheCurrentUptimeAtOnce_data() {
        QTest::addColumn<int>("visibility");
        QTest::addColumn<int>("reason");
        QTest::newRow("tray, click") << int(viTray) << int(QSystemTrayIcon::Trigger);
        QTest::newRow("tray, double click") << int(viTray) << int(QSystemTrayIcon::DoubleClick);
        QTest::newRow("minimised, restored") << int(viMinimised) << -1;
    }
    void ComingBackShowsTheCurrentUptimeAtOnce() {
        QFETCH(int, visibility);
        QFETCH(int, reason);
        Forms.emplace();
        test::TFakeTimer& timer = *Forms->Fake;
        RunPromptTicks(timer);
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        MakeVisibility(static_cast<TVisibility>(visibility));
        RunPromptTicks(timer);
        QCOMPARE(timer.ArmedAt(), std::nullopt);
        // Nothing runs unseen: the label falls behind.
        const QString left = Form1->Label1->text();
        QTRY_VERIFY_WITH_TIMEOUT(UptimeText(BoottimeTicks()) != left, 2000);
        TPaintedTexts painted(Form1->Label1);

        const TTickCount from = BoottimeTicks();
        if (reason >= 0) {
            emit Form1->TrayIcon1->activated(
                static_cast<QSystemTrayIcon::ActivationReason>(reason));
        } else {
            Form1->showNormal();
        }
        const TTickCount to = BoottimeTicks();
        const QString shown = Form1->Label1->text();
        QVERIFY2(shown == UptimeText(from) || shown == UptimeText(to),
                 qPrintable(shown + QStringLiteral(" against ") + UptimeText(to)));
        QVERIFY(Form1->isVisible() && !Form1->isMinimized());
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QTRY_VERIFY(!painted.Texts.isEmpty());
        QCOMPARE(painted.Texts.front(), shown);
        // Back on screen, Timer1 waits for the display's next change.
        RunPromptTicks(timer);
        QVERIFY2(ArmedForNext(timer.ArmedAt(), Second, from, BoottimeTicks()),
                 qPrintable(Described(timer.ArmedAt())));
    }

    // Inside the box that a run opens, Timer1 stays armed by the same rule: in the tray with
    // "X minut", for the next minute.
    void InsideABoxTimer1FollowsTheSameRule() {
        Forms.emplace();
        test::TFakeTimer& timer = *Forms->Fake;
        RunPromptTicks(timer);
        Form1->Button1Click();
        RunPromptTicks(timer);
        std::optional<TTickCount> armedWhileOpen;
        bool boxOpened = false;
        QTimer::singleShot(0, this, [&] {
            QMessageBox* box = test::OpenBox();
            QVERIFY(box != nullptr);
            boxOpened = true;
            armedWhileOpen = timer.ArmedAt();
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Any minute is a multiple of 1: the first run with notifications on shows a box.
        const TTickCount from = BoottimeTicks();
        Notify(1, QStringLiteral("1"));
        RunPromptTicks(timer);
        QVERIFY(boxOpened);
        QVERIFY2(ArmedForNext(armedWhileOpen, Minute, from, BoottimeTicks()),
                 qPrintable(Described(armedWhileOpen)));
    }

private:
    std::optional<test::TForms> Forms;
};

QTEST_MAIN(TTimerArmingTest)
#include "TimerArmingTest.moc"

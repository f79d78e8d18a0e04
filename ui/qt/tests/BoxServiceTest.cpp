#include "BoottimeTimer.h"
#include "FormsFixture.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <functional>

using namespace tikomer;

namespace {

// Runs `whileOpen` once the box that `show` opens is up, then returns what the box reported.
bool WithBox(const std::function<bool()>& show,
             const std::function<void(QMessageBox&)>& whileOpen) {
    QTimer::singleShot(0, [&] {
        QMessageBox* box = test::OpenBox();
        if (box == nullptr) {
            QFAIL("no box open");
        }
        const QPointer<QMessageBox> open(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        whileOpen(*box);
        // Closed as not OK if a failed check left it open.
        if (open && open->isVisible()) {
            open->done(0);
        }
    });
    return show();
}

bool ShowInformation() {
    return Form1->Boxes().ShowBox(bkInformation, "Upozornění: Uběhlo 5 minut.");
}

} // namespace

class TBoxServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { Forms.emplace(); }
    void cleanup() { Forms.reset(); }

    void BoxLooksAsTheKindSays_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::newRow("error") << int(bkError) << "Error" << int(QMessageBox::Critical);
        QTest::newRow("information")
            << int(bkInformation) << "Information" << int(QMessageBox::Information);
    }
    void BoxLooksAsTheKindSays() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        WithBox(
            [&] { return Form1->Boxes().ShowBox(static_cast<TBoxKind>(kind), "X nemůže být 0!"); },
            [&](QMessageBox& box) {
                QCOMPARE(box.windowTitle(), caption);
                QCOMPARE(int(box.icon()), icon);
                QCOMPARE(box.text(), QString::fromUtf8("X nemůže být 0!"));
                QCOMPARE(box.buttons().size(), 1);
                QAbstractButton* ok = box.button(QMessageBox::Ok);
                QVERIFY(ok != nullptr);
                QCOMPARE(ok->text(), QStringLiteral("OK"));
                QCOMPARE(box.defaultButton(), ok);
                QCOMPARE(box.escapeButton(), ok);
                QCOMPARE(box.parentWidget(), nullptr);
                QCOMPARE(box.windowModality(), Qt::NonModal);
                const QPoint centre = box.screen()->availableGeometry().center();
                QVERIFY(std::abs(box.frameGeometry().center().x() - centre.x()) <= 1);
                QVERIFY(std::abs(box.frameGeometry().center().y() - centre.y()) <= 1);
                box.button(QMessageBox::Ok)->click();
            });
    }

    void OnlyOkEnterAndEscReportOk_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("reportsOk");
        QTest::newRow("OK button") << "button" << true;
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("Esc") << "esc" << true;
        QTest::newRow("frame close button") << "frame" << false;
    }
    void OnlyOkEnterAndEscReportOk() {
        QFETCH(QString, how);
        QFETCH(bool, reportsOk);
        const bool reported = WithBox(ShowInformation, [&](QMessageBox& box) {
            if (how == QLatin1String("button")) {
                QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
            } else if (how == QLatin1String("enter")) {
                QTest::keyClick(&box, Qt::Key_Return);
            } else if (how == QLatin1String("esc")) {
                QTest::keyClick(&box, Qt::Key_Escape);
            } else {
                box.close();
            }
        });
        QCOMPARE(reported, reportsOk);
        QVERIFY(Form1->Boxes().OpenBoxes().empty());
    }

    // Only the windows visible when the box opened are disabled; one shown later stays usable.
    void DisablesOnlyTheWindowsVisibleWhenItOpened() {
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form2->isVisible());
        WithBox(ShowInformation, [&](QMessageBox& box) {
            QVERIFY(!Form1->isEnabled());
            Form2->ShowWindow();
            QVERIFY(Form2->isEnabled());
            Form2->CheckBox1->click();
            QVERIFY(Form2->CheckBox1->isChecked());
            QVERIFY(box.isEnabled());
            box.button(QMessageBox::Ok)->click();
        });
        QVERIFY(Form1->isEnabled());
        QVERIFY(Form2->isEnabled());
    }

    // A close that the program did not ask for is refused while the box keeps the window disabled,
    // also when it comes through QWindow::close(), as the Wayland plugin passes on the compositor's
    // close, not flagged spontaneous. Closed once the box is gone, Form2 hides and Form1 ends the
    // program again.
    void DisabledWindowsRefuseClosesTheProgramDidNotAsk_data() {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<bool>("throughWindow");
        QTest::newRow("main window, QWidget::close") << false << false;
        QTest::newRow("main window, QWindow::close") << false << true;
        QTest::newRow("settings window, QWidget::close") << true << false;
        QTest::newRow("settings window, QWindow::close") << true << true;
    }
    void DisabledWindowsRefuseClosesTheProgramDidNotAsk() {
        QFETCH(bool, settings);
        QFETCH(bool, throughWindow);
        Form2->ShowWindow();
        QWidget* window = settings ? static_cast<QWidget*>(Form2) : Form1;
        const auto close = [&] {
            return throughWindow ? window->windowHandle()->close() : window->close();
        };
        const bool reported = WithBox(ShowInformation, [&](QMessageBox& box) {
            QVERIFY(!window->isEnabled());
            QVERIFY(!close());
            QCoreApplication::processEvents();
            QVERIFY(window->isVisible());
            QVERIFY(box.isVisible());
            QCOMPARE(Forms->ProgramEnds, 0);
            box.button(QMessageBox::Ok)->click();
        });
        QVERIFY(reported);
        QVERIFY(close());
        QVERIFY(!window->isVisible());
        QTRY_COMPARE(Forms->ProgramEnds, settings ? 0 : 1);
    }

    void InTheTrayNoWindowIsDisabledOrBroughtBack() {
        Form1->Button1Click();
        WithBox(ShowInformation, [&](QMessageBox& box) {
            QVERIFY(!Form1->isVisible());
            Form1->TrayIcon1Click();
            QVERIFY(Form1->isVisible());
            QVERIFY(Form1->isEnabled());
            box.button(QMessageBox::Ok)->click();
        });
        QVERIFY(Form1->isVisible());
        QCOMPARE(Forms->ProgramEnds, 0);
    }

    // Once closed, the box gives activation back to the window that had it when the box opened,
    // also when the window manager then activates another of the program's windows by itself.
    void ActivationGoesBackToTheWindowThatHadIt_data() {
        QTest::addColumn<bool>("inSettings");
        QTest::addColumn<bool>("managerActivatesOther");
        QTest::newRow("main window") << false << false;
        QTest::newRow("settings window") << true << false;
        QTest::newRow("main window, then the settings window activated") << false << true;
        QTest::newRow("settings window, then the main window activated") << true << true;
    }
    void ActivationGoesBackToTheWindowThatHadIt() {
        QFETCH(bool, inSettings);
        QFETCH(bool, managerActivatesOther);
        Form2->ShowWindow();
        QWidget* const active = inSettings ? static_cast<QWidget*>(Form2) : Form1;
        QWidget* const other = inSettings ? static_cast<QWidget*>(Form1) : Form2;
        active->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(active));
        WithBox(ShowInformation, [&](QMessageBox& box) {
            QVERIFY(QTest::qWaitForWindowActive(&box));
            box.button(QMessageBox::Ok)->click();
            if (managerActivatesOther) {
                QTimer::singleShot(0, other, [other] { other->activateWindow(); });
            }
        });
        QTRY_COMPARE(QApplication::activeWindow(), active);
        // Settled: nothing takes it away again.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), active);
    }

    // Disabling a window takes the focus out of it. Once the box has closed, the focus is back on
    // the control that had it, given as to a window activated again: the X field's text selected.
    void FocusGoesBackToTheControlThatHadIt_data() {
        QTest::addColumn<bool>("inSettings");
        QTest::newRow("Konec in the main window") << false;
        QTest::newRow("the X field in the settings window") << true;
    }
    void FocusGoesBackToTheControlThatHadIt() {
        QFETCH(bool, inSettings);
        Form2->ShowWindow();
        Form2->CheckBox1->setChecked(true);
        QWidget* const control = inSettings ? static_cast<QWidget*>(Form2->Edit1) : Form1->Button4;
        control->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(control->window()));
        control->setFocus(Qt::MouseFocusReason);
        Form2->Edit1->deselect();
        QCOMPARE(QApplication::focusWidget(), control);
        QWidget* const otherWindow = inSettings ? static_cast<QWidget*>(Form1) : Form2;
        const QPointer<QWidget> otherFocus = otherWindow->focusWidget();
        QVERIFY(otherFocus != nullptr);
        WithBox(ShowInformation, [&](QMessageBox& box) {
            QVERIFY(QTest::qWaitForWindowActive(&box));
            QVERIFY(control->window()->focusWidget() != control);
            box.button(QMessageBox::Ok)->click();
        });
        QTRY_COMPARE(QApplication::focusWidget(), control);
        QCOMPARE(Form2->Edit1->hasSelectedText(), inSettings);
        // The other window has its own control back too.
        QCOMPARE(otherWindow->focusWidget(), otherFocus.data());
    }

    // A box opened over another leaves the window the first one disabled as it found it, and
    // gives activation back to the first box.
    void NestedBoxLeavesTheOuterBoxesWindowsDisabled() {
        WithBox(ShowInformation, [&](QMessageBox& outer) {
            QVERIFY(QTest::qWaitForWindowActive(&outer));
            const bool innerOk =
                WithBox([] { return Form1->Boxes().ShowBox(bkError, "X nemůže být 0!"); },
                        [&](QMessageBox& inner) {
                            QCOMPARE(Form1->Boxes().OpenBoxes().size(), std::size_t{2});
                            inner.button(QMessageBox::Ok)->click();
                        });
            QVERIFY(innerOk);
            QVERIFY(!Form1->isEnabled());
            QTRY_COMPARE(QApplication::activeWindow(), &outer);
            outer.button(QMessageBox::Ok)->click();
        });
        QVERIFY(Form1->isEnabled());
    }

    // The real timer keeps the display counting inside a box's loop.
    void TicksGoOnWhileABoxIsOpen() {
        Forms.reset();
        Forms.emplace(new TBoottimeTimer);
        QTRY_VERIFY(Form1->Label1->text() != QStringLiteral("00:00:00:00"));
        WithBox(ShowInformation, [&](QMessageBox& box) {
            QStringList shown;
            connect(Form1, &TForm1::DisplayChanged, &box,
                    [&](const QString& text) { shown << text; });
            QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 2, 4000);
            box.button(QMessageBox::Ok)->click();
        });
    }

private:
    std::optional<test::TForms> Forms;
};

QTEST_MAIN(TBoxServiceTest)
#include "BoxServiceTest.moc"

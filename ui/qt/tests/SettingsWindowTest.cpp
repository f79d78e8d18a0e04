/*
 * Tests the settings window Form2 through the shared forms fixture; init builds fresh forms before
 * each test and cleanup destroys them after. The tests check that CheckBox1 enables and disables
 * the unit group, the X field and their decorations. They also check that Edit1 keeps only digits
 * whether text is typed or pasted, and the rules for focus and selection when the window is
 * opened, tabbed into, clicked or reactivated. Finally, they check that the TForm2Settings view
 * reflects the live controls and drives them, and that closing the window only hides it.
 */
#include "Form2Settings.h"
#include "FormsFixture.h"

#include <QClipboard>
#include <QtTest>

using namespace tikomer;

namespace {

// Types text key by key; QTest::keyClicks cannot send characters outside Latin-1.
void TypeInto(QWidget* widget, const QString& text) {
    // Each character goes out as its own click event, carrying Key_unknown and the character as
    // text. The field therefore receives it as typed text whatever the key code is.
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::KeyAction::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

// The check box is turned on before the window is shown because the field stays disabled while the
// box is off, as CheckBoxEnablesAndDisablesTheOthers shows. A disabled field would take no typing
// or pasting.
void OpenWithNotificationsOn() {
    Form2->CheckBox1->setChecked(true);
    Form2->ShowWindow();
}

} // namespace

class TSettingsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    // A fresh fixture is built before every test and reset after it, so no test sees another
    // test's check box, field text or focus.
    void init() { Forms.emplace(); }
    void cleanup() { Forms.reset(); }

    void CheckBoxEnablesAndDisablesTheOthers() {
        // These four controls follow the check box. All of them must start disabled, because
        // notifications start off.
        QList<QWidget*> dependants{Form2->RadioGroup1, Form2->Edit1, Form2->Label1, Form2->Bevel1};
        for (QWidget* control : dependants) {
            QVERIFY(!control->isEnabled());
        }
        Form2->CheckBox1->click();
        for (QWidget* control : dependants) {
            QVERIFY(control->isEnabled());
        }
        // Unit 2 and X "7" differ from the defaults (no unit and "1"). This makes the checks below
        // show that unchecking keeps the values rather than resetting them.
        Form2->RadioGroup1Buttons->button(2)->click();
        Form2->Edit1->setText(QStringLiteral("7"));
        Form2->CheckBox1->click();
        for (QWidget* control : dependants) {
            QVERIFY(!control->isEnabled());
        }
        // Unchecking keeps the unit and X.
        QCOMPARE(Form2->RadioGroup1Buttons->checkedId(), 2);
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("7"));
    }

    void TypingKeepsOnlyDigits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::newRow("letter between digits") << "12a3"
                                               << "123";
        QTest::newRow("minus sign") << "-5"
                                    << "5";
        // Example: of ř, 5 and ů only 5 is a digit, so each letter is dropped as soon as it is
        // typed and the field holds "5".
        QTest::newRow("accented letters") << "ř5ů"
                                          << "5";
        QTest::newRow("space") << "1 0"
                               << "10";
        // The text is kept as characters, not parsed as a number, so leading zeros remain.
        QTest::newRow("leading zeros stay") << "007"
                                            << "007";
    }
    void TypingKeepsOnlyDigits() {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        OpenWithNotificationsOn();
        // Clearing first makes the final text exactly what the filter kept from the typed string.
        Form2->Edit1->clear();
        Form2->Edit1->setFocus();
        // A character outside the digits is gone as soon as it is typed.
        for (const QChar character : typed) {
            // Characters go in one at a time, so the check below runs after every keystroke and
            // not only at the end.
            TypeInto(Form2->Edit1, QString(character));
            // The pattern \D matches any character that is not a digit. On failure, the current
            // field text is printed.
            QVERIFY2(!Form2->Edit1->text().contains(QRegularExpression(QStringLiteral("\\D"))),
                     qPrintable(Form2->Edit1->text()));
        }
        QCOMPARE(Form2->Edit1->text(), field);
    }

    // The field has no length limit: a megabyte of text keeps every digit.
    void PastingKeepsTheDigitsInOrder_data() {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("bytes");
        // A bytes value of 0 means the piece is pasted once, with no doubling.
        QTest::newRow("short") << QString::fromUtf8("1a2 b-3ž4") << "1234" << 0;
        QTest::newRow("1 MB") << QString::fromUtf8("1a2 b-3ž4ř\t5ů67x8 9-0") << "1234567890"
                              << 1'000'000;
    }
    void PastingKeepsTheDigitsInOrder() {
        QFETCH(QString, piece);
        QFETCH(QString, digits);
        QFETCH(int, bytes);
        QString pasted = piece;
        QString kept = digits;
        // The piece and its digits double together until the UTF-8 size reaches the target. For 1
        // MB, the 28-byte piece doubles 16 times to 1,835,008 bytes, and the expected digits
        // become "1234567890" repeated 65,536 times.
        while (pasted.toUtf8().size() < bytes) {
            pasted += pasted;
            kept += kept;
        }
        OpenWithNotificationsOn();
        // Selecting everything first makes the paste replace the field's text instead of inserting
        // into it.
        Form2->Edit1->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        Form2->Edit1->paste();
        // The sizes are compared first so that a mismatch reports two lengths. The check below
        // uses == so that a failure does not print a megabyte of text.
        QCOMPARE(Form2->Edit1->text().size(), kept.size());
        QVERIFY(Form2->Edit1->text() == kept);
    }

    void TabIntoTheFieldSelectsItSoADigitReplacesIt() {
        OpenWithNotificationsOn();
        Form2->activateWindow();
        // Waiting for the window to become active makes the focus changes and key clicks act on a
        // real, focused window.
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form2->CheckBox1->setFocus(Qt::TabFocusReason);
        QStringList changes;
        connect(Form2->Edit1, &QLineEdit::textChanged, this,
                [&](const QString& text) { changes << text; });
        QTest::keyClick(Form2->CheckBox1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form2->Edit1);
        // The default X is "1". Entering the field with Tab selects all of it.
        QCOMPARE(Form2->Edit1->selectedText(), QStringLiteral("1"));
        QTest::keyClick(Form2->Edit1, Qt::Key_5);
        // Exactly one change, to "5", shows that the digit replaced the selection in one step
        // instead of producing "15".
        QCOMPARE(changes, QStringList{QStringLiteral("5")});
    }

    void ClickIntoTheFieldDoesNotSelect() {
        OpenWithNotificationsOn();
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form2->Edit1->setText(QStringLiteral("123"));
        // A point inside the field. Focus that comes from a mouse click must leave the text
        // unselected.
        QTest::mouseClick(Form2->Edit1, Qt::LeftButton, {}, QPoint(60, 10));
        QCOMPARE(QApplication::focusWidget(), Form2->Edit1);
        QVERIFY(!Form2->Edit1->hasSelectedText());
    }

    void WindowRegainingFocusSelectsTheField() {
        OpenWithNotificationsOn();
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form2->Edit1->setText(QStringLiteral("42"));
        QTest::mouseClick(Form2->Edit1, Qt::LeftButton, {}, QPoint(60, 10));
        QVERIFY(!Form2->Edit1->hasSelectedText());
        // Switching to Form1 and back must select the field again, even though the last click had
        // left it unselected.
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QCOMPARE(QApplication::focusWidget(), Form2->Edit1);
        QCOMPARE(Form2->Edit1->selectedText(), QStringLiteral("42"));
    }

    void FirstOpenFocusesTheCheckBoxThenTheLastControl() {
        // On the first open, focus goes to the check box. After that, the window reopens on the
        // control that last had focus, here the field.
        Form1->Button2Click();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QCOMPARE(QApplication::focusWidget(), Form2->CheckBox1);
        Form2->CheckBox1->setChecked(true);
        Form2->Edit1->setFocus(Qt::TabFocusReason);
        Form2->close();
        QVERIFY(!Form2->isVisible());
        Form1->Button2Click();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QCOMPARE(QApplication::focusWidget(), Form2->Edit1);
    }

    // The stage's view reads the live controls, and its actions act as the user's would.
    void SettingsViewReadsAndDrivesTheControls() {
        // The view is built with no arguments and reads the global Form2, so the changes to the
        // controls below show up in it.
        TForm2Settings settings;
        QCOMPARE(settings.NotifyOn(), false);
        // -1 means no unit button is checked at the start.
        QCOMPARE(settings.UnitIndex(), -1);
        QCOMPARE(settings.XText(), std::string("1"));
        Form2->CheckBox1->setChecked(true);
        Form2->RadioGroup1Buttons->button(3)->setChecked(true);
        Form2->Edit1->setText(QStringLiteral("05"));
        QCOMPARE(settings.NotifyOn(), true);
        QCOMPARE(settings.UnitIndex(), 3);
        QCOMPARE(settings.XText(), std::string("05"));

        // Unchecking through the view has the same effects as a user's click, so the dependent
        // controls become disabled as well.
        settings.UncheckNotifyOn();
        QCOMPARE(Form2->CheckBox1->isChecked(), false);
        QVERIFY(!Form2->RadioGroup1->isEnabled());
        QVERIFY(!Form2->Edit1->isEnabled());
        settings.SetXText("1");
        QCOMPARE(Form2->Edit1->text(), QStringLiteral("1"));
    }

    void ClosingOnlyHides() {
        Form2->ShowWindow();
        Form2->CheckBox1->setChecked(true);
        // close() returns true, yet the window is only hidden. No program end is counted, and the
        // check box keeps its state.
        QVERIFY(Form2->close());
        QVERIFY(!Form2->isVisible());
        QVERIFY(Form1->isVisible());
        QCOMPARE(Forms->ProgramEnds, 0);
        QVERIFY(Form2->CheckBox1->isChecked());
    }

private:
    // Held in an optional so that init and cleanup decide when the fixture is built and destroyed.
    std::optional<test::TForms> Forms;
};

QTEST_MAIN(TSettingsWindowTest)
#include "SettingsWindowTest.moc"

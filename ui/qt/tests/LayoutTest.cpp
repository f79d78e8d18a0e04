/*
 * Checks how start-up lays out Form1 and Form2: each window's fixed size, title, flags and font,
 * and each control's class, text, font size, enabled state and place. It also checks tab order,
 * the radio items of Form2's group, and how Form1 widens once the uptime display needs more than
 * two digits of days, then returns to the same geometry. init builds a fresh TForms before each
 * test and cleanup destroys it, so changes one test makes do not reach the next. Helpers find
 * controls by object name, read text across widget kinds, and use font metrics to place each field
 * of the display's text relative to Label1's left edge.
 */
#include "DisplayLabel.h"
#include "Form1Layout.h"
#include "FormsFixture.h"
#include "WindowsFont.h"
#include "clock/UptimeBreakdown.h"

#include <QStyle>
#include <QtTest>
#include <cmath>
#include <limits>
#include <utility>

using namespace tikomer;

namespace {

// Any window name other than "Form1" selects Form2. findChild searches all descendants, so
// controls nested in RadioGroup1 are found too. It returns null for an unknown name, which
// Controls checks before using the result.
QWidget* Control(const QString& window, const QString& name) {
    QWidget* form = window == QLatin1String("Form1") ? static_cast<QWidget*>(Form1) : Form2;
    return form->findChild<QWidget*>(name);
}

// TDisplayLabel is tried first, with its own text(). QAbstractButton covers push buttons, check
// boxes and radio buttons. A widget matching none of these, such as the QFrame Bevel1, gives an
// empty string, which is what its row in Controls expects.
QString TextOf(const QWidget* control) {
    if (const auto* display = qobject_cast<const TDisplayLabel*>(control)) {
        return display->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    return {};
}

// Names the controls in the order in which Tab visits them, from the window's first.
QStringList TabOrder(QWidget* window, int steps) {
    // If the window never becomes active, a one-entry list comes back, so the caller's comparison
    // fails with a readable value instead of going on with focus elsewhere.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        return {QStringLiteral("window not active")};
    }
    QStringList visited;
    // Each step records the focused control before pressing Tab, so the first entry is where focus
    // starts. Asking for one step more than there are stops shows whether Tab wraps back to the
    // start.
    for (int step = 0; step < steps; ++step) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return visited;
}

QString DisplayAt(TTickCount days, TTickCount rest) {
    // Builds the text the display shows after `days` whole days plus `rest` milliseconds of
    // uptime, going through the same breakdown and formatting the program uses.
    return QString::fromStdString(FormatUptime(BreakDownTicks(days * MillisecondsPerDay + rest)));
}

// The last whole second of a day, so DisplayAt(n, LastSecondOfADay) is the latest reading that
// still shows n days.
constexpr TTickCount LastSecondOfADay = MillisecondsPerDay - MillisecondsPerSecond;

// Every place and size of Form1 and its controls.
QList<QRect> Form1Geometry() {
    // The window's own rectangle comes first, then every descendant's in findChildren order. That
    // order stays the same while the widget tree is unchanged, so two lists taken at different
    // times compare control by control.
    QList<QRect> geometry{Form1->geometry()};
    for (const QWidget* control : Form1->findChildren<QWidget*>()) {
        geometry << control->geometry();
    }
    return geometry;
}

// Where field `index` (0 days, 1 hours, ...) of the display's text lies across Form1: its left and
// right edges.
std::pair<double, double> FieldSpan(const QString& text, int index) {
    // Splits on ':' and measures everything before the field, including the colon that ends the
    // previous field. For example, text "12:03:04:05" with index 2 gives before = "12:03:", so
    // left is Label1's x plus the advance of "12:03:", and right adds the advance of "04". Index 0
    // leaves before empty, so left is Label1's x.
    const QStringList fields = text.split(QLatin1Char(':'));
    // QFontMetricsF keeps fractional advances, so rounding does not build up across the fields.
    const QFontMetricsF metrics(Form1->Label1->font());
    const QString before =
        fields.mid(0, index).join(QLatin1Char(':')) + (index > 0 ? QStringLiteral(":") : QString());
    const double left = Form1->Label1->x() + metrics.horizontalAdvance(before);
    return {left, left + metrics.horizontalAdvance(fields[index])};
}

double FieldCentre(const QString& text, int index) {
    const auto [left, right] = FieldSpan(text, index);
    return (left + right) / 2;
}

double Centre(const QWidget* control) {
    // Divides by 2.0, so an odd width gives a half-pixel centre rather than rounding down.
    return control->x() + control->width() / 2.0;
}

} // namespace

class TLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Runs once for all tests. With TIKOMER_FALLBACK_FONT, registering a missing file must not
        // yield Tahoma, so the fallback face is the one in use; otherwise the default registration
        // must yield Tahoma, which the exact pixel sizes checked in Controls rely on.
        SetUpApplication();
#ifdef TIKOMER_FALLBACK_FONT
        // As on a desktop without Wine's Tahoma.
        QVERIFY(RegisterWindowsFont(QStringLiteral("/nonexistent/tahoma.ttf")) !=
                QStringLiteral("Tahoma"));
#else
        QCOMPARE(RegisterWindowsFont(), QStringLiteral("Tahoma"));
#endif
    }
    void init() {
        // A fresh pair of windows for each test, since LongUptimes and Form2TabOrder change sizes,
        // checks and focus.
        Forms.emplace();
    }
    void cleanup() {
        // Resetting the optional runs ~TForms, which destroys both forms before the next init
        // creates them again.
        Forms.reset();
    }

    void Windows_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("clientSize");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        // The sizes are client sizes; Form2 exists from start-up but stays hidden until it is
        // asked for.
        QTest::newRow("Form1") << "Form1" << QSize(183, 90) << "Tikomer:" << true;
        QTest::newRow("Form2") << "Form2" << QSize(142, 152) << "Upozorňování" << false;
    }
    void Windows() {
        QFETCH(QString, window);
        QFETCH(QSize, clientSize);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        QWidget* form = window == QLatin1String("Form1") ? static_cast<QWidget*>(Form1) : Form2;
        QCOMPARE(form->size(), clientSize);
        // Minimum and maximum equal to the size means the window cannot be resized.
        QCOMPARE(form->minimumSize(), clientSize);
        QCOMPARE(form->maximumSize(), clientSize);
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->isVisible(), visible);
        const Qt::WindowFlags flags = form->windowFlags();
        QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), true);
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), false);
        QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), false);
        QCOMPARE(flags.testFlag(Qt::WindowContextHelpButtonHint), false);
        // CustomizeWindowHint is needed so the hints that are off really turn those buttons off,
        // instead of the window system's default set being used.
        QCOMPARE(flags.testFlag(Qt::CustomizeWindowHint), true);
        // Both are normal windows: the window manager may hide a utility window with its program.
        QCOMPARE(form->windowType(), Qt::Window);
        QCOMPARE(form->font(), WindowsFont(11));
        QVERIFY(form->autoFillBackground());
        // Filled with the Button palette role rather than the default window colour.
        QCOMPARE(form->backgroundRole(), QPalette::Button);
    }

    // Every control of both windows as the layout gives it. Labels size themselves to their
    // text, so for them the place is checked and the size must hold the text inside the window.
    void Controls_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("enabled");
        auto row = [](const char* window, const char* name, const char* className, QRect geometry,
                      const char* text, int pixelSize, bool enabled) {
            // Each row is named "window.name", for example "Form1.Label1", so a failure points at
            // one control.
            QTest::addRow("%s.%s", window, name)
                << QString::fromUtf8(window) << QString::fromUtf8(name)
                << QString::fromUtf8(className) << geometry << QString::fromUtf8(text) << pixelSize
                << enabled;
        };
        row("Form1", "Label1", "tikomer::TDisplayLabel", {4, 19, 169, 39}, "00:00:00:00", 32, true);
        row("Form1", "Label2", "QLabel", {4, 3, 144, 23}, "Windows již běží:", 19, true);
        row("Form1", "Label3", "QLabel", {12, 54, 19, 13}, "Dny", 11, true);
        row("Form1", "Label4", "QLabel", {51, 54, 33, 13}, "Hodiny", 11, true);
        row("Form1", "Label5", "QLabel", {97, 54, 32, 13}, "Minuty", 11, true);
        row("Form1", "Label6", "QLabel", {137, 54, 41, 13}, "Sekundy", 11, true);
        row("Form1", "Button1", "QPushButton", {102, 71, 30, 17}, "Tray", 11, true);
        row("Form1", "Button2", "QPushButton", {9, 71, 87, 17}, "Upozorňování", 11, true);
        row("Form1", "Button4", "QPushButton", {140, 71, 35, 17}, "Konec", 11, true);
        // Every Form2 control except CheckBox1 starts disabled.
        row("Form2", "Bevel1", "QFrame", {8, 120, 129, 26}, "", 11, false);
        row("Form2", "Label1", "QLabel", {16, 126, 17, 13}, "X =", 11, false);
        row("Form2", "RadioGroup1", "QGroupBox", {8, 31, 129, 82}, "Každých:", 11, false);
        row("Form2", "CheckBox1", "QCheckBox", {8, 8, 97, 17}, "Upozorňovat", 11, true);
        row("Form2", "Edit1", "tikomer::TXEdit", {40, 124, 81, 21}, "1", 11, false);
    }
    void Controls() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, enabled);
        QWidget* control = Control(window, name);
        QVERIFY(control != nullptr);
        QCOMPARE(QString::fromUtf8(control->metaObject()->className()), className);
        QCOMPARE(TextOf(control), text);
#ifdef TIKOMER_FALLBACK_FONT
        // With the fallback face, sizes may come down by up to a quarter. For example, 32 gives 24
        // to 32, and 11 gives 8 to 11, because 11 * 3 / 4 is 8 in integer division.
        QVERIFY(control->font().pixelSize() <= pixelSize);
        QVERIFY(control->font().pixelSize() >= pixelSize * 3 / 4);
#else
        QCOMPARE(control->font().pixelSize(), pixelSize);
#endif
        QCOMPARE(control->font().bold(), false);
        QCOMPARE(control->font().italic(), false);
        QCOMPARE(control->isEnabled(), enabled);
        // Controls that are not labels must match the whole rectangle, and the test ends for them
        // here.
        if (qobject_cast<QLabel*>(control) == nullptr &&
            qobject_cast<TDisplayLabel*>(control) == nullptr) {
            QCOMPARE(control->geometry(), geometry);
            return;
        }
        // Labels size themselves to their text, so only the top-left corner is fixed. The size
        // must hold the single-line text, and the label must lie wholly inside its window.
        QCOMPARE(control->pos(), geometry.topLeft());
        const QSize textSize = QFontMetrics(control->font()).size(Qt::TextSingleLine, text);
        QVERIFY2(control->width() >= textSize.width() && control->height() >= textSize.height(),
                 qPrintable(QStringLiteral("text %1x%2 in label %3x%4")
                                .arg(textSize.width())
                                .arg(textSize.height())
                                .arg(control->width())
                                .arg(control->height())));
        QVERIFY(control->window()->rect().contains(control->geometry()));
    }

    // The four small labels name the display's fields side by side, each whole inside the window.
    void SmallLabelsStandApartInsideTheWindow() {
        const QList<QLabel*> labels{Form1->Label3, Form1->Label4, Form1->Label5, Form1->Label6};
        for (int index = 0; index < labels.size(); ++index) {
            QVERIFY(Form1->rect().contains(labels[index]->geometry()));
            if (index > 0) {
                // QRect::right() is x + width - 1, so right() < next x means the two labels share
                // no pixel column, though they may touch.
                QVERIFY2(labels[index - 1]->geometry().right() < labels[index]->x(),
                         qPrintable(labels[index]->text()));
            }
        }
        QVERIFY(Form1->rect().contains(Form1->Label1->geometry()));
        QVERIFY(Form1->rect().contains(Form1->Label2->geometry()));
    }

    // From 100 days on the window widens with the display, while the program runs.
    void LongUptimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("extraDigits");
        QTest::newRow("99 days") << DisplayAt(99, LastSecondOfADay) << 0;
        QTest::newRow("100 days") << DisplayAt(100, 5 * MillisecondsPerSecond) << 1;
        QTest::newRow("1000 days") << DisplayAt(1'000, LastSecondOfADay) << 2;
        QTest::newRow("10000 days") << DisplayAt(10'000, LastSecondOfADay) << 3;
        QTest::newRow("53375 days") << DisplayAt(53'375, LastSecondOfADay) << 3;
        QTest::newRow("largest tick count")
            << QString::fromStdString(
                   FormatUptime(BreakDownTicks(std::numeric_limits<TTickCount>::max())))
            << 10;
    }
    void LongUptimes() {
        QFETCH(QString, text);
        QFETCH(int, extraDigits);
        // The baseline is the last second of day 99: the widest reading that still uses two digits
        // of days. The geometry and each caption's offset from its field's centre are kept for
        // comparison.
        Form1->Label1->ShowText(DisplayAt(99, LastSecondOfADay));
        const QList<QRect> twoDigits = Form1Geometry();
        QList<double> twoDigitOffsets;
        const QList<QLabel*> captions{Form1->Label3, Form1->Label4, Form1->Label5, Form1->Label6};
        for (int field = 0; field < captions.size(); ++field) {
            twoDigitOffsets << Centre(captions[field]) - FieldCentre(Form1->Label1->text(), field);
        }

        Form1->Label1->ShowText(text);
        // The width Form1 gains for `extraDigits` more digits in the display's font. It must be
        // positive exactly when there are extra digits.
        const int growth = TForm1Layout::Growth(Form1->Label1->font(), extraDigits);
        QCOMPARE(growth > 0, extraDigits > 0);
        // A shown window takes its new size when the window system has made it.
        QTRY_COMPARE(Form1->size(), QSize(183 + growth, 90));
        QCOMPARE(Form1->minimumSize(), Form1->maximumSize());

        // The whole text inside the display, and the display inside the window.
        const QFontMetrics metrics(Form1->Label1->font());
        // Both the advance and the bounding rectangle must fit, since a glyph can reach past its
        // advance on the right.
        QVERIFY2(Form1->Label1->width() >= metrics.horizontalAdvance(text) &&
                     Form1->Label1->width() >= metrics.boundingRect(text).right() + 1,
                 qPrintable(QStringLiteral("text %1 px wide in a label of %2 px")
                                .arg(metrics.horizontalAdvance(text))
                                .arg(Form1->Label1->width())));
        QVERIFY(Form1->rect().contains(Form1->Label1->geometry()));

        // Each caption under its field, as far off its middle as with two digits of days.
        for (int field = 0; field < captions.size(); ++field) {
            const double offset = Centre(captions[field]) - FieldCentre(text, field);
            // A caption may drift by at most one pixel from where it sat over the same field with
            // two digits of days.
            QVERIFY2(std::abs(offset - twoDigitOffsets[field]) <= 1.0,
                     qPrintable(QStringLiteral("%1 off by %2, with two digits %3")
                                    .arg(captions[field]->text())
                                    .arg(offset)
                                    .arg(twoDigitOffsets[field])));
            // The caption's centre must also fall strictly inside its field's span, not just keep
            // its offset.
            const auto [left, right] = FieldSpan(text, field);
            QVERIFY(Centre(captions[field]) > left && Centre(captions[field]) < right);
        }

        // Nothing overlaps but what the layout lays over the display: captions side by side above
        // the buttons, buttons side by side, everything inside the window.
        const QList<QWidget*> row{Form1->Button2, Form1->Button1, Form1->Button4};
        // Checks two rows in left-to-right order: the four captions, then the buttons Button2,
        // Button1, Button4.
        for (const QList<QWidget*>& line :
             {QList<QWidget*>(captions.begin(), captions.end()), row}) {
            for (int index = 0; index < line.size(); ++index) {
                QVERIFY(Form1->rect().contains(line[index]->geometry()));
                if (index > 0) {
                    QVERIFY(line[index - 1]->geometry().right() < line[index]->x());
                }
            }
        }
        for (const QLabel* caption : captions) {
            // Button1's top stands for the button row; all three buttons share y = 71 in the
            // layout rows above.
            QVERIFY(caption->geometry().bottom() < Form1->Button1->y());
        }
        QVERIFY(Form1->rect().contains(Form1->Label2->geometry()));

        // Back under 100 days, as after a jump of the clock, the window is as laid out.
        Form1->Label1->ShowText(DisplayAt(99, LastSecondOfADay));
        // After returning to two digits of days, every rectangle must match the baseline exactly,
        // window included.
        QTRY_COMPARE(Form1Geometry(), twoDigits);
    }

    // Under 100 days the window keeps the layout's places whatever the display shows.
    void ShortUptimesKeepTheLayout() {
        // The readings cover zero days, one digit and two digits of days; none of them may move or
        // resize anything.
        const QList<QRect> created = Form1Geometry();
        for (const QString& text :
             {DisplayAt(0, 0), DisplayAt(9, LastSecondOfADay), DisplayAt(99, LastSecondOfADay)}) {
            Form1->Label1->ShowText(text);
            QCOMPARE(Form1Geometry(), created);
        }
    }

    // The radio group's items: one column, in order, inside the group, none clipping its text.
    void RadioItems() {
        const QStringList texts{"X sekund", "X minut", "X hodin", "X dnů"};
        QCOMPARE(Form2->RadioGroup1Buttons->buttons().size(), texts.size());
        // -1 means no item is checked at start.
        QCOMPARE(Form2->RadioGroup1Buttons->checkedId(), -1);
        // The first item must start below the top of the group's contents rect, which lies under
        // the title; each later item must start below the previous one's bottom.
        int previousBottom = Form2->RadioGroup1->contentsRect().top();
        for (int index = 0; index < texts.size(); ++index) {
            // Items are looked up by id, so the ids must run 0 to 3 in the order of the texts.
            QAbstractButton* item = Form2->RadioGroup1Buttons->button(index);
            QVERIFY(item != nullptr);
            QCOMPARE(item->text(), texts[index]);
            QCOMPARE(item->parentWidget(), Form2->RadioGroup1);
            QVERIFY(!item->isChecked());
            QVERIFY(item->geometry().top() >= previousBottom);
            QVERIFY(Form2->RadioGroup1->contentsRect().contains(item->geometry()));
            QVERIFY(item->width() >= item->sizeHint().width());
            // The focus frame's margin may go; the indicator and the text must fit whole.
            const int indicator = item->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight);
            QVERIFY(item->height() >= std::max(indicator, item->fontMetrics().height()));
            // bottom() is inclusive, hence + 1.
            previousBottom = item->geometry().bottom() + 1;
        }
    }

    // The buttons draw their captions whole at their small sizes.
    void ButtonsHoldTheirCaptions() {
        for (QPushButton* button : {Form1->Button1, Form1->Button2, Form1->Button4}) {
            const int textWidth = QFontMetrics(button->font()).horizontalAdvance(button->text());
            // Leaves at least 4 pixels beyond the caption's advance for the button's frame.
            QVERIFY2(textWidth + 4 <= button->width(), qPrintable(button->text()));
        }
    }

    void Form1TabOrderStartsOnTray() {
        // Four steps over three buttons: the fourth landing on Button1 again shows that Tab wraps
        // within Form1.
        QCOMPARE(TabOrder(Form1, 4), QStringList({"Button1", "Button2", "Button4", "Button1"}));
    }

    void Form2TabOrder() {
        // The check box is checked so that the other controls can be enabled and take focus. Item
        // 1 is checked because only the checked item of an exclusive group is a Tab stop.
        Form2->CheckBox1->setChecked(true);
        Form2->RadioGroup1Buttons->button(1)->setChecked(true);
        Form2->ShowWindow();
        Form2->RadioGroup1Buttons->button(1)->setFocus(Qt::OtherFocusReason);
        QCOMPARE(TabOrder(Form2, 4),
                 QStringList({"RadioGroup1Item1", "CheckBox1", "Edit1", "RadioGroup1Item1"}));
    }

private:
    // Held in an optional so that init and cleanup can build and destroy the forms around each
    // test.
    std::optional<test::TForms> Forms;
};

QTEST_MAIN(TLayoutTest)
#include "LayoutTest.moc"

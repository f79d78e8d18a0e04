/*
 * Qt Test case that builds fresh forms through test::TForms before each test and shows Form2, then
 * walks Qt's accessibility interfaces. It checks that both forms are windows named by their
 * captions and that every node is named, with the bevel absent. It also checks that the X field's
 * name comes from its label and that message boxes are alerts holding their text exactly once.
 * Finally it checks that the display's name follows its shown text. CollectTree also checks that
 * parent links and child indices agree, and WithBox runs its checks while a box is open.
 */
#include "FormsFixture.h"

#include <QAccessible>
#include <QtTest>
#include <functional>

using namespace tikomer;

namespace {

QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Every object under `node`, checking on the way that each names `node` its parent and is found
// at its own index: a child list that skips an object must stay consistent.
void CollectTree(QAccessibleInterface* node, QList<QAccessibleInterface*>& found) {
    // Recurses depth-first; the QVERIFY and QCOMPARE failures return only from the current call,
    // leaving `found` partly filled.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        QVERIFY(child != nullptr);
        QCOMPARE(child->parent(), node);
        QCOMPARE(node->indexOfChild(child), i);
        found << child;
        CollectTree(child, found);
    }
}

// Runs `whileOpen` on the box that `kind` and `text` open, then closes it.
void WithBox(TBoxKind kind, const char* text, const std::function<void(QMessageBox&)>& whileOpen) {
    // A zero-delay timer fires only when an event loop runs, here the one ShowBox runs while the
    // box is up; the lambda refers to `whileOpen` through this frame, which is still live then.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = test::OpenBox();
        if (box == nullptr) {
            // QFAIL returns from the lambda, not from the test function, so callers need their own
            // sign that the checks ran.
            QFAIL("no box open");
        }
        whileOpen(*box);
        // Closing the box ends ShowBox's loop, so the call at 646 returns.
        box->done(0);
    });
    Form1->Boxes().ShowBox(kind, text);
}

} // namespace

class TAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }
    void init() {
        Forms.emplace();
        // The shown window gives its controls screen positions, which childAt at 693 relies on.
        Form2->ShowWindow();
    }
    void cleanup() { Forms.reset(); }

    void FormsAreWindowsNamedByTheirCaptions_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Form1") << "Form1"
                               << "Tikomer:";
        QTest::newRow("Form2") << "Form2" << QString::fromUtf8("Upozorňování");
    }
    void FormsAreWindowsNamedByTheirCaptions() {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QAccessibleInterface* window =
            Interface(form == QLatin1String("Form1") ? static_cast<QWidget*>(Form1)
                                                     : static_cast<QWidget*>(Form2));
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), caption);
    }

    // A reader finds every control by its name; the bevel only draws a border and is left out.
    void EveryObjectOfTheFormsIsNamedAndTheBevelIsLeftOut() {
        for (QWidget* form : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)}) {
            QList<QAccessibleInterface*> tree;
            CollectTree(Interface(form), tree);
            QVERIFY(!tree.isEmpty());
            for (QAccessibleInterface* node : tree) {
                // The object name in the failure message tells which node has no name.
                QVERIFY2(!node->text(QAccessible::Name).isEmpty(),
                         qPrintable(node->object()->objectName()));
                QVERIFY(node->object() != Form2->Bevel1);
            }
        }
        // Nor is it found by pointing at it.
        const QPoint inBevel = Form2->Bevel1->mapToGlobal(QPoint(2, 2));
        QCOMPARE(Interface(Form2)->childAt(inBevel.x(), inBevel.y()), nullptr);
    }

    void XFieldIsNamedByItsLabel() {
        QAccessibleInterface* field = Interface(Form2->Edit1);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("X ="));
        // Exactly one label relation is expected, the one that setBuddy in the form's constructor
        // sets up.
        const auto labels = field->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->object(), Form2->Label1);
    }

    // A reader reads an alert's name, description and labels: the text is in one of them only.
    void BoxIsAnAlertThatHoldsItsTextOnce_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("error") << int(bkError) << "Error" << QString::fromUtf8("X nemůže být 0!");
        QTest::newRow("information") << int(bkInformation) << "Information"
                                     << QString::fromUtf8("Upozornění: Uběhlo 5 minut.");
    }
    void BoxIsAnAlertThatHoldsItsTextOnce() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // Set only at the end of the lambda, so any failed check inside it leaves this false and
        // QVERIFY at 738 fails.
        bool checked = false;
        WithBox(static_cast<TBoxKind>(kind), text.toUtf8().constData(), [&](QMessageBox& box) {
            QAccessibleInterface* alert = Interface(&box);
            QCOMPARE(alert->role(), QAccessible::AlertMessage);
            QCOMPARE(alert->text(QAccessible::Name), caption);
            // The list starts with the alert itself, so its own name and description are searched
            // too.
            QList<QAccessibleInterface*> nodes{alert};
            CollectTree(alert, nodes);
            QStringList holding;
            for (QAccessibleInterface* node : nodes) {
                for (const QAccessible::Text part : {QAccessible::Name, QAccessible::Description}) {
                    if (node->text(part).contains(text)) {
                        // Each place the text appears is recorded, for example "description of a"
                        // plus the role number; the expected list has a single entry, the name of
                        // a StaticText node.
                        holding << QStringLiteral("%1 of a %2")
                                       .arg(part == QAccessible::Name ? "name" : "description")
                                       .arg(node->role());
                    }
                }
            }
            QCOMPARE(holding,
                     QStringList{QStringLiteral("name of a %1").arg(QAccessible::StaticText)});
            checked = true;
        });
        QVERIFY(checked);
    }

    void DisplaysNameIsTheTextItShows() {
        QAccessibleInterface* display = Interface(Form1->Label1);
        QCOMPARE(display->role(), QAccessible::StaticText);
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("00:00:00:00"));
        // After this the label no longer shows the starting text (746), and the name must follow
        // the new text rather than the value read at 744.
        Forms->Fake->Fire();
        QVERIFY(Form1->Label1->text() != QStringLiteral("00:00:00:00"));
        QCOMPARE(display->text(QAccessible::Name), Form1->Label1->text());
    }

private:
    // Held in an optional so that init and cleanup can build and destroy the fixture for each
    // test.
    std::optional<test::TForms> Forms;
};

QTEST_MAIN(TAccessibilityTest)
#include "AccessibilityTest.moc"

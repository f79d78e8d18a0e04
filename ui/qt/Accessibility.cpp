#include "Accessibility.h"

#include "DisplayLabel.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QMessageBox>
#include <algorithm>
#include <vector>

namespace tikomer {

namespace {

// A top-level form: a window, not Qt's plain client area. Its bare frames (the bevel) draw only
// a border and have nothing to tell, so they are left out of its children.
class TAccessibleForm final : public QAccessibleWidget {
public:
    explicit TAccessibleForm(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size())
                   ? children[static_cast<std::size_t>(index)]
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        const auto found = std::find(children.begin(), children.end(), child);
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

private:
    static bool IsBareFrame(const QObject* object) {
        return object->metaObject() == &QFrame::staticMetaObject;
    }

    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child != nullptr && !IsBareFrame(child->object())) {
                children.push_back(child);
            }
        }
        return children;
    }
};

// A box as an alert, which a reader announces with its name and the labels inside it as it comes
// up. The text stays only in the box's label: as the alert's description as well, it was read
// twice.
class TAccessibleBox final : public QAccessibleWidget {
public:
    explicit TAccessibleBox(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
};

// The display's name is the text it shows; each reading is noted, so that the display tells the
// reader once when it changes (TDisplayLabel::ShowText).
class TAccessibleDisplay final : public QAccessibleWidget {
public:
    explicit TAccessibleDisplay(TDisplayLabel* display)
        : QAccessibleWidget(display, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) {
            return QAccessibleWidget::text(kind);
        }
        auto* display = static_cast<TDisplayLabel*>(widget());
        display->NameRead();
        return display->text();
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

// Asked for each class of an object, the most derived first, after Qt's own widgets' factory.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(TForm1::staticMetaObject.className()) ||
        className == QLatin1String(TForm2::staticMetaObject.className())) {
        return new TAccessibleForm(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String(QMessageBox::staticMetaObject.className())) {
        return new TAccessibleBox(static_cast<QMessageBox*>(object));
    }
    if (className == QLatin1String(TDisplayLabel::staticMetaObject.className())) {
        return new TAccessibleDisplay(static_cast<TDisplayLabel*>(object));
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(CreateInterface);
}

} // namespace tikomer

#include "DisplayLabel.h"

#include <QAccessible>

namespace tikomer {

TDisplayLabel::TDisplayLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    // QLabel::setText tells readers of a new name on every change while the label has no
    // accessible name of its own. This one is never read out: the display's accessible interface
    // answers with the text shown (Accessibility.cpp).
    setAccessibleName(text);
    setText(text);
}

void TDisplayLabel::ShowText(const QString& text) {
    if (text == this->text()) {
        return;
    }
    setText(text);
    if (ReaderHasName) {
        ReaderHasName = false;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    emit Shown(text);
}

} // namespace tikomer

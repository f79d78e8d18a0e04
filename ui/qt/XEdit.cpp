/*
 * Overrides QLineEdit so that SetText skips text it already holds, and a focus-in from window
 * activation selects all.
 */
#include "XEdit.h"

#include <QFocusEvent>

namespace tikomer {

void TXEdit::SetText(const QString& text) {
    if (text != this->text()) {
        setText(text);
    }
}

void TXEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason) {
        selectAll();
    }
}

} // namespace tikomer

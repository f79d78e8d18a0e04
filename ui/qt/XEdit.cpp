#include "XEdit.h"

#include <QFocusEvent>

namespace tikomer {

void TXEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason) {
        selectAll();
    }
}

} // namespace tikomer

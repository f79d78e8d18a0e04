#pragma once

#include <QLineEdit>

namespace tikomer {

// A one-line edit that selects its whole text whenever it is entered other than by a click: by
// Tab (which QLineEdit handles already) and also when its window regains the focus with the
// field as its focused control.
class TXEdit final : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // As setText, but the text it already holds changes nothing: no change signal, and the caret,
    // the selection and the undo history stay.
    void SetText(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace tikomer

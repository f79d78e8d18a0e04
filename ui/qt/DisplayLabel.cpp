#include "DisplayLabel.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace tikomer {

namespace {

// A plain label's text: left-aligned, centred vertically.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight;

} // namespace

TDisplayLabel::TDisplayLabel(const QString& text, QWidget* parent) : QWidget(parent), Text(text) {
    // The name is the text shown, which the display's accessible interface answers with
    // (Accessibility.cpp); set here, it keeps Qt from telling readers of a new name itself.
    setAccessibleName(text);
}

void TDisplayLabel::ShowText(const QString& text) {
    if (text == Text) {
        return;
    }
    const QRect changed = ChangedArea(Text, text);
    Text = text;
    repaint(changed);
    if (ReaderHasName) {
        ReaderHasName = false;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    emit Shown(text);
}

QSize TDisplayLabel::sizeHint() const {
    // As a plain label measures its text.
    return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), TextFlags, Text).size();
}

void TDisplayLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), TextFlags, palette(), isEnabled(), Text,
                          foregroundRole());
}

QRect TDisplayLabel::ChangedArea(const QString& before, const QString& after) const {
    const auto common = static_cast<qsizetype>(
        std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
        before.begin());
    const QFontMetrics metrics = fontMetrics();
    int inkLeft = 0;
    if (common < before.size()) {
        inkLeft = std::min(inkLeft, metrics.leftBearing(before[common]));
    }
    if (common < after.size()) {
        inkLeft = std::min(inkLeft, metrics.leftBearing(after[common]));
    }
    // One pixel more for antialiasing at the glyph's edge.
    const int left =
        contentsRect().left() + metrics.horizontalAdvance(after.left(common)) + inkLeft - 1;
    return rect().adjusted(std::max(left, 0), 0, 0, 0);
}

} // namespace tikomer

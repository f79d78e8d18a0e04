#pragma once

#include <QString>
#include <QWidget>

namespace tikomer {

// The live uptime, drawn as a plain label draws its text. A new second repaints at once only the
// digits that changed: the whole label's pixels, sent to an X server without shared memory, take
// a request too large to leave with the others, and the server, woken by it, can run before the
// rest reaches it. A screen reader gets the text shown as the label's name whenever it asks, but
// is not told of every change: a reader that speaks the uptime every second is unusable.
class TDisplayLabel final : public QWidget {
    Q_OBJECT

public:
    TDisplayLabel(const QString& text, QWidget* parent);

    QString text() const { return Text; }

    // Shows `text`. A reader that has read the name since the last change is told once that it
    // changed, so that it asks again instead of keeping the name it has; until it asks, it is told
    // nothing more.
    void ShowText(const QString& text);

    // A reader has just been given the name.
    void NameRead() { ReaderHasName = true; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // ShowText has shown a new text.
    void Shown(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the pixels of `before` and `after` can differ: from the first character that changed
    // to the right edge, widened by the ink that either glyph there draws left of its origin.
    QRect ChangedArea(const QString& before, const QString& after) const;

    QString Text;
    bool ReaderHasName = false;
};

} // namespace tikomer

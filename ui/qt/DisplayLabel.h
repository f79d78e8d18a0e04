#pragma once

#include <QLabel>

namespace tikomer {

// The live uptime. A screen reader gets the text shown as the label's name whenever it asks, but
// is not told of every change: a reader that speaks the uptime every second is unusable.
class TDisplayLabel final : public QLabel {
    Q_OBJECT

public:
    TDisplayLabel(const QString& text, QWidget* parent);

    // Shows `text`. A reader that has read the name since the last change is told once that it
    // changed, so that it asks again instead of keeping the name it has; until it asks, it is told
    // nothing more.
    void ShowText(const QString& text);

    // A reader has just been given the name.
    void NameRead() { ReaderHasName = true; }

signals:
    // ShowText has shown a new text.
    void Shown(const QString& text);

private:
    bool ReaderHasName = false;
};

} // namespace tikomer

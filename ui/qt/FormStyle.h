#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QRadioButton;
class QWidget;

namespace tikomer {

enum class TWindowListEntry { Own, None };

// A fixed-size window with a caption bar holding only a close button, the windows' font and the
// colour of a button face.
void SetUpToolWindow(QWidget& window, QSize clientSize, const QString& caption,
                     TWindowListEntry entry);

// A label at its place, sized to its text.
void PlaceLabel(QLabel& label, int left, int top);

// An item of a one-column radio group of four, spread evenly inside the group's frame.
void PlaceRadioItem(QRadioButton& item, int index);

// Shows a hidden window where it was, in front, and activates it; a window already visible is
// left alone.
void ShowHiddenWindow(QWidget& window);

} // namespace tikomer

/*
 * Records every control's place for two digits of days once, at construction. Fit then always
 * moves the controls from those recorded places, so repeated fits never add up, and Fit(0) puts
 * everything back. Growth is the width of "000…" minus that of "00". If a digit is 9 pixels wide,
 * Fit(1) widens the window by 9, moves the right captions by 9, and moves "Dny" and the buttons by
 * 4, since 9*1/2 is truncated.
 */
#include "Form1Layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace tikomer {

TForm1Layout::TForm1Layout(const TControls& controls)
    : Controls(controls), TwoDigitsClient(controls.Window->size()),
      TwoDigitsDisplay(controls.Display->geometry()) {
    Places.push_back({controls.DaysCaption, controls.DaysCaption->geometry(), 1});
    for (QWidget* caption : controls.CaptionsRightOfDays) {
        Places.push_back({caption, caption->geometry(), 2});
    }
    for (QWidget* button : controls.Buttons) {
        Places.push_back({button, button->geometry(), 1});
    }
}

int TForm1Layout::Growth(const QFont& displayFont, int extraDayDigits) {
    const QFontMetrics metrics(displayFont);
    return metrics.horizontalAdvance(QString(2 + extraDayDigits, QLatin1Char('0'))) -
           metrics.horizontalAdvance(QStringLiteral("00"));
}

void TForm1Layout::Fit(int extraDayDigits) {
    // FittedDigits starts at 0, so a first Fit(0) leaves the controls where they were created.
    if (extraDayDigits == FittedDigits) {
        return;
    }
    FittedDigits = extraDayDigits;
    const int growth = Growth(Controls.Display->font(), extraDayDigits);
    Controls.Window->setFixedSize(TwoDigitsClient + QSize(growth, 0));
    Controls.Display->setGeometry(TwoDigitsDisplay.adjusted(0, 0, growth, 0));
    for (const TPlace& place : Places) {
        place.Control->move(place.TwoDigits.topLeft() + QPoint(growth * place.HalvesMoved / 2, 0));
    }
}

} // namespace tikomer

#pragma once

#include <QRect>
#include <QSize>
#include <array>
#include <vector>

class QFont;
class QLabel;
class QWidget;

namespace tikomer {

// The main window for a display with more than two digits of days, from 100 days of uptime on.
// The window widens by the width of the extra digits in the display's font: the display grows by
// it, the captions of hours, minutes and seconds move right by it, "Dny" and the row of buttons by
// half of it, so that each caption stays centred under its field and the buttons under the
// display. With two digits every control stands where it was created.
class TForm1Layout {
public:
    struct TControls {
        QWidget* Window;
        QWidget* Display;
        QLabel* DaysCaption;
        std::array<QWidget*, 3> CaptionsRightOfDays;
        std::array<QWidget*, 3> Buttons;
    };

    // The places the controls stand at now are the places for two digits of days.
    explicit TForm1Layout(const TControls& controls);

    // Lays the window out for `extraDayDigits` digits of days beyond two.
    void Fit(int extraDayDigits);

    // Pixels by which `extraDayDigits` more digits widen a text in `displayFont`.
    static int Growth(const QFont& displayFont, int extraDayDigits);

private:
    struct TPlace {
        QWidget* Control;
        QRect TwoDigits;
        // The share of the growth that moves it, in halves: 1 moves it by half, 2 by all of it.
        int HalvesMoved;
    };

    TControls Controls;
    QSize TwoDigitsClient;
    QRect TwoDigitsDisplay;
    std::vector<TPlace> Places;
    int FittedDigits = 0;
};

} // namespace tikomer

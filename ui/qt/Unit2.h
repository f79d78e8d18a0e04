#pragma once

#include "notify/NotifyUnit.h"

#include <QWidget>
#include <array>
#include <iterator>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace tikomer {
class TXEdit;
}

// The notification settings window "Upozorňování": its controls are the settings the
// notification stage reads on every tick.
class TForm2 final : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    void FormCreate();
    void CheckBox1Click();
    void Edit1Change();

    // Makes the window visible; one already visible is left where it is, not raised, unless it
    // was minimised.
    void ShowWindow();

    QFrame* Bevel1;
    QLabel* Label1;
    QGroupBox* RadioGroup1;
    // Item i is the unit numbered i.
    std::array<QRadioButton*, std::size(tikomer::NotifyUnits)> RadioGroup1Items;
    QButtonGroup* RadioGroup1Buttons;
    QCheckBox* CheckBox1;
    tikomer::TXEdit* Edit1;

signals:
    // A control that the notification stage reads has changed.
    void SettingsChanged();
};

extern TForm2* Form2;

/*
 * Builds a small tool window with a check box, a group of radio buttons (one per entry of
 * NotifyUnits) and a one-line field labelled "X =". Ticking the box enables the group, the field,
 * its label and the bevel; unticking it disables them. Every edit of the field is passed through
 * KeepDigits and written back. Any change to the box, the radio selection or the field emits
 * SettingsChanged. The constructor connects the signals before it calls FormCreate, which sets the
 * controls' starting disabled state.
 */
#include "Unit2.h"

#include "FormStyle.h"
#include "XEdit.h"
#include "notify/XText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <limits>

// The constructor does not assign this pointer; it stays null until code outside this file sets
// it.
TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    tikomer::SetUpToolWindow(*this, QSize(142, 152), QString::fromUtf8("Upozorňování"),
                             tikomer::TWindowListEntry::None);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setGeometry(8, 120, 129, 26);

    Label1 = new QLabel(QStringLiteral("X ="), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    tikomer::PlaceLabel(*Label1, 16, 126);

    RadioGroup1 = new QGroupBox(QString::fromUtf8("Každých:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(8, 31, 129, 82);
    RadioGroup1Buttons = new QButtonGroup(this);
    // Each button's id in the group and its index in RadioGroup1Items are both its unit value, so
    // units must run from 0 to the array's size minus one.
    for (const tikomer::TNotifyUnit unit : tikomer::NotifyUnits) {
        auto* item = new QRadioButton(QString::fromUtf8(tikomer::UnitItemText(unit)), RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(unit));
        tikomer::PlaceRadioItem(*item, unit);
        RadioGroup1Buttons->addButton(item, unit);
        RadioGroup1Items[static_cast<std::size_t>(unit)] = item;
    }

    CheckBox1 = new QCheckBox(QString::fromUtf8("Upozorňovat"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(8, 8, 97, 17);

    Edit1 = new tikomer::TXEdit(QStringLiteral("1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(40, 124, 81, 21);
    // Readers name the field by its label.
    Label1->setBuddy(Edit1);
    // No length limit: QLineEdit's own stops at 32 767 characters.
    Edit1->setMaxLength(std::numeric_limits<int>::max());

    // Tab order: the radio group, the check box, the X field.
    QWidget::setTabOrder(RadioGroup1Items.back(), CheckBox1);
    QWidget::setTabOrder(CheckBox1, Edit1);

    // Qt calls slots in the order they were connected, so the enabled state is updated before
    // SettingsChanged reaches listeners.
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm2::CheckBox1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm2::Edit1Change);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm2::SettingsChanged);
    // In an exclusive group, one change of selection toggles two buttons, so SettingsChanged is
    // emitted twice.
    connect(RadioGroup1Buttons, &QButtonGroup::idToggled, this, &TForm2::SettingsChanged);
    // Edit1Change runs first, so listeners read the rewritten text; a rewrite emits textChanged
    // again, and that inner pass also emits SettingsChanged.
    connect(Edit1, &QLineEdit::textChanged, this, &TForm2::SettingsChanged);

    // No toggled signal fires for the box's starting unchecked state, so the dependent controls
    // are disabled here explicitly.
    FormCreate();
}

void TForm2::FormCreate() {
    RadioGroup1->setEnabled(false);
    Edit1->setEnabled(false);
    Label1->setEnabled(false);
    Bevel1->setEnabled(false);
}

void TForm2::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    RadioGroup1->setEnabled(on);
    Edit1->setEnabled(on);
    Label1->setEnabled(on);
    Bevel1->setEnabled(on);
}

void TForm2::Edit1Change() {
    // SetText ignores text the field already holds, so the textChanged that a rewrite causes ends
    // in a no-op once KeepDigits returns its input unchanged.
    Edit1->SetText(QString::fromStdString(tikomer::KeepDigits(Edit1->text().toStdString())));
}

void TForm2::ShowWindow() {
    // The window manager may offer to minimise this window, which has no entry in the window list
    // to bring it back from: "Upozorňování" does.
    if (isMinimized()) {
        showNormal();
        raise();
        activateWindow();
        return;
    }
    tikomer::ShowHiddenWindow(*this);
}

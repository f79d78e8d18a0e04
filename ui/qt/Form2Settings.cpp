#include "Form2Settings.h"

#include "Unit2.h"
#include "XEdit.h"

#include <QButtonGroup>
#include <QCheckBox>

namespace tikomer {

bool TForm2Settings::NotifyOn() const {
    return Form2->CheckBox1->isChecked();
}

std::int32_t TForm2Settings::UnitIndex() const {
    return Form2->RadioGroup1Buttons->checkedId();
}

std::string TForm2Settings::XText() const {
    return Form2->Edit1->text().toStdString();
}

void TForm2Settings::UncheckNotifyOn() {
    // Its toggled signal runs CheckBox1Click, which greys the other controls out at once.
    Form2->CheckBox1->setChecked(false);
}

void TForm2Settings::SetXText(const std::string& text) {
    Form2->Edit1->SetText(QString::fromStdString(text));
}

} // namespace tikomer

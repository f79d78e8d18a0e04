#include "Form2Settings.h"

#include "Unit2.h"
#include "wl/Unicode.h"

namespace tikomer {

bool TForm2Settings::NotifyOn() const {
    return Form2->CheckBox1.Checked();
}

std::int32_t TForm2Settings::UnitIndex() const {
    return Form2->RadioGroup1.ItemIndex();
}

std::string TForm2Settings::XText() const {
    return wl::ToUtf8(Form2->Edit1.Text());
}

// The check box's click handler runs on the program's own change too and greys out the rest.
void TForm2Settings::UncheckNotifyOn() {
    Form2->CheckBox1.SetChecked(false);
}

void TForm2Settings::SetXText(const std::string& text) {
    Form2->Edit1.SetText(wl::ToWide(text));
}

} // namespace tikomer

#include "Unit2.h"

#include "Unit1.h"
#include "notify/XText.h"
#include "wl/Unicode.h"

TForm2* Form2 = nullptr;

TForm2::TForm2()
    : wl::TForm(L"TForm2", L"Upozorňování", 142, 152), Bevel1(*this, {8, 120, 129, 26}),
      Label1(*this, 16, 126, L"X ="), RadioGroup1(*this, {8, 31, 129, 82}, L"Každých:",
                                                  {L"X sekund", L"X minut", L"X hodin", L"X dnů"}),
      CheckBox1(*this, {8, 8, 97, 17}, L"Upozorňovat"), Edit1(*this, {40, 124, 81, 21}, L"1") {
    CheckBox1.OnClick = [this] {
        CheckBox1Click();
    };
    Edit1.OnChange = [this] {
        Edit1Change();
    };
    // A changed setting counts from the next tick, which comes at once.
    RadioGroup1.OnChange = [] {
        Form1->RequestPromptTick();
    };
    FormCreate();
}

void TForm2::FormCreate() {
    RadioGroup1.SetEnabled(false);
    Edit1.SetEnabled(false);
    Label1.SetEnabled(false);
    Bevel1.SetEnabled(false);
}

void TForm2::CheckBox1Click() {
    const bool checked = CheckBox1.Checked();
    RadioGroup1.SetEnabled(checked);
    Edit1.SetEnabled(checked);
    Label1.SetEnabled(checked);
    Bevel1.SetEnabled(checked);
    Form1->RequestPromptTick();
}

void TForm2::Edit1Change() {
    Edit1.SetText(wl::ToWide(tikomer::KeepDigits(wl::ToUtf8(Edit1.Text()))));
    Form1->RequestPromptTick();
}

bool TForm2Settings::NotifyOn() const {
    return Form2->CheckBox1.Checked();
}

std::int32_t TForm2Settings::UnitIndex() const {
    return Form2->RadioGroup1.ItemIndex();
}

std::string TForm2Settings::XText() const {
    return wl::ToUtf8(Form2->Edit1.Text());
}

void TForm2Settings::UncheckNotifyOn() {
    Form2->CheckBox1.SetChecked(false);
}

void TForm2Settings::SetXText(const std::string& text) {
    Form2->Edit1.SetText(wl::ToWide(text));
}

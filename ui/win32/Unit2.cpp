/*
 * Builds the notification settings window and keeps its controls consistent. A check box greys or
 * enables the radio group, the edit, its label and the bevel together. The radio group lists one
 * item per notification unit, and the edit keeps only digits. Each change to these three controls
 * runs the window's own handler first and then OnSettingsChanged, so a listener reads controls
 * that are already up to date. The constructor ends with FormCreate, so every dependent control
 * starts greyed.
 */
#include "Unit2.h"

#include "notify/NotifyUnit.h"
#include "notify/XText.h"
#include "wl/Unicode.h"

#include <string>
#include <vector>

TForm2* Form2 = nullptr;

namespace {

// Items follow the order of NotifyUnits, so a radio index is the position of its unit in that
// list.
std::vector<std::wstring> UnitItems() {
    std::vector<std::wstring> items;
    for (const tikomer::TNotifyUnit unit : tikomer::NotifyUnits) {
        items.push_back(wl::ToWide(tikomer::UnitItemText(unit)));
    }
    return items;
}

} // namespace

TForm2::TForm2()
    : wl::TForm(L"TForm2", L"Upozorňování", 142, 152), Bevel1(*this, {8, 120, 129, 26}),
      Label1(*this, 16, 126, L"X ="),
      RadioGroup1(*this, {8, 31, 129, 82}, L"Každých:", UnitItems()),
      CheckBox1(*this, {8, 8, 97, 17}, L"Upozorňovat"), Edit1(*this, {40, 124, 81, 21}, L"1") {
    // CheckBox1Click sets the enabled states before the listener runs, so the listener sees them
    // already changed.
    CheckBox1.OnClick = [this] {
        CheckBox1Click();
        SettingsChanged();
    };
    // The edit is filtered to digits before the listener reads it.
    Edit1.OnChange = [this] {
        Edit1Change();
        SettingsChanged();
    };
    RadioGroup1.OnChange = [this] {
        SettingsChanged();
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
}

void TForm2::Edit1Change() {
    // The text goes out to UTF-8 for KeepDigits and comes back to wide.
    Edit1.SetText(wl::ToWide(tikomer::KeepDigits(wl::ToUtf8(Edit1.Text()))));
}

void TForm2::SettingsChanged() const {
    // An empty std::function would throw std::bad_function_call, so without a listener a change
    // simply does nothing.
    if (OnSettingsChanged) {
        OnSettingsChanged();
    }
}

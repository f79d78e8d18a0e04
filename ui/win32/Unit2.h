#pragma once
#include "wl/Controls.h"
#include "wl/Form.h"
#include "wl/Graphics.h"

#include <functional>

// The notification settings window "Upozorňování": its controls are the settings themselves.
class TForm2 final : public wl::TForm {
public:
    TForm2();

    wl::TBevel Bevel1;
    wl::TLabel Label1;
    wl::TRadioGroup RadioGroup1;
    wl::TCheckBox CheckBox1;
    wl::TEdit Edit1;

    void FormCreate();
    void CheckBox1Click();
    void Edit1Change();

    // Runs after a control that the notification stage reads has changed.
    std::function<void()> OnSettingsChanged;

private:
    void SettingsChanged() const;
};

extern TForm2* Form2;

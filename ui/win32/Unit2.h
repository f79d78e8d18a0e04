#pragma once
#include "notify/NotifySettings.h"
#include "wl/Controls.h"
#include "wl/Form.h"
#include "wl/Graphics.h"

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
};

extern TForm2* Form2;

// Form2's controls as the notification stage reads them, reached through Form2 at every reading.
class TForm2Settings final : public tikomer::TNotifySettings {
public:
    bool NotifyOn() const override;
    std::int32_t UnitIndex() const override;
    std::string XText() const override;
    void UncheckNotifyOn() override;
    void SetXText(const std::string& text) override;
};

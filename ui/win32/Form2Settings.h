#pragma once
#include "notify/NotifySettings.h"

namespace tikomer {

// Form2's controls as the notification stage reads them, reached through Form2 at every reading.
class TForm2Settings final : public TNotifySettings {
public:
    bool NotifyOn() const override;
    std::int32_t UnitIndex() const override;
    std::string XText() const override;
    void UncheckNotifyOn() override;
    void SetXText(const std::string& text) override;
};

} // namespace tikomer

#pragma once

#include <cstdint>
#include <string>

namespace tikomer {

// The settings window's controls as the notification stage sees them. Every reading goes to the
// live control; an implementation caches nothing.
class TNotifySettings {
public:
    virtual ~TNotifySettings() = default;

    virtual bool NotifyOn() const = 0;
    // -1 when no unit is chosen, else 0 to 3 (see TNotifyUnit).
    virtual std::int32_t UnitIndex() const = 0;
    // UTF-8.
    virtual std::string XText() const = 0;

    // Unchecking must disable the unit and X controls at once, as the check box's own click does.
    virtual void UncheckNotifyOn() = 0;
    virtual void SetXText(const std::string& text) = 0;
};

} // namespace tikomer

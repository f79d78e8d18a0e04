#pragma once

#include "BoxService.h"
#include "NotifySettings.h"
#include "NotifyUnit.h"
#include "clock/TickCycle.h"

#include <array>
#include <optional>
#include <string>

namespace tikomer {

inline constexpr const char* ZeroXErrorText = "X nemůže být 0!";

// "Upozornění: Uběhlo <x><suffix>", X without leading zeros.
std::string NotificationText(std::int32_t x, TNotifyUnit unit);

// Each unit's value at its last check. Never reset: an entry changes only while its unit is chosen
// and notifications are on.
struct TNotifyState {
    std::array<std::optional<std::int64_t>, std::size(NotifyUnits)> LastSeen;
};

class TNotifyStage final : public TTickCycleStage {
public:
    // Both connections must outlive the stage.
    TNotifyStage(TNotifySettings& settings, TBoxService& boxes);

    // Switches notifications off and reports it when X is 0.
    void CheckZeroX(const TShowDisplay& beforeBox) override;
    // Shows a box when the chosen unit's value changes to a multiple of X.
    void CheckNotifications(const TUptimeBreakdown& latest, const TShowDisplay& beforeBox) override;
    // The chosen unit's period while notifications are on and X has a value.
    std::optional<TTickCount> WatchedPeriod() const override;

    const TNotifyState& State() const { return NotifyState; }
    const std::optional<std::int32_t>& LatestX() const { return LastX; }

private:
    void NotifyIfMultiple(std::int64_t value, TNotifyUnit unit, const TShowDisplay& beforeBox);

    TNotifySettings& Settings;
    TBoxService& Boxes;
    TNotifyState NotifyState;
    // X as the most recent run read it; empty when the field held no value.
    std::optional<std::int32_t> LastX;
    // Runs nested in an open box show no second box of the same kind, which keeps their number
    // bounded even with a box due every second.
    bool ZeroXBoxOpen = false;
    bool NotificationBoxOpen = false;
};

} // namespace tikomer

#include "NotifyStage.h"

#include "XText.h"

namespace tikomer {

namespace {

// Marks a box as open for as long as the run that showed it waits on it.
class TOpenBoxMark {
public:
    explicit TOpenBoxMark(bool& open) : Open(open) { Open = true; }
    ~TOpenBoxMark() { Open = false; }
    TOpenBoxMark(const TOpenBoxMark&) = delete;
    TOpenBoxMark& operator=(const TOpenBoxMark&) = delete;

private:
    bool& Open;
};

} // namespace

std::string NotificationText(std::int32_t x, TNotifyUnit unit) {
    return "Upozornění: Uběhlo " + std::to_string(x) + std::string(UnitSuffix(unit));
}

TNotifyStage::TNotifyStage(TNotifySettings& settings, TBoxService& boxes)
    : Settings(settings), Boxes(boxes) {}

void TNotifyStage::CheckZeroX(const TShowDisplay& beforeBox) {
    // X is read before NotifyOn is looked at.
    if (ReadX(Settings.XText()) != 0 || !Settings.NotifyOn() || ZeroXBoxOpen) {
        return;
    }
    Settings.UncheckNotifyOn();
    bool closedWithOk = false;
    {
        const TOpenBoxMark mark(ZeroXBoxOpen);
        beforeBox();
        closedWithOk = Boxes.ShowBox(bkError, ZeroXErrorText);
    }
    if (closedWithOk) {
        Settings.SetXText("1");
    }
}

void TNotifyStage::CheckNotifications(const TUptimeBreakdown& latest,
                                      const TShowDisplay& beforeBox) {
    if (!Settings.NotifyOn()) {
        return;
    }
    LastX = ReadX(Settings.XText());
    if (!LastX) {
        return;
    }
    for (const TNotifyUnit unit : NotifyUnits) {
        // Read afresh for each unit: the user may change it while an earlier unit's box is open.
        if (Settings.UnitIndex() != unit) {
            continue;
        }
        const std::int64_t value = UnitValue(latest, unit);
        std::optional<std::int64_t>& lastSeen =
            NotifyState.LastSeen[static_cast<std::size_t>(unit)];
        if (lastSeen == value) {
            continue;
        }
        lastSeen = value;
        NotifyIfMultiple(value, unit, beforeBox);
    }
}

void TNotifyStage::NotifyIfMultiple(std::int64_t value, TNotifyUnit unit,
                                    const TShowDisplay& beforeBox) {
    // The latest X, which a run nested in an earlier box may have changed, even to no value or 0.
    if (!LastX || *LastX == 0 || value % *LastX != 0 || NotificationBoxOpen) {
        return;
    }
    const TOpenBoxMark mark(NotificationBoxOpen);
    beforeBox();
    Boxes.ShowBox(bkInformation, NotificationText(*LastX, unit));
}

std::optional<TTickCount> TNotifyStage::WatchedPeriod() const {
    if (!Settings.NotifyOn() || !ReadX(Settings.XText())) {
        return std::nullopt;
    }
    const std::int32_t index = Settings.UnitIndex();
    for (const TNotifyUnit unit : NotifyUnits) {
        if (index == unit) {
            return UnitPeriod(unit);
        }
    }
    return std::nullopt;
}

} // namespace tikomer

/*
 * Keeps one table row per unit, in TNotifyUnit order, holding the breakdown field the unit reads,
 * its period, its notification suffix and its radio item. Each lookup indexes the table by the
 * unit's numeric value.
 */
#include "NotifyUnit.h"

#include <cstddef>
#include <iterator>

namespace tikomer {

namespace {

struct TUnitRow {
    std::int64_t (*Value)(const TUptimeBreakdown& breakdown);
    TTickCount Period;
    std::string_view Suffix;
    std::string_view ItemText;
};

// In the order of TNotifyUnit.
constexpr TUnitRow UnitRows[] = {
    {[](const TUptimeBreakdown& b) -> std::int64_t { return b.Seconds; }, MillisecondsPerSecond,
     " sekund.", "X sekund"},
    {[](const TUptimeBreakdown& b) -> std::int64_t { return b.Minutes; }, MillisecondsPerMinute,
     " minut.", "X minut"},
    {[](const TUptimeBreakdown& b) -> std::int64_t { return b.Hours; }, MillisecondsPerHour,
     " hodin.", "X hodin"},
    {[](const TUptimeBreakdown& b) { return b.Days; }, MillisecondsPerDay, " dnů.", "X dnů"},
};
// Keeps the table the same length as NotifyUnits, so each listed unit has a row.
static_assert(std::size(UnitRows) == std::size(NotifyUnits));

// The unit must be one of the four listed values, since its value is used directly as the index.
const TUnitRow& RowOf(TNotifyUnit unit) {
    return UnitRows[static_cast<std::size_t>(unit)];
}

} // namespace

std::int64_t UnitValue(const TUptimeBreakdown& breakdown, TNotifyUnit unit) {
    return RowOf(unit).Value(breakdown);
}

TTickCount UnitPeriod(TNotifyUnit unit) {
    return RowOf(unit).Period;
}

std::string_view UnitSuffix(TNotifyUnit unit) {
    return RowOf(unit).Suffix;
}

std::string_view UnitItemText(TNotifyUnit unit) {
    return RowOf(unit).ItemText;
}

} // namespace tikomer

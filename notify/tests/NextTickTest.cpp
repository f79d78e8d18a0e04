/*
 * Tests NextTickDue and WakeStateOf for the notification stage. Each state is crossed with a
 * boundary of every unit, cases at the top of the range check that unreachable changes wake
 * nothing, and WakeStateOf is checked against fake settings. The last suite runs the same schedule
 * on two rigs, one every millisecond and one only when NextTickDue says or a settings change
 * prompts. It requires the same boxes at the same times and the same values last seen.
 */
#include "notify/NextTick.h"

#include "StageRig.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tikomer {
namespace {

constexpr TTickCount MaxTicks = std::numeric_limits<TTickCount>::max();
// Day 50 lies past a 32-bit tick count.
constexpr TTickCount Day50 = 50 * Day;
// The last day boundary within the range of the tick count.
constexpr TTickCount LastDay = MaxTicks - MaxTicks % Day;

struct TWakeCase {
    std::string Name;
    TTickCount Now;
    TWakeState State;
    std::optional<TTickCount> Due;
};

void PrintTo(const TWakeCase& c, std::ostream* os) {
    *os << c.Name;
}

// A moment next to a boundary of the unit's value, and when the display and the unit change next.
struct TBoundary {
    const char* Name;
    TNotifyUnit Unit;
    TTickCount Now;
    TTickCount NextSecond;
    TTickCount NextUnitChange;
};

// Each row names its unit, which a state row takes as its index unless the state gives its own.
constexpr TBoundary Boundaries[] = {
    {"Seconds_JustBefore", nuSeconds, Day50 + 7 * Second - 1, Day50 + 7 * Second,
     Day50 + 7 * Second},
    {"Seconds_At", nuSeconds, Day50 + 7 * Second, Day50 + 8 * Second, Day50 + 8 * Second},
    {"Seconds_JustAfter", nuSeconds, Day50 + 7 * Second + 1, Day50 + 8 * Second,
     Day50 + 8 * Second},
    {"Minutes_JustBefore", nuMinutes, Day50 + 3 * Minute - 1, Day50 + 3 * Minute,
     Day50 + 3 * Minute},
    {"Minutes_At", nuMinutes, Day50 + 3 * Minute, Day50 + 3 * Minute + Second, Day50 + 4 * Minute},
    {"Minutes_JustAfter", nuMinutes, Day50 + 3 * Minute + 1, Day50 + 3 * Minute + Second,
     Day50 + 4 * Minute},
    {"Hours_JustBefore", nuHours, Day50 + 5 * Hour - 1, Day50 + 5 * Hour, Day50 + 5 * Hour},
    {"Hours_At", nuHours, Day50 + 5 * Hour, Day50 + 5 * Hour + Second, Day50 + 6 * Hour},
    {"Hours_JustAfter", nuHours, Day50 + 5 * Hour + 1, Day50 + 5 * Hour + Second, Day50 + 6 * Hour},
    {"Days_JustBefore", nuDays, Day50 - 1, Day50, Day50},
    {"Days_At", nuDays, Day50, Day50 + Second, Day50 + Day},
    {"Days_JustAfter", nuDays, Day50 + 1, Day50 + Second, Day50 + Day},
};

enum TDue { dueNever, dueNextSecond, dueNextUnitChange };

// The unit index is the boundary's unit unless the state names its own.
struct TStateRow {
    const char* Name;
    bool DisplayVisible;
    bool NotifyOn;
    std::optional<std::int32_t> UnitIndex;
    bool XHasValue;
    TDue Due;
};

// Any state without a value for X, with no unit or with index 4 wakes only for the display, so
// with the display hidden it never wakes.
constexpr TStateRow States[] = {
    {"Hidden", false, false, std::nullopt, true, dueNever},
    {"HiddenNotifying", false, true, std::nullopt, true, dueNextUnitChange},
    {"HiddenNotifyingXWithoutValue", false, true, std::nullopt, false, dueNever},
    {"HiddenNotifyingNoUnit", false, true, NoUnitIndex, true, dueNever},
    {"HiddenNotifyingUnitOutOfRange", false, true, 4, true, dueNever},
    {"Shown", true, false, std::nullopt, true, dueNextSecond},
    {"ShownNotifying", true, true, std::nullopt, true, dueNextSecond},
    {"ShownNotifyingXWithoutValue", true, true, std::nullopt, false, dueNextSecond},
    {"ShownNotifyingNoUnit", true, true, NoUnitIndex, true, dueNextSecond},
};

TWakeState State(bool visible, bool on, std::int32_t unitIndex, bool xHasValue) {
    TWakeState state;
    state.DisplayVisible = visible;
    state.NotifyOn = on;
    state.UnitIndex = unitIndex;
    state.XHasValue = xHasValue;
    return state;
}

// The boundary's unit fills a row's UnitIndex when the row leaves it empty, so a notifying row
// watches that boundary's unit.
std::vector<TWakeCase> WakeCases() {
    std::vector<TWakeCase> cases;
    for (const TStateRow& s : States) {
        for (const TBoundary& b : Boundaries) {
            std::optional<TTickCount> due;
            if (s.Due == dueNextSecond) {
                due = b.NextSecond;
            } else if (s.Due == dueNextUnitChange) {
                due = b.NextUnitChange;
            }
            cases.push_back(
                {std::string(s.Name) + "_" + b.Name, b.Now,
                 State(s.DisplayVisible, s.NotifyOn, s.UnitIndex.value_or(b.Unit), s.XHasValue),
                 due});
        }
    }
    // At the top of the range: a change that the count never reaches is no reason to wake.
    const std::vector<TWakeCase> top = {
        {"Shown_JustBeforeTheLastSecond", MaxTicks - 616, State(true, false, NoUnitIndex, false),
         MaxTicks - 615},
        {"Shown_AtTheLastSecond", MaxTicks - 615, State(true, false, NoUnitIndex, false),
         std::nullopt},
        {"HiddenNotifying_Days_JustBeforeTheLastDay", LastDay - 1, State(false, true, nuDays, true),
         LastDay},
        {"HiddenNotifying_Days_AtTheLastDay", LastDay, State(false, true, nuDays, true),
         std::nullopt},
        {"ShownNotifying_Days_AtTheLastDay", LastDay, State(true, true, nuDays, true),
         LastDay + Second},
        {"HiddenNotifying_Seconds_AtTheLargestCount", MaxTicks, State(false, true, nuSeconds, true),
         std::nullopt},
    };
    // LastDay is the last day boundary, so the next day lies beyond the range. A hidden display
    // then sleeps, while a shown one still wakes one second later.
    cases.insert(cases.end(), top.begin(), top.end());
    return cases;
}

class NextTick : public testing::TestWithParam<TWakeCase> {};

TEST_P(NextTick, IsDueAtTheNextChangeTheUserSeesOrIsToldOf) {
    const TWakeCase& c = GetParam();
    EXPECT_EQ(NextTickDue(c.Now, c.State), c.Due);
}

INSTANTIATE_TEST_SUITE_P(States, NextTick, testing::ValuesIn(WakeCases()),
                         [](const testing::TestParamInfo<TWakeCase>& param) {
                             return param.param.Name;
                         });

// Each field comes straight from the settings. XHasValue follows ReadX, so "0" counts as a value
// and one past 2147483647 does not. Every case is checked both visible and hidden.
TEST(WakeStateOf, ReadsTheLiveSettings) {
    const struct {
        bool On;
        std::int32_t Unit;
        const char* X;
        bool XHasValue;
    } cases[] = {
        {true, nuMinutes, "05", true},       {true, nuDays, "0", true},
        {true, nuSeconds, "", false},        {false, NoUnitIndex, "7", true},
        {true, nuHours, "2147483647", true}, {true, nuHours, "2147483648", false},
    };
    for (const auto& c : cases) {
        for (const bool visible : {false, true}) {
            TFakeSettings settings;
            settings.On = c.On;
            settings.Unit = c.Unit;
            settings.X = c.X;
            const TWakeState state = WakeStateOf(visible, settings);
            EXPECT_EQ(state.DisplayVisible, visible) << c.X;
            EXPECT_EQ(state.NotifyOn, c.On) << c.X;
            EXPECT_EQ(state.UnitIndex, c.Unit) << c.X;
            EXPECT_EQ(state.XHasValue, c.XHasValue) << c.X;
        }
    }
}

// With the window hidden, runs only when NextTickDue says, plus the run each settings change
// prompts; the other rig runs every millisecond. Both must show the same boxes at the same times
// and end with the same values last seen.
struct TPromptedChange {
    TTickCount At;
    const char* X;
};

struct TWakeScheduleCase {
    const char* Name;
    TNotifyUnit Unit;
    const char* X;
    TTickCount From;
    TTickCount Until;
    std::vector<TPromptedChange> Changes;
};

void PrintTo(const TWakeScheduleCase& c, std::ostream* os) {
    *os << c.Name;
}

void RunEveryMillisecond(TStageRig& rig, TTickCount until) {
    rig.TickUntil(until, 1);
}

// Reads the wake state afresh before each run, since a run or a change may alter the settings.
// Stops once nothing is due or the due time passes until.
void RunWhenDue(TStageRig& rig, TTickCount until) {
    for (auto due = NextTickDue(rig.Now, WakeStateOf(false, rig.Settings)); due && *due <= until;
         due = NextTickDue(rig.Now, WakeStateOf(false, rig.Settings))) {
        // A run due at once would be due again and again.
        ASSERT_GT(*due, rig.Now);
        rig.TickAt(*due);
    }
}

// Both schedules make the same prompted runs, at From and at each change, so they differ only in
// the runs between those.
void RunSchedule(TStageRig& rig, const TWakeScheduleCase& c,
                 void (*runUntil)(TStageRig&, TTickCount)) {
    rig.TurnOn(c.Unit, c.X);
    rig.TickAt(c.From);
    for (const TPromptedChange& change : c.Changes) {
        // Runs up to the change's time first, so the runs before it see the old X; the prompted
        // run at At then sees the new one.
        runUntil(rig, change.At);
        rig.Settings.X = change.X;
        rig.TickAt(change.At);
    }
    runUntil(rig, c.Until);
}

class WakeSchedule : public testing::TestWithParam<TWakeScheduleCase> {};

// Compares the order, times and texts of every box. At least one box is required, so the
// comparison cannot pass with nothing shown.
TEST_P(WakeSchedule, SeesWhatAMillisecondTimerSees) {
    const TWakeScheduleCase& c = GetParam();
    TStageRig everyMillisecond;
    TStageRig whenDue;
    RunSchedule(everyMillisecond, c, RunEveryMillisecond);
    RunSchedule(whenDue, c, RunWhenDue);

    ASSERT_FALSE(everyMillisecond.Shown.empty());
    ASSERT_EQ(whenDue.Shown.size(), everyMillisecond.Shown.size());
    for (std::size_t i = 0; i < whenDue.Shown.size(); ++i) {
        EXPECT_EQ(whenDue.Shown[i].At, everyMillisecond.Shown[i].At) << i;
        EXPECT_EQ(whenDue.Shown[i].Text, everyMillisecond.Shown[i].Text) << i;
    }
    // The values last seen must match too, since they decide which boxes come after the case ends.
    EXPECT_EQ(whenDue.Stage.State().LastSeen, everyMillisecond.Stage.State().LastSeen);
}

// The first run sees its unit's value for the first time, so a value of 0 there is already a
// multiple: SevenSeconds shows a box at 500 ms, then at 7, 14 and so on within each minute.
INSTANTIATE_TEST_SUITE_P(
    Units, WakeSchedule,
    testing::Values(
        TWakeScheduleCase{"SevenSeconds", nuSeconds, "7", 500, 2 * Minute, {}},
        TWakeScheduleCase{"TwoMinutes", nuMinutes, "2", 58 * Second, 4 * Minute + Second, {}},
        // A changed X acts on the value last seen: 12 was seen at 12 s, so the 3 that comes at
        // 12.5 s finds nothing new until 15.
        TWakeScheduleCase{
            "XChangedBetweenMultiples", nuSeconds, "5", 0, 20 * Second, {{12'500, "3"}}},
        // X without a value stops the runs; the value X gets back acts on the value last seen.
        TWakeScheduleCase{"XWithoutValueForAWhile",
                          nuMinutes,
                          "2",
                          30 * Second,
                          3 * Minute,
                          {{50 * Second, ""}, {2 * Minute + 20 * Second, "1"}}}),
    [](const testing::TestParamInfo<TWakeScheduleCase>& param) { return param.param.Name; });

} // namespace
} // namespace tikomer

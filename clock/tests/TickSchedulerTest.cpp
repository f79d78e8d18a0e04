/*
 * Tests the clock's scheduling from three sides: the functions that give the wait to the next
 * whole second or period multiple, the rule NextTickDue applies to a visible display and a watched
 * period, and TTickScheduler driven by a fake alarm and a settable clock. Cases sit just before,
 * on and just after each boundary, and at the top of the tick range, where a change the count
 * cannot reach must not wake anything. The fixture's runs read Now, and RunWhenDueUntil plays the
 * platform timer by jumping to each armed time. A schedule that skips a needed second therefore
 * shows up as a missing display string.
 */
#include "clock/TickScheduler.h"

#include "FakeAlarm.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tikomer {
namespace {

constexpr TTickCount MaxTicks = std::numeric_limits<TTickCount>::max();
constexpr TTickCount Second = MillisecondsPerSecond;
constexpr TTickCount Minute = MillisecondsPerMinute;
constexpr TTickCount Hour = MillisecondsPerHour;
constexpr TTickCount Day = MillisecondsPerDay;
// Day 50 lies past a 32-bit tick count.
constexpr TTickCount Day50 = 50 * Day;
// The last day boundary within the range of the tick count.
constexpr TTickCount LastDay = MaxTicks - MaxTicks % Day;

// Each wait must reach the next change of the formatted text and no earlier. For 1 tick the text
// turns at 1000, which is 999 ms away. A count already on a whole second, such as 1000, waits a
// full 1000 for the one after.
TEST(MillisecondsToNextDisplayChange, LandsOnTheNextWholeSecond) {
    const struct {
        TTickCount Ticks;
        std::uint32_t Wait;
    } cases[] = {{0, 1000},      {1, 999},        {999, 1},
                 {1000, 1000},   {86'399'999, 1}, {4'294'967'295, 705},
                 {MaxTicks, 385}};
    for (const auto& c : cases) {
        const std::uint32_t wait = MillisecondsToNextDisplayChange(c.Ticks);
        EXPECT_EQ(wait, c.Wait) << c.Ticks;
        // Skips the text checks where adding the wait would pass the largest count, as it would
        // for MaxTicks with its 385.
        if (c.Ticks <= MaxTicks - wait) {
            EXPECT_NE(FormatUptime(BreakDownTicks(c.Ticks + wait)),
                      FormatUptime(BreakDownTicks(c.Ticks)));
            // One millisecond short of the wait the text is still unchanged, so the wait is the
            // smallest one that changes it.
            EXPECT_EQ(FormatUptime(BreakDownTicks(c.Ticks + wait - 1)),
                      FormatUptime(BreakDownTicks(c.Ticks)));
        }
    }
}

// Wait is the distance to the next multiple even where that multiple lies past the range: from
// MaxTicks with period 1000 it is 385, yet Next has no value. A count already on a multiple gets
// the following one, so 1000 goes to 2000.
TEST(NextMultipleAfter, IsTheFirstMultipleAfterTheTickCountAndNoneBeyondTheLargest) {
    const struct {
        TTickCount Ticks;
        TTickCount Period;
        TTickCount Wait;
        std::optional<TTickCount> Next;
    } cases[] = {
        {0, 1'000, 1'000, 1'000},
        {999, 1'000, 1, 1'000},
        {1'000, 1'000, 1'000, 2'000},
        {1'001, 1'000, 999, 2'000},
        {59'999, MillisecondsPerMinute, 1, 60'000},
        {60'000, MillisecondsPerMinute, 60'000, 120'000},
        {3'600'000, MillisecondsPerHour, 3'600'000, 7'200'000},
        // Day 50 lies past a 32-bit count.
        {4'319'999'999, MillisecondsPerDay, 1, 4'320'000'000},
        {4'320'000'000, MillisecondsPerDay, 86'400'000, 4'406'400'000},
        // The last whole second within the range is MaxTicks - 615.
        {MaxTicks - 616, 1'000, 1, MaxTicks - 615},
        {MaxTicks - 615, 1'000, 1'000, std::nullopt},
        {MaxTicks, 1'000, 385, std::nullopt},
        {MaxTicks - 1, 1, 1, MaxTicks},
        {MaxTicks, 1, 1, std::nullopt},
        {MaxTicks - 1, MaxTicks, 1, MaxTicks},
        {MaxTicks, MaxTicks, MaxTicks, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MillisecondsToNextMultiple(c.Ticks, c.Period), c.Wait)
            << c.Ticks << " / " << c.Period;
        EXPECT_EQ(NextMultipleAfter(c.Ticks, c.Period), c.Next) << c.Ticks << " / " << c.Period;
    }
}

// One expected NextTickDue result: the tick count the latest run read, the wake state, and the due
// time or none.
struct TWakeCase {
    std::string Name;
    TTickCount Now;
    TWakeState State;
    std::optional<TTickCount> Due;
};

// gtest prints a parameter through this, so a failing case shows its name rather than its raw
// bytes.
void PrintTo(const TWakeCase& c, std::ostream* os) {
    *os << c.Name;
}

// A moment next to a boundary of the watched value, and when the display and that value change
// next.
struct TBoundary {
    const char* Name;
    TTickCount Period;
    TTickCount Now;
    TTickCount NextSecond;
    TTickCount NextWatchedChange;
};

// For each period, a moment 1 ms before, on and 1 ms after a boundary. On or after it, the watched
// change moves to the boundary one period later, while the display still changes at the next
// second.
constexpr TBoundary Boundaries[] = {
    {"Seconds_JustBefore", Second, Day50 + 7 * Second - 1, Day50 + 7 * Second, Day50 + 7 * Second},
    {"Seconds_At", Second, Day50 + 7 * Second, Day50 + 8 * Second, Day50 + 8 * Second},
    {"Seconds_JustAfter", Second, Day50 + 7 * Second + 1, Day50 + 8 * Second, Day50 + 8 * Second},
    {"Minutes_JustBefore", Minute, Day50 + 3 * Minute - 1, Day50 + 3 * Minute, Day50 + 3 * Minute},
    {"Minutes_At", Minute, Day50 + 3 * Minute, Day50 + 3 * Minute + Second, Day50 + 4 * Minute},
    {"Minutes_JustAfter", Minute, Day50 + 3 * Minute + 1, Day50 + 3 * Minute + Second,
     Day50 + 4 * Minute},
    {"Hours_JustBefore", Hour, Day50 + 5 * Hour - 1, Day50 + 5 * Hour, Day50 + 5 * Hour},
    {"Hours_At", Hour, Day50 + 5 * Hour, Day50 + 5 * Hour + Second, Day50 + 6 * Hour},
    {"Hours_JustAfter", Hour, Day50 + 5 * Hour + 1, Day50 + 5 * Hour + Second, Day50 + 6 * Hour},
    {"Days_JustBefore", Day, Day50 - 1, Day50, Day50},
    {"Days_At", Day, Day50, Day50 + Second, Day50 + Day},
    {"Days_JustAfter", Day, Day50 + 1, Day50 + Second, Day50 + Day},
};

// Which column of a boundary row a state's expected due time is taken from.
enum TDue { dueNever, dueNextSecond, dueNextWatchedChange };

struct TStateRow {
    const char* Name;
    bool DisplayVisible;
    bool Watching;
    TDue Due;
};

// A shown display always wakes at the next second. Every period here is a whole number of seconds,
// so that second is never later than the watched change, and watching adds nothing to the due
// time.
constexpr TStateRow States[] = {
    {"Hidden", false, false, dueNever},
    {"HiddenWatching", false, true, dueNextWatchedChange},
    {"Shown", true, false, dueNextSecond},
    {"ShownWatching", true, true, dueNextSecond},
};

// Builds a wake state from visibility and an optional watched period; no period means nothing is
// watched.
TWakeState State(bool visible, std::optional<TTickCount> period) {
    TWakeState state;
    state.DisplayVisible = visible;
    state.WatchedPeriod = period;
    return state;
}

// Crosses every state row with every boundary, naming each case State_Boundary, then appends the
// cases at the top of the range.
std::vector<TWakeCase> WakeCases() {
    std::vector<TWakeCase> cases;
    for (const TStateRow& s : States) {
        for (const TBoundary& b : Boundaries) {
            std::optional<TTickCount> due;
            if (s.Due == dueNextSecond) {
                due = b.NextSecond;
            } else if (s.Due == dueNextWatchedChange) {
                due = b.NextWatchedChange;
            }
            cases.push_back(
                {std::string(s.Name) + "_" + b.Name, b.Now,
                 State(s.DisplayVisible, s.Watching ? std::optional(b.Period) : std::nullopt),
                 due});
        }
    }
    // At the top of the range: a change that the count never reaches is no reason to wake.
    const std::vector<TWakeCase> top = {
        {"Shown_JustBeforeTheLastSecond", MaxTicks - 616, State(true, std::nullopt),
         MaxTicks - 615},
        {"Shown_AtTheLastSecond", MaxTicks - 615, State(true, std::nullopt), std::nullopt},
        {"HiddenWatching_Days_JustBeforeTheLastDay", LastDay - 1, State(false, Day), LastDay},
        {"HiddenWatching_Days_AtTheLastDay", LastDay, State(false, Day), std::nullopt},
        {"ShownWatching_Days_AtTheLastDay", LastDay, State(true, Day), LastDay + Second},
        {"HiddenWatching_Seconds_AtTheLargestCount", MaxTicks, State(false, Second), std::nullopt},
    };
    // At the top, MaxTicks - 615 is the last whole second, so a shown display there has no second
    // left to wake for. LastDay is the last day boundary, so a hidden display watching days sleeps
    // from there on, while a shown one still wakes at LastDay + Second, which is in range.
    cases.insert(cases.end(), top.begin(), top.end());
    return cases;
}

class NextTick : public testing::TestWithParam<TWakeCase> {};

TEST_P(NextTick, IsDueAtTheNextChangeTheUserSeesOrIsToldOf) {
    const TWakeCase& c = GetParam();
    EXPECT_EQ(NextTickDue(c.Now, c.State), c.Due);
}

// Each case's Name becomes its test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(States, NextTick, testing::ValuesIn(WakeCases()),
                         [](const testing::TestParamInfo<TWakeCase>& param) {
                             return param.param.Name;
                         });

// A stage whose watched period the test sets, and which can open a "box" that runs nested ticks.
class TBoxStage final : public TTickCycleStage {
public:
    // Does nothing, so only the notification check matters to these tests.
    void CheckZeroX(const TShowDisplay&) override {}
    void CheckNotifications(const TUptimeBreakdown&, const TShowDisplay&) override {
        // Records what the alarm held when the stage ran, which shows whether the scheduler armed
        // before calling the stage.
        ArmedWhenChecked = Alarm.Armed;
        if (WhileBoxOpen) {
            // Moved out before the call, so the runs nested in the box find it empty and open no
            // second box; otherwise every nested run would open another and recurse without end.
            auto box = std::move(WhileBoxOpen);
            box();
        }
    }
    // With the display hidden, the scheduler arms for the next multiple of this period, as the
    // rearm test checks.
    std::optional<TTickCount> WatchedPeriod() const override { return Period; }

    explicit TBoxStage(const TFakeAlarm& alarm) : Alarm(alarm) {}

    // Held by reference; the fixture declares Alarm before Stage, so the alarm is built first.
    const TFakeAlarm& Alarm;
    std::optional<TTickCount> Period;
    std::optional<TTickCount> ArmedWhenChecked;
    std::function<void()> WhileBoxOpen;
};

// Members are built in declaration order, so Alarm and Stage exist before the scheduler that takes
// them. The scheduler reads the clock, visibility and the display sink through lambdas over Now,
// Visible and Shown.
struct TickSchedulerFixture : testing::Test {
    TTickCount Now = 0;
    bool Visible = true;
    std::vector<std::string> Shown;
    TFakeAlarm Alarm;
    TBoxStage Stage{Alarm};
    TTickScheduler Scheduler{[this] { return Now; }, Alarm, [this] { return Visible; },
                             [this](const std::string& text) { Shown.push_back(text); }, &Stage};

    // Sets the clock and runs one tick, as a timer firing at `at` would.
    void RunAt(TTickCount at) {
        Now = at;
        Scheduler.RunTick();
    }

    // Runs each tick the alarm is armed for, as the platform's timer fires it, up to `until`.
    void RunWhenDueUntil(TTickCount until) {
        while (Alarm.Armed && *Alarm.Armed <= until) {
            // On failure ASSERT returns from this helper only, which ends a loop that would
            // otherwise never stop.
            ASSERT_GT(*Alarm.Armed, Now) << "a run due at once is due again and again";
            RunAt(*Alarm.Armed);
        }
    }
};

// At Day50 + 250 the next whole second is Day50 + 1000, and the stage already sees that armed. The
// breakdown and the shown text both come from the run's single reading.
TEST_F(TickSchedulerFixture, ArmsFromTheRunsReadingBeforeTheStageRuns) {
    RunAt(Day50 + 250);
    EXPECT_EQ(Stage.ArmedWhenChecked, Day50 + Second);
    EXPECT_EQ(Alarm.Armed, Day50 + Second);
    EXPECT_EQ(Scheduler.Cycle().LatestBreakdown(), BreakDownTicks(Day50 + 250));
    EXPECT_EQ(Shown, (std::vector<std::string>{"50:00:00:00"}));
}

// Runs from 59:58.3 to just past 1:00:02.5. A shown display gets each second; a hidden one gets
// only its first run; a hidden one watching minutes wakes once more, at the hour, where the minute
// changes.
TEST_F(TickSchedulerFixture, WakesForEachSecondShownAndEachWatchedChangeAlone) {
    const struct {
        const char* Name;
        bool Visible;
        std::optional<TTickCount> Period;
        std::vector<std::string> Shown;
    } cases[] = {
        {"shown",
         true,
         std::nullopt,
         {"00:00:59:58", "00:00:59:59", "00:01:00:00", "00:01:00:01", "00:01:00:02"}},
        {"hidden", false, std::nullopt, {"00:00:59:58"}},
        {"hidden, watching minutes", false, Minute, {"00:00:59:58", "00:01:00:00"}},
    };
    for (const auto& c : cases) {
        // The cases share the fixture, so each one clears the shown text and sets its own
        // visibility and period. Each then starts with a RunAt, which arms from its new reading.
        Shown.clear();
        Visible = c.Visible;
        Stage.Period = c.Period;
        RunAt(Hour - 2 * Second + 300);
        RunWhenDueUntil(Hour + 2 * Second + 500);
        EXPECT_EQ(Shown, c.Shown) << c.Name;
    }
}

// Rearm works from the latest run's reading at 10.4 s. Hidden with nothing watched, it arms
// nothing. With a minute period it arms 60 s. Shown again, it arms 11 s.
TEST_F(TickSchedulerFixture, RearmsFromTheLatestReadingWhenTheDisplayGoesOutOfSight) {
    RunAt(10 * Second + 400);
    Visible = false;
    Scheduler.Rearm();
    EXPECT_EQ(Alarm.Armed, std::nullopt);

    Stage.Period = Minute;
    Scheduler.Rearm();
    EXPECT_EQ(Alarm.Armed, Minute);

    Visible = true;
    Now = 30 * Second; // not read: a rearming is no run
    Scheduler.Rearm();
    EXPECT_EQ(Alarm.Armed, 11 * Second);
    // Rearming shows nothing, so only the first run's text is there.
    EXPECT_EQ(Shown.size(), 1U);
}

// Each nested run at 6, 7 and 8 s is itself a run of the stage, but it finds WhileBoxOpen already
// empty.
TEST_F(TickSchedulerFixture, RunsNestedInABoxKeepTheDisplayCounting) {
    Stage.Period = Second;
    Stage.WhileBoxOpen = [this] {
        RunWhenDueUntil(Now + 3 * Second);
    };
    // The run at 5.01 s opens the box, and the box's runs go on up to 8.01 s.
    RunAt(5 * Second + 10);

    // Each second of the box's time is shown by a run nested in it; the opening run then shows
    // the newest value, not its own.
    EXPECT_EQ(Shown, (std::vector<std::string>{"00:00:00:06", "00:00:00:07", "00:00:00:08",
                                               "00:00:00:08"}));
    // The alarm ends at the second after the newest reading, 8 s, and not at the 6 s that the
    // opening run's own reading would give.
    EXPECT_EQ(Alarm.Armed, 9 * Second);
}

} // namespace
} // namespace tikomer

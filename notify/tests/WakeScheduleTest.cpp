#include "StageRig.h"
#include "clock/tests/FakeAlarm.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tikomer {
namespace {

TEST(WatchedPeriod, IsTheChosenUnitsWhileNotificationsAreOnAndXHasAValue) {
    const struct {
        bool On;
        std::int32_t Unit;
        const char* X;
        std::optional<TTickCount> Period;
    } cases[] = {
        {true, nuSeconds, "7", Second},
        {true, nuMinutes, "05", Minute},
        {true, nuHours, "2147483647", Hour},
        {true, nuDays, "0", Day},
        {false, nuMinutes, "7", std::nullopt},
        {true, nuSeconds, "", std::nullopt},
        {true, nuHours, "2147483648", std::nullopt},
        {true, NoUnitIndex, "7", std::nullopt},
        {true, 4, "7", std::nullopt},
    };
    for (const auto& c : cases) {
        TStageRig rig;
        rig.Settings.On = c.On;
        rig.Settings.Unit = c.Unit;
        rig.Settings.X = c.X;
        EXPECT_EQ(rig.Stage.WatchedPeriod(), c.Period) << c.On << " " << c.Unit << " " << c.X;
    }
}

// With the window hidden, runs only when the scheduler arms its timer for, plus the run each
// settings change prompts; the other rig runs every millisecond. Both must show the same boxes at
// the same times and end with the same values last seen.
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

// The rig's stage run by a scheduler, with Form1 hidden.
struct TScheduledRig : TStageRig {
    TFakeAlarm Alarm;
    TTickScheduler Scheduler{[this] { return Now; }, Alarm, [] { return false; },
                             [this](const std::string& text) { Display.push_back(text); }, &Stage};

    void RunAt(TTickCount at) {
        Now = at;
        Scheduler.RunTick();
    }
};

void RunEveryMillisecond(TScheduledRig& rig, TTickCount until) {
    while (rig.Now < until) {
        rig.RunAt(rig.Now + 1);
    }
}

void RunWhenDue(TScheduledRig& rig, TTickCount until) {
    while (rig.Alarm.Armed && *rig.Alarm.Armed <= until) {
        // A run due at once would be due again and again.
        ASSERT_GT(*rig.Alarm.Armed, rig.Now);
        rig.RunAt(*rig.Alarm.Armed);
    }
}

void RunSchedule(TScheduledRig& rig, const TWakeScheduleCase& c,
                 void (*runUntil)(TScheduledRig&, TTickCount)) {
    rig.TurnOn(c.Unit, c.X);
    rig.RunAt(c.From);
    for (const TPromptedChange& change : c.Changes) {
        runUntil(rig, change.At);
        rig.Settings.X = change.X;
        rig.RunAt(change.At);
    }
    runUntil(rig, c.Until);
}

class WakeSchedule : public testing::TestWithParam<TWakeScheduleCase> {};

TEST_P(WakeSchedule, SeesWhatAMillisecondTimerSees) {
    const TWakeScheduleCase& c = GetParam();
    TScheduledRig everyMillisecond;
    TScheduledRig whenDue;
    RunSchedule(everyMillisecond, c, RunEveryMillisecond);
    RunSchedule(whenDue, c, RunWhenDue);

    ASSERT_FALSE(everyMillisecond.Shown.empty());
    ASSERT_EQ(whenDue.Shown.size(), everyMillisecond.Shown.size());
    for (std::size_t i = 0; i < whenDue.Shown.size(); ++i) {
        EXPECT_EQ(whenDue.Shown[i].At, everyMillisecond.Shown[i].At) << i;
        EXPECT_EQ(whenDue.Shown[i].Text, everyMillisecond.Shown[i].Text) << i;
    }
    EXPECT_EQ(whenDue.Stage.State().LastSeen, everyMillisecond.Stage.State().LastSeen);
}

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

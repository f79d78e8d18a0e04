/*
 * Drives TNotifyStage through the rig's tick cycle at chosen millisecond times and checks which
 * boxes it shows, when, of what kind and with what text, and what it leaves in the display and in
 * LastSeen. Most tests call TurnOn, then TickAt to set the first time, then TickUntil to step on
 * from there. A WhileOpen callback runs nested ticks while a box is open, so the tests can see
 * what runs do when ticks arrive during a box. The parameterised schedule covers each unit; the
 * other tests cover first checks, skipped values, unit changes, nested runs, the X = 0 guard and X
 * text that reads to no value.
 */
#include "StageRig.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tikomer {
namespace {

// Joins gtest's Test with the rig, so each test uses the rig's members directly and gets a fresh
// rig.
struct NotifyStageFixture : testing::Test, TStageRig {};

// With the rig's default settings (On false, no unit, X "1"), two days of ticks show no box. The
// step of 997 ms makes ticks fall off whole seconds, yet the display still matches Now and
// LastSeen stays default-constructed.
TEST_F(NotifyStageFixture, StartSettingsNeverShowABox) {
    TickAt(0);
    TickUntil(2 * Day + 3 * Hour, 997);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(Display.back(), FormatUptime(BreakDownTicks(Now)));
    EXPECT_EQ(Stage.State().LastSeen, TNotifyState{}.LastSeen);
}

// Switched on but with Unit still NoUnitIndex: nothing is shown and no value is recorded.
TEST_F(NotifyStageFixture, CheckedWithNoUnitNotifiesNothing) {
    Settings.On = true;
    TickAt(0);
    TickUntil(3 * Minute);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(Stage.State().LastSeen, TNotifyState{}.LastSeen);
}

// One schedule row: switch on with Unit and X, tick first at From, then every Step ms up to Until.
// BoxesAt holds the expected values of Now at each ShowBox call, and Text is the text every box
// must carry.
struct TScheduleCase {
    const char* Name;
    TNotifyUnit Unit;
    const char* X;
    TTickCount From;
    TTickCount Until;
    TTickCount Step;
    std::vector<TTickCount> BoxesAt;
    const char* Text;
};

// Lets gtest print a failing parameter as its name instead of its raw bytes.
void PrintTo(const TScheduleCase& c, std::ostream* os) {
    *os << c.Name;
}

class NotifySchedule : public NotifyStageFixture,
                       public testing::WithParamInterface<TScheduleCase> {};

// Besides the times, every box in a schedule must be an information box with the row's single
// text.
TEST_P(NotifySchedule, ShowsABoxWhenTheUnitReachesAMultipleOfX) {
    const TScheduleCase& c = GetParam();
    TurnOn(c.Unit, c.X);
    TickAt(c.From);
    TickUntil(c.Until, c.Step);

    EXPECT_EQ(ShownAt(), c.BoxesAt);
    for (const TShownBox& box : Shown) {
        EXPECT_EQ(box.Kind, bkInformation);
        EXPECT_EQ(box.Text, c.Text);
    }
}

// Expected box times for the seconds unit: each whole second from `from` to `until` whose
// second-of-minute (t / Second % 60) is a multiple of `every`. For example, with every = 7, t =
// 63'000 gives 3 and is skipped, while t = 60'000 gives 0 and is kept. With 250 ms steps starting
// on a whole second, the first tick of each second lands exactly on it.
std::vector<TTickCount> EverySecond(TTickCount from, TTickCount until, TTickCount every) {
    std::vector<TTickCount> at;
    for (TTickCount t = from; t <= until; t += Second) {
        if (t / Second % 60 % every == 0) {
            at.push_back(t);
        }
    }
    return at;
}

// The lambda names each test after its row. OneSecond shows at its first tick, 5.5 s, because 5 is
// new and a multiple of 1. With X = 100, only second 0 is a multiple, so boxes come once a minute.
// "05" and "003" read as 5 and 3. Hours wrap at a day, so Day counts as hour 0. Day 0 is a
// multiple of 4, so the box comes at the first tick and not again within 3 days. Fifty days in
// milliseconds exceeds 2^32, and the box must still come at exactly 50 * Day.
INSTANTIATE_TEST_SUITE_P(
    Units, NotifySchedule,
    testing::Values(
        // Multiples within the minute, not X seconds from switching on: 56 to 0 is 4 s.
        TScheduleCase{"SevenSeconds", nuSeconds, "7", 0, 2 * Minute, 250,
                      EverySecond(0, 2 * Minute, 7), "Upozornění: Uběhlo 7 sekund."},
        TScheduleCase{"OneSecond",
                      nuSeconds,
                      "1",
                      5 * Second + 500,
                      12 * Second,
                      100,
                      {5'500, 6'000, 7'000, 8'000, 9'000, 10'000, 11'000, 12'000},
                      "Upozornění: Uběhlo 1 sekund."},
        TScheduleCase{"HundredSecondsOnlyAtZero",
                      nuSeconds,
                      "100",
                      30 * Second,
                      3 * Minute,
                      250,
                      {Minute, 2 * Minute, 3 * Minute},
                      "Upozornění: Uběhlo 100 sekund."},
        TScheduleCase{"FirstCheckAtZeroSecond",
                      nuSeconds,
                      "100",
                      2 * Minute,
                      2 * Minute + 5'000,
                      250,
                      {2 * Minute},
                      "Upozornění: Uběhlo 100 sekund."},
        TScheduleCase{"FiveMinutesWrittenWithALeadingZero",
                      nuMinutes,
                      "05",
                      3 * Minute,
                      Hour + 6 * Minute,
                      1'000,
                      {5 * Minute, 10 * Minute, 15 * Minute, 20 * Minute, 25 * Minute, 30 * Minute,
                       35 * Minute, 40 * Minute, 45 * Minute, 50 * Minute, 55 * Minute, Hour,
                       Hour + 5 * Minute},
                      "Upozornění: Uběhlo 5 minut."},
        TScheduleCase{"ThreeHours",
                      nuHours,
                      "003",
                      2 * Hour,
                      Day + 4 * Hour,
                      10'000,
                      {3 * Hour, 6 * Hour, 9 * Hour, 12 * Hour, 15 * Hour, 18 * Hour, 21 * Hour,
                       Day, Day + 3 * Hour},
                      "Upozornění: Uběhlo 3 hodin."},
        TScheduleCase{"DaysUnderOneDayAtOnce",
                      nuDays,
                      "4",
                      5 * Hour,
                      3 * Day,
                      Minute,
                      {5 * Hour},
                      "Upozornění: Uběhlo 4 dnů."},
        TScheduleCase{"DaysPastThe32BitWrap",
                      nuDays,
                      "50",
                      49 * Day + 23 * Hour,
                      51 * Day,
                      Minute,
                      {50 * Day},
                      "Upozornění: Uběhlo 50 dnů."}),
    [](const testing::TestParamInfo<TScheduleCase>& param) { return param.param.Name; });

// 15 is not a multiple of 7, so the first tick shows nothing; the next multiple, 21, shows at 21
// s.
TEST_F(NotifyStageFixture, FirstCheckOfAValueOffTheMultiplesWaitsForTheNextOne) {
    TurnOn(nuSeconds, "7");
    TickAt(15 * Second);
    TickUntil(22 * Second);
    EXPECT_EQ(ShownAt(), (std::vector<TTickCount>{21 * Second}));
}

// Minute 2 is never seen by any run, so it gets no box. The late tick at 3:30 sees minute 3, which
// is new and a multiple of 1, so it shows at once.
TEST_F(NotifyStageFixture, AValueNoRunSawIsNotNotifiedLater) {
    TurnOn(nuMinutes, "1");
    TickAt(Minute);
    TickAt(3 * Minute + 30 * Second); // ticks held up past minute 2
    TickUntil(4 * Minute);
    EXPECT_EQ(ShownAt(), (std::vector<TTickCount>{Minute, 3 * Minute + 30 * Second, 4 * Minute}));
}

// LastSeen keeps one entry per unit. The minutes entry takes 10 at 10:05, and the seconds unit
// then shows 6 and 7.
TEST_F(NotifyStageFixture, LastSeenSurvivesChoosingAnotherUnitAndSwitchingOff) {
    TurnOn(nuMinutes, "1");
    TickAt(10 * Minute + 5 * Second);
    ASSERT_EQ(Shown.size(), 1U);

    Settings.Unit = nuSeconds;
    TickUntil(10 * Minute + 7 * Second, 1'000);
    ASSERT_EQ(Shown.size(), 3U);

    // Back to minutes within the same minute: the old entry still holds 10.
    Settings.Unit = nuMinutes;
    // Switching off and on again, and the time spent under seconds, leave the minutes entry at 10,
    // so nothing shows until minute 11.
    Settings.On = false;
    TickUntil(10 * Minute + 9 * Second, 1'000);
    Settings.On = true;
    TickUntil(10 * Minute + 59 * Second, 1'000);
    EXPECT_EQ(Shown.size(), 3U);
    TickUntil(11 * Minute, 1'000);
    EXPECT_EQ(ShownAt().back(), 11 * Minute);
    EXPECT_EQ(Shown.size(), 4U);

    // Back to minutes after the minute changed under seconds: noted at once.
    Settings.Unit = nuSeconds;
    TickUntil(12 * Minute + 1'000, 1'000);
    const auto shownBefore = Shown.size();
    Settings.Unit = nuMinutes;
    TickAt(Now + 1);
    EXPECT_EQ(Shown.size(), shownBefore + 1);
    EXPECT_EQ(Shown.back().Text, "Upozornění: Uběhlo 1 minut.");
}

// The box opened at 1:00 runs 10 s of 100 ms ticks before it closes.
TEST_F(NotifyStageFixture, DisplayCountsOnWhileABoxIsOpenAndNeverStepsBack) {
    TurnOn(nuMinutes, "1");
    WhileOpen = [this](const TShownBox&) {
        TickUntil(Now + 10 * Second, 100);
        return true;
    };
    TickAt(Minute);

    ASSERT_EQ(Shown.size(), 1U);
    // Ten seconds counted inside the box, each shown; the waiting run then shows the newest.
    std::vector<std::string> seconds;
    // unique_copy collapses the many repeated display texts into one entry per change.
    std::unique_copy(Display.begin(), Display.end(), std::back_inserter(seconds));
    std::vector<std::string> expected;
    for (int s = 0; s <= 10; ++s) {
        expected.push_back(
            FormatUptime(BreakDownTicks(Minute + static_cast<TTickCount>(s) * Second)));
    }
    // The first distinct text must be the 1:00 reading itself, and not anything older.
    EXPECT_EQ(seconds.front(), expected[1].substr(0, 9) + "00") << "no text of the opening run";
    // The 1:00 entry has been checked; the rest must be each second from 1:01 to 1:10, in order,
    // with none repeated or stepping back.
    expected.erase(expected.begin());
    EXPECT_EQ(std::vector<std::string>(seconds.begin() + 1, seconds.end()), expected);
    EXPECT_EQ(Display.back(), FormatUptime(BreakDownTicks(Now)));
}

// Each row ticks one millisecond before a boundary, then on it. The box's Display snapshot must
// already show the boundary time, so the display is updated before the box opens. Days widen past
// two digits, as in "1000:00:00:00".
TEST_F(NotifyStageFixture, ABoxAtABoundaryStandsOverTheSecondOfTheRunThatOpenedIt) {
    const struct {
        TNotifyUnit Unit;
        const char* X;
        TTickCount At;
        TBoxKind Kind;
        const char* Display;
    } cases[] = {
        {nuSeconds, "5", 5 * Second, bkInformation, "00:00:00:05"},
        {nuMinutes, "5", 5 * Minute, bkInformation, "00:00:05:00"},
        {nuHours, "2", 2 * Hour, bkInformation, "00:02:00:00"},
        {nuDays, "1000", 1000 * Day, bkInformation, "1000:00:00:00"},
        {nuSeconds, "0", 9 * Second, bkError, "00:00:00:09"},
    };
    for (const auto& c : cases) {
        // A separate rig for each row, so no LastSeen entry or setting carries from one row to the
        // next.
        TStageRig rig;
        rig.TurnOn(c.Unit, c.X);
        rig.TickAt(c.At - 1);
        // The value before the boundary is noted, and for X = 0 the guard's box comes and goes.
        rig.Shown.clear();
        rig.Settings.On = true;
        rig.Settings.X = c.X;
        rig.TickAt(c.At);
        ASSERT_EQ(rig.Shown.size(), 1U) << c.Display;
        EXPECT_EQ(rig.Shown[0].Kind, c.Kind) << c.Display;
        EXPECT_EQ(rig.Shown[0].Display, c.Display);
    }
}

// Nested runs inside each 700 ms box see the same even second that opened it, yet show no second
// box for it. No box ever opens inside another.
TEST_F(NotifyStageFixture, EachValueIsNotifiedOnceHoweverManyNestedRunsSeeIt) {
    TurnOn(nuSeconds, "2");
    // Each box stays open for 700 ms of ticks, so nested runs see the value that opened it.
    WhileOpen = [this](const TShownBox&) {
        TickUntil(Now + 700, 50);
        return true;
    };
    TickAt(0);
    TickUntil(10 * Second, 50);
    EXPECT_EQ(ShownAt(), (std::vector<TTickCount>{0, 2'000, 4'000, 6'000, 8'000, 10'000}));
    EXPECT_EQ(MostOpenBoxes, 1);
}

// The box at 0 s keeps ticks running to 2.5 s, so seconds 1 and 2 are recorded while it is open.
// The next box comes at 3 s, which gives the every-3-seconds pattern, and the last tick leaves 20
// recorded.
TEST_F(NotifyStageFixture, OneSecondNeverOpensASecondNotificationBox) {
    TurnOn(nuSeconds, "1");
    // The user leaves each box open for 2.5 s.
    WhileOpen = [this](const TShownBox&) {
        TickUntil(Now + 2'500, 100);
        return true;
    };
    TickAt(0);
    TickUntil(20 * Second, 100);

    EXPECT_EQ(MostOpenBoxes, 1);
    // Seconds that passed while a box stood open were noted, not shown afterwards.
    EXPECT_EQ(ShownAt(), (std::vector<TTickCount>{0, 3'000, 6'000, 9'000, 12'000, 15'000, 18'000}));
    EXPECT_EQ(Stage.State().LastSeen[nuSeconds], 20);
}

// "000" reads as 0. Notifications are already off while the error box is open, and closing it with
// OK writes "1" into X. The nested 3 s move the display on to 10 s.
TEST_F(NotifyStageFixture, ZeroXSwitchesOffBeforeTheBoxAndPutsOneBackOnOk) {
    TurnOn(nuSeconds, "000");
    bool onWhileOpen = true;
    WhileOpen = [&](const TShownBox&) {
        onWhileOpen = Settings.On;
        TickUntil(Now + 3 * Second, 100);
        return true;
    };
    TickAt(7 * Second);

    ASSERT_EQ(Shown.size(), 1U);
    EXPECT_EQ(Shown[0].Kind, bkError);
    EXPECT_EQ(Shown[0].Text, "X nemůže být 0!");
    EXPECT_FALSE(onWhileOpen);
    EXPECT_FALSE(Settings.On);
    EXPECT_EQ(Settings.X, "1");
    EXPECT_EQ(Display.back(), "00:00:00:10");

    // The user must switch on again; then "1" notifies.
    TickUntil(12 * Second);
    // While switched off, nothing shows. Switching on at 12 s shows at the next tick, because 12
    // is new and a multiple of 1.
    EXPECT_EQ(Shown.size(), 1U);
    Settings.On = true;
    TickAt(Now + 1);
    EXPECT_EQ(Shown.back().Text, "Upozornění: Uběhlo 1 sekund.");
}

// Closing the guard's box without OK still leaves notifications off, but X keeps its text.
TEST_F(NotifyStageFixture, ZeroXClosedWithoutOkKeepsTheZeros) {
    TurnOn(nuMinutes, "00");
    WhileOpen = [](const TShownBox&) {
        return false;
    };
    TickAt(Minute);
    TickUntil(3 * Minute);

    ASSERT_EQ(Shown.size(), 1U);
    EXPECT_EQ(Shown[0].Kind, bkError);
    EXPECT_FALSE(Settings.On);
    EXPECT_EQ(Settings.X, "00");
}

// The guard depends only on On: with no unit chosen, X "0" shows nothing while off, and shows the
// guard box on the first tick after switching on.
TEST_F(NotifyStageFixture, ZeroXGuardWorksWithNoUnitChosenAndOnlyWhileSwitchedOn) {
    Settings.X = "0";
    TickAt(0);
    TickUntil(5 * Second);
    EXPECT_TRUE(Shown.empty());

    Settings.On = true;
    TickAt(Now + 1);
    ASSERT_EQ(Shown.size(), 1U);
    EXPECT_EQ(Shown[0].Text, "X nemůže být 0!");
}

// Inside the guard's box, On is set again while X is still "0". The nested ticks that follow open
// no second guard box and show no notification, but they still record values and update the
// display.
TEST_F(NotifyStageFixture, SwitchedOnAgainWithZeroWhileTheGuardsBoxIsOpen) {
    TurnOn(nuSeconds, "0");
    WhileOpen = [this](const TShownBox& box) {
        if (box.Kind == bkError) {
            TickUntil(Now + Second, 100);
            Settings.On = true; // through the windows brought back from the tray
            TickUntil(Now + 2 * Second, 100);
        }
        return false;
    };
    TickAt(4 * Second);

    // One guard box at a time; X = 0 reaching the notification step shows and divides nothing.
    ASSERT_EQ(Shown.size(), 1U);
    EXPECT_EQ(MostOpenBoxes, 1);
    EXPECT_TRUE(Settings.On);
    EXPECT_EQ(Stage.LatestX(), 0);
    EXPECT_EQ(Stage.State().LastSeen[nuSeconds], 7);
    EXPECT_EQ(Display.back(), "00:00:00:07");

    // The next tick finds X = 0 switched on and guards again.
    WhileOpen = nullptr;
    // With WhileOpen cleared, the guard's box closes with OK, which writes "1" into X.
    TickAt(Now + 100);
    EXPECT_EQ(Shown.size(), 2U);
    EXPECT_EQ(Settings.X, "1");
}

// At 3:20 the seconds unit shows 20 first. Inside that box, X becomes "3" before the nested ticks
// and the unit becomes minutes after them.
TEST_F(NotifyStageFixture, WaitingRunReadsSettingsChangedWhileItsBoxWasOpen) {
    TurnOn(nuSeconds, "1");
    WhileOpen = [this](const TShownBox& box) {
        if (box.Text == "Upozornění: Uběhlo 1 sekund.") {
            Settings.X = "3";
            TickUntil(Now + 500, 100);
            Settings.Unit = nuMinutes; // after the last nested run
        }
        return true;
    };
    TickAt(3 * Minute + 20 * Second);

    // The run that showed the seconds box goes on to minutes with the X its nested runs read.
    ASSERT_EQ(Shown.size(), 2U);
    EXPECT_EQ(Shown[1].Text, "Upozornění: Uběhlo 3 minut.");
    EXPECT_EQ(Stage.State().LastSeen[nuMinutes], 3);
}

// A single tick reads UnitIndex four times, once for each unit.
TEST_F(NotifyStageFixture, UnitIsReadAfreshForEachUnit) {
    TurnOn(nuDays, "1");
    TickAt(0);
    EXPECT_EQ(Settings.UnitReads, 4);
}

TEST_F(NotifyStageFixture, TextWithNoValueNeitherNotifiesNorStopsTheDisplay) {
    // Empty text, one past the largest int32, and a 20-digit string all read to no value. Each is
    // tried in turn while Now keeps advancing.
    for (const char* noValue : {"", "2147483648", "99999999999999999999"}) {
        TurnOn(nuSeconds, noValue);
        TickUntil(Now + 5 * Second);
        EXPECT_TRUE(Shown.empty()) << noValue;
        EXPECT_EQ(Stage.LatestX(), std::nullopt);
        EXPECT_EQ(Stage.State().LastSeen[nuSeconds], std::nullopt);
        EXPECT_EQ(Display.back(), FormatUptime(BreakDownTicks(Now)));
    }
    // At 1:00 the second-of-minute is 0, which is a multiple of any X, so the largest accepted X
    // shows at once.
    Settings.X = "2147483647";
    TickAt(Minute);
    ASSERT_EQ(Shown.size(), 1U) << "0 seconds is a multiple of the largest X";
    EXPECT_EQ(Shown[0].Text, "Upozornění: Uběhlo 2147483647 sekund.");
}

} // namespace
} // namespace tikomer

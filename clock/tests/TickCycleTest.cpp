/*
 * Tests TTickCycle against a stage that logs its calls into the same list as the fixture's tick
 * source and display, so one vector shows the order of reading, stage checks and showing. The
 * stage can show the display before a box and run nested ticks from CheckNotifications, as a modal
 * box would, and it records what the cycle's breakdown holds after them.
 */
#include "clock/TickCycle.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tikomer {
namespace {

// Records the order of the calls a run makes and can run nested ticks, as a modal box does.
class TRecordingStage final : public TTickCycleStage {
public:
    void CheckZeroX(const TShowDisplay& beforeBox) override {
        Calls.push_back("CheckZeroX");
        if (BoxInZeroX) {
            beforeBox();
        }
    }
    void CheckNotifications(const TUptimeBreakdown& latest,
                            const TShowDisplay& beforeBox) override {
        Calls.push_back("CheckNotifications");
        // Kept as an address so that a test can check that the stage gets the cycle's own
        // breakdown and not a copy.
        Seen = &latest;
        if (BoxInNotifications) {
            beforeBox();
        }
        if (WhileChecking) {
            // Moved out before the call, so the nested runs' own CheckNotifications finds it empty
            // and does not recurse again.
            auto nested = std::move(WhileChecking);
            nested();
        }
        // Read through the reference after the nested runs return, so it holds their newest value.
        SeenAfterNested = latest;
    }
    std::optional<TTickCount> WatchedPeriod() const override { return std::nullopt; }

    std::vector<std::string> Calls;
    const TUptimeBreakdown* Seen = nullptr;
    TUptimeBreakdown SeenAfterNested;
    std::function<void()> WhileChecking;
    bool BoxInZeroX = false;
    bool BoxInNotifications = false;
};

struct TickCycleFixture : testing::Test {
    TTickCount Now = 0;
    int Reads = 0;
    std::vector<std::string> Shown;
    TRecordingStage Stage;

    // Returned by value although TTickCycle cannot be copied: the prvalue is built straight in the
    // caller.
    TTickCycle MakeCycle(TTickCycleStage* stage) {
        return TTickCycle(
            [this] {
                ++Reads;
                Stage.Calls.push_back("tick");
                return Now;
            },
            [this](const std::string& text) {
                Shown.push_back(text);
                Stage.Calls.push_back("display");
            },
            stage);
    }
};

TEST_F(TickCycleFixture, WithoutStageShowsTheUptimeOfEachRun) {
    TTickCycle cycle = MakeCycle(nullptr);
    EXPECT_EQ(cycle.LatestBreakdown(), TUptimeBreakdown{});

    Now = 93'784'500;
    cycle.RunTick();
    // 4'294'967'296 ms, where a 32-bit count would wrap, shows as 49 days 17:02:47.
    Now = 4'294'967'296;
    cycle.RunTick();

    EXPECT_EQ(Reads, 2);
    EXPECT_EQ(Shown, (std::vector<std::string>{"01:02:03:04", "49:17:02:47"}));
    EXPECT_EQ(cycle.LatestBreakdown(), BreakDownTicks(4'294'967'296));
}

TEST_F(TickCycleFixture, RunsTheStageBetweenBreakdownAndDisplay) {
    TTickCycle cycle = MakeCycle(&Stage);
    Now = 61'000;
    cycle.RunTick();

    EXPECT_EQ(Stage.Calls,
              (std::vector<std::string>{"tick", "CheckZeroX", "CheckNotifications", "display"}));
    EXPECT_EQ(Stage.Seen, &cycle.LatestBreakdown());
    // 61'000 ms is 61 s: one minute and one second.
    EXPECT_EQ(Stage.SeenAfterNested, (TUptimeBreakdown{0, 0, 1, 1}));
}

TEST_F(TickCycleFixture, RunWaitingOnABoxShowsTheNewestUptimeWhenItGoesOn) {
    TTickCycle cycle = MakeCycle(&Stage);
    Stage.WhileChecking = [&] {
        for (int step = 1; step <= 3; ++step) {
            Now += 1'000;
            cycle.RunTick();
        }
    };
    Now = 10'000;
    cycle.RunTick();

    // The nested runs count on while the first one waits, and it does not step back after them.
    EXPECT_EQ(Shown, (std::vector<std::string>{"00:00:00:11", "00:00:00:12", "00:00:00:13",
                                               "00:00:00:13"}));
    // After the three nested runs move the clock from 10 to 13 s, the outer run's stage sees 13.
    // Each of the four runs read the clock once.
    EXPECT_EQ(Stage.SeenAfterNested, (TUptimeBreakdown{0, 0, 0, 13}));
    EXPECT_EQ(Reads, 4);
}

TEST_F(TickCycleFixture, ShowsTheRunsTextBeforeTheStageOpensABox) {
    const struct {
        bool InZeroX;
        bool InNotifications;
        std::vector<std::string> Calls;
    } cases[] = {
        {true, false, {"tick", "CheckZeroX", "display", "CheckNotifications", "display"}},
        {false, true, {"tick", "CheckZeroX", "CheckNotifications", "display", "display"}},
    };
    for (const auto& c : cases) {
        Now = 4'999;
        TTickCycle cycle = MakeCycle(&Stage);
        cycle.RunTick(); // the second before: 00:00:00:04
        Stage.Calls.clear();
        Shown.clear();
        Stage.BoxInZeroX = c.InZeroX;
        Stage.BoxInNotifications = c.InNotifications;
        Now += 1'000;
        cycle.RunTick();
        EXPECT_EQ(Stage.Calls, c.Calls);
        // Both cases show the new second's text twice, once from beforeBox and once at the end;
        // the run at 4'999 left 00:00:00:04 on display before it.
        EXPECT_EQ(Shown, (std::vector<std::string>{"00:00:00:05", "00:00:00:05"}));
    }
}

} // namespace
} // namespace tikomer

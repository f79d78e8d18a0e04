#include "TickTimer.h"

#include "ProgramFixture.h"

#include <vector>

namespace {

constexpr tikomer::TTickCount Hour = 3'600'000;

// A second timer on Form1, beside the program's own Timer1.
class TickTimerTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        Timer = std::make_unique<tikomer::TTickTimer>(*Form1);
        Timer->OnFired = [this] {
            FiredAt.push_back(GetTickCount64());
        };
    }
    void TearDown() override {
        Timer.reset();
        ProgramFixture::TearDown();
    }

    std::unique_ptr<tikomer::TTickTimer> Timer;
    std::vector<tikomer::TTickCount> FiredAt;
};

} // namespace

TEST_F(TickTimerTest, ArmAtFiresOnceTheTickCountIsReachedAndGoesOnUntilArmedAnew) {
    const tikomer::TTickCount at = GetTickCount64() + 300;
    Timer->ArmAt(at);
    ASSERT_TRUE(PumpUntil([this] { return !FiredAt.empty(); }));
    // Wine's timers run on a clock of their own, which may be a millisecond ahead of the count.
    EXPECT_GE(FiredAt.front() + 2, at);
    EXPECT_LT(FiredAt.front(), at + 200);
    // A run that opens a box re-arms only after it: the runs inside it need these firings.
    EXPECT_TRUE(PumpUntil([this] { return FiredAt.size() >= 3; }, 2000));
}

TEST_F(TickTimerTest, ATickCountAlreadyReachedFiresAtOnce) {
    const tikomer::TTickCount now = GetTickCount64();
    Timer->ArmAt(now - 1000);
    ASSERT_TRUE(PumpUntil([this] { return !FiredAt.empty(); }, 1000));
    EXPECT_LT(FiredAt.front(), now + 100);
}

TEST_F(TickTimerTest, ArmNowFiresOnceAtOnceLeavingAFarFiringArmed) {
    const tikomer::TTickCount now = GetTickCount64();
    Timer->ArmAt(now + Hour);
    Timer->ArmNow();
    ASSERT_TRUE(PumpUntil([this] { return !FiredAt.empty(); }, 1000));
    EXPECT_LT(FiredAt.front(), now + 100);
    Pump(300);
    EXPECT_EQ(FiredAt.size(), 1u);
}

TEST_F(TickTimerTest, ADestroyedTimerNoLongerFires) {
    Timer->ArmAt(GetTickCount64());
    Timer->ArmNow();
    Timer.reset();
    Pump(300);
    EXPECT_TRUE(FiredAt.empty());
}

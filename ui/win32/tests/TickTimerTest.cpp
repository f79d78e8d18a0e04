/*
 * Tests a TTickTimer on Form1 that fires once at an absolute tick count. Each test arms the timer
 * and pumps messages while OnFired records the tick count of every firing in FiredAt. The tests
 * then check how many firings came and when. SetUp builds the timer after the fixture's own setup,
 * and TearDown destroys it before the fixture's teardown runs.
 */
#include "TickTimer.h"

#include "ProgramFixture.h"

#include <stdexcept>
#include <vector>

namespace {

// An hour in milliseconds, 60 × 60 × 1000. A firing armed this far ahead cannot come during any
// test.
constexpr tikomer::TTickCount Hour = 3'600'000;

// A second timer on Form1, beside the program's own Timer1.
class TickTimerTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        Timer = std::make_unique<tikomer::TTickTimer>(*Form1);
        // Each firing leaves its tick count here, so a test can check both the number of firings
        // and their times.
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

TEST_F(TickTimerTest, ArmAtFiresOnceWhenTheTickCountIsReached) {
    const tikomer::TTickCount at = GetTickCount64() + 300;
    Timer->ArmAt(at);
    EXPECT_EQ(Timer->ArmedFor(), at);
    ASSERT_TRUE(PumpUntil([this] { return !FiredAt.empty(); }));
    // Wine's timers run on a clock of their own, which may be a millisecond ahead of the count.
    EXPECT_GE(FiredAt.front() + 2, at);
    // The firing comes within 200 ms of its time: armed for now + 300, it must come before now +
    // 500.
    EXPECT_LT(FiredAt.front(), at + 200);
    // Firing disarms the timer.
    EXPECT_FALSE(Timer->ArmedFor().has_value());
    // A further second of pumping shows that the system timer's repeats do not fire it again.
    Pump(1000);
    EXPECT_EQ(FiredAt.size(), 1u);
}

TEST_F(TickTimerTest, ArmingAnewReplacesTheArmedFiring) {
    const tikomer::TTickCount now = GetTickCount64();
    Timer->ArmAt(now + 200);
    // The second arming replaces the first: a firing no earlier than now + 600 means the now + 200
    // one never came.
    Timer->ArmAt(now + 600);
    ASSERT_TRUE(PumpUntil([this] { return !FiredAt.empty(); }));
    EXPECT_GE(FiredAt.front() + 2, now + 600);
    Pump(700);
    EXPECT_EQ(FiredAt.size(), 1u);
}

TEST_F(TickTimerTest, DisarmedItDoesNotFire) {
    Timer->ArmAt(GetTickCount64() + 100);
    // Disarm clears ArmedFor at once, without waiting for a message.
    Timer->Disarm();
    EXPECT_FALSE(Timer->ArmedFor().has_value());
    Pump(500);
    EXPECT_TRUE(FiredAt.empty());
}

// SetTimer repeats its wait until killed: a handler that waits in a loop of its own, as a run
// does on its box, must not be fired again by the repeats.
TEST_F(TickTimerTest, AHandlerRunningALoopOfItsOwnIsNotFiredAgain) {
    Timer->OnFired = [this] {
        FiredAt.push_back(GetTickCount64());
        if (FiredAt.size() == 1) {
            // The first firing runs a message loop of its own for 500 ms, during which the system
            // timer's repeats would come in.
            Pump(500);
        }
    };
    Timer->ArmAt(GetTickCount64() + 50);
    ASSERT_TRUE(PumpUntil([this] { return !FiredAt.empty(); }));
    Pump(300);
    EXPECT_EQ(FiredAt.size(), 1u);
}

TEST_F(TickTimerTest, AHandlerThatArmsAnewIsFiredAgainInItsOwnLoop) {
    Timer->OnFired = [this] {
        FiredAt.push_back(GetTickCount64());
        if (FiredAt.size() == 1) {
            // Armed again inside the handler for 100 ms later, so the second firing comes during
            // the handler's own 500 ms loop, making two in all.
            Timer->ArmAt(GetTickCount64() + 100);
            Pump(500);
        }
    };
    Timer->ArmAt(GetTickCount64() + 50);
    ASSERT_TRUE(PumpUntil([this] { return !FiredAt.empty(); }));
    Pump(300);
    EXPECT_EQ(FiredAt.size(), 2u);
}

TEST_F(TickTimerTest, ATickCountAlreadyReachedFiresAtOnce) {
    const tikomer::TTickCount now = GetTickCount64();
    // A second in the past still fires, within 100 ms.
    Timer->ArmAt(now - 1000);
    ASSERT_TRUE(PumpUntil([this] { return !FiredAt.empty(); }, 1000));
    EXPECT_LT(FiredAt.front(), now + 100);
}

TEST_F(TickTimerTest, ArmNowFiresOnceAtOnceLeavingAFarFiringArmed) {
    const tikomer::TTickCount now = GetTickCount64();
    Timer->ArmAt(now + Hour);
    // ArmNow fires once without touching the arming an hour ahead, which ArmedFor still reports
    // afterwards.
    Timer->ArmNow();
    ASSERT_TRUE(PumpUntil([this] { return !FiredAt.empty(); }, 1000));
    EXPECT_LT(FiredAt.front(), now + 100);
    Pump(300);
    EXPECT_EQ(FiredAt.size(), 1u);
    EXPECT_EQ(Timer->ArmedFor(), now + Hour);
}

TEST_F(TickTimerTest, ADestroyedTimerNoLongerFires) {
    Timer->ArmAt(GetTickCount64());
    // Destroyed with a firing pending, both at the current tick count and from ArmNow, the timer
    // calls OnFired for neither.
    Timer->ArmNow();
    Timer.reset();
    Pump(300);
    EXPECT_TRUE(FiredAt.empty());
}

TEST_F(TickTimerTest, ArmingFailsLoudlyWhenTheSystemRefuses) {
    wl::TForm form(L"TTestForm", L"", 10, 10);
    tikomer::TTickTimer timer(form);
    // A timer of a window that is gone.
    DestroyWindow(form.Handle());
    for (const auto& arm :
         std::initializer_list<std::function<void()>>{[&] { timer.ArmAt(GetTickCount64() + 100); },
                                                      [&] {
                                                          timer.ArmNow();
                                                      }}) {
        try {
            arm();
            ADD_FAILURE() << "no failure reported";
        } catch (const std::runtime_error& failure) {
            // Only the start of the message is checked; what follows it may vary.
            EXPECT_TRUE(std::string(failure.what()).starts_with("Cannot arm the timer"))
                << failure.what();
        }
    }
}

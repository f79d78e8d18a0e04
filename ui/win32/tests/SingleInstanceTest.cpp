#include "SingleInstance.h"

#include "ProgramFixture.h"

#include <atomic>
#include <thread>

using tikomer::TSingleInstance;

class SecondStartTest : public ProgramFixture {
protected:
    // A later start, in a thread of its own as in a process of its own: the mutex belongs to the
    // thread that owns it. The running program answers it from its message loop.
    static TSingleInstance::TRole StartAgain(DWORD patienceMilliseconds = 3000) {
        std::atomic<bool> done = false;
        TSingleInstance::TRole role = TSingleInstance::TRole::Alone;
        std::thread start([&] {
            const TSingleInstance instance(patienceMilliseconds);
            role = instance.Role();
            done = true;
        });
        PumpUntil([&] { return done.load(); }, 10000);
        start.join();
        return role;
    }

    TSingleInstance Running;
};

TEST_F(SecondStartTest, BringsForm1BackFromTheTrayWithoutForm2) {
    ASSERT_EQ(Running.Role(), TSingleInstance::TRole::First);
    Click(Form1->Button2.Handle());
    Click(Form1->Button1.Handle());
    ASSERT_FALSE(IsWindowVisible(Form1->Handle()));

    EXPECT_EQ(StartAgain(), TSingleInstance::TRole::HandedOver);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
    EXPECT_TRUE(IsWindowVisible(App->Handle())) << "the taskbar entry stayed hidden";
    EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
    EXPECT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form1->Handle(); }));
}

TEST_F(SecondStartTest, BringsAVisibleForm1ToTheFront) {
    Click(Form1->Button2.Handle());
    ASSERT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form2->Handle(); }));

    EXPECT_EQ(StartAgain(), TSingleInstance::TRole::HandedOver);
    EXPECT_TRUE(PumpUntil([] { return GetForegroundWindow() == Form1->Handle(); }));
}

// Bringing Form1 back runs a tick first, which may open a box and wait on it longer than a later
// start waits for its answer: the answer comes first, or the later start would run a second
// program.
TEST_F(SecondStartTest, IsHandedOverEvenWhenFormOnesTickOpensABox) {
    CloseEveryBox();
    TurnNotificationsOn(0, L"1");
    Pump(300);
    Click(Form1->Button1.Handle());
    // A new second, which no run has seen yet: the tick that shows Form1 brings its box.
    Sleep(1100);
    bool boxOpened = false;
    OnNextBox([&](HWND box) {
        boxOpened = true;
        Pump(1000);
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(StartAgain(500), TSingleInstance::TRole::HandedOver);
    EXPECT_TRUE(boxOpened);
    EXPECT_TRUE(PumpUntil([] { return IsWindowVisible(Form1->Handle()) != FALSE; }));
}

// A start that came while the program was ending runs the program itself once the mutex is free.
TEST_F(SecondStartTest, IsNotAnsweredOnceTheProgramEnds) {
    Click(Form1->Button1.Handle());
    wl::Application->Terminate();
    EXPECT_EQ(SendMessageW(App->Handle(), tikomer::SecondStartMessage(), 0, 0), 0);
    EXPECT_FALSE(IsWindowVisible(Form1->Handle()));
}

// Without the fixture: no program window to ask.
TEST(SingleInstanceTest, TheFirstStartRunsTheProgram) {
    const TSingleInstance first;
    EXPECT_EQ(first.Role(), TSingleInstance::TRole::First);
}

TEST(SingleInstanceTest, AStartAfterTheProgramEndedRunsIt) {
    std::thread([] { const TSingleInstance ended; }).join();
    const TSingleInstance next(300);
    EXPECT_EQ(next.Role(), TSingleInstance::TRole::First);
}

TEST(SingleInstanceTest, AStartAfterTheProgramDiedRunsIt) {
    // The thread ends owning the mutex, as a killed program does: never destroyed on purpose.
    std::thread([] { new TSingleInstance; }).join();
    const TSingleInstance next(300);
    EXPECT_EQ(next.Role(), TSingleInstance::TRole::First);
}

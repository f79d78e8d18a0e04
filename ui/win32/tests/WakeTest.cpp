#include "ProgramFixture.h"
#include "wl/Box.h"

#include <optional>

// Timer1 wakes the program only for what the user can see or be told.
namespace {

constexpr tikomer::TTickCount Second = tikomer::MillisecondsPerSecond;

// The display text of the tick count now, or of a second before: the next second may have begun
// since the label was set.
bool ShowsTheUptimeNow(const std::wstring& shown) {
    const tikomer::TTickCount now = GetTickCount64();
    for (const tikomer::TTickCount ticks : {now, now - Second}) {
        if (shown == wl::ToWide(tikomer::FormatUptime(tikomer::BreakDownTicks(ticks)))) {
            return true;
        }
    }
    return false;
}

// Asks the window system itself: KillTimer fails for a timer that does not exist. The form numbers
// its timers from 1.
bool AnyTimerOn(HWND window) {
    bool found = false;
    for (UINT_PTR id = 1; id <= 64; ++id) {
        found = KillTimer(window, id) || found;
    }
    return found;
}

// Counts Timer1's firings on top of what they do.
class FiringCounter {
public:
    FiringCounter() : Original(Form1->Timer1.OnFired) {
        Form1->Timer1.OnFired = [this] {
            ++Count;
            Original();
        };
    }
    ~FiringCounter() { Form1->Timer1.OnFired = Original; }
    FiringCounter(const FiringCounter&) = delete;
    FiringCounter& operator=(const FiringCounter&) = delete;
    int Count = 0;

private:
    std::function<void()> Original;
};

void ToTheTray() {
    SendMessageW(Form1->Button1.Handle(), BM_CLICK, 0, 0);
}

} // namespace

using WakeTest = ProgramFixture;

TEST_F(WakeTest, InTheTrayWithNotificationsOffNoTimerIsLeft) {
    ASSERT_TRUE(PumpUntil([] { return Form1->Label1.Caption() != L"00:00:00:00"; }));
    ASSERT_TRUE(Form1->Timer1.ArmedFor().has_value());
    ToTheTray();
    EXPECT_FALSE(Form1->Timer1.ArmedFor().has_value());
    const FiringCounter firings;
    Pump(1500);
    EXPECT_EQ(firings.Count, 0);
    EXPECT_FALSE(AnyTimerOn(Form1->Handle()));
}

namespace {

HWND MouseTrackedWindow() {
    TRACKMOUSEEVENT tracking{sizeof(tracking), TME_QUERY, nullptr, 0};
    TrackMouseEvent(&tracking);
    return tracking.hwndTrack;
}

} // namespace

// "Tray" clicked with the mouse lights up under it and waits for the mouse to leave, which under
// Wine means a look every 10 ms while the mouse stays where the button was.
TEST_F(WakeTest, HidingToTheTrayLeavesNoControlWaitingForTheMouse) {
    HWND tray = Form1->Button1.Handle();
    RECT button;
    GetWindowRect(tray, &button);
    SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    ASSERT_TRUE(PumpUntil([tray] { return MouseTrackedWindow() == tray; }));
    ToTheTray();
    EXPECT_EQ(MouseTrackedWindow(), nullptr);
}

TEST_F(WakeTest, AClickOnTheIconShowsTheCurrentUptimeAtOnce) {
    ToTheTray();
    Pump();
    // An old text, as the label would show after a while in the tray, where nothing runs.
    Form1->Label1.SetCaption(L"00:00:00:00");
    TrayEvents({WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT});
    // No message has been handled since: the label was set before the window could be painted.
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
    EXPECT_TRUE(ShowsTheUptimeNow(Form1->Label1.Caption())) << wl::ToUtf8(Form1->Label1.Caption());
    // Shown, it counts on.
    const std::optional<tikomer::TTickCount> due = Form1->Timer1.ArmedFor();
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(*due % Second, 0u);
    EXPECT_LE(*due, GetTickCount64() + Second);
}

TEST_F(WakeTest, RestoringTheApplicationShowsTheCurrentUptimeAtOnce) {
    SendMessageW(App->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(Form1->Timer1.ArmedFor().has_value());
    Pump();
    Form1->Label1.SetCaption(L"00:00:00:00");
    SendMessageW(App->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
    EXPECT_TRUE(ShowsTheUptimeNow(Form1->Label1.Caption())) << wl::ToUtf8(Form1->Label1.Caption());
    EXPECT_TRUE(Form1->Timer1.ArmedFor().has_value());
}

TEST_F(WakeTest, WakingFromSleepRunsATickAtOnce) {
    ToTheTray();
    Pump();
    Form1->Label1.SetCaption(L"00:00:00:00");
    SendMessageW(App->Handle(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    EXPECT_TRUE(PumpUntil([] { return ShowsTheUptimeNow(Form1->Label1.Caption()); }, 300));
    EXPECT_FALSE(Form1->Timer1.ArmedFor().has_value());
}

namespace {

struct WakeCase {
    const char* Name;
    bool Shown;
    int Unit;
    const wchar_t* X;
    // Milliseconds between the runs that the state needs; 0 for none at all.
    tikomer::TTickCount Period;
    friend void PrintTo(const WakeCase& c, std::ostream* out) { *out << c.Name; }
};

} // namespace

using WakeStateTest = ProgramCaseFixture<WakeCase>;

TEST_P(WakeStateTest, Timer1WaitsForTheNextChangeThatCanBeSeenOrTold) {
    const WakeCase& state = GetParam();
    CloseEveryBox();
    Click(Form1->Button2.Handle());
    TurnNotificationsOn(state.Unit, state.X);
    if (!state.Shown) {
        ToTheTray();
    }
    // The settings' prompt ticks have run; a box they opened is closed.
    Pump(300);
    const std::optional<tikomer::TTickCount> due = Form1->Timer1.ArmedFor();
    if (state.Period == 0) {
        EXPECT_FALSE(due.has_value());
        EXPECT_FALSE(AnyTimerOn(Form1->Handle()));
        return;
    }
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(*due % state.Period, 0u);
    const tikomer::TTickCount now = GetTickCount64();
    EXPECT_GT(*due + 2, now);
    EXPECT_LE(*due, now + state.Period);
}

INSTANTIATE_TEST_SUITE_P(
    States, WakeStateTest,
    ::testing::Values(WakeCase{"ShownWithMinutes", true, 1, L"5", Second},
                      WakeCase{"TrayWithSeconds", false, 0, L"5", Second},
                      WakeCase{"TrayWithMinutesX5", false, 1, L"5", tikomer::MillisecondsPerMinute},
                      WakeCase{"TrayWithHours", false, 2, L"5", tikomer::MillisecondsPerHour},
                      WakeCase{"TrayWithDays", false, 3, L"1", tikomer::MillisecondsPerDay},
                      WakeCase{"TrayWithNoUnit", false, -1, L"5", 0},
                      WakeCase{"TrayWithXEmpty", false, 1, L"", 0}),
    CaseName());

TEST_F(WakeTest, TheTrayWithNotificationsOffStillTakesAChangedSettingAtOnce) {
    CloseEveryBox();
    ToTheTray();
    Pump();
    // Form2 is hidden, but its controls are the settings whichever way they change.
    TurnNotificationsOn(1, L"5");
    ASSERT_TRUE(PumpUntil([] { return Form1->Timer1.ArmedFor().has_value(); }, 300));
    EXPECT_EQ(*Form1->Timer1.ArmedFor() % tikomer::MillisecondsPerMinute, 0u);
    Form2->CheckBox1.SetChecked(false);
    EXPECT_TRUE(PumpUntil([] { return !Form1->Timer1.ArmedFor().has_value(); }, 300));
}

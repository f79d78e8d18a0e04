/*
 * Tests the program's message box through ProgramFixture. Most tests open a box by setting X and
 * act on it from an OnNextBox handler while it is open, then click OK. The checks cover the X = 0
 * error box and what each way of closing it leaves in Edit1, close requests refused while it is
 * open, and the notification texts per unit. They also cover which windows it disables, the tray
 * icon still working, the display counting inside its loop, and ending the program with it open.
 * Further checks cover placement and its single default OK button, a failed GetMessageW in its
 * loop, focus on reactivation, and when it is topmost.
 */
#include "wl/Box.h"

#include "ProgramFixture.h"

#include <optional>
#include <vector>

using BoxTest = ProgramFixture;

// The program's entry for GetMessageW in its import table, through which every call goes; on x86
// its symbol carries the size of the arguments.
#ifdef _WIN64
extern "C" decltype(&GetMessageW) ImportedGetMessage __asm__("__imp_GetMessageW");
#else
// With __stdcall, @16 is four 4-byte arguments. The variable is the import slot itself, so
// assigning to it changes what every call through it reaches.
extern "C" decltype(&GetMessageW) ImportedGetMessage __asm__("__imp__GetMessageW@16");
#endif

namespace {

// Holds the real entry while the slot is patched, so FailingGetMessage can put it back.
decltype(&GetMessageW) RealGetMessage = nullptr;

// Fails as with a bad message pointer: -1, and the message left as it was, garbage here.
BOOL WINAPI FailingGetMessage(LPMSG message, HWND, UINT, UINT) {
    // Restoring first makes exactly one call fail. The message is set to WM_QUIT with code 0x7777,
    // so a loop that used it despite the -1 would produce a quit request that QuitWithin reports.
    ImportedGetMessage = RealGetMessage;
    message->message = WM_QUIT;
    message->wParam = 0x7777;
    return -1;
}

void FailNextGetMessage() {
    RealGetMessage = ImportedGetMessage;
    ImportedGetMessage = FailingGetMessage;
}

// The code of a quit request that comes within the time, handling every other message meanwhile.
std::optional<WPARAM> QuitWithin(int milliseconds) {
    // Waits and peeks, so this loop never calls GetMessageW.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        // With no handles, the wait ends on input or at the remaining time; now < deadline keeps
        // that time positive.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                  QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return message.wParam;
            }
            wl::Application->ProcessMessage(message);
        }
    }
    return std::nullopt;
}

HWND OkButton(HWND box) {
    return GetDlgItem(box, IDOK);
}

// The keys go to the OK button, which holds the focus in an open box.
void PressKey(HWND box, WPARAM key) {
    PostMessageW(OkButton(box), WM_KEYDOWN, key, 0);
    PostMessageW(OkButton(box), WM_KEYUP, key, 0);
}

// A way of closing the error box and the X text it must leave behind.
struct XZeroCloseCase {
    const char* Name;
    std::function<void(HWND)> Close;
    const wchar_t* XAfter;
    friend void PrintTo(const XZeroCloseCase& c, std::ostream* out) { *out << c.Name; }
};

struct CloseRequestCase {
    const char* Name;
    // The box opens while the program is minimised through its entry.
    bool Minimised;
    std::function<void()> Request;
    friend void PrintTo(const CloseRequestCase& c, std::ostream* out) { *out << c.Name; }
};

struct NotificationCase {
    const char* Name;
    int Unit;
    const wchar_t* X;
    const wchar_t* Text;
    friend void PrintTo(const NotificationCase& c, std::ostream* out) { *out << c.Name; }
};

} // namespace

using XZeroBoxTest = ProgramCaseFixture<XZeroCloseCase>;

// OK, Enter and Esc put "1" back; the frame's close button leaves "0". In every case the check box
// was unchecked, and Edit1 and Label1 greyed, while the box was up, and the check box stays
// unchecked.
TEST_P(XZeroBoxTest, ClosedWithOkEnterOrEscPutsOneBackButNotWithTheFrame) {
    const XZeroCloseCase& way = GetParam();
    Click(Form1->Button2.Handle());
    TurnNotificationsOn(0, L"0");
    std::wstring caption, text;
    bool uncheckedBefore = false;
    bool greyedBefore = false;
    OnNextBox([&](HWND box) {
        caption = Text(box);
        text = BoxText(box);
        uncheckedBefore = !Form2->CheckBox1.Checked();
        greyedBefore = !Form2->Edit1.Enabled() && !Form2->Label1.Enabled();
        way.Close(box);
    });
    // Waits until the box was read, X holds the expected text and no box window remains.
    ASSERT_TRUE(PumpUntil([&] {
        return !caption.empty() && Form2->Edit1.Text() == way.XAfter &&
               !FindWindowW(wl::BoxWindowClass, nullptr);
    })) << wl::ToUtf8(Form2->Edit1.Text());
    EXPECT_EQ(caption, L"Error");
    EXPECT_EQ(text, L"X nemůže být 0!");
    EXPECT_TRUE(uncheckedBefore);
    EXPECT_TRUE(greyedBefore);
    EXPECT_FALSE(Form2->CheckBox1.Checked());
    // Waits another 100 ms to catch a second box opened by the change of X.
    Pump(100);
    EXPECT_FALSE(FindWindowW(wl::BoxWindowClass, nullptr)) << "no second box";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, XZeroBoxTest,
    ::testing::Values(
        XZeroCloseCase{"OkButton", [](HWND box) { PostMessageW(OkButton(box), BM_CLICK, 0, 0); },
                       L"1"},
        XZeroCloseCase{"Enter", [](HWND box) { PressKey(box, VK_RETURN); }, L"1"},
        XZeroCloseCase{"Esc", [](HWND box) { PressKey(box, VK_ESCAPE); }, L"1"},
        XZeroCloseCase{"CloseButton",
                       [](HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }, L"0"}),
    CaseName());

using CloseRequestTest = ProgramCaseFixture<CloseRequestCase>;

// The windows the box disabled cannot be used, closed included, whoever asks.
TEST_P(CloseRequestTest, IsRefusedWhileTheBoxIsOpen) {
    Click(Form1->Button2.Handle());
    if (GetParam().Minimised) {
        // Minimises through the application's own window, the program's entry.
        SendMessageW(App->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }
    Pump();
    bool refused = false;
    OnNextBox([&](HWND box) {
        GetParam().Request();
        Pump(200);
        // Refused means the program is still running, the box still exists, Form2 is still Visible
        // and its window shows unless the program is minimised. For example, with Minimised true,
        // IsWindowVisible must be false.
        refused = !App->Terminated() && IsWindow(box) && Form2->Visible() &&
                  IsWindowVisible(Form2->Handle()) != GetParam().Minimised;
        PostMessageW(OkButton(box), BM_CLICK, 0, 0);
    });
    TurnNotificationsOn(0, L"0");
    ASSERT_TRUE(PumpUntil([&] { return Form2->Edit1.Text() == L"1"; }));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(App->Terminated());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CloseRequestTest,
    ::testing::Values(CloseRequestCase{"Form1Close", false,
                                       [] {
                                           PostMessageW(Form1->Handle(), WM_CLOSE, 0, 0);
                                       }},
                      CloseRequestCase{"Form1SysClose", false,
                                       [] {
                                           PostMessageW(Form1->Handle(), WM_SYSCOMMAND, SC_CLOSE,
                                                        0);
                                       }},
                      CloseRequestCase{"Form2Close", false,
                                       [] {
                                           PostMessageW(Form2->Handle(), WM_CLOSE, 0, 0);
                                       }},
                      CloseRequestCase{"EntrysClose", false,
                                       [] {
                                           // The entry's window is asked to close, as well as
                                           // Form1 and Form2.
                                           PostMessageW(wl::Application->Handle(), WM_SYSCOMMAND,
                                                        SC_CLOSE, 0);
                                       }},
                      CloseRequestCase{"EntryClosed", false,
                                       [] {
                                           PostMessageW(wl::Application->Handle(), WM_CLOSE, 0, 0);
                                       }},
                      CloseRequestCase{"MinimisedEntrysClose", true,
                                       [] {
                                           PostMessageW(wl::Application->Handle(), WM_SYSCOMMAND,
                                                        SC_CLOSE, 0);
                                       }}),
    CaseName());

using NotificationBoxTest = ProgramCaseFixture<NotificationCase>;

// The unit is the radio index: 0 seconds to 3 days. X = "01" and "0001" still read as 1.
TEST_P(NotificationBoxTest, NamesXAndTheUnit) {
    const NotificationCase& notification = GetParam();
    std::wstring caption, text;
    OnNextBox([&](HWND box) {
        caption = Text(box);
        text = BoxText(box);
        PostMessageW(OkButton(box), BM_CLICK, 0, 0);
    });
    TurnNotificationsOn(notification.Unit, notification.X);
    ASSERT_TRUE(PumpUntil([&] { return !caption.empty(); }));
    EXPECT_EQ(caption, L"Information");
    EXPECT_EQ(text, notification.Text);
}

// With X = 1 every value is a multiple, however long the machine has been up.
INSTANTIATE_TEST_SUITE_P(
    Units, NotificationBoxTest,
    ::testing::Values(NotificationCase{"Seconds", 0, L"1", L"Upozornění: Uběhlo 1 sekund."},
                      NotificationCase{"Minutes", 1, L"01", L"Upozornění: Uběhlo 1 minut."},
                      NotificationCase{"Hours", 2, L"1", L"Upozornění: Uběhlo 1 hodin."},
                      NotificationCase{"Days", 3, L"0001", L"Upozornění: Uběhlo 1 dnů."}),
    CaseName());

// While the box is open, Form1, Form2 and the entry are disabled and the box enabled; all three
// are enabled again once it closes.
TEST_F(BoxTest, DisablesExactlyTheWindowsUsableWhenItOpened) {
    Click(Form1->Button2.Handle());
    Pump();
    struct {
        bool Form1, Form2, Entry;
    } during{}, after{};
    OnNextBox([&](HWND box) {
        during = {IsWindowEnabled(Form1->Handle()) != FALSE,
                  IsWindowEnabled(Form2->Handle()) != FALSE,
                  IsWindowEnabled(wl::Application->Handle()) != FALSE};
        EXPECT_TRUE(IsWindowEnabled(box));
        // The icon stays usable, and so does its hidden window.
        EXPECT_TRUE(IsWindowEnabled(Form1->TrayIcon1->Handle()));
        PostMessageW(OkButton(box), BM_CLICK, 0, 0);
    });
    TurnNotificationsOn(0, L"0");
    ASSERT_TRUE(PumpUntil([&] { return Form2->Edit1.Text() == L"1"; }));
    after = {IsWindowEnabled(Form1->Handle()) != FALSE, IsWindowEnabled(Form2->Handle()) != FALSE,
             IsWindowEnabled(wl::Application->Handle()) != FALSE};
    EXPECT_FALSE(during.Form1);
    EXPECT_FALSE(during.Form2);
    EXPECT_FALSE(during.Entry);
    EXPECT_TRUE(after.Form1);
    EXPECT_TRUE(after.Form2);
    EXPECT_TRUE(after.Entry);
}

TEST_F(BoxTest, InTheTrayTheIconBringsBackAUsableForm1WhileTheBoxIsOpen) {
    // Button1 sends Form1 to the tray, and setting X to 0 then opens the box.
    TurnNotificationsOn(0, L"");
    Click(Form1->Button1.Handle());
    Pump();
    bool shownAndUsable = false;
    OnNextBox([&](HWND box) {
        // A left click on the icon, with the box still open, must show Form1 enabled, with Button4
        // usable.
        TrayEvents({WM_LBUTTONDOWN, WM_LBUTTONUP});
        shownAndUsable = IsWindowVisible(Form1->Handle()) && IsWindowEnabled(Form1->Handle()) &&
                         IsWindowEnabled(Form1->Button4.Handle());
        PostMessageW(OkButton(box), BM_CLICK, 0, 0);
    });
    Form2->Edit1.SetText(L"0");
    ASSERT_TRUE(PumpUntil([&] { return Form2->Edit1.Text() == L"1"; }));
    EXPECT_TRUE(shownAndUsable);
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
}

TEST_F(BoxTest, TheDisplayKeepsCountingWhileABoxIsOpen) {
    std::vector<std::wstring> shownDuringBox;
    OnNextBox([&](HWND box) {
        shownDuringBox.push_back(Form1->Label1.Caption());
        const bool counted =
            PumpUntil([&] { return Form1->Label1.Caption() != shownDuringBox.front(); }, 3000);
        shownDuringBox.push_back(Form1->Label1.Caption());
        EXPECT_TRUE(counted);
        PostMessageW(OkButton(box), BM_CLICK, 0, 0);
    });
    TurnNotificationsOn(0, L"0");
    // 6000 ms allows for the up to 3 s spent inside the handler.
    ASSERT_TRUE(PumpUntil([&] { return Form2->Edit1.Text() == L"1"; }, 6000));
    ASSERT_EQ(shownDuringBox.size(), 2u);
    EXPECT_NE(shownDuringBox[0], shownDuringBox[1]);
}

// The box after the first comes from a run that Timer1 fired: runs go on inside it all the same.
TEST_F(BoxTest, TheDisplayKeepsCountingInABoxThatATimerTickOpened) {
    bool counted = false;
    bool secondBox = false;
    OnNextBox([&](HWND first) {
        PostMessageW(OkButton(first), BM_CLICK, 0, 0);
        // Registered from inside the first handler, so it catches the box opened by a timer run
        // once the first is closed.
        OnNextBox([&](HWND second) {
            secondBox = true;
            const std::wstring shown = Form1->Label1.Caption();
            counted = PumpUntil([&] { return Form1->Label1.Caption() != shown; }, 3000);
            PostMessageW(OkButton(second), BM_CLICK, 0, 0);
        });
    });
    // Seconds with X = 1 give a notification box on each run.
    TurnNotificationsOn(0, L"1");
    ASSERT_TRUE(
        PumpUntil([&] { return secondBox && !FindWindowW(wl::BoxWindowClass, nullptr); }, 8000));
    EXPECT_TRUE(counted);
}

// Button4, clicked while the box is open, ends the program. The box closes as not OK, so X keeps
// "0" instead of going back to "1".
TEST_F(BoxTest, EndingTheProgramClosesAnOpenBoxAsNotOk) {
    TurnNotificationsOn(0, L"");
    Click(Form1->Button1.Handle());
    Pump();
    OnNextBox([&](HWND) {
        TrayEvents({WM_LBUTTONDOWN, WM_LBUTTONUP});
        PostMessageW(Form1->Button4.Handle(), BM_CLICK, 0, 0);
    });
    Form2->Edit1.SetText(L"0");
    // The waiting run finishes before the loop ends.
    App->Run();
    EXPECT_TRUE(App->Terminated());
    EXPECT_EQ(Form2->Edit1.Text(), L"0");
    EXPECT_FALSE(FindWindowW(wl::BoxWindowClass, nullptr));
}

TEST_F(BoxTest, StandsCentredOnTheScreenWithItsIconTextAndOneOkButton) {
    RECT bounds{};
    int buttons = 0;
    bool okIsDefault = false;
    OnNextBox([&](HWND box) {
        GetWindowRect(box, &bounds);
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (ClassName(child) == L"Button") {
                ++buttons;
            }
        }
        // DLGC_DEFPUSHBUTTON from WM_GETDLGCODE marks the default button; OK must also have the
        // focus.
        okIsDefault = (SendMessageW(OkButton(box), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) &&
                      Text(OkButton(box)) == L"OK" && GetFocus() == OkButton(box);
        PostMessageW(OkButton(box), BM_CLICK, 0, 0);
    });
    TurnNotificationsOn(0, L"0");
    ASSERT_TRUE(PumpUntil([&] { return Form2->Edit1.Text() == L"1"; }));
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The box's centre must be within 1 px of the work area's centre.
    EXPECT_NEAR((bounds.left + bounds.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((bounds.top + bounds.bottom) / 2, (work.top + work.bottom) / 2, 1);
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(okIsDefault);
}

// After one failed read the box closes as not OK: no quit request within 1 s, X stays "0" and the
// program goes on.
TEST_F(BoxTest, AFailedMessageReadInItsLoopClosesItAsNotOkWithNoQuitRequest) {
    // The test's own loop peeks: the first GetMessageW is the box's.
    FailNextGetMessage();
    TurnNotificationsOn(0, L"0");
    const std::optional<WPARAM> quit = QuitWithin(1000);
    // gtest builds the message only on failure, which is when a quit code came.
    EXPECT_FALSE(quit) << "quit request " << *quit;
    EXPECT_FALSE(FindWindowW(wl::BoxWindowClass, nullptr));
    EXPECT_EQ(Form2->Edit1.Text(), L"0");
    EXPECT_FALSE(App->Terminated());
}

// Form1 brought back from the tray while the box is open and activated; then the box activated
// again, as by a click on it, has the focus on "OK", where Space closes it.
TEST_F(BoxTest, ActivatedAgainItFocusesOk) {
    TurnNotificationsOn(0, L"");
    Click(Form1->Button1.Handle());
    Pump();
    bool form1Active = false;
    bool okFocused = false;
    OnNextBox([&](HWND box) {
        TrayEvents({WM_LBUTTONDOWN, WM_LBUTTONUP});
        // The window manager may keep the activation where it was; the program itself cannot.
        SetActiveWindow(Form1->Handle());
        form1Active = GetActiveWindow() == Form1->Handle();
        // Reactivated as by a click, the box must focus OK within 1 s.
        SetActiveWindow(box);
        okFocused = PumpUntil([box] { return GetFocus() == OkButton(box); }, 1000);
        PostMessageW(OkButton(box), BM_CLICK, 0, 0);
    });
    Form2->Edit1.SetText(L"0");
    ASSERT_TRUE(PumpUntil([&] { return Form2->Edit1.Text() == L"1"; }));
    EXPECT_TRUE(form1Active);
    EXPECT_TRUE(okFocused);
}

// With none of the program's windows in the foreground the system may keep the box from coming to
// the front; topmost, it is seen all the same. In front of the program's own window it comes up in
// front anyway and need not stay above other programs' windows.
TEST_F(BoxTest, IsTopmostOnlyWhenTheProgramIsNotInFront) {
    // Form1 sits in front on the first pass and in the tray on the second.
    for (const bool inTray : {false, true}) {
        SCOPED_TRACE(inTray ? "in the tray" : "Form1 in front");
        TurnNotificationsOn(0, L"");
        if (inTray) {
            Click(Form1->Button1.Handle());
            Pump();
        } else {
            // Without waiting on the window manager, which may be slow to give a new program the
            // foreground.
            SetForegroundWindow(Form1->Handle());
            ASSERT_EQ(GetForegroundWindow(), Form1->Handle());
        }
        // Starts at the wrong value, so the expectation fails if no box opens.
        bool topmost = !inTray;
        OnNextBox([&](HWND box) {
            topmost = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            PostMessageW(OkButton(box), BM_CLICK, 0, 0);
        });
        Form2->Edit1.SetText(L"0");
        ASSERT_TRUE(PumpUntil([&] { return Form2->Edit1.Text() == L"1"; }));
        EXPECT_EQ(topmost, inTray);
    }
}

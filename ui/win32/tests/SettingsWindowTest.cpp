/*
 * Tests the settings window, where a check box enables or disables a four-item unit radio group
 * and the X field with its label and bevel. It covers the field keeping only digits from typed,
 * pasted and set text, and where the caret ends up afterwards. It also covers Tab and arrow
 * navigation, which control gets the focus when the form is reopened, the view that
 * tikomer::TForm2Settings gives of the live controls, and that any setting change makes Form1's
 * Timer1 fire at once. The helpers UnitAndXUsable, Selection and Paste drive and read the controls
 * through Win32 messages and the clipboard, and the parameterised cases carry their inputs and
 * expected results.
 */
#include "ProgramFixture.h"

using SettingsWindowTest = ProgramFixture;

namespace {

// Returns whether unit and X are enabled and fails the test if the four controls are mixed. It
// also checks each of the four radio item windows separately against the same state.
bool UnitAndXUsable() {
    bool all = Form2->RadioGroup1.Enabled() && Form2->Edit1.Enabled() && Form2->Label1.Enabled() &&
               Form2->Bevel1.Enabled();
    bool none = !Form2->RadioGroup1.Enabled() && !Form2->Edit1.Enabled() &&
                !Form2->Label1.Enabled() && !Form2->Bevel1.Enabled();
    // all and none both false means some controls are enabled and some are not.
    EXPECT_TRUE(all || none) << "the four controls disagree";
    for (int index = 0; index < 4; ++index) {
        // IsWindowEnabled returns a BOOL, so comparing it with FALSE turns it into a bool before
        // it is checked against all.
        EXPECT_EQ(IsWindowEnabled(Form2->RadioGroup1.Item(index)) != FALSE, all);
    }
    return all;
}

// EM_GETSEL writes the start and end through the pointers passed in wParam and lParam. An empty
// selection gives start equal to end, which is the caret position.
std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

// Pastes text into edit through the clipboard, replacing the current selection as a user's paste
// would. If the clipboard cannot be opened, ASSERT_TRUE fails the test and returns from this void
// function.
void Paste(HWND edit, std::wstring_view text) {
    ASSERT_TRUE(OpenClipboard(edit));
    EmptyClipboard();
    // Clipboard data must be movable global memory, with room for one extra wchar_t for the
    // terminating zero.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
    // copy returns how many characters it wrote, so the terminator lands right after the text.
    copy[text.copy(copy, text.size())] = L'\0';
    GlobalUnlock(memory);
    // Once SetClipboardData succeeds the system owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SendMessageW(edit, WM_PASTE, 0, 0);
}

// Each case gives the text and selection before input, whether Input is pasted or typed one
// character at a time, and the expected text and caret.
struct XInputCase {
    const char* Name;
    const wchar_t* Before;
    DWORD SelectionStart, SelectionEnd;
    bool Pasted;
    const wchar_t* Input;
    const wchar_t* After;
    DWORD Caret;
    // Lets gtest print a case by its name.
    friend void PrintTo(const XInputCase& c, std::ostream* out) { *out << c.Name; }
};

} // namespace

using XInputTest = ProgramCaseFixture<XInputCase>;

// The field keeps only the digits, and the caret where the user was typing: after the digits that
// stood before it.
TEST_P(XInputTest, KeepsTheDigitsInOrderAndTheCaretAfterThem) {
    const XInputCase& input = GetParam();
    // The X field is enabled only while the check box is checked.
    Form2->CheckBox1.SetChecked(true);
    HWND edit = Form2->Edit1.Handle();
    Form2->Edit1.SetText(input.Before);
    SendMessageW(edit, EM_SETSEL, input.SelectionStart, static_cast<LPARAM>(input.SelectionEnd));
    if (input.Pasted) {
        Paste(edit, input.Input);
    } else {
        // Each character arrives as its own WM_CHAR, as keystrokes do.
        for (const wchar_t* typed = input.Input; *typed; ++typed) {
            SendMessageW(edit, WM_CHAR, *typed, 0);
        }
    }
    EXPECT_EQ(Form2->Edit1.Text(), input.After);
    // The expected caret is given as a selection of length zero.
    EXPECT_EQ(Selection(edit), std::make_pair(input.Caret, input.Caret));
}

// For example, in PastedInTheMiddle the caret sits after the 1 of "123" and "a4-5" is pasted. Its
// digits "45" go in, giving "14523", and the caret lands at 1 + 2 = 3. In TypedOverTheSelection,
// "5" replaces the selected "56" and "6" follows it, so the caret ends at 2.
INSTANTIATE_TEST_SUITE_P(
    Inputs, XInputTest,
    ::testing::Values(XInputCase{"TypedOverTheSelection", L"56", 0, 2, false, L"a5b-6", L"56", 2},
                      XInputCase{"TypedAtTheEnd", L"56", 2, 2, false, L"x8", L"568", 3},
                      XInputCase{"TypedInTheMiddle", L"56", 1, 1, false, L"x7-", L"576", 2},
                      XInputCase{"RefusedAtTheStart", L"56", 0, 0, false, L"ž", L"56", 0},
                      XInputCase{"PastedInTheMiddle", L"123", 1, 1, true, L"a4-5", L"14523", 3},
                      XInputCase{"PastedOverASelection", L"123", 1, 2, true, L"9 x", L"193", 2},
                      XInputCase{"PastedWithNoDigit", L"123", 1, 1, true, L"dnů", L"123", 1}),
    CaseName());

// No limit on the length: more than the edit control's own 30 000 characters are all taken, then
// only their digits kept. (Wine's edit control takes time quadratic in the length to lay out its
// text, so a million would take the best part of an hour here.)
TEST_F(SettingsWindowTest, TheXFieldHasNoLengthLimit) {
    Form2->CheckBox1.SetChecked(true);
    HWND edit = Form2->Edit1.Handle();
    // 20 000 pairs make 40 000 characters, of which the 20 000 eights are kept.
    std::wstring mixed;
    for (int pair = 0; pair < 20'000; ++pair) {
        mixed += L"8x";
    }
    struct {
        std::wstring Pasted;
        std::wstring After;
    } const cases[] = {{std::wstring(40'000, L'7'), std::wstring(40'000, L'7')},
                       {mixed, std::wstring(20'000, L'8')}};
    for (const auto& paste : cases) {
        // Start 0 and end -1 select all the text, so each paste replaces whatever the previous one
        // left.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        Paste(edit, paste.Pasted);
        // The sizes are compared apart, and the texts with EXPECT_TRUE, so a failure prints two
        // numbers instead of tens of thousands of characters.
        EXPECT_EQ(Form2->Edit1.Text().size(), paste.After.size());
        EXPECT_TRUE(Form2->Edit1.Text() == paste.After);
        // The settings read the same text, converted to UTF-8.
        EXPECT_TRUE(tikomer::TForm2Settings().XText() == wl::ToUtf8(paste.After));
    }
}

TEST_F(SettingsWindowTest, TheCheckBoxEnablesAndDisablesUnitAndXKeepingThem) {
    Click(Form1->Button2.Handle());
    // The check box starts clear, so all four controls start disabled.
    EXPECT_FALSE(UnitAndXUsable());
    Click(Form2->CheckBox1.Handle());
    EXPECT_TRUE(Form2->CheckBox1.Checked());
    EXPECT_TRUE(UnitAndXUsable());
    Click(Form2->RadioGroup1.Item(2));
    // A unit and a value chosen while enabled must survive being disabled.
    SendMessageW(Form2->Edit1.Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"42"));
    Click(Form2->CheckBox1.Handle());
    EXPECT_FALSE(Form2->CheckBox1.Checked());
    EXPECT_FALSE(UnitAndXUsable());
    EXPECT_EQ(Form2->RadioGroup1.ItemIndex(), 2);
    EXPECT_EQ(Form2->Edit1.Text(), L"42");
}

TEST_F(SettingsWindowTest, UncheckingFromTheProgramDisablesAsAClickDoes) {
    tikomer::TForm2Settings settings;
    Form2->CheckBox1.SetChecked(true);
    ASSERT_TRUE(UnitAndXUsable());
    // Unchecking from code, with no click, must still update the controls.
    settings.UncheckNotifyOn();
    EXPECT_FALSE(settings.NotifyOn());
    EXPECT_FALSE(UnitAndXUsable());
}

TEST_F(SettingsWindowTest, TheXFieldKeepsOnlyDigits) {
    struct {
        const wchar_t* Before;
        std::function<void(HWND)> Input;
        const wchar_t* After;
    } const cases[] = {
        {L"1", [](HWND edit) { SendMessageW(edit, WM_CHAR, L'a', 0); }, L"1"},
        {L"1", [](HWND edit) { SendMessageW(edit, WM_CHAR, L'-', 0); }, L"1"},
        {L"1", [](HWND edit) { SendMessageW(edit, WM_CHAR, L'7', 0); }, L"17"},
        {L"1", [](HWND edit) { SendMessageW(edit, WM_CHAR, L'ž', 0); }, L"1"},
        {L"",
         [](HWND edit) { SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12a3")); },
         L"123"},
        {L"", [](HWND edit) { SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"ab")); },
         L""},
        {L"",
         [](HWND edit) { SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"007")); },
         L"007"},
        {L"",
         [](HWND edit) { SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"-5 dnů")); },
         L"5"},
    };
    // Checked so the field takes input.
    Form2->CheckBox1.SetChecked(true);
    HWND edit = Form2->Edit1.Handle();
    for (const auto& input : cases) {
        // Labels any failure with the case's expected text.
        SCOPED_TRACE(wl::ToUtf8(input.After));
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(input.Before));
        // An offset past the end is clamped to the text's length, so typed characters are
        // appended.
        SendMessageW(edit, EM_SETSEL, 1000, 1000);
        input.Input(edit);
        // Leading zeros stay, as "007" shows, and "-5 dnů" keeps only its 5.
        EXPECT_EQ(Form2->Edit1.Text(), input.After);
        tikomer::TForm2Settings settings;
        EXPECT_EQ(settings.XText(), wl::ToUtf8(input.After));
    }
}

TEST_F(SettingsWindowTest, TabIntoXSelectsItSoADigitReplacesItInOneChange) {
    Click(Form1->Button2.Handle());
    Click(Form2->CheckBox1.Handle());
    SetFocus(Form2->CheckBox1.Handle());
    int changes = 0;
    // Counts change notifications while still running the form's own handler.
    Form2->Edit1.OnChange = [&] {
        ++changes;
        Form2->Edit1Change();
    };
    Key(VK_TAB);
    ASSERT_EQ(GetFocus(), Form2->Edit1.Handle());
    // Tabbing in selects the whole default "1", so one typed digit replaces it.
    EXPECT_EQ(Selection(Form2->Edit1.Handle()), std::make_pair(DWORD{0}, DWORD{1}));
    SendMessageW(Form2->Edit1.Handle(), WM_CHAR, L'5', 0);
    EXPECT_EQ(Form2->Edit1.Text(), L"5");
    // One change shows the replacement is not a deletion followed by an insertion.
    EXPECT_EQ(changes, 1);
}

TEST_F(SettingsWindowTest, TabAndShiftTabFollowTheTabOrder) {
    Click(Form1->Button2.Handle());
    Click(Form2->CheckBox1.Handle());
    Form2->RadioGroup1.SetItemIndex(1);
    SetFocus(Form2->CheckBox1.Handle());
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Form2->Edit1.Handle());
    Key(VK_TAB);
    // Into the radio group at its chosen item.
    EXPECT_EQ(GetFocus(), Form2->RadioGroup1.Item(1));
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), Form2->Edit1.Handle());
    Key(VK_TAB, true);
    EXPECT_EQ(GetFocus(), Form2->CheckBox1.Handle());

    // Form1 has its own tab order: Button1, then Button2, then Button4.
    SetFocus(Form1->Button1.Handle());
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Form1->Button2.Handle());
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Form1->Button4.Handle());
}

TEST_F(SettingsWindowTest, ArrowsMoveWithinTheRadioGroupAndChoose) {
    Click(Form1->Button2.Handle());
    Click(Form2->CheckBox1.Handle());
    Click(Form2->RadioGroup1.Item(0));
    ASSERT_EQ(Form2->RadioGroup1.ItemIndex(), 0);
    SetFocus(Form2->RadioGroup1.Item(0));
    // An arrow key moves the focus and the chosen item together.
    Key(VK_DOWN);
    EXPECT_EQ(Form2->RadioGroup1.ItemIndex(), 1);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Form2->RadioGroup1.ItemIndex(), 3);
    EXPECT_EQ(GetFocus(), Form2->RadioGroup1.Item(3));
    Key(VK_UP);
    EXPECT_EQ(Form2->RadioGroup1.ItemIndex(), 2);
    // Moving between items leaves the check box as it was.
    EXPECT_TRUE(Form2->CheckBox1.Checked());
}

TEST_F(SettingsWindowTest, ReopenedTheFormFocusesTheControlThatLastHadIt) {
    Click(Form1->Button2.Handle());
    Click(Form2->CheckBox1.Handle());
    SetFocus(Form2->Edit1.Handle());
    // The caret is put inside the field to show that reopening does not keep it there.
    SendMessageW(Form2->Edit1.Handle(), EM_SETSEL, 1, 1);
    SendMessageW(Form2->Handle(), WM_CLOSE, 0, 0);
    // Lets the close be handled before the form is reopened.
    Pump();
    Click(Form1->Button2.Handle());
    ASSERT_TRUE(FocusComesTo(Form2->Edit1.Handle()));
    // Regaining the focus selects the whole field.
    EXPECT_EQ(Selection(Form2->Edit1.Handle()), std::make_pair(DWORD{0}, DWORD{1}));

    // Disabled meanwhile: the first control that can take the focus.
    SendMessageW(Form2->Handle(), WM_CLOSE, 0, 0);
    // Clearing the check box disables the X field, so it cannot take the focus back.
    Form2->CheckBox1.SetChecked(false);
    Pump();
    Click(Form1->Button2.Handle());
    EXPECT_TRUE(FocusComesTo(Form2->CheckBox1.Handle()));
}

TEST_F(SettingsWindowTest, TheStageReadsTheLiveControls) {
    tikomer::TForm2Settings settings;
    // Fresh defaults: unchecked, no unit, and X set to "1".
    EXPECT_FALSE(settings.NotifyOn());
    EXPECT_EQ(settings.UnitIndex(), tikomer::NoUnitIndex);
    EXPECT_EQ(settings.XText(), "1");
    Click(Form2->CheckBox1.Handle());
    Click(Form2->RadioGroup1.Item(3));
    // SetXText writes straight through to the field, leading zero included.
    settings.SetXText("05");
    EXPECT_TRUE(settings.NotifyOn());
    EXPECT_EQ(settings.UnitIndex(), tikomer::nuDays);
    EXPECT_EQ(Form2->Edit1.Text(), L"05");
    EXPECT_EQ(settings.XText(), "05");
}

namespace {

// Before prepares the controls, and Change is the setting change that must bring a tick.
struct SettingChangeCase {
    const char* Name;
    std::function<void()> Before;
    std::function<void()> Change;
    friend void PrintTo(const SettingChangeCase& c, std::ostream* out) { *out << c.Name; }
};

} // namespace

using SettingChangeTest = ProgramCaseFixture<SettingChangeCase>;

// A changed setting is acted on at once, not at the next change of the display.
TEST_P(SettingChangeTest, BringsATickAtOnce) {
    GetParam().Before();
    // Lets anything Before started settle, so a tick it caused cannot be counted later.
    Pump();
    // Timer1 quiet for an hour, its firings counted instead of run.
    int fired = 0;
    // Replaces the handler so that firings are counted rather than run.
    Form1->Timer1.OnFired = [&] {
        ++fired;
    };
    // Armed an hour ahead so that, within the test, only the change can make it fire.
    Form1->Timer1.ArmAt(GetTickCount64() + 3'600'000);
    // 200 ms with no firing shows the timer is quiet before the change.
    Pump(200);
    ASSERT_EQ(fired, 0);
    GetParam().Change();
    EXPECT_TRUE(PumpUntil([&] { return fired > 0; }, 200));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, SettingChangeTest,
    ::testing::Values(
        SettingChangeCase{"CheckBox", [] {},
                          [] {
                              // Turns the check box from clear to checked.
                              SendMessageW(Form2->CheckBox1.Handle(), BM_CLICK, 0, 0);
                          }},
        SettingChangeCase{"RadioItem",
                          [] { SendMessageW(Form2->CheckBox1.Handle(), BM_CLICK, 0, 0); },
                          [] {
                              // Before checked the box, so the radio item can be chosen.
                              SendMessageW(Form2->RadioGroup1.Item(2), BM_CLICK, 0, 0);
                          }},
        SettingChangeCase{"XField", [] { SendMessageW(Form2->CheckBox1.Handle(), BM_CLICK, 0, 0); },
                          [] {
                              // Before checked the box, so the field is enabled and accepts the
                              // digit.
                              SendMessageW(Form2->Edit1.Handle(), WM_CHAR, L'5', 0);
                          }}),
    CaseName());

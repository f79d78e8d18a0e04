/*
 * Checks what oleacc reports for the program's windows, as a screen reader would read it. Form1's
 * six labels come first as simple read-only static-text children, ahead of its child windows.
 * Their names follow the live captions, and their locations, navigation and hit testing match the
 * labels. Form2's "X =" label reports a greyed state until it is enabled. A message box is an
 * alert whose description is its text, and its opening is heard through EVENT_SYSTEM_ALERT. A
 * parametrised suite gives a bare window a throwing texts callback through wl::AnswerGetObject,
 * and each exception must come back as an HRESULT.
 */
#include "wl/Accessible.h"

#include "ProgramFixture.h"
#include "wl/Box.h"

#include <functional>
#include <memory>
#include <oleacc.h>
#include <oleauto.h>
#include <stdexcept>
#include <vector>

// The windows as a screen reader reads them: through oleacc, from the windows' own answers.
namespace {

// unique_ptr calls this only for a non-null pointer, so an empty Accessible releases nothing.
struct ReleaseObject {
    void operator()(IAccessible* object) const { object->Release(); }
};
using Accessible = std::unique_ptr<IAccessible, ReleaseObject>;

// The HRESULT is not checked. Callers assert that the pointer is non-empty before they use it.
Accessible ClientObject(HWND window) {
    IAccessible* object = nullptr;
    AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(&object));
    return Accessible(object);
}

// CHILDID_SELF (0) names the object itself; 1 and up name its simple elements, in order.
VARIANT Child(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// The text that a getter gives, freed.
template <class TGetter> std::wstring Told(TGetter get) {
    // Gives text only for S_OK with a non-null BSTR; S_FALSE or a failure gives an empty string.
    // SysFreeString accepts null, so the BSTR is freed in every case.
    BSTR text = nullptr;
    const HRESULT result = get(&text);
    std::wstring taken = result == S_OK && text ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return taken;
}

std::wstring Name(IAccessible& object, LONG child) {
    return Told([&](BSTR* name) { return object.get_accName(Child(child), name); });
}

std::wstring Description(IAccessible& object, LONG child) {
    return Told(
        [&](BSTR* description) { return object.get_accDescription(Child(child), description); });
}

// -1 stands for a failed call or a non-integer answer. For example, navigating back from child 1
// gives -1.
LONG Integer(HRESULT result, const VARIANT& value) {
    return result == S_OK && value.vt == VT_I4 ? value.lVal : -1;
}

LONG Role(IAccessible& object, LONG child) {
    VARIANT role;
    return Integer(object.get_accRole(Child(child), &role), role);
}

LONG State(IAccessible& object, LONG child) {
    VARIANT state;
    return Integer(object.get_accState(Child(child), &state), state);
}

// The -1 stays if the call fails without writing a count.
LONG ChildCount(IAccessible& object) {
    LONG count = -1;
    object.get_accChildCount(&count);
    return count;
}

// Counts the direct child windows, following GW_CHILD and then GW_HWNDNEXT.
int ChildWindows(HWND window) {
    int count = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        ++count;
    }
    return count;
}

// A null target maps client coordinates to the screen; the RECT is read as two POINTs, hence the
// count 2.
RECT OnScreen(HWND window, RECT bounds) {
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// accLocation gives a width and height, which become right and bottom. For example, left 10 and
// width 50 give right 60.
RECT Location(IAccessible& object, LONG child) {
    LONG left = 0, top = 0, width = 0, height = 0;
    object.accLocation(&left, &top, &width, &height, Child(child));
    return RECT{left, top, left + width, top + height};
}

LONG Navigated(IAccessible& object, LONG direction, LONG from) {
    VARIANT end;
    return Integer(object.accNavigate(direction, Child(from), &end), end);
}

} // namespace

using AccessibleTest = ProgramFixture;

TEST_F(AccessibleTest, Form1TellsItsLabelsWithTheirTextsAndPlacesBeforeItsButtons) {
    // Waits for the first timer run, so Label1 holds a real uptime instead of the initial text.
    ASSERT_TRUE(PumpUntil([] { return Form1->Label1.Caption() != L"00:00:00:00"; }));
    const Accessible form = ClientObject(Form1->Handle());
    ASSERT_TRUE(form);
    const wl::TLabel* const labels[] = {&Form1->Label1, &Form1->Label2, &Form1->Label3,
                                        &Form1->Label4, &Form1->Label5, &Form1->Label6};
    // The six labels take ids 1 to 6, and the child windows (the buttons) follow them.
    EXPECT_EQ(ChildCount(*form), 6 + ChildWindows(Form1->Handle()));
    for (LONG id = 1; id <= 6; ++id) {
        const wl::TLabel& label = *labels[id - 1];
        SCOPED_TRACE(wl::ToUtf8(label.Caption()));
        EXPECT_EQ(Name(*form, id), label.Caption());
        EXPECT_EQ(Role(*form, id), ROLE_SYSTEM_STATICTEXT);
        EXPECT_EQ(State(*form, id), STATE_SYSTEM_READONLY);
        // BoundsRect is relative to the client area, so it is mapped before the comparison.
        const RECT expected = OnScreen(Form1->Handle(), label.BoundsRect());
        const RECT told = Location(*form, id);
        EXPECT_TRUE(EqualRect(&told, &expected));
    }
    // The form itself is still the standard object's: its caption, a client area.
    EXPECT_EQ(Name(*form, CHILDID_SELF), L"Tikomer:");
    EXPECT_EQ(Role(*form, CHILDID_SELF), ROLE_SYSTEM_CLIENT);
}

TEST_F(AccessibleTest, TheDisplaysNameIsTheUptimeAsItCounts) {
    ASSERT_TRUE(PumpUntil([] { return Form1->Label1.Caption() != L"00:00:00:00"; }));
    const Accessible form = ClientObject(Form1->Handle());
    ASSERT_TRUE(form);
    const std::wstring first = Name(*form, 1);
    // The next second may have begun since the label was set.
    const tikomer::TTickCount now = GetTickCount64();
    // Either of two consecutive seconds is accepted. For example, a label set at 59.9 s and read
    // at 60.1 s matches the formatting of now - 1000.
    EXPECT_TRUE(first == wl::ToWide(tikomer::FormatUptime(tikomer::BreakDownTicks(now))) ||
                first == wl::ToWide(tikomer::FormatUptime(tikomer::BreakDownTicks(now - 1000))))
        << wl::ToUtf8(first);
    // The same object, asked again a second later, tells the new text.
    ASSERT_TRUE(PumpUntil([&] { return Form1->Label1.Caption() != first; }));
    // The object obtained earlier is asked again, so the name is read live rather than cached.
    EXPECT_EQ(Name(*form, 1), Form1->Label1.Caption());
}

TEST_F(AccessibleTest, ReadersMoveAndPointAmongTheLabels) {
    const Accessible form = ClientObject(Form1->Handle());
    ASSERT_TRUE(form);
    // Order is 1, then 2, and back to 1; before 1 there is nothing, which gives -1.
    EXPECT_EQ(Navigated(*form, NAVDIR_FIRSTCHILD, CHILDID_SELF), 1);
    EXPECT_EQ(Navigated(*form, NAVDIR_NEXT, 1), 2);
    EXPECT_EQ(Navigated(*form, NAVDIR_PREVIOUS, 2), 1);
    EXPECT_EQ(Navigated(*form, NAVDIR_PREVIOUS, 1), -1);
    const RECT sekundy = OnScreen(Form1->Handle(), Form1->Label6.BoundsRect());
    VARIANT found;
    // Integer division gives the centre point of Label6 on the screen.
    ASSERT_EQ(form->accHitTest((sekundy.left + sekundy.right) / 2,
                               (sekundy.top + sekundy.bottom) / 2, &found),
              S_OK);
    // Reuses Integer for its vt check on the VARIANT from accHitTest.
    EXPECT_EQ(Integer(S_OK, found), 6);
}

TEST_F(AccessibleTest, Form2TellsItsXLabelGreyedButNotTheBevel) {
    const Accessible form = ClientObject(Form2->Handle());
    ASSERT_TRUE(form);
    // The bevel is no element, so "X =" is the only simple child.
    EXPECT_EQ(ChildCount(*form), 1 + ChildWindows(Form2->Handle()));
    EXPECT_EQ(Name(*form, 1), L"X =");
    // Before Form2 is shown and checked, the label is greyed and invisible as well as read-only.
    EXPECT_EQ(State(*form, 1),
              STATE_SYSTEM_READONLY | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE);
    Click(Form1->Button2.Handle());
    Form2->CheckBox1.SetChecked(true);
    // With Form2 shown and the check box checked, only the read-only flag remains.
    EXPECT_EQ(State(*form, 1), STATE_SYSTEM_READONLY);
}

TEST_F(AccessibleTest, ABoxIsAnAlertWhoseDescriptionIsItsText) {
    std::wstring caption, description;
    LONG role = -1;
    OnNextBox([&](HWND box) {
        if (const Accessible alert = ClientObject(box)) {
            caption = Name(*alert, CHILDID_SELF);
            description = Description(*alert, CHILDID_SELF);
            role = Role(*alert, CHILDID_SELF);
        }
        // The box is closed from inside the handler, so the test's own wait can finish.
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    // X = 0 brings up the error box; once it is closed, Edit1 goes back to "1", which is the wait
    // below.
    TurnNotificationsOn(0, L"0");
    ASSERT_TRUE(PumpUntil([] { return Form2->Edit1.Text() == L"1"; }));
    EXPECT_EQ(caption, L"Error");
    EXPECT_EQ(description, L"X nemůže být 0!");
    EXPECT_EQ(role, ROLE_SYSTEM_ALERT);
}

namespace {

// Global because a WinEvent callback carries no user pointer.
std::wstring Announced;

// Builds what a reader announces for the event's object: its name, ": ", then its description.
void CALLBACK ReadAlert(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    IAccessible* alert = nullptr;
    VARIANT which;
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                            static_cast<DWORD>(child), &alert, &which))) {
        Announced =
            Told([&](BSTR* name) { return alert->get_accName(which, name); }) + L": " +
            Told([&](BSTR* description) { return alert->get_accDescription(which, description); });
        alert->Release();
    }
}

} // namespace

// What a screen reader does when a box comes up: it hears of the alert and reads it.
TEST_F(AccessibleTest, AnOpeningBoxIsAnnouncedWithItsText) {
    // Callbacks reach this thread out of context through its message queue, so the PumpUntil below
    // is what lets ReadAlert run.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, ReadAlert,
                        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    CloseEveryBox();
    TurnNotificationsOn(1, L"1");
    EXPECT_TRUE(PumpUntil([] { return !Announced.empty(); }));
    UnhookWinEvent(hook);
    EXPECT_EQ(Announced, L"Information: Upozornění: Uběhlo 1 minut.");
}

// A failure inside an answer never unwinds into the screen reader's side of COM: it becomes the
// answer's result.
namespace {

// One case for each kind of exception, with the HRESULT it must turn into.
struct FailingTextsCase {
    const char* Name;
    std::function<void()> Throw;
    HRESULT Expected;
    friend void PrintTo(const FailingTextsCase& c, std::ostream* out) { *out << c.Name; }
};

// Read by the capture-free Texts lambda to learn which exception to throw.
const FailingTextsCase* FailingNow = nullptr;

// The window's texts, which the accessible object holds only weakly.
std::shared_ptr<wl::TAccessibility> FailingAccessibility;

// Every other message goes to the default procedure; only WM_GETOBJECT is answered from
// FailingAccessibility.
LRESULT CALLBACK FailingTextsWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        return wl::AnswerGetObject(window, wParam, lParam, FailingAccessibility);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class FailingAnswerTest : public testing::TestWithParam<FailingTextsCase> {};

} // namespace

// Texts throws on every call. Name, child count and hit test must each return the case's HRESULT,
// and no name BSTR may be handed out.
TEST_P(FailingAnswerTest, ComesBackAsTheResult) {
    FailingNow = &GetParam();
    FailingAccessibility = std::make_shared<wl::TAccessibility>();
    FailingAccessibility->Texts = []() -> std::vector<wl::TAccessibleText> {
        FailingNow->Throw();
        return {};
    };
    // Declared before the object, so the apartment is destroyed after the object is released.
    const wl::TComApartment apartment;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FailingTextsWindow;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TFailingTexts";
    // The result is not checked. On the second case the class already exists, and CreateWindowExW
    // uses that registration with the same procedure.
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                  100, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    const Accessible object = ClientObject(window);
    ASSERT_NE(object, nullptr);
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(Child(1), &name), GetParam().Expected);
    EXPECT_EQ(name, nullptr);
    LONG count = 0;
    EXPECT_EQ(object->get_accChildCount(&count), GetParam().Expected);
    VARIANT found;
    EXPECT_EQ(object->accHitTest(10, 10, &found), GetParam().Expected);
    DestroyWindow(window);
}

// std::bad_alloc must become E_OUTOFMEMORY; any other exception must become E_FAIL.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailingAnswerTest,
    testing::Values(FailingTextsCase{"OutOfMemory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
                    FailingTextsCase{"AnyOther", [] { throw std::runtime_error("lost"); }, E_FAIL}),
    CaseName());

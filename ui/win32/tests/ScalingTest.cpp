#include "ProgramFixture.h"
#include "wl/Gdi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

TEST(ScalingRule, EdgesAndOwnFontsFollowTheHeightOfZero) {
    struct {
        int Dpi, DigitHeight;
        int Width183, OwnFont32, OwnFont19;
    } const cases[] = {
        {96, 13, 183, 32, 19},
        // 144 dpi: the windows' font is 17 px, "0" in it 21 px high.
        {144, 21, 296, 52, 32},
        // Font sizes go through whole points: 32 px at 120 dpi is 19 pt, scaled 23 pt, 38 px.
        {120, 16, 225, 38, 23},
        // A screen whose font keeps "0" at 13 px scales nothing.
        {110, 13, 183, 32, 19},
    };
    for (const auto& screen : cases) {
        SCOPED_TRACE(screen.Dpi);
        const wl::TScaling scaling(screen.Dpi, screen.DigitHeight);
        EXPECT_EQ(scaling.Length(183), screen.Width183);
        EXPECT_EQ(scaling.OwnFontHeight(32), screen.OwnFont32);
        EXPECT_EQ(scaling.OwnFontHeight(19), screen.OwnFont19);
        // Neighbours that touch at 96 dpi still touch.
        EXPECT_EQ(scaling.Bounds({9, 71, 87, 17}).right, scaling.Bounds({96, 71, 6, 17}).left);
    }
    EXPECT_EQ(wl::TScaling::FormFontHeightAt(96), 11);
    EXPECT_EQ(wl::TScaling::FormFontHeightAt(144), 17);
}

// Holds on a screen of any dpi: the suite runs at 96 and again at 144.
using ScreenScalingTest = ProgramFixture;

namespace {

SIZE TextSize(HWND control, const std::wstring& text) {
    const wl::TScreenDC screen;
    const wl::TSelectedObject font(
        screen.Handle(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(screen.Handle(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

TEST_F(ScreenScalingTest, FontAndClientAreasFollowTheScreen) {
    const wl::TScaling& scaling = Form1->Scaling();
    EXPECT_EQ(Form1->Font().CharacterHeight(), wl::TScaling::FormFontHeightAt(scaling.Dpi()));
    const int digitHeight = Form1->Font().TextSize(L"0").cy;
    RECT client;
    GetClientRect(Form1->Handle(), &client);
    EXPECT_EQ(client.right, MulDiv(183, digitHeight, 13));
    EXPECT_EQ(client.bottom, MulDiv(90, digitHeight, 13));
    GetClientRect(Form2->Handle(), &client);
    EXPECT_EQ(client.right, MulDiv(142, digitHeight, 13));
    EXPECT_EQ(client.bottom, MulDiv(152, digitHeight, 13));
}

TEST_F(ScreenScalingTest, NothingIsClipped) {
    for (wl::TForm* form : {static_cast<wl::TForm*>(Form1), static_cast<wl::TForm*>(Form2)}) {
        RECT client;
        GetClientRect(form->Handle(), &client);
        for (HWND control = GetWindow(form->Handle(), GW_CHILD); control;
             control = GetWindow(control, GW_HWNDNEXT)) {
            const std::wstring text = Text(control);
            SCOPED_TRACE(wl::ToUtf8(text));
            const RECT bounds = ClientBounds(control);
            EXPECT_TRUE(Inside(bounds, client));
            const SIZE needed = TextSize(control, text);
            const LONG style = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
            const bool button = ClassName(control) == L"Button";
            // Room for the check mark or radio circle beside the text.
            const int mark = button && style != BS_PUSHBUTTON && style != BS_GROUPBOX
                                 ? GetSystemMetrics(SM_CXMENUCHECK) + 4
                                 : 0;
            EXPECT_LE(needed.cx + mark + 2, bounds.right - bounds.left);
            EXPECT_LE(needed.cy, bounds.bottom - bounds.top);
        }
    }
    for (const wl::TLabel* label : {&Form1->Label1, &Form1->Label2, &Form1->Label3, &Form1->Label4,
                                    &Form1->Label5, &Form1->Label6}) {
        SCOPED_TRACE(wl::ToUtf8(label->Caption()));
        RECT client;
        GetClientRect(Form1->Handle(), &client);
        EXPECT_TRUE(Inside(label->BoundsRect(), client));
        EXPECT_LE(label->BoundsRect().bottom, ClientBounds(Form1->Button1.Handle()).top);
    }
    // The four unit names stand apart.
    const wl::TLabel* units[] = {&Form1->Label3, &Form1->Label4, &Form1->Label5, &Form1->Label6};
    for (int left = 0; left < 3; ++left) {
        EXPECT_LE(units[left]->BoundsRect().right, units[left + 1]->BoundsRect().left);
    }
    // The X row stays inside its bevel.
    EXPECT_TRUE(Inside(Form2->Label1.BoundsRect(), Form2->Bevel1.BoundsRect()));
    EXPECT_TRUE(Inside(ClientBounds(Form2->Edit1.Handle()), Form2->Bevel1.BoundsRect()));
}

namespace {

const wl::TLabel* const* Form1Labels() {
    static const wl::TLabel* const labels[] = {&Form1->Label1, &Form1->Label2, &Form1->Label3,
                                               &Form1->Label4, &Form1->Label5, &Form1->Label6};
    return labels;
}

} // namespace

// Label2 and the four unit names stand over Label1's area, but nothing of them meets its seconds:
// a new second redraws the digits that changed, at once, and no other label.
TEST_F(ScreenScalingTest, ANewSecondRedrawsNoOtherLabel) {
    HWND form = Form1->Handle();
    ASSERT_TRUE(PumpUntil(
        [form] { return IsWindowVisible(form) && !GetUpdateRect(form, nullptr, FALSE); }));
    const tikomer::TTickCount minute = 3 * tikomer::MillisecondsPerDay +
                                       4 * tikomer::MillisecondsPerHour +
                                       5 * tikomer::MillisecondsPerMinute;
    const auto textAt = [minute](tikomer::TTickCount second) {
        return wl::ToWide(tikomer::FormatUptime(
            tikomer::BreakDownTicks(minute + second * tikomer::MillisecondsPerSecond)));
    };
    // From the first second of the minute, whatever the label showed before.
    Form1->Label1.SetCaption(textAt(0));
    for (tikomer::TTickCount second = 1; second < 60; ++second) {
        const std::wstring text = textAt(second);
        SCOPED_TRACE(wl::ToUtf8(text));
        const TRepaintWatch watch(form);
        RECT display = Form1->Label1.PaintedRect();
        Form1->Label1.SetCaption(text);
        const RECT after = Form1->Label1.PaintedRect();
        UnionRect(&display, &display, &after);
        const RECT box = watch.DrawnBox();
        ASSERT_FALSE(IsRectEmpty(&box));
        RECT overlap;
        EXPECT_TRUE(IntersectRect(&overlap, &box, &display) && EqualRect(&overlap, &box));
        for (int other = 1; other < 6; ++other) {
            EXPECT_FALSE(watch.DrawnIn(Form1Labels()[other]->PaintedRect()))
                << wl::ToUtf8(Form1Labels()[other]->Caption());
        }
        EXPECT_FALSE(GetUpdateRect(form, nullptr, FALSE));
    }
}

// The first tick comes between the erase that showing the window brings and its paint: the
// window then shows what a redraw of it shows, no digit drawn twice over itself.
TEST_F(ScreenScalingTest, TheFirstDisplayIsDrawnAsAWholeRedrawDrawsIt) {
    HWND form = Form1->Handle();
    // The buttons paint after the form.
    const auto nothingLeftToPaint = [form] {
        for (HWND window = form; window;
             window = window == form ? GetWindow(form, GW_CHILD) : GetWindow(window, GW_HWNDNEXT)) {
            if (GetUpdateRect(window, nullptr, FALSE)) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(PumpUntil(
        [form, &nothingLeftToPaint] { return IsWindowVisible(form) && nothingLeftToPaint(); }));
    const std::vector<COLORREF> shown = ClientPixels(form);
    InvalidateRect(form, nullptr, TRUE);
    UpdateWindow(form);
    EXPECT_TRUE(shown == ClientPixels(form)) << wl::ToUtf8(Form1->Label1.Caption());
}

// What is redrawn of a changed display leaves the same pixels as a redraw of the whole window.
TEST_F(ScreenScalingTest, AChangedDisplayLeavesNothingOfTheOldText) {
    HWND form = Form1->Handle();
    ASSERT_TRUE(PumpUntil(
        [form] { return IsWindowVisible(form) && !GetUpdateRect(form, nullptr, FALSE); }));
    for (const wchar_t* caption : {L"88:88:88:88", L"1", L"123:04:05:06", L"00:00:00:00"}) {
        SCOPED_TRACE(wl::ToUtf8(caption));
        Form1->Label1.SetCaption(caption);
        UpdateWindow(form);
        const std::vector<COLORREF> redrawn = ClientPixels(form);
        InvalidateRect(form, nullptr, TRUE);
        UpdateWindow(form);
        EXPECT_TRUE(redrawn == ClientPixels(form));
    }
}

namespace {

std::wstring DisplayAt(tikomer::TTickCount ticks) {
    return wl::ToWide(tikomer::FormatUptime(tikomer::BreakDownTicks(ticks)));
}

constexpr tikomer::TTickCount LastSecondOfADay =
    tikomer::MillisecondsPerDay - tikomer::MillisecondsPerSecond;

// Where field `index` (0 days, 1 hours, ...) of the display's text lies across Form1: its left and
// right edges.
std::pair<double, double> FieldSpan(const std::wstring& text, int index) {
    std::size_t start = 0;
    for (int field = 0; field < index; ++field) {
        start = text.find(L':', start) + 1;
    }
    const std::size_t end = std::min(text.find(L':', start), text.size());
    const wl::TFont& font = Form1->Label1.Font();
    const int left = Form1->Label1.BoundsRect().left + font.TextSize(text.substr(0, start)).cx;
    return {left, left + font.TextSize(text.substr(start, end - start)).cx};
}

double FieldCentre(const std::wstring& text, int index) {
    const auto [left, right] = FieldSpan(text, index);
    return (left + right) / 2;
}

double Centre(const RECT& bounds) {
    return (bounds.left + bounds.right) / 2.0;
}

// Every place and size of Form1 and its controls.
std::vector<RECT> Form1Geometry() {
    RECT client;
    GetClientRect(Form1->Handle(), &client);
    std::vector<RECT> geometry{client};
    for (const wl::TLabel* label : {&Form1->Label1, &Form1->Label2, &Form1->Label3, &Form1->Label4,
                                    &Form1->Label5, &Form1->Label6}) {
        geometry.push_back(label->PaintedRect());
    }
    for (HWND button :
         {Form1->Button1.Handle(), Form1->Button2.Handle(), Form1->Button4.Handle()}) {
        geometry.push_back(ClientBounds(button));
    }
    return geometry;
}

bool SameRects(const std::vector<RECT>& left, const std::vector<RECT>& right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](const RECT& one, const RECT& other) { return EqualRect(&one, &other); });
}

struct LongUptimeCase {
    const char* Name;
    tikomer::TTickCount Ticks;
    int ExtraDigits;
};

void PrintTo(const LongUptimeCase& c, std::ostream* os) {
    *os << c.Name;
}

} // namespace

// From 100 days on the window widens with the display, while the program runs.
class LongUptimeTest : public ProgramCaseFixture<LongUptimeCase> {};

TEST_P(LongUptimeTest, TheWholeDisplayShowsWithEachCaptionUnderItsField) {
    const LongUptimeCase& c = GetParam();
    // Only the case's texts, none from the clock.
    Form1->Timer1.Disarm();
    HWND form = Form1->Handle();
    Form1->ShowDisplayText(
        wl::ToUtf8(DisplayAt(99 * tikomer::MillisecondsPerDay + LastSecondOfADay)));
    const std::vector<RECT> twoDigits = Form1Geometry();
    const std::wstring twoDigitText = Form1->Label1.Caption();
    const wl::TLabel* captions[] = {&Form1->Label3, &Form1->Label4, &Form1->Label5, &Form1->Label6};
    double twoDigitOffsets[4];
    for (int field = 0; field < 4; ++field) {
        twoDigitOffsets[field] =
            Centre(captions[field]->BoundsRect()) - FieldCentre(twoDigitText, field);
    }

    const std::wstring text = DisplayAt(c.Ticks);
    Form1->ShowDisplayText(wl::ToUtf8(text));
    ASSERT_EQ(Form1->Label1.Caption(), text);
    const int growth = tikomer::TForm1Layout::Growth(Form1->Label1.Font(), c.ExtraDigits);
    EXPECT_EQ(growth > 0, c.ExtraDigits > 0);
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, twoDigits[0].right + growth);
    EXPECT_EQ(client.bottom, twoDigits[0].bottom);

    // Every pixel of the text inside the window.
    EXPECT_TRUE(Inside(Form1->Label1.PaintedRect(), client));
    EXPECT_TRUE(Inside(Form1->Label1.BoundsRect(), client));

    // Each caption under its field, as far off its middle as with two digits of days.
    for (int field = 0; field < 4; ++field) {
        SCOPED_TRACE(wl::ToUtf8(captions[field]->Caption()));
        const double offset = Centre(captions[field]->BoundsRect()) - FieldCentre(text, field);
        EXPECT_LE(std::abs(offset - twoDigitOffsets[field]), 1.0);
        const auto [left, right] = FieldSpan(text, field);
        EXPECT_GT(Centre(captions[field]->BoundsRect()), left);
        EXPECT_LT(Centre(captions[field]->BoundsRect()), right);
    }

    // Nothing overlaps but what the layout lays over the display: the captions side by side above
    // the buttons, the buttons side by side, everything inside the window.
    const RECT buttons[] = {ClientBounds(Form1->Button2.Handle()),
                            ClientBounds(Form1->Button1.Handle()),
                            ClientBounds(Form1->Button4.Handle())};
    for (int index = 0; index < 4; ++index) {
        const RECT caption = captions[index]->BoundsRect();
        EXPECT_TRUE(Inside(caption, client));
        EXPECT_LE(caption.bottom, buttons[0].top);
        if (index > 0) {
            EXPECT_LE(captions[index - 1]->BoundsRect().right, caption.left);
        }
    }
    for (int index = 0; index < 3; ++index) {
        EXPECT_TRUE(Inside(buttons[index], client));
        if (index > 0) {
            EXPECT_LE(buttons[index - 1].right, buttons[index].left);
        }
    }
    EXPECT_TRUE(Inside(Form1->Label2.BoundsRect(), client));

    // On the screen: the display's rightmost pixel lies where its text ends, inside the window.
    ASSERT_TRUE(PumpUntil([form] { return !GetUpdateRect(form, nullptr, FALSE); }));
    const std::vector<COLORREF> pixels = ClientPixels(form);
    const COLORREF face = pixels[static_cast<std::size_t>(client.right - 1)];
    int rightmost = -1;
    for (int y = Form1->Label2.BoundsRect().bottom; y < Form1->Label3.BoundsRect().top; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (pixels[static_cast<std::size_t>(y * client.right + x)] != face) {
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_LT(rightmost, client.right - 1);
    EXPECT_GE(rightmost, Form1->Label1.BoundsRect().right - Form1->Scaling().Length(4));

    // Back under 100 days, as after a jump of the clock, the window is as laid out.
    Form1->ShowDisplayText(wl::ToUtf8(twoDigitText));
    EXPECT_TRUE(SameRects(Form1Geometry(), twoDigits));
}

INSTANTIATE_TEST_SUITE_P(
    Days, LongUptimeTest,
    ::testing::Values(
        LongUptimeCase{"Days99", 99 * tikomer::MillisecondsPerDay + LastSecondOfADay, 0},
        LongUptimeCase{"Days100", 100 * tikomer::MillisecondsPerDay + 5'000, 1},
        LongUptimeCase{"Days1000", 1'000 * tikomer::MillisecondsPerDay + LastSecondOfADay, 2},
        LongUptimeCase{"Days10000", 10'000 * tikomer::MillisecondsPerDay + LastSecondOfADay, 3},
        LongUptimeCase{"Days53375", 53'375 * tikomer::MillisecondsPerDay + LastSecondOfADay, 3},
        LongUptimeCase{"LargestTickCount", std::numeric_limits<tikomer::TTickCount>::max(), 10}),
    CaseName{});

// A new second while the window is hidden is drawn when it comes back, as a whole redraw draws it.
TEST_F(ScreenScalingTest, ADisplayChangedWhileHiddenIsDrawnWhenShown) {
    HWND form = Form1->Handle();
    ASSERT_TRUE(PumpUntil(
        [form] { return IsWindowVisible(form) && !GetUpdateRect(form, nullptr, FALSE); }));
    Form1->Label1.SetCaption(L"00:00:00:00");
    ShowWindow(form, SW_HIDE);
    Form1->Label1.SetCaption(L"88:88:88:88");
    ShowWindow(form, SW_SHOWNA);
    UpdateWindow(form);
    const std::vector<COLORREF> shown = ClientPixels(form);
    InvalidateRect(form, nullptr, TRUE);
    UpdateWindow(form);
    EXPECT_TRUE(shown == ClientPixels(form));
}

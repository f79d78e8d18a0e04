#include "ProgramFixture.h"
#include "wl/Gdi.h"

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

// Form1's client area as it stands on the screen.
std::vector<COLORREF> ClientPixels() {
    RECT client;
    GetClientRect(Form1->Handle(), &client);
    HDC window = GetDC(Form1->Handle());
    const wl::TMemoryDC memory;
    const wl::TGdiObject<HBITMAP> bitmap(
        CreateCompatibleBitmap(window, client.right, client.bottom));
    {
        const wl::TSelectedObject selected(memory.Handle(), bitmap.Handle());
        BitBlt(memory.Handle(), 0, 0, client.right, client.bottom, window, 0, 0, SRCCOPY);
    }
    ReleaseDC(Form1->Handle(), window);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<COLORREF> pixels(static_cast<std::size_t>(client.right * client.bottom));
    GetDIBits(memory.Handle(), bitmap.Handle(), 0, static_cast<UINT>(client.bottom), pixels.data(),
              &info, DIB_RGB_COLORS);
    return pixels;
}

} // namespace

// Label2 and the four unit names stand over Label1's area, but nothing of them meets its seconds:
// a new second redraws the digits that changed and no other label.
TEST_F(ScreenScalingTest, ANewSecondRedrawsNoOtherLabel) {
    HWND form = Form1->Handle();
    const wl::TGdiObject<HRGN> dirty(CreateRectRgn(0, 0, 0, 0));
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
        ValidateRect(form, nullptr);
        RECT display = Form1->Label1.PaintedRect();
        Form1->Label1.SetCaption(text);
        const RECT after = Form1->Label1.PaintedRect();
        UnionRect(&display, &display, &after);
        ASSERT_NE(GetUpdateRgn(form, dirty.Handle(), FALSE), NULLREGION);
        RECT box;
        GetRgnBox(dirty.Handle(), &box);
        RECT overlap;
        EXPECT_TRUE(IntersectRect(&overlap, &box, &display) && EqualRect(&overlap, &box));
        for (int other = 1; other < 6; ++other) {
            const RECT painted = Form1Labels()[other]->PaintedRect();
            EXPECT_FALSE(RectInRegion(dirty.Handle(), &painted))
                << wl::ToUtf8(Form1Labels()[other]->Caption());
        }
    }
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
        const std::vector<COLORREF> redrawn = ClientPixels();
        InvalidateRect(form, nullptr, TRUE);
        UpdateWindow(form);
        EXPECT_TRUE(redrawn == ClientPixels());
    }
}

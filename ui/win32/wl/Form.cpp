#include "Form.h"

#include "Application.h"
#include "Controls.h"
#include "Gdi.h"
#include "Graphics.h"
#include "Messages.h"
#include "WindowClass.h"

#include <utility>

namespace wl {

namespace {

constexpr DWORD FormStyle = WS_CAPTION | WS_SYSMENU;
constexpr DWORD FormExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;

bool IsFocusable(HWND control) {
    return control && IsWindowEnabled(control) && IsWindowVisible(control);
}

// A control under the mouse (a button lit up by it, as "Tray" is when clicked) hears that the mouse
// has left only when the mouse next moves; Wine looks for it every 10 ms until then, hidden or
// not. A form that hides tells its control at once, so that nothing is left waking the program.
void EndMouseTracking(HWND form) {
    TRACKMOUSEEVENT tracking{sizeof(tracking), TME_QUERY, nullptr, 0};
    if (!TrackMouseEvent(&tracking) || !tracking.hwndTrack ||
        (tracking.hwndTrack != form && !IsChild(form, tracking.hwndTrack))) {
        return;
    }
    tracking.dwFlags |= TME_CANCEL;
    TrackMouseEvent(&tracking);
    SendMessageW(tracking.hwndTrack, WM_MOUSELEAVE, 0, 0);
}

} // namespace

TForm::TForm(const wchar_t* className, std::wstring_view caption, int clientWidth, int clientHeight)
    : Scale(TScaling::ForScreen()), FormFont(Scale.FormFontHeight()) {
    auto accessibility = std::make_shared<TAccessibility>();
    accessibility->Texts = [this] {
        return AccessibleTexts();
    };
    Accessibility = std::move(accessibility);
    RegisterWindowClass(className, OwnerWindowProc<TForm>, GetSysColorBrush(COLOR_BTNFACE),
                        Application->SmallIcon(), CS_DBLCLKS);
    RECT frame{0, 0, Scale.Length(clientWidth), Scale.Length(clientHeight)};
    AdjustWindowRectEx(&frame, FormStyle, FALSE, FormExStyle);
    const std::wstring title(caption);
    Window = CreateWindowChecked(FormExStyle, className, title.c_str(), FormStyle, CW_USEDEFAULT,
                                 CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                 Application->Handle(), nullptr, this);
    Application->AddNavigationWindow(Window);
}

TForm::~TForm() {
    Application->RemoveNavigationWindow(Window);
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    DestroyWindow(Window);
}

void TForm::SetVisible(bool visible) {
    if (visible == IsVisible) {
        return;
    }
    IsVisible = visible;
    if (!visible) {
        EndMouseTracking(Window);
        ShowWindow(Window, SW_HIDE);
        return;
    }
    Application->FormShown();
    if (Application->Minimized()) {
        return;
    }
    ShowWindow(Window, SW_SHOW);
    SetForegroundWindow(Window);
}

void TForm::ShowForApplication(bool shown) {
    if (IsVisible) {
        ShowWindow(Window, shown ? SW_SHOWNA : SW_HIDE);
    }
}

int TForm::Register(TWinControl& control) {
    WinControls[control.Handle()] = &control;
    SendMessageW(control.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FormFont.Handle()), FALSE);
    return NextControlId++;
}

void TForm::Register(TGraphicControl& control) {
    GraphicControls.push_back(&control);
}

UINT_PTR TForm::AddTimer(std::function<void(bool prompted)> fired) {
    const UINT_PTR id = NextTimerId++;
    Timers[id] = std::move(fired);
    return id;
}

void TForm::RemoveTimer(UINT_PTR id) {
    Timers.erase(id);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Window, &paint);
        // The background again, though the erase drew it: showing the window erases at once and
        // paints later, and a new second drawn straight into the window in between would be drawn
        // twice over itself, its smoothed edges darker.
        FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
        Paint(dc);
        EndPaint(Window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: {
        // Themed controls draw the form's background behind them through this, in their own DC.
        HDC dc = reinterpret_cast<HDC>(wParam);
        const TSavedDC saved(dc);
        RECT client;
        GetClientRect(Window, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        Paint(dc);
        return 0;
    }
    case WM_COMMAND:
        Command(wParam, lParam);
        return 0;
    case WM_TIMER:
    case WMAPP_PROMPT_TIMER:
        if (const auto timer = Timers.find(wParam); timer != Timers.end()) {
            timer->second(message == WMAPP_PROMPT_TIMER);
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus && IsChild(Window, focus)) {
                LastFocus = focus;
            }
        } else {
            Application->FormActivated(*this);
            if (!HIWORD(wParam)) {
                Activated();
            }
        }
        return 0;
    case WM_SETFOCUS:
        Activated();
        return 0;
    case WM_NEXTDLGCTL:
        if (lParam) {
            MoveFocus(reinterpret_cast<HWND>(wParam), false);
        } else {
            MoveFocus(GetNextDlgTabItem(Window, GetFocus(), wParam != 0), true);
        }
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT object = AnswerGetObject(Window, wParam, lParam, Accessibility)) {
            return object;
        }
        return DefWindowProcW(Window, message, wParam, lParam);
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) {
            Application->EndSession();
        }
        return 0;
    default:
        return DefWindowProcW(Window, message, wParam, lParam);
    }
}

// A paint message would cost the next second its own trips to the window system and back (the
// update region handed over, read, emptied): drawing straight into the window's DC costs none.
void TForm::Repaint(HRGN area) const {
    if (!IsWindowVisible(Window)) {
        InvalidateRgn(Window, area, TRUE);
        return;
    }
    HDC dc = GetDC(Window);
    SelectClipRgn(dc, area);
    FillRgn(dc, area, GetSysColorBrush(COLOR_BTNFACE));
    Paint(dc);
    ReleaseDC(Window, dc);
}

// Only the controls that put pixels in the area to paint, which is the DC's clipping region.
void TForm::Paint(HDC dc) const {
    for (const TGraphicControl* control : GraphicControls) {
        const RECT painted = control->PaintedRect();
        if (RectVisible(dc, &painted)) {
            control->Paint(dc);
        }
    }
}

std::vector<TAccessibleText> TForm::AccessibleTexts() const {
    std::vector<TAccessibleText> texts;
    for (const TGraphicControl* control : GraphicControls) {
        if (std::optional<std::wstring> text = control->AccessibleText()) {
            texts.push_back({std::move(*text), control->BoundsRect(), control->Enabled()});
        }
    }
    return texts;
}

// Entering a form gives the focus back to the control that last had it, or, when that one cannot
// take it now, to the first control in tab order that can; an edit entered so gets all its text
// selected.
void TForm::Activated() {
    HWND target = IsFocusable(LastFocus) ? LastFocus : GetNextDlgTabItem(Window, nullptr, FALSE);
    MoveFocus(target, true);
}

void TForm::MoveFocus(HWND target, bool selectAll) {
    if (!target) {
        return;
    }
    SetFocus(target);
    LastFocus = target;
    if (selectAll && (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
        SendMessageW(target, EM_SETSEL, 0, -1);
    }
}

void TForm::Command(WPARAM wParam, LPARAM lParam) {
    HWND source = reinterpret_cast<HWND>(lParam);
    if (const auto control = WinControls.find(source); control != WinControls.end()) {
        control->second->Command(HIWORD(wParam));
        return;
    }
    // Enter with no default button: a focused push button takes it, as in a dialog.
    if (LOWORD(wParam) == IDOK && !source) {
        HWND focus = GetFocus();
        if (IsChild(Window, focus) &&
            (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
            SendMessageW(focus, BM_CLICK, 0, 0);
        }
    }
}

// The main form's close button ends the program; any other form only hides. A form disabled while
// a box is open refuses, whoever asks.
void TForm::Close() {
    if (!IsWindowEnabled(Window)) {
        return;
    }
    if (Application->MainForm() == this) {
        Application->Terminate();
    } else {
        SetVisible(false);
    }
}

} // namespace wl

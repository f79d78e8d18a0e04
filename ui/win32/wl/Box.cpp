#include "Box.h"

#include "Accessible.h"
#include "Application.h"
#include "Failure.h"
#include "Font.h"
#include "Gdi.h"
#include "WindowClass.h"

#include <algorithm>
#include <memory>
#include <oleacc.h>
#include <string>
#include <utility>
#include <vector>

namespace wl {

namespace {

struct TBoxState {
    bool Done = false;
    bool Ok = false;
    // An alert whose description is its text, which screen readers read out as it comes up.
    std::shared_ptr<const TAccessibility> Accessibility;
};

LRESULT HandleBoxMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = WindowOwner<TBoxState>(window, message, lParam);
    if (state) {
        switch (message) {
        case WM_COMMAND:
            // The button and Enter send IDOK, Esc sends IDCANCEL: all of them mean OK here.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                state->Ok = true;
                state->Done = true;
            }
            return 0;
        case WM_CLOSE:
            state->Done = true;
            return 0;
        case WM_ACTIVATE:
            // As a dialog gives the focus back to its control: the default would give it to the
            // box itself, where Space does nothing.
            if (LOWORD(wParam) != WA_INACTIVE) {
                SetFocus(GetDlgItem(window, IDOK));
                return 0;
            }
            break;
        case WM_GETOBJECT:
            if (const LRESULT object =
                    AnswerGetObject(window, wParam, lParam, state->Accessibility)) {
                return object;
            }
            break;
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A failure stops here and is reported, as in the forms' window procedure.
LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        return HandleBoxMessage(window, message, wParam, lParam);
    } catch (...) {
        HandleException();
        return 0;
    }
}

// Called back from the system, where no exception may pass: out of memory ends the collection.
BOOL CALLBACK CollectUsable(HWND window, LPARAM list) noexcept {
    if (IsWindowVisible(window) && IsWindowEnabled(window)) {
        try {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        } catch (...) {
            return FALSE;
        }
    }
    return TRUE;
}

// Exactly the windows that can be used now, disabled for as long as it lives; the ones shown later
// stay usable.
class TDisabledWindows {
public:
    TDisabledWindows() {
        EnumThreadWindows(GetCurrentThreadId(), CollectUsable, reinterpret_cast<LPARAM>(&Windows));
        for (HWND window : Windows) {
            EnableWindow(window, FALSE);
        }
    }
    ~TDisabledWindows() {
        for (HWND window : Windows) {
            EnableWindow(window, TRUE);
        }
    }
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
    std::vector<HWND> Windows;
};

// The box's window, destroyed with its holder.
class TBoxWindow {
public:
    TBoxWindow() = default;
    ~TBoxWindow() {
        if (!Handle) {
            return;
        }
        if (Application) {
            Application->RemoveNavigationWindow(Handle);
        }
        DestroyWindow(Handle);
    }
    TBoxWindow(const TBoxWindow&) = delete;
    TBoxWindow& operator=(const TBoxWindow&) = delete;

    HWND Handle = nullptr;
};

HWND CreateChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style,
                 const RECT& place, int id, const TFont& font) {
    HWND child = CreateWindowChecked(0, className, text, WS_CHILD | WS_VISIBLE | style, place.left,
                                     place.top, place.right - place.left, place.bottom - place.top,
                                     parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), FALSE);
    return child;
}

// A window of the program's in the foreground: a box it opens may come to the front there.
bool ProgramInFront() {
    HWND foreground = GetForegroundWindow();
    DWORD process = 0;
    return foreground && IsWindowVisible(foreground) &&
           GetWindowThreadProcessId(foreground, &process) && process == GetCurrentProcessId();
}

void CreateBox(TBoxWindow& box, TBoxState& state, const std::wstring& caption, LPCWSTR systemIcon,
               const std::wstring& text, const TFont& font) {
    const int dpi = ScreenDpi();
    const auto px = [dpi](int designPixels) {
        return MulDiv(designPixels, dpi, 96);
    };

    const int margin = px(12);
    const int iconSize = GetSystemMetrics(SM_CXICON);
    const SIZE textSize = font.WrappedTextSize(text, px(400));
    const SIZE button{px(75), px(23)};
    const int contentHeight = std::max<int>(iconSize, textSize.cy);
    const int clientWidth = std::max<int>(margin + iconSize + margin + textSize.cx + margin,
                                          margin + button.cx + margin);
    const int clientHeight = margin + contentHeight + margin + button.cy + margin;

    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Otherwise the system may refuse it the foreground and leave it behind other programs'
    // windows, unseen; topmost, it is seen all the same.
    const DWORD exStyle =
        WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | (ProgramInFront() ? 0 : WS_EX_TOPMOST);
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    box.Handle =
        CreateWindowChecked(exStyle, BoxWindowClass, caption.c_str(), style,
                            work.left + (work.right - work.left - width) / 2,
                            work.top + (work.bottom - work.top - height) / 2, width, height,
                            Application ? Application->Handle() : nullptr, nullptr, &state);

    HWND icon = CreateChild(box.Handle, L"STATIC", L"", SS_ICON,
                            RECT{margin, margin, margin + iconSize, margin + iconSize}, 0, font);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, systemIcon)), 0);
    const int textLeft = margin + iconSize + margin;
    const int textTop = margin + (contentHeight - textSize.cy) / 2;
    CreateChild(box.Handle, L"STATIC", text.c_str(), SS_NOPREFIX,
                RECT{textLeft, textTop, textLeft + textSize.cx, textTop + textSize.cy}, 0, font);
    const int buttonLeft = (clientWidth - button.cx) / 2;
    const int buttonTop = margin + contentHeight + margin;
    HWND ok = CreateChild(
        box.Handle, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON,
        RECT{buttonLeft, buttonTop, buttonLeft + button.cx, buttonTop + button.cy}, IDOK, font);
    ShowWindow(box.Handle, SW_SHOW);
    SetForegroundWindow(box.Handle);
    SetFocus(ok);
}

} // namespace

bool ShowBox(std::wstring_view caption, LPCWSTR systemIcon, std::wstring_view text) {
    if (Application && Application->Terminated()) {
        return false;
    }
    RegisterWindowClass(BoxWindowClass, BoxProc, GetSysColorBrush(COLOR_BTNFACE));
    const TFont font = TFont::MessageFont();
    TBoxState state;
    auto alert = std::make_shared<TAccessibility>();
    alert->Role = ROLE_SYSTEM_ALERT;
    alert->Description = text;
    state.Accessibility = std::move(alert);
    // Destroyed once the windows it disabled are usable again, so that one of them is activated.
    TBoxWindow box;
    const TDisabledWindows disabled;
    CreateBox(box, state, std::wstring(caption), systemIcon, std::wstring(text), font);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, box.Handle, OBJID_CLIENT, CHILDID_SELF);
    if (Application) {
        Application->AddNavigationWindow(box.Handle);
    }

    while (!state.Done) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // A failure leaves the message as it was: the box closes, and the loop outside finds the
        // failure for itself.
        if (got == -1) {
            break;
        }
        if (Application) {
            Application->ProcessMessage(message);
        } else if (!IsDialogMessageW(box.Handle, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return state.Ok;
}

} // namespace wl

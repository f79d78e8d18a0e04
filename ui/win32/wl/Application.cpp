#include "Application.h"

#include "Messages.h"
#include "WindowClass.h"

#include <commctrl.h>

namespace wl {

TApplication* Application = nullptr;

namespace {

// Shared: the module keeps it for as long as it is loaded, so no application leaves one behind.
// Both sizes are the system's own, as sharing requires.
HICON LoadIconSized(int id, int size) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED));
}

// The entry's menu: Restore, Minimize and Close, whatever else the system put there.
void KeepMenuCommands(HMENU menu) {
    for (int item = GetMenuItemCount(menu) - 1; item >= 0; --item) {
        const UINT command = GetMenuItemID(menu, item);
        const bool kept = command == SC_RESTORE || command == SC_MINIMIZE || command == SC_CLOSE;
        const bool separatorBeforeClose = command == 0 && GetMenuItemID(menu, item + 1) == SC_CLOSE;
        if (!kept && !separatorBeforeClose) {
            DeleteMenu(menu, static_cast<UINT>(item), MF_BYPOSITION);
        }
    }
}

void Notify(const std::function<void()>& event) {
    if (event) {
        event();
    }
}

constexpr DWORD ApplicationStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

} // namespace

TApplication::TApplication()
    : AppIcon(LoadIconSized(ApplicationIconId, GetSystemMetrics(SM_CXICON))),
      ClockIcon(LoadIconSized(SmallIconId, GetSystemMetrics(SM_CXSMICON))) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    RegisterWindowClass(WindowClass, OwnerWindowProc<TApplication>, nullptr, AppIcon);
    // No area on screen, at the screen's centre as the platform puts it.
    Window = CreateWindowChecked(0, WindowClass, L"", ApplicationStyle,
                                 GetSystemMetrics(SM_CXSCREEN) / 2,
                                 GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, this);
    SendMessageW(Window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(AppIcon));
    KeepMenuCommands(GetSystemMenu(Window, FALSE));
    // Only an application that came into being is the program's.
    Application = this;
}

TApplication::~TApplication() {
    DestroyForms();
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    DestroyWindow(Window);
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::SetTitle(std::wstring_view title) {
    TitleText = title;
    SetWindowTextW(Window, TitleText.c_str());
}

void TApplication::Run() {
    MSG message;
    while (!IsTerminated && GetMessageW(&message, nullptr, 0, 0) > 0) {
        ProcessMessage(message);
    }
}

void TApplication::Terminate() {
    IsTerminated = true;
    PostQuitMessage(0);
}

void TApplication::ProcessMessage(MSG& message) {
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && NavigationWindows.contains(root) && IsDialogMessageW(root, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void TApplication::FormShown() {
    if (!EntryHiddenByProgram && !IsWindowVisible(Window)) {
        ShowWindow(Window, SW_SHOWNA);
    }
}

void TApplication::EndSession() {
    DestroyForms();
    ExitProcess(0);
}

void TApplication::DestroyForms() {
    LastActive = nullptr;
    while (!Forms.empty()) {
        Forms.pop_back();
        if (Forms.empty()) {
            Main = nullptr;
        }
    }
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT result = 0; OnMessage && OnMessage(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    case WM_SHOWWINDOW:
        // lParam 0: a ShowWindow call, not the owner or the system.
        if (lParam == 0) {
            EntryHiddenByProgram = !wParam;
        }
        break;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: {
            ShowForms(false);
            const LRESULT result = DefWindowProcW(Window, message, wParam, lParam);
            Notify(OnMinimize);
            return result;
        }
        case SC_RESTORE: {
            const LRESULT result = DefWindowProcW(Window, message, wParam, lParam);
            Notify(OnRestore);
            ShowForms(true);
            ActivateForm();
            return result;
        }
        case SC_CLOSE:
            Close();
            return 0;
        default:
            break;
        }
        break;
    case WM_CLOSE:
        // The default would destroy the window and the forms it owns with it.
        Close();
        return 0;
    case WM_ACTIVATE:
        // The entry's window has no area: whoever activates it means the program's forms.
        if (LOWORD(wParam) != WA_INACTIVE && !Minimized()) {
            PostMessageW(Window, WMAPP_ACTIVATE_FORM, 0, 0);
        }
        return 0;
    case WMAPP_ACTIVATE_FORM:
        if (GetActiveWindow() == Window) {
            ActivateForm();
        }
        return 0;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMRESUMEAUTOMATIC) {
            Notify(OnResume);
        }
        return TRUE;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) {
            EndSession();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Window, message, wParam, lParam);
}

// The entry stands for the main form, but disabled while a box is open, even when the forms were
// not on screen to be disabled with it.
void TApplication::Close() {
    if (Main && IsWindowEnabled(Window)) {
        PostMessageW(Main->Handle(), WM_CLOSE, 0, 0);
    }
}

void TApplication::ShowForms(bool shown) {
    for (const auto& form : Forms) {
        form->ShowForApplication(shown);
    }
}

void TApplication::ActivateForm() {
    TForm* target = LastActive && LastActive->Visible() ? LastActive : nullptr;
    for (const auto& form : Forms) {
        if (!target && form->Visible()) {
            target = form.get();
        }
    }
    if (target && IsWindowEnabled(target->Handle())) {
        SetForegroundWindow(target->Handle());
    }
}

} // namespace wl

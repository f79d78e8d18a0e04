#pragma once
#include "Accessible.h"
#include "Form.h"
#include "WindowClass.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace wl {

// The application object: the window that carries the program's taskbar entry (no area on
// screen; its text is the title, its icon the application icon; a menu of Restore, Minimize and
// Close), the forms it owns, and the message loop.
class TApplication {
public:
    // Resource ids of the two icons compiled into the program.
    static constexpr int ApplicationIconId = 1;
    static constexpr int SmallIconId = 2;
    static constexpr const wchar_t* WindowClass = L"Tikomer";

    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    HWND Handle() const { return Window; }
    const std::wstring& Title() const { return TitleText; }
    void SetTitle(std::wstring_view title);
    HICON SmallIcon() const { return ClockIcon; }

    // Creates a form owned by the application; the first one is the main form. A form that is
    // visible at start is shown at the end of its creation.
    template <class TFormClass> void CreateForm(TFormClass*& instance) {
        auto form = std::make_unique<TFormClass>();
        instance = form.get();
        Forms.push_back(std::move(form));
        if (!Main) {
            Main = instance;
        }
        if (instance->VisibleAtStart()) {
            instance->SetVisible(true);
        }
    }
    TForm* MainForm() const { return Main; }

    // The message loop, until Terminate.
    void Run();
    // Ends the loop after the current message; boxes still open close without OK.
    void Terminate();
    bool Terminated() const { return IsTerminated; }
    // Keyboard navigation for the program's windows, then the usual translation and dispatch.
    void ProcessMessage(MSG& message);
    void AddNavigationWindow(HWND window) { NavigationWindows.insert(window); }
    void RemoveNavigationWindow(HWND window) { NavigationWindows.erase(window); }

    bool Minimized() const { return IsIconic(Window) != FALSE; }
    // The entry appears with the first window that becomes visible, unless the program has hidden
    // it itself with ShowWindow.
    void FormShown();
    void FormActivated(TForm& form) { LastActive = &form; }
    // Windows shuts down or the user logs off: the forms go (and with them the tray icon), then
    // the process, with status 0.
    [[noreturn]] void EndSession();
    // Destroys the forms, last created first.
    void DestroyForms();

    // Sees the messages of the application's window first; true when it handled one, with the
    // window procedure's result in `result`.
    std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)> OnMessage;
    // The application has been minimised through its entry, its forms hidden.
    std::function<void()> OnMinimize;
    // The application has been restored, its forms not yet shown again.
    std::function<void()> OnRestore;
    // The machine has woken from sleep.
    std::function<void()> OnResume;

private:
    friend LRESULT CALLBACK OwnerWindowProc<TApplication>(HWND, UINT, WPARAM, LPARAM) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Close();
    void ShowForms(bool shown);
    void ActivateForm();

    // First, so that the forms are gone before the apartment is left.
    TComApartment Apartment;
    HICON AppIcon;
    HICON ClockIcon;
    std::wstring TitleText;
    HWND Window = nullptr;
    std::vector<std::unique_ptr<TForm>> Forms;
    TForm* Main = nullptr;
    TForm* LastActive = nullptr;
    std::set<HWND> NavigationWindows;
    bool IsTerminated = false;
    bool EntryHiddenByProgram = false;
};

extern TApplication* Application;

} // namespace wl

#pragma once
#include "Accessible.h"
#include "Font.h"
#include "Scaling.h"
#include "WindowClass.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>
#include <windows.h>

namespace wl {

class TGraphicControl;
class TWinControl;

// A top-level window of the program: a tool-window frame with a close button only, fixed size,
// button-face colour, owned by the application's window so that it has no taskbar entry of its
// own, with dialog-style keyboard navigation. It draws its graphic controls itself, tells screen
// readers of the texts among them, and remembers which of its controls had the focus.
class TForm {
public:
    TForm(const wchar_t* className, std::wstring_view caption, int clientWidth, int clientHeight);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    HWND Handle() const { return Window; }
    const TScaling& Scaling() const { return Scale; }
    const TFont& Font() const { return FormFont; }

    // Visible as the program sees it; while the application is minimised the window itself is
    // hidden but the form stays visible and comes back with the application.
    bool Visible() const { return IsVisible; }
    // Making a hidden form visible brings it to the front and activates it; a visible one is left
    // where it is.
    void SetVisible(bool visible);

    bool VisibleAtStart() const { return ShowAtStart; }
    // Hides or shows the window for the application's minimising, leaving Visible as it is.
    void ShowForApplication(bool shown);

    // Controls make themselves known to their form on creation.
    int Register(TWinControl& control);
    void Register(TGraphicControl& control);
    // A timer of the window, which fires also inside a modal box's loop: WM_TIMER with the
    // returned id in wParam runs `fired(false)`, WMAPP_PROMPT_TIMER with it `fired(true)`.
    UINT_PTR AddTimer(std::function<void(bool prompted)> fired);
    void RemoveTimer(UINT_PTR id);
    // Draws the client area's `area` now, background and graphic controls, while the window is on
    // screen; otherwise leaves it to the paint that showing the window brings.
    void Repaint(HRGN area) const;

protected:
    bool ShowAtStart = false;

private:
    friend LRESULT CALLBACK OwnerWindowProc<TForm>(HWND, UINT, WPARAM, LPARAM) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;
    void Activated();
    void MoveFocus(HWND target, bool selectAll);
    void Command(WPARAM wParam, LPARAM lParam);
    void Close();
    std::vector<TAccessibleText> AccessibleTexts() const;

    TScaling Scale;
    TFont FormFont;
    HWND Window = nullptr;
    bool IsVisible = false;
    // The control that has, or last had, the keyboard focus here.
    HWND LastFocus = nullptr;
    int NextControlId = 100;
    std::map<HWND, TWinControl*> WinControls;
    std::vector<TGraphicControl*> GraphicControls;
    std::map<UINT_PTR, std::function<void(bool prompted)>> Timers;
    UINT_PTR NextTimerId = 1;
    std::shared_ptr<const TAccessibility> Accessibility;
};

} // namespace wl

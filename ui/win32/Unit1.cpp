/*
 * Form1, the main window, builds its labels, buttons, tick timer, notification stage, scheduler
 * and layout, and wires their events. Each firing of Timer1 runs a scheduler tick. The tick writes
 * the display through ShowDisplayText and asks DisplayVisible whether it can be seen. Going to the
 * tray, minimising and coming back each rearm the scheduler, so Timer1 waits only for changes that
 * are seen or notified. Form2 must exist before any button is clicked.
 */
#include "Unit1.h"

#include "Unit2.h"
#include "wl/Application.h"
#include "wl/Unicode.h"

// Null until the application creates the form; ShowForm1ForSecondStart checks it before use.
TForm1* Form1 = nullptr;

TForm1::TForm1()
    : wl::TForm(L"TForm1", L"Tikomer:", 183, 90), Label1(*this, 4, 19, L"00:00:00:00", 32),
      Label2(*this, 4, 3, L"Windows již běží:", 19), Label3(*this, 12, 54, L"Dny"),
      Label4(*this, 51, 54, L"Hodiny"), Label5(*this, 97, 54, L"Minuty"),
      Label6(*this, 137, 54, L"Sekundy"), Button1(*this, {102, 71, 30, 17}, L"Tray"),
      Button2(*this, {9, 71, 87, 17}, L"Upozorňování"), Button4(*this, {140, 71, 35, 17}, L"Konec"),
      Timer1(*this), Stage(Settings, Boxes),
      Scheduler(
          GetTickCount64, Timer1, [this] { return DisplayVisible(); },
          [this](const std::string& text) { ShowDisplayText(text); }, &Stage),
      Layout({this,
              &Label1,
              &Label3,
              {&Label4, &Label5, &Label6},
              {Button1.Handle(), Button2.Handle(), Button4.Handle()}}) {
    Button1.OnClick = [this] {
        Button1Click();
    };
    Button2.OnClick = [this] {
        Button2Click();
    };
    Button4.OnClick = [this] {
        Button4Click();
    };
    Timer1.OnFired = [this] {
        Timer1Timer();
    };
    // The first tick comes from the main loop, once both windows exist.
    Timer1.ArmNow();
    TrayIcon1 =
        std::make_unique<wl::TTrayIcon>(wl::Application->SmallIcon(), wl::Application->Title());
    TrayIcon1->OnClick = [this] {
        TrayIcon1Click();
    };
    TrayIcon1->OnDblClick = [this] {
        TrayIcon1DblClick();
    };
    // Once minimised, the display is no longer seen, so Timer1 is rearmed for notifications alone.
    wl::Application->OnMinimize = [this] {
        Scheduler.Rearm();
    };
    // The label is current before the restored windows are painted.
    wl::Application->OnRestore = [this] {
        Timer1Timer();
    };
    // After a resume, a prompt tick brings the label and the armed time up to the current tick
    // count.
    wl::Application->OnResume = [this] {
        Timer1.ArmNow();
    };
    ShowAtStart = true;
    FormCreate();
}

// The application's callbacks capture this form, so they are cleared before it goes.
TForm1::~TForm1() {
    wl::Application->OnMinimize = nullptr;
    wl::Application->OnRestore = nullptr;
    wl::Application->OnResume = nullptr;
    FormDestroy();
}

// Hides the taskbar window and both forms, then rearms. With notifications off, this leaves Timer1
// unarmed.
void TForm1::Button1Click() {
    ShowWindow(wl::Application->Handle(), SW_HIDE);
    SetVisible(false);
    Form2->SetVisible(false);
    Scheduler.Rearm();
}

void TForm1::Button2Click() {
    Form2->SetVisible(true);
}

void TForm1::Button4Click() {
    wl::Application->Terminate();
}

// A run first, so that the label is current before the window is painted; then Timer1 is armed
// again, for a display that can be seen.
void TForm1::TrayIcon1Click() {
    Timer1Timer();
    SetVisible(true);
    ShowWindow(wl::Application->Handle(), SW_SHOW);
    Scheduler.Rearm();
}

void TForm1::TrayIcon1DblClick() {
    TrayIcon1Click();
}

void TForm1::Timer1Timer() {
    Scheduler.RunTick();
}

// Fitting comes before the new caption, so a text with one more day digit never shows in a window
// too narrow for it.
void TForm1::ShowDisplayText(const std::string& text) {
    Layout.Fit(tikomer::ExtraDayDigits(text));
    Label1.SetCaption(wl::ToWide(text));
}

// The display counts as seen only while the form is visible and neither it nor the application is
// minimised.
bool TForm1::DisplayVisible() const {
    return Visible() && !IsIconic(Handle()) && !wl::Application->Minimized();
}

void TForm1::FormCreate() {}

// Hides the icon before releasing it; with no icon there is nothing to do.
void TForm1::FormDestroy() {
    if (!TrayIcon1) {
        return;
    }
    TrayIcon1->SetVisible(false);
    TrayIcon1.reset();
}

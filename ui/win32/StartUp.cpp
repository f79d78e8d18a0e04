#include "StartUp.h"

#include "SingleInstance.h"
#include "Unit1.h"
#include "Unit2.h"
#include "wl/Application.h"
#include "wl/Failure.h"
#include "wl/Unicode.h"

#include <exception>

namespace tikomer {

namespace {

// A later start brings Form1 back as its tray icon does, and to the front even if it was only
// behind other windows or the program was minimised.
LRESULT ShowForm1ForSecondStart() {
    if (!Form1 || wl::Application->Terminated()) {
        return 0;
    }
    // Answered first: bringing Form1 back runs a tick, which may open a box and wait on it for
    // longer than the later start waits for an answer.
    ReplyMessage(SecondStartShown);
    Form1->TrayIcon1Click();
    if (wl::Application->Minimized()) {
        SendMessageW(wl::Application->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    SetForegroundWindow(Form1->Handle());
    return SecondStartShown;
}

} // namespace

void CreateForms(wl::TApplication& application) {
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    Form2->OnSettingsChanged = [] {
        Form1->Timer1.ArmNow();
    };
    application.OnMessage = [](UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != SecondStartMessage()) {
            return false;
        }
        result = ShowForm1ForSecondStart();
        return true;
    };
}

int StartUp() {
    // Before the application's window exists, so that the one found is the running program's.
    const TSingleInstance instance;
    if (instance.Role() == TSingleInstance::TRole::HandedOver) {
        return 0;
    }
    try {
        wl::TApplication application;
        application.SetTitle(L"Tikomer");
        // The tray icon is created with Form1: a notification area that refuses it fails here.
        CreateForms(application);
        application.Run();
    } catch (const std::exception& failure) {
        // Reported once whatever came into being is gone again.
        wl::ReportError(L"Application Error", wl::ToWide(failure.what()));
        return 1;
    }
    return 0;
}

} // namespace tikomer

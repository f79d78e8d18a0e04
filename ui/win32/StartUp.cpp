#include "StartUp.h"

#include "Unit1.h"
#include "Unit2.h"
#include "wl/Application.h"
#include "wl/Box.h"
#include "wl/Unicode.h"

#include <exception>

namespace tikomer {

void CreateForms(wl::TApplication& application) {
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    Form2->OnSettingsChanged = [] {
        Form1->Timer1.ArmNow();
    };
}

int StartUp() {
    wl::TApplication application;
    application.SetTitle(L"Tikomer");
    try {
        // The tray icon is created with Form1: a notification area that refuses it fails here.
        CreateForms(application);
    } catch (const std::exception& failure) {
        wl::ShowBox(L"Application Error", IDI_ERROR, wl::ToWide(failure.what()));
        return 1;
    }
    application.Run();
    return 0;
}

} // namespace tikomer

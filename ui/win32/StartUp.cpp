#include "StartUp.h"

#include "Unit1.h"
#include "Unit2.h"
#include "wl/Application.h"
#include "wl/Box.h"
#include "wl/Unicode.h"

#include <exception>

int StartUp() {
    wl::TApplication application;
    application.SetTitle(L"Tikomer");
    try {
        application.CreateForm(Form1);
        application.CreateForm(Form2);
    } catch (const std::exception& failure) {
        wl::ShowBox(L"Application Error", IDI_ERROR, wl::ToWide(failure.what()));
        return 1;
    }
    application.Run();
    return 0;
}

#include "Unit1.h"
#include "Unit2.h"
#include "wl/Application.h"
#include "wl/Box.h"
#include "wl/Unicode.h"

#include <exception>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wl::TApplication application;
    application.SetTitle(L"Tikomer");
    try {
        application.CreateForm(Form1);
        application.CreateForm(Form2);
    } catch (const std::exception& failure) {
        // A start-up that fails is reported and ends the program with status 1.
        wl::ShowBox(L"Application Error", IDI_ERROR, wl::ToWide(failure.what()));
        return 1;
    }
    application.Run();
    return 0;
}

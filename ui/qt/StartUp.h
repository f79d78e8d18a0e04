#pragma once

#include "TickTimer.h"
#include "Unit1.h"

namespace tikomer {

// The program from start to end: the quit signals caught first, the application titled
// "Tikomer", the notification area it needs, Form1 then Form2, the main loop. Returns the exit
// status: 0 after a normal end, 1 when start-up fails, which is reported in an "Application Error"
// box first. Without a display to show it on, the process ends with status 1 and says so on stderr.
int StartUp(int& argc, char** argv);

// The steps of StartUp that the tests and the benchmark take with a timer and an end of their own.

// Platform options, before the application object exists.
void SetUpPlatform();

// The application object's name, icon, style and font, before any window is created.
void SetUpApplication();

// Form1, the main window, with its tick cycle and tray icon, made visible; then Form2, hidden,
// whose changed settings ask Form1's Timer1 for a tick at once. The first tick comes from the main
// loop.
void CreateForms(TTickTimer* timer, TForm1::TEndProgram endProgram);

// Destroys the windows that exist; Form1 takes its tray icon with it.
void DestroyForms();

} // namespace tikomer

#pragma once

#include "TickTimer.h"
#include "Unit1.h"

namespace tikomer {

// Platform options, before the application object exists.
void SetUpPlatform();

// The application object's name, icon, style and font, before any window is created.
void SetUpApplication();

// Start-up once the application object is set up: Form1, the main window, with its tick cycle and
// tray icon, made visible; then Form2, hidden. The first tick comes from the main loop.
void CreateForms(TTickTimer* timer, TForm1::TEndProgram endProgram);

// Destroys both windows; Form1 takes its tray icon with it.
void DestroyForms();

} // namespace tikomer

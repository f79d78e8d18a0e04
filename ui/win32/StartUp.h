#pragma once

namespace wl {
class TApplication;
} // namespace wl

namespace tikomer {

// Form1, the main window, with its tick cycle and tray icon, made visible; then Form2, hidden,
// whose changed settings Form1 acts on with a tick at once.
void CreateForms(wl::TApplication& application);

// The program from start to end: the application titled "Tikomer", its forms, the message loop.
// Returns the exit status: 0 after a normal end, 1 when start-up fails, which is reported in an
// "Application Error" box first.
int StartUp();

} // namespace tikomer

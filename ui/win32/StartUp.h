#pragma once

namespace wl {
class TApplication;
} // namespace wl

namespace tikomer {

// Form1, the main window, with its tick cycle and tray icon, made visible; then Form2, hidden,
// whose changed settings Form1 acts on with a tick at once. The application's window answers a
// later start by bringing Form1 back.
void CreateForms(wl::TApplication& application);

// The program from start to end: the application titled "Tikomer", its forms, the message loop;
// or, when the program already runs in this session, its Form1 brought back and status 0.
// Returns the exit status: 0 after a normal end, 1 when start-up fails, which is reported in an
// "Application Error" box first.
int StartUp();

} // namespace tikomer

#pragma once

// The program from start to end: the application titled "Tikomer", Form1 then Form2, the message
// loop. Returns the exit status: 0 after a normal end, 1 when start-up fails, which is reported in
// an "Application Error" box first.
int StartUp();

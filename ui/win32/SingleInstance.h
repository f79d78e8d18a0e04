#pragma once
#include <windows.h>

namespace tikomer {

// One running program per session. The start that runs the program owns a named mutex of the
// session for its whole run; a later start finds it owned, asks the running program's application
// window to show its main window and is told that it does. The system lets go of the mutex of a
// program that dies, so a crash stops no later start.
class TSingleInstance {
public:
    enum class TRole {
        // This start runs the program and takes the requests of later starts.
        First,
        // A running program showed its main window at this start's request.
        HandedOver,
        // No mutex, or the running program did not answer in time: this start runs on its own.
        Alone,
    };

    // Waits at most `patienceMilliseconds` for a running program that is still starting or ending.
    explicit TSingleInstance(DWORD patienceMilliseconds = 5000);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    TRole Role() const { return MyRole; }

private:
    bool AskRunningProgram(DWORD patienceMilliseconds) const;

    HANDLE Mutex;
    TRole MyRole = TRole::Alone;
};

// The message that a later start sends to the running program's application window.
UINT SecondStartMessage();
// What the running program answers it as it shows its main window; 0 while it has none.
inline constexpr LRESULT SecondStartShown = 0x54696B;

} // namespace tikomer

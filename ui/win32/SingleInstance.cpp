#include "SingleInstance.h"

#include "wl/Application.h"

namespace tikomer {

namespace {

// The session's own namespace: another user's session has a mutex of its own.
constexpr const wchar_t* MutexName = L"Local\\Tikomer-SingleInstance";
// A running program that is still starting owns the mutex before its window exists.
constexpr DWORD RetryPause = 50;

DWORD Remaining(ULONGLONG deadline) {
    const ULONGLONG now = GetTickCount64();
    return now < deadline ? static_cast<DWORD>(deadline - now) : 0;
}

bool Acquired(DWORD wait) {
    // Abandoned: the program that owned it died.
    return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
}

} // namespace

TSingleInstance::TSingleInstance(DWORD patienceMilliseconds)
    : Mutex(CreateMutexW(nullptr, FALSE, MutexName)) {
    if (!Mutex) {
        return;
    }
    const ULONGLONG deadline = GetTickCount64() + patienceMilliseconds;
    DWORD wait = WaitForSingleObject(Mutex, 0);
    while (!Acquired(wait)) {
        if (AskRunningProgram(Remaining(deadline))) {
            MyRole = TRole::HandedOver;
            return;
        }
        // Not answered: still starting, or ending and about to let go of the mutex.
        if (Remaining(deadline) <= RetryPause) {
            return;
        }
        wait = WaitForSingleObject(Mutex, RetryPause);
    }
    MyRole = TRole::First;
}

TSingleInstance::~TSingleInstance() {
    if (MyRole == TRole::First) {
        ReleaseMutex(Mutex);
    }
    if (Mutex) {
        CloseHandle(Mutex);
    }
}

bool TSingleInstance::AskRunningProgram(DWORD patienceMilliseconds) const {
    HWND window = FindWindowW(wl::TApplication::WindowClass, nullptr);
    if (!window) {
        return false;
    }
    // Only a program that the user just started may hand the foreground on; the running one
    // may take it then.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, SecondStartMessage(), 0, 0, SMTO_ABORTIFHUNG,
                               patienceMilliseconds, &answer) != 0 &&
           static_cast<LRESULT>(answer) == SecondStartShown;
}

UINT SecondStartMessage() {
    static const UINT message = RegisterWindowMessageW(L"Tikomer-SecondStart");
    return message;
}

} // namespace tikomer

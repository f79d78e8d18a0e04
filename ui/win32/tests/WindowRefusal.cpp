/*
 * A CBT hook on the calling thread refuses to create windows of one class for as long as a
 * WindowRefusal lives. The hook reads its class, remaining count and tally from file-level
 * variables that the constructor sets. Because of this, only one WindowRefusal can work at a time.
 */
#include "WindowRefusal.h"

#include <cwchar>

namespace {

const wchar_t* RefusedClass = nullptr;
// Each refused creation lowers this count. At zero, windows are created again.
int ToRefuse = 0;
int RefusedCount = 0;

LRESULT CALLBACK RefuseCreation(int code, WPARAM wParam, LPARAM lParam) {
    // A nonzero return for HCBT_CREATEWND makes the system refuse to create the window.
    if (code == HCBT_CREATEWND && ToRefuse > 0) {
        const wchar_t* name = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
        // The common controls' classes come with their version before a "!".
        const wchar_t* version = IS_INTRESOURCE(name) ? nullptr : std::wcsrchr(name, L'!');
        // Class names given as atoms never match. The comparison ignores case.
        if (!IS_INTRESOURCE(name) && lstrcmpiW(version ? version + 1 : name, RefusedClass) == 0) {
            --ToRefuse;
            ++RefusedCount;
            return 1;
        }
    }
    // Everything not refused goes on to the next hook.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

WindowRefusal::WindowRefusal(const wchar_t* className, int count)
    : Hook(SetWindowsHookExW(WH_CBT, RefuseCreation, nullptr, GetCurrentThreadId())) {
    RefusedClass = className;
    ToRefuse = count;
    RefusedCount = 0;
}

WindowRefusal::~WindowRefusal() {
    UnhookWindowsHookEx(Hook);
    ToRefuse = 0;
}

int WindowRefusal::Refused() const {
    return RefusedCount;
}

// The least a Win32 window can do to show the uptime: one STATIC label whose text a 1 s SetTimer
// sets to DD:HH:MM:SS of GetTickCount64. The idle benchmark measures Tikomer against it. Runs until
// the window is closed.
#include <cwchar>
#include <windows.h>

namespace {

constexpr UINT_PTR TickTimer = 1;
HWND Label = nullptr;

void ShowUptime() {
    const ULONGLONG seconds = GetTickCount64() / 1000;
    wchar_t text[32];
    std::swprintf(text, 32, L"%02llu:%02llu:%02llu:%02llu", seconds / 86400, seconds / 3600 % 24,
                  seconds / 60 % 60, seconds % 60);
    SetWindowTextW(Label, text);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        ShowUptime();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"Win32Floor";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"Win32Floor", L"Win32 floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 220, 120, nullptr, nullptr, instance, nullptr);
    Label = CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 180, 30, window, nullptr,
                          instance, nullptr);
    if (!window || !Label || !SetTimer(window, TickTimer, 1000, nullptr)) {
        return 1;
    }
    ShowUptime();
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

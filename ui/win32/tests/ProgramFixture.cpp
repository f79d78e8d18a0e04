#include "ProgramFixture.h"

#include "StartUp.h"
#include "wl/Messages.h"

void ProgramFixture::SetUp() {
    App = std::make_unique<wl::TApplication>();
    App->SetTitle(L"Tikomer");
    tikomer::CreateForms(*App);
    Pump();
}

void ProgramFixture::TearDown() {
    App.reset();
    Form1 = nullptr;
    Form2 = nullptr;
    // Drop what is left for the destroyed windows, a quit request included.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void ProgramFixture::Pump(int milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
}

bool ProgramFixture::PumpUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMilliseconds);
    // Done is looked at after each message: one handled later may be a tick that opens a box no
    // one waits for. The wait comes only with the queue empty, as it misses messages already seen.
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                      QS_ALLINPUT);
            continue;
        }
        if (message.message == WM_QUIT) {
            return done();
        }
        wl::Application->ProcessMessage(message);
    }
    return true;
}

namespace {

std::function<void(HWND)> BoxHandler;
const wchar_t* BoxClass = nullptr;
UINT_PTR BoxWatch = 0;

void CALLBACK WatchForBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowW(BoxClass, nullptr);
    if (!box || !IsWindowVisible(box) || !BoxHandler) {
        return;
    }
    KillTimer(nullptr, BoxWatch);
    auto handler = std::move(BoxHandler);
    BoxHandler = nullptr;
    handler(box);
}

} // namespace

void ProgramFixture::OnNextBox(std::function<void(HWND box)> handler, const wchar_t* boxClass) {
    BoxHandler = std::move(handler);
    BoxClass = boxClass;
    BoxWatch = SetTimer(nullptr, 0, 20, WatchForBox);
}

void ProgramFixture::CloseEveryBox() {
    OnNextBox([](HWND box) {
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        CloseEveryBox();
    });
}

void ProgramFixture::Key(WPARAM key, bool shift) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    HWND focus = GetFocus();
    for (const UINT message : {UINT{WM_KEYDOWN}, UINT{WM_KEYUP}}) {
        MSG msg{focus, message, key, 0, 0, {}};
        wl::Application->ProcessMessage(msg);
    }
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

void ProgramFixture::TrayEvents(std::initializer_list<UINT> events) {
    for (const UINT event : events) {
        SendTrayEvent(Form1->TrayIcon1->Handle(), event);
    }
}

void ProgramFixture::SendTrayEvent(HWND icon, UINT event, UINT iconId) {
    // The shell's version 4 callback: the event in lParam's low word, the icon in its high word,
    // the place on the screen in wParam.
    SendMessageW(icon, wl::WMAPP_TRAY_CALLBACK, MAKEWPARAM(1200, 12), MAKELPARAM(event, iconId));
}

void ProgramFixture::TurnNotificationsOn(int unitIndex, const wchar_t* x) {
    Form2->CheckBox1.SetChecked(true);
    Form2->RadioGroup1.SetItemIndex(unitIndex);
    Form2->Edit1.SetText(x);
}

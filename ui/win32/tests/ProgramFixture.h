#pragma once
#include "Unit1.h"
#include "Unit2.h"
#include "WindowQueries.h"
#include "wl/Application.h"
#include "wl/Box.h"
#include "wl/Unicode.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The whole program as it starts: the application, Form1 shown, Form2 hidden. Tests drive it with
// window messages and let its message loop run in between.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Handles the messages waiting now, the ones they cause included, for a short while.
    static void Pump(int milliseconds = 50);
    // Runs the message loop until `done` or the timeout; returns `done()`.
    static bool PumpUntil(const std::function<bool()>& done, int timeoutMilliseconds = 3000);
    // Runs `handler` once on the next box that opens, inside the box's own loop.
    static void OnNextBox(std::function<void(HWND box)> handler,
                          const wchar_t* boxClass = wl::BoxWindowClass);
    // Closes with OK every box that opens from now on.
    static void CloseEveryBox();
    // Activation under X arrives through the window manager, a moment after the window shows.
    static bool FocusComesTo(HWND control) {
        return PumpUntil([control] { return GetFocus() == control; });
    }
    static void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }
    // A key pressed and let go on the focused window, as the message loop gets it.
    static void Key(WPARAM key, bool shift = false);
    // Events of Form1's tray icon, as the shell reports them.
    static void TrayEvents(std::initializer_list<UINT> events);
    static void SendTrayEvent(HWND icon, UINT event, UINT iconId = wl::TTrayIcon::IconId);
    static void TurnNotificationsOn(int unitIndex, const wchar_t* x);

    std::unique_ptr<wl::TApplication> App;
};

// The program afresh for each case of a table.
template <class TCase>
class ProgramCaseFixture : public ProgramFixture, public ::testing::WithParamInterface<TCase> {};

// Names a case of a table in test names by its `Name`; the case prints as that name too, through
// a PrintTo beside it, so that test listings stay readable.
struct CaseName {
    template <class TCase>
    std::string operator()(const ::testing::TestParamInfo<TCase>& info) const {
        return info.param.Name;
    }
};

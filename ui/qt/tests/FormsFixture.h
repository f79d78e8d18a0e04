#pragma once

#include "DisplayLabel.h"
#include "StartUp.h"
#include "TickTimer.h"
#include "Unit1.h"
#include "Unit2.h"
#include "XEdit.h"

// The controls the tests reach through Form1 and Form2.
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <optional>

namespace tikomer::test {

// Timer1 under the test's control: it records how it was armed and fires when told, as the main
// loop would fire it.
class TFakeTimer final : public TTickTimer {
public:
    void ArmAt(TTickCount ticks) override {
        Armed = ticks;
        LastArmedAt = ticks;
    }
    void ArmNow() override {
        Armed = 0;
        ++PromptTicksAsked;
    }
    void Disarm() override { Armed.reset(); }
    std::optional<TTickCount> ArmedAt() const override { return Armed; }
    void Fire() {
        Armed.reset();
        emit Fired();
    }

    int PromptTicksAsked = 0;
    // The latest ArmAt, kept through firings and disarming.
    std::optional<TTickCount> LastArmedAt;

private:
    std::optional<TTickCount> Armed;
};

// Both windows as start-up creates them, with the program's end recorded instead of performed.
class TForms {
public:
    // Without a timer of its own, Form1 gets a fake one.
    explicit TForms(TTickTimer* timer = nullptr)
        : Fake(timer != nullptr ? nullptr : new TFakeTimer) {
        CreateForms(timer != nullptr ? timer : Fake, [this] { ++ProgramEnds; });
    }
    ~TForms() { DestroyForms(); }
    TForms(const TForms&) = delete;
    TForms& operator=(const TForms&) = delete;

    TFakeTimer* Fake;
    int ProgramEnds = 0;
};

// The innermost box open now, or null.
inline QMessageBox* OpenBox() {
    const auto& open = Form1->Boxes().OpenBoxes();
    return open.empty() ? nullptr : open.back().data();
}

} // namespace tikomer::test

#pragma once

#include "notify/NotifyStage.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tikomer {

constexpr TTickCount Second = 1'000;
constexpr TTickCount Minute = 60 * Second;
constexpr TTickCount Hour = 60 * Minute;
constexpr TTickCount Day = 24 * Hour;

// The settings window's controls, with every reading counted.
class TFakeSettings final : public TNotifySettings {
public:
    bool NotifyOn() const override { return On; }
    std::int32_t UnitIndex() const override {
        ++UnitReads;
        return Unit;
    }
    std::string XText() const override { return X; }
    void UncheckNotifyOn() override { On = false; }
    void SetXText(const std::string& text) override { X = text; }

    bool On = false;
    std::int32_t Unit = NoUnitIndex;
    std::string X = "1";
    mutable int UnitReads = 0;
};

struct TShownBox {
    TBoxKind Kind;
    std::string Text;
    TTickCount At;
    // What the display showed as the box opened.
    std::string Display;
};

// A stage wired to a real tick cycle, with a box service whose "open" time runs nested ticks.
struct TStageRig {
    TTickCount Now = 0;
    TFakeSettings Settings;
    std::vector<TShownBox> Shown;
    std::vector<std::string> Display;
    int OpenBoxes = 0;
    int MostOpenBoxes = 0;
    // What happens while a box is open; the result is whether it closed with OK.
    std::function<bool(const TShownBox&)> WhileOpen;

    struct TBoxes final : TBoxService {
        explicit TBoxes(TStageRig& rig) : Rig(rig) {}
        bool ShowBox(TBoxKind kind, const std::string& text) override {
            return Rig.OpenBox(
                {kind, text, Rig.Now, Rig.Display.empty() ? std::string() : Rig.Display.back()});
        }
        TStageRig& Rig;
    } Boxes{*this};

    TNotifyStage Stage{Settings, Boxes};
    TTickCycle Cycle{[this] { return Now; },
                     [this](const std::string& text) { Display.push_back(text); }, &Stage};

    bool OpenBox(const TShownBox& box) {
        Shown.push_back(box);
        MostOpenBoxes = std::max(MostOpenBoxes, ++OpenBoxes);
        const bool ok = WhileOpen ? WhileOpen(box) : true;
        --OpenBoxes;
        return ok;
    }

    void TickAt(TTickCount at) {
        Now = at;
        Cycle.RunTick();
    }

    // Ticks every `step` ms from the current time on to `until`, as the timer does.
    void TickUntil(TTickCount until, TTickCount step = 250) {
        while (Now + step <= until) {
            TickAt(Now + step);
        }
    }

    void TurnOn(TNotifyUnit unit, std::string x) {
        Settings.On = true;
        Settings.Unit = unit;
        Settings.X = std::move(x);
    }

    std::vector<TTickCount> ShownAt() const {
        std::vector<TTickCount> at;
        for (const TShownBox& box : Shown) {
            at.push_back(box.At);
        }
        return at;
    }
};

} // namespace tikomer

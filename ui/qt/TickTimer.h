#pragma once

#include "clock/TickScheduler.h"

#include <QObject>
#include <optional>

namespace tikomer {

// What drives Form1's Timer1: one firing per arming. Each run arms it for the next tick that can
// change what the user sees or is told, or disarms it when there is none; a changed setting and
// Form1 going out of sight ask for a tick at once.
class TTickTimer : public QObject, public TTickAlarm {
    Q_OBJECT

public:
    using QObject::QObject;

    // Fires as soon as the event loop gets to it, in place of the firing armed before.
    virtual void ArmNow() = 0;
    // The tick count at which the coming firing is due, 0 for one asked for at once; no value when
    // none is to come.
    virtual std::optional<TTickCount> ArmedAt() const = 0;

signals:
    void Fired();
};

} // namespace tikomer

#pragma once

#include "clock/UptimeBreakdown.h"

#include <QObject>

namespace tikomer {

// What drives Form1's Timer1. After each firing the owner re-arms it for the next display change;
// a change of the settings asks for a tick at once so that it is acted on without waiting.
class TTickTimer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Fires once the tick count has reached `ticks`.
    virtual void ArmAt(TTickCount ticks) = 0;
    // Fires as soon as the event loop gets to it.
    virtual void ArmNow() = 0;

signals:
    void Fired();
};

} // namespace tikomer

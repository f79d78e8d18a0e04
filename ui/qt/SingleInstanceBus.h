#pragma once

#include "SingleInstance.h"

#include <QDBusConnection>
#include <chrono>

namespace tikomer {

// The program's application ID: its well-known name on the session bus and its desktop entry.
inline constexpr char ApplicationId[] = "cz.tikomer.tikomer";
// Where it serves org.freedesktop.Application, as the desktop entry rules derive it from the ID.
inline constexpr char ApplicationPath[] = "/cz/tikomer/tikomer";

// One program per session bus, as desktop programs are. The running program owns the
// application ID's name and serves org.freedesktop.Application, through which the desktop (for
// an entry it starts by D-Bus) and later starts ask for its main window. A later start calls its
// Activate with its own platform data and has its answer once the request was taken. The bus
// drops the name of a program that dies, so a crash leaves nothing behind.
class TBusInstance final : public TSingleInstance {
    Q_OBJECT

public:
    // Waits at most `patience` for a running program that is still starting or ending.
    TBusInstance(QDBusConnection bus, const TPlatformData& platformData,
                 std::chrono::milliseconds patience);
    ~TBusInstance() override;

private:
    enum class TClaim { Owned, Taken, Failed };
    TClaim ClaimName();
    bool Activate(const TPlatformData& platformData, std::chrono::milliseconds patience);

    QDBusConnection Bus;
    QObject Service;
};

} // namespace tikomer

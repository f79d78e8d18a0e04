#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <memory>

namespace tikomer {

// What the desktop hands a program it starts, so that the window it shows may take the focus: an
// XDG activation token (Wayland) and a startup notification id (X11). Either may be empty.
struct TPlatformData {
    QString ActivationToken;
    QString StartupId;

    bool operator==(const TPlatformData&) const = default;
};

// This start's own platform data, from XDG_ACTIVATION_TOKEN and DESKTOP_STARTUP_ID. Read before
// the application object exists: Qt's X11 plugin takes DESKTOP_STARTUP_ID out of the environment.
TPlatformData PlatformDataOfThisStart();

// One running program per session. The first start becomes the running program; a later start
// hands its platform data over to it and ends.
class TSingleInstance : public QObject {
    Q_OBJECT

public:
    enum class TRole {
        // This start runs the program and takes the requests of later starts.
        First,
        // The running program took this start's request to show its main window.
        HandedOver,
        // No rendezvous was possible (none to be had, or the running program did not answer in
        // time): this start runs the program on its own.
        Alone,
    };

    TRole Role() const { return MyRole; }

signals:
    // A later start, or the desktop, asks for the main window, shown and active.
    void ActivationRequested(const tikomer::TPlatformData& platformData);

protected:
    TRole MyRole = TRole::Alone;
};

// The rendezvous of the running application's session: its well-known name on the session bus, or,
// with no session bus, a lock file for the user and display. The application object must exist.
std::unique_ptr<TSingleInstance> JoinSession(const TPlatformData& platformData);

} // namespace tikomer

Q_DECLARE_METATYPE(tikomer::TPlatformData)

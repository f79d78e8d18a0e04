#pragma once

#include "notify/BoxService.h"

#include <QPointer>
#include <functional>
#include <vector>

class QMessageBox;
class QWidget;

namespace tikomer {

// The program's message boxes. While a box is open, only the program's windows that were visible
// and usable when it opened are disabled: a window brought back later through the tray icon, and
// the tray icon itself, stay usable. Qt's own application-modal boxes would block all of them.
// While the box is open, the disabled windows refuse every close the window system asks for (the
// program's own end closes the boxes first); activating one brings the box to the front.
// Once a box has closed, the window that was active when it opened is active again.
class TMessageBoxService final : public TBoxService {
public:
    using TWindowList = std::function<std::vector<QWidget*>()>;

    explicit TMessageBoxService(TWindowList programWindows);

    bool ShowBox(TBoxKind kind, const std::string& text) override;

    // The program is ending: every open box closes as not OK and no further box opens.
    void CloseAllAsNotOk();

    // The boxes open now, innermost last.
    const std::vector<QPointer<QMessageBox>>& OpenBoxes() const { return Open; }

private:
    TWindowList ProgramWindows;
    std::vector<QPointer<QMessageBox>> Open;
    bool Closing = false;
};

} // namespace tikomer

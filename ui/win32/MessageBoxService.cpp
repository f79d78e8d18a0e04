/*
 * Shows the notification stage's boxes, with the error icon for errors and the information icon
 * otherwise.
 */
#include "MessageBoxService.h"

#include "wl/Box.h"
#include "wl/Unicode.h"

namespace tikomer {

bool TMessageBoxService::ShowBox(TBoxKind kind, const std::string& text) {
    return wl::ShowBox(wl::ToWide(BoxCaption(kind)), kind == bkError ? IDI_ERROR : IDI_INFORMATION,
                       wl::ToWide(text));
}

} // namespace tikomer

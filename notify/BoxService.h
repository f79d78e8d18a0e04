#pragma once

#include <string>
#include <string_view>

namespace tikomer {

enum TBoxKind { bkError, bkInformation };

// The platform's caption for a box of the kind, in English as the platform's own boxes are.
std::string_view BoxCaption(TBoxKind kind);

// Shows a modal box with one OK button and waits for it; ticks go on running meanwhile. Reports
// whether it was closed with OK (its button, Enter or Esc) rather than by its frame or by the
// program ending.
class TBoxService {
public:
    virtual ~TBoxService() = default;
    virtual bool ShowBox(TBoxKind kind, const std::string& text) = 0;
};

} // namespace tikomer

#pragma once
#include "notify/BoxService.h"

namespace tikomer {

// The notification stage's boxes: "Error" or "Information" with the system's icon and one OK.
class TMessageBoxService final : public TBoxService {
public:
    bool ShowBox(TBoxKind kind, const std::string& text) override;
};

} // namespace tikomer

#pragma once
#include "notify/BoxService.h"

// The notification stage's boxes: "Error" or "Information" with the system's icon and one OK.
class TMessageBoxes final : public tikomer::TBoxService {
public:
    bool ShowBox(tikomer::TBoxKind kind, const std::string& text) override;
};

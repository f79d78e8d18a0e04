#include "MessageBoxes.h"

#include "wl/Box.h"
#include "wl/Unicode.h"

bool TMessageBoxes::ShowBox(tikomer::TBoxKind kind, const std::string& text) {
    const bool error = kind == tikomer::bkError;
    return wl::ShowBox(error ? L"Error" : L"Information", error ? IDI_ERROR : IDI_INFORMATION,
                       wl::ToWide(text));
}

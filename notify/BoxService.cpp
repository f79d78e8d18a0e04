/*
 * Gives the caption for each box kind; every kind but bkError gets "Information".
 */
#include "BoxService.h"

namespace tikomer {

std::string_view BoxCaption(TBoxKind kind) {
    return kind == bkError ? "Error" : "Information";
}

} // namespace tikomer

#pragma once
// The editor base's resource strings: the properties classes' descriptions and the editors' messages.

#include "platform/classes/ResourceStrings.h"

namespace editors {

inline constexpr classes::TResStringRec clResRepositoryItemNotAcceptable{"scxEditRepositoryItemNotAcceptable",
                                                                         "The repository item is not acceptable"};
inline constexpr classes::TResStringRec clResInvalidInputValue{
    "scxEditInvalidInput", "Invalid input value. Use escape key to abandon changes"};

}  // namespace editors

/*
 * Compile-time pairs of a resource key and its English text, each one object shared by every unit
 * that includes them, so they can be read even during static construction.
 */
#pragma once
// The editor base's resource strings: the properties classes' descriptions and the editors' messages.

#include "platform/classes/ResourceStrings.h"

namespace editors {

// The keys mix the prefixes scx and scl, so a lookup has to use each one exactly as written.
inline constexpr classes::TResStringRec clResRepositoryItemNotAcceptable{"scxEditRepositoryItemNotAcceptable",
                                                                         "The repository item is not acceptable"};
inline constexpr classes::TResStringRec clResInvalidInputValue{
    "scxEditInvalidInput", "Invalid input value. Use escape key to abandon changes"};
inline constexpr classes::TResStringRec clResValueOutOfBounds{"sclEditValueOutOfBounds", "Value out of bounds"};
inline constexpr classes::TResStringRec clResNotNumericValue{"sclEditNotNumericValue", "Could not convert to numeric value"};
// The text has two parts split by a bar, a short name and then a sentence; keep the bar when
// rewording it.
inline constexpr classes::TResStringRec clResTextEditDescription{"sclTextEditDescription",
                                                                  "TextEdit|Represents a single line text editor"};
inline constexpr classes::TResStringRec clResCheckBoxChecked{"sclCheckBoxChecked", "True"};
inline constexpr classes::TResStringRec clResCheckBoxUnchecked{"sclCheckBoxUnchecked", "False"};
inline constexpr classes::TResStringRec clResCheckBoxDescription{
    "sclCheckBoxDescription", "CheckBox|Represents a check box control that allows selecting an option"};

}  // namespace editors

#pragma once
// Property files of the instrument components: "File Type = <class>", then one "Name = value" line per
// published, stored, writable property in the class's property order, persistent sub-objects written
// as their own properties under dotted names ("Font.Size"). Ordinals are decimal numbers (sets their
// bit mask, booleans 0 or 1), floats in the current locale, texts as they are; lines are cut at 255.

#include "platform/classes/Persistent.h"
#include "platform/classes/TypeInfo.h"

#include <cstdint>

#include <string>

namespace components {

// Whether number is a value of the ordinal type: one of an enumeration's ordinals, a set of its element
// bits, within an integer's or character's range.
bool IsOrdinalValue(const classes::TTypeInfo& type, std::int64_t number);

// The largest property file that is read; a larger one is refused before anything changes.
inline constexpr std::int64_t MaxPropertyFileSize = 1 << 20;

// Leaves "Name" out, and the layout properties (Left, Top, Width, Height, Align, Cursor, ShowHint, Tag,
// Visible, Enabled, Hint, HelpContext) unless saveAll. A text holding a line break is refused with
// EConvertError naming its property. Writes a temporary file and renames it over the target, so a
// failure leaves the old file whole.
void SaveInstrumentProperties(classes::TObject& instance, const std::string& fileName, bool saveAll);
// Each writable property, stored or not, takes the value of the first line naming it (names trimmed, case ignored), which is then
// used up; properties without a line keep their values, lines without "=" or naming nothing are
// ignored. A value that does not convert raises its conversion error.
void LoadInstrumentProperties(classes::TObject& instance, const std::string& fileName);

}  // namespace components

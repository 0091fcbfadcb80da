/*
 * Saves an object's properties as lines of "Name = value" text and sets them again from such a
 * file. Both directions use reflection to build a list of slots, in which a sub-object's
 * properties carry dotted names such as "Font.Color". Saving turns each slot into text and writes
 * the file at the end; loading looks up a line for each slot and checks ordinal numbers before
 * setting them.
 */
#include "components/InstrumentProperties.h"

#include "platform/classes/Component.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <list>
#include <vector>

namespace components {

namespace {

// Counts the name and the " = " as well, but not the line feed: after "Caption = " there is room
// for 245 characters.
constexpr std::size_t kMaxLine = 255;
// Sub-objects that hold themselves through a chain end here rather than in an endless file.
constexpr int kMaxDepth = 8;

// Both pointers are borrowed, so a slot is usable only while the object and the sub-object it
// points into exist.
struct PropertySlot {
    std::string name;
    classes::TObject* instance;
    const classes::TPropInfo* prop;
};

bool IsOrdinal(classes::TTypeKind kind)
{
    using classes::TTypeKind;
    return kind == TTypeKind::Integer || kind == TTypeKind::Char || kind == TTypeKind::WChar ||
           kind == TTypeKind::Enumeration || kind == TTypeKind::Set || kind == TTypeKind::Int64;
}

bool IsText(classes::TTypeKind kind)
{
    return kind == classes::TTypeKind::String || kind == classes::TTypeKind::LString;
}

// Properties of sub-objects that are themselves components (a popup menu, an action) belong to those
// components, not to this one.
classes::TObject* PersistentPart(classes::TObject& instance, const classes::TPropInfo& prop)
{
    classes::TObject* part = classes::GetObjectProp(instance, prop);
    if (!dynamic_cast<classes::TPersistent*>(part) || dynamic_cast<classes::TComponent*>(part))
        return nullptr;
    return part;
}

// Saving takes the stored properties only; loading takes every writable one, since whether a property
// is stored can depend on state the file itself changes (a font is not stored while it is the parent's).
enum class Walk { Saving, Loading };

void CollectSlots(classes::TObject& instance, const std::string& prefix, int depth, Walk walk,
                  std::vector<PropertySlot>& out)
{
    for (const classes::TPropInfo& prop : instance.ClassType().Properties()) {
        if (!prop.IsReadable() || !prop.IsWritable() || (walk == Walk::Saving && !prop.IsStored(instance)))
            continue;
        const std::string name = prefix + prop.name;
        const classes::TTypeKind kind = prop.Kind();
        if (kind == classes::TTypeKind::Class) {
            // Parts are followed up to eight levels below the starting object; deeper ones are
            // left out without an error.
            if (classes::TObject* part = PersistentPart(instance, prop); part && depth < kMaxDepth)
                CollectSlots(*part, name + ".", depth + 1, walk, out);
        } else if (IsOrdinal(kind) || IsText(kind) || (kind == classes::TTypeKind::Float && prop.getFloat)) {
            out.push_back({name, &instance, &prop});
        }
    }
}

std::vector<PropertySlot> Slots(classes::TObject& instance, Walk walk)
{
    std::vector<PropertySlot> slots;
    CollectSlots(instance, "", 0, walk, slots);
    return slots;
}

// Compares the full dotted name, so "Height" is a layout property but "Font.Height" is not, and
// "Font.Name" is kept although "Name" is left out even with saveAll. Loading does not ask here: a
// layout line found in a file is applied.
bool Excluded(const std::string& name, bool saveAll)
{
    static const char* const kLayout[] = {"Left",    "Top",     "Width", "Height", "Align", "Cursor",
                                          "ShowHint", "Tag",    "Visible", "Enabled", "Hint", "HelpContext"};
    const std::string lower = rtl::LowerCase(name);
    if (lower == "name")
        return true;
    return !saveAll && std::any_of(std::begin(kLayout), std::end(kLayout),
                                   [&](const char* layout) { return lower == rtl::LowerCase(layout); });
}

// Ordinals, enumerations and sets among them, are written as numbers, so reordering an
// enumeration's values changes what existing files mean. Floats use the locale's decimal
// separator, which LocaleNumber evens out on loading.
std::string ValueText(const PropertySlot& slot)
{
    const classes::TTypeKind kind = slot.prop->Kind();
    if (IsOrdinal(kind))
        return std::to_string(classes::GetOrdProp(*slot.instance, *slot.prop));
    if (kind == classes::TTypeKind::Float)
        return rtl::FloatToStr(classes::GetFloatProp(*slot.instance, *slot.prop));
    std::string text = classes::GetStrProp(*slot.instance, *slot.prop);
    // Each value is a line of its own: the rest of a text after its line break would be lost, and could
    // read back as the value of another property.
    if (text.find_first_of("\r\n") != std::string::npos)
        throw rtl::EConvertError("The text of " + slot.name + " holds a line break, which a property file cannot keep");
    return text;
}

std::string ReadWholeFile(const std::string& fileName)
{
    // Writers are shut out while the file is open, so the size taken next still holds when the
    // bytes are read.
    rtl::TFileStream stream(fileName, rtl::fmOpenRead | rtl::fmShareDenyWrite);
    const std::int64_t size = stream.Size();
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > MaxPropertyFileSize)
        throw rtl::EReadError("The file is larger than " + std::to_string(MaxPropertyFileSize) + " bytes");
    std::string bytes(std::size_t(size), '\0');
    stream.ReadBuffer(bytes.data(), size);
    return bytes;
}

// Accepts both line endings and a last line without one: "a\r\nb" gives "a" and "b". A closing
// line feed adds no empty line, and an empty file gives an empty list.
std::list<std::string> Lines(const std::string& bytes)
{
    std::list<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The file's separator becomes the locale's, whichever of "." and "," either is.
std::string LocaleNumber(std::string value)
{
    const char decimal = rtl::DefaultFormatSettings().DecimalSeparator;
    const char other = decimal == ',' ? '.' : ',';
    std::replace(value.begin(), value.end(), other, decimal);
    return value;
}

void Assign(const PropertySlot& slot, const std::string& value)
{
    const classes::TTypeKind kind = slot.prop->Kind();
    if (IsOrdinal(kind)) {
        // Text that is no number raises in the conversion, and a number outside the type raises
        // below; in both cases the property keeps its value.
        const std::int64_t number = rtl::StrToInt64(value);
        if (!IsOrdinalValue(*slot.prop->type, number))
            throw rtl::EConvertError("\"" + value + "\" is not a value of " + slot.name);
        classes::SetOrdProp(*slot.instance, *slot.prop, number);
        return;
    }
    if (kind == classes::TTypeKind::Float)
        classes::SetFloatProp(*slot.instance, *slot.prop, rtl::StrToFloat(LocaleNumber(value)));
    else
        classes::SetStrProp(*slot.instance, *slot.prop, value);
}

}  // namespace

// Tells whether a number read from a file can be a value of the type, because setting by
// reflection takes a bare number.
bool IsOrdinalValue(const classes::TTypeInfo& type, std::int64_t number)
{
    switch (type.kind) {
    case classes::TTypeKind::Int64:
        return true;
    case classes::TTypeKind::Set: {
        const classes::TTypeInfo* element = type.elementType;
        // Without a usable element range inside bits 0 to 31, the most that can be asked is that
        // the number fits 32 unsigned bits.
        if (!element || number < 0 || element->minValue < 0 || element->maxValue > 31)
            return number >= 0 && number <= 0xFFFFFFFFLL;
        // Sets one bit for each allowed element. For elements 0 to 2 this is 8 - 1 = 7, so 5
        // passes and 8 does not; for 1 to 3 it is 16 - 2 = 14. The 64-bit type leaves room for
        // element 31, where the first term is 2 to the power of 32.
        const std::int64_t mask = (std::int64_t(2) << element->maxValue) - (std::int64_t(1) << element->minValue);
        return (number & ~mask) == 0;
    }
    default:
        return number >= type.minValue && number <= type.maxValue;
    }
}

// The whole text is built before the file is touched, so a value that cannot be written raises
// while the earlier file is still as it was.
void SaveInstrumentProperties(classes::TObject& instance, const std::string& fileName, bool saveAll)
{
    std::string text = "File Type = " + instance.ClassName() + "\n";
    for (const PropertySlot& slot : Slots(instance, Walk::Saving)) {
        if (Excluded(slot.name, saveAll))
            continue;
        // Texts are in the single-byte code page: a cut at any byte falls between two characters.
        text += (slot.name + " = " + ValueText(slot)).substr(0, kMaxLine) + "\n";
    }
    rtl::WriteFileAtomically(fileName, text);
}

// Properties are set in the order of the slots, not of the lines. One without a line keeps its
// value, and a line without a property is passed over. If a value is refused, the exception ends
// the loading with the earlier properties already set.
void LoadInstrumentProperties(classes::TObject& instance, const std::string& fileName)
{
    std::list<std::string> lines = Lines(ReadWholeFile(fileName));
    for (const PropertySlot& slot : Slots(instance, Walk::Loading)) {
        const std::string wanted = rtl::LowerCase(slot.name);
        for (auto line = lines.begin(); line != lines.end(); ++line) {
            // Only the first "=" divides the line, so "Caption = a=b" gives the text "a=b".
            // Trimming and lower case make "width=5" count for Width too.
            const std::size_t equals = line->find('=');
            if (equals == std::string::npos || rtl::LowerCase(rtl::Trim(line->substr(0, equals))) != wanted)
                continue;
            // The value is copied out first, since erasing the line destroys it and ends the
            // iterator; the break below keeps the loop from using it again. With the first match
            // taken, a repeated line for the same name has no effect.
            const std::string value = rtl::Trim(line->substr(equals + 1));
            lines.erase(line);
            Assign(slot, value);
            break;
        }
    }
}

}  // namespace components

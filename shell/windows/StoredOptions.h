#pragma once
// Every value the program keeps under its settings key: section, item, kind and the value a read gives
// when the registry has none, as the store holds it ("1"/"0" for booleans, decimal text for integers).
// The options loader and saver take their defaults from here, and so do the tests.

#include <string>
#include <string_view>
#include <vector>

namespace components {
class TKitAbstractStore;
}

namespace shell {

enum class StoredKind { Boolean, Integer, Text };

struct StoredValue {
    std::string section;
    std::string item;
    StoredKind kind;
    std::string defaultText;
};

// In the order the table of settings lists them; the sixty curve points in the order the loader reads
// them (drive, damper, inlet vane, valve, custom 1, custom 2; each from 100 % to 10 % flow).
const std::vector<StoredValue>& StoredValues();

// The entry of section and item; rtl::EInvalidArgument for a value the program does not keep.
const StoredValue& FindStoredValue(std::string_view section, std::string_view item);

// The six control curves in the order above, and the name of one curve point's setup edit and
// registry item: "VFDE100", "DE90" .. "C2E10".
inline constexpr int CurveCount = 6;
std::string CurvePointName(int curve, int flowPoint);
// The table's entry of one curve point, FindStoredValue("EFF", CurvePointName(curve, flowPoint)), without
// making its name or searching: loading and saving the options go through all sixty.
const StoredValue& CurvePointValue(int curve, int flowPoint);

// A curve text read with '.' as the decimal point, whatever the locale; a text that is not wholly a
// number reads as 0.
double DefaultCurveValue(std::string_view text);

// The stored curve text read with '.' as the decimal point. A text that is not wholly a finite number, or
// a value that is no text, is replaced in the store by defaultText, whose value is returned.
double ReadCurveValue(components::TKitAbstractStore& store, const std::string& section, const std::string& item,
                      const std::string& defaultText);

}  // namespace shell

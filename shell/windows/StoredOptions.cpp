/*
 * Holds the table of the program's settings with their defaults, and reads control curve values
 * out of the store. The table is built once, on first use, and FindStoredValue searches it by
 * section and item. The sixty curve points are generated in a loop as one unbroken block, which
 * lets CurvePointValue compute a position instead of searching. ReadCurveValue gets its text
 * through ReadStoredText and puts the default back when that text is no finite number.
 */
#include "shell/windows/StoredOptions.h"

#include "components/KitFiler.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "shell/windows/StoreAccess.h"

#include <cmath>
#include <cstddef>

namespace shell {

namespace {

// Indexed by curve number, so the order here fixes both the item names and the order of the curve
// block in the table.
const char* const kCurvePrefixes[CurveCount] = {"VFDE", "DE", "IVE", "VAE", "C1E", "C2E"};

// The built-in curves' texts, from 100 % to 10 % flow; the valve's are the damper's.
const char* const kDamperTexts[10] = {"1.000", "0.7683", "0.5730", "0.4098", "0.2789",
                                      "0.1767", "0.1012", "0.049",  "0.0179", "0.0033"};
const char* const kInletVaneTexts[10] = {"1.000", "0.81", "0.64", "0.49", "0.36",
                                         "0.25",  "0.16", "0.091", "0.04", "0.0104"};

// Expects a checked flow point from 1 to 10, since it indexes the text arrays with flowPoint - 1.
// Curves 1 and 3 share the damper's texts, curve 0 is flat at 0.97, and the two custom curves are
// flat at 1.000.
std::string CurveDefault(int curve, int flowPoint)
{
    switch (curve) {
    case 0:
        return "0.97";
    case 1:
    case 3:
        return kDamperTexts[flowPoint - 1];
    case 2:
        return kInletVaneTexts[flowPoint - 1];
    default:
        return "1.000";
    }
}

std::vector<StoredValue> MakeTable()
{
    using K = StoredKind;
    std::vector<StoredValue> table = {
        {"PRG", "KORVA1", K::Boolean, "1"},
        {"PRG", "PROGRAMPATH", K::Text, ""},
        {"PRG", "PROGRAMVERSION", K::Text, ""},
        {"PRG", "RS", K::Boolean, "1"},
        {"FHIS", "H1", K::Text, ""},
        {"FHIS", "H2", K::Text, ""},
        {"FHIS", "H3", K::Text, ""},
        {"FHIS", "H4", K::Text, ""},
        {"PROGRAM", "L1", K::Boolean, "1"},
        {"PROGRAM", "L2", K::Boolean, "1"},
        {"PROGRAM", "L3", K::Boolean, "0"},
        {"PROGRAM", "L4", K::Boolean, "0"},
        {"PROGRAM", "L5", K::Boolean, "0"},
        {"PROGRAM", "L6", K::Boolean, "1"},
        {"PROGRAM", "L7", K::Boolean, "0"},
        {"PROGRAM", "L8", K::Boolean, "0"},
        {"PROGRAM", "PS", K::Boolean, "0"},
        {"PROGRAM", "CS", K::Integer, "1"},
        {"PROGRAM", "CC", K::Text, "-"},
    };
    // The curve is the outer loop and the point the inner one. CurvePointValue relies on exactly
    // this nesting, and on nothing being pushed in between.
    for (int curve = 0; curve < CurveCount; ++curve)
        for (int point = 1; point <= 10; ++point)
            table.push_back({"EFF", CurvePointName(curve, point), K::Text, CurveDefault(curve, point)});
    const std::vector<StoredValue> rest = {
        {"EFF", "CUSTOM1TITLE", K::Text, "Custom Control 1"},
        {"EFF", "CUSTOM2TITLE", K::Text, "Custom Control 2"},
        {"EFF", "DAMPER", K::Boolean, "1"},
        {"EFF", "INLETVANE", K::Boolean, "1"},
        {"EFF", "VALVE", K::Boolean, "1"},
        {"EFF", "CUSTOM1", K::Boolean, "0"},
        {"EFF", "CUSTOM2", K::Boolean, "0"},
        {"CUSTOMREP", "LOGOFN", K::Text, ""},
        {"CUSTOMREP", "CL1", K::Text, ""},
        {"CUSTOMREP", "CL2", K::Text, ""},
        {"CUSTOMREP", "PREP", K::Text, ""},
        {"CUSTOMREP", "CPINFO", K::Text, ""},
        {"USER", "PREP", K::Text, ""},
        {"USER", "CPINFO", K::Text, ""},
        {"PROXY", "USE", K::Boolean, "0"},
        {"PROXY", "ADDR", K::Text, ""},
        {"PROXY", "PORT", K::Integer, "8080"},
        {"PROXY", "UN", K::Text, ""},
        {"PROXY", "PW", K::Text, ""},
    };
    table.insert(table.end(), rest.begin(), rest.end());
    return table;
}

}  // namespace

const std::vector<StoredValue>& StoredValues()
{
    // Built at the first call and constant afterwards, so references to its entries stay valid for
    // the rest of the run.
    static const std::vector<StoredValue> table = MakeTable();
    return table;
}

const StoredValue& FindStoredValue(std::string_view section, std::string_view item)
{
    // A linear search with exact, case-sensitive comparison of both names.
    for (const StoredValue& value : StoredValues())
        if (value.section == section && value.item == item)
            return value;
    throw rtl::EInvalidArgument("No setting " + std::string(section) + "\\" + std::string(item) + " is kept");
}

namespace {

// Guards the array and table indexing of the two public functions below: curves run from 0 to 5,
// flow points from 1 to 10.
void CheckCurvePoint(int curve, int flowPoint)
{
    if (curve < 0 || curve >= CurveCount || flowPoint < 1 || flowPoint > 10)
        throw rtl::EInvalidArgument("No curve point " + std::to_string(curve) + "/" + std::to_string(flowPoint));
}

}  // namespace

std::string CurvePointName(int curve, int flowPoint)
{
    CheckCurvePoint(curve, flowPoint);
    // Point 1 is full flow and point 10 the lowest: curve 0, point 1 gives 10 * (11 - 1) = 100, so
    // "VFDE100"; curve 1, point 2 gives "DE90".
    return kCurvePrefixes[curve] + std::to_string(10 * (11 - flowPoint));
}

const StoredValue& CurvePointValue(int curve, int flowPoint)
{
    CheckCurvePoint(curve, flowPoint);
    // The table holds the sixty points together in this order: the first is searched for once.
    static const std::size_t first = std::size_t(&FindStoredValue("EFF", CurvePointName(0, 1)) - StoredValues().data());
    // Ten entries a curve: curve 1, point 2 lies 10 * 1 + 2 - 1 = 11 entries after VFDE100, which
    // is DE90.
    return StoredValues()[first + std::size_t(10 * curve + flowPoint - 1)];
}

namespace {

// The value of a text that is wholly a finite number with '.' as the decimal point.
bool ReadPointText(std::string_view text, double& value)
{
    // ValFloat reports the place of the first character it cannot use, and 0 when the whole text
    // was read.
    int errorPos = 0;
    value = rtl::ValFloat(text, errorPos);
    // The empty text is ruled out by its own test, and a value that is infinite or not a number is
    // refused although it was read without an error. The caller must ignore value when this
    // returns false.
    return !text.empty() && errorPos == 0 && std::isfinite(value);
}

}  // namespace

double DefaultCurveValue(std::string_view text)
{
    double value = 0;
    return ReadPointText(text, value) ? value : 0;
}

double ReadCurveValue(components::TKitAbstractStore& store, const std::string& section, const std::string& item,
                      const std::string& defaultText)
{
    double value = 0;
    // ReadStoredText has already replaced a value that is no text, so what is left to catch here
    // is text such as "abc" or an empty one.
    if (ReadPointText(ReadStoredText(store, section, item, defaultText), value))
        return value;
    // Writing the default back means the next read finds a usable number.
    store.WriteString(section, item, defaultText);
    return DefaultCurveValue(defaultText);
}

}  // namespace shell

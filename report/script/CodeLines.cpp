/*
 * Collects line numbers per unit as Add is called and joins them into name=value text only when
 * List finds the stale flag set.
 */
#include "report/script/detail/CodeLines.h"

namespace script::detail {

// The reference points into units_, so it holds only until the next unit is added or Clear runs.
CodeLines::Unit& CodeLines::UnitNamed(const std::string& name)
{
    // Statements come unit by unit, so the unit of the last one is the usual answer.
    if (!units_.empty() && units_.back().name == name)
        return units_.back();
    for (Unit& unit : units_)
        if (unit.name == name)
            return unit;
    units_.push_back(Unit{name, std::string(), {}});
    return units_.back();
}

void CodeLines::Add(const std::string& unitName, std::string_view line)
{
    Unit& unit = UnitNamed(unitName);
    listStale_ = true;
    if (!unit.seen.emplace(line).second)
        return;
    unit.numbers.append(line).append(",");
}

void CodeLines::Clear()
{
    units_.clear();
    listStale_ = true;
}

const rtl::TStringList& CodeLines::List() const
{
    if (listStale_) {
        list_.Clear();
        for (const Unit& unit : units_)
            list_.Add(unit.name + "=" + unit.numbers);
        listStale_ = false;
    }
    return list_;
}

}  // namespace script::detail

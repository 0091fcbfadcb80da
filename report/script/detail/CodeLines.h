#pragma once
// The lines of each unit that hold a statement, recorded while a program is built: every line once,
// in the order first seen. A program of n statements is recorded in time linear in n; the name=value
// list is made only when it is read.

#include "platform/rtl/StringList.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace script::detail {

class CodeLines {
public:
    void Add(const std::string& unitName, std::string_view line);
    void Clear();
    // One "unit=3,5," line per unit, in the order the units were first seen.
    const rtl::TStringList& List() const;

private:
    struct Unit {
        std::string name;
        std::string numbers;
        std::unordered_set<std::string> seen;
    };
    Unit& UnitNamed(const std::string& name);

    std::vector<Unit> units_;
    mutable rtl::TStringList list_;
    mutable bool listStale_ = false;
};

}  // namespace script::detail

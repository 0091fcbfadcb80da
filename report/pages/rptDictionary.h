#pragma once
// The aliases of prepared pages: the short name each object of a source page is stored under ("m12",
// "b3"), leading to its source name (Page0.Memo3: the object Memo3 of the first source page) and to the
// source copy itself. Aliases are kept sorted, without regard to letter case.

#include "platform/rtl/Collation.h"

#include <map>
#include <string>
#include <string_view>

namespace report {

class TrptComponent;

class TrptDictionary {
public:
    void Clear();
    // Replaces what an alias of that name had.
    void AddName(const std::string& alias, const std::string& sourceName, TrptComponent* obj);
    // A new alias of the prefix (CreateUniqueName) for the source name.
    void AddUniqueName(const std::string& prefix, const std::string& sourceName, std::string& alias,
                       TrptComponent* obj);
    // From 10,000 halving down to the first number whose alias exists, then upwards to the first one
    // that does not: prefix + that number. Without an alias of the prefix it is prefix + "1".
    std::string CreateUniqueName(const std::string& prefix) const;
    // Null and empty for an alias that is not there.
    TrptComponent* GetObject(std::string_view alias) const;
    std::string GetSourceName(std::string_view alias) const;

    struct Entry {
        std::string sourceName;
        TrptComponent* obj = nullptr;
    };
    struct CaseLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return rtl::CompareText(a, b) < 0; }
    };
    using Entries = std::map<std::string, Entry, CaseLess>;
    // In sorted alias order.
    const Entries& Items() const { return entries_; }

private:
    bool Exists(const std::string& prefix, int number) const;
    // The first number from n upwards whose alias is not taken.
    int FirstFreeFrom(const std::string& prefix, int n) const;
    void Take(const std::string& alias);

    Entries entries_;
    // Per prefix (in lower case), the numbers its aliases use as runs first -> last, so that the count
    // upwards past thousands of taken numbers is one look-up.
    std::map<std::string, std::map<int, int>> taken_;
};

}  // namespace report

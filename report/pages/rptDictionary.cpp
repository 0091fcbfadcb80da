/*
 * Keeps two structures in step: the sorted map from alias to source name and object, and, per
 * prefix, the numbers its aliases use as merged runs. AddName fills both; CreateUniqueName probes
 * the map by halving and then skips the run it has landed in. Aliases leave only all together,
 * through Clear, so a run never has to be split.
 */
#include "report/pages/rptDictionary.h"

#include <cctype>
#include <iterator>

namespace report {

namespace {

// The keys of taken_ compare by case while entries_ does not, so prefixes are folded first: M5 and
// m6 must share their runs.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void TrptDictionary::Clear()
{
    entries_.clear();
    taken_.clear();
}

void TrptDictionary::AddName(const std::string& alias, const std::string& sourceName, TrptComponent* obj)
{
    entries_.insert_or_assign(alias, Entry{sourceName, obj});
    Take(alias);
}

void TrptDictionary::AddUniqueName(const std::string& prefix, const std::string& sourceName, std::string& alias,
                                   TrptComponent* obj)
{
    alias = CreateUniqueName(prefix);
    AddName(alias, sourceName, obj);
}

// With m1 to m12 in use the probes go 10000, 5000 and so on down to 19 and 9; m9 exists, its run
// ends at 12, and the result is m13. The name is not reserved until AddName stores it.
std::string TrptDictionary::CreateUniqueName(const std::string& prefix) const
{
    int n = 10000;
    while (n > 1) {
        if (Exists(prefix, n))
            break;
        n /= 2;
    }
    return prefix + std::to_string(FirstFreeFrom(prefix, n));
}

TrptComponent* TrptDictionary::GetObject(std::string_view alias) const
{
    const auto found = entries_.find(alias);
    return found == entries_.end() ? nullptr : found->second.obj;
}

std::string TrptDictionary::GetSourceName(std::string_view alias) const
{
    const auto found = entries_.find(alias);
    return found == entries_.end() ? std::string() : found->second.sourceName;
}

bool TrptDictionary::Exists(const std::string& prefix, int number) const
{
    return entries_.contains(prefix + std::to_string(number));
}

int TrptDictionary::FirstFreeFrom(const std::string& prefix, int n) const
{
    const auto runs = taken_.find(LowerAscii(prefix));
    if (runs == taken_.end())
        return n;
    // The run that starts at or before n, when it reaches n, ends where the count goes on.
    auto run = runs->second.upper_bound(n);
    if (run == runs->second.begin())
        return n;
    --run;
    return run->second >= n ? run->second + 1 : n;
}

// Records the number of an alias that is a prefix and a decimal number written as the count writes it.
void TrptDictionary::Take(const std::string& alias)
{
    std::size_t digits = alias.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(alias[digits - 1])))
        --digits;
    const std::size_t length = alias.size() - digits;
    // The count never writes a leading zero, so m07 does not occupy 7. At most nine digits also
    // keep stoi within an int.
    if (length == 0 || length > 9 || alias[digits] == '0')
        return;
    const int number = std::stoi(alias.substr(digits));
    std::map<int, int>& runs = taken_[LowerAscii(alias.substr(0, digits))];
    auto next = runs.upper_bound(number);
    if (next != runs.begin()) {
        auto before = std::prev(next);
        if (before->second >= number)
            return;
        if (before->second + 1 == number) {
            // Adding 5 to the runs 1-4 and 6-9 closes the gap and leaves 1-9.
            before->second = number;
            if (next != runs.end() && next->first == number + 1) {
                before->second = next->second;
                runs.erase(next);
            }
            return;
        }
    }
    if (next != runs.end() && next->first == number + 1) {
        // A map key cannot change, so a run growing downwards is entered anew: 6-9 with 5 becomes
        // 5-9.
        const int last = next->second;
        runs.erase(next);
        runs.emplace(number, last);
        return;
    }
    runs.emplace(number, number);
}

}  // namespace report

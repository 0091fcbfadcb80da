/*
 * Builds the message table from the string resources and finds texts in it by number.
 * LoadMessageTable makes the table; the lookups read the copy held in the library state, so they
 * need a started library.
 */
#include "components/KitMessages.h"

#include "components/LibraryState.h"
#include "platform/classes/ResourceStrings.h"

#include <algorithm>

namespace components {

namespace {

// Both ends belong to the range.
struct NumberRange {
    std::int32_t first;
    std::int32_t last;
};

// The numbers the messages are kept under; 30386 is no message.
constexpr NumberRange kRanges[] = {
    {30168, 30228}, {30232, 30239}, {30241, 30266}, {30268, 30283}, {30285, 30337}, {30368, 30385},
    {30387, 30395}, {30400, 30403}, {30500, 30521}, {33768, 33843}, {34068, 34083}, {34468, 34491},
    {34493, 34510}, {34518, 34541},
};

}  // namespace

std::vector<SrMsgNumLookupRec> LoadMessageTable()
{
    std::vector<SrMsgNumLookupRec> table;
    // The ranges are ascending and do not overlap, so the table comes out sorted, as the binary
    // search in KitMessageText requires.
    for (const NumberRange& range : kRanges)
        for (std::int32_t number = range.first; number <= range.last; ++number)
            table.push_back({number, classes::LoadStr(number)});
    return table;
}

const std::vector<SrMsgNumLookupRec>& MessageTable()
{
    return State().messages;
}

std::string KitMessageText(std::int32_t number)
{
    const std::vector<SrMsgNumLookupRec>& table = MessageTable();
    auto found = std::lower_bound(table.begin(), table.end(), number,
                                  [](const SrMsgNumLookupRec& entry, std::int32_t n) { return entry.number < n; });
    // The search yields the first entry not below the number, so 30386 lands on 30387 and the
    // equality test turns it away.
    return found != table.end() && found->number == number ? found->text : std::string();
}

std::string KitMessageTextOrUnknown(std::int32_t number)
{
    std::string text = KitMessageText(number);
    // A number in the table whose text is empty also gives "Unknown".
    return text.empty() ? "Unknown" : text;
}

}  // namespace components

#pragma once
// The library's message table: 375 numbered texts, read from the program's string resources when the
// library starts and looked up by number.

#include <cstdint>
#include <string>
#include <vector>

namespace components {

struct SrMsgNumLookupRec {
    std::int32_t number;
    std::string text;
};

// Every message number the library has, in ascending order, each with its resource text.
std::vector<SrMsgNumLookupRec> LoadMessageTable();
const std::vector<SrMsgNumLookupRec>& MessageTable();

// Empty for a number the table does not hold.
std::string KitMessageText(std::int32_t number);
// "Unknown" for a number the table does not hold.
std::string KitMessageTextOrUnknown(std::int32_t number);

}  // namespace components

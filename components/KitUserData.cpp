/*
 * Starts the mask data with character sets that refuse only the zero byte, and with consecutive
 * substitution characters.
 */
#include "components/KitUserData.h"

namespace components {

TKitUserData::TKitUserData()
{
    for (TKitCharSet& set : userCharSets) {
        set.set();
        set.reset(0);
    }
    for (size_t i = 0; i < substChars.size(); ++i)
        substChars[i] = char(241 + i);
}

}  // namespace components

#pragma once
// The user-defined parts of the library's picture masks: eight character sets the mask letters "1" to
// "8" accept, an option byte for each and eight substitution characters.

#include "components/KitSupport.h"
#include "platform/classes/Persistent.h"

#include <array>
#include <cstdint>

namespace components {

class TKitUserData : public classes::TObject {
public:
    // Every set accepts the characters 1 to 255, the options are 0 and the characters 241 to 248.
    TKitUserData();

    std::array<TKitCharSet, 8> userCharSets;
    std::array<std::uint8_t, 8> userOptions{};
    std::array<char, 8> substChars{};
};

}  // namespace components

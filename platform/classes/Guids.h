#pragma once
// New GUIDs and their text form. A GUID is version 4: 122 random bits from the system's random source,
// or from a source a test installs, with the version and variant bits set.

#include "platform/classes/Interfaces.h"

#include <cstddef>
#include <functional>
#include <string>

namespace classes {

// Fills the bytes with random data.
using GUIDRandomSource = std::function<void(std::uint8_t* bytes, std::size_t count)>;

// Installs a random source; an empty one returns to the system's. The library's finalize() returns to it
// too. Answers the source it replaced.
GUIDRandomSource SetGUIDRandomSource(GUIDRandomSource source);

// S_OK with a new GUID; E_FAIL when the system has no random bytes to give.
std::int32_t CreateGUID(TGUID& guid);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": 38 characters, upper-case hexadecimal digits.
std::string GUIDToString(const TGUID& guid);

}  // namespace classes

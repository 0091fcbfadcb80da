#pragma once
// Fuzz input as stored component data: the binary form as it stands when it starts with "RVF0", else the
// text form, converted (the converter's error for a text that is not one).

#include "platform/classes/TextForm.h"
#include "platform/rtl/Streams.h"

#include <cstdint>
#include <string>
#include <utility>

namespace fuzz {

inline std::string StoredBinary(std::string bytes)
{
    if (bytes.rfind("RVF0", 0) != 0) {
        bytes = classes::ObjectTextToBinary(bytes);
    }
    return bytes;
}

// The binary form in a stream, at its start.
inline void WriteStoredBinary(std::string bytes, rtl::TMemoryStream& stream)
{
    bytes = StoredBinary(std::move(bytes));
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
    stream.SetPosition(0);
}

}  // namespace fuzz

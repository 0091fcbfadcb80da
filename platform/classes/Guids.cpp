/*
 * Builds GUIDs from 16 random bytes and formats them as text. The bytes come from a replaceable
 * source, or from the system when none is set; a mutex guards the source.
 */
#include "platform/classes/Guids.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <utility>

namespace classes {

namespace {

constexpr std::int32_t E_FAIL = std::int32_t(0x80004005u);

struct SourceState {
    std::mutex mutex;
    GUIDRandomSource source;
};

SourceState& TheSource()
{
    static SourceState state;
    return state;
}

bool SystemRandomBytes(std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        // May deliver fewer bytes than asked or be interrupted by a signal, so the loop continues
        // until count is zero.
        const ssize_t got = ::getrandom(bytes, count, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += got;
        count -= std::size_t(got);
    }
    return true;
}

}  // namespace

GUIDRandomSource SetGUIDRandomSource(GUIDRandomSource source)
{
    SourceState& state = TheSource();
    std::lock_guard lock(state.mutex);
    // Returns the previous source so a caller can restore it; an empty one selects the system
    // generator.
    return std::exchange(state.source, std::move(source));
}

std::int32_t CreateGUID(TGUID& guid)
{
    std::uint8_t bytes[16];
    {
        SourceState& state = TheSource();
        std::lock_guard lock(state.mutex);
        if (state.source)
            state.source(bytes, sizeof bytes);
        else if (!SystemRandomBytes(bytes, sizeof bytes))
            return E_FAIL;
    }
    guid.d1 = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
    guid.d2 = std::uint16_t(bytes[4] << 8 | bytes[5]);
    // Sets the version digit to 4: bytes AB CD give 4BCD.
    guid.d3 = std::uint16_t(((bytes[6] << 8 | bytes[7]) & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i)
        guid.d4[i] = bytes[8 + i];
    // Sets the top two bits to 10, the standard variant: FF becomes BF.
    guid.d4[0] = std::uint8_t((guid.d4[0] & 0x3F) | 0x80);
    return S_OK;
}

std::string GUIDToString(const TGUID& guid)
{
    // 38 characters with braces and dashes, plus the terminator.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(guid.d1),
                  unsigned(guid.d2), unsigned(guid.d3), guid.d4[0], guid.d4[1], guid.d4[2], guid.d4[3], guid.d4[4],
                  guid.d4[5], guid.d4[6], guid.d4[7]);
    return text;
}

}  // namespace classes

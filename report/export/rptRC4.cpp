/*
 * Start shuffles the 256 values of the state under the key, and Crypt goes on swapping them as it
 * draws one keystream byte for each data byte. As XOR undoes itself, the same two calls also
 * decrypt.
 */
#include "report/export/rptRC4.h"

#include <utility>

namespace exporting {

void TrptRC4::Start(const void* key, int length)
{
    if (length < 1 || length > 256)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(key);
    for (int i = 0; i < 256; ++i)
        state_[std::size_t(i)] = std::uint8_t(i);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        // A short key is repeated: with 5 bytes, step 5 uses byte 0 again. The cast wraps j at
        // 256.
        j = std::uint8_t(j + state_[std::size_t(i)] + bytes[i % length]);
        std::swap(state_[std::size_t(i)], state_[j]);
    }
}

void TrptRC4::Crypt(const void* source, void* target, int length)
{
    std::array<std::uint8_t, 256>& state = state_;
    const auto* in = static_cast<const std::uint8_t*>(source);
    auto* out = static_cast<std::uint8_t*>(target);
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (int n = 0; n < length; ++n) {
        i = std::uint8_t(i + 1);
        j = std::uint8_t(j + state[i]);
        std::swap(state[i], state[j]);
        // The source byte is read before the target byte is written, so both may be the same
        // buffer.
        out[n] = std::uint8_t(in[n] ^ state[std::uint8_t(state[i] + state[j])]);
    }
}

std::string rptRC4Crypt(std::string_view key, std::string_view text)
{
    TrptRC4 cipher;
    cipher.Start(key.data(), int(key.size()));
    std::string result(text);
    cipher.Crypt(result.data(), result.data(), int(result.size()));
    return result;
}

}  // namespace exporting

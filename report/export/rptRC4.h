#pragma once
// The RC4 stream cipher: a key schedule, then the keystream XORed into the data.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace exporting {

class TrptRC4 {
public:
    // Runs the key schedule for a key of 1 to 256 bytes; any other length leaves the state as it was.
    void Start(const void* key, int length);
    // XORs the keystream into target (which may be source). The counters start at 0 on every call, so
    // Start before each Crypt gives plain RC4.
    void Crypt(const void* source, void* target, int length);

private:
    std::array<std::uint8_t, 256> state_{};
};

// The text encrypted under the key, for one call of Start and Crypt.
std::string rptRC4Crypt(std::string_view key, std::string_view text);

}  // namespace exporting

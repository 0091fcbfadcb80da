#pragma once
// The MD5 message digest (RFC 1321).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace exporting {

using TrptMD5Digest = std::array<std::uint8_t, 16>;

class TrptMD5 {
public:
    TrptMD5() { Init(); }

    void Init();
    void Update(const void* buffer, std::size_t length);
    // Pads, produces the digest and clears the working state.
    void Finalize();
    const TrptMD5Digest& Digest() const { return digest_; }

private:
    void Transform(const std::uint8_t* block);

    std::array<std::uint32_t, 4> state_{};
    std::uint64_t bitCount_ = 0;
    std::array<std::uint8_t, 64> buffer_{};
    TrptMD5Digest digest_{};
};

// The digest of the bytes as 32 lower-case hexadecimal digits.
std::string MD5String(std::string_view text);
void MD5OfBuffer(const void* buffer, std::size_t length, TrptMD5Digest& digest);
TrptMD5Digest MD5OfText(std::string_view text);

}  // namespace exporting

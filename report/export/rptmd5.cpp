/*
 * Computes MD5 digests of byte blocks and text, and gives them as raw bytes or hexadecimal. Update
 * gathers input of any length in a 64-byte buffer and hands each full block to Transform, which
 * folds it into four 32-bit state words. Finalize sends the padding and the message length down
 * the same path, then lays the state out as 16 bytes. The order is Init (run by the constructor),
 * Update as often as needed, Finalize once, then Digest.
 */
#include "report/export/rptmd5.h"

#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace exporting {

namespace {

// The per-step shifts and sine-derived constants of the algorithm.
constexpr int kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Builds the word from single bytes, so neither the machine's byte order nor the pointer's
// alignment matters: bytes 01 02 00 00 give 0x0201.
std::uint32_t LittleEndianWord(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
         | std::uint32_t(bytes[3]) << 24;
}

}  // namespace

// Needed before an object is used again, since Finalize leaves the state words at zero and not at
// these starting values.
void TrptMD5::Init()
{
    state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    bitCount_ = 0;
    buffer_.fill(0);
}

void TrptMD5::Transform(const std::uint8_t* block)
{
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = LittleEndianWord(block + 4 * i);
    // The steps work on copies, because the old state is added to their result at the end.
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Each round of 16 steps reads all 16 words once, in its own order: here i = 16, 17,
            // 18 picks words 1, 6, 11.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t rotated = std::rotl(a + f + kSines[i] + words[g], kShifts[i]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void TrptMD5::Update(const void* buffer, std::size_t length)
{
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    // Derived from the count before it grows: after 70 bytes bitCount_ is 560, so 6 bytes wait in
    // the buffer.
    std::size_t filled = std::size_t((bitCount_ / 8) % 64);
    bitCount_ += std::uint64_t(length) * 8;
    while (length > 0) {
        const std::size_t take = std::min(length, 64 - filled);
        std::memcpy(buffer_.data() + filled, bytes, take);
        filled += take;
        bytes += take;
        length -= take;
        if (filled == 64) {
            Transform(buffer_.data());
            filled = 0;
        }
    }
}

void TrptMD5::Finalize()
{
    // The length is saved before padding, because Update counts the padding bytes too.
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = std::uint8_t(bitCount_ >> (8 * i));
    const std::size_t filled = std::size_t((bitCount_ / 8) % 64);
    // Fills the block up to byte 56, leaving 8 for the length, or runs on into another block when
    // 56 or more are taken: 3 waiting bytes get 53, and 60 get 60.
    const std::size_t padding = filled < 56 ? 56 - filled : 120 - filled;
    std::uint8_t pad[64] = {0x80};
    Update(pad, padding);
    Update(length, 8);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            digest_[std::size_t(4 * i + k)] = std::uint8_t(state_[std::size_t(i)] >> (8 * k));
    state_.fill(0);
    bitCount_ = 0;
    buffer_.fill(0);
}

void MD5OfBuffer(const void* buffer, std::size_t length, TrptMD5Digest& digest)
{
    TrptMD5 md5;
    md5.Update(buffer, length);
    md5.Finalize();
    digest = md5.Digest();
}

TrptMD5Digest MD5OfText(std::string_view text)
{
    TrptMD5Digest digest;
    MD5OfBuffer(text.data(), text.size(), digest);
    return digest;
}

std::string MD5String(std::string_view text)
{
    const auto digest = MD5OfText(text);
    return rtl::BinToHex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()),
                         rtl::HexCase::Lower);
}

}  // namespace exporting

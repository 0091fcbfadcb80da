/*
 * Converts between double and the 10-byte form by moving bits on the way out and by ldexp on the
 * way back. Both directions handle the bytes one at a time, so the result does not depend on the
 * byte order of the machine.
 */
#include "platform/classes/Extended.h"

#include <bit>
#include <cmath>
#include <limits>

namespace classes {

void EncodeExtended(double value, std::uint8_t (&bytes)[ExtendedSize])
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const unsigned sign = unsigned(bits >> 63);
    const int exponent = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    std::uint64_t mantissa = 0;
    unsigned biased = 0;
    if (exponent == 0x7FF) {
        biased = 0x7FFF;
        mantissa = (std::uint64_t(1) << 63) | (fraction << 11);
    } else if (exponent != 0) {
        // Changes the exponent bias: 1.0 has 1023 and becomes 16383, with only the integer bit set
        // in the mantissa.
        biased = unsigned(exponent - 1023 + 16383);
        mantissa = (std::uint64_t(1) << 63) | (fraction << 11);
    } else if (fraction != 0) {
        // A subnormal double is a normal extended.
        const int shift = std::countl_zero(fraction);
        mantissa = fraction << shift;
        // The smallest subnormal, 2^-1074, has fraction 1, so shift is 63 and biased is 15309.
        biased = unsigned(16383 + 63 - shift - 1074);
    }
    for (int i = 0; i < 8; ++i)
        bytes[i] = std::uint8_t(mantissa >> (8 * i));
    const unsigned signAndExponent = (sign << 15) | biased;
    bytes[8] = std::uint8_t(signAndExponent);
    bytes[9] = std::uint8_t(signAndExponent >> 8);
}

double DecodeExtended(const std::uint8_t (&bytes)[ExtendedSize])
{
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= std::uint64_t(bytes[i]) << (8 * i);
    const unsigned signAndExponent = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int biased = int(signAndExponent & 0x7FFF);
    double value;
    // Shifting out the integer bit leaves the fraction, which is zero for infinity and nonzero for
    // NaN.
    if (biased == 0x7FFF)
        value = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    else if (mantissa == 0)
        value = 0;
    else
        value = std::ldexp(double(mantissa), (biased == 0 ? 1 : biased) - 16383 - 63);
    return negative ? -value : value;
}

}  // namespace classes

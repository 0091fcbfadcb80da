#pragma once
// The 10-byte extended float of stored data: a 64-bit mantissa with its integer bit, then the sign and
// a 15-bit exponent, little-endian. Doubles widen to it exactly and come back rounded to nearest.

#include <cstdint>

namespace classes {

inline constexpr int ExtendedSize = 10;

void EncodeExtended(double value, std::uint8_t (&bytes)[ExtendedSize]);
double DecodeExtended(const std::uint8_t (&bytes)[ExtendedSize]);

}  // namespace classes

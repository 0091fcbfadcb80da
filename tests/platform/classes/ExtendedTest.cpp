// The 10-byte extended codec against the processor's own 80-bit format, and doubles round-tripping.

#include "platform/classes/Extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(Extended, MatchesTheProcessorsFormatAndRoundTrips)
{
    // The list takes in both zeros, the smallest subnormal double and the smallest normal one,
    // where the exponent and leading bit need special handling.
    const double values[] = {0.0, -0.0, 1.0, -2.5, 0.1, 1e300, -1e-300, 4.9406564584124654e-324, 2.2250738585072014e-308,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double value : values) {
        std::uint8_t bytes[classes::ExtendedSize];
        classes::EncodeExtended(value, bytes);
        // Only a long double with a 64-bit significand has the processor's layout. The comparison
        // stops at ExtendedSize because the rest of a long double is padding with no defined
        // content.
        if (std::numeric_limits<long double>::digits == 64) {
            const long double wide = value;
            std::uint8_t reference[sizeof(long double)];
            std::memcpy(reference, &wide, sizeof wide);
            EXPECT_EQ(std::memcmp(bytes, reference, classes::ExtendedSize), 0) << value;
        }
        const double back = classes::DecodeExtended(bytes);
        EXPECT_EQ(back, value);
        // Zero and minus zero compare equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    std::uint8_t nan[classes::ExtendedSize];
    classes::EncodeExtended(std::numeric_limits<double>::quiet_NaN(), nan);
    EXPECT_TRUE(std::isnan(classes::DecodeExtended(nan)));
    // Beyond a double's range an extended becomes infinite; below it, zero.
    const std::uint8_t huge[classes::ExtendedSize] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};
    // The exponent field is 0x7FFE, so the value is 2^(32766-16383) = 2^16383, while doubles end
    // below 2^1024.
    EXPECT_TRUE(std::isinf(classes::DecodeExtended(huge)));
    const std::uint8_t tiny[classes::ExtendedSize] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00};
    // Exponent field 1 gives 2^-16382, far under the smallest double, 2^-1074.
    EXPECT_EQ(classes::DecodeExtended(tiny), 0.0);
}

}  // namespace

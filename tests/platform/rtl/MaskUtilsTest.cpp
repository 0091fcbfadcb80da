#include "platform/rtl/MaskUtils.h"
#include "tests/platform/rtl/LocaleFixture.h"

#include <gtest/gtest.h>

namespace rtl_test {
namespace {

TEST(MaskUtils, ValuesAreLaidIntoThePicture)
{
    struct Row {
        const char* mask;
        const char* value;
        const char* expected;
    };
    const Row rows[] = {
        // Literals not kept: the value holds only what was typed.
        {"(000) 000-0000;0;_", "5551234567", "(555) 123-4567"},
        {"(000) 000-0000;0;_", "555", "(555)    -    "},
        // Literals kept: the value holds them in their places.
        {"00-00;1;_", "12-34", "12-34"},
        {"00-00", "12-34", "12-34"},
        // Case conversion, and "<>" ending it.
        {">LL<ll<>CC;0;_", "aBcDeF", "ABcdeF"},
        // An escaped mask character is a literal.
        {"\\A00;0;_", "12", "A12"},
        // Filling from the right puts the missing positions first.
        {"!000;0;_", "7", "  7"},
        {"000;0;_", "7", "7  "},
        // More characters than positions: the rest is dropped.
        {"00;0;_", "12345", "12"},
        {"", "as is", "as is"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(rtl::FormatMaskText(row.mask, row.value), row.expected) << row.mask << " / " << row.value;
}

class MaskSeparators : public LocaleTest {};

TEST_P(MaskSeparators, DateAndTimeSeparatorsAreTheLocales)
{
    EXPECT_EQ(rtl::FormatMaskText("00/00 00:00;0;_", "31121530"), German() ? "31.12 15:30" : "31/12 15:30");
}

INSTANTIATE_TEST_SUITE_P(Locales, MaskSeparators, testing::Values(Locale::UnitedStates, Locale::Germany), LocaleName);

}  // namespace
}  // namespace rtl_test

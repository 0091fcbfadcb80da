// Packed decimals and SQL time stamps, on their own and held by a Variant: conversions both ways, their
// order, and the errors of values they cannot hold.

#include "platform/rtl/Dates.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

namespace rtl_test {
namespace {

TEST(FMTBcd, TextRoundTripsInShortestForm)
{
    // Leading zeros and closing zeros after the point are dropped, a missing zero before the point
    // is added, and a negative zero loses its sign.
    const struct {
        const char* text;
        const char* shortest;
    } cases[] = {
        {"0", "0"},           {"-0.000", "0"},       {"007.50", "7.5"},  {"-12.345", "-12.345"},
        {".25", "0.25"},      {"+3", "3"},           {"1234567890123456789012345678901234567890", "1234567890123456789012345678901234567890"},
        {"0.0001", "0.0001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtl::BcdToStr(rtl::StrToBcd(c.text)), c.shortest) << c.text;
    // Exponents are not accepted, and 65 digits are too many, while the 40 digits above still fit.
    for (const std::string& bad : {std::string(), std::string("-"), std::string("1.2.3"), std::string("12a"), std::string("1e5"), std::string(65, '9')})
        EXPECT_THROW(rtl::StrToBcd(bad), rtl::EConvertError) << bad;
    const rtl::TBcd packed = rtl::StrToBcd("-12.345");
    EXPECT_EQ(packed.Precision, 5);
    // The top bit is the sign and the low bits count the digits after the point: 0x80 + 3.
    EXPECT_EQ(packed.SignSpecialPlaces, 0x83);
    EXPECT_EQ(packed.Fraction[0], 0x12);
    EXPECT_EQ(packed.Fraction[1], 0x34);
    // Digits are packed two to a byte, the first in the high half. The fifth digit has no partner,
    // so the low half stays zero.
    EXPECT_EQ(packed.Fraction[2], 0x50);
}

TEST(FMTBcd, NumbersAndCurrencies)
{
    // The decimal must be the short form of the double, not its exact binary value, which is
    // slightly above 0.1.
    EXPECT_EQ(rtl::BcdToStr(rtl::DoubleToBcd(0.1)), "0.1");
    EXPECT_EQ(rtl::BcdToStr(rtl::DoubleToBcd(-1234.5)), "-1234.5");
    EXPECT_DOUBLE_EQ(rtl::BcdToDouble(rtl::StrToBcd("-2.75")), -2.75);
    EXPECT_EQ(rtl::BcdToStr(rtl::CurrToBcd(rtl::Currency::FromScaled(-12345))), "-1.2345");
    // A currency holds ten-thousandths. 1.23456 becomes 12345.6 and rounds to 12346; -1.23454
    // becomes -12345.4 and rounds to -12345, where rounding down would give -12346.
    EXPECT_EQ(rtl::BcdToCurr(rtl::StrToBcd("1.23456")).scaled, 12346);
    EXPECT_EQ(rtl::BcdToCurr(rtl::StrToBcd("-1.23454")).scaled, -12345);
    // Scaled by 10000 this is 10^19, more than a signed 64-bit integer can hold.
    EXPECT_THROW(rtl::BcdToCurr(rtl::StrToBcd("1000000000000000")), rtl::EConvertError);
    EXPECT_THROW(rtl::DoubleToBcd(1e70), rtl::EConvertError);
}

TEST(FMTBcd, OrderedByValue)
{
    // Keep this list strictly ascending, since the expected results come from the positions alone.
    // "2" before "10" fails under a comparison of text, and "-100" before "-99.5" under one of
    // magnitudes.
    const char* ascending[] = {"-100", "-99.5", "-0.01", "0", "0.001", "0.5", "2", "10", "10.0001", "123456789012345678901234567890"};
    const size_t count = std::size(ascending);
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < count; ++j) {
            const int expected = (i > j) - (i < j);
            EXPECT_EQ(rtl::BcdCompare(rtl::StrToBcd(ascending[i]), rtl::StrToBcd(ascending[j])), expected)
                << ascending[i] << " against " << ascending[j];
        }
    }
}

TEST(SQLTimeStamp, DatesAndOrder)
{
    const double value = rtl::EncodeDate(2008, 2, 10) + rtl::EncodeTime(13, 5, 9, 250);
    const rtl::TSQLTimeStamp stamp = rtl::DateTimeToSQLTimeStamp(value);
    EXPECT_EQ(stamp.Year, 2008);
    EXPECT_EQ(stamp.Day, 10);
    EXPECT_EQ(stamp.Second, 9);
    EXPECT_EQ(stamp.Fractions, 250u);
    EXPECT_DOUBLE_EQ(rtl::SQLTimeStampToDateTime(stamp), value);
    rtl::TSQLTimeStamp later = stamp;
    // The largest unsigned value shows whether fractions are compared or subtracted: 250 -
    // 0xFFFFFFFF wraps to 251 and would give the wrong order.
    later.Fractions = 0xFFFFFFFFu;
    EXPECT_EQ(rtl::SQLTimeStampCompare(stamp, later), -1);
    EXPECT_EQ(rtl::SQLTimeStampCompare(later, stamp), 1);
    later = stamp;
    later.Year = -1;
    EXPECT_EQ(rtl::SQLTimeStampCompare(stamp, later), 1);
    rtl::TSQLTimeStamp bad = stamp;
    bad.Month = 13;
    EXPECT_THROW(rtl::SQLTimeStampToDateTime(bad), rtl::EConvertError);
}

TEST(RecordVariants, ConvertCopyAndCompare)
{
    // The time stamp's text and the parsing of "2/11/2008" follow the locale, so it is fixed here
    // and reset at the end for the tests that follow.
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    const rtl::Variant bcd = rtl::Variant::FromBcd(rtl::StrToBcd("12.5"));
    EXPECT_EQ(bcd.Type(), rtl::varFMTBcd);
    EXPECT_EQ(bcd.ToString(), "12.5");
    EXPECT_DOUBLE_EQ(bcd.ToDouble(), 12.5);
    EXPECT_EQ(bcd.ToCurrency().scaled, 125000);
    const rtl::Variant copy = bcd;
    EXPECT_EQ(VarCompare(copy, bcd), 0);
    // Operands of different types are compared by value: the integer 13 is above 12.5, and the
    // text "12.49" is read as a number. Null sorts below a decimal.
    EXPECT_EQ(VarCompare(rtl::Variant(13), bcd), 1);
    EXPECT_EQ(VarCompare(bcd, rtl::Variant("12.49")), 1);
    EXPECT_EQ(VarCompare(rtl::Variant::Null(), bcd), -1);
    EXPECT_EQ(rtl::Variant("-3.25").AsType(rtl::varFMTBcd).ToString(), "-3.25");
    EXPECT_EQ(rtl::VarTypeAsText(rtl::varFMTBcd), "FMTBcd");

    const double value = rtl::EncodeDate(2008, 2, 10) + 0.5;
    const rtl::Variant stamp = rtl::Variant::FromDate(value).AsType(rtl::varSQLTimeStamp);
    EXPECT_EQ(stamp.Type(), rtl::varSQLTimeStamp);
    EXPECT_DOUBLE_EQ(stamp.ToDate(), value);
    EXPECT_EQ(stamp.ToString(), "2/10/2008 12:00:00 PM");
    EXPECT_EQ(rtl::Variant("2/11/2008").AsType(rtl::varSQLTimeStamp).ToSQLTimeStamp().Day, 11);
    EXPECT_EQ(VarCompare(stamp, rtl::Variant::FromDate(value + 1).AsType(rtl::varSQLTimeStamp)), -1);
    EXPECT_EQ(rtl::VarTypeAsText(rtl::varSQLTimeStamp), "SQLTimeStamp");
    // A failed conversion surfaces as a variant error here, although StrToBcd on its own raises
    // EConvertError for bad text.
    EXPECT_THROW(rtl::Variant("x").AsType(rtl::varFMTBcd), rtl::EVariantError);
    EXPECT_THROW(rtl::Variant(1e300).AsType(rtl::varSQLTimeStamp), rtl::EVariantError);
    rtl::SetLocaleSource(nullptr);
}

}  // namespace
}  // namespace rtl_test

// The memory of the values made under a meter: taken as texts and arrays are made and grow, given back
// as they go, wherever they go, and refused past the limit without a value made.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/VariantMeter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

using rtl::Variant;

namespace {

TEST(VariantMeter, ValuesTakeTheirBytesAndGiveThemBack)
{
    rtl::OwnedVariantMeter meter = rtl::MakeVariantMeter(std::uint64_t(1) << 20);
    Variant outside(std::string(1000, 'o'));
    {
        const rtl::ScopedVariantMeter metered(*meter);
        Variant text(std::string(1000, 'a'));
        const std::uint64_t one = meter->Used();
        EXPECT_GT(one, 1000u);
        // Copies share the text; a change of one makes its own.
        Variant copy = text;
        EXPECT_EQ(meter->Used(), one);
        copy.MutableText()[0] = 'b';
        EXPECT_EQ(meter->Used(), 2 * one);
        copy = Variant();
        EXPECT_EQ(meter->Used(), one);
        // Growing through AppendText is seen.
        text.AppendText(std::string(5000, 'c'));
        EXPECT_GT(meter->Used(), 6000u);
        Variant array = rtl::VarArrayCreate({0, 999}, rtl::varVariant);
        const std::uint64_t withArray = meter->Used();
        EXPECT_GE(withArray, 1000 * sizeof(Variant));
        rtl::VarArrayRedim(array, 1999);
        EXPECT_GE(meter->Used(), withArray + 1000 * sizeof(Variant));
        Variant arrayCopy = array;
        rtl::VarArrayRedim(array, 9);
        arrayCopy = Variant();
        array = Variant();
        text = Variant();
        // A text made before the meter was set goes without touching it.
        outside = Variant();
    }
    EXPECT_EQ(meter->Used(), 0u);
}

TEST(VariantMeter, PastTheLimitNothingIsMade)
{
    rtl::OwnedVariantMeter meter = rtl::MakeVariantMeter(100000);
    const rtl::ScopedVariantMeter metered(*meter);
    Variant text(std::string(60000, 'a'));
    const std::uint64_t used = meter->Used();
    EXPECT_THROW(Variant(std::string(60000, 'b')), rtl::EOutOfMemory);
    EXPECT_THROW(rtl::VarArrayCreate({0, 9999}, rtl::varVariant), rtl::EOutOfMemory);
    try {
        text.AppendText(std::string(60000, 'c'));
        ADD_FAILURE() << "the text grew past the limit";
    } catch (const rtl::EOutOfMemory& error) {
        EXPECT_EQ(error.Message(), "Out of memory");
    }
    EXPECT_EQ(text.ToString(), std::string(60000, 'a'));
    EXPECT_EQ(meter->Used(), used);
    text = Variant();
    EXPECT_EQ(Variant(std::string(60000, 'b')).TextView().size(), 60000u);
}

// The meter lasts as long as its owner or the last value made under it, and a value freed on another
// thread gives its bytes back there.
TEST(VariantMeter, ValuesMayOutliveTheOwnerAndGoOnAnyThread)
{
    rtl::OwnedVariantMeter meter = rtl::MakeVariantMeter(std::uint64_t(1) << 20);
    Variant kept;
    Variant moved;
    {
        const rtl::ScopedVariantMeter metered(*meter);
        kept = Variant(std::string(2000, 'k'));
        moved = rtl::VarArrayOf({Variant(std::string(3000, 'm'))});
    }
    const std::uint64_t both = meter->Used();
    std::thread([&moved] { moved = Variant(); }).join();
    EXPECT_LT(meter->Used(), both);
    EXPECT_GT(meter->Used(), 2000u);
    meter.reset();
    kept = Variant();
}

}  // namespace

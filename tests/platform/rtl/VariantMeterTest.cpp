// The memory of the values made under a meter: taken as texts and arrays are made and grow, given back
// as they go, wherever they go, and refused past the limit without a value made.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/VariantMeter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using rtl::Variant;

namespace {

// What the values hold is read between the meter's scopes: within one, the thread keeps some bytes at
// hand.
TEST(VariantMeter, ValuesTakeTheirBytesAndGiveThemBack)
{
    rtl::OwnedVariantMeter meter = rtl::MakeVariantMeter(std::uint64_t(1) << 20);
    auto metered = [&meter](const auto& work) {
        const rtl::ScopedVariantMeter scope(*meter);
        work();
    };
    Variant outside(std::string(1000, 'o'));
    Variant text, copy, array, arrayCopy;
    metered([&] { text = Variant(std::string(1000, 'a')); });
    const std::uint64_t one = meter->Used();
    EXPECT_GT(one, 1000u);
    // Copies share the text; a change of one makes its own.
    metered([&] { copy = text; });
    EXPECT_EQ(meter->Used(), one);
    metered([&] { copy.MutableText()[0] = 'b'; });
    EXPECT_EQ(meter->Used(), 2 * one);
    metered([&] { copy = Variant(); });
    EXPECT_EQ(meter->Used(), one);
    // Growing through AppendText is seen.
    metered([&] { text.AppendText(std::string(5000, 'c')); });
    EXPECT_GT(meter->Used(), 6000u);
    const std::uint64_t grown = meter->Used();
    metered([&] { array = rtl::VarArrayCreate({0, 999}, rtl::varVariant); });
    EXPECT_GE(meter->Used(), grown + 1000 * sizeof(Variant));
    metered([&] { rtl::VarArrayRedim(array, 1999); });
    EXPECT_GE(meter->Used(), grown + 2000 * sizeof(Variant));
    // Copies share the array too; a change of one makes its own.
    const std::uint64_t wide = meter->Used();
    metered([&] { arrayCopy = array; });
    EXPECT_EQ(meter->Used(), wide);
    metered([&] { arrayCopy.SetElement({0}, Variant(1)); });
    EXPECT_GE(meter->Used(), grown + 4000 * sizeof(Variant));
    metered([&] {
        rtl::VarArrayRedim(array, 9);
        arrayCopy = Variant();
    });
    EXPECT_LT(meter->Used(), grown + 100 * sizeof(Variant));
    metered([&] {
        array = Variant();
        text = Variant();
        // A text made before the meter was set goes without touching it.
        outside = Variant();
    });
    EXPECT_EQ(meter->Used(), 0u);
}

// Many values made and let go in turn are counted whole: none is lost between the shared count and
// what the thread keeps at hand.
TEST(VariantMeter, ManyValuesComeAndGo)
{
    rtl::OwnedVariantMeter meter = rtl::MakeVariantMeter(std::uint64_t(1) << 24);
    {
        const rtl::ScopedVariantMeter scope(*meter);
        std::vector<Variant> kept;
        for (int i = 0; i < 20000; ++i) {
            Variant made(std::string(100 + i % 300, 'x'));
            if (i % 3 == 0)
                kept.push_back(made);
        }
        kept.clear();
    }
    EXPECT_EQ(meter->Used(), 0u);
}

// A text grown a character at a time mostly fills room it already took; what it took is counted
// whole, and given back whole. Values of one character, which the program keeps, take nothing.
TEST(VariantMeter, ATextGrownPieceByPieceIsCountedWhole)
{
    rtl::OwnedVariantMeter meter = rtl::MakeVariantMeter(std::uint64_t(1) << 24);
    Variant text, letters;
    {
        const rtl::ScopedVariantMeter scope(*meter);
        letters = rtl::VarArrayOf({'a', 'b', Variant(std::string_view("c"))});
    }
    const std::uint64_t array = meter->Used();
    {
        const rtl::ScopedVariantMeter scope(*meter);
        text = Variant(std::string("start"));
        for (int i = 0; i < 100000; ++i)
            text.AppendText(i % 7 ? "x" : "yz");
    }
    EXPECT_GE(meter->Used(), array + text.TextView().size());
    EXPECT_LT(meter->Used(), array + 2 * text.TextView().size() + 1024);
    {
        const rtl::ScopedVariantMeter scope(*meter);
        text = Variant();
        letters = Variant();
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

// A library loaded on demand: its functions are the library's own, and a missing library or function is
// told by what cannot be used and by name.

#include "platform/rtl/OnDemandLibrary.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace {

// The compression library every build links: found again by its file name.
#define ZLIB_FUNCTIONS(X) X(zlibVersion) X(crc32)

struct ZlibFunctions {
    RIVUVE_ON_DEMAND_TABLE(ZLIB_FUNCTIONS)
};

TEST(OnDemandLibrary, TheTableHoldsTheLibrarysOwnFunctions)
{
    const auto functions = rtl::LoadOnDemand<ZlibFunctions>("libz.so.1", "Compression");
    EXPECT_EQ(std::string(functions.zlibVersion()), zlibVersion());
    const unsigned char bytes[] = "123456789";
    EXPECT_EQ(functions.crc32(0, bytes, 9), 0xCBF43926u);
}

TEST(OnDemandLibrary, WhatIsMissingIsToldByPurposeAndName)
{
    struct Case {
        const char* file;
        const char* function;  // null: the library itself is missing
        const char* says;
    };
    const Case cases[] = {
        {"librivuve-absent.so.7", nullptr, "The printing system cannot be used: librivuve-absent.so.7"},
        {"libz.so.1", "rivuveAbsentFunction", "The printing system cannot be used: libz.so.1 has no function rivuveAbsentFunction"},
    };
    for (const Case& test : cases) {
        try {
            const rtl::OnDemandLibrary library(test.file, "The printing system");
            library.Function(test.function);
            ADD_FAILURE() << test.file << " " << (test.function ? test.function : "") << ": nothing raised";
        } catch (const rtl::Exception& error) {
            EXPECT_EQ(error.Message().rfind(test.says, 0), 0u) << error.Message();
        }
    }
}

}  // namespace

// A font file's bytes as the engine reads them: all of the file, a copy of its own that a file changed on
// disk afterwards leaves alone, and a clear error for a file that is missing or empty.

#include "platform/text/FontFileBytes.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using win::FontFileBytes;

std::string Text(const FontFileBytes& file)
{
    return std::string(reinterpret_cast<const char*>(file.data()), file.size());
}

TEST(FontFileBytes, ReadsTheWholeFileAsItWasWhenRead)
{
    testsupport::ScratchFolder scratch;
    // Longer than a page, so the copy spans several.
    std::string content;
    for (int i = 0; i < 10000; ++i)
        content += char(i * 7);
    scratch.WriteFile("face.ttf", content);
    const FontFileBytes file = FontFileBytes::Read(scratch.Path("face.ttf"));
    scratch.WriteFile("face.ttf", "cut");
    EXPECT_EQ(Text(file), content);
    EXPECT_EQ(file.Bytes().size(), content.size());
}

TEST(FontFileBytes, AMissingOrEmptyFileIsAnError)
{
    testsupport::ScratchFolder scratch;
    scratch.WriteFile("empty.ttf", "");
    for (const char* name : {"missing.ttf", "empty.ttf"}) {
        SCOPED_TRACE(name);
        try {
            FontFileBytes::Read(scratch.Path(name));
            ADD_FAILURE() << "read";
        } catch (const rtl::EFOpenError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot read the font file " + scratch.Path(name));
        }
    }
}

TEST(FontFileBytes, EqualBytesAreEqualWhereverTheyAreHeld)
{
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
    const FontFileBytes a(bytes);
    EXPECT_EQ(a, FontFileBytes(bytes));
    EXPECT_FALSE(a == FontFileBytes(std::vector<std::uint8_t>{1, 2, 3, 5}));
    EXPECT_FALSE(a == FontFileBytes(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(FontFileBytes(std::vector<std::uint8_t>{}), FontFileBytes(std::vector<std::uint8_t>{}));
}

}  // namespace

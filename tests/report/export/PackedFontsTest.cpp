// Packed font files: whichever files were packed before and however many, a file's packed bytes are
// those of packing it afresh at the best level; a file is known by its bytes, whichever object holds them.

#include "report/export/rptPackedFonts.h"

#include "platform/rtl/Streams.h"
#include "report/model/xml/rptGZip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

exporting::TrptFontFile Bytes(const std::vector<std::uint8_t>& bytes)
{
    return std::make_shared<const win::FontFileBytes>(bytes);
}

exporting::TrptFontFile File(const std::string& bytes)
{
    return Bytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::string Fresh(const exporting::TrptFontFile& file)
{
    rtl::TStringStream source(std::string(file->data(), file->data() + file->size()));
    rtl::TMemoryStream target;
    report::rptCompressStream(source, target, report::TZCompressionLevel::zcMax);
    return std::string(static_cast<const char*>(target.Memory()), std::size_t(target.Size()));
}

// Bytes that pack poorly, from a seed.
exporting::TrptFontFile Noise(std::uint32_t seed, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = std::uint8_t(seed >> 24);
    }
    return Bytes(bytes);
}

TEST(PackedFonts, PackedBytesAreThoseOfAFreshPacking)
{
    std::vector<exporting::TrptFontFile> files = {File("glyf"), File(std::string(70000, 'x')), Noise(1, 50000),
                                                  Noise(2, 50000)};
    // The same length as the one before and differing in its last byte only.
    std::vector<std::uint8_t> changed(files.back()->data(), files.back()->data() + files.back()->size());
    changed.back() ^= 1;
    files.push_back(Bytes(changed));
    for (std::uint32_t seed = 3; seed < 15; ++seed)
        files.push_back(Noise(seed, 1000 + seed));
    // Each once, then all again in the same order (the first ones long since pushed out), then backwards.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < files.size(); ++i) {
            const exporting::TrptFontFile& file = files[round == 2 ? files.size() - 1 - i : i];
            SCOPED_TRACE(std::to_string(round) + ", " + std::to_string(file->size()) + " bytes");
            EXPECT_EQ(*exporting::PackedFontFile(file), Fresh(file));
        }
}

// Files packed side by side (some twice, some kept already, more than are kept at all) give the bytes of
// a fresh packing afterwards.
TEST(PackedFonts, FilesPackedSideBySideGiveTheirOwnBytes)
{
    std::vector<exporting::TrptFontFile> files;
    for (std::uint32_t seed = 20; seed < 32; ++seed)
        files.push_back(Noise(seed, 30000 + seed));
    EXPECT_EQ(*exporting::PackedFontFile(files[3]), Fresh(files[3]));
    std::vector<exporting::TrptFontFile> batch = files;
    batch.push_back(files[0]);
    exporting::PackFontFiles(batch);
    exporting::PackFontFiles({});
    for (const exporting::TrptFontFile& file : files) {
        SCOPED_TRACE(file->size());
        EXPECT_EQ(*exporting::PackedFontFile(file), Fresh(file));
    }
}

// Files whose packing was started ahead, some twice and more of them than are kept, so that packings still
// under way are pushed out: each then gives the bytes of a fresh packing, and so do files looked up
// while their packing runs.
TEST(PackedFonts, FilesStartedAheadGiveTheirOwnBytes)
{
    std::vector<exporting::TrptFontFile> files;
    for (std::uint32_t seed = 40; seed < 52; ++seed)
        files.push_back(Noise(seed, 60000 + seed));
    for (const exporting::TrptFontFile& file : files)
        exporting::StartPackingFontFile(file);
    exporting::StartPackingFontFile(files.back());
    for (const exporting::TrptFontFile& file : files) {
        SCOPED_TRACE(file->size());
        EXPECT_EQ(*exporting::PackedFontFile(file), Fresh(file));
    }
    exporting::StartPackingFontFile(files[0]);
    EXPECT_EQ(*exporting::PackedFontFile(files[0]), Fresh(files[0]));
}

// The same bytes held by another object are the same file, packed once; bytes that differ are not.
TEST(PackedFonts, EqualBytesInAnotherObjectShareThePacking)
{
    const exporting::TrptFontFile file = Noise(60, 40000);
    const auto packed = exporting::PackedFontFile(file);
    std::vector<std::uint8_t> bytes(file->data(), file->data() + file->size());
    EXPECT_EQ(exporting::PackedFontFile(Bytes(bytes)), packed);
    bytes.front() ^= 1;
    const auto other = exporting::PackedFontFile(Bytes(bytes));
    EXPECT_NE(other, packed);
    EXPECT_EQ(*other, Fresh(Bytes(bytes)));
}

}  // namespace

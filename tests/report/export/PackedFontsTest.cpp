// Packed font files: whichever files were packed before and however many, a file's packed bytes are
// those of packing it afresh at the best level.

#include "report/export/rptPackedFonts.h"

#include "platform/rtl/Streams.h"
#include "report/rptGZip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Fresh(const std::string& data)
{
    rtl::TStringStream source(data);
    rtl::TMemoryStream target;
    report::rptCompressStream(source, target, report::TZCompressionLevel::zcMax);
    return std::string(static_cast<const char*>(target.Memory()), std::size_t(target.Size()));
}

// Bytes that pack poorly, from a seed.
std::string Noise(std::uint32_t seed, std::size_t size)
{
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = char(seed >> 24);
    }
    return bytes;
}

TEST(PackedFonts, PackedBytesAreThoseOfAFreshPacking)
{
    std::vector<std::string> files = {"glyf", std::string(70000, 'x'), Noise(1, 50000), Noise(2, 50000)};
    // The same length as the one before and differing in its last byte only.
    files.push_back(files.back());
    files.back().back() ^= 1;
    for (std::uint32_t seed = 3; seed < 15; ++seed)
        files.push_back(Noise(seed, 1000 + seed));
    // Each once, then all again in the same order (the first ones long since pushed out), then backwards.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string& file = files[round == 2 ? files.size() - 1 - i : i];
            SCOPED_TRACE(std::to_string(round) + ", " + std::to_string(file.size()) + " bytes");
            EXPECT_EQ(exporting::PackedFontFile(file), Fresh(file));
        }
}

// Files packed side by side (some twice, some kept already, more than are kept at all) give the bytes of
// a fresh packing afterwards.
TEST(PackedFonts, FilesPackedSideBySideGiveTheirOwnBytes)
{
    std::vector<std::string> files;
    for (std::uint32_t seed = 20; seed < 32; ++seed)
        files.push_back(Noise(seed, 30000 + seed));
    EXPECT_EQ(exporting::PackedFontFile(files[3]), Fresh(files[3]));
    std::vector<const std::string*> batch;
    for (const std::string& file : files)
        batch.push_back(&file);
    batch.push_back(&files[0]);
    exporting::PackFontFiles(batch);
    exporting::PackFontFiles({});
    for (const std::string& file : files) {
        SCOPED_TRACE(file.size());
        EXPECT_EQ(exporting::PackedFontFile(file), Fresh(file));
    }
}

// Files whose packing was started ahead, some twice and more of them than are kept, so that packings still
// under way are pushed out: each then gives the bytes of a fresh packing, and so do files looked up
// while their packing runs.
TEST(PackedFonts, FilesStartedAheadGiveTheirOwnBytes)
{
    std::vector<std::string> files;
    for (std::uint32_t seed = 40; seed < 52; ++seed)
        files.push_back(Noise(seed, 60000 + seed));
    for (const std::string& file : files)
        exporting::StartPackingFontFile(std::make_shared<const std::string>(file));
    exporting::StartPackingFontFile(std::make_shared<const std::string>(files.back()));
    for (const std::string& file : files) {
        SCOPED_TRACE(file.size());
        EXPECT_EQ(exporting::PackedFontFile(file), Fresh(file));
    }
    exporting::StartPackingFontFile(std::make_shared<const std::string>(files[0]));
    EXPECT_EQ(exporting::PackedFontFile(files[0]), Fresh(files[0]));
}

}  // namespace

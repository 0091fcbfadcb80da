// Writes random device-independent forms as TIFF (1, 4, 8, 16, 24 and 32 bits, bottom-up and top-down,
// 0 to 64 pixels a side, random palettes, sometimes fewer bits than the size needs) and reads the file
// back: a form with whole pixels gives a file whose every offset and count lies inside it, whose directory
// sits at an even offset and says what the form is, and whose strip holds the rows; any other form writes
// nothing at all.
#include "report/export/rptTIFFWriter.h"

#include "platform/rtl/Streams.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/report/export/TiffReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using fuzz::Check;

constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};

void CheckFile(const std::string& file, const exporting::TrptDIBForm& form)
{
    const exporttest::TiffDirectory directory = exporttest::ReadTiffDirectory(file);
    Check(directory.offset % 2 == 0 && directory.next == 0);
    const int depth = form.header.biBitCount;
    const std::uint32_t width = std::uint32_t(form.header.biWidth);
    const std::uint32_t height = std::uint32_t(std::abs(form.header.biHeight));
    const std::uint32_t imageWidth = depth == 4 ? width / 4 * 4 : width;
    const std::uint32_t rowBytes = depth == 1 ? (width + 7) / 8 : depth <= 8 ? imageWidth * std::uint32_t(depth) / 8 : width * 3;
    Check(directory.entries.at(256).value == imageWidth);
    Check(directory.entries.at(257).value == height);
    Check(directory.entries.at(278).value == height);
    Check(directory.entries.at(279).value == rowBytes * height);
    for (const auto& [tag, entry] : directory.entries) {
        const std::uint32_t unit = entry.type == 3 ? 2 : entry.type == 4 ? 4 : entry.type == 5 ? 8 : 1;
        const std::uint64_t bytes = tag == 273 ? directory.entries.at(279).value : std::uint64_t(entry.count) * unit;
        if (tag == 273 || bytes > 4)
            Check(entry.value % 2 == 0 && entry.value + bytes <= file.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader in(data, size);
    exporting::TrptDIBForm form;
    const int depth = kDepths[in.Byte() % 6];
    const std::uint8_t shape = in.Byte();
    form.header.biBitCount = win::WORD(depth);
    form.header.biWidth = in.Byte() % 65;
    const int height = in.Byte() % 65;
    form.header.biHeight = shape & 1 ? -height : height;
    const std::size_t stride = std::size_t((form.header.biWidth * depth + 31) / 32 * 4);
    std::size_t bytes = stride * std::size_t(height);
    // Now and then fewer bits than the size needs.
    if (shape & 2 && bytes > 0)
        bytes -= 1 + in.Byte() % bytes;
    if (depth <= 8)
        for (int i = 0; i < (1 << depth); ++i)
            form.palette.push_back({in.Byte(), in.Byte(), in.Byte(), 0});
    for (std::size_t i = 0; i < bytes; ++i)
        form.bits.push_back(in.More() ? in.Byte() : std::uint8_t(i * 37));

    rtl::TStringStream out;
    const bool whole = form.header.biWidth > 0 && height > 0 && form.bits.size() >= stride * std::size_t(height);
    Check(exporting::WriteTIFF(out, form, 1 + in.Byte() % 200) == whole);
    if (whole)
        CheckFile(out.DataString(), form);
    else
        Check(out.Size() == 0);
    return 0;
}

// Writes random 8-bit pictures up to 300 x 300 as GIF, the indexes taken from the input and, once it runs
// out, from a generator seeded by it, so that most pictures are noisy enough to use up the 4,096 codes and
// clear the table mid-stream. The platform's GIF reader must give back every pixel's palette colour, and
// no sub-block may be longer than 254 bytes.
#include "report/export/rptGIFWriter.h"

#include "platform/imaging/GifCodec.h"
#include "platform/rtl/Streams.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using fuzz::Check;
    fuzz::ByteReader in(data, size);
    // Two bytes, high first (the order of two calls in one expression is unspecified).
    const auto word = [&in] {
        const unsigned high = in.Byte();
        return high << 8 | in.Byte();
    };
    exporting::TrptIndexedPicture picture;
    picture.width = 1 + int(word() % 300);
    picture.height = 1 + int(word() % 300);
    const int colours = 1 + in.Byte();
    for (int i = 0; i < colours; ++i)
        picture.palette.push_back({in.Byte(), in.Byte(), in.Byte(), 0});
    std::minstd_rand noise(word());
    const int spread = 1 + in.Byte();
    picture.indexes.resize(std::size_t(picture.width) * std::size_t(picture.height));
    for (std::uint8_t& index : picture.indexes)
        index = in.More() ? in.Byte() : std::uint8_t(noise() % unsigned(spread));

    rtl::TStringStream out;
    Check(exporting::WriteGIF(out, picture));
    const std::string file = out.DataString();
    std::size_t at = 814;
    while (at < file.size() && file[at] != '\0') {
        Check(std::uint8_t(file[at]) <= 254);
        at += 1 + std::uint8_t(file[at]);
    }
    Check(at + 2 == file.size() && file[at + 1] == ';');

    const win::Image decoded = win::ReadGif(file);
    Check(decoded.Width() == picture.width && decoded.Height() == picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t index = picture.indexes[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)];
            const win::RGBQUAD c = index < picture.palette.size() ? picture.palette[index] : win::RGBQUAD{};
            Check(decoded.Pixel(x, y) == (0xFF000000u | std::uint32_t(c.rgbRed) << 16 | std::uint32_t(c.rgbGreen) << 8 | c.rgbBlue));
        }
    return 0;
}

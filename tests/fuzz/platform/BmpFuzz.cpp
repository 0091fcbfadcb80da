// Feeds arbitrary bytes to the bitmap reader: a refusal is the only acceptable failure. A picture read
// whole has the size and colour table its headers alone give (stored bitmaps are sized by the headers
// and decoded later), and headers refused alone refuse the whole picture.
#include "platform/imaging/BmpCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    win::BmpHeader header;
    try {
        header = win::ReadBmpHeader(bytes);
    } catch (const win::EInvalidGraphic&) {
        try {
            win::ReadBmp(bytes);
        } catch (const win::EInvalidGraphic&) {
            return 0;
        }
        std::abort();
    }
    win::Image image;
    try {
        image = win::ReadBmp(bytes);
    } catch (const win::EInvalidGraphic&) {
        return 0;
    }
    const bool paletted = header.bitsPerPixel <= 8;
    if (header.width != image.Width() || header.height != image.Height() ||
        (paletted && header.palette != image.Palette()))
        std::abort();
    return 0;
}

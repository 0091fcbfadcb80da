// Feeds arbitrary bytes to the JPEG reader: a refusal is the only acceptable failure. A picture read
// whole has the size its header alone gives (stored pictures are sized by the header and decoded later).
#include "platform/imaging/JpegCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    win::Image image;
    try {
        image = win::ReadJpeg(bytes);
    } catch (const win::EInvalidGraphic&) {
        return 0;
    }
    const win::JpegSize header = win::ReadJpegSize(bytes);
    if (header.width != image.Width() || header.height != image.Height())
        std::abort();
    return 0;
}

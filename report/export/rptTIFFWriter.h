#pragma once
// The TIFF files of the picture exports: one uncompressed, little-endian baseline image per file, in one
// of three layouts by the picture's depth: bilevel (1 bit), palette (4 or 8 bits) or RGB (16, 24 or 32
// bits, written as 8 bits a sample). Rows are written from the top of the picture down.

#include "platform/gdi/Bitmap.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gui {
class TBitmap;
}

namespace rtl {
class TStream;
}

namespace exporting {

// A picture in device-independent form: rows of the header's depth, each padded to 4 bytes, stored
// from the bottom up (biHeight > 0) or from the top down (biHeight < 0).
struct TrptDIBForm {
    win::BITMAPINFOHEADER header;
    std::vector<win::RGBQUAD> palette;  // the colour table of 1, 4 and 8 bits
    std::vector<std::uint8_t> bits;
};

// The form of a bitmap at its own depth; none without a handle or without pixels.
std::optional<TrptDIBForm> DIBFormOf(gui::TBitmap& bitmap);

// Writes the picture with both resolutions at dpi. False, with nothing written, for a form without
// pixels, of a depth other than 1, 4, 8, 16, 24 or 32 bits, or with fewer bits than its size needs; a
// picture wider or higher than 65,535 pixels raises rtl::Exception. Errors of the stream pass on.
bool WriteTIFF(rtl::TStream& stream, const TrptDIBForm& form, int dpi);
// The bitmap's form written as above; false when it has none.
bool SaveTIFFToStream(rtl::TStream& stream, gui::TBitmap& bitmap, int dpi);

}  // namespace exporting

#pragma once
// The GIF files of the picture and HTML exports: one GIF89a image with a 256-colour global table, a
// graphic control extension, a comment and the pixels compressed by the hashed LZW that GIF uses.

#include "platform/gdi/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gui {
class TBitmap;
}

namespace rtl {
class TStream;
}

namespace exporting {

// An 8-bit picture: width x height palette indexes, row by row from the top.
struct TrptIndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<win::RGBQUAD> palette;  // up to 256 colours; missing entries are black
    std::vector<std::uint8_t> indexes;
};

// False, with nothing written, for a picture without pixels or with fewer indexes than its size; a side
// longer than 65,535 pixels raises rtl::Exception. Errors of the stream pass on.
bool WriteGIF(rtl::TStream& stream, const TrptIndexedPicture& picture);

// The bitmap turned into 8 bits a pixel (it keeps that depth) and written; false for an empty bitmap.
bool SaveGIFToStream(rtl::TStream& stream, gui::TBitmap& bitmap);
// The same into a new file that replaces fileName only once it is whole (rtl::EFCreateError otherwise).
bool SaveGIFToFile(const std::string& fileName, gui::TBitmap& bitmap);

}  // namespace exporting

#include "report/export/rptPDFPictures.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/imaging/JpegCodec.h"

#include <cstdint>

namespace exporting {

TrptPDFPictures::~TrptPDFPictures()
{
    if (section_)
        win::DeleteObject(section_);
}

const std::string& TrptPDFPictures::Jpeg(int width, int height, int quality,
                                         const std::function<void(gui::TCanvas&)>& draw)
{
    gui::TBitmap bitmap;
    if (section_ && width == width_ && height == height_) {
        // The bitmap owns the section while it is drawn on: should drawing fail, the section goes with it.
        bitmap.SetHandle(section_);
        section_ = nullptr;
    } else {
        if (section_)
            win::DeleteObject(section_);
        section_ = nullptr;
        bitmap.SetPixelFormat(gui::pf32bit);
        bitmap.SetSize(width, height);
        width_ = width;
        height_ = height;
        last_ = win::Image();
    }
    gui::TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(gui::clWhite);
    canvas.FillRect({0, 0, width, height});
    draw(canvas);
    section_ = bitmap.ReleaseHandle();
    if (!SameAsLast() || quality != lastQuality_) {
        jpeg_ = win::WriteJpeg(last_, quality);
        lastQuality_ = quality;
    }
    return jpeg_;
}

bool TrptPDFPictures::SameAsLast()
{
    win::GdiFlush();
    win::DIBSECTION section{};
    win::GetObject(section_, sizeof section, &section);
    const bool bottomUp = section.dsBmih.biHeight > 0;
    const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    const int width = width_;
    const int height = height_;
    const bool sized = last_.Width() == width && last_.Height() == height;
    if (!sized)
        last_ = win::Image(width, height);
    // Every bit that differs, gathered without a branch (and with the sizes in locals, which the stores
    // cannot change), so that the loop runs on whole vectors.
    std::uint32_t differences = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            bits + std::size_t(bottomUp ? height - 1 - y : y) * std::size_t(section.dsBm.bmWidthBytes));
        std::uint32_t* kept = last_.Row(y);
        for (int x = 0; x < width; ++x) {
            // Opaque whatever the drawing left in the fourth byte, as a picture of the bitmap reads.
            const std::uint32_t pixel = 0xFF000000 | row[x];
            differences |= kept[x] ^ pixel;
            kept[x] = pixel;
        }
    }
    return sized && differences == 0;
}

}  // namespace exporting

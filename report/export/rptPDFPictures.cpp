/*
 * Both kinds of picture go through Draw, which paints a white bitmap, takes its section back and
 * lets SameAsLast copy the pixels into last_ while comparing them with what stood there. Jpeg and
 * Indexed then encode from last_, not from the bitmap, and skip the encoding when the pixels are
 * unchanged and their own cached result still belongs to them. Because they share last_, each
 * marks the other's cached result as outdated. The references they return point to members that a
 * later call of the same method can overwrite.
 */
#include "report/export/rptPDFPictures.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/imaging/JpegCodec.h"
#include "report/model/xml/rptZLib.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace exporting {

namespace {

// The most colours a PDF palette holds.
constexpr std::size_t kPaletteSize = 256;

}  // namespace

TrptPDFPictures::~TrptPDFPictures()
{
    // Null when nothing was drawn yet or when the last drawing threw, as Draw had then already
    // given the section to its bitmap.
    if (section_)
        win::DeleteObject(section_);
}

const std::string& TrptPDFPictures::Jpeg(int width, int height, int quality,
                                         const std::function<void(gui::TCanvas&)>& draw)
{
    // The drawing runs even for a repeated picture, because only its pixels show that it is a
    // repeat; what is saved is the compression.
    const bool same = Draw(width, height, 0, draw);
    drawingIsLast_ = false;
    if (!same || quality != lastQuality_) {
        jpeg_ = win::WriteJpeg(last_, quality);
        lastQuality_ = quality;
    }
    return jpeg_;
}

const TrptPDFPictures::Drawing& TrptPDFPictures::Indexed(int width, int height, int dpi,
                                                         const std::function<void(gui::TCanvas&)>& draw)
{
    const bool same = Draw(width, height, dpi, draw);
    lastQuality_ = 0;
    // The resolution needs no comparison of its own: it can change the result only through the
    // pixels, which Draw has just compared.
    if (same && drawingIsLast_)
        return drawing_;
    // Colours are keyed as 0xRRGGBB; the mask drops the fourth byte, which SameAsLast sets to 0xFF
    // in every pixel.
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = last_.Row(y);
        for (int x = 0; x < width; ++x)
            ++counts[row[x] & 0xFFFFFF];
    }
    std::vector<std::pair<std::size_t, std::uint32_t>> byCount;
    byCount.reserve(counts.size());
    for (const auto& [colour, count] : counts)
        byCount.emplace_back(count, colour);
    // The most frequent first, and among as frequent the lower colour, so that a drawing always gets
    // the same palette.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    byCount.resize(std::min<std::size_t>(byCount.size(), kPaletteSize));
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    drawing_.palette.clear();
    for (const auto& [count, colour] : byCount) {
        // Three bytes stand in the palette for each colour before this one, so size / 3 is its
        // index: 0 for the first, 255 at most. It has to be taken before the colour's own bytes
        // are appended.
        index.emplace(colour, std::uint8_t(drawing_.palette.size() / 3));
        drawing_.palette += char(colour >> 16 & 0xFF);
        drawing_.palette += char(colour >> 8 & 0xFF);
        drawing_.palette += char(colour & 0xFF);
    }
    // Picks the palette colour with the least sum of squared channel differences, at most 3 * 255
    // * 255 = 195075, which fits an int. On a tie the earlier entry stays, which is the more
    // frequent one.
    const auto nearest = [&](std::uint32_t colour) {
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (std::size_t k = 0; k < byCount.size(); ++k) {
            const std::uint32_t other = byCount[k].second;
            int distance = 0;
            for (int shift : {16, 8, 0}) {
                const int d = int(colour >> shift & 0xFF) - int(other >> shift & 0xFF);
                distance += d * d;
            }
            if (distance < bestDistance) {
                bestDistance = distance;
                best = int(k);
            }
        }
        return std::uint8_t(best);
    };
    std::string indices;
    indices.reserve(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = last_.Row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = row[x] & 0xFFFFFF;
            // A colour outside the palette is searched for once and then remembered: with 300
            // colours, 44 need the search, however many pixels they cover.
            auto found = index.find(colour);
            if (found == index.end())
                found = index.emplace(colour, nearest(colour)).first;
            indices += char(found->second);
        }
    }
    drawing_.indices = report::ZCompressBuffer(indices, report::TZCompressionLevel::zcMax);
    drawingIsLast_ = true;
    return drawing_;
}

bool TrptPDFPictures::Draw(int width, int height, int dpi, const std::function<void(gui::TCanvas&)>& draw)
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
        // After a failed drawing the size may be unchanged while the section is gone; dropping the
        // kept pixels makes the next picture count as new in that case too.
        last_ = win::Image();
    }
    gui::TCanvas& canvas = *bitmap.Canvas();
    // Set before draw runs, since hatches are scaled as they are drawn; Jpeg passes 0 and keeps
    // the device's own resolution.
    if (dpi > 0)
        win::SetMemoryDCResolution(canvas.Handle(), dpi);
    // A reused section still shows the previous picture, so the whole area is painted over first.
    canvas.Brush()->SetColor(gui::clWhite);
    canvas.FillRect({0, 0, width, height});
    draw(canvas);
    // Taken back before the bitmap goes out of scope, which would otherwise delete the section
    // that SameAsLast reads next.
    section_ = bitmap.ReleaseHandle();
    return SameAsLast();
}

bool TrptPDFPictures::SameAsLast()
{
    // GDI may still hold drawing calls in its batch; they must reach the section before its memory
    // is read directly.
    win::GdiFlush();
    win::DIBSECTION section{};
    win::GetObject(section_, sizeof section, &section);
    // A positive height means that the lowest row comes first in memory. With 3 rows, y = 0 then
    // reads stored row 2, so last_ is filled from the top down.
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
    // A newly made last_ holds no earlier picture, so its comparison counts for nothing and the
    // answer is false; the pixels have been copied either way.
    return sized && differences == 0;
}

}  // namespace exporting

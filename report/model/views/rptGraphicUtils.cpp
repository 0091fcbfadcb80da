/*
 * Puts pictures on a canvas and cuts image strips into lists. rptDrawGraphic chooses between the
 * canvas's own stretching and a 32-bit copy handed to rptStretchDIB, which works on the device
 * context directly. The other two functions leave transparency to an image list, which masks out
 * one colour. Nothing is kept between calls.
 */
#include "report/model/views/rptGraphicUtils.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/gui/graphics/Metafile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace report {

void rptDrawGraphic(gui::TCanvas& canvas, const win::RECT& rect, gui::TGraphic& graphic, bool highQuality)
{
    // A metafile holds drawing records, not pixels, so turning it into a bitmap at its own size
    // first would lose detail when enlarged.
    if (!highQuality || dynamic_cast<gui::TMetafile*>(&graphic)) {
        canvas.StretchDraw(rect, &graphic);
        return;
    }
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf32bit);
    bitmap.SetSize(graphic.Width(), graphic.Height());
    bitmap.Canvas()->Draw(0, 0, &graphic);
    rptStretchDIB(canvas, rect, bitmap);
}

void rptStretchDIB(gui::TCanvas& canvas, const win::RECT& rect, gui::TBitmap& bitmap)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    if (width <= 0 || height <= 0)
        return;
    // A 32-bit copy read row by row, top row first.
    gui::TBitmap copy;
    copy.Assign(&bitmap);
    copy.SetPixelFormat(gui::pf32bit);
    win::BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    // A negative height marks the rows as top-down, matching the order they are copied in below; a
    // positive one would draw the picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    // Rows of 32-bit pixels already end on a four-byte boundary, so they can be packed without
    // padding.
    std::vector<std::uint32_t> bits(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row) {
        const auto* line = static_cast<const std::uint32_t*>(copy.ScanLine(row));
        std::copy(line, line + width, bits.begin() + std::ptrdiff_t(row) * width);
    }
    const win::HDC dc = canvas.Handle();
    // The stretch mode belongs to the device context, so the previous one is put back after the
    // call and later drawing is unaffected.
    const int mode = win::SetStretchBltMode(dc, win::HALFTONE);
    win::StretchDIBits(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0, width, height,
                       bits.data(), &info, win::DIB_RGB_COLORS, win::SRCCOPY);
    win::SetStretchBltMode(dc, mode);
}

void rptDrawTransparent(gui::TCanvas& canvas, int x, int y, gui::TBitmap& bitmap)
{
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return;
    gui::TCustomImageList list(bitmap.Width(), bitmap.Height());
    list.AddMasked(&bitmap, bitmap.TransparentColor());
    list.Draw(&canvas, x, y, 0);
}

void rptSliceImageStrip(gui::TBitmap& bitmap, int cellWidth, int cellHeight, gui::TCustomImageList* first,
                        gui::TCustomImageList& second)
{
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    auto add = [&bitmap, cellWidth, cellHeight](gui::TCustomImageList& list, int x, int y) {
        gui::TBitmap cell;
        cell.SetPixelFormat(gui::pf32bit);
        cell.SetSize(cellWidth, cellHeight);
        cell.Canvas()->CopyRect({0, 0, cellWidth, cellHeight}, bitmap.Canvas(), {x, y, x + cellWidth, y + cellHeight});
        list.AddMasked(&cell, cell.TransparentColor());
    };
    for (int y = 0; y + cellHeight <= bitmap.Height(); y += cellHeight) {
        int x = 0;
        // With a first list, cells 16 wide and a strip 50 wide, x = 0 goes to second, 16 to first
        // and 32 to second; at 48 no whole cell is left, so second ends up with one more than
        // first.
        while (x + cellWidth <= bitmap.Width()) {
            add(second, x, y);
            x += cellWidth;
            if (first && x + cellWidth <= bitmap.Width()) {
                add(*first, x, y);
                x += cellWidth;
            }
        }
    }
}

}  // namespace report

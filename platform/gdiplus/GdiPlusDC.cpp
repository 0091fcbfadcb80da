/*
 * Lends a GDI device context for a graphics object and takes it back. A device graphics hands out
 * its own context; a bitmap graphics gets a memory context over a DIB filled from the bitmap.
 * lentDC marks the loan: it is set by GdipGetDC, refuses a second loan and is cleared by
 * GdipReleaseDC after the changed pixels have been copied back.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

#include <cstring>

namespace win::gdiplus {

namespace {

std::size_t PixelCount(const GpBitmap& bitmap)
{
    return static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height());
}

Status LendBitmap(GpGraphics& graphics)
{
    GpBitmap& bitmap = *graphics.bitmap;
    if (bitmap.locked) {
        return WrongState;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bitmap.Width();
    // A negative height makes the DIB top-down, so row 0 comes first as in lentPixels. Rows of
    // 32-bit pixels need no padding, which lets one memcpy fill it.
    info.bmiHeader.biHeight = -bitmap.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = dib ? CreateCompatibleDC(nullptr) : nullptr;
    if (!memory) {
        if (dib) {
            DeleteObject(dib);
        }
        return OutOfMemory;
    }
    // This copy stays untouched during the loan and shows on release which pixels GDI changed.
    graphics.lentPixels.resize(PixelCount(bitmap));
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            graphics.lentPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width()) + static_cast<std::size_t>(x)] =
                bitmap.Premultiplied(x, y);
        }
    }
    std::memcpy(bits, graphics.lentPixels.data(), graphics.lentPixels.size() * sizeof(std::uint32_t));
    graphics.lentOldBitmap = SelectObject(memory, dib);
    graphics.lentBitmap = dib;
    graphics.lentBits = static_cast<std::uint32_t*>(bits);
    graphics.lentDC = memory;
    return Ok;
}

void TakeBackBitmap(GpGraphics& graphics)
{
    GpBitmap& bitmap = *graphics.bitmap;
    const std::uint32_t* drawn = graphics.lentBits;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width()) + static_cast<std::size_t>(x);
            // The whole word is compared, top byte included: 0x80400000 overwritten by 0x00FF0000
            // is stored as 0xFFFF0000, while a pixel left at 0x80400000 keeps its alpha.
            if (drawn[i] != graphics.lentPixels[i]) {
                bitmap.SetPremultiplied(x, y, 0xFF000000u | (drawn[i] & 0x00FFFFFFu));
            }
        }
    }
    // GDI does not delete a bitmap that is selected into a context, so the old one goes back
    // first.
    SelectObject(graphics.lentDC, graphics.lentOldBitmap);
    DeleteDC(graphics.lentDC);
    DeleteObject(graphics.lentBitmap);
    graphics.lentBitmap = nullptr;
    graphics.lentBits = nullptr;
    graphics.lentOldBitmap = nullptr;
    graphics.lentPixels.clear();
}

}  // namespace

Status GdipGetDC(GpGraphics* graphics, HDC* dc)
{
    if (const Status status = CheckCall(graphics); status != Ok || !dc) {
        return status != Ok ? status : InvalidParameter;
    }
    if (graphics->lentDC) {
        return ObjectBusy;
    }
    if (graphics->bitmap) {
        if (const Status status = LendBitmap(*graphics); status != Ok) {
            return status;
        }
    } else {
        graphics->lentDC = graphics->dc;
    }
    *dc = graphics->lentDC;
    return Ok;
}

Status GdipReleaseDC(GpGraphics* graphics, HDC dc)
{
    if (const Status status = CheckCall(graphics); status != Ok) {
        return status;
    }
    if (!graphics->lentDC || dc != graphics->lentDC) {
        return InvalidParameter;
    }
    if (graphics->bitmap) {
        TakeBackBitmap(*graphics);
    }
    // Cleared last, because TakeBackBitmap still needs the handle to delete the context.
    graphics->lentDC = nullptr;
    return Ok;
}

}  // namespace win::gdiplus

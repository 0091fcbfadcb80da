/*
 * Keeps a bitmap selected into a device context for the object's whole life, so a test draws
 * through Handle() and reads the result back with Pixel().
 */
#pragma once
// A 32-bit memory device context of a given size, white, for drawing tests.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

namespace editorstest {

class MemoryDC {
public:
    MemoryDC(int width, int height)
        : dc_(win::CreateCompatibleDC(nullptr)), bitmap_(win::CreateBitmap(width, height, 1, 32, nullptr))
    {
        old_ = win::SelectObject(dc_, bitmap_);
        const win::RECT all{0, 0, width, height};
        win::FillRect(dc_, &all, win::HBRUSH(win::GetStockObject(win::WHITE_BRUSH)));
    }
    ~MemoryDC()
    {
        // A bitmap cannot be deleted properly while a context has it selected, so the object kept
        // in old_ goes back first.
        win::SelectObject(dc_, old_);
        win::DeleteObject(bitmap_);
        win::DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    win::HDC Handle() const { return dc_; }
    win::COLORREF Pixel(int x, int y) const { return win::GetPixel(dc_, x, y); }

private:
    win::HDC dc_;
    win::HBITMAP bitmap_;
    win::HGDIOBJ old_;
};

}  // namespace editorstest

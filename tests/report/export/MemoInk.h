#pragma once
// Where a memo's text is inked: as the report draws the memo alone, and as another program draws the
// same text, compared box to box.

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"
#include "report/model/views/rptMemoView.h"

#include <algorithm>
#include <cstdint>

namespace export_test {

// Dark enough in any channel to be part of a letter rather than of a light background or frame.
inline bool IsInk(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xFF) < 160 || ((rgb >> 8) & 0xFF) < 160 || (rgb & 0xFF) < 160;
}

struct InkBox {
    long left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left

    bool Empty() const { return right < left; }
    void Add(long x, long y)
    {
        if (Empty()) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// The ink of a memo as the report draws it alone at 96 dpi, relative to the memo's corner.
inline InkBox ReportInk(report::TrptCustomMemoView& memo)
{
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf24bit);
    const int width = int(rtl::Round(memo.Width()));
    const int height = int(rtl::Round(memo.Height()));
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush()->SetColor(gui::clWhite);
    bitmap.Canvas()->FillRect(win::RECT{0, 0, width, height});
    memo.Draw(bitmap.Canvas(), 1, 1, -memo.AbsLeft(), -memo.AbsTop());
    InkBox ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (IsInk(std::uint32_t(gui::ColorToRGB(bitmap.Canvas()->Pixels(x, y))) & 0xFFFFFF))
                ink.Add(x, y);
    return ink;
}

}  // namespace export_test

#pragma once
// Picture files made in memory for the picture tests, and the bytes a view's picture saves.

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Streams.h"
#include "report/model/views/rptPictureView.h"

#include <string>

namespace report_test {

// A bitmap file of one colour.
inline std::string BitmapFile(int width, int height, gui::TColor color)
{
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf24bit);
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect({0, 0, width, height});
    rtl::TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

// What the view's picture saves (empty without one), to compare two pictures by.
inline std::string SavedPicture(report::TrptPictureView& view)
{
    if (!view.Picture()->Graphic())
        return {};
    rtl::TMemoryStream stream;
    view.Picture()->Graphic()->SaveToStream(stream);
    return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

}  // namespace report_test

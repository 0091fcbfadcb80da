#pragma once
// The pictures of a PDF document's objects: each object drawn on a white bitmap and its pixels
// compressed as JPEG. One bitmap serves the whole document (made again only for another size), lent to
// a fresh canvas for every picture so that no object sees what the one before left in the canvas; and a
// picture whose pixels and quality equal the last one's takes the last JPEG data, so a logo repeated
// on every page is compressed once.

#include "platform/imaging/Image.h"
#include "platform/wintypes/GdiTypes.h"

#include <functional>
#include <string>

namespace gui {
class TCanvas;
}

namespace exporting {

class TrptPDFPictures {
public:
    TrptPDFPictures() = default;
    ~TrptPDFPictures();
    TrptPDFPictures(const TrptPDFPictures&) = delete;
    TrptPDFPictures& operator=(const TrptPDFPictures&) = delete;

    // The JPEG data of what draw puts on a white canvas of width by height pixels; draw's exceptions
    // pass on.
    const std::string& Jpeg(int width, int height, int quality, const std::function<void(gui::TCanvas&)>& draw);

private:
    // Whether the section's pixels are those of the last picture; they become so.
    bool SameAsLast();

    win::HBITMAP section_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    win::Image last_;
    int lastQuality_ = -1;
    std::string jpeg_;
};

}  // namespace exporting

#pragma once
// The pictures of a PDF document's objects: each object drawn on a white bitmap and its pixels
// compressed as JPEG, or for a drawing (a graph), whose sharp edges and hatches JPEG would blur, as
// indices into a palette of its colours, deflated. One bitmap serves the whole document (made again only for another size), lent to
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
    // What draw puts on a white canvas of width by height pixels whose device has dpi pixels an inch, so
    // that its hatches are drawn at that scale: the palette, the RGB bytes of up to 256 colours, and the
    // pixels' indices into it (a byte each, rows top down) deflated in zlib format. A drawing of more
    // colours (the edge shades of its letters) keeps its 256 most frequent ones and shows each other
    // colour as the nearest of them. draw's exceptions pass on.
    struct Drawing {
        std::string palette;
        std::string indices;
    };
    const Drawing& Indexed(int width, int height, int dpi, const std::function<void(gui::TCanvas&)>& draw);

private:
    // Draws on the section and answers whether its pixels are those of the last picture; they become so.
    bool Draw(int width, int height, int dpi, const std::function<void(gui::TCanvas&)>& draw);
    // Whether the section's pixels are those of the last picture; they become so.
    bool SameAsLast();

    win::HBITMAP section_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    win::Image last_;
    int lastQuality_ = -1;  // of jpeg_; 0 while it is not the last picture's
    std::string jpeg_;
    bool drawingIsLast_ = false;
    Drawing drawing_;
};

}  // namespace exporting

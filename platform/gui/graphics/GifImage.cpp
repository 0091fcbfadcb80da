/*
 * Keeps a GIF as the bytes of its file and draws it through a cached bitmap. Loading decodes the
 * bytes once for size and transparency, and Keep then replaces the whole state together; Picture
 * decodes them again when a bitmap is first needed. Saving writes the kept bytes back unchanged,
 * while clipboard output goes through a TBitmap.
 */
#include "platform/gui/graphics/GifImage.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/imaging/GifCodec.h"

namespace gui {

namespace {

bool HasTransparency(const win::Image& image)
{
    for (std::uint32_t pixel : image.Pixels()) {
        // Alpha is the top byte; a single pixel below 0xFF settles the answer.
        if ((pixel >> 24) != 0xFF) {
            return true;
        }
    }
    return false;
}

}  // namespace

TGIFImage::TGIFImage() = default;

TGIFImage::~TGIFImage()
{
    if (picture_) {
        win::DeleteObject(picture_);
    }
}

const classes::TClassInfo& TGIFImage::StaticClass()
{
    static const classes::TClassInfo info("TGIFImage", &TGraphic::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TGIFImage>{c}; });
    return info;
}

void TGIFImage::Assign(const classes::TPersistent* source)
{
    if (const auto* gif = dynamic_cast<const TGIFImage*>(source)) {
        if (gif == this)
            return;
        // An empty GIF has no file to read: its copy is empty too.
        if (gif->Empty())
            return Keep({}, win::SIZE{0, 0}, false);
        // The copy goes through the normal load path, so it gets its own bytes and bitmap and
        // shares no handle with the source.
        rtl::TMemoryStream stream;
        stream.WriteBuffer(gif->file_.data(), std::int64_t(gif->file_.size()));
        stream.SetPosition(0);
        LoadFromStream(stream);
        return;
    }
    TGraphic::Assign(source);
}

void TGIFImage::AssignTo(classes::TPersistent* dest) const
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
        return bitmap->Assign(this);
    }
    TGraphic::AssignTo(dest);
}

void TGIFImage::LoadFromStream(rtl::TStream& stream)
{
    std::string bytes = ReadRest(stream);
    // Decoding comes before Keep, so an exception for a bad file leaves the present picture as it
    // was.
    const win::Image image = win::ReadGif(bytes);
    Keep(std::move(bytes), win::SIZE{image.Width(), image.Height()}, HasTransparency(image));
}

void TGIFImage::Keep(std::string file, win::SIZE size, bool transparency)
{
    if (picture_) {
        // The bitmap shows the previous file; clearing the handle makes Picture decode the new
        // one.
        win::DeleteObject(picture_);
        picture_ = nullptr;
    }
    file_ = std::move(file);
    size_ = size;
    hasTransparency_ = transparency;
    // Comes last, so that a listener asking for size or transparency sees the new values.
    Changed(this);
}

void TGIFImage::SaveToStream(rtl::TStream& stream)
{
    stream.WriteBuffer(file_.data(), std::int64_t(file_.size()));
}

void TGIFImage::LoadFromClipboardFormat(win::UINT, win::HANDLE, win::HPALETTE)
{
    throw EInvalidGraphic("Unsupported clipboard format");
}

void TGIFImage::SaveToClipboardFormat(win::UINT& format, win::HANDLE& data, win::HPALETTE& palette)
{
    TBitmap bitmap;
    bitmap.Assign(this);
    bitmap.SaveToClipboardFormat(format, data, palette);
}

void TGIFImage::SetWidth(int value)
{
    // Setting the present width is accepted, so code that assigns an unchanged size does not fail.
    if (value != size_.cx) {
        throw EInvalidGraphicOperation("Cannot change the size of a GIF image");
    }
}

void TGIFImage::SetHeight(int value)
{
    if (value != size_.cy) {
        throw EInvalidGraphicOperation("Cannot change the size of a GIF image");
    }
}

win::HBITMAP TGIFImage::Picture()
{
    if (!picture_ && !file_.empty()) {
        // AlphaBlend with AC_SRC_ALPHA expects colours already multiplied by their alpha.
        picture_ = BitmapOfImage(win::ReadGif(file_), true);
    }
    return picture_;
}

void TGIFImage::Draw(TCanvas& canvas, const win::RECT& rect)
{
    win::HBITMAP picture = Picture();
    if (!picture) {
        return;
    }
    win::HDC source = win::CreateCompatibleDC(nullptr);
    win::HGDIOBJ old = win::SelectObject(source, picture);
    // The whole picture is stretched to the rectangle. The constant alpha of 255 leaves the
    // blending to the pixels' own alpha.
    win::AlphaBlend(canvas.ReadyHandle(), rect.left, rect.top, win::Width(rect), win::Height(rect), source, 0, 0,
                    size_.cx, size_.cy, win::BLENDFUNCTION{win::AC_SRC_OVER, 0, 255, win::AC_SRC_ALPHA});
    // The bitmap must leave the context before that is deleted, as picture_ outlives this call and
    // is deleted elsewhere.
    win::SelectObject(source, old);
    win::DeleteDC(source);
}

}  // namespace gui

/*
 * Holds one GDI+ image as a picture and loads, saves, copies, compares and paints it. A pointer
 * shared by the pictures selects the class that makes images: the null class at first, the real
 * one once registration finds GDI+ usable. Loading, assigning and clearing end in SetImage, which
 * takes over the new image and runs Changed, so the remembered alpha answer is dropped. Drawing
 * runs from Draw through PaintToDC and StretchPaintToDC to PaintToGraphics, which makes the GDI+
 * call.
 */
#include "controls/graphics/uxPNGImage.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"

namespace controls {

namespace {

const TuxGPImageClass* imageClass = &TuxGPNullImage::Class();

void RegisterPNGImage()
{
    imageClass = &TuxGPNullImage::Class();
    if (GdiPlusAvailable()) {
        gp::CLSID png;
        GetEncoderClsid("image/png", png);
        imageClass = &TuxGPImage::Class();
        classes::RegisterClass(TuxPNGImage::StaticClass());
        gui::RegisterFileFormat("png", "Portable Network Graphics", &TuxPNGImage::StaticClass());
    }
}

void UnregisterPNGImage()
{
    // The pointer doubles as the record that registration took place, so without GDI+ there is
    // nothing to withdraw.
    if (imageClass == &TuxGPImage::Class()) {
        gui::UnregisterGraphicClass(&TuxPNGImage::StaticClass());
        classes::UnRegisterClass(TuxPNGImage::StaticClass());
    }
    imageClass = &TuxGPNullImage::Class();
}

}  // namespace

TuxPNGImage::TuxPNGImage() = default;

TuxPNGImage::~TuxPNGImage() = default;

const classes::TClassInfo& TuxPNGImage::StaticClass()
{
    static const classes::TClassInfo info("TuxPNGImage", &gui::TGraphic::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxPNGImage>{c}; });
    return info;
}

const TuxGPImageClass& TuxPNGImage::ImageClass() { return *imageClass; }

void TuxPNGImage::SetImage(TuxGPImagePtr image)
{
    // The image is replaced before the notification, so code run from Changed already sees the new
    // one.
    image_ = std::move(image);
    Changed(this);
}

void TuxPNGImage::Clear() { SetImage(nullptr); }

void TuxPNGImage::Assign(const classes::TPersistent* source)
{
    // A null source fails both casts and ends in the inherited Assign. The const is cast away
    // because SetBitmap takes a modifiable bitmap.
    if (auto* bitmap = dynamic_cast<gui::TBitmap*>(const_cast<classes::TPersistent*>(source))) {
        SetBitmap(*bitmap);
        return;
    }
    if (const auto* png = dynamic_cast<const TuxPNGImage*>(source)) {
        // Assigning a picture to itself neither clones the image nor reports a change.
        if (png != this) {
            SetImage(png->image_ ? png->image_->CloneImage() : nullptr);
        }
        return;
    }
    TGraphic::Assign(source);
}

void TuxPNGImage::AssignTo(classes::TPersistent* dest) const
{
    if (auto* png = dynamic_cast<TuxPNGImage*>(dest)) {
        png->Assign(this);
        return;
    }
    if (auto* bitmap = dynamic_cast<gui::TBitmap*>(dest)) {
        // No image and a failed GDI+ conversion both come back as null and take the else branch.
        if (const auto converted = GetAsBitmap()) {
            bitmap->Assign(converted.get());
        } else {
            bitmap->Assign(nullptr);
        }
        return;
    }
    TGraphic::AssignTo(dest);
}

void TuxPNGImage::SetBitmap(gui::TBitmap& source) { SetImage(ImageClass().CreateFromBitmap(source)); }

void TuxPNGImage::Changed(classes::TObject* sender)
{
    // Reset before the inherited call, so a HasAlpha call made from within it scans the new
    // pixels.
    alphaValid_ = false;
    TGraphic::Changed(sender);
}

void TuxPNGImage::LoadFromStream(rtl::TStream& stream)
{
    // Counts the bytes left, not the whole size: a 500-byte stream standing at position 500 is
    // empty here.
    if (stream.Size() - stream.Position() <= 0) {
        SetImage(nullptr);
        return;
    }
    SetImage(ImageClass().CreateFromStream(stream));
}

void TuxPNGImage::SaveToStream(rtl::TStream& stream)
{
    if (!image_) {
        return;
    }
    // Encoding into memory first means the target stream is left untouched when the image yields
    // no bytes.
    rtl::TMemoryStream memory;
    image_->SaveToStream(memory);
    if (memory.Size() > 0) {
        stream.WriteBuffer(memory.Memory(), memory.Size());
    }
}

void TuxPNGImage::LoadFromClipboardFormat(win::UINT, win::HANDLE, win::HPALETTE) {}

void TuxPNGImage::SaveToClipboardFormat(win::UINT&, win::HANDLE&, win::HPALETTE&) {}

bool TuxPNGImage::IsEqualTo(TuxPNGImage* other) const
{
    if (!other || Width() != other->Width() || Height() != other->Height()) {
        return false;
    }
    // An image pointer of null gives size 0 and so counts as empty; past this test both pointers
    // can be followed.
    if (Empty() || other->Empty()) {
        return true;
    }
    return image_->Pixels() == other->image_->Pixels();
}

std::unique_ptr<gui::TBitmap> TuxPNGImage::GetAsBitmap() const
{
    if (!image_ || !image_->Handle()) {
        return nullptr;
    }
    win::HBITMAP handle = nullptr;
    if (uxGdiPlus().GdipCreateHBITMAPFromBitmap(image_->Handle(), &handle, 0) != gp::Ok) {
        return nullptr;
    }
    auto bitmap = std::make_unique<gui::TBitmap>();
    bitmap->SetHandle(handle);
    bitmap->SetPixelFormat(gui::pf32bit);
    return bitmap;
}

bool TuxPNGImage::HasAlpha() const
{
    if (!alphaValid_) {
        alpha_ = false;
        if (image_) {
            for (std::uint32_t pixel : image_->Pixels()) {
                // Alpha is the top byte: 0x80FFFFFF gives 0x80 and ends the scan, 0xFF000000
                // counts as opaque.
                if ((pixel >> 24) != 0xFF) {
                    alpha_ = true;
                    break;
                }
            }
        }
        alphaValid_ = true;
    }
    return alpha_;
}

void TuxPNGImage::Draw(gui::TCanvas& canvas, const win::RECT& rect) { PaintToDC(canvas.Handle(), rect); }

void TuxPNGImage::PaintToDC(win::HDC dc, const win::RECT& dest) { StretchPaintToDC(dc, dest, win::RECT{0, 0, Width(), Height()}); }

void TuxPNGImage::StretchPaintToDC(win::HDC dc, const win::RECT& dest, const win::RECT& source)
{
    if (!image_ || !image_->Handle()) {
        return;
    }
    gp::GpGraphics* graphics = nullptr;
    if (uxGdiPlus().GdipCreateFromHDC(dc, &graphics) != gp::Ok) {
        return;
    }
    PaintToGraphics(graphics, dest, source);
    uxGdiPlus().GdipDeleteGraphics(graphics);
}

void TuxPNGImage::PaintToGraphics(gp::GpGraphics* graphics, const win::RECT& dest, const win::RECT& source)
{
    if (!image_ || !image_->Handle()) {
        return;
    }
    const int destWidth = dest.right - dest.left;
    const int destHeight = dest.bottom - dest.top;
    int sourceWidth = source.right - source.left;
    int sourceHeight = source.bottom - source.top;
    // Each axis is judged alone: a 16 x 16 source drawn into 32 x 8 is read as 15 x 16.
    if (destWidth >= sourceWidth && sourceWidth > 1) {
        --sourceWidth;
    }
    if (destHeight >= sourceHeight && sourceHeight > 1) {
        --sourceHeight;
    }
    uxGdiPlus().GdipDrawImageRectRectI(graphics, image_->Handle(), dest.left, dest.top, destWidth, destHeight, source.left,
                                       source.top, sourceWidth, sourceHeight, gp::UnitPixel, nullptr, nullptr, nullptr);
}

namespace detail {

void EnlistPngImageUnit() { uxUnitsLoader().EnlistUnit(&RegisterPNGImage, &UnregisterPNGImage); }

}  // namespace detail

}  // namespace controls

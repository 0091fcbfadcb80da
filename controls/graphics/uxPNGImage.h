#pragma once
// TuxPNGImage: a picture with alpha held as a GDI+ image, drawn through GDI+. The picture and image
// components take it for PNG files while GDI+ is usable; the skins keep their textures in it.

#include "controls/graphics/uxGdiPlus.h"
#include "platform/gui/graphics/Graphic.h"

#include <memory>

namespace controls {

class TuxPNGImage : public gui::TGraphic {
public:
    TuxPNGImage();
    ~TuxPNGImage() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // From a bitmap its pixels; from another PNG picture a clone of its image.
    void Assign(const classes::TPersistent* source) override;

    // An empty stream gives no image, and so does anything the image class cannot read.
    void LoadFromStream(rtl::TStream& stream) override;
    // The PNG form of the image; nothing without one.
    void SaveToStream(rtl::TStream& stream) override;
    void LoadFromClipboardFormat(win::UINT format, win::HANDLE data, win::HPALETTE palette) override;
    void SaveToClipboardFormat(win::UINT& format, win::HANDLE& data, win::HPALETTE& palette) override;
    // A PNG picture is as large as its image.
    void SetWidth(int) override {}
    void SetHeight(int) override {}

    // Equal sizes and pixels; two equal-sized pictures of which either is empty are equal.
    bool IsEqualTo(TuxPNGImage* other) const;
    // A new 32-bit bitmap of the image over a background of 0.
    std::unique_ptr<gui::TBitmap> GetAsBitmap() const;
    void SetBitmap(gui::TBitmap& source);
    // Whether any pixel's alpha is below 255; kept until the next change.
    bool HasAlpha() const;
    TuxGPImage* Image() const { return image_.get(); }
    void Clear();

    void PaintToDC(win::HDC dc, const win::RECT& dest);
    void StretchPaintToDC(win::HDC dc, const win::RECT& dest, const win::RECT& source);
    // The source rectangle into the destination in pixel units, with the graphics' interpolation. When
    // the destination is at least as large as the source, a source wider (higher) than one pixel is
    // taken one pixel narrower (lower), so that stretching blends in nothing from outside the picture.
    void PaintToGraphics(gp::GpGraphics* graphics, const win::RECT& dest, const win::RECT& source);

    // The image class PNG pictures are made with: TuxGPImage while GDI+ is usable, else TuxGPNullImage.
    static const TuxGPImageClass& ImageClass();

protected:
    void AssignTo(classes::TPersistent* dest) const override;
    void Changed(classes::TObject* sender) override;
    void Draw(gui::TCanvas& canvas, const win::RECT& rect) override;
    bool GetEmpty() const override { return Width() < 1 || Height() < 1; }
    int GetWidth() const override { return image_ ? image_->Width() : 0; }
    int GetHeight() const override { return image_ ? image_->Height() : 0; }
    bool GetTransparent() const override { return true; }

private:
    void SetImage(TuxGPImagePtr image);

    TuxGPImagePtr image_;
    mutable bool alpha_ = false;
    mutable bool alphaValid_ = false;
};

namespace detail {
// The picture unit: registers TuxPNGImage for streaming and for the extension "png" when GDI+ is usable.
void EnlistPngImageUnit();
}  // namespace detail

}  // namespace controls

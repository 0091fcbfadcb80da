#pragma once
// GDI+ bound by name, as the program binds it from "gdiplus.dll" so that it still starts without it; the
// deferred unit loader that runs the start-ups and shut-downs of the units drawing with it; the encoder
// look-up; and the image wrapper TuxGPImage, which holds a GDI+ bitmap (and, when made from pixels, the
// pixels, 32-bit BGRA). TuxGPNullImage is the image class in use while GDI+ is unusable: it never holds an
// image.

#include "platform/gdiplus/GdiPlusGraphics.h"
#include "platform/gdiplus/GdiPlusUnsupported.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Streams.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace controls {

namespace gp = win::gdiplus;

// A unit's start-up or shut-down.
using TuxUnitProc = void (*)();

// One per process, made on first use. In a program start-ups run as they are enlisted; where deferral is
// in force (code in a library that is not a package; tests switch it on) they wait for StartUnits.
class TuxUnitsLoader {
public:
    ~TuxUnitsLoader();

    void EnlistUnit(TuxUnitProc startUp, TuxUnitProc shutDown);
    // Removes the shut-down and runs it when it was listed.
    void DelistUnit(TuxUnitProc shutDown);
    // The listed start-ups, in their order.
    void StartUnits();
    // When started: the listed shut-downs, last to first; then nothing is listed.
    void FinishUnits();

    bool Deferred() const { return deferred_; }
    void SetDeferred(bool value) { deferred_ = value; }
    bool HasShutDowns() const { return !shutDowns_.empty(); }

private:
    bool deferred_ = false;
    bool started_ = false;
    std::vector<TuxUnitProc> startUps_;
    std::vector<TuxUnitProc> shutDowns_;
};

TuxUnitsLoader& uxUnitsLoader();

// The entry points of "gdiplus.dll", all null while GDI+ is unusable.
struct TuxGdiPlusApi {
    decltype(&gp::GdipAlloc) GdipAlloc = nullptr;
    decltype(&gp::GdipFree) GdipFree = nullptr;
    decltype(&gp::GdiplusStartup) GdiplusStartup = nullptr;
    decltype(&gp::GdiplusShutdown) GdiplusShutdown = nullptr;
    decltype(&gp::GdipCloneBrush) GdipCloneBrush = nullptr;
    decltype(&gp::GdipDeleteBrush) GdipDeleteBrush = nullptr;
    decltype(&gp::GdipGetBrushType) GdipGetBrushType = nullptr;
    decltype(&gp::GdipCreateSolidFill) GdipCreateSolidFill = nullptr;
    decltype(&gp::GdipSetSolidFillColor) GdipSetSolidFillColor = nullptr;
    decltype(&gp::GdipGetSolidFillColor) GdipGetSolidFillColor = nullptr;
    decltype(&gp::GdipCreateLineBrushFromRectI) GdipCreateLineBrushFromRectI = nullptr;
    decltype(&gp::GdipGetLineRectI) GdipGetLineRectI = nullptr;
    decltype(&gp::GdipSetLineColors) GdipSetLineColors = nullptr;
    decltype(&gp::GdipGetLineColors) GdipGetLineColors = nullptr;
    decltype(&gp::GdipSetLineWrapMode) GdipSetLineWrapMode = nullptr;
    decltype(&gp::GdipGetLineWrapMode) GdipGetLineWrapMode = nullptr;
    decltype(&gp::GdipCreateHatchBrush) GdipCreateHatchBrush = nullptr;
    decltype(&gp::GdipGetHatchStyle) GdipGetHatchStyle = nullptr;
    decltype(&gp::GdipGetHatchForegroundColor) GdipGetHatchForegroundColor = nullptr;
    decltype(&gp::GdipGetHatchBackgroundColor) GdipGetHatchBackgroundColor = nullptr;
    decltype(&gp::GdipCreatePen1) GdipCreatePen1 = nullptr;
    decltype(&gp::GdipCreatePen2) GdipCreatePen2 = nullptr;
    decltype(&gp::GdipClonePen) GdipClonePen = nullptr;
    decltype(&gp::GdipDeletePen) GdipDeletePen = nullptr;
    decltype(&gp::GdipGetPenFillType) GdipGetPenFillType = nullptr;
    decltype(&gp::GdipSetPenBrushFill) GdipSetPenBrushFill = nullptr;
    decltype(&gp::GdipGetPenBrushFill) GdipGetPenBrushFill = nullptr;
    decltype(&gp::GdipSetPenColor) GdipSetPenColor = nullptr;
    decltype(&gp::GdipGetPenColor) GdipGetPenColor = nullptr;
    decltype(&gp::GdipSetPenMode) GdipSetPenMode = nullptr;
    decltype(&gp::GdipGetPenMode) GdipGetPenMode = nullptr;
    decltype(&gp::GdipSetPenWidth) GdipSetPenWidth = nullptr;
    decltype(&gp::GdipGetPenWidth) GdipGetPenWidth = nullptr;
    decltype(&gp::GdipCreateFromHDC) GdipCreateFromHDC = nullptr;
    decltype(&gp::GdipDeleteGraphics) GdipDeleteGraphics = nullptr;
    decltype(&gp::GdipGetDC) GdipGetDC = nullptr;
    decltype(&gp::GdipReleaseDC) GdipReleaseDC = nullptr;
    decltype(&gp::GdipGraphicsClear) GdipGraphicsClear = nullptr;
    decltype(&gp::GdipDrawLineI) GdipDrawLineI = nullptr;
    decltype(&gp::GdipFillRectangleI) GdipFillRectangleI = nullptr;
    decltype(&gp::GdipDrawArcI) GdipDrawArcI = nullptr;
    decltype(&gp::GdipDrawBezierI) GdipDrawBezierI = nullptr;
    decltype(&gp::GdipDrawRectangleI) GdipDrawRectangleI = nullptr;
    decltype(&gp::GdipDrawEllipseI) GdipDrawEllipseI = nullptr;
    decltype(&gp::GdipDrawPieI) GdipDrawPieI = nullptr;
    decltype(&gp::GdipDrawPolygonI) GdipDrawPolygonI = nullptr;
    decltype(&gp::GdipDrawCurve2I) GdipDrawCurve2I = nullptr;
    decltype(&gp::GdipDrawClosedCurve2I) GdipDrawClosedCurve2I = nullptr;
    decltype(&gp::GdipFillPolygonI) GdipFillPolygonI = nullptr;
    decltype(&gp::GdipFillEllipseI) GdipFillEllipseI = nullptr;
    decltype(&gp::GdipFillPieI) GdipFillPieI = nullptr;
    decltype(&gp::GdipFillClosedCurveI) GdipFillClosedCurveI = nullptr;
    decltype(&gp::GdipLoadImageFromStream) GdipLoadImageFromStream = nullptr;
    decltype(&gp::GdipCreateBitmapFromFile) GdipCreateBitmapFromFile = nullptr;
    decltype(&gp::GdipCreateBitmapFromStream) GdipCreateBitmapFromStream = nullptr;
    decltype(&gp::GdipCreateBitmapFromStreamICM) GdipCreateBitmapFromStreamICM = nullptr;
    decltype(&gp::GdipCreateHBITMAPFromBitmap) GdipCreateHBITMAPFromBitmap = nullptr;
    decltype(&gp::GdipLoadImageFromFile) GdipLoadImageFromFile = nullptr;
    decltype(&gp::GdipGetImageDimension) GdipGetImageDimension = nullptr;
    decltype(&gp::GdipDrawImageRectI) GdipDrawImageRectI = nullptr;
    decltype(&gp::GdipDisposeImage) GdipDisposeImage = nullptr;
    decltype(&gp::GdipGetImageEncodersSize) GdipGetImageEncodersSize = nullptr;
    decltype(&gp::GdipGetImageEncoders) GdipGetImageEncoders = nullptr;
    decltype(&gp::GdipSaveImageToStream) GdipSaveImageToStream = nullptr;
    decltype(&gp::GdipCreateBitmapFromHBITMAP) GdipCreateBitmapFromHBITMAP = nullptr;
    decltype(&gp::GdipGetEncoderParameterListSize) GdipGetEncoderParameterListSize = nullptr;
    decltype(&gp::GdipGetEncoderParameterList) GdipGetEncoderParameterList = nullptr;
    decltype(&gp::GdipCreateBitmapFromGdiDib) GdipCreateBitmapFromGdiDib = nullptr;
    decltype(&gp::GdipCreateBitmapFromScan0) GdipCreateBitmapFromScan0 = nullptr;
    decltype(&gp::GdipBitmapLockBits) GdipBitmapLockBits = nullptr;
    decltype(&gp::GdipBitmapUnlockBits) GdipBitmapUnlockBits = nullptr;
    decltype(&gp::GdipDrawImageRectRectI) GdipDrawImageRectRectI = nullptr;
    decltype(&gp::GdipDrawImageRectRect) GdipDrawImageRectRect = nullptr;
    decltype(&gp::GdipDrawImagePointRect) GdipDrawImagePointRect = nullptr;
    decltype(&gp::GdipCloneImage) GdipCloneImage = nullptr;
    decltype(&gp::GdipSetInterpolationMode) GdipSetInterpolationMode = nullptr;
    decltype(&gp::GdipGetInterpolationMode) GdipGetInterpolationMode = nullptr;
    decltype(&gp::GdipCreateCachedBitmap) GdipCreateCachedBitmap = nullptr;
    decltype(&gp::GdipDeleteCachedBitmap) GdipDeleteCachedBitmap = nullptr;
    decltype(&gp::GdipDrawCachedBitmap) GdipDrawCachedBitmap = nullptr;
    decltype(&gp::GdipCreateBitmapFromGraphics) GdipCreateBitmapFromGraphics = nullptr;
    decltype(&gp::GdipGetImageGraphicsContext) GdipGetImageGraphicsContext = nullptr;
    decltype(&gp::GdipGetImageWidth) GdipGetImageWidth = nullptr;
    decltype(&gp::GdipGetImageHeight) GdipGetImageHeight = nullptr;
    decltype(&gp::GdipSetCompositingMode) GdipSetCompositingMode = nullptr;
    decltype(&gp::GdipGetCompositingMode) GdipGetCompositingMode = nullptr;
    decltype(&gp::GdipSetCompositingQuality) GdipSetCompositingQuality = nullptr;
    decltype(&gp::GdipGetCompositingQuality) GdipGetCompositingQuality = nullptr;
    decltype(&gp::GdipSetSmoothingMode) GdipSetSmoothingMode = nullptr;
    decltype(&gp::GdipGetSmoothingMode) GdipGetSmoothingMode = nullptr;
    decltype(&gp::GdipCloneBitmapAreaI) GdipCloneBitmapAreaI = nullptr;
};
const TuxGdiPlusApi& uxGdiPlus();

// Loads GDI+ on first call.
bool GdiPlusAvailable();
void GdiPlusLoad();
void UnloadGdiPlusLibrary();
// 0 and the encoder of that MIME type (any letter case); 1 when there is none.
int GetEncoderClsid(std::string_view mimeType, gp::CLSID& clsid);

// Allocated and freed through GDI+'s own allocator.
class TuxGPBase {
public:
    virtual ~TuxGPBase() = default;
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer);
};

class TuxGPImage;
using TuxGPImagePtr = std::unique_ptr<TuxGPImage>;

// What a reference to TuxGPImage or a descendant makes: its virtual constructors. Each answers null when
// nothing could be made.
struct TuxGPImageClass {
    TuxGPImagePtr (*CreateFromBitmap)(gui::TBitmap& bitmap);
    TuxGPImagePtr (*CreateFromBits)(int width, int height, const std::uint32_t* pixels, bool alphaPresent);
    TuxGPImagePtr (*CreateFromStream)(rtl::TStream& stream);
};

class TuxGPImage : public TuxGPBase {
public:
    static const TuxGPImageClass& Class();
    ~TuxGPImage() override;

    // 32-bit pixels of the bitmap; alpha taken as present only for a 32-bit bitmap.
    static TuxGPImagePtr CreateFromBitmap(gui::TBitmap& bitmap);
    // Keeps a copy of the pixels (0xAARRGGBB); without alpha every alpha byte becomes 255.
    static TuxGPImagePtr CreateFromBits(int width, int height, const std::uint32_t* pixels, bool alphaPresent);
    // Only with GDI+ usable and more than 13 bytes left: a stream starting "BM" is read as a bitmap,
    // anything else by GDI+.
    static TuxGPImagePtr CreateFromStream(rtl::TStream& stream);

    gp::GpImage* Handle() const { return handle_; }
    int Width() const;
    int Height() const;
    // The pixels as straight 0xAARRGGBB, row by row; empty without an image.
    std::vector<std::uint32_t> Pixels() const;
    // PNG through the PNG encoder; nothing without an image.
    void SaveToStream(rtl::TStream& stream) const;
    // Cloned by GDI+, or made anew from the kept pixels.
    virtual TuxGPImagePtr CloneImage() const;

protected:
    TuxGPImage() = default;

    gp::GpImage* handle_ = nullptr;
    std::vector<std::uint32_t> bits_;
};

// Allocated as any object, and never holding an image.
class TuxGPNullImage : public TuxGPImage {
public:
    static const TuxGPImageClass& Class();
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* pointer) { ::operator delete(pointer); }
    TuxGPImagePtr CloneImage() const override;
};

namespace detail {
// The GDI+ unit: its start-up and shut-down go through the loader; its end frees the loader and raises
// when a library still owes its units' shut-downs.
void EnlistGdiPlusUnit();
void EndGdiPlusUnit();
}  // namespace detail

}  // namespace controls

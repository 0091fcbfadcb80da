/*
 * Declares flat functions that report only through their Status, with results, where there are
 * any, going out through pointer parameters. The opaque classes and the point struct give the
 * signatures complete parameter types, and the rest come from the two included headers.
 */
#pragma once
// Entry points the program binds with the others but never calls: hatch brushes, arcs, curves, ellipses,
// pies and polygons, cached bitmaps, bitmaps from files, GDI DIBs or a graphics, and encoder parameter
// lists. They exist so that binding GDI+ by name succeeds; each answers NotImplemented and touches
// nothing.

#include "platform/gdi/Bitmap.h"
#include "platform/gdiplus/GdiPlusGraphics.h"

namespace win::gdiplus {

// Coordinates are whole units. Point lists are passed as a bare pointer to the first element, so
// the two int members and their order are part of the calling convention.
struct GpPoint {
    int X = 0;
    int Y = 0;
};
// Declared but never defined here; the signatures use both classes only by pointer, so an
// incomplete type is enough.
class GpHatch;
class GpCachedBitmap;

Status GdipCreateHatchBrush(int style, ARGB foreground, ARGB background, GpHatch** brush);
Status GdipGetHatchStyle(GpHatch* brush, int* style);
Status GdipGetHatchForegroundColor(GpHatch* brush, ARGB* color);
Status GdipGetHatchBackgroundColor(GpHatch* brush, ARGB* color);
Status GdipDrawArcI(GpGraphics* graphics, GpPen* pen, int x, int y, int width, int height, REAL start, REAL sweep);
Status GdipDrawBezierI(GpGraphics* graphics, GpPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
Status GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, int x, int y, int width, int height);
Status GdipDrawPieI(GpGraphics* graphics, GpPen* pen, int x, int y, int width, int height, REAL start, REAL sweep);
// The array carries no length of its own; count tells how many points there are. The curve and
// closed curve calls take their points the same way.
Status GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, int count);
Status GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, int count, REAL tension);
Status GdipDrawClosedCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, int count, REAL tension);
Status GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, int count, int fillMode);
Status GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, int x, int y, int width, int height);
Status GdipFillPieI(GpGraphics* graphics, GpBrush* brush, int x, int y, int width, int height, REAL start, REAL sweep);
Status GdipFillClosedCurveI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, int count);
Status GdipCreateBitmapFromFile(const char16_t* fileName, GpBitmap** bitmap);
Status GdipCreateBitmapFromStreamICM(rtl::TStream* stream, GpBitmap** bitmap);
Status GdipLoadImageFromFile(const char16_t* fileName, GpImage** image);
Status GdipGetEncoderParameterListSize(GpImage* image, const CLSID* encoder, UINT* size);
// In GDI+ the size passed here is the byte count that GdipGetEncoderParameterListSize reports for
// the same image and encoder.
Status GdipGetEncoderParameterList(GpImage* image, const CLSID* encoder, UINT size, EncoderParameters* parameters);
Status GdipCreateBitmapFromGdiDib(const BITMAPINFO* info, void* bits, GpBitmap** bitmap);
Status GdipCreateCachedBitmap(GpBitmap* bitmap, GpGraphics* graphics, GpCachedBitmap** cached);
Status GdipDeleteCachedBitmap(GpCachedBitmap* cached);
Status GdipDrawCachedBitmap(GpGraphics* graphics, GpCachedBitmap* cached, int x, int y);
Status GdipCreateBitmapFromGraphics(int width, int height, GpGraphics* graphics, GpBitmap** bitmap);

}  // namespace win::gdiplus

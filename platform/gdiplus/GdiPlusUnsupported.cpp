/*
 * Answers NotImplemented for the entry points that have no implementation here. No argument is
 * looked at and start-up is not checked, so the answer is the same for null pointers and before
 * GdiplusStartup. Output parameters are never written, so a caller must test the status before
 * using a result.
 */
#include "platform/gdiplus/GdiPlusUnsupported.h"

namespace win::gdiplus {

Status GdipCreateHatchBrush(int, ARGB, ARGB, GpHatch**) { return NotImplemented; }
Status GdipGetHatchStyle(GpHatch*, int*) { return NotImplemented; }
Status GdipGetHatchForegroundColor(GpHatch*, ARGB*) { return NotImplemented; }
Status GdipGetHatchBackgroundColor(GpHatch*, ARGB*) { return NotImplemented; }
// The drawing and filling calls leave the graphics unchanged, so a caller that ignores the status
// sees no shape and gets no other sign of it.
Status GdipDrawArcI(GpGraphics*, GpPen*, int, int, int, int, REAL, REAL) { return NotImplemented; }
Status GdipDrawBezierI(GpGraphics*, GpPen*, int, int, int, int, int, int, int, int) { return NotImplemented; }
Status GdipDrawEllipseI(GpGraphics*, GpPen*, int, int, int, int) { return NotImplemented; }
Status GdipDrawPieI(GpGraphics*, GpPen*, int, int, int, int, REAL, REAL) { return NotImplemented; }
Status GdipDrawPolygonI(GpGraphics*, GpPen*, const GpPoint*, int) { return NotImplemented; }
Status GdipDrawCurve2I(GpGraphics*, GpPen*, const GpPoint*, int, REAL) { return NotImplemented; }
Status GdipDrawClosedCurve2I(GpGraphics*, GpPen*, const GpPoint*, int, REAL) { return NotImplemented; }
Status GdipFillPolygonI(GpGraphics*, GpBrush*, const GpPoint*, int, int) { return NotImplemented; }
Status GdipFillEllipseI(GpGraphics*, GpBrush*, int, int, int, int) { return NotImplemented; }
Status GdipFillPieI(GpGraphics*, GpBrush*, int, int, int, int, REAL, REAL) { return NotImplemented; }
Status GdipFillClosedCurveI(GpGraphics*, GpBrush*, const GpPoint*, int) { return NotImplemented; }
// Pictures are read through GdipCreateBitmapFromStream or GdipLoadImageFromStream instead, which
// take an open stream and not a file name.
Status GdipCreateBitmapFromFile(const char16_t*, GpBitmap**) { return NotImplemented; }
Status GdipCreateBitmapFromStreamICM(rtl::TStream*, GpBitmap**) { return NotImplemented; }
Status GdipLoadImageFromFile(const char16_t*, GpImage**) { return NotImplemented; }
// This fits GdipSaveImageToStream, which takes no encoder parameters and wants null for them.
Status GdipGetEncoderParameterListSize(GpImage*, const CLSID*, UINT*) { return NotImplemented; }
Status GdipGetEncoderParameterList(GpImage*, const CLSID*, UINT, EncoderParameters*) { return NotImplemented; }
Status GdipCreateBitmapFromGdiDib(const BITMAPINFO*, void*, GpBitmap**) { return NotImplemented; }
// No cached bitmap is ever handed out, so the delete and draw calls below have no valid object to
// work on.
Status GdipCreateCachedBitmap(GpBitmap*, GpGraphics*, GpCachedBitmap**) { return NotImplemented; }
Status GdipDeleteCachedBitmap(GpCachedBitmap*) { return NotImplemented; }
Status GdipDrawCachedBitmap(GpGraphics*, GpCachedBitmap*, int, int) { return NotImplemented; }
Status GdipCreateBitmapFromGraphics(int, int, GpGraphics*, GpBitmap**) { return NotImplemented; }

}  // namespace win::gdiplus

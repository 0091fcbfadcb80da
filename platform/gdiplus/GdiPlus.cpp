/*
 * Offers the GDI+ functions compiled into the program under a library name, so that code which
 * looks them up by string gets their addresses. Start-up clears the image lists, builds a table of
 * name and address pairs and registers it as "gdiplus.dll"; shut-down undoes this in the opposite
 * order. The table holds no state of its own: it is built afresh on each request, and what lasts
 * between the two calls lives in the module registry and in the image lists.
 */
#include "platform/gdiplus/GdiPlus.h"

#include "platform/gdiplus/GdiPlusGraphics.h"
#include "platform/gdiplus/GdiPlusUnsupported.h"
#include "platform/gdiplus/ImageList.h"
#include "platform/gdiplus/detail/ImageList.h"
#include "platform/services/Modules.h"

namespace win::gdiplus {

using namespace win::detail;

namespace {

// Function is deduced from the argument, so functions of quite different signatures go through
// this one helper without a cast at each row. Deduction needs a single function behind the name:
// giving an entry point a second overload would stop its row from compiling.
template <class Function>
ModuleProc Entry(const char* name, Function* function)
{
    // The cast drops the signature, and FARPROC says nothing of the real one. A caller must cast
    // the address back to the function's exact type, calling convention included, before calling
    // it; the compiler can't check that.
    return ModuleProc{name, reinterpret_cast<FARPROC>(function)};
}

}  // namespace

// Each call returns a new vector that the caller owns. The names in it are string literals and the
// addresses are those of ordinary functions, so both stay valid for as long as the program's code
// is loaded.
std::vector<ModuleProc> GdiPlusEntryPoints()
{
    // Each row gives the name twice, as text and as a function, and nothing compares the two: a
    // misspelt string still compiles and is simply another name. For example, the first row yields
    // the text "GdipAlloc" paired with the address of GdipAlloc as a FARPROC.
    return {
        Entry("GdipAlloc", &GdipAlloc),
        Entry("GdipFree", &GdipFree),
        Entry("GdiplusStartup", &GdiplusStartup),
        Entry("GdiplusShutdown", &GdiplusShutdown),
        Entry("GdipCloneBrush", &GdipCloneBrush),
        Entry("GdipDeleteBrush", &GdipDeleteBrush),
        Entry("GdipGetBrushType", &GdipGetBrushType),
        Entry("GdipCreateSolidFill", &GdipCreateSolidFill),
        Entry("GdipSetSolidFillColor", &GdipSetSolidFillColor),
        Entry("GdipGetSolidFillColor", &GdipGetSolidFillColor),
        Entry("GdipCreateLineBrushFromRectI", &GdipCreateLineBrushFromRectI),
        Entry("GdipGetLineRectI", &GdipGetLineRectI),
        Entry("GdipSetLineColors", &GdipSetLineColors),
        Entry("GdipGetLineColors", &GdipGetLineColors),
        Entry("GdipSetLineWrapMode", &GdipSetLineWrapMode),
        Entry("GdipGetLineWrapMode", &GdipGetLineWrapMode),
        Entry("GdipCreateHatchBrush", &GdipCreateHatchBrush),
        Entry("GdipGetHatchStyle", &GdipGetHatchStyle),
        Entry("GdipGetHatchForegroundColor", &GdipGetHatchForegroundColor),
        Entry("GdipGetHatchBackgroundColor", &GdipGetHatchBackgroundColor),
        Entry("GdipCreatePen1", &GdipCreatePen1),
        Entry("GdipCreatePen2", &GdipCreatePen2),
        Entry("GdipClonePen", &GdipClonePen),
        Entry("GdipDeletePen", &GdipDeletePen),
        Entry("GdipGetPenFillType", &GdipGetPenFillType),
        Entry("GdipSetPenBrushFill", &GdipSetPenBrushFill),
        Entry("GdipGetPenBrushFill", &GdipGetPenBrushFill),
        Entry("GdipSetPenColor", &GdipSetPenColor),
        Entry("GdipGetPenColor", &GdipGetPenColor),
        Entry("GdipSetPenMode", &GdipSetPenMode),
        Entry("GdipGetPenMode", &GdipGetPenMode),
        Entry("GdipSetPenWidth", &GdipSetPenWidth),
        Entry("GdipGetPenWidth", &GdipGetPenWidth),
        Entry("GdipCreateFromHDC", &GdipCreateFromHDC),
        Entry("GdipDeleteGraphics", &GdipDeleteGraphics),
        Entry("GdipGetDC", &GdipGetDC),
        Entry("GdipReleaseDC", &GdipReleaseDC),
        Entry("GdipGraphicsClear", &GdipGraphicsClear),
        Entry("GdipDrawLineI", &GdipDrawLineI),
        Entry("GdipFillRectangleI", &GdipFillRectangleI),
        Entry("GdipDrawArcI", &GdipDrawArcI),
        Entry("GdipDrawBezierI", &GdipDrawBezierI),
        Entry("GdipDrawRectangleI", &GdipDrawRectangleI),
        Entry("GdipDrawEllipseI", &GdipDrawEllipseI),
        Entry("GdipDrawPieI", &GdipDrawPieI),
        Entry("GdipDrawPolygonI", &GdipDrawPolygonI),
        Entry("GdipDrawCurve2I", &GdipDrawCurve2I),
        Entry("GdipDrawClosedCurve2I", &GdipDrawClosedCurve2I),
        Entry("GdipFillPolygonI", &GdipFillPolygonI),
        Entry("GdipFillEllipseI", &GdipFillEllipseI),
        Entry("GdipFillPieI", &GdipFillPieI),
        Entry("GdipFillClosedCurveI", &GdipFillClosedCurveI),
        Entry("GdipLoadImageFromStream", &GdipLoadImageFromStream),
        Entry("GdipCreateBitmapFromFile", &GdipCreateBitmapFromFile),
        Entry("GdipCreateBitmapFromStream", &GdipCreateBitmapFromStream),
        Entry("GdipCreateBitmapFromStreamICM", &GdipCreateBitmapFromStreamICM),
        Entry("GdipCreateHBITMAPFromBitmap", &GdipCreateHBITMAPFromBitmap),
        Entry("GdipLoadImageFromFile", &GdipLoadImageFromFile),
        Entry("GdipGetImageDimension", &GdipGetImageDimension),
        Entry("GdipDrawImageRectI", &GdipDrawImageRectI),
        Entry("GdipDisposeImage", &GdipDisposeImage),
        Entry("GdipGetImageEncodersSize", &GdipGetImageEncodersSize),
        Entry("GdipGetImageEncoders", &GdipGetImageEncoders),
        Entry("GdipSaveImageToStream", &GdipSaveImageToStream),
        Entry("GdipCreateBitmapFromHBITMAP", &GdipCreateBitmapFromHBITMAP),
        Entry("GdipGetEncoderParameterListSize", &GdipGetEncoderParameterListSize),
        Entry("GdipGetEncoderParameterList", &GdipGetEncoderParameterList),
        Entry("GdipCreateBitmapFromGdiDib", &GdipCreateBitmapFromGdiDib),
        Entry("GdipCreateBitmapFromScan0", &GdipCreateBitmapFromScan0),
        Entry("GdipBitmapLockBits", &GdipBitmapLockBits),
        Entry("GdipBitmapUnlockBits", &GdipBitmapUnlockBits),
        Entry("GdipDrawImageRectRectI", &GdipDrawImageRectRectI),
        Entry("GdipDrawImageRectRect", &GdipDrawImageRectRect),
        Entry("GdipDrawImagePointRect", &GdipDrawImagePointRect),
        Entry("GdipCloneImage", &GdipCloneImage),
        Entry("GdipSetInterpolationMode", &GdipSetInterpolationMode),
        Entry("GdipGetInterpolationMode", &GdipGetInterpolationMode),
        Entry("GdipCreateCachedBitmap", &GdipCreateCachedBitmap),
        Entry("GdipDeleteCachedBitmap", &GdipDeleteCachedBitmap),
        Entry("GdipDrawCachedBitmap", &GdipDrawCachedBitmap),
        Entry("GdipCreateBitmapFromGraphics", &GdipCreateBitmapFromGraphics),
        Entry("GdipGetImageGraphicsContext", &GdipGetImageGraphicsContext),
        Entry("GdipGetImageWidth", &GdipGetImageWidth),
        Entry("GdipGetImageHeight", &GdipGetImageHeight),
        Entry("GdipSetCompositingMode", &GdipSetCompositingMode),
        Entry("GdipGetCompositingMode", &GdipGetCompositingMode),
        Entry("GdipSetCompositingQuality", &GdipSetCompositingQuality),
        Entry("GdipGetCompositingQuality", &GdipGetCompositingQuality),
        Entry("GdipSetSmoothingMode", &GdipSetSmoothingMode),
        Entry("GdipGetSmoothingMode", &GdipGetSmoothingMode),
        Entry("GdipCloneBitmapAreaI", &GdipCloneBitmapAreaI),
    };
}

// Nothing is returned, so a caller learns of a failure here only if an exception reaches it.
void initialize()
{
    // Runs before any list has been made on a first start, so FinalizeImageLists has to cope with
    // having nothing to drop.
    FinalizeImageLists();
    // The table is complete before RegisterModule is entered; if building it throws, nothing is
    // registered.
    RegisterModule("gdiplus.dll", GdiPlusEntryPoints());
}

void finalize()
{
    // The text must match the one given to RegisterModule in initialize. The name goes first, so
    // the library is no longer on offer while the lists are torn down.
    UnregisterModule("gdiplus.dll");
    // A later initialize makes this same call again, so two in a row with no list made in between
    // must do no harm.
    FinalizeImageLists();
}

}  // namespace win::gdiplus

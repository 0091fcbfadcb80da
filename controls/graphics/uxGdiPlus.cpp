/*
 * Binds GDI+ at run time into one process-wide state and builds image objects on top of that
 * binding. The load happens on demand, and the factories of TuxGPImage ask for it before they
 * allocate, because object memory, bitmap handles and pixel access go through the bound table. The
 * unit loader keeps start-up and shut-down procedures; unloading GDI+ is itself enlisted as a
 * shut-down, so procedures enlisted later run before it. Unloading resets the whole state, after
 * which a later request can load again.
 */
#include "controls/graphics/uxGdiPlus.h"

#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/Modules.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace controls {

namespace {

// Replaced as a whole: GdiPlusLoad fills it only after its steps have succeeded, and
// UnloadGdiPlusLibrary assigns a fresh one.
struct GdiPlusState {
    win::HMODULE library = nullptr;
    bool usable = false;
    win::ULONG_PTR token = 0;
    // Comes from the notification hook and goes back to unhook; token is the separate value that
    // GdiplusShutdown takes.
    win::ULONG_PTR hookToken = 0;
    gp::NotificationUnhookProc unhook = nullptr;
    TuxGdiPlusApi api;
    // The PNG encoder, looked up once.
    bool pngLooked = false;
    // png is meaningful only while this is true.
    bool hasPng = false;
    gp::CLSID png;
};

GdiPlusState state;
// Declared after state, so at process exit it is destroyed first and the shut-downs it may then
// run still find state alive.
std::unique_ptr<TuxUnitsLoader> loader;

// The cast takes its type from the slot, so no signature is repeated in the table. Nothing checks
// it: the exported name must belong to that slot.
template <class Function>
void Bind(Function& slot, win::FARPROC proc)
{
    slot = reinterpret_cast<Function>(proc);
}

// The slots have different function types, so a function per entry does the typed store and the
// loop in GdiPlusLoad can treat the entries alike. A new entry point needs a member in
// TuxGdiPlusApi and a row in the table; without the row its slot stays null.
struct Binding {
    const char* name;
    void (*bind)(TuxGdiPlusApi& api, win::FARPROC proc);
};

// In the order the program looks them up; the first one missing ends the binding.
const Binding bindings[] = {
    {"GdipAlloc", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipAlloc, proc); }},
    {"GdipFree", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipFree, proc); }},
    {"GdiplusStartup", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdiplusStartup, proc); }},
    {"GdiplusShutdown", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdiplusShutdown, proc); }},
    {"GdipCloneBrush", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCloneBrush, proc); }},
    {"GdipDeleteBrush", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDeleteBrush, proc); }},
    {"GdipGetBrushType", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetBrushType, proc); }},
    {"GdipCreateSolidFill", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateSolidFill, proc); }},
    {"GdipSetSolidFillColor", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetSolidFillColor, proc); }},
    {"GdipGetSolidFillColor", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetSolidFillColor, proc); }},
    {"GdipCreateLineBrushFromRectI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateLineBrushFromRectI, proc); }},
    {"GdipGetLineRectI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetLineRectI, proc); }},
    {"GdipSetLineColors", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetLineColors, proc); }},
    {"GdipGetLineColors", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetLineColors, proc); }},
    {"GdipSetLineWrapMode", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetLineWrapMode, proc); }},
    {"GdipGetLineWrapMode", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetLineWrapMode, proc); }},
    {"GdipCreateHatchBrush", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateHatchBrush, proc); }},
    {"GdipGetHatchStyle", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetHatchStyle, proc); }},
    {"GdipGetHatchForegroundColor", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetHatchForegroundColor, proc); }},
    {"GdipGetHatchBackgroundColor", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetHatchBackgroundColor, proc); }},
    {"GdipCreatePen1", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreatePen1, proc); }},
    {"GdipCreatePen2", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreatePen2, proc); }},
    {"GdipClonePen", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipClonePen, proc); }},
    {"GdipDeletePen", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDeletePen, proc); }},
    {"GdipGetPenFillType", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetPenFillType, proc); }},
    {"GdipSetPenBrushFill", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetPenBrushFill, proc); }},
    {"GdipGetPenBrushFill", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetPenBrushFill, proc); }},
    {"GdipSetPenColor", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetPenColor, proc); }},
    {"GdipGetPenColor", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetPenColor, proc); }},
    {"GdipSetPenMode", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetPenMode, proc); }},
    {"GdipGetPenMode", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetPenMode, proc); }},
    {"GdipSetPenWidth", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetPenWidth, proc); }},
    {"GdipGetPenWidth", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetPenWidth, proc); }},
    {"GdipCreateFromHDC", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateFromHDC, proc); }},
    {"GdipDeleteGraphics", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDeleteGraphics, proc); }},
    {"GdipGetDC", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetDC, proc); }},
    {"GdipReleaseDC", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipReleaseDC, proc); }},
    {"GdipGraphicsClear", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGraphicsClear, proc); }},
    {"GdipDrawLineI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawLineI, proc); }},
    {"GdipFillRectangleI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipFillRectangleI, proc); }},
    {"GdipDrawArcI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawArcI, proc); }},
    {"GdipDrawBezierI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawBezierI, proc); }},
    {"GdipDrawRectangleI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawRectangleI, proc); }},
    {"GdipDrawEllipseI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawEllipseI, proc); }},
    {"GdipDrawPieI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawPieI, proc); }},
    {"GdipDrawPolygonI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawPolygonI, proc); }},
    {"GdipDrawCurve2I", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawCurve2I, proc); }},
    {"GdipDrawClosedCurve2I", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawClosedCurve2I, proc); }},
    {"GdipFillPolygonI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipFillPolygonI, proc); }},
    {"GdipFillEllipseI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipFillEllipseI, proc); }},
    {"GdipFillPieI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipFillPieI, proc); }},
    {"GdipFillClosedCurveI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipFillClosedCurveI, proc); }},
    {"GdipLoadImageFromStream", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipLoadImageFromStream, proc); }},
    {"GdipCreateBitmapFromFile", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateBitmapFromFile, proc); }},
    {"GdipCreateBitmapFromStream", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateBitmapFromStream, proc); }},
    {"GdipCreateBitmapFromStreamICM", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateBitmapFromStreamICM, proc); }},
    {"GdipCreateHBITMAPFromBitmap", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateHBITMAPFromBitmap, proc); }},
    {"GdipLoadImageFromFile", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipLoadImageFromFile, proc); }},
    {"GdipGetImageDimension", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetImageDimension, proc); }},
    {"GdipDrawImageRectI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawImageRectI, proc); }},
    {"GdipDisposeImage", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDisposeImage, proc); }},
    {"GdipGetImageEncodersSize", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetImageEncodersSize, proc); }},
    {"GdipGetImageEncoders", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetImageEncoders, proc); }},
    {"GdipSaveImageToStream", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSaveImageToStream, proc); }},
    {"GdipCreateBitmapFromHBITMAP", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateBitmapFromHBITMAP, proc); }},
    {"GdipGetEncoderParameterListSize", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetEncoderParameterListSize, proc); }},
    {"GdipGetEncoderParameterList", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetEncoderParameterList, proc); }},
    {"GdipCreateBitmapFromGdiDib", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateBitmapFromGdiDib, proc); }},
    {"GdipCreateBitmapFromScan0", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateBitmapFromScan0, proc); }},
    {"GdipBitmapLockBits", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipBitmapLockBits, proc); }},
    {"GdipBitmapUnlockBits", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipBitmapUnlockBits, proc); }},
    {"GdipDrawImageRectRectI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawImageRectRectI, proc); }},
    {"GdipDrawImageRectRect", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawImageRectRect, proc); }},
    {"GdipDrawImagePointRect", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawImagePointRect, proc); }},
    {"GdipCloneImage", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCloneImage, proc); }},
    {"GdipSetInterpolationMode", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetInterpolationMode, proc); }},
    {"GdipGetInterpolationMode", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetInterpolationMode, proc); }},
    {"GdipCreateCachedBitmap", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateCachedBitmap, proc); }},
    {"GdipDeleteCachedBitmap", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDeleteCachedBitmap, proc); }},
    {"GdipDrawCachedBitmap", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipDrawCachedBitmap, proc); }},
    {"GdipCreateBitmapFromGraphics", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCreateBitmapFromGraphics, proc); }},
    {"GdipGetImageGraphicsContext", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetImageGraphicsContext, proc); }},
    {"GdipGetImageWidth", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetImageWidth, proc); }},
    {"GdipGetImageHeight", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetImageHeight, proc); }},
    {"GdipSetCompositingMode", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetCompositingMode, proc); }},
    {"GdipGetCompositingMode", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetCompositingMode, proc); }},
    {"GdipSetCompositingQuality", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetCompositingQuality, proc); }},
    {"GdipGetCompositingQuality", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetCompositingQuality, proc); }},
    {"GdipSetSmoothingMode", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipSetSmoothingMode, proc); }},
    {"GdipGetSmoothingMode", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipGetSmoothingMode, proc); }},
    {"GdipCloneBitmapAreaI", [](TuxGdiPlusApi& api, win::FARPROC proc) { Bind(api.GdipCloneBitmapAreaI, proc); }}
};

// Loads nothing: the library comes in at the first GdiPlusAvailable or GdiPlusLoad.
void StartGdiPlusUnit() { state.usable = false; }

// Folds the ASCII letters only, whatever the locale; other characters are compared as they are.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

// Compares a zero-terminated UTF-16 string with a counted one. A null mime matches nothing, not
// even an empty wanted.
bool SameMimeType(const char16_t* mime, std::string_view wanted)
{
    if (!mime) {
        return false;
    }
    std::size_t i = 0;
    for (; mime[i] && i < wanted.size(); ++i) {
        // The step through unsigned char keeps a byte above 0x7F from being sign-extended where
        // char is signed: 0xE9 becomes 0x00E9, not 0xFFE9.
        if (Lower(mime[i]) != Lower(char16_t(static_cast<unsigned char>(wanted[i])))) {
            return false;
        }
    }
    // Both strings must end together: "image/png" against "image/pn" leaves the loop at i = 8 with
    // 'g' still unread, so the result is false.
    return !mime[i] && i == wanted.size();
}

// GDI+ hands its allocator's memory back to its own free routine: each block keeps that routine before
// the object, so an image outliving the binding is still freed where it came from.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);
using FreeProc = void (*)(void*);

}  // namespace

// --- Unit loader ---------------------------------------------------------------------------------------

TuxUnitsLoader::~TuxUnitsLoader() { FinishUnits(); }

// The shut-down is listed in either mode, but only the immediate mode marks the loader as started.
// If all units were enlisted under deferral, FinishUnits does nothing until StartUnits has run.
void TuxUnitsLoader::EnlistUnit(TuxUnitProc startUp, TuxUnitProc shutDown)
{
    if (deferred_) {
        startUps_.push_back(startUp);
    } else {
        started_ = true;
        // Runs before the shut-down is listed, so a start-up that throws leaves no shut-down
        // behind, and units it enlists itself are shut down after this one.
        startUp();
    }
    shutDowns_.push_back(shutDown);
}

// Shuts one unit down ahead of the rest. A procedure that is not listed is not called; one listed
// twice loses its earliest entry and runs once.
void TuxUnitsLoader::DelistUnit(TuxUnitProc shutDown)
{
    const auto found = std::find(shutDowns_.begin(), shutDowns_.end(), shutDown);
    if (found != shutDowns_.end()) {
        // Erased before the call, so a shut-down that comes back into the loader no longer finds
        // this entry, and the iterator is not used after the list may have changed.
        shutDowns_.erase(found);
        shutDown();
    }
}

void TuxUnitsLoader::StartUnits()
{
    started_ = true;
    // Moved to a local first, because a start-up may enlist further units, and growing startUps_
    // would invalidate the loop. Under deferral those additions wait for the next StartUnits.
    const std::vector<TuxUnitProc> startUps = std::move(startUps_);
    startUps_.clear();
    for (TuxUnitProc startUp : startUps) {
        startUp();
    }
}

// The destructor comes here too. Without a start both lists stay as they are, so HasShutDowns
// still reports what was enlisted.
void TuxUnitsLoader::FinishUnits()
{
    if (!started_) {
        return;
    }
    // Cleared first, so a shut-down that calls FinishUnits again returns at once instead of
    // running the remaining ones nested.
    started_ = false;
    // The list is tested anew each round, so shut-downs enlisted meanwhile run too. With A, B and
    // C enlisted in that order, the calls are C, B, A.
    while (!shutDowns_.empty()) {
        const TuxUnitProc shutDown = shutDowns_.back();
        shutDowns_.pop_back();
        shutDown();
    }
    // Start-ups still waiting are dropped, so a later StartUnits does not run them.
    startUps_.clear();
}

// After EndGdiPlusUnit has freed the loader, the next call makes a new one; a reference kept
// across that point dangles.
TuxUnitsLoader& uxUnitsLoader()
{
    if (!loader) {
        loader = std::make_unique<TuxUnitsLoader>();
    }
    return *loader;
}

// --- Binding -------------------------------------------------------------------------------------------

const TuxGdiPlusApi& uxGdiPlus() { return state.api; }

// Costs one test once loaded; after a failure each call goes through the whole load attempt again.
bool GdiPlusAvailable()
{
    GdiPlusLoad();
    return state.usable;
}

// Works on locals until the end, so a failure at any step leaves state untouched. Each early exit
// undoes what was done so far in reverse: shut GDI+ down if it was started, then release the
// library.
void GdiPlusLoad()
{
    if (state.usable) {
        return;
    }
    const win::HMODULE library = win::LoadLibrary("gdiplus.dll");
    if (!library) {
        return;
    }
    TuxGdiPlusApi api;
    for (const Binding& binding : bindings) {
        const win::FARPROC proc = win::GetProcAddress(library, binding.name);
        // All or nothing: one absent export makes GDI+ unusable, so code that has passed
        // GdiPlusAvailable need not test single entries.
        if (!proc) {
            win::FreeLibrary(library);
            return;
        }
        binding.bind(api, proc);
    }
    gp::GdiplusStartupInput input;
    // With its background thread suppressed, GDI+ requires the caller to run the notification hook
    // after start-up and the unhook before shut-down; hence the extra step here and in
    // UnloadGdiPlusLibrary.
    input.SuppressBackgroundThread = win::TRUE;
    gp::GdiplusStartupOutput output;
    win::ULONG_PTR token = 0;
    if (api.GdiplusStartup(&token, &input, &output) != gp::Ok) {
        win::FreeLibrary(library);
        return;
    }
    win::ULONG_PTR hookToken = 0;
    if (!output.NotificationHook || output.NotificationHook(&hookToken) != gp::Ok) {
        api.GdiplusShutdown(token);
        win::FreeLibrary(library);
        return;
    }
    state.library = library;
    state.token = token;
    state.hookToken = hookToken;
    state.unhook = output.NotificationUnhook;
    state.api = api;
    state.usable = true;
}

// Takes the steps of GdiPlusLoad in reverse. The entries are code of the loaded module, so unhook
// and shutdown must come before FreeLibrary. A second call finds neither the flag nor the library
// set and only resets the state again.
void UnloadGdiPlusLibrary()
{
    if (state.usable) {
        if (state.unhook) {
            state.unhook(state.hookToken);
        }
        state.api.GdiplusShutdown(state.token);
    }
    if (state.library) {
        win::FreeLibrary(state.library);
    }
    // Clears the table as well, which is how ~TuxGPImage sees that GDI+ is gone, and forgets the
    // PNG look-up.
    state = GdiPlusState{};
}

// clsid is written only when the result is 0; on failure it keeps the caller's value.
int GetEncoderClsid(std::string_view mimeType, gp::CLSID& clsid)
{
    if (!GdiPlusAvailable()) {
        return 1;
    }
    win::UINT count = 0;
    win::UINT size = 0;
    if (state.api.GdipGetImageEncodersSize(&count, &size) != gp::Ok || count == 0) {
        return 1;
    }
    // size counts the bytes of the records and of the strings they point to, so the element count
    // is rounded up: with a 76-byte record, 1000 bytes give (1000 + 75) / 76 = 14 elements, or
    // 1064 bytes. Only the first count elements are records; the rest is room for the strings.
    std::vector<gp::ImageCodecInfo> encoders(std::max<std::size_t>(count, (size + sizeof(gp::ImageCodecInfo) - 1) / sizeof(gp::ImageCodecInfo)));
    if (state.api.GdipGetImageEncoders(count, size, encoders.data()) != gp::Ok) {
        return 1;
    }
    for (win::UINT i = 0; i < count; ++i) {
        // MimeType points into the buffer, so the comparison must happen while encoders is alive.
        if (SameMimeType(encoders[i].MimeType, mimeType)) {
            clsid = encoders[i].Clsid;
            return 0;
        }
    }
    return 1;
}

// --- Images --------------------------------------------------------------------------------------------

void* TuxGPBase::operator new(std::size_t size)
{
    // Both entries are null until GDI+ is loaded, so creating an object earlier ends in bad_alloc.
    // For a 100-byte object and a 16-byte header, 116 bytes are requested and the object starts at
    // offset 16.
    const auto alloc = state.api.GdipAlloc;
    const FreeProc free = state.api.GdipFree;
    void* block = alloc && free ? alloc(size + kBlockHeader) : nullptr;
    if (!block) {
        throw std::bad_alloc();
    }
    *static_cast<FreeProc*>(block) = free;
    return static_cast<std::byte*>(block) + kBlockHeader;
}

void TuxGPBase::operator delete(void* pointer)
{
    if (!pointer) {
        return;
    }
    // Goes back over the header to the address the allocator gave out. A TuxGPNullImage does not
    // come here, since the virtual destructor makes delete pick that class's own operator.
    void* block = static_cast<std::byte*>(pointer) - kBlockHeader;
    (*static_cast<FreeProc*>(block))(block);
}

// Code holding this table can make images without knowing whether it belongs to TuxGPImage or
// TuxGPNullImage.
const TuxGPImageClass& TuxGPImage::Class()
{
    static const TuxGPImageClass cls{&TuxGPImage::CreateFromBitmap, &TuxGPImage::CreateFromBits, &TuxGPImage::CreateFromStream};
    return cls;
}

TuxGPImage::~TuxGPImage()
{
    // The entry is null after an unload, and the handle is then left alone. Disposal happens in
    // the body, before bits_ is destroyed, because the bitmap may still refer to that buffer.
    if (handle_ && state.api.GdipDisposeImage) {
        state.api.GdipDisposeImage(handle_);
    }
}

TuxGPImagePtr TuxGPImage::CreateFromBitmap(gui::TBitmap& bitmap)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    if (width < 1 || height < 1) {
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    win::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height asks for the rows from top to bottom, the order CreateFromBits expects; a
    // positive one would deliver the image upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits per pixel rows need no padding, so width * height values hold the image exactly:
    // 3 x 2 pixels take 6 values, or 24 bytes.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = win::BI_RGB;
    // The result is the number of scan lines copied; anything but height means an incomplete
    // buffer.
    if (win::GetDIBits(nullptr, bitmap.Handle(), 0, static_cast<win::UINT>(height), pixels.data(), &info, win::DIB_RGB_COLORS) != height) {
        return nullptr;
    }
    return CreateFromBits(width, height, pixels.data(), bitmap.PixelFormat() == gui::pf32bit);
}

TuxGPImagePtr TuxGPImage::CreateFromBits(int width, int height, const std::uint32_t* pixels, bool alphaPresent)
{
    // Availability is tested before the new below, which takes its memory from GDI+.
    if (!GdiPlusAvailable() || width < 1 || height < 1 || !pixels) {
        return nullptr;
    }
    TuxGPImagePtr image(new TuxGPImage);
    // GDI+ does not copy the memory passed to GdipCreateBitmapFromScan0; the bitmap works on bits_
    // itself. So the copy lives in the image, and bits_ must not be resized or reassigned while
    // handle_ exists.
    image->bits_.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!alphaPresent) {
        for (std::uint32_t& pixel : image->bits_) {
            // For example, 0x00102030 becomes 0xFF102030.
            pixel |= 0xFF000000u;
        }
    }
    gp::GpBitmap* bitmap = nullptr;
    if (state.api.GdipCreateBitmapFromScan0(width, height, width * 4, gp::PixelFormat32bppARGB, image->bits_.data(), &bitmap) != gp::Ok) {
        return nullptr;
    }
    image->handle_ = bitmap;
    return image;
}

TuxGPImagePtr TuxGPImage::CreateFromStream(rtl::TStream& stream)
{
    // The peek below needs 14 bytes from the current position: with 13 left this returns null,
    // with 14 it goes on.
    if (!GdiPlusAvailable() || stream.Size() - stream.Position() <= 13) {
        return nullptr;
    }
    char head[14] = {};
    const std::int64_t start = stream.Position();
    const bool peeked = stream.Read(head, sizeof head) == sizeof head;
    // Put back before the result is tested, so the decoders start where the caller stood and a
    // short read leaves the position unchanged.
    stream.SetPosition(start);
    if (!peeked) {
        return nullptr;
    }
    if (head[0] == 'B' && head[1] == 'M') {
        gui::TBitmap bitmap;
        // A stream that starts like a bitmap but fails to load gives null; only rtl::Exception is
        // turned into that, other exception types pass through.
        try {
            bitmap.LoadFromStream(stream);
        } catch (const rtl::Exception&) {
            return nullptr;
        }
        return CreateFromBitmap(bitmap);
    }
    gp::GpImage* loaded = nullptr;
    if (state.api.GdipLoadImageFromStream(&stream, &loaded) != gp::Ok || !loaded) {
        return nullptr;
    }
    TuxGPImagePtr image(new TuxGPImage);
    // bits_ stays empty here, which tells CloneImage to let GDI+ copy the image.
    image->handle_ = loaded;
    return image;
}

// 0 stands for both a missing image and a failed query; Height follows the same rule.
int TuxGPImage::Width() const
{
    win::UINT width = 0;
    return handle_ && state.api.GdipGetImageWidth(handle_, &width) == gp::Ok ? static_cast<int>(width) : 0;
}

int TuxGPImage::Height() const
{
    win::UINT height = 0;
    return handle_ && state.api.GdipGetImageHeight(handle_, &height) == gp::Ok ? static_cast<int>(height) : 0;
}

std::vector<std::uint32_t> TuxGPImage::Pixels() const
{
    const int width = Width();
    const int height = Height();
    // Also covers a null handle_, since both sizes are then 0.
    if (width < 1 || height < 1) {
        return {};
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    gp::BitmapData data;
    data.Width = static_cast<win::UINT>(width);
    data.Height = static_cast<win::UINT>(height);
    data.Stride = width * 4;
    data.PixelFormat = gp::PixelFormat32bppARGB;
    data.Scan0 = pixels.data();
    // The user-buffer flag makes GDI+ write into data.Scan0, the vector, instead of a buffer of
    // its own; the null rectangle means the whole image. The stride of width * 4 leaves no gaps
    // between rows.
    if (state.api.GdipBitmapLockBits(handle_, nullptr, gp::ImageLockModeRead | gp::ImageLockModeUserInputBuf,
                                     gp::PixelFormat32bppARGB, &data) != gp::Ok) {
        return {};
    }
    // A successful lock must be paired with an unlock; in read mode nothing is written back.
    state.api.GdipBitmapUnlockBits(handle_, &data);
    return pixels;
}

void TuxGPImage::SaveToStream(rtl::TStream& stream) const
{
    if (!handle_) {
        return;
    }
    // One look-up serves all images until an unload, and a negative answer is kept as well.
    if (!state.pngLooked) {
        state.hasPng = GetEncoderClsid("image/png", state.png) == 0;
        state.pngLooked = true;
    }
    if (state.hasPng) {
        state.api.GdipSaveImageToStream(handle_, &stream, &state.png, nullptr);
    }
}

TuxGPImagePtr TuxGPImage::CloneImage() const
{
    if (!handle_) {
        return nullptr;
    }
    if (!bits_.empty()) {
        // bits_ already has its final alpha, so true keeps it; false would turn transparent pixels
        // opaque. The clone gets its own buffer and can outlive this image.
        return CreateFromBits(Width(), Height(), bits_.data(), true);
    }
    gp::GpImage* clone = nullptr;
    if (state.api.GdipCloneImage(handle_, &clone) != gp::Ok) {
        return nullptr;
    }
    TuxGPImagePtr image(new TuxGPImage);
    image->handle_ = clone;
    return image;
}

// The factories ignore their arguments and return an empty object, not null, so creation works
// without GDI+ and Width and Height then give 0.
const TuxGPImageClass& TuxGPNullImage::Class()
{
    static const TuxGPImageClass cls{
        [](gui::TBitmap&) { return TuxGPImagePtr(new TuxGPNullImage); },
        [](int, int, const std::uint32_t*, bool) { return TuxGPImagePtr(new TuxGPNullImage); },
        [](rtl::TStream&) { return TuxGPImagePtr(new TuxGPNullImage); },
    };
    return cls;
}

// The base method would return null here, as there is no handle.
TuxGPImagePtr TuxGPNullImage::CloneImage() const { return TuxGPImagePtr(new TuxGPNullImage); }

namespace detail {

// Shut-downs run last to first, so units drawing with GDI+ must enlist after this call to be
// finished while it is still loaded.
void EnlistGdiPlusUnit() { uxUnitsLoader().EnlistUnit(&StartGdiPlusUnit, &UnloadGdiPlusLibrary); }

void EndGdiPlusUnit()
{
    // Read before the loader is freed, which would lose the answer. FinishUnits on a started
    // loader empties the list, and then nothing is owed.
    const bool owed = state.usable && loader && loader->Deferred() && loader->HasShutDowns();
    // The destructor runs the listed shut-downs if the loader was started.
    loader.reset();
    // Needed when the loader was absent or never started; after a normal finish the state is
    // already reset.
    UnloadGdiPlusLibrary();
    if (owed) {
        // Thrown only after the clean-up, so GDI+ is released in this case too.
        throw rtl::Exception("Need call uxFinalizeGDIPlus before free library!");
    }
}

}  // namespace detail

}  // namespace controls

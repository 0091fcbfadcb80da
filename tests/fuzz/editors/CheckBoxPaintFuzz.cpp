// Arbitrary check boxes drawn: state, null style, check state, border style, a glyph strip of any size and
// count, alignment, caption, bounds down to 0 x 0, in place or not, native or painted by a look-and-feel
// painter. The layout's rectangles lie inside the bounds, the strip's image lies inside the glyph, and the
// view info paints into a memory context.
#include "editors/Editors.h"
#include "editors/checkbox/clCheckBoxPainting.h"
#include "tests/fuzz/ControlsFuzz.h"
#include "tests/fuzz/FuzzInput.h"

#include "controls/graphics/clCanvas.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/painters/clOffice11Painter.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// An empty inner rectangle counts as inside wherever it lies, and IsRectEmpty also calls one empty
// whose right is at or before its left, or whose bottom is at or above its top. Shared edges pass,
// so a box filling the whole bounds is inside them.
bool Inside(const win::RECT& inner, const win::RECT& outer)
{
    return win::IsRectEmpty(&inner) || (inner.left >= outer.left && inner.top >= outer.top &&
                                         inner.right <= outer.right && inner.bottom <= outer.bottom);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartControlLibraries();
    // Runs once per process, on the first input. Exit handlers run last registered first, so
    // finalize comes ahead of any handler registered before this line.
    static const bool started = (editors::initialize(), std::atexit([] { editors::finalize(); }), true);
    (void)started;
    fuzz::ByteReader in(data, size);
    editors::TclCustomCheckBoxViewInfo info;
    // The order of the reads is the input's format: one more read here shifts every later field
    // and changes what saved inputs mean. The remainder bounds each value, so a byte of 255 gives
    // check state 3 and border style 3.
    info.state = editors::TclCheckBoxState(in.Byte() % 3);
    info.nullStyle = editors::TclCheckBoxNullValueShowingStyle(in.Byte() % 3);
    info.checkState = editors::TclCheckBoxCheckState(in.Byte() % 4);
    info.checkBorderStyle = editors::TclEditBorderStyle(in.Byte() % 7);
    info.alignment = gui::TAlignment(in.Byte() % 3);
    info.focused = in.Byte() & 1;
    info.transparent = in.Byte() & 1;
    info.nativeStyle = in.Byte() & 1;
    const controls::TclCustomLookAndFeelPainterClass painters[] = {nullptr,
                                                                    controls::TclUltraFlatLookAndFeelPainter::Class(),
                                                                    controls::TclOffice11LookAndFeelPainter::Class()};
    info.skinPainter = painters[in.Byte() % 3];
    gui::TBitmap glyph;
    const int glyphWidth = in.Byte() % 80;
    const int glyphHeight = in.Byte() % 40;
    glyph.SetSize(glyphWidth, glyphHeight);
    // The signed cast gives -128 to 127, so zero and negative counts are tried too; 0xFF becomes
    // -1.
    info.glyphCount = int(std::int8_t(in.Byte()));
    info.glyph = &glyph;
    // The division by glyphCount below relies on this being false for a count of zero.
    info.hasGlyph = editors::HasCheckGlyph(&glyph, info.glyphCount);
    if (info.hasGlyph) {
        const int index = editors::CheckImageIndex(info.state, info.checkState, in.Byte() & 1, info.glyphCount);
        const int imageWidth = glyphWidth / info.glyphCount;
        fuzz::Check(index >= 0 && index < info.glyphCount);
        // The division rounds down: a strip 79 wide with 4 images has images of 19, and the last
        // ends at 76, leaving three columns unused.
        fuzz::Check((index + 1) * imageWidth <= glyphWidth);
    }
    info.text = in.Text(24);
    info.textFlags = in.Byte() & 1 ? controls::clTextLeft | controls::clTextSingleLine | controls::clTextVCenter
                                   : controls::clTextLeft | controls::clTextWordBreak | controls::clTextTop;
    gui::TFont font;
    info.font = &font;
    // At most 199 by 59, which fits the 200 by 60 bitmap drawn on.
    info.bounds = {0, 0, in.Byte() % 200, in.Byte() % 60};
    info.clientRect = info.bounds;

    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    const win::HBITMAP bitmap = win::CreateBitmap(200, 60, 1, 32, nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, bitmap);
    gui::TCanvas canvas;
    canvas.SetHandle(dc);
    controls::TclCanvas clCanvas(&canvas);

    editors::TclCheckBoxLayoutParams layout;
    layout.clientRect = info.clientRect;
    // Fills layout.checkSize, which both the layout and the check after it read, so it has to come
    // first.
    editors::CheckImageSize(clCanvas, info.nativeStyle, &glyph, layout.checkSize, info.skinPainter, info.glyphCount);
    layout.alignment = info.alignment;
    layout.inPlace = in.Byte() & 1;
    layout.nativeStyle = info.nativeStyle;
    layout.offsetTop = in.Byte() % 4;
    layout.offsetBottom = in.Byte() % 4;
    // With a check size of 13 by 13 the box is checked from bounds of 17 by 17 upwards; in smaller
    // bounds it is only painted.
    editors::LayoutCheckRects(layout, info.textRect, info.checkBoxRect);
    // A box that fits the client rectangle with its margins lies inside it.
    if (layout.checkSize.cx + 4 <= info.bounds.right && layout.checkSize.cy + 4 <= info.bounds.bottom)
        fuzz::Check(Inside(info.checkBoxRect, info.bounds));
    info.borderOffset =
        editors::CheckImageInset(info.checkBorderStyle, info.nativeStyle, info.hasGlyph, info.skinPainter);
    if (info.focused && !win::IsRectEmpty(&info.textRect))
        info.focusRect = info.textRect;
    info.PaintContent(clCanvas);

    // The canvas lets go of the context before it is deleted, and the old bitmap goes back in
    // because a bitmap still selected into a context can't be deleted.
    canvas.SetHandle(nullptr);
    win::SelectObject(dc, old);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    return 0;
}

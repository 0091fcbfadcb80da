// The base, style and skin bar painters (the skin "Black" and a skin painter that no skin registered) drawing
// items, captions, separators, frames, marks, scroll arrows, edit parts, progress bars and toolbar
// backgrounds with random states, flags, texts (ampersands, up to 500 characters) and rectangles (empty,
// inverted, huge) into a 64 x 64 memory bitmap. Nothing may crash, and every call gives back the bitmap's
// selected objects, its colours, background mode and clip region, and the shared bar canvas.
#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/drawing/uxBarCanvas.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarSkinPainter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "bars/painters/uxBarXPPainter.h"
#include "controls/graphics/clCanvas.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/text/DrawText.h"
#include "tests/bars/support/TestBars.h"
#include "tests/bars/support/TestSubMenu.h"
#include "tests/fuzz/BarProgram.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

namespace {

using Program = fuzz::BarProgram<bars::TuxBarPainter>;

// The program with the skins loaded, as the program itself starts them.
Program& TheProgram()
{
    // The static below runs its comma expression once, on the first call: the units start, their
    // finish is registered for exit, and true is what the variable keeps. Later calls pass over
    // it, so the units are not started again for a new input.
    Program& program = fuzz::TheBarProgram<bars::TuxBarPainter>(300);
    // The skins end at exit before the class registry their start filled goes.
    static const bool skins = (controls::uxUnitsLoader().StartUnits(),
                               std::atexit([] { controls::uxUnitsLoader().FinishUnits(); }), true);
    (void)skins;
    return program;
}

// PainterOfName hands its result back through the second argument, which starts as null. The entry
// point calls TheProgram() before this, because the units' start has to come before the lookup by
// name.
controls::TclCustomLookAndFeelPainterClass Black()
{
    controls::TclCustomLookAndFeelPainterClass painter = nullptr;
    controls::clGetStylePainterRegistry()->PainterOfName("Black", painter);
    return painter;
}

// What a painter must give back of the context it drew on.
struct DCState {
    // GetClipRgn copies the clip into a region that must already exist, so an empty one is created
    // first. Members are initialized in the order they are declared, so clip has to stay declared
    // before hasClip. GetClipRgn returns 1 when there is a clip region; 0 (none) and -1 (error)
    // both leave hasClip false.
    explicit DCState(win::HDC dc)
        : pen(win::GetCurrentObject(dc, win::OBJ_PEN)),
          brush(win::GetCurrentObject(dc, win::OBJ_BRUSH)),
          font(win::GetCurrentObject(dc, win::OBJ_FONT)),
          bitmap(win::GetCurrentObject(dc, win::OBJ_BITMAP)),
          bkMode(win::GetBkMode(dc)),
          textColor(win::GetTextColor(dc)),
          bkColor(win::GetBkColor(dc)),
          clip(win::CreateRectRgn(0, 0, 0, 0)),
          hasClip(win::GetClipRgn(dc, clip) == 1)
    {
    }
    // The region is this object's own copy and is freed here; the pen, brush, font and bitmap
    // handles still belong to others. Copying is deleted because two copies would free the same
    // region twice.
    ~DCState() { win::DeleteObject(clip); }
    DCState(const DCState&) = delete;
    DCState& operator=(const DCState&) = delete;
    // Selected objects are compared by handle, so an equal pen created anew still counts as a
    // difference. Regions are compared by shape, since the two states hold separate copies.
    // Without a clip on either side both regions are just the empty ones from the constructor, and
    // the comparison is skipped.
    bool SameAs(const DCState& other) const
    {
        return pen == other.pen && brush == other.brush && font == other.font && bitmap == other.bitmap &&
               bkMode == other.bkMode && textColor == other.textColor && bkColor == other.bkColor &&
               hasClip == other.hasClip && (!hasClip || win::EqualRgn(clip, other.clip));
    }

    win::HGDIOBJ pen;
    win::HGDIOBJ brush;
    win::HGDIOBJ font;
    win::HGDIOBJ bitmap;
    int bkMode;
    win::COLORREF textColor;
    win::COLORREF bkColor;
    win::HRGN clip;
    bool hasClip;
};

// Two of the eight remainders give a far coordinate and use one byte; the others read a second
// byte and give -64 to 191, around the 64 x 64 bitmap. Bytes 2 and 70 give 6, while byte 8 alone
// gives -30000.
int Coordinate(fuzz::ByteReader& in)
{
    switch (in.Byte() % 8) {
    case 0:
        return -30000;
    case 1:
        return 30000;
    default:
        return int(in.Byte()) - 64;
    }
}

win::RECT Rect(fuzz::ByteReader& in)
{
    // A braced list is evaluated from left to right, so left, top, right and bottom come from the
    // input in that order. They are not sorted, which is how inverted rectangles arise.
    return {Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in)};
}

std::string Caption(fuzz::ByteReader& in)
{
    std::string text = in.Text(40);
    // The ampersand goes into the middle: "abcd" becomes "ab&cd", and an empty text becomes a lone
    // "&".
    if (in.Byte() % 4 == 0) {
        text.insert(text.size() / 2, "&");
    }
    if (in.Byte() % 8 == 0) {
        // The first character is repeated 500 times, after the ampersand may have gone in. A
        // one-letter text such as "a" has become "&a" by then, so the long text is made of
        // ampersands. 'W' stands in when there is no character to repeat.
        text = std::string(500, text.empty() ? 'W' : text.front());
    }
    return text;
}

// The parameters belong to the control and keep their values between steps, so the fields set here
// are overwritten before each drawing. TargetCanvas is left to the caller. Remainders keep the
// enum casts within small ranges, and the order of the reads decides what a given input means.
void FillParams(bars::TuxBarButtonLikeControlDrawParams& params, fuzz::ByteReader& in)
{
    const std::uint8_t flags = in.Byte();
    const std::uint8_t more = in.Byte();
    params.SizeClass = bars::ItemViewSize(in.Byte() % 3);
    params.PaintKind = bars::ItemPaintKind(in.Byte() % 3);
    params.ContentParts = bars::ItemContentParts(in.Byte() % 4);
    params.CaptionText = Caption(in);
    // An even byte leaves the text empty and takes nothing more from the input; an odd one is
    // followed by the bytes of a caption. The same holds for the shortcut text.
    params.DescriptionText = in.Byte() % 2 ? Caption(in) : std::string();
    params.ShortCutText = in.Byte() % 2 ? Caption(in) : std::string();
    params.ShowEnabled = flags & 1;
    params.ShowSelected = flags & 2;
    params.ShowDroppedDown = flags & 4;
    params.HasDropDown = flags & 8;
    params.ShowPressed = flags & 16;
    params.SelectedByKeyboard = flags & 32;
    // Gives -1 to 5.
    params.HotPart = int(in.Byte() % 7) - 1;
    params.ButtonDown = more & 1;
    params.ButtonPressed = more & 2;
    params.FlatDroppedLook = more & 4;
    params.IsButtonControl = more & 8;
    params.DropDownEnabledFlag = more & 16;
    params.DrawnDown = more & 32;
    params.KeepTextColor = more & 64;
    params.LoweredFlag = more & 128;
    params.GrayScaled = in.Byte() % 2;
    params.NoArrowIndent = in.Byte() % 2;
    // The arrow is -5 to 34 wide and 0 to 19 high, and the glyph extent below runs from -5 to 64
    // both ways, so zero and negative sizes reach the painters too.
    params.ArrowSize = {int(in.Byte() % 40) - 5, int(in.Byte() % 20)};
    params.ToolbarGlyphExtent = {int(in.Byte() % 70) - 5, int(in.Byte() % 70) - 5};
}

// One call is one step: the rectangle, a flag byte and the choice of case are read first, then
// whatever more the case needs. Bits of the flag byte are reused with another meaning in each
// case. What a case changes on the bar, the menu or the canvas must be put back before it ends,
// because the next step uses the same objects.
void Draw(const bars::TuxBarPainter& painter, barstest::TestBarControl* bar, barstest::TestSubMenu* menu,
          bars::TuxBarItemControl* control, bars::TuxBarButtonLikeControlDrawParams& params,
          controls::TclCanvas& canvas, fuzz::ByteReader& in)
{
    const win::HDC dc = canvas.GetDCHandle();
    const win::RECT rect = Rect(in);
    const std::uint8_t flag = in.Byte();
    switch (in.Byte() % 16) {
    case 0:
        // There is no canvas argument here: the caller has pointed params.TargetCanvas at the
        // bitmap's canvas.
        painter.DrawButtonControl(params, rect);
        break;
    case 1:
        // The remainder and the switches come from the same byte: 5 gives 2 for the remainder and
        // sets the switch of bit 4, with the others off.
        painter.DrawCaptionText(control, dc, params.CaptionText, rect, flag % 3, flag & 4, flag & 8, flag & 16,
                                flag & 32, flag & 64, in.Byte() % 2 ? win::DT_SINGLELINE : 0);
        break;
    case 2:
        // The painter is also given a null bar when bit 0 is clear; the brush still comes from the
        // real one.
        painter.DrawBarSeparator(flag & 1 ? bar : nullptr, dc, flag & 2 ? bars::slHorizontal : bars::slVertical,
                                 bar->DefaultBarBrush(), rect);
        break;
    case 3:
        painter.DrawSubMenuFrame(menu, dc, rect);
        painter.DrawSubMenuInnerFrame(menu, dc, menu->BackgroundBrush(), rect);
        menu->SetDetachCaptionSelected(flag & 1);
        painter.DrawDetachCaption(menu, dc, rect);
        // The menu serves later steps as well, so the selected state is taken off again.
        menu->SetDetachCaptionSelected(false);
        break;
    case 4:
        painter.DrawMarkDropArrow(bar, dc, rect);
        painter.DrawMarkGlyphs(bar, dc, rect);
        painter.DrawMarkChevrons(bar, dc, rect.left, rect.top);
        painter.DrawBarMark(bar, &canvas, rect, bars::TuxBarElementState(flag % 3));
        break;
    case 5: {
        painter.DrawCustomColorButton(params, rect);
        painter.DrawColorBoxFrame(params, rect);
        // rect is const and used again below, so DrawEditFrame gets a copy of its own.
        win::RECT frame = rect;
        painter.DrawEditFrame(params, frame);
        painter.DrawEditCaptionPart(params);
        // Caption and glyph leave their rectangles out of the clip for the item's later drawing; the
        // item's painter gives the clip back once the item is done.
        const int saved = win::SaveDC(dc);
        painter.DrawEditCaptionText(params, rect);
        painter.DrawEditContent(params, rect);
        // RestoreDC puts back the selected objects, colours and mode along with the clip, so the
        // caller's comparison does not see what the two calls above leave behind. Calls that must
        // clean up after themselves belong outside this pair.
        win::RestoreDC(dc, saved);
        break;
    }
    case 6:
        painter.DrawSpinButton(params, rect, bars::TuxBarSpinButton(flag % 2));
        painter.FillSpinButtonsBack(params, rect);
        break;
    case 7: {
        bars::TuxBarProgressControlDrawParams progress(control);
        progress.TargetCanvas = &canvas;
        progress.PaintKind = params.PaintKind;
        progress.Smooth = flag & 1;
        // The three values are read independently from -128 to 127, so Max may lie below Min and
        // Position outside both.
        progress.Min = int(in.Byte()) - 128;
        progress.Max = int(in.Byte()) - 128;
        progress.Position = int(in.Byte()) - 128;
        // Multiplying by 0x010101 copies the byte into all three colour parts: 0x80 gives the grey
        // 0x808080.
        painter.DrawProgressBar(progress, rect, gui::TColor(in.Byte() * 0x010101));
        break;
    }
    case 8:
        painter.DrawDateNavigatorButton(nullptr, dc, flag & 1, params.CaptionText, rect);
        break;
    case 9:
        painter.FillBarControlBackground(bar, dc, rect, Rect(in), bar->DefaultBarBrush(), gui::clNone);
        painter.FillDockedBarBackground(bar, dc, rect, Rect(in), bar->DefaultBarBrush(), gui::clNone);
        painter.DrawDockedBarFrame(bar, dc, rect);
        painter.DrawMarkBackground(bar, dc, rect, bars::TuxBarElementState(flag % 3));
        break;
    case 10: {
        painter.DrawSubMenuGroupSeparator(menu, control, rect, &canvas);
        painter.DrawEtchedSeparatorLine(&canvas, rect);
        painter.DrawExpandButtonBackground(menu, dc, flag & 1, rect);
        painter.DrawExpandChevrons(menu, dc, flag & 1, rect);
        // The expand button draws on the menu's own canvas and leaves itself out of its clip.
        controls::TclCanvas* menuCanvas = menu->GetCanvas();
        // This canvas is not the bitmap's, so the caller's comparison does not cover its clip; the
        // push and pop keep it from building up over the steps.
        menuCanvas->PushClipRegion();
        painter.DrawSubMenuExpandButton(menu, rect, flag & 1);
        menuCanvas->PopClipRegion();
        // CalcQuickCustCheckRect works on this copy, and what it leaves there is passed to the
        // drawing call after it; rect itself stays as the second rectangle.
        win::RECT check = rect;
        int width = 0;
        painter.CalcQuickCustCheckRect(control, dc, flag & 2, width, check);
        painter.DrawQuickCustCheck(bar, dc, flag & 2, check, rect);
        break;
    }
    case 11:
        painter.DrawGlyphWithFrame(control, dc, rect, Rect(in));
        painter.PlaceAndDrawGlyph(control, dc, rect);
        break;
    case 12:
        painter.DrawGlyphFrame(control, dc, flag & 1, flag & 2, flag & 4, flag & 8, flag & 16, flag & 32,
                               bars::ItemPaintKind(in.Byte() % 3), flag & 64, bar->DefaultBarBrush(), rect);
        painter.DrawSubMenuItemBackground(params, rect);
        break;
    case 13:
        painter.DrawFloatingCaption(bar, dc, bar->DefaultBarBrush(), Rect(in), rect);
        painter.DrawFloatingCaptionButtonBack(bar, dc, bars::TuxBarElementState(flag % 3), rect);
        break;
    case 14:
        painter.DrawBarSizeGripArea(bar, dc, bar->DefaultBarBrush(), rect);
        painter.FillSizeGripStrip(bar, dc, bar->DefaultBarBrush(), rect);
        painter.FillScrollButtonBackground(menu, &canvas, flag & 1);
        {
            // The group line above the last item shown is kept from later fills like the arrow.
            const int saved = win::SaveDC(dc);
            painter.DrawScrollButtonSeparator(menu, &canvas, flag & 1);
            win::RestoreDC(dc, saved);
        }
        break;
    // Only the remainder 15 comes here, since 0 to 14 have cases of their own.
    default: {
        painter.DrawScreenTipBackground(&canvas, rect);
        painter.DrawScreenTipFooterLine(&canvas, rect);
        painter.DrawInPlaceSubItem(params, rect);
        // The arrow leaves its triangle out of the clip for the button's later fills; the button's
        // painter gives the clip back once the button is done.
        const int saved = win::SaveDC(dc);
        painter.DrawScrollArrow(menu, &canvas, bars::TuxBarArrowDirection(flag % 4), gui::clBtnText, rect);
        win::RestoreDC(dc, saved);
        painter.DrawSeparatorItem(params, rect);
        win::RECT borders{};
        // Called with no bar at all. The borders are not compared with anything; the call just has
        // to return.
        painter.CalcBarNonClientBorders(nullptr, bars::TuxBarDockingStyle(flag % 5), borders, flag & 8);
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Program& program = TheProgram();
    fuzz::ByteReader in(data, size);
    const bars::TuxBarPainter base;
    const bars::TuxBarSkinPainter skinned(Black());
    const bars::TuxBarSkinPainter unregistered(nullptr);
    // The array owns the five style painters and the list below borrows them beside the three on
    // the stack. All of them are declared before the bar and the menu are made and last until the
    // function returns, after both have been deleted.
    const std::unique_ptr<bars::TuxBarPainter> styles[] = {
        bars::TuxBarStandardPainter::Class()->Create(nullptr), bars::TuxBarEnhancedPainter::Class()->Create(nullptr),
        bars::TuxBarFlatPainter::Class()->Create(nullptr), bars::TuxBarOffice11Painter::Class()->Create(nullptr),
        bars::TuxBarXPPainter::Class()->Create(nullptr)};
    const bars::TuxBarPainter* painters[] = {&base,           &skinned,         &unregistered,    styles[0].get(),
                                             styles[1].get(), styles[2].get(), styles[3].get(), styles[4].get()};

    auto links = std::make_unique<barstest::TestItemLinks>(program.manager);
    auto* item = new bars::TuxBarButton(program.form);
    item->SetButtonStyle(bars::TuxBarButtonStyle(in.Byte() % 4));
    item->SetGlyphLayout(bars::TuxBarGlyphLayout(in.Byte() % 4));
    item->Glyph()->SetSize(in.Byte() % 40, in.Byte() % 40);
    // Gives -1 to 2.
    item->SetImageIndex(int(in.Byte() % 4) - 1);
    // The control class decides what control the link gets, and the loop below draws only with
    // parameters that are of the button-like type.
    links->Add(item, 40, 22)->controlClass = &bars::TuxBarButtonControl::StaticClass();
    auto menuLinks = std::make_unique<barstest::TestItemLinks>(program.manager);
    auto* bar = new barstest::TestBarControl(program.manager, links.get(), const_cast<bars::TuxBarPainter*>(&base));
    bar->vertical = in.Byte() % 2;
    bar->SetParent(program.form);
    bar->SetBounds(0, 0, 200, 30);
    bar->SetDockingStyle(bars::TuxBarDockingStyle(in.Byte() % 5));
    bar->SetVisible(true);
    auto* menu = new barstest::TestSubMenu(program.manager, menuLinks.get(), nullptr);
    menu->SetParent(program.form);
    menu->SetBounds(0, 40, 120, 100);
    menu->SetPainter(const_cast<bars::TuxBarPainter*>(&base));
    program.driver->Pump();
    // Fetched after the pump; a null control makes the loop below end before its first step.
    bars::TuxBarItemControl* control = links->Link(0)->Control();

    gui::TBitmap bitmap;
    bitmap.SetSize(64, 64);
    controls::TclCanvas canvas(bitmap.Canvas());
    const win::HDC dc = canvas.GetDCHandle();
    if (in.Byte() % 2) {
        // The left and top edges are at most 63, so the region keeps at least one pixel.
        // SelectClipRgn works on a copy, which is why the region can be deleted right after.
        const win::HRGN clip = win::CreateRectRgn(int(in.Byte() % 64), int(in.Byte() % 64), 64, 64);
        win::SelectClipRgn(dc, clip);
        win::DeleteObject(clip);
    }
    // The depth before the first step is the measure for all of them: a painter that takes the
    // shared canvas and does not give it back leaves the depth higher.
    const int depth = bars::uxBarCanvasInstance()->Depth();
    for (int step = 0; step < 32 && in.More() && control; ++step) {
        const bars::TuxBarPainter& painter = *painters[in.Byte() % std::size(painters)];
        // The bar follows the painter of the step, while the menu keeps the base painter set
        // above, whichever painter draws it.
        bar->SetPainter(const_cast<bars::TuxBarPainter*>(&painter));
        auto* buttonParams = dynamic_cast<bars::TuxBarButtonLikeControlDrawParams*>(&control->DrawParams());
        if (!buttonParams) {
            break;
        }
        bars::TuxBarButtonLikeControlDrawParams& params = *buttonParams;
        FillParams(params, in);
        params.TargetCanvas = &canvas;
        // Taken after the parameters are filled, so that the comparison covers nothing but the
        // drawing. The second state is a temporary and frees its region at the end of the check.
        const DCState before(dc);
        Draw(painter, bar, menu, control, params, canvas, in);
        fuzz::Check(DCState(dc).SameAs(before));
        fuzz::Check(bars::uxBarCanvasInstance()->Depth() == depth);
    }
    // The menu and the bar were made with pointers to the link lists, and the links refer to the
    // item, so they go in that order. The form and the manager come from TheProgram() and are not
    // deleted here.
    delete menu;
    delete bar;
    links.reset();
    menuLinks.reset();
    delete item;
    program.driver->Pump();
    return 0;
}

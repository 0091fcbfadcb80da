// The content of a tab: where its image and caption go, from the painter's margins, and their drawing
// (vertical captions through a cached bitmap turned a quarter).

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clTextFitting.h"
#include "controls/pagecontrol/clPCPainters.h"

#include "controls/pagecontrol/clPCImageList.h"

#include "controls/graphics/clBitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/DrawText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pagecontrol {

namespace {

// AdjustMargins exchanges the top and bottom margins for these orientation codes.
bool SwapsForCode(int code) { return code == 5 || code == 7 || code == 10; }

// An interval of the across axis of a tab, for a content item of the given thickness.
struct Span {
    // The interval is half open: to is one past the last pixel, so to - from is the thickness.
    int from = 0;
    int to = 0;
};

// Where an image or a caption lies across the tab: centred between the margins.
Span AcrossSpan(const win::RECT& r, const win::RECT& m, TclPCCaptionDirection direction, int thickness)
{
    // The margins are named for a horizontal caption and turn with it: the top margin is measured
    // from the left edge for bottom-to-top captions and from the right edge for top-to-bottom
    // ones.
    switch (direction) {
    case cdHorizontal: {
        // For a tab from 0 to 24 with margins 3 and 2 and a thickness of 13, top is 3 + (22 - 3 -
        // 13) / 2 = 6 and the span is 6 to 19.
        const int top = r.top + m.top + ((r.bottom - m.bottom) - (r.top + m.top) - thickness) / 2;
        return {top, top + thickness};
    }
    case cdBottomToTop: {
        const int left = r.left + m.top + ((r.right - m.bottom) - (r.left + m.top) - thickness) / 2;
        return {left, left + thickness};
    }
    default: {
        const int space = (r.right - m.top) - (r.left + m.bottom);
        // Halving from the right edge leaves an odd pixel on the left, which is the caption's
        // lower side, just as the other two directions leave it at the caption's lower side.
        const int right = (r.right - m.top) - (space - thickness) / 2;
        return {right - thickness, right};
    }
    }
}

// The rectangle of an interval [from, to) along the caption (from the caption's start) and across.
win::RECT Place(const win::RECT& r, TclPCCaptionDirection direction, int from, int to, const Span& across)
{
    // A bottom-to-top caption starts at the lower edge, so its interval is counted upwards: with
    // r.bottom at 100, the interval 4 to 20 becomes top 80 and bottom 96.
    switch (direction) {
    case cdHorizontal:
        return {r.left + from, across.from, r.left + to, across.to};
    case cdBottomToTop:
        return {across.from, r.bottom - to, across.to, r.bottom - from};
    default:
        return {across.from, r.top + from, across.to, r.top + to};
    }
}

// Whether nothing of a caption beginning with one accelerator mark fits: the platform writes the
// shortened text back without prefix marks and no longer than the caption.
bool OnlyEllipsisShown(const std::string& caption, const std::string& shortened)
{
    // A doubled mark stands for a literal ampersand and is not an accelerator, so such captions
    // are excluded.
    const bool singleMark = caption.size() >= 2 && caption[0] == '&' && caption[1] != '&';
    // The comparison takes just as many dots as the shortened text has characters, so one, two or
    // three dots alone are accepted.
    return singleMark && !shortened.empty() && std::string("...").compare(0, shortened.size(), shortened) == 0
           && shortened.size() <= 3;
}

}  // namespace

// Shifts the content across the tab. Raising one margin and lowering the other by the same amount
// moves the centre by one pixel and leaves the space between them unchanged.
void TclPCCustomPainter::AdjustMargins(int visibleIndex, win::RECT& margins)
{
    TclCustomTabControl* control = Control();
    const TclPCCaptionDirection direction = control->CaptionDirection();
    if (ClassRef()->HasPressedTabState()) {
        const bool active = UseActiveTabMetrics(visibleIndex);
        // For top-to-bottom captions the top margin lies on the right, so a larger one pushes the
        // content left. Applying it to the inactive tab therefore makes the active one sit a pixel
        // further right, as with the other vertical direction.
        if (direction == cdTopToBottom ? !active : active) {
            margins.top += 1;
            margins.bottom -= 1;
        }
    } else if (control->Rotate()) {
        margins.top = 0;
        margins.bottom = 0;
    }
    // This comes last so that it exchanges the margins with the adjustments above already in them.
    if (ClassRef()->MovesActiveRowToFrame()
        && SwapsForCode(ParentInfo().VisibleTab(visibleIndex)->ContentOrientationCode())) {
        std::swap(margins.top, margins.bottom);
    }
}

// dw is the space before the content and dh the space after it, counted in the direction the
// caption reads.
void TclPCCustomPainter::AdjustOffsets(int visibleIndex, TclPCDistance& offsets, bool forImageOnly)
{
    const int code = ParentInfo().VisibleTab(visibleIndex)->ContentOrientationCode();
    if (IsNativePainting() && (code == 2 || code == 9 || code == 12)) {
        std::swap(offsets.dw, offsets.dh);
    }
    const bool bottomToTop = Control()->CaptionDirection() == cdBottomToTop && !IsNativePainting();
    // Moves pressed content one pixel right or down. A bottom-to-top caption starts at the lower
    // edge, so moving it down means less space before it, hence the opposite signs.
    if (ClassRef()->HasPressedTabState() && UseActiveTabMetrics(visibleIndex)) {
        offsets.dw += bottomToTop ? -1 : 1;
        offsets.dh += bottomToTop ? 1 : -1;
    }
    // A bottom-to-top caption in a control with images sits one pixel further from its start. On a
    // pressed tab this cancels the -1 and +1 applied just above. Tabs that show an image alone are
    // left out.
    if (!forImageOnly && ClassRef()->HasPressedTabState() && HasImages() && bottomToTop) {
        offsets.dw += 1;
        offsets.dh -= 1;
    }
}

// Measures with the canvas, so the tab's font must have been selected before the call. Both
// rectangles start empty, and one that stays empty tells the caller that there is nothing to draw.
void TclPCCustomPainter::CalculateTabContentRects(int visibleIndex, win::RECT& imageRect, win::RECT& textRect)
{
    imageRect = {};
    textRect = {};
    TclCustomTabControl* control = Control();
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const bool native = IsNativePainting();
    const TclPCCaptionDirection direction = native ? cdHorizontal : control->CaptionDirection();
    const bool hasImages = HasImages();
    const bool tabImage = HasTabImage(visibleIndex);
    const std::string& caption = tab->Caption();

    win::RECT r = tab->FullRect();
    // Native painting lays the tab out as if it were horizontal and started at 0,0, because the
    // content goes into the tab's own bitmap. Width and height change places when the real caption
    // is vertical.
    if (native) {
        int width = r.right - r.left;
        int height = r.bottom - r.top;
        if (control->CaptionDirection() != cdHorizontal) {
            std::swap(width, height);
        }
        r = {0, 0, width, height};
    }
    const win::SIZE imageSize = GetRotatedImageSize();
    const bool horizontal = direction == cdHorizontal;
    const int imageAcross = horizontal ? imageSize.cy : imageSize.cx;
    const int imageAlong = horizontal ? imageSize.cx : imageSize.cy;
    const int extent = horizontal ? r.right - r.left : r.bottom - r.top;

    Span imageAcrossSpan;
    if (tabImage) {
        win::RECT margins{};
        GetTabImageAreaMargins(visibleIndex, margins);
        AdjustMargins(visibleIndex, margins);
        imageAcrossSpan = AcrossSpan(r, margins, direction, imageAcross);
    }
    if (caption.empty()) {
        if (!tabImage) {
            return;
        }
        TclPCDistance offsets;
        GetTabImageOnlyOffset(visibleIndex, offsets);
        AdjustOffsets(visibleIndex, offsets, true);
        const int space = extent - offsets.dw - offsets.dh;
        int from = offsets.dw + (space - imageAlong) / 2;
        // With an extent of 51, offsets of 4 and an image of 16, from would be 17. Here it becomes
        // 18 counted from the bottom, which leaves 17 pixels above the image and 18 below.
        if (direction == cdBottomToTop && ClassRef()->HasPressedTabState()) {
            // Centred from the top: the odd pixel goes to the bottom.
            from = extent - (offsets.dh + (space - imageAlong) / 2) - imageAlong;
        }
        imageRect = Place(r, direction, from, from + imageAlong, imageAcrossSpan);
        return;
    }

    controls::TclCanvas& canvas = Canvas();
    win::RECT textMargins{};
    GetTabTextAreaMargins(visibleIndex, textMargins);
    AdjustMargins(visibleIndex, textMargins);
    // A fixed sample gives the same line height for captions in the same font, whatever letters
    // they contain.
    const int textHeight = canvas.MeasureTextHeight("Zg");
    const Span textAcrossSpan = AcrossSpan(r, textMargins, direction, textHeight);

    TclPCDistance margins;
    GetTabContentMargins(visibleIndex, margins);
    AdjustOffsets(visibleIndex, margins, false);
    int available = extent - margins.dw - margins.dh;
    // On rotated tabs the image's room is reserved even for a tab without an image, provided the
    // control has images.
    const bool imageColumn = tabImage || (hasImages && control->Rotate());
    const int imagePart =
        imageColumn ? GetImageTextDistance(visibleIndex) + 2 * control->ImageBorder() + imageAlong : 0;
    win::RECT measured{0, 0, 0, 0};
    controls::clDrawAnsiText(canvas.GetDCHandle(), caption, measured, -1, win::DT_SINGLELINE | win::DT_CALCRECT);
    // Tested against the ordinary margins: an extent of 80 with margins 4 and 4 and an image part
    // of 22 leaves 50, so a caption 60 wide is truncated.
    const bool truncated = available - imagePart < measured.right - measured.left;
    if (truncated) {
        GetTruncatedTabContentMargins(visibleIndex, margins);
        // The margins have just been fetched anew, so the pressed and direction offsets have to be
        // applied again.
        AdjustOffsets(visibleIndex, margins, false);
        available = extent - margins.dw - margins.dh;
    }

    int textWidth = 0;
    const int room = available - imagePart;
    if (room > 0) {
        // DT_MODIFYSTRING makes the platform write the shortened text into its argument, so it
        // gets a terminated copy and the tab's caption stays untouched.
        std::vector<char> buffer(caption.begin(), caption.end());
        buffer.push_back('\0');
        win::RECT fit{0, 0, room, textHeight};
        win::DrawTextA(canvas.GetDCHandle(), buffer.data(), -1, &fit,
                       win::DT_SINGLELINE | win::DT_END_ELLIPSIS | win::DT_MODIFYSTRING | win::DT_CALCRECT);
        textWidth = fit.right - fit.left;
        // A caption that still does not fit, or that would show nothing but dots, is dropped; the
        // image can still be placed.
        if (textWidth > room || OnlyEllipsisShown(caption, std::string(buffer.data()))) {
            textWidth = 0;
        }
    }
    if (imagePart + textWidth <= 0) {
        return;
    }

    const bool rotatedImages = hasImages && control->Rotate();
    int position = margins.dw;
    // Unrotated, image and caption are centred as one block; with rotated images the image stays
    // at the start and the caption is centred in the rest. With an extent of 100, margins of 4, an
    // image part of 22 and a text of 40, the block starts at 19 or 4, yet the text starts at 41
    // either way. Truncated content begins at the start margin.
    if (!truncated && !rotatedImages) {
        position += (available - (imagePart + textWidth)) / 2;
    }
    if (tabImage) {
        const int from = position + control->ImageBorder();
        imageRect = Place(r, direction, from, from + imageAlong, imageAcrossSpan);
    }
    position += imagePart;
    if (!truncated && rotatedImages) {
        position += ((extent - margins.dh) - position - textWidth) / 2;
    }
    textRect = Place(r, direction, position, position + textWidth, textAcrossSpan);
}

void TclPCCustomPainter::PaintTabImageAndText(int visibleIndex)
{
    TclCustomTabControl* control = Control();
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    controls::TclCanvas& canvas = Canvas();
    layoutVisibleIndex_ = visibleIndex;
    // The font comes before the layout, which measures with it, and the rectangles are stored
    // before the drawing, because a style's caption background may read the text rectangle back.
    PrepareTabCanvasFont(visibleIndex, canvas);
    win::RECT imageRect{};
    win::RECT textRect{};
    CalculateTabContentRects(visibleIndex, imageRect, textRect);
    StoreTabImageAndTextRects(visibleIndex, imageRect, textRect);
    const gui::TColor bodyColor = GetTabBodyColor(visibleIndex);
    const bool selectable = tab->IsSelectable();

    const int imageIndex = control->GetTabImageIndex(tab->Index());
    if (imageIndex != -1 && !controls::clRectHasNoArea(imageRect)) {
        gui::TCanvas* target = IsNativePainting() ? tab->PaintBitmap()->Canvas() : canvas.Canvas();
        control->ImageList()->Draw(target, imageRect.left, imageRect.top, selectable, bodyColor, imageIndex);
    }
    if (!tab->Caption().empty() && !controls::clRectHasNoArea(textRect)) {
        DrawCaption(visibleIndex, textRect, selectable);
    }
    // Image and caption are cut out of the clip region, so the tab background can be filled
    // afterwards without covering them. Only the part inside the tab's visible rectangle is
    // excluded.
    if (!IsNativePainting()) {
        const win::RECT visible = tab->VisibleRect();
        for (const win::RECT& rect : {imageRect, textRect}) {
            win::RECT part{};
            if (win::IntersectRect(&part, &rect, &visible)) {
                canvas.ExcludeFromClip(part);
            }
        }
    }
}

void TclPCCustomPainter::DrawCaption(int visibleIndex, const win::RECT& textRect, bool selectable)
{
    TclCustomTabControl* control = Control();
    TclTab* tab = ParentInfo().VisibleTab(visibleIndex);
    const TclPCCaptionDirection direction = control->CaptionDirection();
    const int width = textRect.right - textRect.left;
    const int height = textRect.bottom - textRect.top;
    if (IsNativePainting()) {
        gui::TBitmap* bitmap = tab->PaintBitmap();
        // RenderCaption copies the font itself only when painting is not native, so the tab's
        // bitmap needs it set here.
        bitmap->Canvas()->SetFont(Canvas().GetCanvasFont());
        RenderCaption(bitmap, textRect, visibleIndex, selectable);
        return;
    }
    if (direction != cdHorizontal) {
        // The bitmap is created with the sides exchanged, drawn horizontally and then turned to
        // fit textRect. It is reused while the tab holds it, so whatever changes the caption, its
        // font or its colours has to drop it, or the old picture appears again.
        if (!tab->RotatedCaptionBitmap()) {
            auto bitmap = std::make_unique<controls::TclBitmap>(height, width);
            RenderCaption(bitmap.get(), win::RECT{0, 0, height, width}, visibleIndex, selectable);
            controls::TclCanvas::RotateFlipBitmap(bitmap.get(), direction == cdBottomToTop ? 1 : 2, false);
            tab->SetRotatedCaptionBitmap(std::move(bitmap));
        }
        Canvas().DrawGraphic(textRect.left, textRect.top, tab->RotatedCaptionBitmap());
        return;
    }
    controls::TclBitmap bitmap(width, height);
    RenderCaption(&bitmap, win::RECT{0, 0, width, height}, visibleIndex, selectable);
    Canvas().DrawGraphic(textRect.left, textRect.top, &bitmap);
}

void TclPCCustomPainter::RenderCaption(gui::TBitmap* bitmap, const win::RECT& rect, int visibleIndex, bool selectable)
{
    controls::TclCanvas& source = Canvas();
    gui::TCanvas* target = bitmap->Canvas();
    if (!IsNativePainting()) {
        target->SetFont(source.GetCanvasFont());
        target->SetPen(source.GetCanvasPen());
        target->SetBrush(source.GetCanvasBrush());
        target->Brush()->SetColor(GetTabBodyColor(visibleIndex));
        target->Brush()->SetStyle(gui::bsSolid);
        target->FillRect(rect);
    }
    // Lets a style put its own background behind the text. It must come after the solid fill,
    // which would hide it, and before the caption.
    FillTabTextBitmap(bitmap, rect, visibleIndex);
    // With a clear brush the text does not paint over the background just laid down.
    target->Brush()->SetStyle(gui::bsClear);
    controls::TclCanvas canvas(target);
    const std::string& caption = ParentInfo().VisibleTab(visibleIndex)->Caption();
    if (selectable) {
        DrawTabText(canvas, caption, visibleIndex, rect);
        return;
    }
    const gui::TColor color = target->Font()->Color();
    // Embossed disabled text is drawn twice: a light copy one pixel right and down, then the
    // shadow-coloured text over it. Without embossing a single light caption is drawn. The font's
    // former colour is put back afterwards.
    target->Font()->SetColor(gui::clBtnHighlight);
    if (HasEmbossedDisabledText()) {
        DrawTabText(canvas, caption, visibleIndex, controls::clRectShift(rect, 1, 1));
        target->Font()->SetColor(gui::clBtnShadow);
    }
    DrawTabText(canvas, caption, visibleIndex, rect);
    target->Font()->SetColor(color);
}

}  // namespace pagecontrol

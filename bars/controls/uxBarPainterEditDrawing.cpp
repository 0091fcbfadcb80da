// Edit-like items as every painter draws them while they are idle: the caption part beside the edit box,
// the box's frame, the glyph area and the text the box shows. While the user edits, a real edit window
// covers the text area and only the rest is drawn here.

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarPainterHelpers.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarWindowItems.h"

#include "controls/lookandfeel/clPainterDrawing.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/Region.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/text/DrawText.h"

#include <algorithm>

#include <string>
#include <vector>

namespace bars {
using detail::BarOf;
using detail::HasArea;
using detail::SavedClip;

namespace {

// Both values index the list that PartRects returns, and CalcEditCaptionOffsets compares its part
// argument with them, so the numbers must match the order in which the control stores its parts.
constexpr int kGlyphPart = 1;
constexpr int kCaptionPart = 2;

bool EditOnSubMenu(const TuxBarItemControlDrawParams& drawParams) { return drawParams.PaintKind == ipkMenu; }

// A part the control does not list comes back as an empty rectangle. The drawing steps test
// HasArea first, so a missing glyph or caption is skipped instead of being read past the end of
// the list. OwnerControl must not be null here; the callers check it through BarOf.
win::RECT EditPartOf(const TuxBarItemControlDrawParams& drawParams, int part)
{
    const std::vector<win::RECT>& parts = drawParams.OwnerControl->PartRects();
    return std::size_t(part) < parts.size() ? parts[std::size_t(part)] : win::RECT{};
}

void ExcludeEditPart(win::HDC dc, const win::RECT& rect)
{
    if (HasArea(rect)) {
        win::ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
}

// The brush behind an edit's caption: the selection's while the edit is selected on a menu.
win::HBRUSH EditCaptionBackBrush(const TuxBarItemControlDrawParams& drawParams, TCustomuxBarControl* bar)
{
    return EditOnSubMenu(drawParams) && drawParams.ShowSelected ? bar->SelectedButtonBrush() : bar->BackgroundBrush();
}

// The text an idle edit box shows: while the control is the one the user edits in, what is typed so far.
std::string ShownEditText(TuxBarItemLink* itemLink, TuxBarItemControl* editControl)
{
    // The link's item wins over the control's own. A null item, or one that is not a window item,
    // fails the cast and yields an empty text.
    auto* item = dynamic_cast<TuxBarWindowItem*>(itemLink ? itemLink->Item() : editControl->GetItem());
    if (!item) {
        return {};
    }
    TuxBarItemLink* focused = item->FocusedLink();
    // The test for a null focused link comes first because a control without a link would
    // otherwise compare equal to "nothing focused" and show CurText.
    return focused && focused == editControl->ItemLink() ? item->CurText() : item->Text();
}

}  // namespace

void TuxBarPainter::DrawEditControl(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    auto* control = dynamic_cast<TuxBarCustomEditControl*>(drawParams.OwnerControl);
    if (!control || !BarOf(drawParams) || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    // The glyph and the caption cut themselves out of the clip region so that what follows cannot paint
    // over them; that holds for this item alone.
    const SavedClip clip(dc);
    // The order matters: the backgrounds go down first, then the selection frame over them, then
    // the box frame, and the glyph and caption last. Filling later would wipe out what is already
    // drawn.
    DrawEditCaptionPart(drawParams);
    if (EditOnSubMenu(drawParams) && drawParams.ShowSelected) {
        FrameSelectedEdit(drawParams, rect);
    }
    win::RECT frame{};
    control->GetEditAreaRectEx(frame);
    control->AdjustFrameRect(frame);
    // The call shrinks frame to the inside of the border; nothing below reads it again.
    DrawEditFrame(drawParams, frame);
    control->DrawEditFrameRegion();
    // The glyph precedes the caption. DrawEditContent cuts the glyph's box out of the clip region,
    // so the caption and the edit text that follow leave it untouched.
    if (drawParams.ContentParts & icpGlyph) {
        DrawEditContent(drawParams, EditPartOf(drawParams, kGlyphPart));
    }
    if (drawParams.ContentParts & icpText) {
        DrawEditCaptionText(drawParams, EditPartOf(drawParams, kCaptionPart));
    }
    control->DrawEditText();
}

void TuxBarPainter::DrawEditCaptionPart(const TuxBarItemControlDrawParams& drawParams) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!bar || !drawParams.TargetCanvas) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    const bool glyphShown = (drawParams.ContentParts & icpGlyph) != 0;
    const win::HBRUSH back = EditCaptionBackBrush(drawParams, bar);
    const bool backDirect = EditCaptionSelected(drawParams);
    // On a menu with a glyph band, the caption part is filled even when no caption is shown,
    // provided the glyph is not shown either; otherwise that stretch would keep its old pixels.
    if ((drawParams.ContentParts & icpText) || (EditOnSubMenu(drawParams) && SubMenuHasGlyphBand() && !glyphShown)) {
        const win::RECT caption = EditPartOf(drawParams, kCaptionPart);
        TuxBarMargins offsets{};
        CalcEditCaptionOffsets(drawParams, kCaptionPart, offsets);
        win::RECT body = caption;
        // The part is split into a body and a strip at its right end, each with its own brush.
        // With a caption from 0 to 100 and a right offset of 8, the body is 0 to 92 and the strip
        // 92 to 100. If the offset is wider than the part, the maximum leaves the body empty and
        // the strip takes the whole part, never more.
        body.right = std::max(body.left, body.right - offsets.right);
        FillItemBackground(control, dc, body, back, backDirect);
        FillItemBackground(control, dc, {body.right, caption.top, caption.right, caption.bottom},
                           EditCaptionBrush(control), EditCaptionHighlighted(drawParams));
    }
    // Only off a menu does the glyph part get its own fill here.
    if (glyphShown && !EditOnSubMenu(drawParams)) {
        FillItemBackground(control, dc, EditPartOf(drawParams, kGlyphPart), back, backDirect);
    }
}

// Draws the border as two nested rings and hands the interior back through rect, which loses two
// pixels on each side: 10 to 60 becomes 12 to 58. A caller that still needs the outer rectangle
// must keep a copy.
void TuxBarPainter::DrawEditFrame(const TuxBarItemControlDrawParams& drawParams, win::RECT& rect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    TCustomuxBarControl* bar = BarOf(drawParams);
    if (!bar || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    const auto* editParams = dynamic_cast<const TuxBarEditLikeControlDrawParams*>(&drawParams);
    // Parameters of another type fail the cast and count as not keeping the bar brush, so the
    // inner ring then depends on the enabled state.
    const bool keepsBarBrush = editParams && editParams->EditDrawFlag;
    const bool nonRecent = control->NonRecentItem();
    if (drawParams.ShowSelected) {
        win::RECT edge = rect;
        win::DrawEdge(dc, &edge, win::BDR_SUNKENOUTER, win::BF_RECT);
    } else {
        FrameItemBackground(control, dc, rect, bar->BackgroundBrush(), nonRecent);
    }
    win::InflateRect(&rect, -1, -1);
    if (keepsBarBrush) {
        FrameItemBackground(control, dc, rect, bar->BackgroundBrush(), false);
    } else {
        // Neither brush may be deleted here: one belongs to the bar and the other to the system.
        const win::HBRUSH inner =
            drawParams.ShowEnabled ? bar->BackgroundBrush() : win::GetSysColorBrush(win::COLOR_BTNHIGHLIGHT);
        FrameItemBackground(control, dc, rect, inner, nonRecent || drawParams.ShowSelected || !drawParams.ShowEnabled);
    }
    win::InflateRect(&rect, -1, -1);
}

void TuxBarPainter::DrawEditCaptionText(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    if (!BarOf(drawParams) || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    TuxBarMargins offsets{};
    CalcEditCaptionOffsets(drawParams, kCaptionPart, offsets);
    win::RECT text = rect;
    text.right -= offsets.right;
    DrawCaptionText(drawParams.OwnerControl, dc, drawParams.CaptionText, text, 2, drawParams.ShowEnabled,
                    EditOnSubMenu(drawParams) && drawParams.ShowSelected, false, false, UsesFlatTextColors(),
                    win::DT_SINGLELINE);
    // The whole part is excluded, not just the trimmed text rectangle, so the strip at the right
    // end is protected from later painting as well.
    ExcludeEditPart(dc, rect);
}

win::HBRUSH TuxBarPainter::SelectedOnMenuCaptionBrush(TuxBarItemControl* itemControl) const
{
    // The state is read from the live control, not from draw parameters. The control must have a
    // parent bar, since the pointer is used without a test.
    TCustomuxBarControl* bar = itemControl->ParentBarControl();
    if (bar->GetItemPaintKind() == ipkMenu && itemControl->IsSelected()) {
        return bar->SelectedButtonBrush();
    }
    return bar->BackgroundBrush();
}

void TuxBarPainter::FrameSelectedEdit(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    if (drawParams.TargetCanvas && HasArea(rect)) {
        FrameHighlightRect(drawParams.TargetCanvas->GetDCHandle(), rect);
    }
}

void TuxBarPainter::DrawEditContent(const TuxBarItemControlDrawParams& drawParams, const win::RECT& rect) const
{
    TuxBarItemControl* control = drawParams.OwnerControl;
    if (!BarOf(drawParams) || !drawParams.TargetCanvas || !HasArea(rect)) {
        return;
    }
    const win::HDC dc = drawParams.TargetCanvas->GetDCHandle();
    win::RECT box = rect;
    // Margins narrow the box only off a menu; on a menu the glyph gets the full width of its part.
    if (!EditOnSubMenu(drawParams)) {
        TuxBarMargins offsets{};
        CalcEditCaptionOffsets(drawParams, kGlyphPart, offsets);
        box.left += offsets.left;
        box.right -= offsets.right;
    }
    // Both edges move by the same amount, so the extra indent shifts the box without changing its
    // width.
    win::OffsetRect(&box, EditContentExtraIndent(control), 0);
    if (HasArea(box)) {
        PlaceAndDrawGlyph(control, dc, box);
    }
    // What is excluded is the shifted box, not rect, so the margins around the glyph can still be
    // painted.
    ExcludeEditPart(dc, box);
}

void TuxBarPainter::DrawEditTextArea(TuxBarEditControl* editControl, controls::TclCanvas* canvas,
                                     const win::RECT& rect) const
{
    if (!editControl || !canvas || !HasArea(rect)) {
        return;
    }
    gui::TColor textColor = gui::clDefault;
    gui::TColor backColor = gui::clDefault;
    // The colours must be on the canvas before the text is drawn, because PaintEditItemText fills
    // with the canvas's current brush.
    GetEditColors(editControl, textColor, backColor);
    canvas->GetCanvasFont()->SetColor(textColor);
    canvas->GetCanvasBrush()->SetColor(backColor);
    const win::HDC dc = canvas->GetDCHandle();
    const SavedClip clip(dc);
    // The clip is narrowed only after SavedClip has stored the old region, which returns when the
    // function ends. Until then the drawing cannot spill outside rect.
    win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    auto* edit = dynamic_cast<TuxBarEdit*>(editControl->GetItem());
    // A TuxBarEdit draws its own interior; any other item falls back to the plain text drawing
    // below.
    if (edit) {
        edit->DrawInterior(editControl, canvas, editControl->ItemLink(), rect);
    } else {
        PaintEditItemText(editControl->ItemLink(), editControl, canvas, rect);
    }
}

void TuxBarPainter::PaintEditItemText(TuxBarItemLink* itemLink, TuxBarEditControl* editControl,
                                      controls::TclCanvas* canvas, const win::RECT& rect) const
{
    if (!editControl || !canvas || !HasArea(rect)) {
        return;
    }
    // The fill covers the full rectangle before the text offsets are taken off, so the margins
    // around the text get the background too.
    canvas->Canvas()->FillRect(rect);
    win::RECT text = rect;
    DeflateByTextOffsets(editControl, text);
    const std::string shown = ShownEditText(itemLink, editControl);
    const win::HDC dc = canvas->GetDCHandle();
    const int mode = win::SetBkMode(dc, win::TRANSPARENT);
    // DT_NOPREFIX keeps an ampersand as typed: "A&B" appears in full instead of as "AB" with an
    // underlined B.
    win::DrawTextA(dc, shown.c_str(), int(shown.size()), &text, win::DT_NOPREFIX);
    win::SetBkMode(dc, mode);
}

void TuxBarPainter::DrawComboItemText(TuxBarCustomCombo* combo, controls::TclCanvas* canvas, bool,
                                      const win::RECT& rect, int index) const
{
    if (combo) {
        DrawComboText(canvas, rect, ComboEntryText(combo, index), false);
    }
}

// A negative index stands for the combo's current text, and one past the last entry gives an empty
// string. With three entries, -1 gives CurText, 2 the third entry and 3 nothing. The combo must
// not be null, which DrawComboItemText checks.
std::string TuxBarPainter::ComboEntryText(TuxBarCustomCombo* combo, int index)
{
    if (index < 0) {
        return combo->CurText();
    }
    return index < combo->Items()->Count() ? combo->Items()->Strings(index) : std::string();
}

void TuxBarPainter::CalcEditCaptionOffsets(const TuxBarItemControlDrawParams& drawParams, int part,
                                           TuxBarMargins& offsets) const
{
    offsets = {};
    // The caption is handled before the menu test, so its offsets come from the same two functions
    // on menus and toolbars.
    if (part == kCaptionPart) {
        offsets.left = EditCaptionLeftIndent(drawParams);
        offsets.right = EditCaptionRightIndent();
        return;
    }
    if (EditOnSubMenu(drawParams)) {
        MenuEditCaptionOffsets(drawParams, offsets);
        return;
    }
    TuxBarItemControl* control = drawParams.OwnerControl;
    const int glyphWidth = control ? control->CalcGlyphSize(ivsSmall).cx : 0;
    TuxBarMargins indents{};
    CaptionIndents(indents);
    // Centres the glyph in the toolbar's glyph extent: an extent of 24 and a glyph of 16 leave 4
    // on the left. A glyph wider than the extent gives a negative offset, which moves the box's
    // left edge outwards. The right offset is the caption's left indent, so the two sides need not
    // match.
    offsets.left = (drawParams.ToolbarGlyphExtent.cx - glyphWidth) / 2;
    offsets.right = indents.left;
}

}  // namespace bars

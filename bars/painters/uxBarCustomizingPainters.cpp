/*
 * Paints the rows of a command list in several bar styles and runs a small button that drops a
 * menu. DrawEntry sorts an item by its type into an edit line or a button entry; an edit line
 * passes one rectangle from step to step, each taking its part and leaving the rest to the next.
 * The steps also share the canvas: a brush or font colour set by one is used by a later one, so
 * their order matters. Derived painters replace single steps or colours, and the flat one the
 * whole button entry too. The button keeps its pressed state in step with its menu's opening and
 * closing.
 */
#include "bars/painters/uxBarCustomizingPainters.h"

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "bars/painters/uxBarOffice11Entries.h"
#include "bars/painters/uxBarThemeParts.h"

#include "controls/painters/uxOffice11Colors.h"
#include "controls/painters/uxTheme.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/text/DrawText.h"
#include "platform/win/Input.h"

namespace bars {
namespace {

// The text starts one pixel after the glyph column ends; DrawButtonEntry covers that pixel, x = 23
// from the row's left, with a vertical line.
constexpr int kGlyphColumn = 23;
constexpr int kTextStart = 24;
// Width of the arrow part at the right end of a drop-down button's entry; the text area ends where
// it begins.
constexpr int kDropDownPart = 13;
// The normal state of the style's edit and combo box parts.
constexpr int kThemedNormal = 1;

// Grows the rectangle on all four sides; negative values shrink it. {10, 10, 50, 30} with -1, -1
// becomes {11, 11, 49, 29}.
win::RECT Inflated(win::RECT rect, int dx, int dy)
{
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

// Leaves the canvas brush solid and in this colour. The base DrawEditFrame and DrawDropDownButton
// draw with that leftover brush, so a new Fill between the steps can change their colours.
void Fill(gui::TCanvas* canvas, const win::RECT& rect, gui::TColor color)
{
    canvas->Brush()->SetStyle(gui::bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(rect);
}

void Frame(gui::TCanvas* canvas, const win::RECT& rect, gui::TColor color)
{
    canvas->Brush()->SetStyle(gui::bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FrameRect(rect);
}

// LineTo leaves out its end point, so the line covers top to bottom - 1, the same rows as a filled
// rectangle with these bounds.
void VerticalLine(gui::TCanvas* canvas, int x, int top, int bottom, gui::TColor color)
{
    canvas->Pen()->SetColor(color);
    canvas->MoveTo(x, top);
    canvas->LineTo(x, bottom);
}

// Shared by both text methods, which differ only in the ellipsis flag. DT_NOPREFIX prints an
// ampersand as it stands, so callers strip access keys first where they don't want to see them.
void DrawLine(gui::TCanvas* canvas, const win::RECT& rect, int x, const std::string& text, win::UINT ellipsis)
{
    win::RECT textRect{x, rect.top, rect.right, rect.bottom};
    // A clear brush keeps the text from painting a box over the background already filled. It
    // stays clear afterwards, so whatever fills next must set the style again, as Fill and Frame
    // do.
    canvas->Brush()->SetStyle(gui::bsClear);
    win::DrawTextA(canvas->Handle(), text.c_str(), -1, &textRect,
                   win::DT_SINGLELINE | win::DT_VCENTER | win::DT_NOPREFIX | win::DT_NOCLIP | ellipsis);
}

bool IsDropDownButton(TuxBarItem* item)
{
    const auto* button = dynamic_cast<const TuxBarButton*>(item);
    return button && button->ButtonStyle() == bsDropDown;
}

}  // namespace

// The one instance is made on the first call and lives until the program ends, so callers may keep
// the pointer and must not delete it. Each derived class has its own Class() built the same way.
TuxBarCustomizingFormPainterClass TuxBarCustomizingFormPainter::Class()
{
    static const TuxBarCustomizingFormPainter instance;
    return &instance;
}

bool TuxBarCustomizingFormPainter::ShowsGlyph(TuxBarItem* item)
{
    return !item->Glyph()->Empty() || item->HasImageListGlyph();
}

// Call it only when ShowsGlyph is true: the image list branch uses the manager's images without a
// null check. The item's own bitmap wins over the image list.
void TuxBarCustomizingFormPainter::DrawGlyphCentred(gui::TCanvas* canvas, TuxBarItem* item, const win::RECT& column)
{
    TuxBarGlyphSource source;
    win::SIZE size{};
    if (!item->Glyph()->Empty()) {
        source.Glyph = item->Glyph();
        size = {source.Glyph->Width(), source.Glyph->Height()};
    } else {
        source.Images = item->ManagerImages();
        source.ImageIndex = item->GetImageIndex();
        size = {source.Images->Width(), source.Images->Height()};
    }
    // A 16 pixel glyph in the 23 pixel column starts (23 - 16) / 2 = 3 pixels in. A glyph larger
    // than the column gets a negative offset and hangs over on both sides.
    const int left = column.left + (column.right - column.left - size.cx) / 2;
    const int top = column.top + (column.bottom - column.top - size.cy) / 2;
    // The transparent colour as the bars' glyphs take it: the manager's image options decide it.
    const TuxBarImageOptions* options = item->OwningBarManager() ? item->OwningBarManager()->ImageOptions() : nullptr;
    uxBarDrawGlyphTransparent(canvas->Handle(), {left, top, left + size.cx, top + size.cy}, source,
                              controls::clidmNormal, false, options && options->UseLeftBottomPixelAsTransparent(),
                              options ? options->ImageListBkColor() : gui::clNone, nullptr);
}

void TuxBarCustomizingFormPainter::DrawTextLine(gui::TCanvas* canvas, const win::RECT& rect, int x,
                                                const std::string& text)
{
    DrawLine(canvas, rect, x, text, 0);
}

void TuxBarCustomizingFormPainter::DrawCaptionLine(gui::TCanvas* canvas, const win::RECT& rect, int x,
                                                   const std::string& text)
{
    DrawLine(canvas, rect, x, text, win::DT_PATH_ELLIPSIS);
}

// The text rectangle goes to DrawCaptionText, which moves its right end past the margins it adds,
// and that end becomes the left of what remains for the edit. The width is measured with the font
// the canvas holds on entry.
void TuxBarCustomizingFormPainter::DrawEditCaption(gui::TCanvas* canvas, win::RECT& rect, bool selected,
                                                   TuxBarItem* item) const
{
    const std::string caption = uxBarStripAccelChars(item->Caption());
    win::RECT textRect{rect.left, rect.top, rect.left + canvas->TextWidth(caption), rect.bottom};
    DrawCaptionText(canvas, textRect, selected, item, caption);
    rect.left = textRect.right;
}

// Takes two pixels off each side: an outer line, sunken when selected, and an inner one. The plain
// FrameRect calls use the brush left on the canvas, which after DrawCaptionText is the unselected
// background colour.
void TuxBarCustomizingFormPainter::DrawEditFrame(gui::TCanvas* canvas, win::RECT& rect, bool selected, TuxBarItem*) const
{
    if (selected) {
        win::RECT edge = rect;
        win::DrawEdge(canvas->Handle(), &edge, win::BDR_SUNKENOUTER, win::BF_RECT);
    } else {
        canvas->FrameRect(rect);
    }
    rect = Inflated(rect, -1, -1);
    canvas->FrameRect(rect);
    rect = Inflated(rect, -1, -1);
}

// Splits the width between button and interior without overlap. With the base width of 12, a
// rectangle from 49 to 198 gives the button 186 to 198 and the interior 49 to 186.
void TuxBarCustomizingFormPainter::DrawEditContent(gui::TCanvas* canvas, const win::RECT& rect, bool withButton,
                                                   bool selected, TuxBarItem* item) const
{
    win::RECT interior = rect;
    if (withButton) {
        const win::RECT button{rect.right - DropDownButtonWidth(), rect.top, rect.right, rect.bottom};
        DrawDropDownButton(canvas, item, selected, button);
        interior.right = button.left;
    }
    DrawEditInterior(canvas, interior, selected, item);
}

// For text 40 pixels wide at x = 0 the background runs to 43, the text starts at 2, and a gap in
// the unselected colour follows from 43 to 47. rect.right returns 47, where the edit's frame
// begins.
void TuxBarCustomizingFormPainter::DrawCaptionText(gui::TCanvas* canvas, win::RECT& rect, bool selected,
                                                   TuxBarItem* item, const std::string& text) const
{
    const win::RECT area = Inflated(rect, 3, 0);
    Fill(canvas, {rect.left, rect.top, area.right, rect.bottom}, ItemBackColor(selected, item));
    canvas->Font()->SetColor(ItemTextColor(selected));
    DrawTextLine(canvas, rect, rect.left + 2, text);
    // Filled last also because it leaves the brush solid in the unselected colour, which
    // DrawEditFrame relies on; the text before it left the brush clear.
    Fill(canvas, {area.right, rect.top, area.right + 4, rect.bottom}, ItemBackColor(false, item));
    rect.right = area.right + 4;
}

// The interior is never highlighted, so the unselected text colour goes on the canvas even for a
// selected entry, before the item paints its background.
void TuxBarCustomizingFormPainter::DrawEditInterior(gui::TCanvas* canvas, const win::RECT& rect, bool,
                                                    TuxBarItem* item) const
{
    canvas->Font()->SetColor(ItemTextColor(false));
    item->FillBackground(canvas, rect);
}

// Takes the font's colour, so the caption's colour must be set first. Pen and brush get the same
// colour to make the outline and the inside of the triangle one shape.
void TuxBarCustomizingFormPainter::DrawSubItemArrow(gui::TCanvas* canvas, int x, bool selected, int y) const
{
    const gui::TColor color =
        selected && controls::uxWhiteHighContrastActive() ? gui::clWhite : canvas->Font()->Color();
    canvas->Pen()->SetColor(color);
    canvas->Brush()->SetStyle(gui::bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->Polygon({{x, y}, {x, y + 6}, {x + 3, y + 3}});
}

gui::TColor TuxBarCustomizingFormPainter::ItemBackColor(bool selected, TuxBarItem*) const
{
    return selected ? gui::clHighlight : gui::clBtnFace;
}

gui::TColor TuxBarCustomizingFormPainter::ItemTextColor(bool selected) const
{
    return selected ? gui::clHighlightText : gui::clBtnText;
}

// Paints the row from left to right: glyph column, the pixel after it, the text area, then the
// arrow part or submenu arrow. Each area fills its own background, as nothing here clears the row
// first.
void TuxBarCustomizingFormPainter::DrawButtonEntry(gui::TCanvas* canvas, const win::RECT& rect, bool selected,
                                                   const std::string& caption, TuxBarItem* item) const
{
    const bool glyph = ShowsGlyph(item);
    const win::RECT column{rect.left, rect.top, rect.left + kGlyphColumn, rect.bottom};
    // A selected item with a glyph keeps the plain column and shows selection by the column's own
    // decoration; without a glyph the highlight runs across the column too.
    const gui::TColor columnColor = ItemBackColor(selected && !glyph, item);
    Fill(canvas, column, columnColor);
    VerticalLine(canvas, column.right, rect.top, rect.bottom, columnColor);
    if (glyph) {
        // The decoration goes down before the glyph, because a painter may cover the whole column
        // with it, as the themed one does for buttons.
        if (selected) {
            DrawSelectedGlyphColumn(canvas, column, item);
        }
        DrawGlyphCentred(canvas, item, column);
    }
    const bool dropDown = IsDropDownButton(item);
    win::RECT text{rect.left + kTextStart, rect.top, rect.right - (dropDown ? kDropDownPart : 0), rect.bottom};
    Fill(canvas, text, ItemBackColor(selected, item));
    canvas->Font()->SetColor(ItemTextColor(selected));
    // A container item is shown with its caption in parentheses, and the test further down keeps
    // it from getting a submenu arrow even if it is also a sub item.
    const bool container = dynamic_cast<TCustomuxBarContainerItem*>(item) != nullptr;
    DrawCaptionLine(canvas, text, text.left + 2, container ? "(" + caption + ")" : caption);
    if (dropDown) {
        const win::RECT part{rect.right - kDropDownPart, rect.top, rect.right, rect.bottom};
        if (selected) {
            DrawSelectedDropDownPart(canvas, part, item);
        } else {
            // The edge starts one pixel left of the part, on the last pixel of the text area, so
            // the fill that follows leaves that pixel of it in sight.
            win::RECT etched{part.left - 1, part.top, part.left + 1, part.bottom};
            win::DrawEdge(canvas->Handle(), &etched, win::EDGE_ETCHED, win::BF_LEFT);
            Fill(canvas, part, ItemBackColor(false, item));
        }
        // The triangle spans rect.right - 9 to rect.right - 6, inside the 13 pixel part. Its
        // height in the row is fixed at 7 pixels from the top and doesn't follow the row's height.
        DrawSubItemArrow(canvas, rect.right - 9, selected, rect.top + 7);
    } else if (dynamic_cast<TCustomuxBarSubItem*>(item) && !container) {
        DrawSubItemArrow(canvas, rect.right - 9, selected, rect.top + 7);
    }
}

void TuxBarCustomizingFormPainter::DrawSelectedGlyphColumn(gui::TCanvas* canvas, const win::RECT& column,
                                                           TuxBarItem*) const
{
    win::RECT edge = column;
    win::DrawEdge(canvas->Handle(), &edge, win::BDR_RAISEDINNER, win::BF_RECT);
}

// The fill stops one pixel short of each side so that the raised edge, one pixel wide, stays
// visible.
void TuxBarCustomizingFormPainter::DrawSelectedDropDownPart(gui::TCanvas* canvas, const win::RECT& part,
                                                            TuxBarItem* item) const
{
    win::RECT edge = part;
    win::DrawEdge(canvas->Handle(), &edge, win::BDR_RAISEDINNER, win::BF_RECT);
    Fill(canvas, Inflated(part, -1, -1), ItemBackColor(false, item));
}

void TuxBarCustomizingFormPainter::DrawDownArrow(gui::TCanvas* canvas, const win::RECT& rect, gui::TColor color)
{
    uxBarPaintItemArrow(canvas->Handle(), Inflated(rect, 2, 0), 0, color);
}

// The button proper starts one pixel in from rect.left, and that free column separates it from the
// edit's interior.
void TuxBarCustomizingFormPainter::DrawDropDownButton(gui::TCanvas* canvas, TuxBarItem* item, bool selected,
                                                      const win::RECT& rect) const
{
    win::RECT button{rect.left + 1, rect.top, rect.right, rect.bottom};
    if (selected) {
        win::RECT edge = button;
        win::DrawEdge(canvas->Handle(), &edge, win::BDR_RAISEDINNER, win::BF_RECT);
    } else {
        Frame(canvas, button, gui::clBtnHighlight);
    }
    // Uses the current brush colour: the highlight colour when Frame has just run, otherwise the
    // colour an earlier step left there. Keep it ahead of the Fill below, which sets the brush
    // again.
    VerticalLine(canvas, button.left - 1, button.top, button.bottom, canvas->Brush()->Color());
    button = Inflated(button, -1, -1);
    Fill(canvas, button, ItemBackColor(false, item));
    DrawDownArrow(canvas, button, gui::clBtnText);
}

// Works on a copy that each step narrows. In the base painter, a row from 0 to 200 with a 40 pixel
// caption leaves 47 to 200 after the caption and 49 to 198 after the frame; the content fills
// that.
void TuxBarCustomizingFormPainter::DrawEditEntry(gui::TCanvas* canvas, const win::RECT& rect, bool withButton,
                                                 bool selected, TuxBarItem* item) const
{
    win::RECT entry = rect;
    DrawEditCaption(canvas, entry, selected, item);
    DrawEditFrame(canvas, entry, selected, item);
    DrawEditContent(canvas, entry, withButton, selected, item);
}

// Colours are asked for with a null item, so an ItemBackColor override in a painter that inherits
// this method must accept null.
void TuxBarCustomizingFormPainter::DrawFocus(gui::TCanvas* canvas, const win::RECT& rect, TuxBarItem*) const
{
    canvas->Font()->SetColor(ItemTextColor(true));
    canvas->Brush()->SetColor(ItemBackColor(true, nullptr));
    // The focus rectangle's pattern is drawn with the device context's text and background
    // colours, so these are set on the handle itself. ColorToRGB turns system colour constants
    // into the plain RGB values that GDI expects.
    win::SetTextColor(canvas->Handle(), gui::ColorToRGB(ItemTextColor(true)));
    win::SetBkColor(canvas->Handle(), gui::ColorToRGB(ItemBackColor(true, nullptr)));
    canvas->DrawFocusRect(rect);
}

void TuxBarCustomizingFormPainter::DrawEntry(gui::TCanvas* canvas, const win::RECT& rect, bool selected,
                                             TuxBarItem* item) const
{
    // Combos are tested before edits, so an item that is both gets the drop-down button. Anything
    // that is neither becomes a button entry.
    if (dynamic_cast<TCustomuxBarCombo*>(item)) {
        DrawEditEntry(canvas, rect, true, selected, item);
    } else if (dynamic_cast<TuxCustomBarEdit*>(item)) {
        DrawEditEntry(canvas, rect, false, selected, item);
    } else {
        DrawButtonEntry(canvas, rect, selected, uxBarStripAccelChars(item->Caption()), item);
    }
}

TuxBarCustomizingFormPainterClass TuxBarCustomizingFormStandardPainter::Class()
{
    static const TuxBarCustomizingFormStandardPainter instance;
    return &instance;
}

// Draws the focus two pixels inside the row on every side.
void TuxBarCustomizingFormStandardPainter::DrawFocus(gui::TCanvas* canvas, const win::RECT& rect, TuxBarItem* item) const
{
    TuxBarCustomizingFormPainter::DrawFocus(canvas, Inflated(rect, -2, -2), item);
}

// Flat.

TuxBarCustomizingFormPainterClass TuxBarCustomizingFormFlatPainter::Class()
{
    static const TuxBarCustomizingFormFlatPainter instance;
    return &instance;
}

// Falls back to the system highlight colour when there is no item or the item has no manager, so a
// null item is accepted here.
gui::TColor TuxBarCustomizingFormFlatPainter::SelectionColor(TuxBarItem* item) const
{
    TuxBarManager* manager = item ? item->OwningBarManager() : nullptr;
    return manager ? manager->FlatSelectionColor() : gui::clHighlight;
}

gui::TColor TuxBarCustomizingFormFlatPainter::ItemBackColor(bool selected, TuxBarItem* item) const
{
    return selected ? SelectionColor(item) : gui::clWindow;
}

// A selected entry keeps the normal text colour, unlike in the base painter; just the white high
// contrast scheme switches it to the button face colour.
gui::TColor TuxBarCustomizingFormFlatPainter::ItemTextColor(bool selected) const
{
    return selected && controls::uxWhiteHighContrastActive() ? gui::clBtnFace : gui::clBtnText;
}

// Fills the whole rectangle before framing it and takes one pixel off each side, where the base
// takes two. It sets its own brush and so doesn't depend on the caption step.
void TuxBarCustomizingFormFlatPainter::DrawEditFrame(gui::TCanvas* canvas, win::RECT& rect, bool selected,
                                                     TuxBarItem* item) const
{
    Fill(canvas, rect, ItemBackColor(false, item));
    if (selected) {
        FrameSelection(canvas, rect);
    } else {
        Frame(canvas, rect, gui::clBtnShadow);
    }
    rect = Inflated(rect, -1, -1);
}

void TuxBarCustomizingFormFlatPainter::FrameSelection(gui::TCanvas* canvas, const win::RECT& rect) const
{
    uxBarFrameWithHighlight(canvas->Handle(), rect);
}

void TuxBarCustomizingFormFlatPainter::FillGlyphColumn(gui::TCanvas* canvas, const win::RECT& column) const
{
    Fill(canvas, column, gui::clBtnFace);
}

void TuxBarCustomizingFormFlatPainter::DrawCaptionText(gui::TCanvas* canvas, win::RECT& rect, bool selected,
                                                       TuxBarItem* item, const std::string& text) const
{
    const win::RECT area = Inflated(rect, 11, 0);
    const win::RECT filled{rect.left, rect.top, area.right, rect.bottom};
    Fill(canvas, filled, ItemBackColor(selected, item));
    if (selected) {
        // The frame lies one pixel outside the filled area on the left and right, so here it spans
        // -1 to 52.
        uxBarFrameWithHighlight(canvas->Handle(), Inflated(filled, 1, 0));
    }
    canvas->Font()->SetColor(ItemTextColor(selected));
    DrawTextLine(canvas, rect, rect.left + 5, text);
    rect.right = area.right;
}

// The glyph column is a square as wide as the row is high, not the fixed width of the base
// painter. A row 22 pixels high has its column from 0 to 22 and its caption at 32.
void TuxBarCustomizingFormFlatPainter::DrawButtonEntry(gui::TCanvas* canvas, const win::RECT& rect, bool selected,
                                                       const std::string& caption, TuxBarItem* item) const
{
    const int height = rect.bottom - rect.top;
    const win::RECT column{rect.left, rect.top, rect.left + height, rect.bottom};
    // A selected row is one fill across column and text; otherwise the two areas are filled
    // separately, since FillGlyphColumn may paint something other than a plain colour.
    if (selected) {
        Fill(canvas, rect, ItemBackColor(true, item));
    } else {
        Fill(canvas, {column.right, rect.top, rect.right, rect.bottom}, ItemBackColor(false, item));
        FillGlyphColumn(canvas, column);
    }
    if (ShowsGlyph(item)) {
        DrawGlyphCentred(canvas, item, Inflated(column, 1, 1));
    }
    canvas->Font()->SetColor(ItemTextColor(selected));
    const bool container = dynamic_cast<TCustomuxBarContainerItem*>(item) != nullptr;
    const bool dropDown = IsDropDownButton(item);
    const win::RECT text{rect.left + height + 10, rect.top, rect.right - (dropDown ? kDropDownPart : 0), rect.bottom};
    DrawCaptionLine(canvas, text, text.left, container ? "(" + caption + ")" : caption);
    if (dropDown) {
        win::RECT part{rect.right - kDropDownPart, rect.top, rect.right, rect.bottom};
        if (selected) {
            FrameSelection(canvas, part);
        } else {
            Frame(canvas, part, PartFrameColor());
        }
        // The frame is drawn first, then just the inside is filled, so the part's border stays.
        part = Inflated(part, -1, -1);
        Fill(canvas, part, ItemBackColor(selected, item));
        DrawSubItemArrow(canvas, rect.right - 9, selected, rect.top + 7);
    } else if (dynamic_cast<TCustomuxBarSubItem*>(item) && !container) {
        DrawSubItemArrow(canvas, rect.right - 9, selected, rect.top + 7);
    }
    // The row's frame comes last, so that no fill or glyph drawn before can cover it.
    if (selected) {
        FrameSelection(canvas, rect);
    }
}

void TuxBarCustomizingFormFlatPainter::DrawDropDownButton(gui::TCanvas* canvas, TuxBarItem* item, bool selected,
                                                          const win::RECT& rect) const
{
    win::RECT button{rect.left + 1, rect.top, rect.right, rect.bottom};
    if (selected) {
        // Growing by one pixel puts the button's frame on top of the edit line's own frame and
        // over the separating column. With a row ending at 200, the content ends at 199 and the
        // button's frame spans 187 to 200.
        button = Inflated(button, 1, 1);
        FrameSelection(canvas, button);
    } else {
        Frame(canvas, button, DropDownButtonFrameColor());
        VerticalLine(canvas, button.left - 1, button.top, button.bottom, ItemBackColor(false, item));
    }
    button = Inflated(button, -1, -1);
    Fill(canvas, button, selected ? SelectionColor(item) : DropDownButtonBackColor(item));
    // The selected button began one pixel larger, so it shrinks once more here. In both states the
    // arrow then gets the same rectangle, 189 to 198 in that row, and doesn't move when the
    // selection changes.
    if (selected) {
        button = Inflated(button, -1, -1);
    }
    DrawDownArrow(canvas, button,
                  selected && controls::uxWhiteHighContrastActive() ? gui::clWhite : gui::clBtnText);
}

gui::TColor TuxBarCustomizingFormFlatPainter::DropDownButtonBackColor(TuxBarItem* item) const
{
    return ItemBackColor(false, item);
}

// Office 2003.

TuxBarCustomizingFormPainterClass TuxBarCustomizingFormOffice11Painter::Class()
{
    static const TuxBarCustomizingFormOffice11Painter instance;
    return &instance;
}

gui::TColor TuxBarCustomizingFormOffice11Painter::SelectionColor(TuxBarItem*) const { return Office11(oeSelection); }

gui::TColor TuxBarCustomizingFormOffice11Painter::ItemBackColor(bool selected, TuxBarItem* item) const
{
    return selected ? SelectionColor(item) : Office11(oeMenu);
}

gui::TColor TuxBarCustomizingFormOffice11Painter::ItemTextColor(bool selected) const
{
    return selected && controls::uxWhiteHighContrastActive() ? gui::clBtnFace : Office11(oeText);
}

gui::TColor TuxBarCustomizingFormOffice11Painter::ListBackColor() const { return Office11(oeListBack); }

// Draws just the border, with no fill as in the flat painter; the inside is left to
// DrawEditContent, which runs next.
void TuxBarCustomizingFormOffice11Painter::DrawEditFrame(gui::TCanvas* canvas, win::RECT& rect, bool selected,
                                                         TuxBarItem*) const
{
    if (selected) {
        FrameSelection(canvas, rect);
    } else {
        Frame(canvas, rect, ListBackColor());
    }
    rect = Inflated(rect, -1, -1);
}

// With a height of 22 and text 40 pixels wide from x = 0, the area ends at 40 + 22 + 16 = 78 and
// the text starts at 22 + 10 = 32, leaving 6 pixels after it. DrawButtonEntry uses the same height
// + 10, so edit captions line up with button captions.
void TuxBarCustomizingFormOffice11Painter::DrawCaptionText(gui::TCanvas* canvas, win::RECT& rect, bool selected,
                                                           TuxBarItem* item, const std::string& text) const
{
    const int height = rect.bottom - rect.top;
    const win::RECT area{rect.left, rect.top, rect.right + height + 16, rect.bottom};
    if (selected) {
        Fill(canvas, area, ItemBackColor(true, item));
        FrameSelection(canvas, area);
    } else {
        // Only an unselected caption shows the square; a selected one is a single fill with a
        // frame round the whole area.
        const win::RECT square{area.left, area.top, area.left + height, area.bottom};
        FillGlyphColumn(canvas, square);
        Fill(canvas, {square.right, area.top, area.right, area.bottom}, ItemBackColor(false, item));
    }
    canvas->Font()->SetColor(ItemTextColor(selected));
    DrawTextLine(canvas, area, area.left + height + 10, text);
    rect.right = area.right;
}

void TuxBarCustomizingFormOffice11Painter::FrameSelection(gui::TCanvas* canvas, const win::RECT& rect) const
{
    controls::uxOffice11FrameRect(canvas->Handle(), rect);
}

void TuxBarCustomizingFormOffice11Painter::FillGlyphColumn(gui::TCanvas* canvas, const win::RECT& column) const
{
    controls::uxFillRectTwoPhaseGradient(canvas->Handle(), column, Office11(oeBarGradientStart),
                                         Office11(oeBarGradientEnd), true);
}

gui::TColor TuxBarCustomizingFormOffice11Painter::PartFrameColor() const { return Office11(oePartFrame); }

gui::TColor TuxBarCustomizingFormOffice11Painter::DropDownButtonBackColor(TuxBarItem*) const
{
    return ListBackColor();
}

// XP.

TuxBarCustomizingFormPainterClass TuxBarCustomizingFormXPPainter::Class()
{
    static const TuxBarCustomizingFormXPPainter instance;
    return &instance;
}

// One line in the brush colour that DrawCaptionText left, in both states. The second pixel of the
// border comes from DrawEditInterior, which keeps its outer pixel for the style's edit background.
void TuxBarCustomizingFormXPPainter::DrawEditFrame(gui::TCanvas* canvas, win::RECT& rect, bool, TuxBarItem*) const
{
    canvas->FrameRect(rect);
    rect = Inflated(rect, -1, -1);
}

void TuxBarCustomizingFormXPPainter::DrawEditInterior(gui::TCanvas* canvas, const win::RECT& rect, bool selected,
                                                      TuxBarItem* item) const
{
    const win::RECT interior = Inflated(rect, -1, -1);
    TuxBarCustomizingFormPainter::DrawEditInterior(canvas, interior, selected, item);
    // The style's edit background round the interior, which stays as drawn.
    const win::HDC dc = canvas->Handle();
    // ExcludeClipRect can only narrow the clip region, so restoring the saved state is what brings
    // the old one back. Without it, later drawing on this canvas would miss the interior.
    const int saved = win::SaveDC(dc);
    win::ExcludeClipRect(dc, interior.left, interior.top, interior.right, interior.bottom);
    uxBarDrawThemePart(controls::totEdit, dc, EP_EDITTEXT, kThemedNormal, rect);
    win::RestoreDC(dc, saved);
}

// Just buttons get the toolbar look; other items with a glyph, such as sub items, keep the base
// painter's raised edge.
void TuxBarCustomizingFormXPPainter::DrawSelectedGlyphColumn(gui::TCanvas* canvas, const win::RECT& column,
                                                             TuxBarItem* item) const
{
    if (dynamic_cast<TuxBarButton*>(item)) {
        uxBarDrawThemePart(controls::totToolBar, canvas->Handle(), TP_BUTTON, TS_HOT, column);
    } else {
        TuxBarCustomizingFormPainter::DrawSelectedGlyphColumn(canvas, column, item);
    }
}

// The plain fill goes first, so the part still has a background where the style draws nothing or
// leaves pixels transparent.
void TuxBarCustomizingFormXPPainter::DrawSelectedDropDownPart(gui::TCanvas* canvas, const win::RECT& part,
                                                              TuxBarItem* item) const
{
    Fill(canvas, part, ItemBackColor(false, item));
    uxBarDrawThemePart(controls::totToolBar, canvas->Handle(), TP_BUTTON, TS_HOT, part);
}

// Ignores the selection: the style's button is drawn in its normal state either way.
void TuxBarCustomizingFormXPPainter::DrawDropDownButton(gui::TCanvas* canvas, TuxBarItem*, bool,
                                                        const win::RECT& rect) const
{
    uxBarDrawThemePart(controls::totComboBox, canvas->Handle(), CP_DROPDOWNBUTTON, kThemedNormal, rect);
}

// A selected row with a glyph is highlighted from the text on, so the focus starts there too, 24
// pixels in. Rows without a glyph, and edits, get it round the full rectangle.
void TuxBarCustomizingFormXPPainter::DrawFocus(gui::TCanvas* canvas, const win::RECT& rect, TuxBarItem* item) const
{
    win::RECT focus = rect;
    if (!dynamic_cast<TuxBarEdit*>(item) && ShowsGlyph(item)) {
        focus.left += kTextStart;
    }
    TuxBarCustomizingFormPainter::DrawFocus(canvas, focus, item);
}

// The checkable button.

TCheckableButton::TCheckableButton(classes::TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle(ControlStyle() & ~gui::csCaptureMouse);
}

const classes::TClassInfo& TCheckableButton::StaticClass()
{
    static const classes::TClassInfo info("TCheckableButton", &TGraphicControl::StaticClass());
    return info;
}

// A button from 100 to 160 beside a label ending at 110 moves to 115 and becomes 45 wide. The
// label must end more than 5 pixels before the button's right edge, or no width is left.
void TCheckableButton::AttachToLabel(gui::TControl* label)
{
    const int right = Left() + Width();
    const int left = label->Left() + label->Width() + 5;
    SetBounds(left, Top(), right - left, Height());
}

// Returns at once when nothing changes, so setting true twice doesn't open the menu twice. Without
// a menu the button stays pressed until it is set to false.
void TCheckableButton::SetPressed(bool value)
{
    if (pressed_ == value) {
        return;
    }
    // Set before the menu opens, because MenuClosed ignores a close while the button isn't
    // pressed, and the close may arrive before PopupEx returns.
    pressed_ = value;
    Invalidate();
    if (pressed_ && menu_) {
        const win::POINT corner = ClientToScreen({0, Height()});
        menu_->PopupEx(corner.x, corner.y, 0, Height(), true, nullptr, true, nullptr);
    }
}

// Drops the link to the old menu before taking the new one; null just detaches. The free
// notification lets Notification clear menu_ when the menu is destroyed first, so the pointer
// doesn't dangle.
void TCheckableButton::AssignMenu(TuxBarPopupMenu* menu)
{
    if (menu_) {
        menu_->RemoveFreeNotification(this);
    }
    menu_ = menu;
    if (menu_) {
        menu_->FreeNotification(this);
        menu_->OnCloseUp = classes::TNotifyEvent::Of<&TCheckableButton::MenuClosed>(this);
    }
}

void TCheckableButton::MenuClosed(classes::TObject*)
{
    if (!pressed_) {
        return;
    }
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    const win::POINT client = ScreenToClient(cursor);
    // True when the left button is down over this control as the menu closes, which means the same
    // press is about to reach MouseDown. The right and bottom bounds are exclusive: a width of 20
    // accepts x from 0 to 19.
    closedByPress_ = uxBarIsLeftMouseButtonDown() && client.x >= 0 && client.y >= 0 && client.x < Width()
                     && client.y < Height();
    SetPressed(false);
}

void TCheckableButton::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    // Swallows the one press that closed the menu and clears the flag, so the next left press
    // opens it again. Without this the closing press would reopen the menu immediately.
    if (closedByPress_) {
        closedByPress_ = false;
    } else if (button == gui::mbLeft) {
        SetPressed(true);
    }
}

void TCheckableButton::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == classes::TOperation::Remove && component == menu_) {
        menu_ = nullptr;
    }
}

// Paint works out from the cursor whether the mouse is over the button, so a repaint on entering
// and leaving is all that is needed and no hover state is stored.
void TCheckableButton::Dispatch(win::TMessage& message)
{
    TGraphicControl::Dispatch(message);
    if (message.Msg == gui::CM_MOUSEENTER || message.Msg == gui::CM_MOUSELEAVE) {
        Invalidate();
    }
}

void TCheckableButton::Paint()
{
    gui::TCanvas* canvas = Canvas();
    win::RECT rect = ClientRect();
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    const win::POINT client = ScreenToClient(cursor);
    const bool hot = client.x >= 0 && client.y >= 0 && client.x < Width() && client.y < Height();
    gui::TCustomForm* form = gui::GetParentForm(this);
    // The raised edge under the mouse appears only while the form is active; the sunken edge of a
    // pressed button doesn't depend on that.
    if (pressed_ || (hot && form && form->Active())) {
        win::RECT edge = rect;
        win::DrawEdge(canvas->Handle(), &edge, pressed_ ? win::BDR_SUNKENOUTER : win::BDR_RAISEDINNER, win::BF_RECT);
    }
    rect = Inflated(rect, -1, -1);
    // Moves the caption one pixel right and down while pressed, without changing its size: {1, 1,
    // 19, 19} becomes {2, 2, 20, 20}.
    if (pressed_) {
        rect = {rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    }
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(gui::clBtnText);
    canvas->Brush()->SetStyle(gui::bsClear);
    win::DrawTextA(canvas->Handle(), Caption().c_str(), -1, &rect,
                   win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE | win::DT_NOCLIP);
}

}  // namespace bars

/*
 * Measures and draws bar items that show a caption or a glyph without being buttons. The common
 * base chooses the content parts and limits selection to customising; the static control adds
 * borders, indents and fixed or automatic sizes, and the separator adds its lines and a bold
 * caption. Measuring reads the content parts from the draw parameters, CalcDrawParams fills in the
 * fields special to each control, and the drawing itself is handed to the painter.
 */
#include "bars/controls/uxBarStaticControls.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"

#include <algorithm>

namespace bars {

// The custom static control.

const classes::TClassInfo& TuxBarCustomStaticControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarCustomStaticControl", &TuxBarItemControl::StaticClass());
    return info;
}

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarCustomStaticControl::CreateDrawParams()
{
    // StaticParams casts the draw parameters without a check, so a derived class that overrides
    // this must return this type or one derived from it.
    return std::make_unique<TuxBarStaticLikeControlDrawParams>(this);
}

bool TuxBarCustomStaticControl::CanSelect()
{
    TuxBarManager* manager = GetBarManager();
    return TuxBarItemControl::CanSelect() && manager && manager->IsCustomizingOrDesigning();
}

void TuxBarCustomStaticControl::Draw(const win::RECT& rect, ItemPaintKind)
{
    GetPainter()->DrawStaticControl(DrawParams(), rect);
}

ItemContentParts TuxBarCustomStaticControl::GetDefaultContentParts()
{
    TuxBarItem* item = GetItem();
    // The result may be 0 when the caption is off and there is no glyph. The automatic height of a
    // static item handles that case through MeasuresWithoutContent.
    ItemContentParts parts = item && item->ShowCaption() ? icpText : 0;
    if (HasGlyphAt(GetViewSize())) {
        parts |= icpGlyph;
    }
    return parts;
}

// The static control.

const classes::TClassInfo& TuxBarStaticControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarStaticControl", &TuxBarCustomStaticControl::StaticClass());
    return info;
}

bool TuxBarStaticControl::IsClickable()
{
    TuxBarStatic* item = Static();
    return item && item->AllowClick();
}

void TuxBarStaticControl::CaptionChanged()
{
    TuxBarStatic* item = Static();
    // A width other than 0 is fixed, so a new caption cannot change the size and a repaint is
    // enough. With an automatic width the base handles the change.
    if (item && item->Width() != 0) {
        Invalidate();
    } else {
        TuxBarCustomStaticControl::CaptionChanged();
    }
}

gui::TAlignment TuxBarStaticControl::GetAlignment()
{
    TuxBarStatic* item = Static();
    return item ? item->Alignment() : gui::taCenter;
}

TuxBarMargins TuxBarStaticControl::BorderWidths()
{
    TuxBarMargins widths{};
    TuxBarStatic* item = Static();
    // Measuring and the draw parameters both take the widths from here, so the room reserved for
    // the border matches the one passed on for painting.
    GetPainter()->StaticBorderWidths(ParentBarControl(), item ? item->BorderStyle() : sbsNone, widths);
    return widths;
}

void TuxBarStaticControl::CalcDrawParams(bool full)
{
    TuxBarCustomStaticControl::CalcDrawParams(full);
    // A partial update leaves alignment and border as the last full one set them.
    if (!full) {
        return;
    }
    TuxBarStaticLikeControlDrawParams& params = StaticParams();
    TuxBarStatic* item = Static();
    params.StaticAlignment = GetAlignment();
    params.IsStaticItem = true;
    params.BorderWidths = BorderWidths();
    params.StaticBorderStyle = item ? item->BorderStyle() : sbsNone;
}

void TuxBarStaticControl::Draw(const win::RECT& rect, ItemPaintKind)
{
    TuxBarStatic* item = Static();
    // The content is drawn through a callback to the virtual DrawContent, so a derived class can
    // replace the content and keep the rest of the painting.
    GetPainter()->PaintStaticItem(DrawParams(), rect, item ? item->LeftIndent() : 0, item ? item->RightIndent() : 0,
                                  [this](const win::RECT& content) { DrawContent(content); });
}

void TuxBarStaticControl::DrawContent(const win::RECT& rect) { GetPainter()->DrawStaticControl(DrawParams(), rect); }

// On a rotated bar the two measures change places: a static item with a fixed width of 80 becomes
// 80 high.
int TuxBarStaticControl::CalcHeight() { return IsRotated() ? CalcHorizontalWidth() : CalcHorizontalHeight(); }

int TuxBarStaticControl::CalcWidth() { return IsRotated() ? CalcHorizontalHeight() : CalcHorizontalWidth(); }

int TuxBarStaticControl::CalcHorizontalHeight()
{
    TuxBarStatic* item = Static();
    // A height of 0 means automatic. A fixed height is returned as it is, without adding the
    // borders; the width follows the same rule.
    return item && item->Height() != 0 ? item->Height() : CalcAutoHeight();
}

int TuxBarStaticControl::CalcHorizontalWidth()
{
    TuxBarStatic* item = Static();
    return item && item->Width() != 0 ? item->Width() : CalcAutoWidth();
}

int TuxBarStaticControl::CalcAutoHeight()
{
    const ItemContentParts parts = DrawParams().ContentParts;
    const win::SIZE extent = DrawParams().ToolbarGlyphExtent;
    const int g = PickAlongBar(extent.cx, extent.cy);
    const int t = GetItemTextSize();
    int height = 0;
    // In a sub-menu the height is the full text size whatever the content. Elsewhere text counts 3
    // less: a text size of 19 with a glyph extent of 16 gives max(16, 16) = 16, and borders of 1
    // above and below make 18.
    if (dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl())) {
        height = t;
    } else if ((parts & icpText) && (parts & icpGlyph)) {
        height = std::max(g, t - 3);
    } else if (parts & icpText) {
        height = t - 3;
    } else if (parts & icpGlyph) {
        height = g;
    } else if (MeasuresWithoutContent()) {
        height = t - 3;
    }
    const TuxBarMargins borders = BorderWidths();
    return height + borders.top + borders.bottom;
}

int TuxBarStaticControl::CalcAutoWidth()
{
    const ItemContentParts parts = DrawParams().ContentParts;
    const win::SIZE extent = DrawParams().ToolbarGlyphExtent;
    const int g = PickAcrossBar(extent.cx, extent.cy);
    int width = 0;
    // Text alone gets half the bar's text size as padding: a caption of 40 at text size 20 gives
    // 50. With a glyph extent of 16 it is 40 + 4 + 16 = 60, except in a menu, where the painter's
    // caption indent replaces the glyph extent. With no content only indents and borders remain.
    if ((parts & icpText) && !(parts & icpGlyph)) {
        width = GetCaptionWidth() + ParentBarControl()->TextSize() / 2;
    } else if (parts & icpText) {
        width = GetCaptionWidth() + 4 + (GetPaintKind() == ipkMenu ? GetPainter()->SubMenuCaptionIndent(DrawParams()) : g);
    } else if (parts & icpGlyph) {
        width = g;
    }
    const TuxBarMargins borders = BorderWidths();
    TuxBarStatic* item = Static();
    const int indents = item ? item->LeftIndent() + item->RightIndent() : 0;
    return width + indents + borders.left + borders.right;
}

// The separator control.

const classes::TClassInfo& TuxBarSeparatorControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarSeparatorControl", &TuxBarCustomStaticControl::StaticClass());
    return info;
}

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarSeparatorControl::CreateDrawParams()
{
    // SeparatorParams casts to this type without a check. It derives from the static-like
    // parameters, so StaticParams stays valid for a separator too.
    return std::make_unique<TuxBarSeparatorControlDrawParams>(this);
}

void TuxBarSeparatorControl::CalcDrawParams(bool full)
{
    TuxBarCustomStaticControl::CalcDrawParams(full);
    TuxBarItemLink* link = ItemLink();
    // Set on partial updates too, since CalcMenuHeight reads it to count the lines.
    SeparatorParams().IsFirst = link && link->ShownIndex() == 0;
}

void TuxBarSeparatorControl::Draw(const win::RECT& rect, ItemPaintKind)
{
    GetPainter()->DrawSeparatorItem(DrawParams(), rect);
}

void TuxBarSeparatorControl::GetContentMargins(int& left, int& right)
{
    TuxBarMargins indents{};
    GetPainter()->SeparatorItemIndents(indents);
    left = indents.left;
    right = indents.right;
}

int TuxBarSeparatorControl::CalcMenuHeight()
{
    if (!(DrawParams().ContentParts & icpText)) {
        return ParentBarControl()->SeparatorSize();
    }
    // With a line thickness of 1 and a base height of 20, the first entry is 21 high and a later
    // one 22.
    const int lines = SeparatorParams().IsFirst ? 1 : 2;
    return GetPainter()->SeparatorLineThickness() * lines + TuxBarCustomStaticControl::CalcMenuHeight();
}

int TuxBarSeparatorControl::GetMinWidth()
{
    auto* subMenu = dynamic_cast<TuxBarSubMenuControl*>(ParentBarControl());
    return GetPainter()->ItemGlyphAreaWidth(DrawParams()) + (subMenu ? subMenu->GlyphColumnWidth() : 0);
}

int TuxBarSeparatorControl::CalcHorizontalWidth() { return ParentBarControl()->SeparatorSize(); }

void TuxBarSeparatorControl::SelectItemFont(win::HFONT font, SavedFont& saved)
{
    // The base selects the font first, then the bold bit is added to whatever styles it has.
    // RestoreItemFont undoes this in reverse order, so the two calls must be paired.
    TuxBarCustomStaticControl::SelectItemFont(font, saved);
    gui::TFont* canvasFont = GetCanvas()->GetCanvasFont();
    canvasFont->SetStyle(canvasFont->Style() | gui::TFontStyles(1u << gui::fsBold));
}

void TuxBarSeparatorControl::RestoreItemFont(const SavedFont& saved)
{
    gui::TFont* canvasFont = GetCanvas()->GetCanvasFont();
    canvasFont->SetStyle(canvasFont->Style() & ~gui::TFontStyles(1u << gui::fsBold));
    TuxBarCustomStaticControl::RestoreItemFont(saved);
}

ItemContentParts TuxBarSeparatorControl::GetDefaultContentParts()
{
    TuxBarItem* item = GetItem();
    // The caption counts only in a menu. Elsewhere the result is 0, and a glyph is not reported in
    // either case.
    return GetPaintKind() == ipkMenu && item && item->ShowCaption() ? icpText : 0;
}

}  // namespace bars

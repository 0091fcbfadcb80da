#include "bars/controls/uxBarStaticControls.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/uxBarItemLinks.h"
#include "bars/model/uxBarManager.h"

#include "controls/clGraphics.h"
#include "platform/classes/Reflection.h"

#include <algorithm>

namespace bars {

const classes::TTypeInfo& StaticBorderStyleType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarStaticBorderStyle", {"sbsNone", "sbsLowered", "sbsRaised", "sbsEtched", "sbsBump"});
    return type;
}

// The item.

TuxBarStatic::TuxBarStatic(classes::TComponent* owner) : TuxBarItem(owner) {}

const classes::TClassInfo& TuxBarStatic::StaticClass()
{
    using T = TuxBarStatic;
    static const classes::TClassInfo info("TuxBarStatic", &TuxBarItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Alignment", gui::AlignmentType(), &T::Alignment, &T::SetAlignment)
            .Default(gui::taCenter)
            .Property("AllowClick", &T::AllowClick, &T::SetAllowClick)
            .Default(0)
            .Property("BorderStyle", StaticBorderStyleType(), &T::BorderStyle, &T::SetBorderStyle)
            .Default(sbsNone)
            .Property("Glyph", &T::Glyph, &T::SetGlyph)
            .Property("Height", &T::Height, &T::SetHeight)
            .Default(0)
            .Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex)
            .Default(-1)
            .Property("LeftIndent", &T::LeftIndent, &T::SetLeftIndent)
            .Default(0)
            .Property("RightIndent", &T::RightIndent, &T::SetRightIndent)
            .Default(0)
            .Property("ShowCaption", &T::ShowCaption, &T::SetShowCaption)
            .Default(1)
            .Property("Width", &T::Width, &T::SetItemWidth)
            .Default(0)
            .Property("OnClick", classes::NotifyEventType(), &T::OnClick);
    });
    return info;
}

void TuxBarStatic::SetAlignment(gui::TAlignment value)
{
    if (alignment_ == value) {
        return;
    }
    alignment_ = value;
    if (!HasState(classes::csLoading)) {
        RefreshLinkControls();
    }
}

void TuxBarStatic::SetBorderStyle(TuxBarStaticBorderStyle value)
{
    if (borderStyle_ == value) {
        return;
    }
    borderStyle_ = value;
    if (width_ != 0 && height_ != 0) {
        RefreshLinkControls();
    } else {
        ApplyStateChange(bckAll);
    }
}

void TuxBarStatic::SetSizeValue(int& field, int value)
{
    value = std::max(value, 0);
    if (field != value) {
        field = value;
        ApplyStateChange(bckAll);
    }
}

// The custom static control.

const classes::TClassInfo& TuxBarCustomStaticControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarCustomStaticControl", &TuxBarItemControl::StaticClass());
    return info;
}

std::unique_ptr<TuxBarItemControlDrawParams> TuxBarCustomStaticControl::CreateDrawParams()
{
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
    GetPainter()->StaticBorderWidths(ParentBarControl(), item ? item->BorderStyle() : sbsNone, widths);
    return widths;
}

void TuxBarStaticControl::CalcDrawParams(bool full)
{
    TuxBarCustomStaticControl::CalcDrawParams(full);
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
    // The border first, then the content inside it and the item's indents.
    win::RECT content = rect;
    GetPainter()->DrawStaticBorder(DrawParams(), content);
    if (TuxBarStatic* item = Static()) {
        content.left += item->LeftIndent();
        content.right -= item->RightIndent();
    }
    DrawContent(content);
}

void TuxBarStaticControl::DrawContent(const win::RECT& rect) { GetPainter()->DrawStaticControl(DrawParams(), rect); }

int TuxBarStaticControl::CalcHeight() { return IsRotated() ? CalcHorizontalWidth() : CalcHorizontalHeight(); }

int TuxBarStaticControl::CalcWidth() { return IsRotated() ? CalcHorizontalHeight() : CalcHorizontalWidth(); }

int TuxBarStaticControl::CalcHorizontalHeight()
{
    TuxBarStatic* item = Static();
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
    return std::make_unique<TuxBarSeparatorControlDrawParams>(this);
}

void TuxBarSeparatorControl::CalcDrawParams(bool full)
{
    TuxBarCustomStaticControl::CalcDrawParams(full);
    TuxBarItemLink* link = ItemLink();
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
    return GetPaintKind() == ipkMenu && item && item->ShowCaption() ? icpText : 0;
}

}  // namespace bars

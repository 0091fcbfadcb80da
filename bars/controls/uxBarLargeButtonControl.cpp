/*
 * Adapts the plain button control to items that carry a large picture and may have a fixed size.
 * On toolbars it uses the large view, its own picture lookup and the item's width and height. In
 * menus the content parts and view size fall back to the base class. The methods reach the item
 * through LargeButton, which can be null, so they test it before use. A picture change ends in
 * LargeGlyphChanged, which picks between a repaint and a new bar layout.
 */
#include "bars/controls/uxBarLargeButtonControl.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"

#include "platform/gui/graphics/ImageList.h"

namespace bars {

namespace {

bool HasPicture(const gui::TBitmap* bitmap) { return bitmap && !bitmap->Empty(); }

// An index of -1 or one past the end counts as no picture: a list of 16 accepts 0 to 15.
bool ListHas(const gui::TCustomImageList* images, int index) { return images && index >= 0 && index < images->Count(); }

}  // namespace

const classes::TClassInfo& TuxBarLargeButtonControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarLargeButtonControl", &TuxBarButtonControl::StaticClass());
    return info;
}

int TuxBarLargeButtonControl::GetArrowWidth()
{
    if (OnToolbar()) {
        return GetPainter()->LargeArrowPartWidth(GetBarManager());
    }
    return TuxBarButtonControl::GetArrowWidth();
}

void TuxBarLargeButtonControl::LargeGlyphChanged()
{
    if (GetViewSize() != ivsLarge) {
        return;
    }
    TuxBarLargeButton* button = LargeButton();
    // Both dimensions must be set for the size to be independent of the picture. With 64 by 0 the
    // height still comes from the content, so a new picture has to rebuild the bar.
    const bool fixedSize = button && button->Width() != 0 && button->Height() != 0;
    if (fixedSize || GetPaintKind() == ipkMenu) {
        Invalidate();
    } else {
        ParentBarControl()->RebuildBar(false);
    }
}

bool TuxBarLargeButtonControl::GetGlyphSource(ItemViewSize viewSize, int& imageIndex, gui::TCustomImageList*& images,
                                              gui::TBitmap*& glyph)
{
    if (viewSize != ivsLarge) {
        return TuxBarButtonControl::GetGlyphSource(viewSize, imageIndex, images, glyph);
    }
    glyph = nullptr;
    images = nullptr;
    imageIndex = -1;
    TuxBarLargeButton* button = LargeButton();
    if (!button) {
        return false;
    }
    // The lambdas write the outputs only on success, so a failed first attempt leaves them clear
    // for the second. A bitmap of the item's own wins over an image list entry.
    auto hot = [&] {
        if (HasPicture(button->HotGlyph())) {
            glyph = button->HotGlyph();
            return true;
        }
        if (ListHas(GetHotImages(), button->HotImageIndex())) {
            images = GetHotImages();
            imageIndex = button->HotImageIndex();
            return true;
        }
        return false;
    };
    auto large = [&] {
        if (HasPicture(button->LargeGlyph())) {
            glyph = button->LargeGlyph();
            return true;
        }
        if (ListHas(GetLargeImages(), button->LargeImageIndex())) {
            images = GetLargeImages();
            imageIndex = button->LargeImageIndex();
            return true;
        }
        return false;
    };
    // A highlighted, enabled button tries the hot picture first and the large one next; otherwise
    // the order is reversed. A button with just one of the two therefore shows it in both states.
    const bool drawingHot = IsHighlighted() && IsEnabled();
    if (drawingHot ? (hot() || large()) : (large() || hot())) {
        return true;
    }
    // Without a picture a list may still be returned, with imageIndex at -1, so callers must check
    // the result before drawing.
    images = GetLargeImages() ? GetLargeImages() : GetHotImages();
    return false;
}

ItemContentParts TuxBarLargeButtonControl::GetDefaultContentParts()
{
    if (GetPaintKind() == ipkMenu) {
        return TuxBarButtonControl::GetDefaultContentParts();
    }
    TuxBarLargeButton* button = LargeButton();
    return button && !button->ShowCaption() ? icpGlyph : ItemContentParts(icpGlyph | icpText);
}

ItemViewSize TuxBarLargeButtonControl::GetDefaultViewSize()
{
    return GetPaintKind() == ipkMenu ? TuxBarButtonControl::GetDefaultViewSize() : ivsLarge;
}

TuxBarItemViewLevels TuxBarLargeButtonControl::GetPossibleViewLevels()
{
    return TuxBarButtonControl::GetPossibleViewLevels() | ViewLevelBit(ivlLargeIconWithText);
}

bool TuxBarLargeButtonControl::IsGlyphGrayScaled()
{
    TuxBarLargeButton* button = LargeButton();
    return !IsHighlighted() && IsEnabled() && button && button->AutoGrayScale();
}

int TuxBarLargeButtonControl::CalcHorizontalHeight()
{
    TuxBarLargeButton* button = LargeButton();
    // Zero means no fixed height, and the base class then calculates it.
    return button && button->Height() != 0 ? button->Height() : TuxBarButtonControl::CalcHorizontalHeight();
}

int TuxBarLargeButtonControl::CalcHorizontalWidth()
{
    TuxBarLargeButton* button = LargeButton();
    return button && button->Width() != 0 ? button->Width() : TuxBarButtonControl::CalcHorizontalWidth();
}

bool TuxBarLargeButtonControl::IsRotated()
{
    TuxBarLargeButton* button = LargeButton();
    return TuxBarButtonControl::IsRotated() && button && button->ShowCaption();
}

}  // namespace bars

/*
 * Declares the large button control, which overrides the plain button's sizing, picture choice and
 * view settings and leaves the rest to the base class.
 */
#pragma once
// The control of a large button on toolbars and in menus.

#include "bars/controls/uxBarButtonControl.h"
#include "bars/model/items/uxBarLargeButton.h"

namespace bars {

class TuxBarLargeButtonControl : public TuxBarButtonControl {
public:
    using TuxBarButtonControl::TuxBarButtonControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Null when the link's item is of another type; callers have to test the result.
    TuxBarLargeButton* LargeButton() const { return dynamic_cast<TuxBarLargeButton*>(GetItem()); }

    int GetArrowWidth() override;
    // Hot and large pictures can stand in for each other, so a change of either takes the same
    // path.
    void HotGlyphChanged() override { LargeGlyphChanged(); }
    void LargeGlyphChanged() override;
    bool GetGlyphSource(ItemViewSize viewSize, int& imageIndex, gui::TCustomImageList*& images,
                        gui::TBitmap*& glyph) override;
    ItemContentParts GetDefaultContentParts() override;
    ItemViewSize GetDefaultViewSize() override;
    TuxBarItemViewLevels GetPossibleViewLevels() override;
    bool IsGlyphGrayScaled() override;
    int CalcHorizontalHeight() override;
    int CalcHorizontalWidth() override;
    bool IsRotated() override;
    // The requested paint style is discarded: whatever comes in, psCaption goes out.
    void AdjustPaintStyle(TuxBarPaintStyle& paintStyle) override { paintStyle = psCaption; }
};

}  // namespace bars

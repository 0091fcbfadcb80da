#pragma once
// Items that show text and a glyph without acting as buttons: the static item (a label, or a panel of a
// status bar) and the caption of a separator, with their controls. They are clicked only when the item
// allows it and reached by the keyboard only while customising.

#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/items/uxBarStaticItems.h"


namespace bars {

class TuxBarStaticLikeControlDrawParams : public TuxBarItemControlDrawParams {
public:
    using TuxBarItemControlDrawParams::TuxBarItemControlDrawParams;

    gui::TAlignment StaticAlignment = gui::taCenter;
    bool IsStaticItem = false;
    TuxBarMargins BorderWidths{};
    TuxBarStaticBorderStyle StaticBorderStyle = sbsNone;
};

class TuxBarSeparatorControlDrawParams : public TuxBarStaticLikeControlDrawParams {
public:
    using TuxBarStaticLikeControlDrawParams::TuxBarStaticLikeControlDrawParams;

    // The first entry of its menu: one line above the caption instead of two.
    bool IsFirst = false;
};

class TuxBarCustomStaticControl : public TuxBarItemControl {
public:
    using TuxBarItemControl::TuxBarItemControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarStaticLikeControlDrawParams& StaticParams() const
    {
        return static_cast<TuxBarStaticLikeControlDrawParams&>(DrawParams());
    }
    bool IsClickable() override { return false; }
    bool CanSelect() override;
    void Draw(const win::RECT& rect, ItemPaintKind paintKind) override;
    ItemContentParts GetDefaultContentParts() override;

protected:
    std::unique_ptr<TuxBarItemControlDrawParams> CreateDrawParams() override;
};

class TuxBarStaticControl : public TuxBarCustomStaticControl {
public:
    using TuxBarCustomStaticControl::TuxBarCustomStaticControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarStatic* Static() const { return dynamic_cast<TuxBarStatic*>(GetItem()); }
    bool IsClickable() override;
    bool ClosesMenusOnClick() override { return IsClickable(); }
    // Hovering highlights a label even where the keyboard cannot reach it.
    bool CanSelectByMouse() override { return TuxBarItemControl::CanSelect(); }
    void CaptionChanged() override;
    void CalcDrawParams(bool full) override;
    void Draw(const win::RECT& rect, ItemPaintKind paintKind) override;
    virtual void DrawContent(const win::RECT& rect);
    int CalcHeight() override;
    int CalcWidth() override;
    int CalcHorizontalHeight() override;
    int CalcHorizontalWidth() override;
    // A static with neither text nor glyph still takes a line of text.
    virtual bool MeasuresWithoutContent() { return true; }
    virtual gui::TAlignment GetAlignment();

protected:
    TuxBarMargins BorderWidths();
    // The width the content, the indents and the border take.
    int CalcAutoWidth();

private:
    int CalcAutoHeight();
};

class TuxBarSeparatorControl : public TuxBarCustomStaticControl {
public:
    using TuxBarCustomStaticControl::TuxBarCustomStaticControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarSeparatorControlDrawParams& SeparatorParams() const
    {
        return static_cast<TuxBarSeparatorControlDrawParams&>(DrawParams());
    }
    void CalcDrawParams(bool full) override;
    void Draw(const win::RECT& rect, ItemPaintKind paintKind) override;
    void GetContentMargins(int& left, int& right) override;
    int CalcGlyphAreaWidth() override { return 0; }
    int CalcMenuHeight() override;
    int GetMinWidth() override;
    // A group caption keeps the normal size in a menu of large entries.
    TuxBarMenuItemSize GetMenuItemSize() override { return misNormal; }
    int CalcHorizontalHeight() override { return GetItemTextSize(); }
    int CalcHorizontalWidth() override;
    // The caption is bold.
    void SelectItemFont(win::HFONT font, SavedFont& saved) override;
    void RestoreItemFont(const SavedFont& saved) override;
    ItemContentParts GetDefaultContentParts() override;

protected:
    std::unique_ptr<TuxBarItemControlDrawParams> CreateDrawParams() override;
};

}  // namespace bars

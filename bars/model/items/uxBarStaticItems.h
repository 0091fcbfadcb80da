#pragma once
// Items that only show: labels, the separators of menus, and static items (a label or a panel of a status
// bar).

#include "bars/model/items/uxBarItem.h"

#include "platform/gui/controls/StdCtrlTypes.h"

#include <cstdint>
#include <string>

namespace bars {

class TuxBarLabel : public TuxBarItem {
public:
    explicit TuxBarLabel(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TuxBarSeparator : public TuxBarLabel {
public:
    explicit TuxBarSeparator(classes::TComponent* owner) : TuxBarLabel(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Only on menus (bar kind 1).
    bool CanBePlacedOn(int barKind, std::string& errorText) const override;
    std::string DefaultCaption() const override { return "New Separator"; }
    int ImageKind() const override { return TuxBarLabel::ImageKind() & ~2048; }
};

// The frame of a static item.
enum TuxBarStaticBorderStyle : std::uint8_t { sbsNone, sbsLowered, sbsRaised, sbsEtched, sbsBump };
const classes::TTypeInfo& StaticBorderStyleType();

// A label, or a panel of a status bar: text and a glyph that act only when the item allows clicks.
class TuxBarStatic : public TuxBarItem {
public:
    explicit TuxBarStatic(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool CanSelect(TuxBarItemLink*) const override { return false; }
    // Neither its shortcut nor a direct click runs a static that does not allow clicks.
    bool AcceptsDirectClick() const override { return allowClick_; }

    gui::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(gui::TAlignment value);
    bool AllowClick() const { return allowClick_; }
    void SetAllowClick(bool value) { allowClick_ = value; }
    TuxBarStaticBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TuxBarStaticBorderStyle value);
    // Sizes and indents: 0 measures; negative values count as 0.
    int Height() const { return height_; }
    void SetHeight(int value) { SetSizeValue(height_, value); }
    int LeftIndent() const { return leftIndent_; }
    void SetLeftIndent(int value) { SetSizeValue(leftIndent_, value); }
    int RightIndent() const { return rightIndent_; }
    void SetRightIndent(int value) { SetSizeValue(rightIndent_, value); }
    int GetItemWidth() const override { return width_; }
    void SetItemWidth(int value) override { SetSizeValue(width_, value); }

private:
    void SetSizeValue(int& field, int value);

    gui::TAlignment alignment_ = gui::taCenter;
    bool allowClick_ = false;
    TuxBarStaticBorderStyle borderStyle_ = sbsNone;
    int height_ = 0;
    int leftIndent_ = 0;
    int rightIndent_ = 0;
    int width_ = 0;
};

}  // namespace bars

#pragma once
// The controls of the items that open menus beyond plain sub-items: a container item builds its menu from
// generated links when it opens; an application menu's command button is drawn as a toolbar button; an MDI
// document's system menu shows the document's icon. The sub-item control itself is uxBarSubItemControl.h.

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarSubItemControl.h"
#include "bars/controls/uxBarSubMenuControl.h"

#include "controls/clObjectLinkHolder.h"

#include <memory>

namespace bars {

class TCustomuxBarContainerItem;

// The menu of a container item: its links are generated when it opens and made again at the next opening.
// The menu may outlive its item: a closed menu is freed by its owner, and the window that goes frees the
// item first.
class TContainerItemSubMenuControl : public TuxBarSubMenuControl {
public:
    TContainerItemSubMenuControl(classes::TComponent* owner, TCustomuxBarContainerItem* containerItem);
    ~TContainerItemSubMenuControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool IsCustomizing() override { return false; }
    // The menu shows the item's content, and follows it: a rebuild makes the generated links anew.
    bool ShowsContainerItem(const TuxBarItem* item) const override;
    void Rebuild(bool recreate) override;

private:
    // The item, or null once it is gone.
    TCustomuxBarContainerItem* ContainerItem() const;

    controls::TclObjectLinkHolder containerItem_;
};

class TuxBarContainerItemControl : public TuxBarSubItemControl {
public:
    using TuxBarSubItemControl::TuxBarSubItemControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TCustomuxBarControl* CreateSubMenuControl() override;
    // In a menu the container stands as a header over the links it brings; elsewhere it is a button.
    void Draw(const win::RECT& rect, ItemPaintKind paintKind) override;
    bool IsHighlighted() override;
    std::string GetCaption() override;
    bool ExpandsOnDblClick() override;
    // The caption stands in parentheses in menus, where the generated links follow it as a group.
    bool ShowsPlainCaption();
};

// A command button's look: the width it takes in the menu's row of buttons.
class TuxBarApplicationMenuButtonControlDrawParams : public TuxBarButtonLikeControlDrawParams {
public:
    using TuxBarButtonLikeControlDrawParams::TuxBarButtonLikeControlDrawParams;

    int ButtonWidth = 0;
};

// A command button along the bottom of an application menu: laid out as a toolbar button, as wide as its
// item asks when it asks, drawn by the painter's application-menu button.
class TuxBarApplicationMenuButtonControl : public TuxBarButtonLikeControl {
public:
    using TuxBarButtonLikeControl::TuxBarButtonLikeControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarApplicationMenuButtonControlDrawParams& AppMenuButtonParams() const
    {
        return static_cast<TuxBarApplicationMenuButtonControlDrawParams&>(DrawParams());
    }
    std::unique_ptr<TuxBarItemControlDrawParams> CreateDrawParams() override;
    void CalcDrawParams(bool full) override;

    void Draw(const win::RECT& rect, ItemPaintKind paintKind) override;
    ItemContentParts GetDefaultContentParts() override;
    ItemPaintKind GetPaintKind() override { return ipkToolbar; }
    int CalcHorizontalWidth() override;
    // A command button opens no menu of its own.
    void OpenDropDown(bool) override {}
    // A change of look repaints the menu; the row is laid out again when it shows.
    void BeginGroupChanged() override { InvalidateParent(); }
    void GlyphChanged() override { InvalidateParent(); }
    void VisibleChanged() override { InvalidateParent(); }
    void WidthChanged() override { InvalidateParent(); }

private:
    void InvalidateParent();
};

// The sub-item of an MDI document's system menu on the main menu bar: it shows the document's icon.
class TSystemMenuSubItemControl : public TuxBarSubItemControl {
public:
    explicit TSystemMenuSubItemControl(TuxBarItemLink* link);
    ~TSystemMenuSubItemControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The document's small icon, drawn afresh at each request.
    gui::TBitmap* GetGlyph() override;
    win::SIZE CalcGlyphSize(ItemViewSize viewSize) override;
    // Closes the menu and carries out the system menu's default command.
    void DblClick() override;
    void Press(bool byMouse, win::WORD key) override;

private:
    win::HWND ChildWindow() const;

    std::unique_ptr<gui::TBitmap> icon_;
};

}  // namespace bars

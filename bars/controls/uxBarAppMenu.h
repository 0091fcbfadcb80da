#pragma once
// The application menu: the big menu of an application button. Its items fill the left column, an extra
// pane takes the right part, and a row of command buttons runs along the bottom. Each command button
// mirrors a button item of the program through a hidden item of its own. The component that owns the
// menu's links supplies the buttons, the pane's width, list and entries (IuxBarApplicationMenuOwner); the
// program's own windows place no application menu.

#include "bars/controls/uxBarSubMenu.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"

#include "controls/clClasses.h"
#include "controls/clObjectLinkHolder.h"
#include "platform/classes/Collection.h"

#include <memory>
#include <vector>

namespace bars {

class TuxBar;
class TuxBarApplicationMenuButton;
class TuxBarApplicationMenuButtons;
class TuxBarExtraPaneDockControl;
class TuxBarExtraPaneEntries;
class TuxBarExtraPaneListItem;

// What an application menu asks of the component that owns its links.
class IuxBarApplicationMenuOwner {
public:
    virtual TuxBarApplicationMenuButtons* ApplicationMenuButtons() = 0;
    // The extra pane's width in pixels at the painter's base text size; 0 leaves it to the ratio.
    virtual int ExtraPaneFixedSize() = 0;
    // The extra pane's width as a factor of the menu's content width.
    virtual double ExtraPaneWidthRatio() = 0;
    // The titled list the extra pane shows; null for an empty pane.
    virtual TuxBarExtraPaneListItem* ExtraPaneList() = 0;
    // The files the list shows, its lines made anew from them each time the menu opens; null leaves the
    // list's lines as they are.
    virtual TuxBarExtraPaneEntries* ExtraPaneEntries() = 0;

protected:
    ~IuxBarApplicationMenuOwner() = default;
};

// The hidden item a command button shows: it takes the look of the referenced button, and a click on it
// is that button's click.
class TuxBarApplicationMenuButtonItem : public TuxBarItem {
public:
    TuxBarApplicationMenuButtonItem(classes::TComponent* owner, TuxBarApplicationMenuButton* button);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarApplicationMenuButton* Button() const { return button_; }

private:
    void ForwardClick(classes::TObject* sender);

    TuxBarApplicationMenuButton* button_;
};

// One command button of an application menu: a button item of the program, shown through the button's
// own hidden item, which follows every change of the referenced one.
class TuxBarApplicationMenuButton : public classes::TCollectionItem {
public:
    explicit TuxBarApplicationMenuButton(classes::TCollection* collection);
    ~TuxBarApplicationMenuButton() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Assign(const classes::TPersistent* source) override;

    TuxBarButton* Item() const { return item_; }
    void SetItem(TuxBarButton* value);
    int Width() const;
    void SetWidth(int value);
    // The hidden item the command button shows; null once its manager freed it.
    TuxBarApplicationMenuButtonItem* InternalItem() const;

private:
    void WatchedChanged(TuxComponentList* list, classes::TComponent* component, TuxComponentListChange change);
    void CopyFromItem();

    TuxBarButton* item_ = nullptr;
    controls::TclObjectLinkHolder internalItem_;
    // Watches the referenced item: its changes and its end.
    TuxBarComponentList watched_;
};

// The command buttons of an application menu, owned by the component that owns the menu.
class TuxBarApplicationMenuButtons : public classes::TCollection {
public:
    explicit TuxBarApplicationMenuButtons(classes::TPersistent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarApplicationMenuButton* Add() { return static_cast<TuxBarApplicationMenuButton*>(TCollection::Add()); }
    TuxBarApplicationMenuButton* Items(int index) const
    {
        return static_cast<TuxBarApplicationMenuButton*>(TCollection::Items(index));
    }
};

// The links of an application menu's command buttons.
class TuxBarApplicationMenuButtonItemLinks : public TuxBarSubMenuControlItemLinks {
public:
    using TuxBarSubMenuControlItemLinks::TuxBarSubMenuControlItemLinks;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    bool OwnerIsNotBar() const override { return false; }
};

class TuxBarApplicationMenuControl : public TuxBarSubMenuControl {
public:
    explicit TuxBarApplicationMenuControl(classes::TComponent* owner);
    ~TuxBarApplicationMenuControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarItemLinks* ButtonLinks() const { return buttonLinks_.get(); }
    // The hidden bar of the manager showing the extra pane, and the dock holding it over the pane; both
    // null while customizing.
    TuxBar* ExtraBar() const { return extraBar_; }
    TuxBarExtraPaneDockControl* ExtraPaneDockControl() const { return dockControl_; }
    const win::RECT& ButtonsRect() const { return buttonsRect_; }
    const win::RECT& ExtraPaneRect() const { return extraPaneRect_; }
    int ExtraPaneSize() const { return extraPaneSize_; }
    // Every link the keyboard walks, in its order: the menu's shown links, the extra pane's, then the
    // command buttons'.
    std::vector<TuxBarItemLink*> TotalLinks() const;

    virtual const classes::TClassInfo& GetExtraPaneDockControlClass() const;

    // The menu's operations as the application menu has them.
    bool DictatesSubMenuBounds(win::RECT& rect) override;
    void CalcItemsRect() override;
    void LayoutItemControls(ItemPaintKind paintKind, int firstIndex) override;
    TuxBarItemLink* FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink) override;
    TuxBarControlKind ControlKind() override { return 158; }
    TclAccessibilityHelperClass GetAccessibilityHelperClass() override;
    bool HasItemControl(TuxBarItemControl* itemControl) override;
    void DrawFrame(win::HDC dc, const win::RECT& rect) override;
    void GetContentSize(win::SIZE& size) override;
    void AnimateShow() override;
    void PaintContent() override;
    void ApplyClientIndents(win::RECT& indents) override;
    // The button links answer to the component that owns the menu's links.
    void SetItemLinks(TuxBarItemLinks* links) override;
    // A control of the menu, its extra pane or its command buttons is selected in its own bar control,
    // and run there by Enter unless the key was not unique.
    void ClickItemControl(TuxBarItemControl* itemControl, bool notUnique) override;
    // Only the menu's own rows scroll into view.
    void MakeControlVisible(TuxBarItemControl* itemControl) override;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    IuxBarApplicationMenuOwner* MenuOwner() const;
    // The command buttons from the left of the buttons rectangle, 6 pixels apart, as many as fit, the
    // row then moved to end at the rectangle's right edge.
    void LayoutCommandButtons();
    void FillButtonLinks();
    // A links collection keeps the owner it was made for: a new owner needs new button links.
    void MakeButtonLinks(IuxBarLinksOwner* owner);
    void FillExtraBar();
    void PlaceExtraPane();

    std::unique_ptr<TuxBarApplicationMenuButtonItemLinks> buttonLinks_;
    win::RECT buttonsRect_{};
    win::RECT extraPaneRect_{};
    int extraPaneSize_ = 0;
    TuxBar* extraBar_ = nullptr;
    TuxBarExtraPaneDockControl* dockControl_ = nullptr;
};

}  // namespace bars

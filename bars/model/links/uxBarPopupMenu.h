#pragma once
// Popup menus: non-visual components holding item links that show as a menu window at a screen point, as
// a context menu or as a button's drop-down. By default Popup returns only once the menu has closed: it
// runs its own message loop meanwhile. Listed by their manager.

#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/links/uxBarSubMenuOwner.h"

#include "platform/gui/core/ControlTypes.h"

#include <memory>
#include <string>

namespace gui {
class TBitmap;
class TFont;
class TWinControl;
}  // namespace gui

namespace bars {

class TCustomuxBarControl;
class TuxBarItemControl;

class TuxBarCustomPopupMenu : public TuxBarComponent, public IuxBarLinksOwner, public IuxBarSubMenuOwner {
public:
    // Raises when no bar manager exists.
    explicit TuxBarCustomPopupMenu(classes::TComponent* owner);
    ~TuxBarCustomPopupMenu() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Operations the popup menus add.
    virtual const classes::TClassInfo& GetControlClass() const;
    // A popup menu never takes the shortcuts the manager offers; its links run them through IsShortCut.
    virtual bool HandleManagerShortCut(gui::TShortCut) { return false; }
    virtual TCustomuxBarControl* CreateControl();
    virtual void DoPaintBar(gui::TCanvas* canvas, const win::RECT& rect);

    // Opens the menu at a screen point; with the own message loop, returns once it closed.
    virtual void Popup(int x, int y);
    // Opens the menu beside an owner of the given size and bounds, then restores the defaults.
    virtual void PopupEx(int x, int y, int ownerWidth, int ownerHeight, bool showAnimation,
                         const win::RECT* ownerBounds, bool ownMessageLoop, gui::TWinControl* ownerControl);
    void PopupAtCursor();
    bool IsShortCut(const win::TMessage& keyMessage);

    bool GetEnabled() const override { return true; }
    void SetEnabled(bool) override {}
    void SetVisible(TuxBarItemVisible) override {}

    // Owner of the links.
    bool CanContainItem(const TuxBarItem* item, std::string& errorText) const override;
    TCustomuxBarControl* CreateBarControl() override { return CreateControl(); }
    classes::TPersistent* LinksOwnerObject() override { return this; }
    TuxBarItemLinks* OwnedLinks() const override { return itemLinks_.get(); }
    bool IsOwnerLoading() const override { return HasState(classes::csLoading); }
    // The side bar of the menu.
    int SubMenuBarWidth() const override { return barSize_; }
    void PaintSubMenuBar(gui::TCanvas* canvas, const win::RECT& rect) override { DoPaintBar(canvas, rect); }

    virtual TuxBarItemLinks* ItemLinks() const { return itemLinks_.get(); }
    void SetItemLinks(TuxBarItemLinks* value);
    TuxBarManager* BarManager() const { return OwningBarManager(); }
    void SetBarManager(TuxBarManager* value);
    virtual gui::TBitmap* BackgroundBitmap() const { return backgroundBitmap_.get(); }
    void SetBackgroundBitmap(gui::TBitmap* value);
    int BarSize() const { return barSize_; }
    void SetBarSize(int value) { barSize_ = value < 0 ? 0 : value; }
    virtual gui::TFont* Font() const { return font_.get(); }
    void SetFont(gui::TFont* value);
    gui::TFont* EditFont() const { return editFont_.get(); }
    virtual bool UseOwnFont() const { return useOwnFont_; }
    void SetUseOwnFont(bool value);
    // The manager's Font changed: the menu takes it, or refreshes its own.
    void ManagerFontChanged();
    TuxBarItemOptions* ItemOptions() const { return itemLinks_->ItemOptions(); }
    void SetItemOptions(TuxBarItemOptions* value) { itemLinks_->SetItemOptions(value); }
    bool UseRecentItems() const { return itemLinks_->UseRecentItems(); }
    void SetUseRecentItems(bool value) { itemLinks_->SetUseRecentItems(value); }
    // While the menu runs its own message loop the application's does not, so the menu's bar reports
    // the selected item's hint to the application itself.
    virtual bool UsesOwnMessageLoop() const { return useOwnMessageLoop_; }
    bool PopupVisible() const { return popupVisible_; }
    // The button control the menu drops down from, during its drop-down.
    TuxBarItemControl* OwnerItemControl() const { return ownerItemControl_; }
    void SetOwnerItemControl(TuxBarItemControl* value) { ownerItemControl_ = value; }

    classes::TNotifyEvent OnCloseUp, OnPopup;
    TuxBarPaintSubMenuBarEvent OnPaintBar;

protected:
    void Loaded() override;

private:
    bool IsFontStored() const { return useOwnFont_; }
    void FontChanged(classes::TObject* sender);
    void MenuPopup(classes::TObject* sender);
    void MenuCloseUp(classes::TObject* sender);
    // The own message loop: runs until the menu closes, the application quits or the popup is freed.
    void RunMessageLoop();
    // What PopupEx sets lasts for its one showing.
    void RestoreShowingDefaults();

    std::unique_ptr<gui::TBitmap> backgroundBitmap_;
    int barSize_ = 0;
    std::unique_ptr<gui::TFont> editFont_;
    std::unique_ptr<gui::TFont> font_;
    bool internalFontChange_ = false;
    std::unique_ptr<TuxBarItemLinks> itemLinks_;
    const win::RECT* ownerBounds_ = nullptr;
    TuxBarItemControl* ownerItemControl_ = nullptr;
    gui::TWinControl* ownerControl_ = nullptr;
    int ownerWidth_ = 0;
    int ownerHeight_ = 0;
    bool popupVisible_ = false;
    bool showAnimation_ = true;
    bool useOwnFont_ = false;
    bool useOwnMessageLoop_ = true;
};

class TuxBarPopupMenu : public TuxBarCustomPopupMenu {
public:
    explicit TuxBarPopupMenu(classes::TComponent* owner) : TuxBarCustomPopupMenu(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

}  // namespace bars

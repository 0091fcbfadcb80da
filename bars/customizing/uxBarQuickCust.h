#pragma once
// The quick popup at a toolbar's mark: a popup bar of its own links below the mark, sized to them, and the
// entries of its "&Add or Remove Buttons" menu, drawn with a check column of their own.

#include "bars/controls/uxBarButtonControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarSubItems.h"

#include "controls/clObjectLinkHolder.h"

#include <memory>

namespace controls {
class TclTimer;
}

namespace bars {

class TuxBarQuickControl : public TuxBarControl {
public:
    // The popup of the toolbar control's bar; not shown yet.
    static TuxBarQuickControl* Create(TuxBarControl* toolbar);
    ~TuxBarQuickControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Its links laid out in one column of rows as a floating bar's, with the bar's borders.
    void GetMinimumSize(win::SIZE& size) override;
    bool IsQuickPopup() override { return true; }
    // A menu joined to the mark, not a floating bar: no caption to drag it by or close it with.
    bool HasCaption() override { return false; }
    // The painter's background of quick popups.
    win::HBRUSH DefaultBarBrush() override;
    // Also beside the mark of a floating toolbar, where the painter opens quick popups to the right.
    bool OpensBesideOwner() override;

    // The selection moved to another bar: a moment later, unless it came back, the toolbar's mark lets go
    // of the popup.
    void StartCloseCheckTimer();
    bool CloseCheckPending() const;

protected:
    // The popup can be neither moved nor sized, its frame joins the mark it hangs from, and a right press
    // opens no menu of its own.
    void WndProc(win::TMessage& message) override;

private:
    explicit TuxBarQuickControl(classes::TComponent* owner);
    void CloseCheckTimer(classes::TObject* sender);

    std::unique_ptr<controls::TclTimer> closeCheck_;
};

// "&Add or Remove Buttons" of the popup: its menu is made anew each time it opens, for the toolbar it
// serves, so it shows the toolbar and the manager as they are then. Its links are no part of the model.
class TuxBarQuickAccessItem : public TuxBarSubItem {
public:
    using TFillEvent = rtl::Method<void(TuxBarControl* toolbar, TuxBarItemLinks* links)>;

    explicit TuxBarQuickAccessItem(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The toolbar whose links the menu offers; null once it is gone.
    TuxBarControl* ToolbarControl() const;
    void SetToolbarControl(TuxBarControl* toolbar) { toolbar_.Reset(toolbar); }
    // Fills the menu's links on every opening, after the last opening's items are freed.
    TFillEvent OnFill;

    TCustomuxBarControl* CreateSubMenuControl() override;

private:
    controls::TclObjectLinkHolder toolbar_;
};

// The menu of "&Add or Remove Buttons": internal whatever opened it, so it never customises.
class TuxBarQuickAccessSubControl : public TuxBarSubMenuControl {
public:
    using TuxBarSubMenuControl::TuxBarSubMenuControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool IsInternalPopup() override { return true; }
};

// The one item every entry of "&Add or Remove Buttons" links to; an entry link's data is the toolbar link
// it stands for. A click shows or hides that link.
class TuxBarQuickCustItem : public TuxBarButton {
public:
    using TuxBarButton::TuxBarButton;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Click() override;
    // The toolbar link the entry stands for, null once it has left the popup's toolbar.
    static TuxBarItemLink* ShownLink(const TuxBarItemLink* entry);
};

// "&Reset Toolbar" and "&Customize..." below the entries, in line with them.
class TuxBarQuickCustExtButton : public TuxBarButton {
public:
    using TuxBarButton::TuxBarButton;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// An entry of the quick menu: a square check column left of the usual button, as wide as the entry is
// high.
class TuxCustomQuickCustItemControl : public TuxBarButtonControl {
public:
    using TuxBarButtonControl::TuxBarButtonControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    virtual bool IsChecked() = 0;
    void Draw(const win::RECT& rect, ItemPaintKind paintKind) override;
    int CalcWidth() override;
};

// Shows the toolbar link it stands for: its texts and pictures, checked while the link shows.
class TuxBarQuickCustItemControl : public TuxCustomQuickCustItemControl {
public:
    using TuxCustomQuickCustItemControl::TuxCustomQuickCustItemControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool IsChecked() override;
    std::string GetCaption() override;
    gui::TBitmap* GetGlyph() override;
    int GetImageIndex() override;
    gui::TBitmap* GetLargeGlyph() override;
    int GetLargeImageIndex() override;
    std::string GetHint() override;
    gui::TShortCut GetShortCut() override;
    void Click(bool byMouse) override;
    // The menu stays open while links are switched on and off.
    bool ClosesMenusOnClick() override { return false; }

private:
    TuxBarItemLink* ShownLink() const;
    TuxBarItem* ShownItem() const;
};

class TuxBarQuickCustExtButtonControl : public TuxCustomQuickCustItemControl {
public:
    using TuxCustomQuickCustItemControl::TuxCustomQuickCustItemControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    bool IsChecked() override { return false; }
    int GetGlyphStripWidth() override;
};

namespace detail {
// The makers of the quick menu's item controls, from the bars' start to their end.
void RegisterQuickCustomizingClasses();
void UnregisterQuickCustomizingClasses();
}  // namespace detail

}  // namespace bars

#pragma once
// The popup of a link right-clicked while customising, as the customising popups show it: its entries
// (uxBarLinkPopupEntryBuilder.h), what a click on each does to the link (and at design time to every
// selected one), the new items the control editors' entries add, and the stacking that keeps the link in
// sight while it shows.

#include "bars/customizing/uxBarLinkPopupEntryBuilder.h"

#include "controls/clObjectLinkHolder.h"
#include "platform/classes/Reflection.h"

namespace bars {

class TCustomuxBarControl;
class TuxBarCustomizingPopups;
class TuxBarItemLink;

class TuxBarLinkCustomizingPopup {
public:
    explicit TuxBarLinkCustomizingPopup(TuxBarCustomizingPopups& popups);
    TuxBarLinkCustomizingPopup(const TuxBarLinkCustomizingPopup&) = delete;
    TuxBarLinkCustomizingPopup& operator=(const TuxBarLinkCustomizingPopup&) = delete;

    // The popup of the link on the bar control; at design time also without a link, for the bar's own
    // entries. Nothing shows without entries.
    void Show(TCustomuxBarControl* barControl, TuxBarItemLink* link);
    // The link and the bar control the popup was opened on; null once gone.
    TuxBarItemLink* Link() const;
    TCustomuxBarControl* BarControl() const;
    // Another popup shows: none of the link's.
    void Forget();
    // True lifts the popup and the bar controls it was opened from above every other window, the bars
    // directly below the popup; false lets that chain and the popup stack as other windows again.
    void SetTopmost(bool value);
    // At design time, after a click on a control editor's entry: a new item of the class, owned by the
    // manager's owner, in the category "Default" (else the first), named uniquely and captioned as its
    // class captions new items, linked into the bar's links right after the popup's link when it is one of
    // them; null without a bar.
    TuxBarItemLink* AddNewItemLink(const classes::TClassInfo& itemClass);

private:
    TuxBarLinkPopupEntryBuilder EntryBuilder();
    void EntryClick(classes::TObject* sender);
    void CaptionEditAccepted(classes::TObject* sender);
    void ViewLevelsClicked(TuxBarItemLink* link, int value);
    void ButtonGroupClicked(TuxBarItemLink* link, int value);
    // The level entries' check marks follow the link's view levels.
    void SyncViewLevelEntries(TuxBarItemLink* link);
    // The same change to every other selected bar or link.
    void ApplyToSelection(int kind, TuxBarItemLink* source);
    void FreeLink();
    void Closed(classes::TObject* sender);

    TuxBarCustomizingPopups& popups_;
    controls::TclObjectLinkHolder barControl_;
    controls::TclObjectLinkHolder link_;
};

}  // namespace bars

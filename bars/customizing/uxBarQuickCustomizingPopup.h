#pragma once
// The quick popup at a toolbar's mark, as the customising popups show it: the toolbar's links that did not
// fit and, when the bar allows quick customising, "&Add or Remove Buttons", whose menu is made on every
// opening with one entry per link of the toolbar, "&Reset Toolbar" and "&Customize...". One popup shows at a
// time; the toolbar frees it when its mark lets go.

#include "controls/clObjectLinkHolder.h"
#include "platform/classes/Reflection.h"
#include "platform/wintypes/Types.h"

namespace bars {

class TCustomuxBarControl;
class TuxBarControl;
class TuxBarCustomizingPopups;
class TuxBarItemLink;
class TuxBarItemLinks;

class TuxBarQuickCustomizingPopup {
public:
    // The entries are internal items of the customising popups, made for the toolbar's manager.
    explicit TuxBarQuickCustomizingPopup(TuxBarCustomizingPopups& popups) : popups_(popups) {}
    TuxBarQuickCustomizingPopup(const TuxBarQuickCustomizingPopup&) = delete;
    TuxBarQuickCustomizingPopup& operator=(const TuxBarQuickCustomizingPopup&) = delete;

    // The popup below the toolbar's mark (the screen rectangle), shown and answered.
    TuxBarControl* Show(TuxBarControl* toolbar, const win::RECT& markScreenRect);
    // One checked entry per link of the toolbar, "Reset Toolbar" when it may be reset, then "Customize...":
    // the menu of "Add or Remove Buttons", made when it opens.
    void FillLinks(TuxBarControl* toolbar, TuxBarItemLinks* links);
    // Whether the link is one of the popup's toolbar's now.
    bool IsToolbarLink(const TuxBarItemLink* link) const;
    // The popup shown now, null when none, and the screen rectangle of the mark it was opened at.
    TCustomuxBarControl* Control() const { return control_.Get() ? barControl_ : nullptr; }
    const win::RECT& Mark() const { return mark_; }
    // The selection moved into the bar control: the popup, when it is elsewhere and not in use, checks a
    // moment later whether to close.
    void SelectionMoved(TCustomuxBarControl* barControl);

private:
    void ResetClick(classes::TObject* sender);

    TuxBarCustomizingPopups& popups_;
    controls::TclObjectLinkHolder toolbar_;
    controls::TclObjectLinkHolder control_;
    TCustomuxBarControl* barControl_ = nullptr;
    win::RECT mark_{};
};

}  // namespace bars

#pragma once
// The entries of the popup of a link right-clicked while customising (uxBarLinkPopupEntries.h names them):
// which the link's item and its bar allow, at design time what every selected object supports, with the
// bar kind's "add" commands first; each entry an internal item of the customising popups whose click the
// link popup handles.

#include "platform/classes/Reflection.h"

namespace bars {

class TCustomuxBarControl;
class TuxBarCustomizingPopups;
class TuxBarItemLink;
class TuxBarItemLinks;

class TuxBarLinkPopupEntryBuilder {
public:
    // The entries' clicks, and the name edit's accepted text, go to the handlers given.
    TuxBarLinkPopupEntryBuilder(TuxBarCustomizingPopups& popups, classes::TNotifyEvent entryClick,
                                classes::TNotifyEvent captionAccepted);

    // The entries of the link by bit; at design time only those every selected object supports; the design
    // helper of the bar control's class leaves some out.
    int Entries(TuxBarItemLink* link, TCustomuxBarControl* barControl) const;
    // Fills the popup's links in one go for the link (none at design time beside the links) on the bar.
    void Fill(TuxBarItemLinks* links, TuxBarItemLink* link, TCustomuxBarControl* barControl) const;

private:
    void AddEntries(TuxBarItemLinks* links, TuxBarItemLink* link, TCustomuxBarControl* barControl) const;

    TuxBarCustomizingPopups& popups_;
    classes::TNotifyEvent entryClick_;
    classes::TNotifyEvent captionAccepted_;
};

}  // namespace bars

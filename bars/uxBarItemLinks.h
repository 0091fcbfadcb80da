#pragma once
// The placements of items on bars and menus: a link puts one item on one bar, and a link collection is
// what one bar or menu shows. Declared here as far as the manager, the items and the bar controls call
// them; the bar model fills this unit.

#include "platform/classes/Persistent.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/wintypes/GdiTypes.h"

#include <cstdint>

namespace bars {

class TuxBarItem;
class TuxBarItemControl;
class TuxBarItemLinks;
class TuxBarManager;
class TCustomuxBarControl;

// The user's own values a link shows in place of its item's.
enum TuxBarUserDefine { udCaption, udGlyph, udPaintStyle, udWidth };
using TuxBarUserDefines = std::uint8_t;
constexpr TuxBarUserDefines UserDefineBit(TuxBarUserDefine value) { return TuxBarUserDefines(1u << value); }

enum TuxBarMenuItemSize { misNormal, misLarge };

class TuxBarItemLink : public classes::TPersistent {
public:
    virtual TuxBarItem* Item() const = 0;
    virtual TuxBarItemLinks* Collection() const = 0;
    // The control showing the link; null while its bar does not show it.
    virtual TuxBarItemControl* Control() const = 0;
    virtual TuxBarUserDefines UserDefine() const = 0;
    virtual void CreateItemControl() = 0;
    virtual void FreeItemControl() = 0;
    virtual void RecreateItemControl() = 0;
    // Moves the link to the front of its collection's recent order, counting a use when asked.
    virtual void MarkRecentlyUsed(bool countUse) = 0;
    virtual void MarkLeastRecentlyUsed() = 0;
    // The rectangle the link's control takes in its bar control's client area.
    virtual win::RECT ItemRect() const = 0;
    virtual void SetItemRect(const win::RECT& rect) = 0;
    // BeginGroup in effect: not for the first shown link; a hidden link hands it on.
    virtual bool ReadBeginGroup() const = 0;
    // The index among the shown links, -1 when not shown.
    virtual int ShownIndex() const = 0;
    virtual bool IsSelectedInDesigner() const = 0;
};

class TuxBarItemLinks : public classes::TPersistent {
public:
    virtual int Count() const = 0;
    // Null outside 0 .. Count() - 1.
    virtual TuxBarItemLink* At(int index) const = 0;
    virtual TuxBarManager* OwningBarManager() const = 0;
    // The control showing the collection; null while none does.
    virtual TCustomuxBarControl* BarControl() const = 0;
    virtual void RebuildShownLists() = 0;
    // True when a link's item took the shortcut.
    virtual bool ExecuteShortCut(gui::TShortCut shortCut) = 0;
    // Usable links whose own Visible is set, and of those the ones shown (a collapsed personalised menu
    // shows only the most recently used).
    virtual int ShowableLinkCount() const = 0;
    virtual TuxBarItemLink* GetShowableLink(int index) const = 0;
    virtual int ShownLinkCount() const = 0;
    virtual TuxBarItemLink* GetShownLink(int index) const = 0;
    virtual void SetBarControl(TCustomuxBarControl* control) = 0;
    virtual void ClearLinkRects() = 0;
    virtual bool HasItemControl(const TuxBarItemControl* control) const = 0;
    virtual TuxBarMenuItemSize EffectiveItemSize() const = 0;
    virtual void UpdateItemActions() = 0;
    // Keyboard navigation over the fully visible shown links whose controls can be selected, wrapping.
    virtual TuxBarItemLink* FirstSelectableLink() const = 0;
    virtual TuxBarItemLink* LastSelectableLink() const = 0;
    virtual TuxBarItemLink* NextSelectableLink(TuxBarItemLink* link, bool anyLink) const = 0;
    virtual TuxBarItemLink* PrevSelectableLink(TuxBarItemLink* link, bool anyLink) const = 0;
    // The next link after startLink whose caption's accelerator is key (Alt ignored), wrapping.
    virtual TuxBarItemLink* FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink) const = 0;
};

}  // namespace bars

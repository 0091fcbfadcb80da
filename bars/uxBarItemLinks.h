#pragma once
// The placements of items on bars and menus: a link puts one item on one bar, and a link collection is
// what one bar or menu shows. Declared here as far as the manager and the items call them; the bar model
// fills this unit.

#include "platform/classes/Persistent.h"
#include "platform/gui/core/ControlTypes.h"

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
};

}  // namespace bars

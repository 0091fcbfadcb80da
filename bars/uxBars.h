#pragma once
// The bars a manager shows: toolbars and the main menu bar, in the manager's bar collection. Declared here
// as far as the manager, the items and the bar controls call them; the bar model itself fills this unit.

#include "controls/clClasses.h"

#include <cstdint>
#include <string>

namespace bars {

class TuxBarManager;
class TuxBarItemLinks;
class TuxBarDockControl;
class TCustomuxBarControl;

// Where a bar sits: floating (dsNone) or at one side of a dock.
enum TuxBarDockingStyle { dsNone, dsLeft, dsTop, dsRight, dsBottom };
// Bit n for style n.
using TuxBarDockingStyles = std::uint8_t;
constexpr TuxBarDockingStyles DockingStyleBit(TuxBarDockingStyle style) { return TuxBarDockingStyles(1u << style); }

class TuxBar : public controls::TclComponentCollectionItem {
public:
    explicit TuxBar(classes::TComponent* owner) : TclComponentCollectionItem(owner) {}

    virtual TuxBarManager* OwningBarManager() const = 0;
    virtual const std::string& Caption() const = 0;
    virtual bool Visible() const = 0;
    virtual bool IsMainMenu() const = 0;
    virtual TuxBarItemLinks* ItemLinks() const = 0;
    // The window showing the bar; null while it is hidden.
    virtual TCustomuxBarControl* Control() const = 0;
};

class TuxBars {
public:
    virtual ~TuxBars() = default;

    virtual int Count() const = 0;
    // Null outside 0 .. Count() - 1.
    virtual TuxBar* GetBarAt(int index) const = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
};

}  // namespace bars

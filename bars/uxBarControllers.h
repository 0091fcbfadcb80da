#pragma once
// The two process-wide controllers of the bars: the design controller, hub of design-time and
// customise-time work that belongs to no one window, and the keyboard navigation controller. The bar unit
// makes them; the design controller's work comes with customisation.

#include "bars/uxBarNavigation.h"

#include "controls/clWindows.h"

#include <cstdint>
#include <memory>

namespace bars {

class TuxBarComponentList;
class TuxBarItem;

// Design states: a toolbar or an item is being dragged; the drag detaches a menu.
using TuxBarDesignStates = std::uint8_t;
constexpr TuxBarDesignStates bdsDragging = 0x01;
constexpr TuxBarDesignStates bdsDetachDragging = 0x02;

class TuxBarDesignController : public controls::TclDesignController {
public:
    TuxBarDesignController();
    ~TuxBarDesignController() override;

    TuxBarDesignStates DesignStates() const { return designStates_; }
    void SetDesignStates(TuxBarDesignStates states) { designStates_ = states; }

    // Items the bars make for themselves leave their manager's item list, so that no customising list and no
    // stored layout sees them; they are kept in the given list, or in the controller's, which
    // ClearInternalItems frees.
    void AdoptInternalItem(TuxBarItem* item, TuxBarComponentList* list = nullptr);
    void ClearInternalItems();
    int InternalItemCount() const;

private:
    TuxBarDesignStates designStates_ = 0;
    std::unique_ptr<TuxBarComponentList> internalItems_;
};

// Made on first request; null once the bar unit has ended.
TuxBarDesignController* uxBarDesignControllerInstance();

// From the bar unit's start to its end.
TuxBarNavigationController* uxBarNavigationControllerInstance();

}  // namespace bars

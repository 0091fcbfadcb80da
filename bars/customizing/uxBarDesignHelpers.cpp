/*
 * Decides, for each kind of bar control, which entries a link's customising popup leaves out and
 * which control editors it offers at design time. Exclusions returns a mask of entry bits, while
 * ListControlEditors appends to the caller's vector. The StaticClass records are what the registry
 * pairs with the bar control classes, and each names its C++ base as parent.
 */
#include "bars/customizing/uxBarDesignHelpers.h"

#include "bars/customizing/uxBarControlEditors.h"
#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/customizing/uxBarLinkPopupEntries.h"

#include "platform/classes/Reflection.h"

namespace bars {
namespace {

// One mask bit for each entry, joined with |. A set bit leaves the entry out.
constexpr int kPaintStyle = Bit(cePaintStyle);
constexpr int kPosition = Bit(cePosition);
constexpr int kViewLevels = Bit(ceViewLevels);
constexpr int kButtonGroup = Bit(ceButtonGroup);
constexpr int kMostRecentlyUsed = Bit(ceMostRecentlyUsed);

}  // namespace

const classes::TClassInfo& TCustomuxBarControlDesignHelper::StaticClass()
{
    // Built on the first call and kept to the end of the program, so references to it may be
    // stored.
    static const classes::TClassInfo info("TCustomuxBarControlDesignHelper", &classes::TObject::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TCustomuxBarControlDesignHelper>{c};
    });
    return info;
}

int TCustomuxBarControlDesignHelper::Exclusions() const
{
    // The widest mask here. The application menu's helper does not override it and so leaves out
    // all five.
    return kPaintStyle | kPosition | kViewLevels | kButtonGroup | kMostRecentlyUsed;
}

const classes::TClassInfo& TuxBarControlDesignHelper::StaticClass()
{
    static const classes::TClassInfo info("TuxBarControlDesignHelper", &TCustomuxBarControlDesignHelper::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarControlDesignHelper>{c}; });
    return info;
}

void TCustomuxBarControlDesignHelper::ListControlEditors(std::vector<TuxBarControlEditor*>& editors) const
{
    // Before the services are installed and after they are removed there is no popups object, and
    // the vector stays as it came.
    if (TuxBarCustomizingPopups* popups = uxBarCustomizingPopups()) {
        const std::vector<TuxBarControlEditor*>& registered = popups->DesignRegistry().ControlEditors();
        editors.insert(editors.end(), registered.begin(), registered.end());
    }
}

// Written out in full, not derived from the base's mask: a bit added there for every kind of bar
// has to be added here and in the menus' mask too.
int TuxBarControlDesignHelper::Exclusions() const { return kPosition | kViewLevels | kButtonGroup | kMostRecentlyUsed; }

const classes::TClassInfo& TuxBarSubMenuControlDesignHelper::StaticClass()
{
    static const classes::TClassInfo info(
        "TuxBarSubMenuControlDesignHelper", &TCustomuxBarControlDesignHelper::StaticClass(),
        [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarSubMenuControlDesignHelper>{c}; });
    return info;
}

int TuxBarSubMenuControlDesignHelper::Exclusions() const { return kPaintStyle | kPosition | kViewLevels | kButtonGroup; }

void TuxBarSubMenuControlDesignHelper::ListControlEditors(std::vector<TuxBarControlEditor*>& editors) const
{
    // Called first, so the registered editors come before the separator; without it a menu would
    // offer the separator alone.
    TCustomuxBarControlDesignHelper::ListControlEditors(editors);
    editors.push_back(&TuxAddSeparatorEditor::Instance());
}

// Derives from the general helper, not from the menus' one, so an application menu gets neither
// the separator editor nor the recent use entry.
const classes::TClassInfo& TuxBarApplicationMenuControlDesignHelper::StaticClass()
{
    static const classes::TClassInfo info(
        "TuxBarApplicationMenuControlDesignHelper", &TCustomuxBarControlDesignHelper::StaticClass(),
        [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarApplicationMenuControlDesignHelper>{c}; });
    return info;
}

}  // namespace bars

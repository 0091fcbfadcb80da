/*
 * Pairs each kind of bar element with a factory for its accessibility helper. No helper is made
 * here: initialize() only hands over one function address per kind, and the helpers themselves
 * come from those factories later.
 */
#include "bars/navigation/BarNavigation.h"

#include "bars/navigation/uxBarAppMenuAccessibility.h"

namespace bars::navigation {
namespace {

template <class Helper>
void Register(TuxBarAccessibleKind kind)
{
    // The helper class is fixed at compile time through the template argument, so what is passed
    // on is an ordinary function address that carries no state.
    uxBarSetAccessibilityHelperClass(kind, &clMakeAccessibilityHelper<Helper>);
}

}  // namespace

// Kind and class must match: several of the helpers turn their owner object into the control type
// with an unchecked static_cast, so a helper registered under another kind would read the wrong
// type of object.
void initialize()
{
    Register<TuxDockControlAccessibilityHelper>(TuxBarAccessibleKind::DockControl);
    Register<TCustomuxBarControlAccessibilityHelper>(TuxBarAccessibleKind::BarControl);
    Register<TuxBarControlAccessibilityHelper>(TuxBarAccessibleKind::Toolbar);
    Register<TuxBarControlMarkAccessibilityHelper>(TuxBarAccessibleKind::ToolbarMark);
    Register<TuxBarSubMenuControlAccessibilityHelper>(TuxBarAccessibleKind::SubMenu);
    Register<TuxBarCaptionButtonsAccessibilityHelper>(TuxBarAccessibleKind::CaptionButtons);
    Register<TuxBarCaptionButtonAccessibilityHelper>(TuxBarAccessibleKind::CaptionButton);
    Register<TuxBarItemControlAccessibilityHelper>(TuxBarAccessibleKind::ItemControl);
    Register<TuxBarButtonLikeControlAccessibilityHelper>(TuxBarAccessibleKind::ButtonLikeControl);
    Register<TuxBarButtonControlAccessibilityHelper>(TuxBarAccessibleKind::ButtonControl);
    Register<TuxBarSubItemControlAccessibilityHelper>(TuxBarAccessibleKind::SubItemControl);
    Register<TuxBarWinControlAccessibilityHelper>(TuxBarAccessibleKind::WinControl);
    Register<TuxBarApplicationMenuControlAccessibilityHelper>(TuxBarAccessibleKind::ApplicationMenu);
    Register<TuxBarExtraPaneDockControlAccessibilityHelper>(TuxBarAccessibleKind::ExtraPaneDock);
    Register<TuxBarExtraPaneControlAccessibilityHelper>(TuxBarAccessibleKind::ExtraPane);
    Register<TuxBarInPlaceSubItemControlAccessibilityHelper>(TuxBarAccessibleKind::InPlaceSubItemControl);
}

void finalize() {}

}  // namespace bars::navigation

#pragma once
// What the bar model asks of the windows that show it. The manager, its bars, the item links and items,
// the hooks and the owner window hold bar controls, toolbars, docks, item controls and menus by pointer
// only; they make them, place them and tell them what changed through one interface per kind of question
// (hints, menus, selection, the controls that show links, painting, toolbars, docking, edits and combos,
// accessibility; each in its own uxBar*Services.h), which the bar controls implement and install when they
// start. A unit includes the kinds it asks, so its includes say which part of the controls it leans on.

namespace bars {

namespace detail {

[[noreturn]] void uxBarControlsNotStarted();

template <class TServices>
inline TServices* installedControlServices = nullptr;

}  // namespace detail

// The bar controls' answers of one kind; raises while the bar controls have not started. They stay
// installed after the controls end, since they keep no state.
template <class TServices>
TServices& uxBarControls()
{
    if (!detail::installedControlServices<TServices>) {
        detail::uxBarControlsNotStarted();
    }
    return *detail::installedControlServices<TServices>;
}

template <class TServices>
void uxBarSetControlServices(TServices* services)
{
    detail::installedControlServices<TServices> = services;
}

}  // namespace bars

/*
 * Gives the elements of the bars a tree of helpers that keyboard navigation and key tips walk,
 * with the default behaviour that helpers of particular elements build on. A holder makes its
 * helper on first request, from a maker registered per element kind, and keeps one reference until
 * it detaches. Arrow moves gather candidates from the whole tree and choose by bounds, sibling
 * moves follow child order, and key tips are collected downwards as far as the nearest selectable
 * elements. The selection is kept by one shared navigation object; while none is set, the calls
 * that would change the selection do nothing.
 */
#include "bars/model/keyboard/uxBarAccessibility.h"

#include "bars/model/services/uxBarAccessibilityServices.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/Exceptions.h"

namespace bars {

namespace {

constexpr std::size_t kKeyTipLength = 3;

IuxBarKeyboardNavigation* navigationInstance = nullptr;

// One maker per kind, null until registered. The size rests on InPlaceSubItemControl being the
// last kind, so a kind added after it would index past the end.
TclAccessibilityHelperClass helperClasses[std::size_t(TuxBarAccessibleKind::InPlaceSubItemControl) + 1] = {};

// Being noreturn lets the value-returning methods that call it end without a return statement.
[[noreturn]] void RaiseHelperAbstract() { throw rtl::EAbstractError("Abstract Error"); }

TuxBarAccessibilityHelper* AsBarHelper(TclAccessibilityHelper* helper)
{
    // Null in gives null out, so callers pass the result of ParentHelper or TopHelper without
    // testing it first.
    return dynamic_cast<TuxBarAccessibilityHelper*>(helper);
}

// Whether the candidate lies across the direction from the origin: overlapping its span across and, up
// and down, wholly beyond its facing edge; left and right, not exactly in its column.
bool LiesTowards(const win::RECT& origin, const win::RECT& candidate, TuxBarNavigationDirection direction)
{
    // Edges that only touch count as beyond but not as overlapping. With an origin of left 0, top
    // 0, right 50, bottom 20, a candidate with top 20 lies below it, while one with left 50 does
    // not, since 50 < 50 fails.
    switch (direction) {
    case bndUp: return candidate.bottom <= origin.top && candidate.left < origin.right && candidate.right > origin.left;
    case bndDown: return candidate.top >= origin.bottom && candidate.left < origin.right && candidate.right > origin.left;
    default:
        // Left and right share this test, so elements on both sides of the origin pass. The side
        // is settled later by the nearest search, which gets the direction and the wrap flag.
        return candidate.top < origin.bottom && candidate.bottom > origin.top
            && (candidate.left != origin.left || candidate.right != origin.right);
    }
}

void CollectCandidates(TuxBarAccessibilityHelper* helper, TuxBarAccessibilityHelper* origin, const win::RECT& from,
                       TuxBarNavigationDirection direction, std::vector<TuxBarAccessibilityHelper*>& found)
{
    // A hidden helper cuts off its whole subtree, even if a child would report itself as shown.
    if (!helper->IsShown()) {
        return;
    }
    // Only the origin itself is left out; its children are still visited below, as are the
    // children of a helper that was just added.
    if (helper != origin && helper->IsSelectableElement() && LiesTowards(from, helper->ScreenBoundsOf(0), direction)) {
        found.push_back(helper);
    }
    const int count = helper->ChildCount();
    for (int i = 0; i < count; ++i) {
        if (TuxBarAccessibilityHelper* child = helper->GetChildAt(i)) {
            CollectCandidates(child, origin, from, direction, found);
        }
    }
}

}  // namespace

IuxBarKeyboardNavigation* uxBarKeyboardNavigation() { return navigationInstance; }

// Takes no reference: whoever sets the object must set null here before it goes away.
void uxBarSetKeyboardNavigation(IuxBarKeyboardNavigation* navigation) { navigationInstance = navigation; }

const classes::TClassInfo& TuxBarAccessibilityHelper::StaticClass()
{
    static const classes::TClassInfo info("TuxBarAccessibilityHelper", &TclAccessibilityHelper::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<TuxBarAccessibilityHelper>(c).Implements<IuxBarAccessibilityHelper>();
    });
    return info;
}

void TuxBarAccessibilityHelper::DetachOwner()
{
    // Navigation is told here and not on destruction, because a helper can outlive its element
    // while others hold references to it.
    TclAccessibilityHelper::DetachOwner();
    if (IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation()) {
        navigation->ForgetHelper(this);
    }
}

TuxBarKeyTipWindowsManager* TuxBarAccessibilityHelper::GetKeyTipWindowsManager()
{
    // Climbs until some ancestor answers with a manager of its own. If none does, the climb ends
    // at the root with null.
    TuxBarAccessibilityHelper* parent = GetNavigationParent();
    return parent ? parent->GetKeyTipWindowsManager() : nullptr;
}

bool TuxBarAccessibilityHelper::AllowsChildNavigation(win::WORD) { return true; }

TuxBarManager* TuxBarAccessibilityHelper::OwnerManager() { RaiseHelperAbstract(); }

IuxBarAccessibilityHelper* TuxBarAccessibilityHelper::DefaultObject() { RaiseHelperAbstract(); }

IuxBarAccessibilityHelper* TuxBarAccessibilityHelper::NeighbourInDirection(TuxBarNavigationDirection direction)
{
    TuxBarAccessibilityHelper* top = Of(GetRootHelper());
    // The range test relies on bndLeft being the lowest and bndDown the highest of the four arrow
    // directions.
    if (!top || direction < bndLeft || direction > bndDown) {
        return nullptr;
    }
    std::vector<TuxBarAccessibilityHelper*> candidates;
    CollectCandidates(top, this, ScreenBoundsOf(0), direction, candidates);
    // Wrapping is asked for in each direction, but for up and down the candidates already lie
    // wholly beyond the facing edge, so only left and right can come round from the other side.
    return uxBarNearestHelperInDirection(this, candidates, int(direction), true);
}

IuxBarAccessibilityHelper* TuxBarAccessibilityHelper::GetRootHelper() { return AsBarHelper(TopHelper()); }

bool TuxBarAccessibilityHelper::ProcessKey(win::WORD&) { return false; }

bool TuxBarAccessibilityHelper::AcceptsKey(win::WORD) { return false; }

bool TuxBarAccessibilityHelper::IsCurrentSelection()
{
    IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation();
    return navigation && Of(navigation->SelectedObject()) == this;
}

// Depth first, with the helper itself tried before its children in both directions. Going backward
// over three children visits 2, 1, 0. Null children are allowed and end at the first test.
TuxBarAccessibilityHelper* TuxBarAccessibilityHelper::FirstSelectable(TuxBarAccessibilityHelper* helper, bool forward)
{
    if (!helper) {
        return nullptr;
    }
    if (helper->IsSelectableElement()) {
        return helper;
    }
    const int count = helper->ChildCount();
    for (int i = 0; i < count; ++i) {
        if (TuxBarAccessibilityHelper* found = FirstSelectable(helper->GetChildAt(forward ? i : count - 1 - i), forward)) {
            return found;
        }
    }
    return nullptr;
}

// Searches the remaining siblings, then those of each ancestor in turn. From index 1 of 3, forward
// tries only 2 before climbing. The ancestors passed on the way are not candidates themselves.
IuxBarAccessibilityHelper* TuxBarAccessibilityHelper::NextSibling(bool forward)
{
    TuxBarAccessibilityHelper* helper = this;
    while (TuxBarAccessibilityHelper* parent = AsBarHelper(helper->ParentHelper())) {
        const int count = parent->ChildCount();
        // A helper its parent does not list gives -1: forward then starts at child 0, while
        // backward starts at -2 and goes straight up to the next level.
        int index = parent->IndexOfChild(helper);
        for (index += forward ? 1 : -1; index >= 0 && index < count; index += forward ? 1 : -1) {
            if (TuxBarAccessibilityHelper* found = FirstSelectable(parent->GetChildAt(index), forward)) {
                return found;
            }
        }
        helper = parent;
    }
    // At the root the search wraps to the first or last selectable element of the tree, which may
    // be the starting helper when there is no other.
    return FirstSelectable(helper, forward);
}

void TuxBarAccessibilityHelper::MakeSelected(bool)
{
    if (IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation()) {
        navigation->SetSelection(this, AsBarHelper(ParentHelper()));
    }
}

void TuxBarAccessibilityHelper::LeaveSelection(IuxBarAccessibilityHelper*)
{
    if (IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation()) {
        navigation->SetSelection(nullptr, nullptr);
    }
}

std::string TuxBarAccessibilityHelper::GetAccessibleText() { RaiseHelperAbstract(); }

std::string TuxBarAccessibilityHelper::GetDefaultKeyTip() { RaiseHelperAbstract(); }

// The default key tip is asked for only when the accessible text is empty, so a descendant with
// text need not supply one. "ABCD" becomes "ABC", and a shorter text stays whole.
std::string TuxBarAccessibilityHelper::BuildKeyTip()
{
    std::string keyTip = GetAccessibleText();
    if (keyTip.empty()) {
        keyTip = GetDefaultKeyTip();
    }
    return keyTip.substr(0, kKeyTipLength);
}

std::unique_ptr<TuxBarKeyTipData> TuxBarAccessibilityHelper::CreateKeyTipData()
{
    return std::make_unique<TuxBarKeyTipData>(GetKeyTipInfo());
}

TuxBarKeyTipInfo TuxBarAccessibilityHelper::GetKeyTipInfo()
{
    TuxBarKeyTipInfo info;
    info.KeyTip = BuildKeyTip();
    info.Visible = IsShown();
    info.Execute = rtl::Method<void()>::Of<&TuxBarAccessibilityHelper::ExecuteKeyTip>(this);
    return info;
}

void TuxBarAccessibilityHelper::AddKeyTipData(TuxBarKeyTipDataList& list) { list.push_back(CreateKeyTipData()); }

// A selectable child adds its own tip and ends the descent there; what lies inside it belongs to
// the next level. A child that is not selectable is looked through. A selectable child that is not
// shown still gets an entry, which GetKeyTipInfo marks as not visible.
void TuxBarAccessibilityHelper::CollectChildKeyTips(TuxBarKeyTipDataList& list)
{
    if (!IsShown()) {
        return;
    }
    const int count = ChildCount();
    for (int i = 0; i < count; ++i) {
        TuxBarAccessibilityHelper* child = GetChildAt(i);
        if (!child) {
            continue;
        }
        if (child->IsSelectableElement()) {
            child->AddKeyTipData(list);
        } else {
            child->CollectChildKeyTips(list);
        }
    }
}

// The key tip climbs go through this method, while NextSibling and MakeSelected use ParentHelper
// directly. A different parent given here therefore moves the key tip levels but not the sibling
// order.
TuxBarAccessibilityHelper* TuxBarAccessibilityHelper::GetNavigationParent() { return AsBarHelper(ParentHelper()); }

bool TuxBarAccessibilityHelper::IsKeyTipContainer() { return IsSelectableElement(); }

void TuxBarAccessibilityHelper::ExecuteKeyTip() {}

void TuxBarAccessibilityHelper::LeaveKeyTipContainer()
{
    IuxBarKeyboardNavigation* navigation = uxBarKeyboardNavigation();
    if (!navigation) {
        return;
    }
    // Without an outer container this was the outermost level, so leaving it ends navigation
    // altogether. Otherwise the outer level's tips are shown and this element becomes the
    // selection.
    TuxBarAccessibilityHelper* container = uxBarKeyTipContainerParent(this);
    if (!container) {
        navigation->StopNavigation();
        return;
    }
    navigation->ShowKeyTips(container, {});
    MakeSelected(false);
}

TuxBarAccessibilityHelper* TuxBarAccessibilityHelper::GetChildAt(int) { return nullptr; }

int TuxBarAccessibilityHelper::ChildCount() { return 0; }

// Compares by identity, so GetChildAt must return the same helper for a child each time; the
// holder's cached helper provides that.
int TuxBarAccessibilityHelper::IndexOfChild(TuxBarAccessibilityHelper* helper)
{
    const int count = ChildCount();
    for (int i = 0; i < count; ++i) {
        if (GetChildAt(i) == helper) {
            return i;
        }
    }
    return -1;
}

// Children here have helpers of their own, so calls about a child go to its helper and not to the
// parent with a child id.
bool TuxBarAccessibilityHelper::IsPlainChild(int) { return false; }

TclAccessibilityHelper* TuxBarAccessibilityHelper::ChildHelperAt(int index)
{
    return index >= 0 && index < ChildCount() ? GetChildAt(index) : nullptr;
}

int TuxBarAccessibilityHelper::ChildElementCount() { return ChildCount(); }

int TuxBarAccessibilityHelper::IndexOfChildHelper(TclAccessibilityHelper* helper) { return IndexOfChild(AsBarHelper(helper)); }

IuxBarAccessibilityHelper* TuxBarAccessibilityHelperHolder::Get(classes::TObject* owner,
                                                                 TclAccessibilityHelperClass helperClass)
{
    // The maker matters only while no helper exists; later calls return the cached one whatever
    // they pass. A null maker leaves the holder empty, and the next call tries again.
    if (!helper_ && helperClass) {
        TclAccessibilityHelper* made = helperClass(owner);
        // This is the holder's own reference, given back in uxBarDetachAccessibilityHelper. Taking
        // it before the cast also lets the Release below dispose of a rejected helper.
        made->AddRef();
        if (TuxBarAccessibilityHelper* helper = AsBarHelper(made)) {
            helper_ = helper;
        } else {
            // A helper that cannot take part in navigation is not kept.
            made->Release();
        }
    }
    // The result carries no extra reference. After Detach the field is null, so another call with
    // a maker builds a new helper for the owner.
    return helper_;
}

void TuxBarAccessibilityHelperHolder::Detach() { uxBarDetachAccessibilityHelper(helper_); }

IuxBarAccessibilityHelper* uxBarAccessibilityHelperOf(classes::TObject* object)
{
    // Bar controls and item controls are no helpers themselves: each makes its helper on first request.
    if (IuxBarAccessibilityHelper* helper = uxBarAccessibleControls().AccessibilityHelperOf(object)) {
        return helper;
    }
    return classes::Supports<IuxBarAccessibilityHelper>(object);
}

void uxBarDetachAccessibilityHelper(IuxBarAccessibilityHelper*& helper)
{
    if (!helper) {
        return;
    }
    IuxBarAccessibilityHelper* detached = helper;
    // Cleared before DetachOwner, which calls out to navigation: a call that comes back here
    // meanwhile finds null and returns. Release comes last because it may destroy the helper.
    helper = nullptr;
    detached->DetachOwner();
    detached->Release();
}

TclAccessibilityHelperClass uxBarAccessibilityHelperClass(TuxBarAccessibleKind kind)
{
    return helperClasses[std::size_t(kind)];
}

void uxBarSetAccessibilityHelperClass(TuxBarAccessibleKind kind, TclAccessibilityHelperClass helperClass)
{
    // Affects only helpers made from now on, since holders keep the ones they have; register
    // before the first request for that kind.
    helperClasses[std::size_t(kind)] = helperClass;
}

TuxBarAccessibilityHelper* uxBarKeyTipContainerParent(TuxBarAccessibilityHelper* helper)
{
    // The search starts above the helper, so a helper that is a container itself is not its own
    // answer.
    TuxBarAccessibilityHelper* container = helper ? helper->GetNavigationParent() : nullptr;
    while (container && !container->IsKeyTipContainer()) {
        container = container->GetNavigationParent();
    }
    return container;
}

void uxBarHandleKeyTipsEscape(TuxBarAccessibilityHelper* container)
{
    if (container) {
        container->LeaveKeyTipContainer();
    }
}

TuxBarAccessibilityHelper* uxBarNearestHelperInDirection(TuxBarAccessibilityHelper* helper,
                                                         const std::vector<TuxBarAccessibilityHelper*>& candidates,
                                                         int direction, bool wrap)
{
    if (!helper) {
        return nullptr;
    }
    std::vector<win::RECT> bounds;
    bounds.reserve(candidates.size());
    for (TuxBarAccessibilityHelper* candidate : candidates) {
        bounds.push_back(candidate->ScreenBoundsOf(0));
    }
    // The result is an index into bounds, which matches candidates position by position.
    // Candidates must therefore hold no null, as skipping one would shift the indexes. A negative
    // result means nothing was found.
    const int found = uxBarNearestBoundsInDirection(helper->ScreenBoundsOf(0), bounds, direction, wrap);
    return found < 0 ? nullptr : candidates[std::size_t(found)];
}

}  // namespace bars

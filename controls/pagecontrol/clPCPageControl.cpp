// The page control: its page list, the active page and the change of page with the form's focus and the
// change events, and what it changes of the tab control.

#include "controls/pagecontrol/clPC.h"

#include "controls/pagecontrol/clPCPainters.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/ImageList.h"

#include <algorithm>

namespace pagecontrol {

namespace {

// A link to an object that may be null; a null object stays "alive".
class OptionalGuard {
public:
    explicit OptionalGuard(classes::TObject* object) : none_(!object), link_(object) {}
    bool Alive() const { return none_ || bool(link_); }

private:
    // Kept from construction, since an empty link alone can't tell a null object from one freed
    // later.
    bool none_;
    controls::TclObjectLinkHolder link_;
};

}  // namespace

TclPageControl::TclPageControl(classes::TComponent* owner) : TclCustomTabControl(owner) {}

// Cuts the links from the pages' side too, so a page that outlives this body no longer points at
// the control or at a tab. The pages themselves are not freed here.
TclPageControl::~TclPageControl()
{
    for (TclTabSheet* page : pages_) {
        page->pageControl_ = nullptr;
        page->tab_ = nullptr;
    }
    pages_.clear();
    activePage_ = nullptr;
    undockingPage_ = nullptr;
}

const classes::TClassInfo& TclPageControl::StaticClass()
{
    // The event types are static locals, so the builder lambda below can use them without a
    // capture; they must stay ahead of info.
    static const classes::TTypeInfo canCloseType = classes::MethodType<void(classes::TObject*, bool&)>("TclPCCanCloseEvent");
    static const classes::TTypeInfo drawTabType =
        classes::MethodType<void(TclCustomTabControl*, TclTab*, bool&)>("TclDrawTabEvent");
    static const classes::TTypeInfo drawTabExType =
        classes::MethodType<void(TclCustomTabControl*, TclTab*, gui::TFont*)>("TclDrawTabExEvent");
    static const classes::TTypeInfo getImageType =
        classes::MethodType<void(classes::TObject*, int, int&)>("TclGetTabImageEvent");
    static const classes::TTypeInfo pageChangingType =
        classes::MethodType<void(classes::TObject*, TclTabSheet*, bool&)>("TclPageChangingEvent");
    static const classes::TClassInfo info("TclPageControl", &TclCustomTabControl::StaticClass(), [](classes::TClassInfo& c) {
        using T = TclPageControl;
        classes::ClassBuilder<T>(c)
            .Property("ActivePage", classes::ClassRefType<TclTabSheet>(), &T::ActivePage, &T::SetActivePage)
            .Property("Focusable", &T::Focusable, &T::SetFocusable).Default(1)
            .Property("HideTabs", &T::HideTabs, &T::SetHideTabs).Default(0)
            .Property("HotTrack", &T::HotTrack, &T::SetHotTrack).Default(0)
            .Property("ImageBorder", &T::ImageBorder, &T::SetImageBorder).Default(0)
            .Property("Images", classes::ClassRefType<gui::TCustomImageList>(), &T::Images, &T::SetImages)
            .Property("LookAndFeel", &T::LookAndFeel, &T::SetLookAndFeel)
            .Property("MaxRotatedTabWidth", &T::MaxRotatedTabWidth, &T::SetMaxRotatedTabWidth).Default(0)
            .Property("MultiLine", &T::MultiLine, &T::SetMultiLine).Default(0)
            .Property("NavigatorPosition", NavigatorPositionType(), &T::NavigatorPosition, &T::SetNavigatorPosition)
            .Default(npRightTop)
            .Property("Options", PCOptionsType(), &T::Options, &T::SetOptions).Default(clPCDefaultOptions)
            .Property("OwnerDraw", &T::OwnerDraw, &T::SetOwnerDraw).Default(0)
            .Property("RaggedRight", &T::RaggedRight, &T::SetRaggedRight).Default(0)
            .Property("Rotate", &T::Rotate, &T::SetRotate).Default(0)
            .Property("ScrollOpposite", &T::ScrollOpposite, &T::SetScrollOpposite).Default(0)
            .Property("ShowFrame", &T::ShowFrame, &T::SetShowFrame).Default(0)
            .Property("Style", &T::Style, &T::SetStyle).Default(0)
            .Property("TabHeight", classes::TypeInfoOf<std::int16_t>(), &T::TabHeight, &T::SetTabHeight).Default(0)
            .Property("TabPosition", TabPositionType(), &T::TabPosition, &T::SetTabPosition).Default(tpTop)
            .Property("TabSlants", &T::TabSlants, &T::SetTabSlants)
            .Property("TabWidth", classes::TypeInfoOf<std::int16_t>(), &T::TabWidth, &T::SetTabWidth).Default(0)
            .Property("OnCanClose", canCloseType, &T::OnCanClose)
            .Property("OnChange", classes::NotifyEventType(), &T::OnChange)
            .Property("OnDrawTab", drawTabType, &T::OnDrawTab)
            .Property("OnDrawTabEx", drawTabExType, &T::OnDrawTabEx)
            .Property("OnGetImageIndex", getImageType, &T::OnGetImageIndex)
            .Property("OnPageChanging", pageChangingType, &T::OnPageChanging);
    });
    return info;
}

// ------------------------------------------------------------------------------------------------------------
// Pages

TclTabSheet* TclPageControl::Pages(int index) const
{
    // Unlike SetActivePageIndex, which takes an index out of range as "no page", this throws.
    if (index < 0 || index >= PageCount()) {
        throw rtl::EListError(rtl::Format("List index out of bounds (%d)", {index}));
    }
    return pages_[std::size_t(index)];
}

int TclPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TclPageControl::SetActivePageIndex(int value)
{
    SetActivePage(value >= 0 && value < PageCount() ? pages_[std::size_t(value)] : nullptr);
}

// Steps through the list from the given page and returns the first page that fits, or null. With
// checkTabVisible a page needs both a visible tab and to be enabled. For three pages and a start
// at index 2, a forward search with wrap tries 0, 1 and then 2; without wrap it ends at once with
// null.
TclTabSheet* TclPageControl::FindNeighbourPage(TclTabSheet* page, bool forward, bool wrap, bool checkTabVisible) const
{
    const int count = PageCount();
    if (count == 0) {
        return nullptr;
    }
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    int index = 0;
    if (it != pages_.end()) {
        index = int(it - pages_.begin());
    } else {
        // A page not in the list: the first step lands on the first (or last) page.
        index = forward ? -1 : count;
    }
    // The limit of count steps ends a wrapping search after one full round. The last step lands on
    // the starting page itself, so callers that wrap must be ready to get it back.
    for (int steps = 0; steps < count; ++steps) {
        index += forward ? 1 : -1;
        if (index < 0 || index >= count) {
            if (!wrap) {
                return nullptr;
            }
            index = forward ? 0 : count - 1;
        }
        TclTabSheet* candidate = pages_[std::size_t(index)];
        if (!checkTabVisible || (candidate->TabVisible() && candidate->Enabled())) {
            return candidate;
        }
    }
    return nullptr;
}

void TclPageControl::SelectNeighbourPage(bool forward, bool checkTabVisible)
{
    // With no active page the search starts outside the list, so it tries the first page first, or
    // the last one when going back.
    TclTabSheet* page = FindNeighbourPage(activePage_, forward, true, checkTabVisible);
    if (page && page != activePage_) {
        SetActivePage(page);
    }
}

TclTabSheet* TclPageControl::PageOfTab(const TclTab* tab) const
{
    for (TclTabSheet* page : pages_) {
        // InsertPage lists a page before it sets tab_, so until then the new tab has no page here.
        if (page->tab_ == tab) {
            return page;
        }
    }
    return nullptr;
}

// Appends the page and its tab together, so that page index and tab index agree. If the parent
// change or the new tab throws, the page is taken out again and the exception goes on to the
// caller.
void TclPageControl::InsertPage(TclTabSheet* page)
{
    struct Inserting {
        bool& flag;
        explicit Inserting(bool& f) : flag(f) { flag = true; }
        ~Inserting() { flag = false; }
    };
    {
        // The flag covers the time when the new tab exists but belongs to no page. NotifyTabChange
        // then does nothing; otherwise SyncActivePage could find no page for the tab and drop the
        // active one.
        Inserting inserting(pageInserting_);
        pages_.push_back(page);
        page->pageControl_ = this;
        try {
            // The qualified call goes straight to the base method, past any override in the tab
            // sheet.
            page->TCustomControl::SetParent(this);
            Tabs()->Add(page->Caption());
        } catch (...) {
            std::erase(pages_, page);
            page->pageControl_ = nullptr;
            // SetParent may be the call that threw, so the parent is checked before it is undone.
            if (page->Parent() == this) {
                page->TCustomControl::SetParent(nullptr);
            }
            throw;
        }
        page->tab_ = Tabs()->Tab(Tabs()->Count() - 1);
    }
    UpdateTab(page);
    // The first page becomes active by itself, except while loading.
    if (!IsLoading() && !activePage_) {
        SetActivePage(page);
    } else if (page != activePage_ && page->Visible()) {
        // A page shown in the page control it came from.
        page->TCustomControl::SetVisible(false);
    }
}

// Takes the page out of the list, deletes its tab and, if it was the active one, shows a
// neighbour. The page object is not freed. While the control is being destroyed, no neighbour is
// chosen and no change event is fired.
void TclPageControl::RemovePage(TclTabSheet* page)
{
    const bool quiet = IsDestroying() || destroying_;
    const bool designing = HasState(classes::csDesigning);
    TclTabSheet* neighbour = nullptr;
    // The neighbour is looked up while the page still has its place in the list. The next page is
    // preferred, then the previous one: of A, B and C, removing C gives B. At design time hidden
    // and disabled pages count too.
    if (!quiet && page == activePage_) {
        neighbour = FindNeighbourPage(page, true, false, !designing);
        if (!neighbour) {
            neighbour = FindNeighbourPage(page, false, false, !designing);
        }
    }
    const bool wasActive = page == activePage_;
    if (wasActive) {
        // Cleared before the tab is deleted, so that code run by the deletion does not meet a page
        // that is on its way out.
        activePage_ = nullptr;
    }
    std::erase(pages_, page);
    TclTab* tab = page->tab_;
    page->tab_ = nullptr;
    page->pageControl_ = nullptr;
    if (undockingPage_ == page) {
        undockingPage_ = nullptr;
    }
    // Deleting the tab can run other code, so the control's own life is checked before its members
    // are touched again.
    controls::TclObjectLinkHolder self(this);
    if (tab && tab->Tabs()) {
        Tabs()->Delete(tab->Index());
    }
    if (!self) {
        return;
    }
    // Both indices may still refer to the list as it was before the deletion. The branches below
    // set the current tab again, unless the removal is quiet.
    tabIndex_ = -1;
    currentVisibleIndex_ = -1;
    if (page->Parent() == this) {
        page->TCustomControl::SetParent(nullptr);
    }
    if (quiet) {
        return;
    }
    if (!wasActive) {
        // Another page was shown: it stays, and its tab is current again.
        SetTabIndexQuietly(activePage_ && activePage_->TabVisible() ? activePage_->tab_->Index() : -1);
        return;
    }
    if (!neighbour) {
        SetTabIndexQuietly(-1);
        NotifyPageChange();
        return;
    }
    // activePage_ is null by now, so ChangeActivePage hides no old page and moves no focus, but
    // OnPageChanging is still asked and may refuse.
    SetActivePage(neighbour);
    if (self && !activePage_) {
        // The neighbour was refused: the removed page is gone all the same, so the shown page changed.
        SetTabIndexQuietly(-1);
        NotifyPageChange();
    }
}

// The index is the final position and must lie in 0 to PageCount() - 1, which SetChildOrder
// checks. Moving A to 2 in A, B, C first leaves B, C and then gives B, C, A.
void TclPageControl::MovePage(TclTabSheet* page, int index)
{
    const int from = page->PageIndex();
    if (from == index) {
        return;
    }
    pages_.erase(pages_.begin() + from);
    pages_.insert(pages_.begin() + index, page);
    // The tab makes the same move, which keeps page index and tab index equal.
    Tabs()->Move(page->tab_->Index(), index);
    UpdateTab(page);
    // The active page may have shifted even if another page was moved, so the current tab is set
    // anew.
    SetTabIndexQuietly(activePage_ && activePage_->TabVisible() ? activePage_->tab_->Index() : -1);
}

// Copies the page's properties to its tab. It does nothing while loading; Loaded calls it for the
// pages afterwards.
void TclPageControl::UpdateTab(TclTabSheet* page)
{
    TclTab* tab = page->tab_;
    if (!tab || IsLoading()) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    tab->SetCaption(page->Caption());
    tab->SetEnabled(page->Enabled());
    tab->SetImageIndex(page->ImageIndex());
    tab->SetHighlighted(page->Highlighted());
    tab->SetVisible(page->TabVisible());
    // A page can be active while its tab is hidden; the strip then has no current tab, which is
    // index -1.
    if (self && page == activePage_) {
        SetTabIndexQuietly(page->TabVisible() ? tab->Index() : -1);
    }
}

void TclPageControl::PageTabVisibleChanged(TclTabSheet* page)
{
    TclTab* tab = page->tab_;
    if (!tab || IsLoading()) {
        return;
    }
    // The simple cases: the page is not the active one, or its tab is being shown. A lone page
    // that gets its tab back becomes active if no page is.
    if (page != activePage_ || page->TabVisible()) {
        UpdateTab(page);
        if (page->TabVisible() && !activePage_ && PageCount() == 1) {
            SetActivePage(page);
        }
        return;
    }
    // The current tab goes: the tab that takes its visible position becomes current.
    const int visibleIndex = tab->VisibleIndex();
    controls::TclObjectLinkHolder self(this);
    tab->SetVisible(false);
    if (!self) {
        return;
    }
    const int count = VisibleTabs().Count();
    TclTabSheet* next = nullptr;
    if (count > 0 && visibleIndex != -1) {
        // With A, B, C visible and B hidden from position 1, two tabs remain and position 1 is now
        // C. Hiding C from position 2 gives min(2, 1) = 1, which is B.
        next = PageOfTab(VisibleTabs().Tab(std::min(visibleIndex, count - 1)));
    }
    if (next) {
        SetActivePage(next);
        // If the page is still active, the change was refused. Its tab is hidden all the same, so
        // the page is dropped below without asking.
        if (!self || activePage_ != page) {
            return;
        }
    }
    DropActivePage();
}

// ------------------------------------------------------------------------------------------------------------
// The active page

void TclPageControl::SetActivePage(TclTabSheet* page)
{
    if (page && page->pageControl_ != this) {
        return;
    }
    ChangeActivePage(page);
}

// Changes the shown page in a fixed order: ask, take the focus out of the old page, hide it, show
// the new one, then set activePage_ and report. Null means no page. The steps can run handlers
// that free the control or a page, so ended() is tested after them.
void TclPageControl::ChangeActivePage(TclTabSheet* page)
{
    // SetTabIndexQuietly sets this flag while it moves the tab; the change this may report comes
    // back through SyncActivePage and must stop here.
    if (activePageSetting_) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    OptionalGuard pageLink(page);
    if (page != activePage_) {
        TclTabSheet* old = activePage_;
        OptionalGuard oldLink(old);
        auto ended = [&] { return !self || !pageLink.Alive() || !oldLink.Alive(); };
        // If the handler itself changed the active page, that change stands and this one is given
        // up.
        if (!ConfirmPageChange(page) || ended() || activePage_ != old) {
            return;
        }
        gui::TCustomForm* form = IsLoading() ? nullptr : gui::GetParentForm(this);
        // A focused control inside the old page would be hidden with it, so the focus first moves
        // to the page itself. If the form won't let go of it, the change is cancelled.
        if (form && old && form->ActiveControl() && old->ContainsControl(form->ActiveControl())) {
            if (old->CanFocus()) {
                form->SetActiveControl(old);
                if (ended()) {
                    return;
                }
            }
            if (form->ActiveControl() != old) {
                // The form kept the focus inside the old page: the tab strip goes back to it.
                SetTabIndexQuietly(old->TabVisible() && old->tab_ ? old->tab_->Index() : -1);
                return;
            }
        }
        gui::TWinControl* focusTo = nullptr;
        if (page && form && old && form->ActiveControl() == old) {
            // The new page is still hidden, so the conditions are tested one by one here. CanFocus
            // is asked further down, once the page is shown.
            if (page->Enabled() && Visible() && Enabled() && Parent() && Parent()->CanFocus()) {
                focusTo = page;
            } else {
                focusTo = this;
            }
        }
        if (old) {
            old->SetVisible(false);
            if (ended()) {
                return;
            }
        }
        if (page) {
            page->BringToFront();
            page->SetVisible(true);
            if (ended()) {
                return;
            }
            page->Invalidate();
        }
        if (focusTo && focusTo->CanFocus()) {
            form->SetActiveControl(focusTo);
            if (ended()) {
                return;
            }
        }
        // Until here activePage_ names the old page; it is set before the event so that OnChange
        // sees the new one.
        activePage_ = page;
        NotifyPageChange();
        if (ended()) {
            return;
        }
        // The page holds the focus only in passing and hands it to a control inside it.
        if (page && form && form->ActiveControl() == page) {
            page->SelectNext(nullptr, true, true);
            if (ended()) {
                return;
            }
        }
        if (HasState(classes::csDesigning)) {
            NotifyDesignerModified();
        }
    }
    // Also reached when the page was active already, which puts a strayed tab strip back. It is
    // skipped if an OnChange handler has moved on to another page.
    if (activePage_ == page) {
        SetTabIndexQuietly(page && page->TabVisible() && page->tab_ ? page->tab_->Index() : -1);
    }
}

// Moves the current tab without changing the page or firing events: the lock silences the events,
// and activePageSetting_ makes ChangeActivePage return at once. Both are undone on an exception
// too, but only if the control still exists.
void TclPageControl::SetTabIndexQuietly(int value)
{
    controls::TclObjectLinkHolder self(this);
    LockChangeEvents();
    activePageSetting_ = true;
    try {
        SetTabIndex(value);
    } catch (...) {
        if (self) {
            activePageSetting_ = false;
            UnlockChangeEvents();
        }
        throw;
    }
    if (self) {
        activePageSetting_ = false;
        UnlockChangeEvents();
    }
}

// Leaves no page active without giving OnPageChanging a say, because the lock makes
// ConfirmPageChange return true. One OnChange follows after the unlock.
void TclPageControl::DropActivePage()
{
    controls::TclObjectLinkHolder self(this);
    TclTabSheet* old = activePage_;
    LockChangeEvents();
    ChangeActivePage(nullptr);
    if (!self) {
        return;
    }
    UnlockChangeEvents();
    SetTabIndexQuietly(-1);
    // The old page can remain active if the form kept the focus inside it; then nothing is
    // reported.
    if (self && old && !activePage_) {
        NotifyPageChange();
    }
}

void TclPageControl::SyncActivePage()
{
    ChangeActivePage(TabIndex() >= 0 ? PageOfTab(Tabs()->Tab(TabIndex())) : nullptr);
}

bool TclPageControl::ConfirmPageChange(TclTabSheet* newPage)
{
    bool allow = true;
    // With events locked, while loading or without a handler, the change is allowed. A handler can
    // receive null as the new page.
    if (!ChangeEventsLocked() && !IsLoading() && OnPageChanging) {
        OnPageChanging(this, newPage, allow);
    }
    return allow;
}

void TclPageControl::NotifyPageChange()
{
    if (!ChangeEventsLocked() && !IsLoading()) {
        controls::clFireNotify(this, OnChange);
    }
}

// ------------------------------------------------------------------------------------------------------------
// The tab control's operations

void TclPageControl::CloseActiveTab()
{
    if (activePage_) {
        activePage_->Free();
    }
}

classes::TObject* TclPageControl::GetActivePageControl() { return activePage_; }

gui::TControl* TclPageControl::GetTabPage(int tabIndex)
{
    // An index out of range gives null, so callers must be ready for a tab without a page.
    return tabIndex >= 0 && tabIndex < Tabs()->Count() ? PageOfTab(Tabs()->Tab(tabIndex)) : nullptr;
}

void TclPageControl::ImageListChanged()
{
    if (!pageInserting_) {
        for (TclTabSheet* page : pages_) {
            if (page->tab_) {
                page->tab_->SetImageIndex(page->ImageIndex());
            }
        }
    }
    TclCustomTabControl::ImageListChanged();
}

bool TclPageControl::ConfirmTabChange(int newTabIndex)
{
    // A handler that frees the control, the page asked for or the shown page ends the change.
    TclTab* target = newTabIndex >= 0 && newTabIndex < Tabs()->Count() ? Tabs()->Tab(newTabIndex) : nullptr;
    TclTabSheet* page = target ? PageOfTab(target) : nullptr;
    controls::TclObjectLinkHolder self(this);
    OptionalGuard pageLink(page);
    OptionalGuard activeLink(activePage_);
    auto ended = [&] {
        return !self || !pageLink.Alive() || !activeLink.Alive()
               || (target && (newTabIndex >= Tabs()->Count() || Tabs()->Tab(newTabIndex) != target));
    };
    if (!TclCustomTabControl::ConfirmTabChange(newTabIndex) || ended()) {
        return false;
    }
    // Leaving the strip without a tab needs only the base class's consent; OnPageChanging is not
    // asked.
    if (newTabIndex == -1) {
        return true;
    }
    return ConfirmPageChange(page) && !ended();
}

void TclPageControl::NotifyTabChange()
{
    if (pageInserting_) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    TclTabSheet* before = activePage_;
    // ConfirmTabChange is the place where a tab change asks OnPageChanging. The lock keeps
    // ChangeActivePage from asking again and from firing OnChange, which is sent once below if the
    // page really changed.
    LockChangeEvents();
    try {
        SyncActivePage();
    } catch (...) {
        if (self) {
            UnlockChangeEvents();
        }
        throw;
    }
    if (!self) {
        return;
    }
    UnlockChangeEvents();
    if (activePage_ != before) {
        NotifyPageChange();
    }
}

void TclPageControl::RebuildLayout()
{
    TclCustomTabControl::RebuildLayout();
    if (activePage_) {
        activePage_->Invalidate();
    }
}

bool TclPageControl::IsOverActiveTab(win::POINT point)
{
    if (!activePage_ || !activePage_->tab_ || !Painter()) {
        return false;
    }
    const int visibleIndex = activePage_->tab_->VisibleIndex();
    // The test for -1 matters: a hidden tab has no visible index, and a point beside the tabs
    // gives a negative one too, so the two could match.
    return visibleIndex != -1 && VisibleIndexAt(point.x, point.y) == visibleIndex;
}

bool TclPageControl::TakesFocusOnClick()
{
    // No position is passed in, so the cursor's is used. The handle is tested first because
    // converting to client coordinates relies on the window.
    return TclCustomTabControl::TakesFocusOnClick() && HandleAllocated()
           && IsOverActiveTab(ScreenToClient(controls::clGetCursorScreenPos()));
}

bool TclPageControl::TakesFocusOnClickAt(int x, int y)
{
    return TclCustomTabControl::TakesFocusOnClick() && IsOverActiveTab({x, y});
}

// ------------------------------------------------------------------------------------------------------------
// Children, loading

void TclPageControl::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    // Pages go first and in list order. The order of the child controls can differ, since
    // ChangeActivePage brings pages to the front.
    for (TclTabSheet* page : pages_) {
        if (page->Owner() == root) {
            proc(page);
        }
    }
    for (int i = 0; i < ControlCount(); ++i) {
        gui::TControl* control = Controls(i);
        if (control->Owner() == root && !dynamic_cast<TclTabSheet*>(control)) {
            proc(control);
        }
    }
}

void TclPageControl::SetChildOrder(classes::TComponent* child, int order)
{
    auto* page = dynamic_cast<TclTabSheet*>(child);
    if (page && page->pageControl_ == this) {
        // An order out of range is ignored for a page of this control and not handed to the base
        // class.
        if (order >= 0 && order < PageCount()) {
            MovePage(page, order);
        }
        return;
    }
    TclCustomTabControl::SetChildOrder(child, order);
}

void TclPageControl::Loaded()
{
    controls::TclObjectLinkHolder self(this);
    // Setting up the tabs after loading must not look like page changes to the handlers. The early
    // returns below skip the unlock because the control is gone by then.
    LockChangeEvents();
    TclCustomTabControl::Loaded();
    if (!self) {
        return;
    }
    // Works on a copy, as updating a tab can run code that changes pages_.
    for (TclTabSheet* page : std::vector<TclTabSheet*>(pages_)) {
        UpdateTab(page);
        if (!self) {
            return;
        }
    }
    // At run time a disabled page does not stay active after loading; the designer keeps it.
    if (activePage_ && !activePage_->Enabled() && !HasState(classes::csDesigning)) {
        ChangeActivePage(nullptr);
        if (!self) {
            return;
        }
    }
    if (activePage_) {
        SetTabIndexQuietly(activePage_->TabVisible() ? activePage_->tab_->Index() : -1);
    }
    UnlockChangeEvents();
}

}  // namespace pagecontrol

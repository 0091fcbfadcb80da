/*
 * Draws a tab strip with one page below it and decides which page shows. A page joins or leaves
 * when its parent is set, and the control keeps the pages in one ordered list that both page and
 * tab indexes come from. Mouse and keyboard go through UserSelects, where OnChanging can refuse;
 * setting the active page from code skips that question. Both routes end in ChangeActivePage,
 * which swaps visibility first and fires the pages' OnShow and OnHide after. Tab positions are not
 * kept: LayoutTabs works them out anew for painting, hit testing and the page area, and refreshes
 * the scroll state as it does so.
 */
#include "platform/gui/controls/PageControl.h"

#include "platform/gdi/FrameControls.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/detail/Frame3D.h"
#include "platform/gui/controls/detail/ScreenText.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/List.h"
#include "platform/text/DrawText.h"
#include "platform/win/Input.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>

namespace gui {

namespace {

constexpr int kStripTop = 2;      // room above the tabs for the active one to grow into
constexpr int kTabPadding = 6;    // on each side of a tab's caption
constexpr int kActiveGrowth = 2;  // how much larger the active tab is on its sides and top
constexpr int kPageMargin = 4;    // the frame and the gap inside it
constexpr int kScrollButton = 16; // each of the two arrows that scroll a strip too long for the control

// The type record is built on the first call and shared by later ones, so its address stays the
// same.
const classes::TTypeInfo& TabChangingEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(classes::TObject*, bool&)>("TTabChangingEvent");
    return type;
}

}  // namespace

// --- TTabSheet ---

TTabSheet::TTabSheet(classes::TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks);
    SetAlign(alClient);
    // A page starts hidden; ChangeActivePage is what makes it visible.
    SetVisible(false);
}

TTabSheet::~TTabSheet()
{
    // The control hands the page over without showing or hiding what is going.
    Destroying();
    // Removing the page while it still is a whole object lets the control choose a successor.
    // ChangeActivePage tests csDestroying and so leaves this page's visibility and events alone.
    if (pageControl_) {
        pageControl_->RemovePage(this);
    }
}

const classes::TClassInfo& TTabSheet::StaticClass()
{
    // PageIndex is not stored: pages are appended as they are inserted, so the order of insertion
    // gives it again.
    static const classes::TClassInfo info("TTabSheet", &TWinControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TTabSheet>(c)
            .Property("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption).Stored(&TTabSheet::IsCaptionStored)
            .Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(0)
            .Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false)
            .Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(1)
            .Property("OnHide", classes::NotifyEventType(), &TTabSheet::OnHide)
            .Property("OnShow", classes::NotifyEventType(), &TTabSheet::OnShow);
    });
    return info;
}

void TTabSheet::SetPageControl(TPageControl* value)
{
    SetParent(value);
}

// Joining and leaving a page control both happen here. The base sets the parent first, because
// InsertPage may show the page at once and it then needs its place in the new control. A parent
// that is no TPageControl gives null, so the page only leaves its old control.
void TTabSheet::SetParent(TWinControl* parent)
{
    TWinControl::SetParent(parent);
    auto* control = dynamic_cast<TPageControl*>(parent);
    // Setting the same control again must not list the page twice.
    if (control == pageControl_) {
        return;
    }
    if (pageControl_) {
        pageControl_->RemovePage(this);
    }
    if (control) {
        control->InsertPage(this);
    }
}

// Position among all pages, hidden tabs included; -1 without a control.
int TTabSheet::PageIndex() const
{
    if (!pageControl_) {
        return -1;
    }
    const auto& pages = pageControl_->pages_;
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// The value is the position the page has afterwards. With A, B, C, moving A to 2 first leaves B, C
// and then inserts at 2, the end, giving B, C, A.
void TTabSheet::SetPageIndex(int value)
{
    if (!pageControl_) {
        return;
    }
    auto& pages = pageControl_->pages_;
    // Checked before the erase, so a bad index leaves the list untouched.
    rtl::CheckListIndex(value, int(pages.size()));
    pages.erase(pages.begin() + PageIndex());
    pages.insert(pages.begin() + value, this);
    pageControl_->TabsChanged();
}

// Position among the visible tabs only, -1 for a hidden one. With A, B hidden and C, page C has
// TabIndex 1 but PageIndex 2.
int TTabSheet::TabIndex() const
{
    if (!pageControl_ || !tabVisible_) {
        return -1;
    }
    int index = 0;
    for (TTabSheet* page : pageControl_->pages_) {
        if (page == this) {
            return index;
        }
        index += page->tabVisible_ ? 1 : 0;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool value)
{
    if (value == tabVisible_) {
        return;
    }
    // Set before the search below, so that FindNextPage passes over this page and gives null when
    // no other tab is visible.
    tabVisible_ = value;
    if (pageControl_) {
        // While the page loads, the active page stays as it is, even if its tab gets hidden.
        if (!value && pageControl_->activePage_ == this && !HasState(classes::csLoading)) {
            TTabSheet* next = pageControl_->FindNextPage(this, true, true);
            pageControl_->ChangeActivePage(next != this ? next : nullptr);
        }
        pageControl_->TabsChanged();
    }
}

void TTabSheet::SetImageIndex(int value)
{
    imageIndex_ = value;
    if (pageControl_) {
        pageControl_->TabsChanged();
    }
}

// A window of many pages opens at the cost of the one it shows. A page that has never shown has no window,
// so none of its controls has one either.
void TTabSheet::UpdateShowing()
{
    // A page that already has a window still needs the base call when it hides, hence the second
    // test.
    if (Visible() || HandleAllocated()) {
        TWinControl::UpdateShowing();
    }
}

void TTabSheet::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case CM_SHOWINGCHANGED:
        TWinControl::Dispatch(message);
        // During a page switch ChangeActivePage calls DoShow and DoHide itself. Without this
        // return the handlers would run in the middle of the switch, and a second time after it.
        // Other changes, such as the whole control being hidden, are reported below.
        if (pageControl_ && pageControl_->changingPages_ > 0) {
            return;  // the control tells once the pages changed
        }
        if (Showing()) {
            DoShow();
        } else {
            DoHide();
        }
        return;
    // The caption sets the tab's width when TabWidth is 0, so the strip has to be laid out again.
    case CM_TEXTCHANGED:
        TWinControl::Dispatch(message);
        if (pageControl_) {
            pageControl_->TabsChanged();
        }
        return;
    default:
        TWinControl::Dispatch(message);
    }
}

void TTabSheet::DoShow()
{
    if (OnShow) {
        OnShow(this);
    }
}

void TTabSheet::DoHide()
{
    if (OnHide) {
        OnHide(this);
    }
}

// --- TPageControl ---

TPageControl::TPageControl(classes::TComponent* owner) : TCustomControl(owner)
{
    SetControlStyle(csDoubleClicks);
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    imageLink_.OnChange = classes::TNotifyEvent::Of<&TPageControl::ImageListChange>(this);
}

TPageControl::~TPageControl()
{
    // Pages that outlive the control must forget it, or their destructors would call RemovePage on
    // an object that is gone.
    for (TTabSheet* page : pages_) {
        page->pageControl_ = nullptr;
    }
    pages_.clear();
}

const classes::TClassInfo& TPageControl::StaticClass()
{
    static const classes::TClassInfo info("TPageControl", &TCustomControl::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TPageControl>(c)
            .Property("ActivePage", classes::ClassRefType<TTabSheet>(), &TPageControl::ActivePage, &TPageControl::SetActivePage)
            .Property("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack).Default(0)
            .Property("Images", classes::ClassRefType<TCustomImageList>(), &TPageControl::Images, &TPageControl::SetImages)
            .Property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine).Default(0)
            .Property("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight).Default(0)
            .Property("TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop).Default(1)
            .Property("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth).Default(0)
            .Property("OnChange", classes::NotifyEventType(), &TPageControl::OnChange)
            .Property("OnChanging", TabChangingEventType(), &TPageControl::OnChanging);
    });
    return info;
}

// Index among all pages, hidden tabs included; the check comes before the access.
TTabSheet* TPageControl::Pages(int index) const
{
    rtl::CheckListIndex(index, PageCount());
    return pages_[std::size_t(index)];
}

// Appends the page. The first one with a visible tab becomes active at once, except during
// loading, when Loaded makes the choice if none was made by then.
void TPageControl::InsertPage(TTabSheet* page)
{
    pages_.push_back(page);
    page->pageControl_ = this;
    if (!activePage_ && page->tabVisible_ && !HasState(classes::csLoading) && !page->HasState(classes::csLoading)) {
        ChangeActivePage(page);
    }
    TabsChanged();
}

// The successor is looked up while the page is still listed, as the search starts from its index.
// Removing B from A, B, C activates C; removing C wraps round to A. If the search comes back to
// the page itself, no page is left to show and the active page becomes null.
void TPageControl::RemovePage(TTabSheet* page)
{
    if (activePage_ == page) {
        TTabSheet* next = FindNextPage(page, true, true);
        ChangeActivePage(next != page ? next : nullptr);
    }
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    page->pageControl_ = nullptr;
    TabsChanged();
}

void TPageControl::GetChildren(const classes::TGetChildProc& proc, classes::TComponent* root)
{
    for (TTabSheet* page : pages_) {
        // Only pages owned by root are reported; a page with another owner is left out.
        if (page->Owner() == root) {
            proc(page);
        }
    }
}

// The control takes no controls but its pages, yet it repaints its whole face whenever the tabs change
// (the focus coming or going is enough): it must not paint over the pages' windows.
void TPageControl::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.style |= win::WS_CLIPCHILDREN;
}

void TPageControl::Loaded()
{
    TCustomControl::Loaded();
    if (!activePage_) {
        // With no current page the forward search begins at index 0, so this takes the first page
        // with a visible tab.
        ChangeActivePage(FindNextPage(nullptr, true, true));
    }
}

void TPageControl::Notification(classes::TComponent* component, classes::TOperation operation)
{
    // Before the base clears its references through SetImages, which would speak to the going list.
    if (operation == classes::TOperation::Remove && component == images_) {
        images_ = nullptr;
        TabsChanged();
    }
    TCustomControl::Notification(component, operation);
}

// Selection from code: OnChanging and OnChange do not run. A page of another control is ignored,
// while null leaves no page active.
void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->pageControl_ != this) {
        return;
    }
    ChangeActivePage(page);
}

void TPageControl::ChangeActivePage(TTabSheet* page)
{
    if (page == activePage_) {
        return;
    }
    // The focus cannot stay on a page that hides.
    TCustomForm* form = GetParentForm(this);
    // ContainsControl must be asked before the old page hides, while the active control is still
    // on it.
    if (form && activePage_ && activePage_->ContainsControl(form->ActiveControl()) && CanFocus()) {
        form->SetActiveControl(this);
    }
    TTabSheet* old = activePage_;
    activePage_ = page;
    // Remembered now, because after the switch the old page no longer shows and nothing would tell
    // whether OnHide is due.
    const bool oldShowing = old && old->Showing();
    // The pages change first and hear of it afterwards: a handler may free its page, and the control
    // is then the only one left to go on.
    ++changingPages_;
    // The new page is raised and shown before the old one hides, so the page area is not left bare
    // in between.
    if (page) {
        page->BringToFront();
        page->SetVisible(true);
    }
    if (old && !old->HasState(classes::csDestroying)) {
        old->SetVisible(false);
    }
    --changingPages_;
    // Comes after activePage_ is set, as it scrolls to that page, and before TabsChanged, so the
    // repaint uses the new scroll position.
    ScrollActiveIntoView();
    TabsChanged();
    // Looks the pointer up in pages_ before reading through it; a page that was freed has left the
    // list, so its memory is not touched.
    const auto stays = [&](TTabSheet* sheet) {
        return sheet && std::find(pages_.begin(), pages_.end(), sheet) != pages_.end() && !sheet->HasState(classes::csDestroying);
    };
    // The switch may have been overtaken by another one, so OnShow runs only if this page is still
    // the active one and really shows.
    if (stays(page) && page == activePage_ && page->Showing()) {
        page->DoShow();
    }
    // Tested again after OnShow, whose handler may have freed the old page or made it active once
    // more.
    if (stays(old) && old != activePage_ && oldShowing) {
        old->DoHide();
    }
}

// Counts all pages, hidden tabs included. An index out of range leaves no page active instead of
// raising.
void TPageControl::SetActivePageIndex(int value)
{
    SetActivePage(value >= 0 && value < PageCount() ? pages_[std::size_t(value)] : nullptr);
}

void TPageControl::SetTabIndex(int value)
{
    for (TTabSheet* page : pages_) {
        // Hidden tabs report -1, so without the lower bound a value of -1 would select the first
        // hidden page. A value no tab has changes nothing.
        if (page->TabIndex() == value && value >= 0) {
            SetActivePage(page);
            return;
        }
    }
}

// Walks round the list from the page after (or before) current and returns the first that
// qualifies. It takes up to as many steps as there are pages, so current itself comes last and is
// returned if it is the only match; callers that must leave it compare the result.
TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const
{
    if (pages_.empty()) {
        return nullptr;
    }
    const int count = PageCount();
    int start = current ? current->PageIndex() : -1;
    if (start < 0 || start >= count) {
        // Starting at the far end makes the first step land on index 0 going forward, or on the
        // last page going back.
        start = goForward ? count - 1 : 0;
    }
    int i = start;
    for (int step = 0; step < count; ++step) {
        // Adding count before the subtraction keeps the index from going negative: with 3 pages,
        // back from 0 is (0 + 3 - 1) % 3 = 2.
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet* page = pages_[std::size_t(i)];
        if (!checkTabVisible || page->tabVisible_) {
            return page;
        }
    }
    return nullptr;
}

// The one way in for clicks, arrow keys and Ctrl+Tab. Choosing the active page again fires
// nothing, and OnChange runs after the switch, so its handler sees the new page.
void TPageControl::UserSelects(TTabSheet* page)
{
    if (page && page != activePage_ && CanChange()) {
        ChangeActivePage(page);
        Change();
    }
}

void TPageControl::SelectNextPage(bool goForward)
{
    UserSelects(FindNextPage(activePage_, goForward, true));
}

bool TPageControl::CanChange()
{
    // Starts as true, so without a handler each change is allowed.
    bool allow = true;
    if (OnChanging) {
        OnChanging(this, allow);
    }
    return allow;
}

void TPageControl::Change()
{
    if (OnChange) {
        OnChange(this);
    }
}

void TPageControl::SetTabHeight(int value)
{
    tabHeight_ = std::max(0, value);
    TabsChanged();
}

void TPageControl::SetTabWidth(int value)
{
    tabWidth_ = std::max(0, value);
    TabsChanged();
}

void TPageControl::SetMultiLine(bool value)
{
    multiLine_ = value;
    TabsChanged();
}

void TPageControl::SetImages(TCustomImageList* value)
{
    // The old list is let go first, so setting the same list again does not register twice. The
    // free notification registered below is what lets Notification drop the pointer when the list
    // is destroyed.
    if (images_) {
        images_->UnRegisterChanges(&imageLink_);
        images_->RemoveFreeNotification(this);
    }
    images_ = value;
    if (images_) {
        images_->RegisterChanges(&imageLink_);
        images_->FreeNotification(this);
    }
    TabsChanged();
}

void TPageControl::ImageListChange(classes::TObject*)
{
    TabsChanged();
}

// The strip's height may change, and the pages with it.
void TPageControl::TabsChanged()
{
    // While loading or being destroyed there is nothing worth arranging. Otherwise Realign comes
    // round to AdjustClientRect, which measures the strip afresh and so moves the pages.
    if (!HasState(classes::csLoading) && !HasState(classes::csDestroying)) {
        Realign();
        Invalidate();
    }
}

int TPageControl::TabRowHeight()
{
    if (tabHeight_ > 0) {
        return tabHeight_;
    }
    // Text height plus 5, or image height plus 4 if that is more: text of 13 and images of 16 give
    // 18 and 20, so 20.
    int height = int(detail::SingleLineExtent(Font(), "Ag").cy) + 5;
    if (images_) {
        height = std::max(height, images_->Height() + 4);
    }
    return height;
}

// Places the visible tabs in three steps: left to right into rows, then shifted by the scroll
// position, then each row given its height on the strip. It also updates scrolling_ and firstTab_,
// which TabsRight and ScrollTabs read, so those count on a layout having been made.
std::vector<TPageControl::Tab> TPageControl::LayoutTabs(int& stripHeight)
{
    const int rowHeight = TabRowHeight();
    const int width = std::max(1, Width() - 2 * kActiveGrowth);
    std::vector<Tab> tabs;
    std::vector<int> rowOf;
    int x = kActiveGrowth;
    int row = 0;
    for (TTabSheet* page : pages_) {
        if (!page->tabVisible_) {
            continue;
        }
        int tabWidth = tabWidth_;
        if (tabWidth <= 0) {
            tabWidth = int(detail::SingleLineExtent(Font(), page->Caption()).cx) + 2 * kTabPadding +
                       (images_ ? images_->Width() + 3 : 0);
        }
        // The test on x keeps a tab wider than the control in the row it starts; otherwise it
        // would wrap and leave an empty row behind it.
        if (multiLine_ && x > kActiveGrowth && x + tabWidth > width) {
            ++row;
            x = kActiveGrowth;
        }
        tabs.push_back({page, win::RECT{x, 0, x + tabWidth, rowHeight}});
        rowOf.push_back(row);
        x += tabWidth;
    }
    // One row longer than the control scrolls: the first tab shown starts the strip, arrows end it.
    scrolling_ = !multiLine_ && !tabs.empty() && x > Width() - kActiveGrowth;
    if (scrolling_) {
        // Tabs may have been hidden or removed since the last layout, so the index is brought back
        // into range before it is used.
        firstTab_ = std::clamp(firstTab_, 0, int(tabs.size()) - 1);
        // With tabs 100 wide and firstTab_ 1, that tab lies at 102 and the offset is 100: it moves
        // to 2, and the tab before it to -98, out of sight.
        const int offset = tabs[std::size_t(firstTab_)].rect.left - kActiveGrowth;
        for (Tab& tab : tabs) {
            tab.rect.left -= offset;
            tab.rect.right -= offset;
        }
    } else {
        firstTab_ = 0;
    }
    const int rows = row + 1;
    // The active tab's row lies next to the page; the rows in front of it move up.
    int activeRow = rows - 1;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].page == activePage_) {
            activeRow = rowOf[i];
        }
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // With 3 rows and the active tab in row 0, row 0 goes to place 2, row 1 to 0 and row 2 to
        // 1. Rows in front of the active one keep their place.
        int place = rowOf[i] == activeRow ? rows - 1 : rowOf[i] > activeRow ? rowOf[i] - 1 : rowOf[i];
        tabs[i].rect.top = kStripTop + place * rowHeight;
        tabs[i].rect.bottom = tabs[i].rect.top + rowHeight;
    }
    // Without visible tabs there is no strip at all, and the page gets that room too.
    stripHeight = tabs.empty() ? 0 : kStripTop + rows * rowHeight;
    return tabs;
}

win::RECT TPageControl::DisplayRect()
{
    int strip = 0;
    LayoutTabs(strip);
    // A control of 289 by 193 with one row of 18 has a strip of 20, giving 4, 24, 285, 189. The
    // maximums keep the rectangle from turning inside out when the control is very small.
    return win::RECT{kPageMargin, strip + kPageMargin, std::max(kPageMargin, Width() - kPageMargin),
                     std::max(strip + kPageMargin, Height() - kPageMargin)};
}

void TPageControl::AdjustClientRect(win::RECT& rect)
{
    rect = DisplayRect();
}

// The index counts visible tabs, as TabIndex does; one out of range gives an empty rectangle.
win::RECT TPageControl::TabRect(int tabIndex)
{
    int strip = 0;
    const std::vector<Tab> tabs = LayoutTabs(strip);
    if (tabIndex < 0 || tabIndex >= int(tabs.size())) {
        return {};
    }
    win::RECT rect = tabs[std::size_t(tabIndex)].rect;
    if (tabs[std::size_t(tabIndex)].page == activePage_) {
        // The active tab covers 2 pixels of each neighbour, and one pixel below the strip, where
        // it hides the frame's top line and joins the page.
        rect = {rect.left - kActiveGrowth, rect.top - kActiveGrowth, rect.right + kActiveGrowth, rect.bottom + 1};
    }
    return rect;
}

// Where the room for tabs ends. It goes by scrolling_ from the last LayoutTabs, so lay out first
// if the tabs may have changed.
int TPageControl::TabsRight() const
{
    return scrolling_ ? Width() - 2 * kScrollButton : Width();
}

win::RECT TPageControl::ScrollButton(bool forward) const
{
    // In a control 289 wide the back arrow spans 257 to 273 and the forward arrow 273 to 289.
    const int left = Width() - (forward ? 1 : 2) * kScrollButton;
    return {left, kStripTop, left + kScrollButton, kStripTop + kScrollButton};
}

void TPageControl::ScrollActiveIntoView()
{
    int strip = 0;
    std::vector<Tab> tabs = LayoutTabs(strip);
    const auto active = std::find_if(tabs.begin(), tabs.end(), [&](const Tab& tab) { return tab.page == activePage_; });
    // Nothing to do if the strip fits, or if the active page has no visible tab.
    if (!scrolling_ || active == tabs.end()) {
        return;
    }
    const int index = int(active - tabs.begin());
    if (index < firstTab_) {
        firstTab_ = index;
    }
    // Each step changes firstTab_ and so moves the tabs, which is why the layout is made again
    // every time. Stopping at the active tab's own index ends the loop even if that tab is wider
    // than the room.
    while (firstTab_ < index && LayoutTabs(strip)[std::size_t(index)].rect.right + kActiveGrowth > TabsRight()) {
        ++firstTab_;
    }
}

void TPageControl::ScrollTabs(bool forward)
{
    int strip = 0;
    const std::vector<Tab> tabs = LayoutTabs(strip);
    // Forward works only while the last tab runs past the arrows. Paint uses the same tests to
    // grey an arrow, so keep the two alike.
    if (forward && !tabs.empty() && tabs.back().rect.right > TabsRight()) {
        ++firstTab_;
    } else if (!forward && firstTab_ > 0) {
        --firstTab_;
    }
    // Scrolling leaves the strip's height as it was, so a repaint is enough and the pages need no
    // Realign.
    Invalidate();
}

int TPageControl::IndexOfTabAt(int x, int y)
{
    int strip = 0;
    const std::vector<Tab> tabs = LayoutTabs(strip);
    // Tabs can run on beneath the arrows, but a point there belongs to the arrows.
    if (x >= TabsRight()) {
        return -1;
    }
    // The active tab lies over its neighbours.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            // The first pass looks at the active tab alone, the second at the others. If the
            // active tab covers 0 to 104 and its neighbour starts at 102, a point at 103 goes to
            // the active one.
            if ((tabs[i].page == activePage_) != (pass == 0)) {
                continue;
            }
            const win::RECT rect = TabRect(int(i));
            if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
                return int(i);
            }
        }
    }
    return -1;
}

void TPageControl::DrawTab(const Tab& tab, bool active)
{
    TCanvas* canvas = Canvas();
    win::RECT r = tab.rect;
    if (active) {
        // The same growth as in TabRect; if they differed, clicks would not match what is drawn.
        r = {r.left - kActiveGrowth, r.top - kActiveGrowth, r.right + kActiveGrowth, r.bottom + 1};
    }
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(win::RECT{r.left, r.top, r.right, r.bottom});
    // Raised, with cut corners: light on the left and top, dark on the right.
    canvas->Pen()->SetColor(clBtnHighlight);
    canvas->MoveTo(r.left, r.bottom - (active ? 0 : 1));
    canvas->LineTo(r.left, r.top + 2);
    canvas->LineTo(r.left + 2, r.top);
    canvas->LineTo(r.right - 2, r.top);
    canvas->Pen()->SetColor(cl3DDkShadow);
    canvas->MoveTo(r.right - 1, r.top + 2);
    canvas->LineTo(r.right - 1, r.bottom - (active ? 0 : 1));
    canvas->SetPixels(r.right - 2, r.top + 1, cl3DDkShadow);
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->MoveTo(r.right - 2, r.top + 2);
    canvas->LineTo(r.right - 2, r.bottom - (active ? 0 : 1));

    win::RECT content{r.left + 3, r.top + 2, r.right - 3, r.bottom - (active ? 2 : 1)};
    int textLeft = content.left;
    if (images_) {
        const int index = tab.page->ImageIndex();
        if (index >= 0 && index < images_->Count()) {
            images_->Draw(canvas, content.left + kTabPadding - 3, (content.top + content.bottom - images_->Height()) / 2, index,
                          Enabled());
        }
        // The text moves over even when this page has no valid image, matching the width
        // LayoutTabs reserves for every tab once there is a list.
        textLeft += images_->Width() + 3;
    }
    // A clear brush keeps the text from painting a background of its own; the solid style is put
    // back below for the fills that follow.
    canvas->Brush()->SetStyle(bsClear);
    const int hot = hotTrack_ ? hotTab_ : -1;
    canvas->Font()->SetColor(!Enabled() ? clGrayText : (hot >= 0 && hot == tab.page->TabIndex()) ? clHotLight : Font()->Color());
    win::RECT text{textLeft, content.top, content.right, content.bottom};
    const std::string caption = tab.page->Caption();
    win::DrawTextA(canvas->Handle(), caption.c_str(), int(caption.size()), &text,
                   win::DT_CENTER | win::DT_VCENTER | win::DT_SINGLELINE);
    canvas->Brush()->SetStyle(bsSolid);
    if (active && Focused()) {
        canvas->DrawFocusRect(win::RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
    }
}

void TPageControl::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    int strip = 0;
    const std::vector<Tab> tabs = LayoutTabs(strip);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(win::RECT{0, 0, Width(), std::max(strip, kStripTop)});
    win::RECT frame{0, strip, Width(), Height()};
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(frame);
    detail::Frame3D(*canvas, frame, clBtnHighlight, cl3DDkShadow, 1);
    detail::Frame3D(*canvas, frame, clBtnFace, clBtnShadow, 1);
    for (const Tab& tab : tabs) {
        // The active tab is drawn in a second loop, over its neighbours' edges and the frame's top
        // line.
        if (tab.page != activePage_) {
            DrawTab(tab, false);
        }
    }
    for (const Tab& tab : tabs) {
        if (tab.page == activePage_) {
            DrawTab(tab, true);
        }
    }
    // Drawn last, to cover the tabs that run on beneath the arrows.
    if (scrolling_) {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(win::RECT{TabsRight(), 0, Width(), strip});
        for (const bool forward : {false, true}) {
            win::RECT button = ScrollButton(forward);
            const bool can = forward ? !tabs.empty() && tabs.back().rect.right > TabsRight() : firstTab_ > 0;
            win::DrawFrameControl(canvas->Handle(), &button, win::DFC_SCROLL,
                                  (forward ? win::DFCS_SCROLLRIGHT : win::DFCS_SCROLLLEFT) | (can ? 0 : win::DFCS_INACTIVE));
        }
    }
}

void TPageControl::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_LBUTTONDOWN: {
        TCustomControl::Dispatch(message);
        const win::POINT point{win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam)};
        for (const bool forward : {false, true}) {
            const win::RECT button = ScrollButton(forward);
            // The arrows are tried before the tabs, and only when the strip scrolls; otherwise
            // their rectangles are ordinary strip.
            if (scrolling_ && point.x >= button.left && point.x < button.right && point.y >= button.top && point.y < button.bottom) {
                ScrollTabs(forward);
                return;
            }
        }
        const int index = IndexOfTabAt(win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam));
        if (index >= 0) {
            int strip = 0;
            // A click on the active tab changes no page but still takes the focus below.
            UserSelects(LayoutTabs(strip)[std::size_t(index)].page);
            if (CanFocus()) {
                SetFocus();
            }
        }
        return;
    }
    case win::WM_MOUSEMOVE: {
        TCustomControl::Dispatch(message);
        const int hot = IndexOfTabAt(win::GET_X_LPARAM(message.LParam), win::GET_Y_LPARAM(message.LParam));
        if (hotTrack_ && hot != hotTab_) {
            hotTab_ = hot;
            Invalidate();
        }
        // Kept up even without HotTrack, so the tab under the mouse is known when HotTrack is
        // switched on.
        hotTab_ = hot;
        return;
    }
    case CM_MOUSELEAVE:
        TCustomControl::Dispatch(message);
        if (hotTab_ >= 0) {
            hotTab_ = -1;
            if (hotTrack_) {
                Invalidate();
            }
        }
        return;
    case win::WM_GETDLGCODE:
        // Asks for the arrow keys, which a dialog would otherwise use to move between controls.
        message.Result = win::DLGC_WANTARROWS;
        return;
    case win::WM_KEYDOWN:
        switch (message.WParam) {
        case win::VK_LEFT:
        case win::VK_UP:
        case win::VK_RIGHT:
        case win::VK_DOWN: {
            // The arrows stop at the ends; Ctrl+Tab goes round.
            const bool forward = message.WParam == win::VK_RIGHT || message.WParam == win::VK_DOWN;
            const int index = TabIndex() + (forward ? 1 : -1);
            for (TTabSheet* page : pages_) {
                // Left from the first tab gives -1, which hidden tabs also report, so the lower
                // bound is needed. Right from the last tab finds no page and nothing happens.
                if (index >= 0 && page->TabIndex() == index) {
                    UserSelects(page);
                    break;
                }
            }
            return;
        }
        default:
            break;
        }
        TCustomControl::Dispatch(message);
        return;
    case CM_DIALOGKEY:
        // A negative key state means the key is down. Ctrl+Tab is taken only while the focus is on
        // this control or inside it.
        if (message.WParam == win::VK_TAB && win::GetKeyState(win::VK_CONTROL) < 0) {
            TCustomForm* form = GetParentForm(this);
            if (Focused() || (form && ContainsControl(form->ActiveControl()))) {
                // Shift not held goes forward, held goes back. The key counts as handled even if
                // OnChanging refuses the change.
                SelectNextPage(win::GetKeyState(win::VK_SHIFT) >= 0);
                message.Result = 1;
                return;
            }
        }
        TCustomControl::Dispatch(message);
        return;
    // The focus rectangle on the active tab comes and goes with the focus, and a new font changes
    // the tabs' sizes; TabsChanged serves both.
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(message);
        TabsChanged();
        return;
    default:
        TCustomControl::Dispatch(message);
    }
}

}  // namespace gui

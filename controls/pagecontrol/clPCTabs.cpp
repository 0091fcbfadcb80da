/*
 * Keeps the tabs of a tab control, the sorted list of the visible ones and the slant settings, and
 * turns changes to them into repaints or new layouts. Two numberings run side by side: a tab's
 * index in the whole collection, and its visible index, in which the control counts its hot,
 * pressed, focused and displayed tabs. TclTabs owns the tabs and corrects the control's current
 * index itself when they are inserted, removed or moved. After such a change the tabs must be
 * renumbered first, then the visible list rebuilt, then the layout. The routines at the end turn
 * margins to a tab side, measure captions and give the range of displayed tabs.
 */
#include "controls/pagecontrol/clPCTabs.h"

#include "controls/pagecontrol/clPC.h"
#include "controls/pagecontrol/clPCPainters.h"

#include "controls/clClasses.h"
#include "controls/clGeometry.h"
#include "controls/graphics/clBitmaps.h"
#include "controls/graphics/clScreenCanvas.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>

namespace pagecontrol {

namespace {

// Gives messages such as "TclTabs.GetTab: Tab's index (7) out of bounds". Since it never returns,
// callers can index right after their check.
[[noreturn]] void RaiseTabError(const char* className, const char* operation, const std::string& message)
{
    throw rtl::Exception(std::string(className) + "." + operation + ": " + message);
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// TclTab

TclTab::TclTab(TclTabs* tabs, int index) : imageIndex_(index), index_(index), tabs_(tabs) {}

TclTab::~TclTab()
{
    // TclTabs clears this pointer before it deletes a tab itself, so Forget runs only for a tab
    // that is deleted from elsewhere.
    if (tabs_) {
        tabs_->Forget(this);
    }
}

const classes::TClassInfo& TclTab::StaticClass()
{
    static const classes::TClassInfo info("TclTab", &TPersistent::StaticClass());
    return info;
}

void TclTab::Assign(const classes::TPersistent* source)
{
    const auto* tab = dynamic_cast<const TclTab*>(source);
    if (!tab) {
        TPersistent::Assign(source);
        return;
    }
    caption_ = tab->caption_;
    enabled_ = tab->enabled_;
    highlighted_ = tab->highlighted_;
    SetImageIndex(tab->imageIndex_);
    object_ = tab->object_;
    SetVisible(tab->visible_);
    SetSelected(tab->selected_);
}

TclCustomTabControl* TclTab::Control() const { return tabs_ ? tabs_->Control() : nullptr; }

bool TclTab::IsCurrent() const { return Control() && Control()->TabIndex() == index_; }

bool TclTab::IsHot() const
{
    // A visible index other than -1 also proves that there is a control, so Control() needs no
    // test of its own here or in the two methods below.
    const int visibleIndex = VisibleIndex();
    return visibleIndex != -1 && Control()->HotTab() == visibleIndex;
}

bool TclTab::IsPressed() const
{
    const int visibleIndex = VisibleIndex();
    return visibleIndex != -1 && Control()->PressedTab() == visibleIndex;
}

bool TclTab::IsFocused() const
{
    const int visibleIndex = VisibleIndex();
    return visibleIndex != -1 && Control()->FocusedTab() == visibleIndex;
}

bool TclTab::IsSelectable() const { return enabled_ && Control() && Control()->Enabled(); }

// The lookup goes by index_, so it is right only while the numbering and the visible list are up
// to date. With tabs 0, 2 and 3 visible, tab 2 has the visible index 1.
int TclTab::VisibleIndex() const
{
    TclCustomTabControl* control = Control();
    return control ? control->VisibleTabs().VisibleIndexOf(index_) : -1;
}

TclTabPosition TclTab::RowSide() const
{
    TclCustomTabControl* control = Control();
    // Rows are counted through both sides, the start side first: with two start rows, rows 0 and 1
    // lie at the top or left and row 2 at the bottom or right.
    const bool start = visibleRow_ < control->StartRowCount();
    if (control->IsRowVertical()) {
        return start ? tpLeft : tpRight;
    }
    return start ? tpTop : tpBottom;
}

win::RECT TclTab::NormalRect() const
{
    TclCustomTabControl* control = Control();
    // In a rotated control a tab takes up its normal height along the row, otherwise its own
    // width. A tab at (10, 0) with 80 along and 20 across gives (10, 0, 90, 20) in a horizontal
    // row and (10, 0, 30, 80) in a vertical one.
    const int along = control->Rotate() ? tabs_->TabNormalHeight() : normalWidth_;
    const int across = control->TabRowThickness();
    if (control->IsRowVertical()) {
        return {normalTopLeft_.x, normalTopLeft_.y, normalTopLeft_.x + across, normalTopLeft_.y + along};
    }
    return {normalTopLeft_.x, normalTopLeft_.y, normalTopLeft_.x + along, normalTopLeft_.y + across};
}

// The corrections are added to each side as they are, so negative values at left and top and
// positive ones at right and bottom make the tab larger than its normal rectangle.
win::RECT TclTab::FullRect() const
{
    win::RECT rect = NormalRect();
    rect.left += correction_.left;
    rect.top += correction_.top;
    rect.right += correction_.right;
    rect.bottom += correction_.bottom;
    return rect;
}

win::RECT TclTab::VisibleRect() const
{
    TclCustomTabControl* control = Control();
    const int visibleIndex = VisibleIndex();
    if (!visible_ || visibleIndex == -1 || control->RowCount() == 0) {
        return {};
    }
    // With a single line, tabs outside the displayed range count as not visible, whatever their
    // stored position says.
    if (!control->MultiLine()
        && (visibleIndex < control->FirstDisplayedTab() || visibleIndex > control->LastDisplayedTab())) {
        return {};
    }
    const win::RECT row = visibleRow_ < control->StartRowCount() ? control->StartRowRect() : control->EndRowRect();
    win::RECT result{};
    const win::RECT full = FullRect();
    // The part beyond the row is cut off: a tab from 90 to 170 in a row that ends at 150 is
    // visible from 90 to 150.
    if (!win::IntersectRect(&result, &full, &row)) {
        return {};
    }
    return result;
}

bool TclTab::IsDisplayed() const { return !controls::clRectHasNoArea(VisibleRect()); }

int TclTab::ContentOrientationCode() const
{
    return clPCContentOrientationCode(RowSide(), Control()->CaptionDirection());
}

void TclTab::Report(TclPCTabRepaintReason reason)
{
    if (TclCustomTabControl* control = Control()) {
        control->RepaintTab(VisibleIndex(), reason);
    }
}

void TclTab::ReportChange(TclPCTabRepaintReason reason, bool wasDisplayed)
{
    // The state before the change is passed in because the change itself may alter whether the tab
    // is displayed. The report is made if it was displayed before or is displayed now.
    if (wasDisplayed || IsDisplayed()) {
        Report(reason);
    }
}

void TclTab::SetCaption(const std::string& value)
{
    if (caption_ == value) {
        return;
    }
    caption_ = value;
    TclCustomTabControl* control = Control();
    // The caption is already stored at this point; a hidden tab, a control without a painter and
    // one that is loading need no measuring or repaint now.
    if (!visible_ || !control || !control->Painter() || control->IsLoading()) {
        return;
    }
    DropRotatedCaptionBitmap();
    // Both old values have to be read before the new width is stored, since the comparison below
    // decides between a new layout and a plain repaint.
    const int oldWidth = normalWidth_;
    const int oldWidest = control->WidestRotatedCaption();
    normalWidth_ = control->Painter()->CalculateTabNormalWidth(this);
    // In a rotated control the tab's width may stay the same while its caption outgrows the widest
    // one so far: with 60 as the widest, a caption of 75 forces a new layout.
    if (normalWidth_ != oldWidth || (control->Rotate() && clPCGetTabTextSize(this).cx > oldWidest)) {
        control->RebuildLayout();
    } else if (IsDisplayed()) {
        Report(clpcrCaption);
    }
}

void TclTab::SetColor(gui::TColor value)
{
    if (color_ == value) {
        return;
    }
    color_ = value;
    if (IsDisplayed()) {
        Report(clpcrColor);
    }
}

void TclTab::SetEnabled(bool value)
{
    if (enabled_ == value) {
        return;
    }
    // Taken before the flag changes, for the comparison in ReportChange.
    const bool wasDisplayed = IsDisplayed();
    enabled_ = value;
    ReportChange(clpcrEnabled, wasDisplayed);
}

void TclTab::SetHighlighted(bool value)
{
    if (highlighted_ == value) {
        return;
    }
    highlighted_ = value;
    Report(clpcrHighlighted);
}

void TclTab::SetImageIndex(int value)
{
    // Everything below -1 becomes -1, so setting -5 on a tab that already has -1 is no change.
    value = std::max(value, -1);
    if (imageIndex_ == value) {
        return;
    }
    imageIndex_ = value;
    if (IsDisplayed()) {
        Report(clpcrLayout);
    }
}

void TclTab::SetSelected(bool value)
{
    if (selected_ == value) {
        return;
    }
    // A control handles the request itself. Only a tab without one stores the flag right here.
    if (TclCustomTabControl* control = Control()) {
        control->SetSelectedTab(this, value);
    } else {
        selected_ = value;
    }
}

void TclTab::SetVisible(bool value)
{
    if (visible_ == value) {
        return;
    }
    visible_ = value;
    TclCustomTabControl* control = Control();
    if (!control) {
        return;
    }
    // The indexes of the other tabs do not change, so one entry is added or removed instead of
    // rebuilding the list. This must come before RebuildLayout, which is to work with the new set
    // of visible tabs.
    if (value) {
        control->VisibleTabs().Add(index_);
    } else {
        control->VisibleTabs().Remove(index_);
    }
    control->RebuildLayout();
}

void TclTab::SetRotatedCaptionBitmap(std::unique_ptr<controls::TclBitmap> bitmap)
{
    rotatedCaption_ = std::move(bitmap);
}

void TclTab::DropRotatedCaptionBitmap() { rotatedCaption_.reset(); }

void TclTab::DropPaintBitmap() { paintBitmap_.reset(); }

controls::TclBitmap* TclTab::PaintBitmap()
{
    // The bitmap is created empty at the first request and stays with the tab, so a pointer from
    // here is valid only until DropPaintBitmap or the tab's end.
    if (!paintBitmap_) {
        paintBitmap_ = std::make_unique<controls::TclBitmap>(0, 0);
    }
    return paintBitmap_.get();
}

// ------------------------------------------------------------------------------------------------------------
// TclTabs

TclTabs::TclTabs(TclCustomTabControl* control) : control_(control) {}

TclTabs::~TclTabs()
{
    // The counter and the cleared back pointer keep the dying tabs from calling back into the
    // collection. The control gets no notice and no new layout here.
    ++updating_;
    for (TclTab* tab : tabs_) {
        tab->tabs_ = nullptr;
        delete tab;
    }
    tabs_.clear();
}

void TclTabs::CheckIndex(int index, const char* operation) const
{
    if (index < 0 || index >= Count()) {
        RaiseTabError("TclTabs", operation, rtl::Format("Tab's index (%d) out of bounds", {index}));
    }
}

TclTab* TclTabs::Tab(int index) const
{
    CheckIndex(index, "GetTab");
    return tabs_[std::size_t(index)];
}

TclTab* TclTabs::VisibleTab(int visibleIndex) const
{
    const int count = VisibleTabCount();
    if (visibleIndex < 0 || visibleIndex >= count) {
        RaiseTabError("TclTabs", "GetVisibleTab",
                      rtl::Format("TabVisibleIndex (%d) must be between 0 and %d", {visibleIndex, count - 1}));
    }
    return control_->VisibleTabs().Tab(visibleIndex);
}

int TclTabs::VisibleTabCount() const { return control_->VisibleTabs().Count(); }

std::string TclTabs::Get(int index) const
{
    CheckIndex(index, "Get");
    return tabs_[std::size_t(index)]->caption_;
}

void TclTabs::Put(int index, const std::string& s) { Tab(index)->SetCaption(s); }

void* TclTabs::GetObject(int index) const { return Tab(index)->object_; }

void TclTabs::PutObject(int index, void* object) { Tab(index)->object_ = object; }

void TclTabs::Insert(int index, const std::string& s)
{
    // An index equal to the count is allowed and appends the tab.
    if (index < 0 || index > Count()) {
        RaiseTabError("TclTabs", "Insert", rtl::Format("Tab's index (%d) out of bounds", {index}));
    }
    // The constructor takes the position as the first image index too: a tab inserted at 2 starts
    // with image 2. Later renumbering changes only its index.
    auto* tab = new TclTab(this, index);
    tab->caption_ = s;
    tabs_.insert(tabs_.begin() + index, tab);
    Renumber(index + 1);
    // Keeps the same tab current when one is put before it: with tab 2 current, an insertion at 1
    // makes it 3. The field is written directly, since no other tab has been chosen.
    if (control_->tabIndex_ >= index && control_->tabIndex_ != -1) {
        ++control_->tabIndex_;
    }
    StructureChanged();
    // The first tab of an empty control becomes the current one by itself, with the change events
    // locked around it. While loading, the index is left alone.
    if (Count() == 1 && control_->tabIndex_ == -1 && !control_->IsLoading()) {
        control_->LockChangeEvents();
        control_->SetTabIndex(0);
        control_->UnlockChangeEvents();
    }
}

void TclTabs::Delete(int index)
{
    CheckIndex(index, "Delete");
    // A call that arrives while the collection is deleting tabs is ignored.
    if (updating_ > 0) {
        return;
    }
    TclTab* tab = tabs_[std::size_t(index)];
    ++updating_;
    tabs_.erase(tabs_.begin() + index);
    // With the back pointer cleared, the tab's destructor does not call Forget for a tab that has
    // already left the list.
    tab->tabs_ = nullptr;
    delete tab;
    --updating_;
    Renumber(index);
    int& current = control_->tabIndex_;
    // With tab 3 current, deleting 1 makes it 2. Deleting the current tab keeps the number, which
    // now names the next tab; if it was the last, the one before it follows, and after the only
    // tab the index is -1.
    if (current > index || (current == index && current >= Count())) {
        --current;
    }
    StructureChanged();
}

void TclTabs::Clear()
{
    if (tabs_.empty()) {
        return;
    }
    ++updating_;
    std::vector<TclTab*> old;
    // The list is emptied before the first tab is deleted, so code that runs during the deletions
    // finds no half-deleted collection.
    old.swap(tabs_);
    for (TclTab* tab : old) {
        tab->tabs_ = nullptr;
        delete tab;
    }
    --updating_;
    control_->tabIndex_ = -1;
    StructureChanged();
}

void TclTabs::Move(int curIndex, int newIndex)
{
    // Unlike Insert and Delete, which raise an error for a bad index, this returns without doing
    // anything.
    if (curIndex == newIndex || curIndex < 0 || curIndex >= Count() || newIndex < 0 || newIndex >= Count()) {
        return;
    }
    // The current tab is remembered as an object because its number may change. Moving A to the
    // end of A, B, C, D with C current gives B, C, D, A, and the current index goes from 2 to 1.
    TclTab* current = control_->tabIndex_ >= 0 ? tabs_[std::size_t(control_->tabIndex_)] : nullptr;
    TclTab* tab = tabs_[std::size_t(curIndex)];
    tabs_.erase(tabs_.begin() + curIndex);
    tabs_.insert(tabs_.begin() + newIndex, tab);
    Renumber(0);
    if (current) {
        control_->tabIndex_ = current->index_;
    }
    StructureChanged();
}

void TclTabs::Renumber(int from)
{
    for (int i = std::max(from, 0); i < Count(); ++i) {
        tabs_[std::size_t(i)]->index_ = i;
    }
}

// Called from the destructor of a tab that was deleted from elsewhere, so the tab is taken out of
// the list but not deleted again.
void TclTabs::Forget(TclTab* tab)
{
    // The first test covers deletions by the collection itself, the second one a tab that dies
    // while this method is still announcing another.
    if (updating_ > 0 || notifying_) {
        return;
    }
    const auto it = std::find(tabs_.begin(), tabs_.end(), tab);
    if (it == tabs_.end()) {
        return;
    }
    const int index = int(it - tabs_.begin());
    // The visible index can only be asked for while the tab still has its collection and the
    // visible list is unchanged, so this comes before the removal.
    if (control_->focusedTab_ != -1 && control_->focusedTab_ == tab->VisibleIndex()) {
        control_->focusedTab_ = -1;
    }
    notifying_ = true;
    tabs_.erase(it);
    tab->tabs_ = nullptr;
    Renumber(index);
    int& current = control_->tabIndex_;
    if (current > index || (current == index && current >= Count())) {
        --current;
    }
    StructureChanged();
    notifying_ = false;
}

void TclTabs::StructureChanged()
{
    // The layout depends on the visible list, so the list is rebuilt first.
    control_->VisibleTabs().Rebuild();
    control_->RebuildLayout();
}

// ------------------------------------------------------------------------------------------------------------
// TclVisibleTabList

TclTab* TclVisibleTabList::Tab(int visibleIndex) const
{
    if (indexes_.empty()) {
        RaiseTabError("TclVisibleTabList", "GetTab", "There are no visible tabs");
    }
    if (visibleIndex < 0 || visibleIndex >= Count()) {
        RaiseTabError("TclVisibleTabList", "GetTab",
                      rtl::Format("TabVisibleIndex (%d) must be between 0 and %d", {visibleIndex, Count() - 1}));
    }
    return control_->Tabs()->Tab(indexes_[std::size_t(visibleIndex)]);
}

// A binary search, which needs the entries in ascending order without duplicates. If the value is
// missing, index receives the place where it belongs: in 0, 2, 5 the value 3 gives false and index
// 2, which Add uses to keep the order.
bool TclVisibleTabList::Find(int tabIndex, int& index) const
{
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int value = indexes_[std::size_t(middle)];
        if (value == tabIndex) {
            index = middle;
            return true;
        }
        if (value < tabIndex) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    index = low;
    return false;
}

void TclVisibleTabList::Add(int tabIndex)
{
    int index = 0;
    if (!Find(tabIndex, index)) {
        indexes_.insert(indexes_.begin() + index, tabIndex);
    }
}

void TclVisibleTabList::Remove(int tabIndex)
{
    int index = 0;
    if (Find(tabIndex, index)) {
        indexes_.erase(indexes_.begin() + index);
    }
}

void TclVisibleTabList::Rebuild()
{
    indexes_.clear();
    TclTabs* tabs = control_->Tabs();
    if (!tabs) {
        return;
    }
    // Going through the tabs by index gives the ascending order that Find relies on.
    for (int i = 0; i < tabs->Count(); ++i) {
        if (tabs->Tab(i)->Visible()) {
            indexes_.push_back(i);
        }
    }
}

int TclVisibleTabList::VisibleIndexOf(int tabIndex) const
{
    int index = 0;
    return Find(tabIndex, index) ? index : -1;
}

// ------------------------------------------------------------------------------------------------------------
// TclTabSlants

const classes::TClassInfo& TclTabSlants::StaticClass()
{
    static const classes::TTypeInfo kindType = classes::EnumType("TclTabSlantKind", {"skCutCorner", "skSlant"});
    static const classes::TTypeInfo positionType = classes::EnumType("TclTabSlantPosition", {"spLeft", "spRight"});
    static const classes::TTypeInfo positionsType = classes::SetType("TclTabSlantPositions", positionType);
    static const classes::TClassInfo info("TclTabSlants", &TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        // The value of a set is a bit mask, so the default 1u << spLeft stands for the set that
        // holds spLeft alone.
        classes::ClassBuilder<TclTabSlants>(c)
            .Property("Kind", kindType, &TclTabSlants::Kind, &TclTabSlants::SetKind)
            .Default(skSlant)
            .Property("Positions", positionsType, &TclTabSlants::Positions, &TclTabSlants::SetPositions)
            .Default(1u << spLeft);
    });
    return info;
}

void TclTabSlants::Assign(const classes::TPersistent* source)
{
    const auto* slants = dynamic_cast<const TclTabSlants*>(source);
    if (!slants) {
        TPersistent::Assign(source);
        return;
    }
    // Both values are compared and stored together, so OnChange fires once at most, where the two
    // setters could fire it twice.
    if (kind_ == slants->kind_ && positions_ == slants->positions_) {
        return;
    }
    kind_ = slants->kind_;
    positions_ = slants->positions_;
    Changed();
}

void TclTabSlants::SetKind(TclTabSlantKind value)
{
    if (kind_ != value) {
        kind_ = value;
        Changed();
    }
}

void TclTabSlants::SetPositions(TclTabSlantPositions value)
{
    if (positions_ != value) {
        positions_ = value;
        Changed();
    }
}

void TclTabSlants::Changed() { controls::clFireNotify(this, OnChange); }

// ------------------------------------------------------------------------------------------------------------
// Routines

void clPCGetVisibleTabRange(TclCustomTabControl* control, int& first, int& last)
{
    if (control->MultiLine()) {
        // Without tabs the range is -1 to -2, so a loop from first to last does not run and last -
        // first + 1 is 0. Three visible tabs give 0 to 2.
        first = control->VisibleTabs().Count() > 0 ? 0 : -1;
        last = control->VisibleTabs().Count() > 0 ? control->VisibleTabs().Count() - 1 : -2;
        return;
    }
    if (control->FirstDisplayedTab() < 0 || control->VisibleTabs().Count() == 0) {
        first = -1;
        last = -2;
        return;
    }
    first = control->FirstDisplayedTab();
    last = control->LastDisplayedTab();
}

// Treats the four fields as margins given for a tab at the top and turns them to the given side.
// Left 1, top 2, right 3, bottom 4 become 3, 4, 1, 2 for tpBottom, 2, 3, 4, 1 for tpLeft and 4, 1,
// 2, 3 for tpRight.
win::RECT clPCOrientRect(const win::RECT& r, TclTabPosition position)
{
    switch (position) {
    case tpBottom:
        return {r.right, r.bottom, r.left, r.top};
    case tpLeft:
        return {r.top, r.right, r.bottom, r.left};
    case tpRight:
        return {r.bottom, r.left, r.top, r.right};
    default:
        return r;
    }
}

win::RECT clPCOrientRectInverse(const win::RECT& rect, TclTabPosition position)
{
    // Left and right undo each other: 2, 3, 4, 1 from tpLeft turned with tpRight is 1, 2, 3, 4
    // again. The other positions are their own inverse.
    if (position == tpLeft) {
        return clPCOrientRect(rect, tpRight);
    }
    if (position == tpRight) {
        return clPCOrientRect(rect, tpLeft);
    }
    return clPCOrientRect(rect, position);
}

win::SIZE clPCGetTabTextSize(TclTab* tab, gui::TFont* font)
{
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    if (!screen) {
        return {};
    }
    // The screen canvas is shared, so its state is saved before the font is set and restored after
    // measuring. A given font goes before the one the control prepares for the tab.
    screen->PushState();
    if (font) {
        screen->SetCanvasFont(font);
    } else if (TclCustomTabControl* control = tab->Control()) {
        control->PrepareTabCanvasFont(tab, *screen);
    }
    const win::SIZE size = screen->MeasureText(tab->Caption());
    screen->PopState();
    return size;
}

int clPCContentOrientationCode(TclTabPosition rowSide, TclPCCaptionDirection direction)
{
    // Both enumerations index the table directly, so the order of their values must match its rows
    // and columns. Each of the twelve pairs has its own code from 1 to 12; row 1 with column 2
    // gives 12.
    static constexpr int codes[4][3] = {{1, 2, 3}, {10, 11, 12}, {6, 4, 5}, {9, 7, 8}};
    return codes[rowSide][direction];
}

}  // namespace pagecontrol

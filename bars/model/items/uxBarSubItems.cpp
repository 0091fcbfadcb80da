/*
 * Implements the menu items that hold or generate other links: sub-items with links of their own,
 * containers that put their contents into the menu showing them, and lists that make a button for
 * each line of text. FillLinks in the base drops stale content and fires OnGetData; the derived
 * versions then insert generated links whose origin is the container's own link. ClearLinks
 * recognises them by that origin and deletes them. A click on a generated button comes back
 * through its tag to itemIndex_ and then to the list's Click. Generated buttons are kept between
 * fills until ClearItemList can free them.
 */
#include "bars/model/items/uxBarSubItems.h"

#include "controls/clObjectLinkHolder.h"

#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/items/uxBarStaticItems.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace bars {

namespace {

// A link inserted at index and set up by setUp; a half set up link would be left among the links, so one
// whose setting up throws is taken out again.
template <typename SetUp>
TuxBarItemLink* InsertLinkSetUpBy(TuxBarItemLinks* links, int index, const SetUp& setUp)
{
    // Deleting a link also takes it out of its collection, so destroying the pointer undoes the
    // insertion. After release the link stays with the collection.
    std::unique_ptr<TuxBarItemLink> added(links->InsertLink(index));
    setUp(added.get());
    return added.release();
}

// A generated link stands in place of source (when there is one) and shares its recent use.
void StandInFor(TuxBarItemLink* added, TuxBarItemLink* source)
{
    // Without a source the link is given no origin here, and ClearLinks then has nothing to match
    // it by.
    if (source) {
        added->SetOriginLink(source);
        added->CopyRecentUsage(source);
    }
}

// A generated link at index showing item in place of source; without links only the item is made ready.
TuxBarItemLink* InsertGeneratedLink(TuxBarItemLinks* links, int index, TuxBarItem* item, TuxBarItemLink* source)
{
    if (!links) {
        return nullptr;
    }
    TuxBarItemLink* added = InsertLinkSetUpBy(links, index, [item](TuxBarItemLink* link) { link->SetItem(item); });
    StandInFor(added, source);
    return added;
}

}  // namespace

TCustomuxBarSubItem::TCustomuxBarSubItem(classes::TComponent* owner)
    : TuxBarItem(owner), itemLinks_(std::make_unique<TuxBarSubMenuControlItemLinks>(OwningBarManager(), this))
{
    SetShowCaption(true);
}

void TCustomuxBarSubItem::SetItemLinks(TuxBarItemLinks* value)
{
    // The contents are copied into the item's own collection, which is never replaced, so handlers
    // set on it stay in place. A null value is ignored.
    if (itemLinks_ && value) {
        itemLinks_->Assign(value);
    }
}

TCustomuxBarSubItem::~TCustomuxBarSubItem()
{
    // Index -1 resolves to no bar, so this takes the item off its bar's list of detaching
    // sub-items; otherwise the bar would keep a pointer to a freed item.
    SetDetachingBar(-1);
}

const classes::TClassInfo& TCustomuxBarSubItem::StaticClass()
{
    using T = TCustomuxBarSubItem;
    static const classes::TClassInfo info("TCustomuxBarSubItem", &TuxBarItem::StaticClass(), [](classes::TClassInfo& c) {
        static const classes::TTypeInfo paintBarType =
            classes::MethodType<void(classes::TObject*, gui::TCanvas*, const win::RECT&)>("TuxBarPaintSubMenuBarEvent");
        classes::ClassBuilder<T>(c)
            .Property("BarSize", &T::BarSize, &T::SetBarSize)
            .Default(0)
            .Property("Detachable", &T::Detachable, &T::SetDetachable)
            .Default(0)
            .Property("DetachingBar", &T::DetachingBar, &T::SetDetachingBar)
            .Default(-1)
            .Property("ItemLinks", &T::ItemLinks, &T::SetItemLinks)
            .Property("Glyph", &T::Glyph, &T::SetGlyph)
            .Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex)
            .Default(-1)
            .Stored(&T::IsImageIndexStored)
            .Property("LargeGlyph", &T::LargeGlyph, &T::SetLargeGlyph)
            .Property("LargeImageIndex", &T::LargeImageIndex, &T::SetLargeImageIndex)
            .Default(-1)
            .Property("ShowCaption", &T::ShowCaption, &T::SetShowCaption)
            .Default(1)
            .Property("OnClick", classes::NotifyEventType(), &T::OnClick)
            .Stored(&T::IsOnClickStored)
            .Property("OnDetaching", classes::NotifyEventType(), &T::OnDetaching)
            .Property("OnPaintBar", paintBarType, &T::OnPaintBar);
    });
    return info;
}

int TCustomuxBarSubItem::ImageKind() const
{
    return TuxBarItem::ImageKind() + (HasState(classes::csDesigning) ? 256 : 0);
}

void TCustomuxBarSubItem::BarNotification(classes::TOperation operation, classes::TComponent* bar)
{
    // The field is cleared directly and not through SetDetachingBar, which would call back into
    // the bar that is just going.
    if (operation == classes::TOperation::Remove && bar && bar == detachingBar_) {
        detachingBar_ = nullptr;
    }
}

void TCustomuxBarSubItem::LoadNestedLayout(rtl::TCustomIniFile* iniFile, const std::string& base)
{
    uxBarLoadSubItemNestedLayout(this, iniFile, base);
}

void TCustomuxBarSubItem::ReadNestedLinks(rtl::TCustomIniFile* iniFile, const std::string& base,
                                          TuxBarStoringKind storingKind)
{
    uxBarReadSubItemLayout(this, iniFile, base, storingKind);
}

void TCustomuxBarSubItem::ReadNestedRecentFlags(rtl::TCustomIniFile* iniFile, const std::string& base)
{
    uxBarReadSubItemRecentFlags(this, iniFile, base);
}

void TCustomuxBarSubItem::WriteNestedLinks(rtl::TCustomIniFile* iniFile, const std::string& base,
                                           TuxBarStoringKind storingKind)
{
    uxBarWriteSubItemLayout(this, iniFile, base, storingKind);
}

TCustomuxBarControl* TCustomuxBarSubItem::CreateSubMenuControl()
{
    // The manager of the control that shows the active link comes first; the item's own manager
    // serves when there is no such link or control. With neither manager there is no control, and
    // callers get null.
    TuxBarItemLink* active = GetActiveLink();
    TuxBarManager* manager = active && active->GetBarControl() ? uxBarLinkControls().BarManager(active->GetBarControl())
                                                               : OwningBarManager();
    return manager ? uxBarMenus().CreateSubMenuControl(manager) : nullptr;
}

void TCustomuxBarSubItem::DoPaintBar(gui::TCanvas* canvas, const win::RECT& rect)
{
    if (OnPaintBar) {
        OnPaintBar(this, canvas, rect);
    }
}

bool TCustomuxBarSubItem::CanLinkItem(const TuxBarItem* item, std::string& errorText) const
{
    if (!item->CanBePlacedOn(1, errorText)) {
        return false;
    }
    // The second test looks for a cycle from the other side. If A already holds B, adding A to B
    // finds B among the links reachable from A and is refused. Items without links of their own
    // pass through the same call.
    if (item == this || uxBarLinksReachItem(item->OwnedItemLinks(), this)) {
        errorText = "You cannot create recursive menus";
        return false;
    }
    errorText.clear();
    return true;
}

int TCustomuxBarSubItem::DetachingBar() const
{
    // The bar is stored as a pointer and its index is searched for at each call, so the result
    // follows bars that are moved, added or removed. It is -1 when no bar is set or the manager no
    // longer lists it.
    TuxBars* bars = OwningBarManager() ? OwningBarManager()->Bars() : nullptr;
    for (int i = 0; bars && detachingBar_ && i < bars->Count(); ++i) {
        if (bars->GetBarAt(i) == detachingBar_) {
            return i;
        }
    }
    return -1;
}

void TCustomuxBarSubItem::SetDetachingBar(int value)
{
    TuxBars* bars = OwningBarManager() ? OwningBarManager()->Bars() : nullptr;
    // Any index outside the list means no bar: with three bars, both -1 and 3 resolve to null and
    // end the current link to a bar.
    TuxBar* bar = bars && value >= 0 && value < bars->Count() ? bars->GetBarAt(value) : nullptr;
    if (bar == detachingBar_) {
        return;
    }
    // The bar tells its detaching sub-items when it goes, so none keeps naming a freed bar.
    if (detachingBar_) {
        detachingBar_->RemoveDetachingSubItem(this);
    }
    detachingBar_ = bar;
    if (detachingBar_) {
        detachingBar_->AddDetachingSubItem(this);
    }
}

const classes::TClassInfo& TuxBarSubItem::StaticClass()
{
    using T = TuxBarSubItem;
    static const classes::TClassInfo info("TuxBarSubItem", &TCustomuxBarSubItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("AllowCustomizing", &T::AllowCustomizing, &T::SetAllowCustomizing)
            .Default(1)
            .Property("OnCloseUp", classes::NotifyEventType(), &T::OnCloseUp)
            .Property("OnPopup", classes::NotifyEventType(), &T::OnPopup);
    });
    return info;
}

bool TuxBarSubItem::IsCompatibleWith(const TuxBarItem* item) const
{
    return dynamic_cast<const TuxBarSubItem*>(item) != nullptr;
}

const classes::TClassInfo& TCustomuxBarContainerItem::StaticClass()
{
    using T = TCustomuxBarContainerItem;
    static const classes::TClassInfo info("TCustomuxBarContainerItem", &TCustomuxBarSubItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c).Property("OnGetData", classes::NotifyEventType(), &T::OnGetData);
    });
    return info;
}

void TCustomuxBarContainerItem::FillLinks(TuxBarItemLinks*, int, TuxBarItemLink*, bool fireGetData)
{
    // A clear that was put off is carried out here, before new content is made. This base version
    // inserts no links itself; it only prepares for the derived ones, which call it first.
    if (clearPending_) {
        ClearItemList();
    }
    // The flag keeps a handler that causes another fill from being called again inside itself. It
    // also silences ContentsChanged for changes the handler makes.
    if (fireGetData && OnGetData && !inGetData_) {
        // A handler may free the item: the link tells whether it is still there to clear its flag.
        const controls::TclObjectLinkHolder alive(this);
        const rtl::ScopeExit done([this, &alive] {
            if (alive) {
                inGetData_ = false;
            }
        });
        inGetData_ = true;
        OnGetData(this);
    }
}

void TCustomuxBarContainerItem::ClearLinks(TuxBarItemLinks* links, int index)
{
    // The link a generated one stands for may be gone: it is looked for among the item's, never read.
    const auto generatedHere = [this](TuxBarItemLink* link) {
        // A link that is its own origin is an ordinary one and ends the run, as does the end of
        // the collection.
        if (!link || link->OriginLink() == link) {
            return false;
        }
        for (int i = 0; i < LinkCount(); ++i) {
            if (GetLink(i) == link->OriginLink()) {
                return true;
            }
        }
        return false;
    };
    // The position stays the same because each deletion moves the next link into it: generated
    // links at 2, 3 and 4 are all deleted at index 2. The run stops at the first link this item
    // did not generate, so neighbours are kept.
    for (TuxBarItemLink* link = links->At(index); generatedHere(link); link = links->At(index)) {
        delete link;
    }
}

void TCustomuxBarContainerItem::ContentsChanged()
{
    // Changes made by the OnGetData handler need no rebuild, since the fill that called it reads
    // the contents afterwards.
    if (inGetData_) {
        return;
    }
    VisibleChanged();
    uxBarLinkControls().RebuildExpandingControls(this);
}

TuxBarListItem::TuxBarListItem(classes::TComponent* owner)
    : TCustomuxBarContainerItem(owner), items_(std::make_unique<rtl::TStringList>())
{
    // The clear is requested before the rebuild is announced, because buttons made for the old
    // lines need not match the new ones in number or order.
    items_->OnChange = [this](rtl::TStringList&) {
        RequestClear();
        ContentsChanged();
    };
}

TuxBarListItem::~TuxBarListItem()
{
    // The handler captures this item, so it is taken off before anything is torn down; a late
    // change to the lines would otherwise reach a half destroyed object.
    items_->OnChange = nullptr;
    FreeButtons();
}

const classes::TClassInfo& TuxBarListItem::StaticClass()
{
    using T = TuxBarListItem;
    static const classes::TClassInfo info("TuxBarListItem", &TCustomuxBarContainerItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Items", &T::Items)
            .Property("ItemIndex", &T::ItemIndex, &T::SetItemIndex)
            .Default(-1)
            .Property("ShowCheck", &T::ShowCheck, &T::SetShowCheck)
            .Default(0)
            .Property("ShowNumbers", &T::ShowNumbers, &T::SetShowNumbers)
            .Default(1);
    });
    return info;
}

bool TuxBarListItem::IsAvailable() const
{
    return TCustomuxBarContainerItem::IsAvailable() || items_->Count() > 0;
}

void TuxBarListItem::SetItems(rtl::TStrings* value)
{
    if (value) {
        items_->Assign(*value);
    }
}

std::string TuxBarListItem::GetDisplayText(int index) const
{
    return GetTextOf(items_->Strings(index));
}

// Here k counts buttons while index counts lines, so separators use up no number. k 0 gives '1'
// and 8 gives '9'; 9 gives 9 + 56 = 65, which is 'A', and 34 gives 'Z'. At k 199 the code is 255,
// the last that gets a prefix. The ampersand makes the character the access key.
std::string TuxBarListItem::CaptionOfEntry(int k, int index) const
{
    const std::string text = GetDisplayText(index);
    // Past the letters the number would be no character any more: such entries show their text alone.
    const int number = k < 9 ? '1' + k : k + 56;
    if (!showNumbers_ || number > 255) {
        return text;
    }
    return std::string("&") + char(number) + " " + text;
}

bool TuxBarListItem::EntryBeginsGroup(int index) const
{
    // Lines of "-" become no button; they survive only as a group mark on the entry after them. In
    // "a", "-", "b" the entry at 2 begins a group. Testing index 0 first also keeps the lookup
    // from reading line -1.
    return index == 0 || items_->Strings(index - 1) == "-";
}

void TuxBarListItem::FillLinks(TuxBarItemLinks* links, int index, TuxBarItemLink* link, bool fireGetData)
{
    // This has to come before the buttons are looked at: it may free the old ones, and the handler
    // it fires may change the lines that the loop reads.
    TCustomuxBarContainerItem::FillLinks(links, index, link, fireGetData);
    // An empty list means every button is created in this pass. Otherwise the existing ones are
    // set up anew, the k-th button serving the k-th line that is no separator.
    const bool firstFill = buttons_.empty();
    TuxBarManager* manager = OwningBarManager();
    classes::TComponent* owner = manager ? manager->Owner() : Owner();
    int k = 0;
    for (int i = 0; i < items_->Count(); ++i) {
        if (items_->Strings(i) == "-") {
            continue;
        }
        if (firstFill) {
            buttons_.push_back(new TuxBarButton(owner));
            // The button belongs to another component, which may free it first. The notification
            // lets this item forget the pointer, so FreeButtons does not delete it twice.
            buttons_.back()->FreeNotification(this);
        }
        TuxBarButton* button = buttons_.at(std::size_t(k));
        // An action can bring its own caption, hint and click handler, so it is assigned before
        // the values of the entry, which must win.
        button->SetAction(Action());
        // The buttons live from one opening to the next: only the chosen entry may stay checked.
        const bool checked = showCheck_ && i == itemIndex_;
        if (checked) {
            button->SetButtonStyle(bsChecked);
        }
        button->SetDown(checked);
        button->SetCaption(CaptionOfEntry(k, i));
        button->SetHint(GetItemHint(items_->Strings(i)));
        // The tag is the line index and not k. For "a", "-", "b" the second button has k 1 but tag
        // 2, and ButtonClick copies that tag into itemIndex_.
        button->SetTag(i);
        button->OnClick = classes::TNotifyEvent::Of<&TuxBarListItem::ButtonClick>(this);
        button->SetEnabled(GetEnabled());
        if (TuxBarItemLink* added = InsertGeneratedLink(links, index + k, button, link)) {
            added->SetBeginGroup(EntryBeginsGroup(i));
        }
        ++k;
    }
}

void TuxBarListItem::ClearItemList()
{
    TCustomuxBarContainerItem::ClearItemList();
    // One button that is still linked keeps the whole set alive, because deleting it would pull
    // the item from under a link in use.
    if (std::ranges::none_of(buttons_, [](TuxBarButton* button) { return button->LinkCount() > 0; })) {
        FreeButtons();
    }
}

void TuxBarListItem::FreeButtons()
{
    // The list is moved aside first because each deletion calls Notification, which erases from
    // buttons_; looping over the member itself would invalidate the iteration.
    const std::vector<TuxBarButton*> buttons = std::move(buttons_);
    buttons_.clear();
    for (TuxBarButton* button : buttons) {
        delete button;
    }
}

void TuxBarListItem::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TCustomuxBarContainerItem::Notification(component, operation);
    if (operation == classes::TOperation::Remove) {
        std::erase(buttons_, component);
    }
}

void TuxBarListItem::ButtonClick(classes::TObject* sender)
{
    if (auto* button = dynamic_cast<TuxBarButton*>(sender)) {
        // The index is stored before Click so that the click handler already sees the new choice.
        itemIndex_ = button->Tag();
        // The kinds of list act on the entry chosen after the list's own click.
        Click();
    }
}

void TuxBarListItem::Click()
{
    // Opening the list's own menu is no choice: only a generated button's click is.
    if (!GetActiveLink()) {
        TuxBarItem::Click();
    }
}

// Turns the chosen line into its position among the entries, leaving separators out. With "a",
// "-", "b", "c" and itemIndex_ 2, two entries are counted and the result is 1. If the chosen line
// is itself a separator, the entry before it is given, or -1 when there is none.
int TuxBarListItem::DataIndex() const
{
    if (itemIndex_ < 0 || itemIndex_ >= items_->Count()) {
        return -1;
    }
    int count = 0;
    for (int i = 0; i <= itemIndex_; ++i) {
        count += items_->Strings(i) != "-" ? 1 : 0;
    }
    return count - 1;
}

void TuxBarListItem::SetDataIndex(int value)
{
    int count = 0;
    for (int i = 0; i < items_->Count(); ++i) {
        if (items_->Strings(i) != "-" && count++ == value) {
            itemIndex_ = i;
            return;
        }
    }
    itemIndex_ = -1;
}

const classes::TClassInfo& TuxBarContainerItem::StaticClass()
{
    static const classes::TClassInfo info("TuxBarContainerItem", &TCustomuxBarContainerItem::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarContainerItem>{c}; });
    return info;
}

TuxBarContainerItem::TuxBarContainerItem(classes::TComponent* owner) : TCustomuxBarContainerItem(owner)
{
    ItemLinks()->OnChange = classes::TNotifyEvent::Of<&TuxBarContainerItem::OwnLinksChanged>(this);
}

// The links belong to the base class and outlive this destructor, so the handler is removed before
// they are destroyed; it would otherwise call into a part of the object that is gone.
TuxBarContainerItem::~TuxBarContainerItem() { ItemLinks()->OnChange = {}; }

void TuxBarContainerItem::OwnLinksChanged(classes::TObject*) { ContentsChanged(); }

void TuxBarContainerItem::FillLinks(TuxBarItemLinks* links, int index, TuxBarItemLink* link, bool fireGetData)
{
    TCustomuxBarContainerItem::FillLinks(links, index, link, fireGetData);
    TuxBarItemLinks* own = ItemLinks();
    // Without a target there is nothing to fill, and copying the item's own links into themselves
    // would duplicate them.
    if (!links || links == own) {
        return;
    }
    // The sources are collected before anything is inserted, so the loop does not depend on
    // showable indexes that might shift while links are added.
    std::vector<TuxBarItemLink*> sources;
    for (int i = 0; i < own->ShowableLinkCount(); ++i) {
        sources.push_back(own->GetShowableLink(i));
    }
    const UpdateBracket update([links] { links->BeginUpdate(); }, [links] { links->EndUpdate(); });
    {
        int at = index;
        for (TuxBarItemLink* source : sources) {
            TuxBarItemLink* added =
                InsertLinkSetUpBy(links, at, [source](TuxBarItemLink* copy) { copy->Assign(source); });
            // A copy that ends up without an item is dropped, and at does not advance, so the next
            // copy takes the same place and the run stays unbroken for ClearLinks.
            if (!added->Item()) {
                delete added;
                continue;
            }
            // The origin is the container's link, not the copied source: ClearLinks searches the
            // links of this item and would not find the source there.
            StandInFor(added, link);
            // This holds for the first copy that is kept, even when earlier ones were dropped.
            // Later copies keep the group mark they received from Assign.
            if (at == index) {
                added->SetBeginGroup(FirstLinkBeginsGroup());
            }
            ++at;
        }
    }
}

bool TuxBarContainerItem::IsAvailable() const
{
    return TCustomuxBarContainerItem::IsAvailable() || HasShownContent();
}

bool TuxBarContainerItem::IsCompatibleWith(const TuxBarItem* item) const
{
    return dynamic_cast<const TuxBarContainerItem*>(item) != nullptr;
}

bool TuxBarContainerItem::HasShownContent() const
{
    const TuxBarItemLinks* links = ItemLinks();
    for (int i = 0; links && i < links->Count(); ++i) {
        const TuxBarItem* item = links->At(i)->Item();
        if (item && item->IsShownInCurrentMode()) {
            return true;
        }
    }
    return false;
}

const classes::TClassInfo& TuxBarExtraPaneListItem::StaticClass()
{
    static const classes::TClassInfo info("TuxBarExtraPaneListItem", &TuxBarListItem::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TuxBarExtraPaneListItem>{c}; });
    return info;
}

TuxBarExtraPaneListItem::~TuxBarExtraPaneListItem() { uxBarFreeObjectField(header_); }

void TuxBarExtraPaneListItem::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TuxBarListItem::Notification(component, operation);
    // The header is owned by another component, like the buttons, so the pointer is cleared when
    // it goes; the destructor or the next fill would otherwise use a freed label.
    if (operation == classes::TOperation::Remove && component == header_) {
        header_ = nullptr;
    }
}

void TuxBarExtraPaneListItem::FillLinks(TuxBarItemLinks* links, int index, TuxBarItemLink* link, bool fireGetData)
{
    TuxBarListItem::FillLinks(links, index, link, fireGetData);
    // All entries are looked at before any button is styled, since an image on the last one also
    // changes how the first is drawn.
    bool anyImage = false;
    for (int i = 0; i < Items()->Count(); ++i) {
        const TuxBarExtraPaneEntry* data = EntryData(i);
        anyImage = anyImage || (data && data->ImageIndex() != -1);
    }
    for (int k = 0; k < GeneratedButtonCount(); ++k) {
        TuxBarButton* button = GeneratedButton(k);
        const int entry = button->Tag();
        // The tag is checked against the current lines because EntryData reads the line at that
        // index without a range check of its own.
        const TuxBarExtraPaneEntry* data = entry >= 0 && entry < Items()->Count() ? EntryData(entry) : nullptr;
        if (data && data->ImageIndex() != -1) {
            button->SetImageIndex(data->ImageIndex());
        }
        // One column: either every entry shows an image beside its caption or none does.
        button->SetPaintStyle(anyImage ? psCaptionGlyph : psStandard);
    }
    if (!header_) {
        TuxBarManager* manager = OwningBarManager();
        header_ = new TuxBarLabel(manager ? manager->Owner() : Owner());
        header_->FreeNotification(this);
    }
    header_->SetCaption(Caption());
    // Inserted last but at the same index, the header pushes the entries down: with index 0 and
    // three entries, they move from 0 to 2 to 1 to 3. It shares their origin, so ClearLinks
    // removes it with them.
    InsertGeneratedLink(links, index, header_, link);
}

void TuxBarExtraPaneListItem::RefillItems(const TuxBarExtraPaneEntries& entries)
{
    rtl::TStringsUpdate update(*Items());
    // The lines let go of the old copies before they go.
    Items()->Clear();
    // The lines only point at these copies, which entries_ holds. The caller's collection is
    // therefore not referred to after the call.
    entries_.Assign(&entries);
    for (int i = 0; i < entries_.Count(); ++i) {
        TuxBarExtraPaneEntry* entry = entries_.Items(i);
        Items()->AddObject(entry->Path(), entry);
    }
}

const TuxBarExtraPaneEntry* TuxBarExtraPaneListItem::EntryData(int index) const
{
    // A line may carry any object when Items was assigned from elsewhere: only the item's own copies count.
    // Unless the lines were moved since the refill, line index carries copy index.
    void* object = Items()->Objects(index);
    // The direct comparison settles the usual case and spares the search in Holds. The cast below
    // relies on one of the two having matched, since the object is otherwise of unknown type.
    const bool inPlace = index < entries_.Count() && entries_.Items(index) == object;
    return inPlace || entries_.Holds(object) ? static_cast<const TuxBarExtraPaneEntry*>(object) : nullptr;
}

std::string TuxBarExtraPaneListItem::GetDisplayText(int index) const
{
    const TuxBarExtraPaneEntry* data = EntryData(index);
    std::string text = data ? data->Name() : std::string();
    // The handler receives the entry's name and may replace it. If the text is empty afterwards,
    // whether there was no name or the handler cleared it, the file name without its extension is
    // used: C:\Work\plan.txt shows as "plan".
    if (OnGetDisplayText) {
        OnGetDisplayText(const_cast<TuxBarExtraPaneListItem*>(this), index, text);
    }
    if (text.empty()) {
        const std::string path = data ? data->Path() : Items()->Strings(index);
        text = rtl::ChangeFileExt(rtl::ExtractFileName(path), "");
    }
    return text;
}

}  // namespace bars

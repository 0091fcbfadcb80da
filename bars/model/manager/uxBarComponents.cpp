/*
 * Provides the objects a bar manager works with: component lists that watch their members, item
 * categories, background bitmaps, and links that give a control a popup menu. A component list
 * reports each arrival and departure through NotifyChange to ReportChange, which stays silent
 * while changes are held. Items store their category as a number, so the category list renumbers
 * them whenever its own order changes. A popup menu link replaces its control's window procedure,
 * and must either put it back or forget the control before the control goes away.
 */
#include "bars/model/manager/uxBarComponents.h"

#include "bars/model/uxBarFlagHold.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/links/uxBarPopupMenu.h"

#include "bars/model/uxBarRoutines.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/gui/core/WinControl.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>

namespace bars {

void TuxObjectList::AddUnique(classes::TObject* object)
{
    if (object && IndexOf(object) < 0) {
        Add(object);
    }
}

// An index out of range gives null, which LastItem relies on: for an empty list it asks for index
// -1.
classes::TObject* TuxObjectList::Items(int index) const
{
    return index >= 0 && index < Count() ? static_cast<classes::TObject*>(Get(index)) : nullptr;
}

classes::TObject* TuxObjectList::LastItem() const
{
    return Items(Count() - 1);
}

void TuxObjectList::CopyTo(rtl::TList& target) const
{
    target.Clear();
    target.SetCapacity(Capacity());
    // A target that is itself a TuxObjectList drops nulls and repeats, so it can end up shorter
    // than this list. A plain list receives each entry as it stands.
    auto* unique = dynamic_cast<TuxObjectList*>(&target);
    for (int i = 0; i < Count(); ++i) {
        if (unique) {
            unique->AddUnique(Items(i));
        } else {
            target.Add(Get(i));
        }
    }
}

// Hears of the going of every listed component on the list's behalf.
class TuxComponentList::FreeWatcher : public classes::TComponent {
public:
    explicit FreeWatcher(TuxComponentList& list) : TComponent(nullptr), list_(list) {}

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == classes::TOperation::Remove) {
            // Extract goes through Notify, so the handlers hear of a freed component as extracted.
            list_.Extract(component);
        }
    }

private:
    // The list owns its watcher, so a plain reference is enough.
    TuxComponentList& list_;
};

TuxComponentList::TuxComponentList() : watcher_(std::make_unique<FreeWatcher>(*this)) {}

TuxComponentList::~TuxComponentList()
{
    // Virtual calls made from here no longer reach a derived class. A derived list that needs its
    // own NotifyChange to run must call ClearForDestruction in its own destructor.
    ClearForDestruction();
}

void TuxComponentList::ClearForDestruction()
{
    // The list's own end is no change anyone should hear of; the notify handler still sees each exit.
    changeCount_ = 1;
    Clear();
}

classes::TComponent* TuxComponentList::Items(int index) const
{
    // The entries are kept as untyped pointers to TObject, so the cast goes back through that type
    // before it narrows to TComponent.
    return static_cast<classes::TComponent*>(static_cast<classes::TObject*>(Get(index)));
}

void TuxComponentList::EndChange(bool notify)
{
    // The count drops before the report, so among nested holds only the outermost one gets through
    // ReportChange. The null component stands for a change of the list as a whole. With notify
    // false, the changes made during the hold are not reported to the change handler at all.
    --changeCount_;
    if (notify) {
        ReportChange(nullptr, lcChanged);
    }
}

void TuxComponentList::ReportChange(classes::TComponent* component, TuxComponentListChange change)
{
    if (changeCount_ == 0 && onChange_) {
        onChange_(this, component, change);
    }
}

void TuxComponentList::NotifyChange(classes::TComponent* component, Notification action)
{
    // This handler hears of each arrival and departure even while changes are held. Only the
    // change handler behind ReportChange waits for the count to reach zero.
    if (onNotify_) {
        onNotify_(this, component, action);
    }
    switch (action) {
    case Notification::Added:
        ReportChange(component, lcAdded);
        break;
    case Notification::Extracted:
        ReportChange(component, lcExtracted);
        break;
    case Notification::Deleted:
        ReportChange(component, lcDeleted);
        break;
    }
}

void TuxComponentList::Notify(void* item, Notification action)
{
    TList::Notify(item, action);
    auto* object = static_cast<classes::TObject*>(item);
    // Refusing an object extracts it, and that calls Notify again from inside this method. The
    // mark makes the inner call return at once, so no handler hears of an object that was never
    // accepted.
    if (object == refused_) {
        return;
    }
    if (action == Notification::Added) {
        auto* component = dynamic_cast<classes::TComponent*>(object);
        // The type can only be checked once the object is in the list, so a wrong one is taken out
        // again rather than kept from entering.
        if (!component || !component->InheritsFrom(ItemClass())) {
            refused_ = object;
            Extract(item);
            refused_ = nullptr;
            return;
        }
        // The watch is set before anyone is told, so a handler that frees the component at once
        // still gets it removed from the list.
        watcher_->FreeNotification(component);
        NotifyChange(component, action);
        return;
    }
    // Only accepted components are listed. One that leaves because it is being freed no longer answers
    // to its own class, so it is not asked again.
    auto* component = static_cast<classes::TComponent*>(object);
    watcher_->RemoveFreeNotification(component);
    NotifyChange(component, action);
}

const classes::TClassInfo& TuxBarComponent::StaticClass()
{
    // The static is built on the first call and fetches its parent's info then, so the order in
    // which source files are initialised does not matter.
    static const classes::TClassInfo info("TuxBarComponent", &TComponent::StaticClass());
    return info;
}

void TuxBarComponent::FireChangeNotifies(bool deleting)
{
    if (HasState(classes::csDestroying)) {
        return;
    }
    // A handler may add or remove the component from lists while it hears of the change.
    const std::vector<TuxComponentList*> lists = changeNotifyLists_;
    for (TuxComponentList* list : lists) {
        // The copy may name a list that an earlier handler has taken the component off. Such a
        // pointer is compared but not followed, because the list behind it may be gone.
        if (std::ranges::find(changeNotifyLists_, list) != changeNotifyLists_.end()) {
            // When the component is being deleted, the handlers get null and so cannot take hold
            // of it.
            list->ReportChange(deleting ? nullptr : this, lcChanged);
        }
    }
}

// The caller's pointer is cleared before the object goes, so code run by the destructor does not
// find a dangling one. If deletion is refused, the pointer stays as it was.
void TuxBarComponent::DeleteAsSelection(TuxBarComponent*& reference)
{
    if (CanBeDeleted()) {
        reference = nullptr;
        delete this;
    }
}

void TuxBarComponentList::NotifyChange(classes::TComponent* component, Notification action)
{
    // A component being freed hears of nothing any more: its own part, with its list of lists, is gone by
    // the time the base tells this list.
    if (!component->HasState(classes::csDestroying)) {
        auto& lists = static_cast<TuxBarComponent*>(component)->changeNotifyLists_;
        if (action == Notification::Added) {
            // There is one entry per listing, so a component listed twice makes FireChangeNotifies
            // report to this list twice.
            lists.push_back(this);
        } else {
            // A component listed twice leaves one entry per removal.
            if (auto at = std::ranges::find(lists, this); at != lists.end()) {
                lists.erase(at);
            }
        }
    }
    // The handlers are told last, when the component's list of lists already matches the change.
    TuxComponentList::NotifyChange(component, action);
}

}  // namespace bars

namespace bars {

TuxBarManagerCategories::TuxBarManagerCategories(TuxBarManager* manager) : manager_(manager)
{
    // While the manager loads, the names come from ReadStrings, so no default category is added
    // beforehand.
    if (!manager->IsLoading()) {
        Add("Default");
    }
}

TuxBarManagerCategories::~TuxBarManagerCategories()
{
    // The string list holds the category data only as untyped pointers, so they have to be freed
    // here.
    for (int i = 0; i < Count(); ++i) {
        FreeData(i);
    }
}

const classes::TClassInfo& TuxBarManagerCategories::StaticClass()
{
    static const classes::TClassInfo info("TuxBarManagerCategories", &TPersistent::StaticClass());
    return info;
}

classes::TPersistent* TuxBarManagerCategories::GetOwner() const
{
    return manager_;
}

void TuxBarManagerCategories::DefineProperties(classes::TFiler& filer)
{
    TPersistent::DefineProperties(filer);
    // Strings has to come first. The two lists after it hold values by position, and their readers
    // drop any value whose position has no category yet.
    filer.DefineProperty(
        "Strings", [this](classes::TReader& reader) { ReadStrings(reader); },
        [this](classes::TWriter& writer) { WriteStrings(writer); }, true);
    filer.DefineProperty(
        "ItemsVisibles", [this](classes::TReader& reader) { ReadItemsVisibles(reader); },
        [this](classes::TWriter& writer) { WriteItemsVisibles(writer); }, true);
    filer.DefineProperty(
        "Visibles", [this](classes::TReader& reader) { ReadVisibles(reader); },
        [this](classes::TWriter& writer) { WriteVisibles(writer); }, true);
}

void TuxBarManagerCategories::ReadStrings(classes::TReader& reader)
{
    std::vector<std::string> names;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        names.push_back(reader.ReadString());
    }
    reader.ReadListEnd();
    // The old categories are replaced only after the whole list has been read, so a read that
    // fails partway leaves them in place.
    Clear();
    for (const std::string& name : names) {
        Add(name);
    }
}

void TuxBarManagerCategories::WriteStrings(classes::TWriter& writer) const
{
    writer.WriteListBegin();
    for (int i = 0; i < Count(); ++i) {
        writer.WriteString(Strings(i));
    }
    writer.WriteListEnd();
}

void TuxBarManagerCategories::ReadItemsVisibles(classes::TReader& reader)
{
    reader.ReadListBegin();
    for (int i = 0; !reader.EndOfList(); ++i) {
        const std::int64_t value = reader.ReadInteger();
        // The value has already been read, so a surplus or out-of-range one is dropped without
        // putting the reader out of step. The category then keeps its present setting.
        if (i < Count() && value >= ivNever && value <= ivAlways) {
            manager_->SetCategoryItemsVisible(i, TuxBarItemVisible(value));
        }
    }
    reader.ReadListEnd();
}

void TuxBarManagerCategories::WriteItemsVisibles(classes::TWriter& writer) const
{
    writer.WriteListBegin();
    for (int i = 0; i < Count(); ++i) {
        writer.WriteInteger(manager_->GetCategoryItemsVisible(i));
    }
    writer.WriteListEnd();
}

void TuxBarManagerCategories::ReadVisibles(classes::TReader& reader)
{
    reader.ReadListBegin();
    for (int i = 0; !reader.EndOfList(); ++i) {
        const bool value = reader.ReadBoolean();
        // Values beyond the last category are read and dropped, for the same reason as in
        // ReadItemsVisibles.
        if (i < Count()) {
            manager_->SetCategoryVisible(i, value);
        }
    }
    reader.ReadListEnd();
}

void TuxBarManagerCategories::WriteVisibles(classes::TWriter& writer) const
{
    writer.WriteListBegin();
    for (int i = 0; i < Count(); ++i) {
        writer.WriteBoolean(manager_->GetCategoryVisible(i));
    }
    writer.WriteListEnd();
}

// Null means either an invalid index or a category for which no data has been made yet.
TuxBarCategoryData* TuxBarManagerCategories::Data(int index) const
{
    return ValidCategoryIndex(index) ? static_cast<TuxBarCategoryData*>(GetObject(index)) : nullptr;
}

// The index must name an existing category, since the result is dereferenced unchecked. Data is
// made only on first need.
TuxBarCategoryData& TuxBarManagerCategories::EnsureData(int index)
{
    if (!Data(index)) {
        PutObject(index, new TuxBarCategoryData);
    }
    return *Data(index);
}

void TuxBarManagerCategories::FreeData(int index)
{
    delete Data(index);
    // The slot is emptied so that a later Data call does not return the freed pointer.
    PutObject(index, nullptr);
}

// Items that share a number cannot be told apart afterwards, so callers must empty the target
// number before they shift others onto it.
void TuxBarManagerCategories::ShiftItems(int fromCategory, int toCategory)
{
    for (int i = 0; i < manager_->GetItemCount(); ++i) {
        if (TuxBarItem* item = manager_->GetItemAt(i); item->Category() == fromCategory) {
            item->StoreCategory(toCategory);
        }
    }
}

// Unlike Delete, this neither deletes the items nor renumbers them, so ReadStrings can swap the
// names while the items keep their category numbers.
void TuxBarManagerCategories::Clear()
{
    for (int i = 0; i < Count(); ++i) {
        FreeData(i);
    }
    TStringList::Clear();
}

void TuxBarManagerCategories::Delete(int index)
{
    // The base Move takes the string out and inserts it again through Delete and InsertObject.
    // Move has renumbered the items by then, so both overrides must leave items and data alone.
    if (moving_) {
        TStringList::Delete(index);
        return;
    }
    if (!ValidCategoryIndex(index)) {
        return;
    }
    // The items are gathered first because deleting one changes the manager's own item list.
    std::vector<TuxBarItem*> doomed;
    manager_->GetItemsOfCategory(index, doomed);
    for (TuxBarItem* item : doomed) {
        delete item;
    }
    // Going upwards, each number is empty before the next group takes it. After deleting 1 of four
    // categories, 2 becomes 1 and then 3 becomes 2. The other way round, 3 would join 2 and both
    // would end as 1.
    for (int category = index + 1; category < Count(); ++category) {
        ShiftItems(category, category - 1);
    }
    // The data must go while the index still points at this category.
    FreeData(index);
    TStringList::Delete(index);
    if (Count() == 0) {
        // Deleting the last category leaves a fresh default one in its place, so the list is not
        // left empty.
        Add("Default");
    }
}

void TuxBarManagerCategories::InsertObject(int index, const std::string& s, void* object)
{
    if (!moving_ && ValidCategoryIndex(index)) {
        // Going downwards keeps the groups apart. For an insertion at 1 among three categories, 2
        // becomes 3 and then 1 becomes 2, which leaves 1 free for the new one.
        for (int category = Count() - 1; category >= index; --category) {
            ShiftItems(category, category + 1);
        }
    }
    TStringList::InsertObject(index, s, object);
}

void TuxBarManagerCategories::Exchange(int index1, int index2)
{
    if (!ValidCategoryIndex(index1) || !ValidCategoryIndex(index2)) {
        return;
    }
    // A number that no category has holds one group aside, or the two would merge. Exchanging 0
    // and 2 sends 0 to -1000, 2 to 0 and -1000 to 2.
    constexpr int parked = -1000;
    ShiftItems(index1, parked);
    ShiftItems(index2, index1);
    ShiftItems(parked, index2);
    TStringList::Exchange(index1, index2);
}

void TuxBarManagerCategories::Move(int curIndex, int newIndex)
{
    if (!ValidCategoryIndex(curIndex) || !ValidCategoryIndex(newIndex) || curIndex == newIndex) {
        return;
    }
    constexpr int parked = -1000;
    ShiftItems(curIndex, parked);
    // The categories between the two places close the gap one by one, starting next to the parked
    // one. For a move from 1 to 3, 2 becomes 1, 3 becomes 2 and the parked items become 3.
    if (curIndex < newIndex) {
        for (int category = curIndex + 1; category <= newIndex; ++category) {
            ShiftItems(category, category - 1);
        }
    } else {
        for (int category = curIndex - 1; category >= newIndex; --category) {
            ShiftItems(category, category + 1);
        }
    }
    ShiftItems(parked, newIndex);
    // The flag must be set while the base Move runs, or Delete would destroy the items of the
    // category being moved.
    const FlagHold moving(moving_);
    TStringList::Move(curIndex, newIndex);
}

void TuxBarManagerCategories::Changed()
{
    TStringList::Changed();
    manager_->NotifyDesignerModified();
}

const classes::TClassInfo& TuxBarPersistent::StaticClass()
{
    static const classes::TClassInfo info("TuxBarPersistent", &TPersistent::StaticClass());
    return info;
}

classes::TPersistent* TuxBarPersistent::GetOwner() const
{
    return manager_;
}

TuxBarBackgrounds::TuxBarBackgrounds(TuxBarManager* manager)
    : TuxBarPersistent(manager), bar_(std::make_unique<gui::TBitmap>()), subMenu_(std::make_unique<gui::TBitmap>())
{
    // Only the bar bitmap is watched. A change to the sub-menu bitmap does not re-apply the style.
    bar_->OnChange = classes::TNotifyEvent::Of<&TuxBarBackgrounds::BarChanged>(this);
}

TuxBarBackgrounds::~TuxBarBackgrounds() = default;

const classes::TClassInfo& TuxBarBackgrounds::StaticClass()
{
    using T = TuxBarBackgrounds;
    static const classes::TClassInfo info("TuxBarBackgrounds", &TuxBarPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c).Property("Bar", &T::Bar, &T::SetBar).Property("SubMenu", &T::SubMenu, &T::SetSubMenu);
    });
    return info;
}

void TuxBarBackgrounds::Assign(const classes::TPersistent* source)
{
    if (const auto* backgrounds = dynamic_cast<const TuxBarBackgrounds*>(source)) {
        SetBar(backgrounds->Bar());
        SetSubMenu(backgrounds->SubMenu());
        return;
    }
    TuxBarPersistent::Assign(source);
}

void TuxBarBackgrounds::SetBar(gui::TBitmap* value)
{
    const bool wasEmpty = bar_->Empty();
    // The bitmap's own change notification re-applies the style only when it matters.
    bar_->OnChange = {};
    // With the handler detached, the assignment reports nothing by itself, and the call below
    // stands for the whole change.
    bar_->Assign(value);
    bar_->OnChange = classes::TNotifyEvent::Of<&TuxBarBackgrounds::BarChanged>(this);
    // Setting null on a bitmap that was already empty changes nothing, so the style is not applied
    // again.
    if (value || !wasEmpty) {
        BarChanged(bar_.get());
    }
}

void TuxBarBackgrounds::SetSubMenu(gui::TBitmap* value)
{
    subMenu_->Assign(value);
}

void TuxBarBackgrounds::BarChanged(classes::TObject*)
{
    BarManager()->StyleChanged();
}

}  // namespace bars

namespace bars {

TuxBarPopupMenuLink::TuxBarPopupMenuLink(classes::TCollection* collection) : TCollectionItem(collection) {}

TuxBarPopupMenuLink::~TuxBarPopupMenuLink()
{
    // Without this the control would go on calling into a destroyed link.
    RestoreWindowProc();
}

const classes::TClassInfo& TuxBarPopupMenuLink::StaticClass()
{
    using T = TuxBarPopupMenuLink;
    static const classes::TClassInfo info("TuxBarPopupMenuLink", &TCollectionItem::StaticClass(),
                                          [](classes::TClassInfo& c) {
        static const classes::TTypeInfo actionType =
            classes::MethodType<void(TuxBarPopupMenuLink*, int&, int&, bool, bool&)>("TuxBarPopupMenuLinkActionEvent");
        classes::ClassBuilder<T>(c)
            .Property("Control", &T::Control, &T::SetControl)
            .Property("PopupMenu", &T::PopupMenu, &T::SetPopupMenu)
            .Property("ProcessChildren", &T::ProcessChildren, &T::SetProcessChildren)
            .Default(1)
            .Property("OnAction", actionType, &T::OnAction);
    });
    return info;
}

TuxBarManager* TuxBarPopupMenuLink::BarManager() const
{
    auto* links = static_cast<TuxBarPopupMenuLinks*>(Collection());
    return links ? links->BarManager() : nullptr;
}

void TuxBarPopupMenuLink::Assign(const classes::TPersistent* source)
{
    const auto* link = dynamic_cast<const TuxBarPopupMenuLink*>(source);
    if (!link) {
        TCollectionItem::Assign(source);
        return;
    }
    classes::TComponent* owner = BarManager() ? BarManager()->Owner() : nullptr;
    // Components are looked up by name under this manager's owner, so a link copied from another
    // form points to the counterparts on its own. Where there is no match, or no owner, the result
    // is null.
    auto lookUp = [owner](const classes::TComponent* component) -> classes::TComponent* {
        return owner && component ? owner->FindComponent(component->Name()) : nullptr;
    };
    SetControl(dynamic_cast<gui::TWinControl*>(lookUp(link->Control())));
    SetPopupMenu(dynamic_cast<TuxBarPopupMenu*>(lookUp(link->PopupMenu())));
    processChildren_ = link->processChildren_;
}

void TuxBarPopupMenuLink::SetControl(gui::TControl* value)
{
    TuxBarManager* manager = BarManager();
    auto* owner = manager ? dynamic_cast<gui::TControl*>(manager->Owner()) : nullptr;
    // The control must lie inside the manager's owner, which must itself be a control. Anything
    // else is treated as null.
    if (value && (!owner || !uxBarControlContains(owner, value))) {
        value = nullptr;
    }
    if (value == control_) {
        return;
    }
    // This works on control_, so it has to run before the new control is stored.
    RestoreWindowProc();
    control_ = value;
    if (control_) {
        if (manager) {
            // The link is a collection item and not a component, so the manager is asked to hear
            // of the control's end in its place.
            control_->FreeNotification(manager);
        }
        previousWindowProc_ = control_->WindowProc;
        control_->WindowProc = gui::TWndMethod::Of<&TuxBarPopupMenuLink::LinkWindowProc>(this);
    }
}

void TuxBarPopupMenuLink::RestoreWindowProc()
{
    // The procedure is handed back only if the link's own one is still installed, so one set over
    // it later is not overwritten.
    if (control_ && control_->WindowProc == gui::TWndMethod::Of<&TuxBarPopupMenuLink::LinkWindowProc>(this)) {
        control_->WindowProc = previousWindowProc_;
    }
    previousWindowProc_ = {};
}

// Meant for a control that is being freed: the fields are dropped without touching the control,
// whereas SetControl(nullptr) would write to its window procedure.
void TuxBarPopupMenuLink::ForgetControl()
{
    control_ = nullptr;
    previousWindowProc_ = {};
}

void TuxBarPopupMenuLink::SetPopupMenu(TuxBarPopupMenu* value)
{
    popupMenu_ = value;
    if (value && BarManager()) {
        value->FreeNotification(BarManager());
    }
}

void TuxBarPopupMenuLink::LinkWindowProc(win::TMessage& message)
{
    const auto handler = gui::TContextPopupEvent::Of<&TuxBarPopupMenuLink::LinkContextPopup>(this);
    // The last test catches a context-menu message that arrives while another is being handled.
    // Without it the link would save its own handler as the previous one, and LinkContextPopup
    // would call itself endlessly.
    if (message.Msg != win::WM_CONTEXTMENU || control_->HasState(classes::csDesigning)
        || control_->OnContextPopup == handler) {
        previousWindowProc_(message);
        return;
    }
    // Only while the control handles this message does the link stand in for its context-popup handler.
    previousContextPopup_ = control_->OnContextPopup;
    control_->OnContextPopup = handler;
    // The control is kept in a local because control_ may change while the message is handled, and
    // the handler must go back to the control it came from, even after an exception.
    gui::TControl* control = control_;
    const rtl::ScopeExit restore([this, control] { control->OnContextPopup = previousContextPopup_; });
    previousWindowProc_(message);
}

void TuxBarPopupMenuLink::LinkContextPopup(classes::TObject* sender, win::POINT mousePos, bool& handled)
{
    // The control's own handler goes first and can keep the link's menu from opening by setting
    // handled.
    if (previousContextPopup_) {
        previousContextPopup_(sender, mousePos, handled);
    }
    if (handled) {
        return;
    }
    auto* container = dynamic_cast<gui::TWinControl*>(control_);
    // When children are not to be processed, a click over a child control is left unhandled. A
    // control that is not a window control has no children to ask about.
    if (processChildren_ || !container || !container->ControlAtPos(mousePos, true, true)) {
        handled = DoPopupAction(mousePos);
    }
}

bool TuxBarPopupMenuLink::DoPopupAction(win::POINT point)
{
    // A context-menu request from the keyboard carries the point (-1, -1), so any other point
    // counts as a mouse click.
    const bool clickedByMouse = point.x != -1 || point.y != -1;
    bool allowPopup = popupMenu_ != nullptr;
    int x = point.x;
    int y = point.y;
    if (OnAction) {
        // The handler may shift the point, forbid the menu or allow it where none is set. In that
        // last case nothing opens here, but the result is still true and the request counts as
        // handled.
        OnAction(this, x, y, clickedByMouse, allowPopup);
    }
    if (allowPopup && popupMenu_ && control_) {
        const win::POINT screen = control_->ClientToScreen({x, y});
        popupMenu_->Popup(screen.x, screen.y);
    }
    return allowPopup;
}

// Runs the shortcut through the menu's links without opening the menu. OnAction is still asked
// first and can forbid it; the point it gets is (-1, -1), as for the keyboard, and changes to it
// are ignored.
bool TuxBarPopupMenuLink::ExecuteShortCut(gui::TShortCut shortCut)
{
    bool allowPopup = popupMenu_ != nullptr;
    int x = -1;
    int y = -1;
    if (OnAction) {
        OnAction(this, x, y, false, allowPopup);
    }
    return allowPopup && popupMenu_ && popupMenu_->ItemLinks() && popupMenu_->ItemLinks()->ExecuteShortCut(shortCut);
}

TuxBarPopupMenuLinks::TuxBarPopupMenuLinks(TuxBarManager* manager)
    : TCollection(TuxBarPopupMenuLink::StaticClass(), manager, "PopupMenuLinks"), manager_(manager)
{
}

const classes::TClassInfo& TuxBarPopupMenuLinks::StaticClass()
{
    static const classes::TClassInfo info("TuxBarPopupMenuLinks", &TCollection::StaticClass());
    return info;
}

bool TuxBarPopupMenuLinks::ExecuteShortCut(gui::TControl* control, gui::TShortCut shortCut)
{
    // Links set on the control itself go first. Only when none of them takes the shortcut are the
    // links of its containers tried, and then the parent window's manager.
    for (int i = 0; i < Count(); ++i) {
        if (Items(i)->Control() == control && Items(i)->ExecuteShortCut(shortCut)) {
            return true;
        }
    }
    for (int i = 0; i < Count(); ++i) {
        auto* container = dynamic_cast<gui::TWinControl*>(Items(i)->Control());
        if (Items(i)->ProcessChildren() && container && container != control
            && uxBarControlContains(container, control) && Items(i)->ExecuteShortCut(shortCut)) {
            return true;
        }
    }
    TuxBarManager* parent = manager_->ParentWindowManager();
    // The check against manager_ keeps a manager that is its own parent from calling itself
    // without end.
    return parent && parent != manager_ && parent->PopupMenuLinks()->ExecuteShortCut(control, shortCut);
}

void TuxBarPopupMenuLinks::ComponentRemoved(classes::TComponent* component)
{
    // The loop does not stop at a match, because several links may name the same control or menu.
    for (int i = 0; i < Count(); ++i) {
        TuxBarPopupMenuLink* link = Items(i);
        if (link->Control() == component) {
            link->ForgetControl();
        }
        if (link->PopupMenu() == component) {
            link->SetPopupMenu(nullptr);
        }
    }
}

}  // namespace bars

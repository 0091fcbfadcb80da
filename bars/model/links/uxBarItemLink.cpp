// The item link: one place of an item on a bar or in a menu, with the values the user gave it there.

#include "bars/model/links/uxBarItemLinks.h"

#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/manager/uxBarRunTimeSelection.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/toolbars/uxBars.h"
#include "controls/clClasses.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace bars {

namespace {

TuxBarItemLinks* LinksOf(classes::TCollection* collection) { return dynamic_cast<TuxBarItemLinks*>(collection); }

// Position in the list by linear search, or -1 when the link is not in it; callers take -1 to mean
// that the link is currently left out of that list.
int IndexIn(const std::vector<TuxBarItemLink*>& list, const TuxBarItemLink* link)
{
    const auto at = std::ranges::find(list, link);
    return at == list.end() ? -1 : int(at - list.begin());
}

}  // namespace

// The type description is built on the first call and the same object is returned from then on, as
// with the other type functions below.
const classes::TTypeInfo& ItemPositionType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarItemPosition", {"ipBeginsNewRow", "ipBeginsNewColumn", "ipContinuesRow"});
    return type;
}

// The names stand in the order of the enumerators, so bgpMember, whose value is 2, comes third. A
// new enumerator needs its name at the matching place.
const classes::TTypeInfo& ButtonGroupPositionType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarButtonGroupPosition", {"bgpNone", "bgpStart", "bgpMember"});
    return type;
}

const classes::TTypeInfo& UserDefinesType()
{
    static const classes::TTypeInfo element =
        classes::EnumType("TuxBarUserDefine", {"udCaption", "udGlyph", "udPaintStyle", "udWidth"});
    static const classes::TTypeInfo type = classes::SetType("TuxBarUserDefines", element);
    return type;
}

// ivlDefault gets no name here, so the stored set can name just the four real levels of detail.
const classes::TTypeInfo& ViewLevelsType()
{
    static const classes::TTypeInfo element = classes::EnumType(
        "TuxBarItemViewLevel", {"ivlLargeIconWithText", "ivlSmallIconWithText", "ivlSmallIcon", "ivlControlOnly"});
    static const classes::TTypeInfo type = classes::SetType("TuxBarItemViewLevels", element);
    return type;
}

// The link joins its collection only once it is whole, since joining rebuilds the collection's lists.
TuxBarItemLink::TuxBarItemLink(classes::TCollection* collection) : TCollectionItem(nullptr)
{
    SetCollection(collection);
    TuxBarItemLinks* links = Collection();
    // The manager is found through the collection, so this has to come after SetCollection; asked
    // earlier it would be null and the threshold would be lost.
    TuxBarManager* manager = OwningBarManager();
    useCount_ = manager ? manager->RecentUseThreshold() : 0;
    if (links) {
        links->recent_.push_back(this);
    }
    if (manager && !manager->IsLoading() && manager->OnItemLinkAdd) {
        manager->OnItemLinkAdd(manager, this);
    }
}

// Undoes the link's ties from the outside in: listeners first, then the control and the bar, the
// item and the designer, and the collection last. The manager and the bar are reached through the
// collection, so leaving it earlier would cut off the steps that need them.
TuxBarItemLink::~TuxBarItemLink()
{
    // A drag holding the link lets go of it.
    controls::clInvalidateObjectLinks(this);
    TuxBarManager* manager = OwningBarManager();
    if (manager && !manager->IsDestroying() && manager->OnItemLinkDelete) {
        manager->OnItemLinkDelete(manager, this);
    }
    // The manager and the bar may still hold this control as their selected one. Both selections
    // are cleared before the control is destroyed, else they would keep a dangling pointer.
    if (control_) {
        TCustomuxBarControl* bar = uxBarLinkControls().ParentBarControl(control_.get());
        if (manager && manager->SelectedItemControl() == control_.get()) {
            manager->SetSelectedItemControl(nullptr);
        }
        if (bar && uxBarSelection().SelectedControl(bar) == control_.get()) {
            uxBarSelection().SetSelectedControl(bar, nullptr);
        }
        control_.reset();
    }
    // Done whether or not the link had a control, since the bar can refer to the link itself.
    if (TCustomuxBarControl* bar = GetBarControl()) {
        uxBarLinkControls().ForgetLink(bar, this);
    }
    if (item_) {
        item_->RemoveLink(this);
        item_ = nullptr;
    }
    if (TuxBarDesignController* design = uxBarDesignControllerInstance()) {
        design->ForgetLastSelected(this);
    }
    // A form designer hears of its objects' ends by itself; the running program's stand-in also keeps links,
    // which are no components, so it is told here.
    if (auto* selection = manager ? dynamic_cast<TuxBarRunTimeSelectionController*>(manager->Designer()) : nullptr) {
        selection->ForgetObject(this);
    }
    // Leaving while still whole: the collection rebuilds its lists without this link.
    SetCollection(nullptr);
}

const classes::TClassInfo& TuxBarItemLink::StaticClass()
{
    using T = TuxBarItemLink;
    // BeginGroup is published through OwnBeginGroup and not ReadBeginGroup, whose answer changes
    // with the neighbours that happen to be shown. Visible is given no default here.
    static const classes::TClassInfo info("TuxBarItemLink", &TCollectionItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("BeginGroup", &T::OwnBeginGroup, &T::SetBeginGroup)
            .Default(0)
            .Property("ButtonGroup", ButtonGroupPositionType(), &T::ButtonGroup, &T::SetButtonGroup)
            .Default(bgpNone)
            .Property("MostRecentlyUsed", &T::MostRecentlyUsed, &T::SetMostRecentlyUsed)
            .Default(1)
            .Property("Position", ItemPositionType(), &T::Position, &T::SetPosition)
            .Default(ipBeginsNewRow)
            .Property("UserCaption", &T::UserCaption, &T::SetUserCaption)
            .Property("UserDefine", UserDefinesType(), &T::UserDefine, &T::SetUserDefine)
            .Default(0)
            .Property("UserGlyph", &T::UserGlyph, &T::SetUserGlyph)
            .Property("UserPaintStyle", PaintStyleType(), &T::UserPaintStyle, &T::SetUserPaintStyle)
            .Default(psStandard)
            .Property("UserWidth", &T::UserWidth, &T::SetUserWidth)
            .Default(0)
            .Property("ViewLevels", ViewLevelsType(), &T::ViewLevels, &T::SetViewLevels)
            .Default(AllViewLevels)
            .Property("Visible", &T::Visible, &T::SetVisible);
    });
    return info;
}

// Null when the link is in no collection, or in one that is not a TuxBarItemLinks; the methods
// below check for that before using it.
TuxBarItemLinks* TuxBarItemLink::Collection() const { return LinksOf(TCollectionItem::Collection()); }

TuxBarManager* TuxBarItemLink::OwningBarManager() const
{
    TuxBarItemLinks* links = Collection();
    return links ? links->OwningBarManager() : nullptr;
}

TCustomuxBarControl* TuxBarItemLink::GetBarControl() const
{
    TuxBarItemLinks* links = Collection();
    return links ? links->BarControl() : nullptr;
}

// Gives the link another item. A null value destroys the link itself, so the caller must not touch
// the link after SetItem(nullptr).
void TuxBarItemLink::SetItem(TuxBarItem* value)
{
    TuxBarItemLinks* links = Collection();
    // Null is let through even when the link has no item yet, because null is the request to
    // delete the link.
    if (value == item_ && value) {
        return;
    }
    {
        // The bracket works on the local links pointer and not on a member, so the update can
        // still be ended after the link has deleted itself inside the block.
        const UpdateBracket update(
            [&] {
                if (links) {
                    links->BeginUpdate();
                }
            },
            [&] {
                if (links) {
                    links->EndUpdate();
                }
            });
        // The control was made for the old item's class, so it goes before the item is exchanged.
        FreeItemControl();
        if (item_) {
            item_->RemoveLink(this);
            item_ = nullptr;
        }
        if (!value) {
            // From here to the end of the method just locals may be used; the code after the block
            // reads members of links and value, not of this link.
            delete this;
        } else {
            std::string errorText;
            if (links && !links->CanContainItem(value, errorText)) {
                throw rtl::Exception(errorText);
            }
            item_ = value;
            value->AddLink(this);
            if (links) {
                links->RebuildShownLists();
                // Loaded links keep the usage they were stored with; a link that gets its item in
                // the running program starts from its MostRecentlyUsed flag.
                if (links->Owner() && !links->IsLoading()) {
                    ResetUsageFromFlag();
                }
            }
        }
    }
    if (links) {
        TuxBarManager* manager = links->OwningBarManager();
        // Tested after the bracket above has closed, so a zero count means no outer update is
        // running. The test of value also keeps a deleted link from being passed to the event.
        if (value && links->UpdateCount() == 0 && manager && !manager->IsLoading() && manager->OnItemLinkChange) {
            manager->OnItemLinkChange(manager, this);
        }
    }
}

void TuxBarItemLink::ImageChanged() { uxBarRepaintItemControl(control_.get()); }

// The argument is not used: whichever value changed, the control is repainted the same way.
void TuxBarItemLink::NotifyControl(int) { uxBarRepaintItemControl(control_.get()); }

// Whether the link begins a group as the bar shows it, which can differ from its own flag. With
// links A, B, C, D of which A and D are shown and C has the flag, D answers true: the search runs
// from index 2 down to 1 and finds C.
bool TuxBarItemLink::ReadBeginGroup() const
{
    TuxBarItemLinks* links = Collection();
    if (!links) {
        return beginGroup_;
    }
    const int shown = links->shown_.empty() ? -1 : IndexIn(links->shown_, this);
    // Nothing stands before the first shown link, so it begins no group even with its own flag
    // set.
    if (shown == 0) {
        return false;
    }
    // A link that is not shown has no shown neighbour to judge by and answers with its own flag.
    if (shown < 0) {
        return beginGroup_;
    }
    if (beginGroup_) {
        return true;
    }
    // Centred and right-aligned items do not take over a group start from hidden links; just their
    // own flag counts, and that was tested above.
    if (item_ && (item_->Align() == iaCenter || item_->Align() == iaRight)) {
        return false;
    }
    // A group start of hidden links between the previous shown link and this one moves to this one.
    const int previous = links->shown_[std::size_t(shown - 1)]->Index();
    for (int i = Index() - 1; i > previous; --i) {
        if (links->At(i)->beginGroup_) {
            return true;
        }
    }
    return false;
}

void TuxBarItemLink::SetBeginGroup(bool value)
{
    if (beginGroup_ != value) {
        beginGroup_ = value;
        NotifyControl(0);
        Changed(false);
    }
}

void TuxBarItemLink::SetButtonGroup(TuxBarButtonGroupPosition value)
{
    if (buttonGroup_ != value) {
        buttonGroup_ = value;
        ChangedAll();
    }
}

void TuxBarItemLink::SetPosition(TuxBarItemPosition value)
{
    if (position_ != value) {
        position_ = value;
        ChangedAll();
    }
}

void TuxBarItemLink::SetViewLevels(TuxBarItemViewLevels value)
{
    // Unknown bits go before the comparison, so a value that differs in nothing else counts as no
    // change.
    value &= AllViewLevels;
    if (viewLevels_ != value) {
        viewLevels_ = value;
        ChangedAll();
    }
}

void TuxBarItemLink::SetUserCaption(const std::string& value)
{
    if (userCaption_ != value) {
        userCaption_ = value;
        SetUserDefine(userDefine_ | UserDefineBit(udCaption));
        // Needed when udCaption was already set: SetUserDefine then returns early without a
        // repaint. The paint style, glyph and width setters repaint again for the same reason.
        NotifyControl(udCaption);
    }
}

// Copies the bitmap's content into the link's own bitmap; the caller's object is not kept. Passing
// the link's own bitmap, or null while there is none, changes nothing.
void TuxBarItemLink::SetUserGlyph(gui::TBitmap* value)
{
    if (value == userGlyph_.get()) {
        return;
    }
    if (!userGlyph_) {
        userGlyph_ = std::make_unique<gui::TBitmap>();
    }
    // The handler is off while the content is copied, so the copy itself does not call
    // UserGlyphChanged; the one ImageChanged at the end covers it. Later edits to the bitmap
    // repaint through the handler.
    userGlyph_->OnChange = {};
    userGlyph_->Assign(value);
    userGlyph_->OnChange = classes::TNotifyEvent::Of<&TuxBarItemLink::UserGlyphChanged>(this);
    SetUserDefine(userDefine_ | UserDefineBit(udGlyph));
    ImageChanged();
}

void TuxBarItemLink::UserGlyphChanged(classes::TObject*) { ImageChanged(); }

// Compares with the style in effect, not the stored one. Setting the style the item already has
// therefore leaves udPaintStyle clear, and the link goes on following its item.
void TuxBarItemLink::SetUserPaintStyle(TuxBarPaintStyle value)
{
    if (value != EffectivePaintStyle()) {
        userPaintStyle_ = value;
        SetUserDefine(userDefine_ | UserDefineBit(udPaintStyle));
        NotifyControl(udPaintStyle);
    }
}

// As with the paint style, the width in effect decides. For an edit item 100 wide, setting 100
// records nothing, while setting 120 stores 120 and sets udWidth.
void TuxBarItemLink::SetUserWidth(int value)
{
    if (value != EffectiveWidth()) {
        userWidth_ = value;
        SetUserDefine(userDefine_ | UserDefineBit(udWidth));
        NotifyControl(udWidth);
    }
}

// Switches the user's own values on and off. Clearing a flag also discards its value, while
// setting one leaves the value alone, which is why the setters above store the value first. Going
// from caption and width to width alone empties the caption, keeps the width and notifies once.
void TuxBarItemLink::SetUserDefine(TuxBarUserDefines value)
{
    value &= 0x0F;
    const TuxBarUserDefines old = userDefine_;
    if (old == value) {
        return;
    }
    for (TuxBarUserDefine flag : {udCaption, udGlyph, udPaintStyle, udWidth}) {
        const TuxBarUserDefines bit = UserDefineBit(flag);
        if ((old & bit) == (value & bit)) {
            continue;
        }
        if (value & bit) {
            userDefine_ |= bit;
        } else {
            userDefine_ &= TuxBarUserDefines(~bit);
            switch (flag) {
            case udCaption: userCaption_.clear(); break;
            case udGlyph:
                if (userGlyph_) {
                    // Detached first so that the bitmap cannot call back into the link while it is
                    // being destroyed.
                    userGlyph_->OnChange = {};
                    userGlyph_.reset();
                }
                break;
            case udPaintStyle: userPaintStyle_ = psStandard; break;
            case udWidth: userWidth_ = 0; break;
            }
        }
        NotifyControl(flag);
    }
    Changed(false);
}

// Shows or hides the link. Outside design mode the order matters: the lists are rebuilt, the
// control is created or told, and a hidden link's control is freed last, after its bar has heard
// of the change.
void TuxBarItemLink::SetVisible(bool value)
{
    TuxBarItemLinks* links = Collection();
    TuxBarManager* manager = OwningBarManager();
    // While the manager loads or the collection is being assigned, the value is just put aside in
    // loadedVisible_; visible_ and the shown lists stay as they are.
    if ((manager && manager->IsLoading()) || (links && links->assigning_)) {
        loadedVisible_ = value;
        return;
    }
    if (visible_ == value) {
        return;
    }
    visible_ = value;
    // In design mode just the flag changes: the lists and the control are left as they are.
    if (links && !(manager && manager->IsDesigning())) {
        links->RebuildShownLists();
        // The control tells its bar, which lays out anew with the link or without it.
        if (value) {
            MarkRecentlyUsed(false);
            if (links->BarControl()) {
                CreateItemControl();
            }
        } else {
            MarkLeastRecentlyUsed();
        }
        if (control_) {
            uxBarLinkControls().ItemChanged(control_.get(), TuxBarItemControlChange::Visible);
        }
        if (!value) {
            FreeItemControl();
        }
    }
    Changed(false);
}

void TuxBarItemLink::SetMostRecentlyUsed(bool value)
{
    if (mostRecentlyUsed_ == value) {
        return;
    }
    mostRecentlyUsed_ = value;
    ResetUsageFromFlag();
    if (TCustomuxBarControl* bar = GetBarControl()) {
        uxBarLinkControls().Window(bar)->Invalidate();
    }
    Changed(false);
}

// The user's value wins when its flag is set, and also stands in when the link has no item. The
// glyph and paint style below follow the same rule.
std::string TuxBarItemLink::EffectiveCaption() const
{
    return (userDefine_ & UserDefineBit(udCaption)) || !item_ ? userCaption_ : item_->Caption();
}

gui::TBitmap* TuxBarItemLink::EffectiveGlyph() const
{
    return (userDefine_ & UserDefineBit(udGlyph)) || !item_ ? userGlyph_.get() : item_->Glyph();
}

TuxBarPaintStyle TuxBarItemLink::EffectivePaintStyle() const
{
    return (userDefine_ & UserDefineBit(udPaintStyle)) || !item_ ? userPaintStyle_ : item_->PaintStyle();
}

int TuxBarItemLink::EffectiveWidth() const
{
    if (UserDefine() & UserDefineBit(udWidth)) {
        return userWidth_;
    }
    const TuxBarItem* item = Item();
    // An item that is not an edit has no width of its own to offer and gives 0, as does a link
    // without an item.
    return dynamic_cast<const TuxCustomBarEdit*>(item) ? item->Width() : 0;
}

int TuxBarItemLink::ShowableIndex() const
{
    TuxBarItemLinks* links = Collection();
    return links ? IndexIn(links->showable_, this) : -1;
}

int TuxBarItemLink::ShownIndex() const
{
    TuxBarItemLinks* links = Collection();
    return links ? IndexIn(links->shown_, this) : -1;
}

// The next link in shown order, wrapping round: with three shown links, index 2 leads to (2 + 1) %
// 3 = 0. Null when this link is not shown or is the only one, so a link is never its own
// successor.
TuxBarItemLink* TuxBarItemLink::NextShownLink() const
{
    TuxBarItemLinks* links = Collection();
    const int index = ShownIndex();
    if (!links || index < 0 || links->ShownLinkCount() < 2) {
        return nullptr;
    }
    return links->GetShownLink((index + 1) % links->ShownLinkCount());
}

void TuxBarItemLink::SetItemRect(const win::RECT& rect)
{
    if (win::EqualRect(&itemRect_, &rect)) {
        return;
    }
    itemRect_ = rect;
    // The control splits its parts (edit box, caption, drop-down button ...) over the new rectangle.
    if (control_) {
        uxBarLinkControls().Recalculate(control_.get());
    }
}

// Makes the control that shows the link on its bar. Does nothing when there is one already, so it
// can be called repeatedly, nor while the bar is being destroyed.
void TuxBarItemLink::CreateItemControl()
{
    TCustomuxBarControl* bar = GetBarControl();
    if (control_ || !item_ || !bar || uxBarLinkControls().IsDestroying(bar)) {
        return;
    }
    const classes::TClassInfo* controlClass = item_->GetControlClass(uxBarPainting().RotatesText(bar));
    // An item may name no control class for this kind of bar; the link then stays without a
    // control, which is why users of control_ test it.
    if (controlClass) {
        control_.reset(uxBarLinkControls().CreateItemControl(*controlClass, bar, this));
    }
}

void TuxBarItemLink::FreeItemControl() { control_.reset(); }

void TuxBarItemLink::RecreateItemControl()
{
    TuxBarManager* manager = OwningBarManager();
    // Under the update lock the existing control is kept rather than freed without a replacement.
    if (manager && manager->IsUpdateLocked()) {
        return;
    }
    FreeItemControl();
    CreateItemControl();
}

// Turns a screen point into one relative to the item's top left corner, by way of the bar's client
// area. A client point (50, 12) in an item whose rectangle starts at (40, 2) gives (10, 10).
// Without a window handle the point is taken as a client point already.
win::POINT TuxBarItemLink::ScreenToItem(win::POINT point) const
{
    if (gui::TWinControl* bar = GetBarControl() ? uxBarLinkControls().Window(GetBarControl()) : nullptr;
        bar && bar->HandleAllocated()) {
        point = bar->ScreenToClient(point);
    }
    return {point.x - itemRect_.left, point.y - itemRect_.top};
}

// Moves a group start to the following showable link, so that the separation can outlast this
// link's place. The last showable link has nobody to pass it to.
void TuxBarItemLink::HandOverBeginGroup()
{
    TuxBarItemLinks* links = Collection();
    if (!item_ || !links) {
        return;
    }
    const int index = ShowableIndex();
    if (index < 0 || index >= links->ShowableLinkCount() - 1) {
        return;
    }
    TuxBarItemLink* next = links->GetShowableLink(index + 1);
    // The follower of the first link drops its own start, as it would have no group before it.
    // Otherwise a start held here passes on, unless the follower already has one.
    if (index == 0 && next->beginGroup_) {
        next->SetBeginGroup(false);
    } else if (beginGroup_ && !next->beginGroup_) {
        next->SetBeginGroup(true);
    }
}

// Copies one property, chosen by kind, from the source link. Kinds without a case change nothing,
// and a null source stops even kind 0, which does not read it.
void TuxBarItemLink::ApplyCustomizingProperty(int kind, const TuxBarItemLink* source)
{
    if (!source) {
        return;
    }
    switch (kind) {
    case 0: SetUserDefine(0); break;
    case 4:
        if (item_) {
            // This changes the item and not the link, so other links to the item without a caption
            // of their own get the new text too.
            item_->SetCaption(source->EffectiveCaption());
        }
        break;
    case 5: SetUserPaintStyle(source->UserPaintStyle()); break;
    case 6: SetPosition(source->Position()); break;
    case 7: SetViewLevels(source->ViewLevels()); break;
    case 8: SetButtonGroup(source->ButtonGroup()); break;
    // Takes the group start as the source shows it, including one inherited from hidden links.
    case 9: SetBeginGroup(source->ReadBeginGroup()); break;
    case 10: SetVisible(source->Visible()); break;
    case 11: SetMostRecentlyUsed(source->MostRecentlyUsed()); break;
    default: break;
    }
}

bool TuxBarItemLink::IsSelectedInDesigner() const
{
    TuxBarManager* manager = OwningBarManager();
    return manager && manager->DesignerSelectionStatus(const_cast<TuxBarItemLink*>(this)) == 1;
}

classes::TPersistent* TuxBarItemLink::MasterObject() const
{
    TuxBarItemLinks* links = Collection();
    return links ? links->OwnerObject() : nullptr;
}

// Null when the link is in no collection or its owner cannot be selected; the cast passes a null
// owner through.
IuxBarSelectableItem* TuxBarItemLink::GetSelectableParent()
{
    return dynamic_cast<IuxBarSelectableItem*>(MasterObject());
}

void TuxBarItemLink::SelectComponent(int mode)
{
    if (TuxBarManager* manager = OwningBarManager()) {
        manager->DesignerSelectComponent(this, mode);
    }
}

void TuxBarItemLink::SelectParent()
{
    TuxBarManager* manager = OwningBarManager();
    if (!manager) {
        return;
    }
    // The selected control and the bar's own selection are cleared before the owner is selected,
    // so the item does not stay marked beside it.
    manager->SetSelectedItemControl(nullptr);
    if (TCustomuxBarControl* bar = GetBarControl()) {
        uxBarSelection().ClearSelection(bar);
    }
    if (classes::TPersistent* owner = MasterObject()) {
        manager->DesignerSelectComponent(owner, 2);
    }
}

// Takes over another link's values and finds the right item for this link's manager. The values
// are written to the fields directly, while the item, group, position, levels and visibility go
// through their setters.
void TuxBarItemLink::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TuxBarItemLink*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    data_ = other->data_;
    userCaption_ = other->userCaption_;
    if (other->userGlyph_) {
        SetUserGlyph(other->userGlyph_.get());
    }
    userPaintStyle_ = other->userPaintStyle_;
    userWidth_ = other->userWidth_;

    // A merge always runs under the target manager's update lock, yet shows the merged bar's own items.
    TuxBarItem* item = other->Item();
    TuxBarItemLinks* links = Collection();
    TuxBarManager* manager = OwningBarManager();
    IuxBarLinksOwner* owner = links ? links->Owner() : nullptr;
    // During a reset the item is looked up by name among the components of the manager's owner, so
    // the link gets the item living there and not the source's.
    if (item && TuxBar::IsResetting() && manager && manager->Owner()) {
        item = dynamic_cast<TuxBarItem*>(manager->Owner()->FindComponent(item->Name()));
    } else if (item && manager && !TuxBarItemLinks::MergingBar()
               && (manager->IsUpdateLocked() || (owner && owner->IsOwnerUpdating()) || (links && links->UpdateCount() > 0))
               && item->OwningBarManager() != manager) {
        // The source's item belongs to another manager, so the item of the same name in this
        // manager takes its place.
        item = manager->FindItemByName(item->Name());
    }
    // A failed lookup leaves the link's present item alone. Passing the null on would make SetItem
    // delete this link in the middle of Assign.
    if (item) {
        SetItem(item);
    }
    // Set after SetUserGlyph, which switches udGlyph on by itself, so that the flags end up
    // exactly as in the source.
    userDefine_ = other->userDefine_;
    SetBeginGroup(other->ReadBeginGroup());
    SetButtonGroup(other->buttonGroup_);
    SetPosition(other->position_);
    SetViewLevels(other->viewLevels_);
    // While the collection is being assigned, SetVisible puts this value into loadedVisible_ and
    // not into visible_.
    SetVisible(other->visible_);
    if (TuxBar* merging = TuxBarItemLinks::MergingBar()) {
        mergedFromBar_ = merging;
    }
}

// "ItemName" stands in the stored data for the item.

void TuxBarItemLink::DefineProperties(classes::TFiler& filer)
{
    TCollectionItem::DefineProperties(filer);
    filer.DefineProperty(
        "ItemName", [this](classes::TReader& reader) { ReadItemName(reader); },
        [this](classes::TWriter& writer) { WriteItemName(writer); }, ItemNameStored(filer));
}

// Without an ancestor the name is stored whenever there is an item. With one, it is stored just
// when the two differ, including when one of them has an item and the other has none.
bool TuxBarItemLink::ItemNameStored(const classes::TFiler& filer) const
{
    const auto* ancestor = dynamic_cast<const TuxBarItemLink*>(filer.Ancestor());
    if (!ancestor) {
        return item_ != nullptr;
    }
    if ((ancestor->item_ == nullptr) != (item_ == nullptr)) {
        return true;
    }
    // Here both links have an item or neither has. Names are compared, not pointers, since the
    // ancestor's link may refer to its own object of the same name.
    return item_ && ancestor->item_->Name() != item_->Name();
}

// Keeps the name in any case, and binds the item at once when it can already be found during
// loading.
void TuxBarItemLink::ReadItemName(classes::TReader& reader)
{
    loadedItemName_ = reader.ReadString();
    TuxBarManager* manager = OwningBarManager();
    if (manager && (manager->IsLoading() || (Collection() && Collection()->IsLoading()))) {
        if (TuxBarItem* item = manager->FindItemByName(loadedItemName_)) {
            // Set directly and not through SetItem, which would check, rebuild the lists and
            // create update traffic for each link while the collection is still being read.
            item_ = item;
            item->AddLink(this);
        }
    }
}

// A link without an item writes an empty name, which is how a descendant records that it dropped
// its ancestor's item.
void TuxBarItemLink::WriteItemName(classes::TWriter& writer) { writer.WriteString(item_ ? item_->Name() : std::string()); }

}  // namespace bars

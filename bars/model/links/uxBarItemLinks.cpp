/*
 * Links place items on bars and menus: each link points at one item and may carry its own caption,
 * glyph, paint style and width in place of the item's. A links collection derives three ordered
 * lists from its links, usable, showable and shown, each drawn from the one before, and layout,
 * keyboard search and group starts read those lists, so a change to an item or to visibility has
 * to be followed by RebuildShownLists. A separate recent list decides which links fill a limited
 * shown list. Stored data names items by name; links pick them up while loading or later in
 * ResolveLoadedLinks. Merging copies another bar's links in and tags them so that unmerging can
 * find them again.
 */
#include "bars/model/links/uxBarItemLinks.h"

#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarMDI.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/manager/uxBarRunTimeSelection.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/uxBarUpdateBracket.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "controls/clObjectLinks.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/StringUtils.h"
#include "platform/win/Input.h"

#include <algorithm>
#include <memory>

namespace bars {

namespace {

// The bar whose links are being copied into another bar while the two merge.
TuxBar* mergingBar = nullptr;

// Gives null for a null collection as well as for one of another class, so callers test the result
// once.
TuxBarItemLinks* LinksOf(classes::TCollection* collection) { return dynamic_cast<TuxBarItemLinks*>(collection); }

bool InList(const std::vector<TuxBarItemLink*>& list, const TuxBarItemLink* link)
{
    return std::ranges::find(list, link) != list.end();
}

// Returns -1 when the link is not in the list; callers use that as "not shown" or "not showable".
int IndexIn(const std::vector<TuxBarItemLink*>& list, const TuxBarItemLink* link)
{
    const auto at = std::ranges::find(list, link);
    return at == list.end() ? -1 : int(at - list.begin());
}

// A link without an item is no separator: the cast of a null item gives null.
bool IsSeparator(const TuxBarItemLink* link) { return dynamic_cast<const TuxBarSeparator*>(link->Item()) != nullptr; }

}  // namespace

// The type is built on the first call, so it does not depend on the order in which static objects
// of other source files are set up.
const classes::TTypeInfo& ItemPositionType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarItemPosition", {"ipBeginsNewRow", "ipBeginsNewColumn", "ipContinuesRow"});
    return type;
}

const classes::TTypeInfo& ButtonGroupPositionType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarButtonGroupPosition", {"bgpNone", "bgpStart", "bgpMember"});
    return type;
}

const classes::TTypeInfo& UserDefinesType()
{
    // The element type is static as well, so it lives as long as the set type made from it.
    static const classes::TTypeInfo element =
        classes::EnumType("TuxBarUserDefine", {"udCaption", "udGlyph", "udPaintStyle", "udWidth"});
    static const classes::TTypeInfo type = classes::SetType("TuxBarUserDefines", element);
    return type;
}

const classes::TTypeInfo& ViewLevelsType()
{
    static const classes::TTypeInfo element = classes::EnumType(
        "TuxBarItemViewLevel", {"ivlLargeIconWithText", "ivlSmallIconWithText", "ivlSmallIcon", "ivlControlOnly"});
    static const classes::TTypeInfo type = classes::SetType("TuxBarItemViewLevels", element);
    return type;
}

const classes::TTypeInfo& MenuItemSizeType()
{
    static const classes::TTypeInfo type = classes::EnumType("TuxBarMenuItemSize", {"misNormal", "misLarge"});
    return type;
}

// --- Link ---

// The link joins its collection only once it is whole, since joining rebuilds the collection's lists.
TuxBarItemLink::TuxBarItemLink(classes::TCollection* collection) : TCollectionItem(nullptr)
{
    SetCollection(collection);
    TuxBarItemLinks* links = Collection();
    TuxBarManager* manager = OwningBarManager();
    // A new link starts with the manager's threshold as its use count, or with 0 when no manager
    // can be reached.
    useCount_ = manager ? manager->RecentUseThreshold() : 0;
    if (links) {
        // New links join at the end of the recent list. RebuildShownLists fills a limited list
        // from its front, so a new link is the last in line for a place.
        links->recent_.push_back(this);
    }
    // The handler meets the link before SetItem has run, so it must not count on an item being
    // there.
    if (manager && !manager->IsLoading() && manager->OnItemLinkAdd) {
        manager->OnItemLinkAdd(manager, this);
    }
}

TuxBarItemLink::~TuxBarItemLink()
{
    // A drag holding the link lets go of it.
    controls::clInvalidateObjectLinks(this);
    // The manager is reached through the collection, so it has to be fetched while the link still
    // belongs to it.
    TuxBarManager* manager = OwningBarManager();
    if (manager && !manager->IsDestroying() && manager->OnItemLinkDelete) {
        manager->OnItemLinkDelete(manager, this);
    }
    // The manager and the bar may both hold this control as their selected one. Both let go of it
    // before it is destroyed, or they would keep a pointer to a dead control.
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
    if (TCustomuxBarControl* bar = GetBarControl()) {
        uxBarLinkControls().ForgetLink(bar, this);
    }
    // The item keeps track of the links that show it, so the link has to sign off here or the item
    // would go on reaching it.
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
    // The item is not among these properties; DefineProperties stores its name instead.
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

// Gives the link another item. Null deletes the link itself, so a caller must not touch the link
// after passing null. Setting the same item again does nothing, whereas null is acted on even when
// the link has no item yet.
void TuxBarItemLink::SetItem(TuxBarItem* value)
{
    // Held in a local because the end of the update and the code after it still need the
    // collection when the link has deleted itself.
    TuxBarItemLinks* links = Collection();
    if (value == item_ && value) {
        return;
    }
    {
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
        // The control's class was chosen by the old item, so the control goes before the item
        // changes.
        FreeItemControl();
        if (item_) {
            item_->RemoveLink(this);
            item_ = nullptr;
        }
        if (!value) {
            delete this;
        } else {
            std::string errorText;
            // The old item is already dropped at this point, so a refusal leaves the link without
            // an item. AddItemLink relies on the exception to discard such a link.
            if (links && !links->CanContainItem(value, errorText)) {
                throw rtl::Exception(errorText);
            }
            item_ = value;
            value->AddLink(this);
            if (links) {
                // The lists are brought up to date at once, without waiting for the end of the
                // update. Stray separators stay in them until then, because RebuildShownLists
                // leaves separators alone while an update is running.
                links->RebuildShownLists();
                if (links->Owner() && !links->IsLoading()) {
                    ResetUsageFromFlag();
                }
            }
        }
    }
    if (links) {
        TuxBarManager* manager = links->OwningBarManager();
        // Testing the value first keeps a deleted link away from the handler. The update count
        // holds the event back while an outer update is still open.
        if (value && links->UpdateCount() == 0 && manager && !manager->IsLoading() && manager->OnItemLinkChange) {
            manager->OnItemLinkChange(manager, this);
        }
    }
}

void TuxBarItemLink::ImageChanged() { uxBarRepaintItemControl(control_.get()); }

// The kind of change is ignored: whichever property changed, the control is repainted.
void TuxBarItemLink::NotifyControl(int) { uxBarRepaintItemControl(control_.get()); }

// Tells whether a group starts at this link as the bar shows it, which can differ from the link's
// own flag: the first shown link starts none, and a shown link can take over the start of hidden
// links before it. A link that is not shown, or has no collection, answers with its own flag.
bool TuxBarItemLink::ReadBeginGroup() const
{
    TuxBarItemLinks* links = Collection();
    if (!links) {
        return beginGroup_;
    }
    const int shown = links->shown_.empty() ? -1 : IndexIn(links->shown_, this);
    if (shown == 0) {
        return false;
    }
    if (shown < 0) {
        return beginGroup_;
    }
    if (beginGroup_) {
        return true;
    }
    // Centred and right-aligned items start a group by their own flag alone and take none over
    // from hidden links.
    if (item_ && (item_->Align() == iaCenter || item_->Align() == iaRight)) {
        return false;
    }
    // A group start of hidden links between the previous shown link and this one moves to this one.
    const int previous = links->shown_[std::size_t(shown - 1)]->Index();
    // With link 2 shown, link 3 hidden but flagged as a group start, and link 4 shown without a
    // flag, asking link 4 gives previous = 2, finds the flag at 3 and answers true.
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
    // Bits outside the known levels are dropped first, so they are neither stored nor taken for a
    // change.
    value &= AllViewLevels;
    if (viewLevels_ != value) {
        viewLevels_ = value;
        ChangedAll();
    }
}

void TuxBarItemLink::SetUserCaption(const std::string& value)
{
    // An empty caption counts as an override too, provided it differs from the stored one: the
    // link then shows no text instead of the item's caption.
    if (userCaption_ != value) {
        userCaption_ = value;
        // The value is stored before the flag is raised, as SetUserDefine leaves the value alone
        // when it turns a flag on. If the flag was on already, that call returns early, and the
        // notification below is what repaints the control.
        SetUserDefine(userDefine_ | UserDefineBit(udCaption));
        NotifyControl(udCaption);
    }
}

// The link keeps a bitmap of its own and copies the given one into it, so the caller's bitmap
// stays the caller's.
void TuxBarItemLink::SetUserGlyph(gui::TBitmap* value)
{
    if (value == userGlyph_.get()) {
        return;
    }
    if (!userGlyph_) {
        userGlyph_ = std::make_unique<gui::TBitmap>();
    }
    // The handler is off during the copy, so the copy causes no repaints of its own; one
    // ImageChanged follows at the end.
    userGlyph_->OnChange = {};
    userGlyph_->Assign(value);
    // From here on, a change made directly to the link's bitmap repaints the control as well.
    userGlyph_->OnChange = classes::TNotifyEvent::Of<&TuxBarItemLink::UserGlyphChanged>(this);
    SetUserDefine(userDefine_ | UserDefineBit(udGlyph));
    ImageChanged();
}

void TuxBarItemLink::UserGlyphChanged(classes::TObject*) { ImageChanged(); }

void TuxBarItemLink::SetUserPaintStyle(TuxBarPaintStyle value)
{
    // The comparison is with the style in effect, not with the stored one. Choosing the style that
    // the item already gives therefore creates no override, and the link goes on following the
    // item.
    if (value != EffectivePaintStyle()) {
        userPaintStyle_ = value;
        SetUserDefine(userDefine_ | UserDefineBit(udPaintStyle));
        NotifyControl(udPaintStyle);
    }
}

void TuxBarItemLink::SetUserWidth(int value)
{
    // Compared with the width in effect, as for the paint style. For an edit item 100 wide and no
    // override, setting 100 changes nothing, while setting 120 stores 120 and raises the width
    // flag.
    if (value != EffectiveWidth()) {
        userWidth_ = value;
        SetUserDefine(userDefine_ | UserDefineBit(udWidth));
        NotifyControl(udWidth);
    }
}

// Turns overrides on and off. Turning one on leaves its stored value as it is; turning one off
// also resets the value, so an old override does not come back when the flag is raised again.
void TuxBarItemLink::SetUserDefine(TuxBarUserDefines value)
{
    // Four flags exist, so the low four bits are kept.
    value &= 0x0F;
    const TuxBarUserDefines old = userDefine_;
    if (old == value) {
        return;
    }
    // Flags that stay the same are passed over. Going from caption and width to caption alone
    // skips the caption, then clears the width flag, sets the width to 0 and repaints for the
    // width.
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

void TuxBarItemLink::SetVisible(bool value)
{
    TuxBarItemLinks* links = Collection();
    TuxBarManager* manager = OwningBarManager();
    // While the manager loads or the collection is being assigned, the value is parked in
    // loadedVisible_, and visible_, the lists and the control stay as they are.
    if ((manager && manager->IsLoading()) || (links && links->assigning_)) {
        loadedVisible_ = value;
        return;
    }
    if (visible_ == value) {
        return;
    }
    visible_ = value;
    // A designer shows hidden links too, so there the lists do not depend on this flag and no
    // control has to come or go.
    if (links && !(manager && manager->IsDesigning())) {
        // The lists come first: the bar lays itself out from them once the control reports the
        // change.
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
        // When showing, the control has just been created and can report the change. When hiding,
        // it has to report before it is freed below, or the bar would not hear of it.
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

std::string TuxBarItemLink::EffectiveCaption() const
{
    // A link without an item falls back on its own caption even when the override flag is off.
    // Glyph and paint style follow the same rule.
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
    // Without an override, edit items alone supply a width; for other items, or no item, the
    // answer is 0.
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

// Steps on in shown order and wraps around: of three links, the one at 2 is followed by (2 + 1) %
// 3 = 0. A link that is not shown, or is the sole shown one, has no next link, so the result is
// never the link itself.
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
    // A layout pass that leaves the link where it was returns here and spares the control from
    // splitting its parts again.
    if (win::EqualRect(&itemRect_, &rect)) {
        return;
    }
    itemRect_ = rect;
    // The control splits its parts (edit box, caption, drop-down button ...) over the new rectangle.
    if (control_) {
        uxBarLinkControls().Recalculate(control_.get());
    }
}

// Does nothing if the link already has a control, has no item or bar, or if the bar is being
// destroyed, so it can be called freely. The new control belongs to the link.
void TuxBarItemLink::CreateItemControl()
{
    TCustomuxBarControl* bar = GetBarControl();
    if (control_ || !item_ || !bar || uxBarLinkControls().IsDestroying(bar)) {
        return;
    }
    // The item picks the class, and a bar that rotates its text may need another one. No class
    // means the item gets no control on this bar.
    const classes::TClassInfo* controlClass = item_->GetControlClass(uxBarPainting().RotatesText(bar));
    if (controlClass) {
        control_.reset(uxBarLinkControls().CreateItemControl(*controlClass, bar, this));
    }
}

void TuxBarItemLink::FreeItemControl() { control_.reset(); }

void TuxBarItemLink::RecreateItemControl()
{
    TuxBarManager* manager = OwningBarManager();
    // While the manager's updates are locked, the present control is kept, not freed without a
    // successor.
    if (manager && manager->IsUpdateLocked()) {
        return;
    }
    FreeItemControl();
    CreateItemControl();
}

// Turns a screen position into one relative to the link's top left corner. If the bar's window
// maps the point to (130, 12) and the link's rectangle starts at (100, 4), the result is (30, 8).
win::POINT TuxBarItemLink::ScreenToItem(win::POINT point) const
{
    if (gui::TWinControl* bar = GetBarControl() ? uxBarLinkControls().Window(GetBarControl()) : nullptr;
        bar && bar->HandleAllocated()) {
        point = bar->ScreenToClient(point);
    }
    return {point.x - itemRect_.left, point.y - itemRect_.top};
}

// Passes the group start on to the next showable link, so that the group keeps its beginning when
// this link leaves. With A, B and C, where B begins a group, C begins it afterwards. The last
// showable link, or one that is not showable, has nobody to pass it to.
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
    // The link after the first would become the first itself, where a group start has nothing to
    // divide.
    if (index == 0 && next->beginGroup_) {
        next->SetBeginGroup(false);
    } else if (beginGroup_ && !next->beginGroup_) {
        next->SetBeginGroup(true);
    }
}

// Copies one customizing setting, chosen by number, from the source link. Numbers without a case
// change nothing, and so does a missing source.
void TuxBarItemLink::ApplyCustomizingProperty(int kind, const TuxBarItemLink* source)
{
    if (!source) {
        return;
    }
    switch (kind) {
    case 0: SetUserDefine(0); break;
    case 4:
        if (item_) {
            // The caption goes to the item and not to this link, so other links that show the item
            // without a caption of their own change with it.
            item_->SetCaption(source->EffectiveCaption());
        }
        break;
    case 5: SetUserPaintStyle(source->UserPaintStyle()); break;
    case 6: SetPosition(source->Position()); break;
    case 7: SetViewLevels(source->ViewLevels()); break;
    case 8: SetButtonGroup(source->ButtonGroup()); break;
    // Takes the group start as the source shows it, including one taken over from hidden links.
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
    manager->SetSelectedItemControl(nullptr);
    if (TCustomuxBarControl* bar = GetBarControl()) {
        uxBarSelection().ClearSelection(bar);
    }
    if (classes::TPersistent* owner = MasterObject()) {
        manager->DesignerSelectComponent(owner, 2);
    }
}

void TuxBarItemLink::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TuxBarItemLink*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    data_ = other->data_;
    // The overrides are written straight into the fields, because the setters would raise flags
    // that the source may not have set.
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
    // While a bar is being reset, the source's item is replaced by the component of the same name
    // that the manager's owner holds.
    if (item && TuxBar::IsResetting() && manager && manager->Owner()) {
        item = dynamic_cast<TuxBarItem*>(manager->Owner()->FindComponent(item->Name()));
    } else if (item && manager && !TuxBarItemLinks::MergingBar()
               && (manager->IsUpdateLocked() || (owner && owner->IsOwnerUpdating()) || (links && links->UpdateCount() > 0))
               && item->OwningBarManager() != manager) {
        // An item of another manager must not end up on this one during an update, so its namesake
        // here is used instead. A merge is exempt, since there the foreign items themselves are
        // wanted.
        item = manager->FindItemByName(item->Name());
    }
    // A name that finds nothing leaves the link as it is. Passing that null on to SetItem would
    // delete the very link being assigned.
    if (item) {
        SetItem(item);
    }
    // Copied after the glyph, because SetUserGlyph raises the glyph flag by itself; the source's
    // flags have the last word.
    userDefine_ = other->userDefine_;
    // The start is copied as the source shows it, so one taken over from hidden links becomes the
    // copy's own.
    SetBeginGroup(other->ReadBeginGroup());
    SetButtonGroup(other->buttonGroup_);
    SetPosition(other->position_);
    SetViewLevels(other->viewLevels_);
    SetVisible(other->visible_);
    // The mark lets UnmergeLinks tell this copy from the bar's own links.
    if (mergingBar) {
        mergedFromBar_ = mergingBar;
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

// Decides whether the name is written. Without an ancestor, having an item is enough. Against an
// ancestor, the name is written if just one of the two has an item or if the item names differ;
// two links without items write nothing.
bool TuxBarItemLink::ItemNameStored(const classes::TFiler& filer) const
{
    const auto* ancestor = dynamic_cast<const TuxBarItemLink*>(filer.Ancestor());
    if (!ancestor) {
        return item_ != nullptr;
    }
    if ((ancestor->item_ == nullptr) != (item_ == nullptr)) {
        return true;
    }
    return item_ && ancestor->item_->Name() != item_->Name();
}

void TuxBarItemLink::ReadItemName(classes::TReader& reader)
{
    // The name is kept because the item may not have been read yet; ResolveLoadedLinks looks it up
    // again later.
    loadedItemName_ = reader.ReadString();
    TuxBarManager* manager = OwningBarManager();
    if (manager && (manager->IsLoading() || (Collection() && Collection()->IsLoading()))) {
        if (TuxBarItem* item = manager->FindItemByName(loadedItemName_)) {
            // Set directly and not through SetItem, so loading raises no change event and asks no
            // owner for permission. The item still has to be told of the link.
            item_ = item;
            item->AddLink(this);
        }
    }
}

// The empty name is written when the ancestor has an item and this link has none.
void TuxBarItemLink::WriteItemName(classes::TWriter& writer) { writer.WriteString(item_ ? item_->Name() : std::string()); }

// --- Options ---

const classes::TClassInfo& TuxBarItemOptions::StaticClass()
{
    using T = TuxBarItemOptions;
    static const classes::TClassInfo info("TuxBarItemOptions", &TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("ShowDescriptions", &T::ShowDescriptions, &T::SetShowDescriptions)
            .Stored(&T::IsShowDescriptionsStored)
            .Property("ShowShortCuts", &T::ShowShortCuts, &T::SetShowShortCuts)
            .Stored(&T::IsShowShortCutsStored)
            .Property("Size", MenuItemSizeType(), &T::Size, &T::SetSize)
            .Stored(&T::IsSizeStored);
    });
    return info;
}

classes::TPersistent* TuxBarItemOptions::GetOwner() const { return links_; }

void TuxBarItemOptions::Assign(const classes::TPersistent* source)
{
    if (const auto* other = dynamic_cast<const TuxBarItemOptions*>(source)) {
        // Copied field by field because each setter would mark its option as assigned, even one
        // that the source leaves to its parent.
        assigned_ = other->assigned_;
        showDescriptions_ = other->showDescriptions_;
        showShortCuts_ = other->showShortCuts_;
        size_ = other->size_;
        return;
    }
    TPersistent::Assign(source);
}

// There are three options, so three bits are kept.
void TuxBarItemOptions::SetAssignedValues(TuxBarItemOptionValues value) { assigned_ = value & 0x07; }

// Setting an option marks it as assigned even if its value stays the same. From then on
// ResolveOptionValue uses it and no longer asks the parent bar.
void TuxBarItemOptions::SetShowDescriptions(bool value)
{
    showDescriptions_ = value;
    assigned_ |= OptionValueBit(ioShowDescriptions);
}

void TuxBarItemOptions::SetShowShortCuts(bool value)
{
    showShortCuts_ = value;
    assigned_ |= OptionValueBit(ioShowShortCuts);
}

void TuxBarItemOptions::SetSize(TuxBarMenuItemSize value)
{
    size_ = value;
    assigned_ |= OptionValueBit(ioSize);
}

// --- Links ---

TuxBarItemLinks::TuxBarItemLinks(TuxBarManager* manager, IuxBarLinksOwner* owner)
    : TCollection(TuxBarItemLink::StaticClass(), owner ? owner->LinksOwnerObject() : nullptr, "ItemLinks"),
      manager_(manager), owner_(owner), itemOptions_(std::make_unique<TuxBarItemOptions>(this))
{
}

TuxBarItemLinks::~TuxBarItemLinks()
{
    // The owner is going: the links go without telling it.
    owner_ = nullptr;
    // The bar control goes before the links, so the links destroyed next no longer find a bar to
    // report to.
    FreeBarControl();
    Clear();
}

const classes::TClassInfo& TuxBarItemLinks::StaticClass()
{
    static const classes::TClassInfo info("TuxBarItemLinks", &TCollection::StaticClass());
    return info;
}

const classes::TClassInfo& TuxBarControlItemLinks::StaticClass()
{
    static const classes::TClassInfo info("TuxBarControlItemLinks", &TuxBarItemLinks::StaticClass());
    return info;
}

const classes::TClassInfo& TuxBarSubMenuControlItemLinks::StaticClass()
{
    static const classes::TClassInfo info("TuxBarSubMenuControlItemLinks", &TuxBarItemLinks::StaticClass());
    return info;
}

bool TuxBarItemLinks::IsLoading() const
{
    return (manager_ && manager_->IsLoading()) || (owner_ && owner_->IsOwnerLoading());
}

bool TuxBarItemLinks::IsDesigning() const { return manager_ && manager_->IsDesigning(); }

// Also true when there is no owner at all.
bool TuxBarItemLinks::OwnerIsNotBar() const { return !owner_ || !dynamic_cast<TuxBar*>(owner_->LinksOwnerObject()); }

// Short cuts are shown by default, descriptions are not; the default size is handled in
// ResolveOptionValue.
bool TuxBarItemLinks::DefaultOptionValue(TuxBarItemOptionValue value) const { return value == ioShowShortCuts; }

TCustomuxBarControl* TuxBarItemLinks::ParentBarControl() const
{
    return barControl_ ? uxBarMenus().ParentBarControl(barControl_) : nullptr;
}

// Looks for a value from the inside out: these links' own assigned option, then the links of the
// parent bar control, and so on upwards. A submenu that assigns no size under a menu set to
// misLarge therefore gets misLarge. The default applies at the outermost links, where no parent is
// left.
int TuxBarItemLinks::ResolveOptionValue(TuxBarItemOptionValue value) const
{
    if (itemOptions_->AssignedValues() & OptionValueBit(value)) {
        switch (value) {
        case ioShowDescriptions: return itemOptions_->ShowDescriptions();
        case ioShowShortCuts: return itemOptions_->ShowShortCuts();
        case ioSize: return itemOptions_->Size();
        }
    }
    if (TuxBarItemLinks* parent = ParentBarControl() ? uxBarLinkControls().ItemLinks(ParentBarControl()) : nullptr) {
        return parent->ResolveOptionValue(value);
    }
    return value == ioSize ? int(misNormal) : int(DefaultOptionValue(value));
}

bool TuxBarItemLinks::CanContainItem(const TuxBarItem* item, std::string& errorText) const
{
    // Links without an owner take any item; otherwise the owner decides and can supply the error
    // text.
    return !owner_ || owner_->CanContainItem(item, errorText);
}

TuxBarItemLink* TuxBarItemLinks::At(int index) const
{
    // An index out of range gives null instead of an error; merging and layout code passes in
    // computed positions.
    return index >= 0 && index < TCollection::Count() ? static_cast<TuxBarItemLink*>(Items(index)) : nullptr;
}

TuxBarItemLink* TuxBarItemLinks::AppendLink() { return static_cast<TuxBarItemLink*>(Add()); }

TuxBarItemLink* TuxBarItemLinks::InsertLink(int index)
{
    // An index out of range is moved to the nearer end: with three links, 7 inserts at 3 and -2 at
    // 0.
    return static_cast<TuxBarItemLink*>(Insert(std::clamp(index, 0, TCollection::Count())));
}

TuxBarItemLink* TuxBarItemLinks::AddItemLink(TuxBarItem* item)
{
    // Declared before the link, so if the item is refused the link is destroyed first and the
    // update ends after that, with the lists free of it.
    const UpdateBracket update([this] { BeginUpdate(); }, [this] { EndUpdate(); });
    // A link that cannot hold the item leaves the links again.
    std::unique_ptr<TuxBarItemLink> link(AppendLink());
    link->SetItem(item);
    return link.release();
}

TuxBarItemLink* TuxBarItemLinks::AddItem(const classes::TClassInfo& itemClass, TuxBarManager* manager)
{
    TuxBarManager* target = manager ? manager : manager_;
    // A class that cannot create components, or the lack of any manager, gives null before
    // anything is made.
    if (!itemClass.createComponent || !target) {
        return nullptr;
    }
    auto* item = dynamic_cast<TuxBarItem*>(itemClass.createComponent(target->Owner()));
    if (!item) {
        return nullptr;
    }
    // Held here until the link has taken the item. If SetItem throws, the new item is destroyed
    // again and does not stay behind without a link.
    std::unique_ptr<TuxBarItem> made(item);
    TuxBarItemLink* link = AddItemLink(item);
    made.release();
    return link;
}

void TuxBarItemLinks::MoveLink(int from, int to)
{
    const int count = TCollection::Count();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) {
        return;
    }
    At(from)->SetLinkIndex(to);
    if (barControl_) {
        uxBarLinkControls().Window(barControl_)->Invalidate();
    }
}

int TuxBarItemLinks::IndexOfLink(const TuxBarItemLink* link) const
{
    // Addresses are compared, so a link of another collection gives -1.
    for (int i = 0; i < TCollection::Count(); ++i) {
        if (At(i) == link) {
            return i;
        }
    }
    return -1;
}

int TuxBarItemLinks::IndexOfItemName(const std::string& name) const
{
    for (int i = 0; i < TCollection::Count(); ++i) {
        // The first match wins and case matters, unlike the name comparisons made when a layout is
        // read.
        if (At(i)->Item() && At(i)->Item()->Name() == name) {
            return i;
        }
    }
    return -1;
}

// Tells whether the given owner's links can be reached from here through the submenus of the
// items, at any depth. These links' own owner counts as contained.
bool TuxBarItemLinks::ContainsLinksOwner(const IuxBarLinksOwner* owner) const
{
    if (!owner) {
        return false;
    }
    if (owner == owner_) {
        return true;
    }
    // Submenus can refer to each other in a circle, and one submenu may hang on several links.
    // Remembering the collections already met lets each be visited once, so the walk ends.
    std::vector<const TuxBarItemLinks*> seen{this};
    std::vector<const TuxBarItemLinks*> pending{this};
    while (!pending.empty()) {
        const TuxBarItemLinks* links = pending.back();
        pending.pop_back();
        for (int i = 0; i < links->TCollection::Count(); ++i) {
            TuxBarItem* item = links->At(i)->Item();
            TuxBarItemLinks* owned = item ? item->OwnedItemLinks() : nullptr;
            if (!owned || std::ranges::find(seen, owned) != seen.end()) {
                continue;
            }
            if (owned->owner_ == owner) {
                return true;
            }
            seen.push_back(owned);
            pending.push_back(owned);
        }
    }
    return false;
}

TuxBarItemLink* TuxBarItemLinks::GetUsableLink(int index) const
{
    return index >= 0 && index < UsableLinkCount() ? usable_[std::size_t(index)] : nullptr;
}

TuxBarItemLink* TuxBarItemLinks::GetShowableLink(int index) const
{
    return index >= 0 && index < int(showable_.size()) ? showable_[std::size_t(index)] : nullptr;
}

TuxBarItemLink* TuxBarItemLinks::GetShownLink(int index) const
{
    return index >= 0 && index < int(shown_.size()) ? shown_[std::size_t(index)] : nullptr;
}

TuxBarItemLink* TuxBarItemLinks::RecentLinkAt(int index) const
{
    return index >= 0 && index < RecentLinkCount() ? recent_[std::size_t(index)] : nullptr;
}

// Rebuilds the three lists in collection order. Usable links have an item that is shown in the
// current mode, showable ones are visible as well, and shown ones also fit within the limit. In a
// designer, every link with an item is in all three.
void TuxBarItemLinks::RebuildShownLists()
{
    usable_.clear();
    showable_.clear();
    shown_.clear();
    const bool designing = IsDesigning();
    for (int i = 0; i < TCollection::Count(); ++i) {
        TuxBarItemLink* link = At(i);
        TuxBarItem* item = link->Item();
        if (!item || !(designing || item->IsShownInCurrentMode())) {
            continue;
        }
        usable_.push_back(link);
        if (designing || link->Visible()) {
            showable_.push_back(link);
            // A limit of -1 means no limit. With a positive limit the shown list is filled below,
            // and with 0 it stays empty.
            if (shownLimit_ == -1 || designing) {
                shown_.push_back(link);
            }
        }
    }
    if (!designing && shownLimit_ > 0) {
        // With A, B, C, D showable, D, B, A, C as the recent order and a limit of 2, this takes D
        // and then B. Recent links that are not showable are passed over without using up a place.
        for (TuxBarItemLink* link : recent_) {
            if (int(shown_.size()) >= shownLimit_) {
                break;
            }
            if (InList(showable_, link)) {
                shown_.push_back(link);
            }
        }
        // The links were picked by recent use but must appear in their usual order, so D, B
        // becomes B, D.
        std::ranges::sort(shown_, [this](TuxBarItemLink* a, TuxBarItemLink* b) {
            return IndexIn(showable_, a) < IndexIn(showable_, b);
        });
    }
    const bool customizing = manager_ && manager_->IsCustomizingOrDesigning();
    // Whoever is customizing has to see and reach each separator, so none is removed then. During
    // an update the cleaning waits as well; the rebuild at its end does it.
    if (!customizing && UpdateCount() == 0) {
        CleanSeparators();
    }
}

// Takes out separators at the end and all but the last of several in a row, from the shown and the
// showable list. A, sep1, sep2, B, sep3 becomes A, sep2, B. One at the very start stays, and the
// usable list keeps them all.
void TuxBarItemLinks::CleanSeparators()
{
    bool nextIsSeparator = false;
    // Going backwards, an erased entry does not shift those still to be visited, and once the last
    // separator is gone the one before it counts as last in turn.
    for (int i = int(shown_.size()) - 1; i >= 0; --i) {
        TuxBarItemLink* link = shown_[std::size_t(i)];
        const bool separator = IsSeparator(link);
        if (separator && (i == int(shown_.size()) - 1 || nextIsSeparator)) {
            shown_.erase(shown_.begin() + i);
            std::erase(showable_, link);
        }
        nextIsSeparator = separator;
    }
}

int TuxBarItemLinks::FullyVisibleLinkCount() const
{
    // Menus and links without a bar control have no client area to check here, so all shown links
    // count.
    if (OwnerIsNotBar() || !barControl_) {
        return ShownLinkCount();
    }
    const win::RECT client = uxBarLinkControls().Window(barControl_)->ClientRect();
    int count = 0;
    // Counts from the front and stops at the first link that is empty or reaches outside. In a
    // client area 200 wide, links at 0-80, 80-160 and 160-240 give 2.
    for (int i = 0; i < ShownLinkCount(); ++i) {
        const win::RECT rect = GetShownLink(i)->ItemRect();
        if (rect.right <= rect.left || rect.bottom <= rect.top || rect.left < client.left || rect.top < client.top
            || rect.right > client.right || rect.bottom > client.bottom) {
            break;
        }
        ++count;
    }
    return count;
}

void TuxBarItemLinks::ClearLinkRects()
{
    for (int i = 0; i < TCollection::Count(); ++i) {
        At(i)->SetItemRect({});
    }
}

bool TuxBarItemLinks::HasItemControl(const TuxBarItemControl* control) const
{
    // A null control matches nothing, though links without a control hold null as well.
    for (int i = 0; control && i < Count(); ++i) {
        if (At(i)->Control() == control) {
            return true;
        }
    }
    return false;
}

// Common walk behind the four methods below. It steps through the fully visible links in the given
// direction, wraps at the ends and returns the first link that can be selected, or null if there
// is none.
TuxBarItemLink* TuxBarItemLinks::StepSelectable(TuxBarItemLink* link, bool anyLink, int direction) const
{
    const int count = FullyVisibleLinkCount();
    if (count == 0) {
        return nullptr;
    }
    // Without a starting link the walk begins just outside the list, so the first step lands on
    // link 0 going forward or on the last link going backward.
    int index = link ? link->ShownIndex() : (direction > 0 ? -1 : count);
    // A link past the fully visible ones steps from the end: back to the last, on to the first.
    if (index >= count) {
        index = count;
    }
    for (int step = 0; step < count; ++step) {
        // Adding the count before the second remainder is needed because C++ keeps the sign: from
        // 0 one step back among 3 links, -1 % 3 is -1, then + 3 gives 2.
        index = ((index + direction) % count + count) % count;
        TuxBarItemLink* candidate = GetShownLink(index);
        // Having come full circle, no other link qualifies; the starting link is not returned.
        if (candidate == link && link) {
            break;
        }
        // The next link is taken whether it can be selected or not, but only when there is a link
        // to step from.
        if (anyLink && link) {
            return candidate;
        }
        // The item may refuse the link, and the control its kind of item: a label is no stop for the keys.
        if (candidate->Control() && candidate->Item() && candidate->Item()->CanSelect(candidate)
            && uxBarSelection().CanSelect(candidate->Control())) {
            return candidate;
        }
    }
    return nullptr;
}

TuxBarItemLink* TuxBarItemLinks::FirstSelectableLink() const { return StepSelectable(nullptr, false, 1); }

TuxBarItemLink* TuxBarItemLinks::LastSelectableLink() const { return StepSelectable(nullptr, false, -1); }

TuxBarItemLink* TuxBarItemLinks::NextSelectableLink(TuxBarItemLink* link, bool anyLink) const
{
    return StepSelectable(link, anyLink, 1);
}

TuxBarItemLink* TuxBarItemLinks::PrevSelectableLink(TuxBarItemLink* link, bool anyLink) const
{
    return StepSelectable(link, anyLink, -1);
}

bool uxBarCaptionMatchesKey(const std::string& caption, char key, gui::TShiftState shift)
{
    std::string text = caption;
    const int pos = uxBarAcceleratorPos(text, false);
    // The position counts from 1, so 0 or less means that the caption has no accelerator.
    if (pos <= 0) {
        return false;
    }
    // Alt is how an accelerator is usually reached, so it plays no part in the comparison.
    shift &= gui::TShiftState(~(1u << gui::ssAlt));
    const unsigned char accelerator = static_cast<unsigned char>(text[std::size_t(pos - 1)]);
    const char lower = rtl::AnsiLowerCase(std::string(1, char(accelerator)))[0];
    // For a capital accelerator Shift is ignored too: the F of "File" matches with or without it.
    // A small letter is matched without Shift, since its key needs none.
    if (lower != char(accelerator)) {
        shift &= gui::TShiftState(~(1u << gui::ssShift));
    }
    // Digits are compared with the key directly. On keyboard layouts where digits need Shift, the
    // scan below would demand it.
    if (accelerator >= '0' && accelerator <= '9') {
        return shift == 0 && key == char(accelerator);
    }
    const std::int16_t scan = win::VkKeyScan(lower);
    // VkKeyScan gives the key in the low byte and the needed Shift and Ctrl as bits 0x100 and
    // 0x200, or -1 if the current keyboard layout has no key for the character.
    if (scan == -1) {
        return false;
    }
    gui::TShiftState scanShift = 0;
    if (scan & 0x100) {
        scanShift |= gui::TShiftState(1u << gui::ssShift);
    }
    if (scan & 0x200) {
        scanShift |= gui::TShiftState(1u << gui::ssCtrl);
    }
    return char(scan & 0xFF) == key && scanShift == shift;
}

TuxBarItemLink* TuxBarControlItemLinks::FindAcceleratedLink(char key, gui::TShiftState shift, TuxBarItemLink* startLink) const
{
    gui::TWinControl* bar = BarControl() ? uxBarLinkControls().Window(BarControl()) : nullptr;
    // A bar that has no window or is hidden does not answer to keys.
    if (!bar || !bar->HandleAllocated() || !bar->Visible()) {
        return nullptr;
    }
    const int count = FullyVisibleLinkCount();
    int index = startLink ? startLink->ShownIndex() : -1;
    for (int step = 0; step < count; ++step) {
        // The search starts behind the given link and comes to it last. With four links and a
        // start at 2 it visits 3, 0, 1, 2, so pressing a key again moves among links that share an
        // accelerator.
        index = (index + 1) % count;
        TuxBarItemLink* link = GetShownLink(index);
        if (link->Item() && link->Item()->CanSelect(link) && link->Control()
            && uxBarCaptionMatchesKey(link->EffectiveCaption(), key, shift)) {
            return link;
        }
    }
    return nullptr;
}

TuxBarItemLink* TuxBarSubMenuControlItemLinks::FindAcceleratedLink(char key, gui::TShiftState shift,
                                                                   TuxBarItemLink* startLink) const
{
    // Showable links are searched, not just shown ones, so a menu also finds links that the limit
    // keeps out of sight. Unlike on a bar, a link needs no control to match.
    const int count = ShowableLinkCount();
    if (count == 0) {
        return nullptr;
    }
    int index = startLink ? startLink->ShowableIndex() : 0;
    for (int step = 0; step < count; ++step) {
        index = (index + 1) % count;
        TuxBarItemLink* link = GetShowableLink(index);
        if (link->Item() && link->Item()->CanSelect(link) && uxBarCaptionMatchesKey(link->EffectiveCaption(), key, shift)) {
            return link;
        }
    }
    return nullptr;
}

bool TuxBarItemLinks::ExecuteShortCut(gui::TShortCut shortCut)
{
    // Zero stands for no short cut and must not match items that have none.
    if (shortCut == 0) {
        return false;
    }
    // Actions are updated first, so the enabled state asked for below is the current one.
    UpdateItemActions();
    // Running an action may change the links while the loop is under way. The loop therefore goes
    // over a copy and skips a link that has left the live list since. The usable list is taken so
    // that short cuts also work for links that are not visible.
    const std::vector<TuxBarItemLink*> usable = usable_;
    for (TuxBarItemLink* link : usable) {
        if (!InList(usable_, link)) {
            continue;
        }
        TuxBarItem* item = link->Item();
        if (item && item->HandleEnabledAction(shortCut)) {
            return true;
        }
    }
    return false;
}

void TuxBarItemLinks::UpdateItemActions()
{
    for (int i = 0; i < TCollection::Count(); ++i) {
        TuxBarItem* item = At(i)->Item();
        if (item && item->ActionLink()) {
            item->ActionLink()->Update();
        }
    }
}

TCustomuxBarControl* TuxBarItemLinks::CreateBarControl()
{
    if (!barControl_ && owner_) {
        if (TCustomuxBarControl* control = owner_->CreateBarControl()) {
            // Stored before ShowLinks runs, so the links can already reach their bar control from
            // inside that call.
            barControl_ = control;
            uxBarLinkControls().ShowLinks(control, this);
        }
    }
    return barControl_;
}

void TuxBarItemLinks::FreeBarControl()
{
    TCustomuxBarControl* control = barControl_;
    // Cleared before the release, so code that runs during it finds no bar control, and a second
    // call has nothing left to free.
    barControl_ = nullptr;
    if (!control) {
        return;
    }
    uxBarLinkControls().ReleaseBarControl(control);
}

// Merging.

TuxBar* TuxBarItemLinks::MergingBar() { return mergingBar; }

// Has to be set before MergeLinks and reset to null afterwards: while it is set, an assigned link
// keeps the other bar's item and is marked as merged from this bar.
void TuxBarItemLinks::SetMergingBar(TuxBar* bar) { mergingBar = bar; }

// Brings the source's links into this collection. An item either merges into a matching one, which
// joins their submenus, or is added as a new link at the place its merge order gives. Links
// without an item and items of other merge kinds are left out, unless the event handler decides
// otherwise.
void TuxBarItemLinks::MergeLinks(TuxBarItemLinks* source)
{
    if (!source || source == this) {
        return;
    }
    for (int s = 0; s < source->Count(); ++s) {
        TuxBarItemLink* sourceLink = source->At(s);
        TuxBarItem* sourceItem = sourceLink->Item();
        if (!sourceItem) {
            continue;
        }
        TuxBarItemMergeKind kind = sourceItem->MergeKind();
        int position = -1;
        if (kind == mkMergeByCaption) {
            for (int i = 0; i < Count(); ++i) {
                TuxBarItem* item = At(i)->Item();
                // Both items must ask for merging by caption and accept each other. The loop goes
                // on after a match, so of several matches the last one counts.
                if (item && item->MergeKind() == mkMergeByCaption
                    && At(i)->EffectiveCaption() == sourceLink->EffectiveCaption() && item->IsCompatibleWith(sourceItem)
                    && sourceItem->IsCompatibleWith(item)) {
                    position = i;
                }
            }
        }
        // An item that finds no partner by caption is added like any other.
        if (kind == mkAdd || (kind == mkMergeByCaption && position < 0)) {
            int best = -1;
            for (int i = 0; i < Count(); ++i) {
                TuxBarItem* item = At(i)->Item();
                const int order = item ? item->MergeOrder() : 0;
                // Finds the last link with the highest order that is not above the source's; the
                // copy goes right behind it. With orders 0, 10, 10, 20 and a source order of 10,
                // best ends at 2 and the position is 3. If all orders are higher, best stays -1
                // and the copy goes first.
                if (order <= sourceItem->MergeOrder()
                    && (best < 0 || order >= (At(best)->Item() ? At(best)->Item()->MergeOrder() : 0))) {
                    best = i;
                }
            }
            position = best + 1;
            kind = mkAdd;
        } else if (kind == mkMergeByCaption) {
            // Merged into the matching link.
        }
        TuxBarItemMergeKind effective = kind == mkMergeByCaption ? mkMergeByCaption : kind;
        if (manager_ && manager_->OnMergeItemLink) {
            manager_->OnMergeItemLink(manager_, this, source, sourceLink, effective, position);
        }
        // The handler may have changed the kind and the position, so both are checked again before
        // use. Whatever does not fit turns into no merge.
        if (position < 0) {
            effective = mkNone;
        } else if (effective == mkMergeByCaption) {
            TuxBarItem* target = position < Count() ? At(position)->Item() : nullptr;
            if (!target || !target->IsCompatibleWith(sourceItem) || !sourceItem->IsCompatibleWith(target)) {
                effective = mkNone;
            }
        } else if (effective == mkAdd && position > Count()) {
            effective = mkNone;
        }
        if (effective == mkMergeByCaption) {
            // The source link itself is not copied; the submenus are merged in the same way, level
            // by level. If either item has no submenu, the target simply stands for both.
            TuxBarItemLinks* targetLinks = At(position)->Item()->OwnedItemLinks();
            if (targetLinks && sourceItem->OwnedItemLinks()) {
                targetLinks->MergeLinks(sourceItem->OwnedItemLinks());
            }
        } else if (effective == mkAdd) {
            TuxBarItemLink* copy = InsertLink(position);
            copy->Assign(sourceLink);
        }
    }
}

// Removes the links merged from the given bar, or from any bar when it is null, and looks for more
// in the submenus of the links that stay.
void TuxBarItemLinks::UnmergeLinks(TuxBar* bar)
{
    // Backwards, because deleting a link shifts those behind it.
    for (int i = Count() - 1; i >= 0; --i) {
        TuxBarItemLink* link = At(i);
        if (link->MergedFromBar() && (!bar || link->MergedFromBar() == bar)) {
            delete link;
        } else if (link->Item() && link->Item()->OwnedItemLinks()) {
            link->Item()->OwnedItemLinks()->UnmergeLinks(bar);
        }
    }
}

void TuxBarItemLinks::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TuxBarItemLinks*>(source);
    if (!other) {
        TCollection::Assign(source);
        return;
    }
    // A maximized MDI document's system menu stays first on the main menu bar whatever its links become.
    TuxBarItem* systemMenu = Count() > 0 ? dynamic_cast<TSystemMenuSubItem*>(At(0)->Item()) : nullptr;
    const UpdateBracket update([this] { BeginUpdate(); }, [this] { EndUpdate(); });
    // Declared after the update, so it is let go before the update ends. While it is held,
    // SetVisible parks its value.
    const FlagHold assigning(assigning_);
    {
        Clear();
        for (int i = 0; i < other->Count(); ++i) {
            AppendLink()->Assign(other->At(i));
        }
        // Clear removed the link but not the item, so the item gets a new link at the front once
        // the others are in place.
        if (systemMenu) {
            InsertLink(0)->SetItem(systemMenu);
        }
        itemOptions_->Assign(other->itemOptions_.get());
    }
}

// Loading.

void TuxBarItemLinks::ResolveLoadedLinks()
{
    for (int i = 0; i < Count(); ++i) {
        TuxBarItemLink* link = At(i);
        if (link->loadedItemName_.empty()) {
            continue;
        }
        TuxBarItem* item = manager_ ? manager_->FindItemByName(link->loadedItemName_) : nullptr;
        // Cleared, so a second call leaves the link alone.
        link->loadedItemName_.clear();
        // ReadItemName may have found this item already; the link must not be added to it twice.
        if (item != link->item_) {
            if (link->item_) {
                link->item_->RemoveLink(link);
            }
            link->item_ = item;
            if (item) {
                item->AddLink(link);
            }
        }
    }
    ApplyLoadedState(true);
}

void TuxBarItemLinks::ReadSubItemLayouts(rtl::TCustomIniFile* iniFile, const std::string& base)
{
    for (int i = 0; i < Count(); ++i) {
        if (TuxBarItem* item = At(i)->Item()) {
            item->LoadNestedLayout(iniFile, base);
        }
    }
}

// Replaces the links by the stored layout. Links to items named as new are kept, since the layout
// cannot know them, and are put back behind the item they followed.
void TuxBarItemLinks::ReadLinksLayout(IuxBarLinksLayoutSource& source, const std::vector<std::string>* newItemNames)
{
    const UpdateBracket update([this] { BeginUpdate(); },
                               [this] {
                                   // The loaded state is applied while the update is still open,
                                   // and the lists are built last, from the final links.
                                   ApplyLoadedState(true);
                                   EndUpdate();
                                   RebuildShownLists();
                               });
    {
        std::vector<TuxBarItemLink*> kept;
        const bool keepNew = newItemNames && !newItemNames->empty();
        // Going backwards, the link before the current one still exists when its item name is
        // noted down, even if it is deleted in the next round.
        for (int i = Count() - 1; i >= 0; --i) {
            TuxBarItemLink* link = At(i);
            TuxBarItem* item = link->Item();
            const bool isNew = keepNew && item
                               && std::ranges::any_of(*newItemNames, [item](const std::string& name) {
                                      return rtl::AnsiSameText(name, item->Name());
                                  });
            if (!isNew) {
                delete link;
                continue;
            }
            // A kept link counts as the bar's own from now on, so UnmergeLinks will not remove it.
            link->SetMergedFromBar(nullptr);
            TuxBarItem* before = i > 0 ? uxBarItemOfLink(At(i - 1)) : nullptr;
            link->SetPrecedingItemName(before ? before->Name() : std::string());
            kept.insert(kept.begin(), link);
        }
        // Reading from the last to the first and inserting at 0 gives the stored order: 2, then 1
        // and 0 in front of it. The kept links end up behind them all.
        for (int m = source.StoredLinkCount() - 1; m >= 0; --m) {
            TuxBarItemLink* link = InsertLink(0);
            source.ReadLink(*link, m);
            // A stored link whose item could not be found is dropped.
            if (!link->Item()) {
                delete link;
            }
        }
        PlaceKeptLinks(kept);
    }
}

void TuxBarItemLinks::PlaceKeptLinks(const std::vector<TuxBarItemLink*>& kept)
{
    // The links come in their old order, so one that followed another kept link finds that one
    // already in its place.
    for (TuxBarItemLink* link : kept) {
        const std::string predecessor = link->PrecedingItemName();
        link->SetPrecedingItemName({});
        if (predecessor.empty()) {
            link->SetLinkIndex(0);
            continue;
        }
        // If the predecessor is gone, no candidate matches and the link stays where it is, behind
        // the stored links.
        for (int i = 0; i < Count(); ++i) {
            TuxBarItemLink* candidate = At(i);
            if (candidate != link && candidate->Item() && rtl::AnsiSameText(candidate->Item()->Name(), predecessor)) {
                const int from = link->Index();
                // Taking the link out shifts what lies behind it. From 1 with the predecessor at
                // 3, the predecessor moves to 2 and 3 is right behind it; from 5, nothing before
                // it shifts and 4 is right.
                link->SetLinkIndex(from < i ? i : i + 1);
                break;
            }
        }
    }
}

// Notifications.

void TuxBarItemLinks::Update(classes::TCollectionItem* item)
{
    // No item means that the collection as a whole changed, so the lists are rebuilt, and this
    // happens even when the notifications below are skipped.
    if (!item) {
        RebuildShownLists();
    }
    // An owner being destroyed gets no repaint, and neither designer nor handlers are told.
    if (owner_ && dynamic_cast<classes::TComponent*>(owner_->LinksOwnerObject())
        && static_cast<classes::TComponent*>(owner_->LinksOwnerObject())->HasState(classes::csDestroying)) {
        return;
    }
    if (!internal_ && manager_) {
        // Links of a popup menu do not mark the design as modified.
        auto* popupMenu = owner_ ? dynamic_cast<TuxBarCustomPopupMenu*>(owner_->LinksOwnerObject()) : nullptr;
        if (!popupMenu) {
            manager_->NotifyDesignerModified();
        }
    }
    // A change to a single link ends here; its setters have already repainted its control, so the
    // bar is not repainted as a whole.
    if (item) {
        if (manager_ && !manager_->IsLoading() && manager_->OnItemLinkChange) {
            manager_->OnItemLinkChange(manager_, static_cast<TuxBarItemLink*>(item));
        }
        return;
    }
    if (barControl_ && uxBarLinkControls().Window(barControl_)->HandleAllocated()) {
        uxBarPainting().InvalidateAll(barControl_);
    }
    if (OnChange) {
        OnChange(this);
    }
}

void TuxBarItemLinks::Notify(classes::TCollectionItem* item, classes::TCollectionNotification action)
{
    // A link being destroyed is a link no more: it is compared, never cast.
    if (action != classes::TCollectionNotification::Added) {
        const auto same = [item](const TuxBarItemLink* link) { return static_cast<const classes::TCollectionItem*>(link) == item; };
        std::erase_if(recent_, same);
        std::erase_if(usable_, same);
        std::erase_if(showable_, same);
        std::erase_if(shown_, same);
    }
}

}  // namespace bars

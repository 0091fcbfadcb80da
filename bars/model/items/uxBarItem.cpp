/*
 * Keeps the state of a bar item, a command shown on bars and in menus through links, and carries
 * its changes to the controls of those links. Typically a setter stores the value and a Changed
 * method tells the controls, often firing change notifications too. An attached action feeds the
 * item through an action link, which passes a value on only while item and action still agree. A
 * separate object watches the styles and sorts their changes into those needing new controls and
 * those needing a repaint. Visibility read during loading is held back until Loaded applies it,
 * followed by the action's values.
 */
#include "bars/model/items/uxBarItem.h"

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/services/uxBarMenuServices.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarScreenTips.h"
#include "bars/model/services/uxBarSelectionServices.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "controls/clObjectLinkHolder.h"
#include "controls/graphics/clImageLists.h"
#include "platform/classes/ComponentReader.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"

#include <algorithm>
#include <utility>

namespace bars {

const classes::TTypeInfo& ItemVisibleType()
{
    // Built on the first call and kept, so class information in other source files can use it
    // whatever the order in which their statics are initialised. The type functions below work the
    // same way.
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarItemVisible", {"ivNever", "ivInCustomizing", "ivAlways"});
    return type;
}

const classes::TTypeInfo& ItemAlignType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarItemAlign", {"iaLeft", "iaCenter", "iaRight", "iaClient"});
    return type;
}

const classes::TTypeInfo& ItemMergeKindType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarItemMergeKind", {"mkAdd", "mkMergeByCaption", "mkNone"});
    return type;
}

const classes::TTypeInfo& PaintStyleType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarPaintStyle", {"psStandard", "psCaption", "psCaptionInMenu", "psCaptionGlyph"});
    return type;
}

const classes::TTypeInfo& GlyphLayoutType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarGlyphLayout", {"glLeft", "glRight", "glTop", "glBottom"});
    return type;
}

namespace {

// Shared by all items and null until uxBarSetCustomizingEntryDrawer is called; BuildDisplayText
// draws nothing until then.
TuxBarCustomizingEntryDrawer customizingEntryDrawer = nullptr;

// The caption as a hint shows it: without its first "&" and its first "...".
std::string HintTextOf(std::string caption)
{
    // Only the first "&" goes, so "Save &As..." becomes "Save As" and "Cut && Paste" becomes "Cut
    // & Paste".
    if (auto at = caption.find('&'); at != std::string::npos) {
        caption.erase(at, 1);
    }
    if (auto at = caption.find("..."); at != std::string::npos) {
        caption.erase(at, 3);
    }
    return caption;
}

// Walks the links depth first, going into the links each linked item owns. Collections already
// visited are kept in seen, so menus that contain each other end the search instead of recursing
// for ever. Null links reach nothing.
bool LinksReachItem(const TuxBarItemLinks* links, const TuxBarItem* item, std::vector<const TuxBarItemLinks*>& seen)
{
    if (!links || std::ranges::find(seen, links) != seen.end()) {
        return false;
    }
    seen.push_back(links);
    for (int i = 0; i < links->Count(); ++i) {
        const TuxBarItem* linked = links->At(i)->Item();
        if (linked && (linked == item || LinksReachItem(linked->OwnedItemLinks(), item, seen))) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool uxBarLinksReachItem(const TuxBarItemLinks* links, const TuxBarItem* item)
{
    std::vector<const TuxBarItemLinks*> seen;
    return LinksReachItem(links, item, seen);
}

// --- Action link ---

TuxBarItemActionLink::TuxBarItemActionLink(TuxBarItem* client) : TActionLink(client), client_(client) {}

// Linked means that the base class agrees and that the values are still equal. Once the item is
// given a caption of its own, it stops following the action's caption and the caption is stored
// with the item. The other tests below follow this pattern.
bool TuxBarItemActionLink::IsCaptionLinked() const
{
    return TActionLink::IsCaptionLinked() && client_->GetCaption() == CustomAction()->Caption();
}

// Only buttons have a checked state, so for other items this is false.
bool TuxBarItemActionLink::IsCheckedLinked() const
{
    const auto* button = dynamic_cast<const TuxBarButton*>(client_);
    return button && TActionLink::IsCheckedLinked() && button->Down() == CustomAction()->Checked();
}

bool TuxBarItemActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && client_->GetEnabled() == CustomAction()->Enabled();
}

bool TuxBarItemActionLink::IsHelpContextLinked() const
{
    return TActionLink::IsHelpContextLinked() && client_->HelpContext() == CustomAction()->HelpContext();
}

// A hint derived from the caption counts as linked too, although its text may differ from the
// action's hint, so the action may still replace it.
bool TuxBarItemActionLink::IsHintLinked() const
{
    return TActionLink::IsHintLinked()
           && (client_->Hint() == CustomAction()->Hint() || client_->HintFollowsCaption());
}

bool TuxBarItemActionLink::IsImageIndexLinked() const
{
    return TActionLink::IsImageIndexLinked() && client_->GetImageIndex() == CustomAction()->ImageIndex();
}

bool TuxBarItemActionLink::IsShortCutLinked() const
{
    return TActionLink::IsShortCutLinked() && client_->ShortCut() == CustomAction()->ShortCut();
}

bool TuxBarItemActionLink::IsVisibleLinked() const
{
    if (!TActionLink::IsVisibleLinked()) {
        return false;
    }
    // While the item loads, SetVisible writes to the loaded value and leaves visible_ alone, so
    // the loaded value is the one to compare.
    const TuxBarItemVisible visible =
        client_->HasState(classes::csLoading) ? client_->LoadedVisible() : client_->Visible();
    return visible == uxBarVisibleToItemVisible(CustomAction()->Visible());
}

bool TuxBarItemActionLink::IsOnExecuteLinked() const
{
    // Only the code of the two handlers is compared, not the object they are bound to.
    return TActionLink::IsOnExecuteLinked() && client_->OnClick.Code() == Action()->OnExecute.Code();
}

// Like the setters below, this passes the action's value on only while the item still follows it,
// so a value set on the item itself survives a change of the action.
void TuxBarItemActionLink::SetCaption(const std::string& value)
{
    if (IsCaptionLinked()) {
        client_->SetCaption(value);
    }
}

void TuxBarItemActionLink::SetChecked(bool value)
{
    if (auto* button = dynamic_cast<TuxBarButton*>(client_); button && IsCheckedLinked()) {
        button->SetDown(value);
    }
}

void TuxBarItemActionLink::SetEnabled(bool value)
{
    if (IsEnabledLinked()) {
        client_->SetEnabled(value);
    }
}

void TuxBarItemActionLink::SetHelpContext(int value)
{
    if (IsHelpContextLinked()) {
        client_->SetHelpContext(value);
    }
}

void TuxBarItemActionLink::SetHint(const std::string& value)
{
    if (IsHintLinked()) {
        client_->SetHint(value);
    }
}

void TuxBarItemActionLink::SetImageIndex(int value)
{
    if (IsImageIndexLinked()) {
        client_->AssignImageIndex(value);
    }
}

void TuxBarItemActionLink::SetShortCut(gui::TShortCut value)
{
    if (IsShortCutLinked()) {
        client_->SetShortCut(value);
    }
}

void TuxBarItemActionLink::SetVisible(bool value)
{
    if (IsVisibleLinked()) {
        client_->SetVisible(uxBarVisibleToItemVisible(value));
    }
}

void TuxBarItemActionLink::SetOnExecute(gui::TNotifyEvent value)
{
    if (IsOnExecuteLinked()) {
        client_->OnClick = value;
    }
}

// --- Styles data ---

TuxBarItemStylesData::TuxBarItemStylesData(classes::TPersistent* owner, int slotCount, TChangeEvent onChange)
    : TclInterfacedPersistent(owner), slots_(std::size_t(slotCount)), onChange_(onChange)
{
}

TuxBarItemStylesData::~TuxBarItemStylesData()
{
    // Set first so that clearing the slots reports nothing to the owner, which is itself being
    // destroyed. Each slot still has to be cleared, or the styles would keep a dangling observer.
    destroying_ = true;
    for (Slot& slot : slots_) {
        SetStyle(int(&slot - slots_.data()), nullptr);
    }
}

void TuxBarItemStylesData::SetSlotCount(int count)
{
    // Slots about to be cut off are cleared first, so that their styles are no longer observed on
    // their behalf. Slots added by growing start empty.
    for (int slot = count; slot < SlotCount(); ++slot) {
        SetStyle(slot, nullptr);
    }
    slots_.resize(std::size_t(count));
}

editors::TclStyle* TuxBarItemStylesData::Style(int slot) const
{
    return slot >= 0 && slot < SlotCount() ? slots_[std::size_t(slot)].style : nullptr;
}

void TuxBarItemStylesData::SetStyle(int slot, editors::TclStyle* style)
{
    if (slot < 0 || slot >= SlotCount() || slots_[std::size_t(slot)].style == style) {
        return;
    }
    Slot& target = slots_[std::size_t(slot)];
    // The snapshot taken when the old style was last looked at is the base of the comparison, not
    // the old style's values now.
    const TuxBarItemStyleSnapshot before = target.snapshot;
    editors::TclStyle* old = target.style;
    target.style = style;
    target.snapshot = SnapshotOf(style);
    // Both calls count uses in the slots, so they must come after target.style is replaced. A
    // style moved out of its last slot is then found nowhere and loses its observer.
    StopListening(old);
    Listen(style);
    if (const TuxBarStyleChangeKind kind = ChangeBetween(before, target.snapshot); !destroying_ && kind != sckNone) {
        Report(kind);
    }
}

// Decides how much work a change needs. With the font bit assigned before or now, a height going
// from -11 to -13 gives sckStructure. Without that bit the same difference is ignored, and only a
// differing colour or text colour gives sckDrawing.
TuxBarStyleChangeKind TuxBarItemStylesData::ChangeBetween(const TuxBarItemStyleSnapshot& before,
                                                         const TuxBarItemStyleSnapshot& now)
{
    // A font counts only where a style assigns one; otherwise the item's own font is drawn.
    const bool fontInvolved = ((before.assigned | now.assigned) & editors::StyleValueBit(editors::svFont)) != 0;
    const bool fontDiffers = now.fontHeight != before.fontHeight || now.fontOrientation != before.fontOrientation
                             || now.fontPitch != before.fontPitch || now.fontStyle != before.fontStyle
                             || now.fontCharset != before.fontCharset || now.fontName != before.fontName;
    if (fontInvolved && fontDiffers) {
        return sckStructure;
    }
    return now.color != before.color || now.textColor != before.textColor ? sckDrawing : sckNone;
}

void TuxBarItemStylesData::Listen(editors::TclStyle* style)
{
    if (!style) {
        return;
    }
    // Each distinct style hears of this object once, however many slots refer to it.
    int uses = 0;
    for (const Slot& slot : slots_) {
        uses += slot.style == style ? 1 : 0;
    }
    // The slot was filled before this call, so a count of 1 means the style is new here, while 2
    // or more means it is already observed.
    if (uses == 1) {
        style->AddObserver(this);
    }
}

void TuxBarItemStylesData::StopListening(editors::TclStyle* style)
{
    if (!style) {
        return;
    }
    // Another slot still refers to the style, so its changes must go on arriving.
    for (const Slot& slot : slots_) {
        if (slot.style == style) {
            return;
        }
    }
    style->RemoveObserver(this);
}

TuxBarItemStyleSnapshot TuxBarItemStylesData::SnapshotOf(const editors::TclStyle* style)
{
    TuxBarItemStyleSnapshot snapshot;
    if (!style) {
        return snapshot;
    }
    snapshot.assigned = style->AssignedValues();
    // Colours are resolved to RGB before they are kept, so two colour identifiers that stand for
    // the same RGB value count as no change.
    snapshot.color = gui::TColor(gui::ColorToRGB(style->Color()));
    snapshot.textColor = gui::TColor(gui::ColorToRGB(style->TextColor()));
    if (const gui::TFont* font = style->Font()) {
        snapshot.fontHeight = font->Height();
        snapshot.fontOrientation = font->LogFont().lfOrientation;
        snapshot.fontPitch = int(font->Pitch());
        snapshot.fontStyle = int(font->Style());
        snapshot.fontCharset = int(font->Charset());
        // At most 31 characters are kept, so font names that differ only after that count as
        // equal.
        snapshot.fontName = font->Name().substr(0, 31);
    }
    return snapshot;
}

// One style may fill several slots, yet the owner hears of the change once, with the strongest
// kind found. If slot 0 gives sckDrawing and slot 1 gives sckStructure, sckStructure is reported.
// Snapshots are renewed first, so the next change is measured from here.
void TuxBarItemStylesData::ObservedStyleChanged(editors::TclCustomStyle* sender)
{
    TuxBarStyleChangeKind kind = sckNone;
    for (Slot& slot : slots_) {
        if (slot.style != sender) {
            continue;
        }
        const TuxBarItemStyleSnapshot now = SnapshotOf(slot.style);
        const TuxBarStyleChangeKind change = ChangeBetween(slot.snapshot, now);
        if (change == sckStructure || (change == sckDrawing && kind == sckNone)) {
            kind = change;
        }
        slot.snapshot = now;
    }
    if (kind != sckNone) {
        Report(kind);
    }
}

// Forgets the style in each slot without reporting a change. The empty snapshot makes a style set
// later compare with no style at all.
void TuxBarItemStylesData::ObservedStyleRemoved(editors::TclCustomStyle* sender)
{
    for (Slot& slot : slots_) {
        if (slot.style == sender) {
            slot.style = nullptr;
            slot.snapshot = {};
        }
    }
}

// Opens a block of changes that are reported together. Blocks nest, and only the outermost one
// clears what is pending.
void TuxBarItemStylesData::BeginChange()
{
    if (lockCount_++ == 0) {
        pending_ = sckNone;
    }
}

void TuxBarItemStylesData::EndChange()
{
    // An EndChange without a BeginChange is ignored. The pending kind is cleared before the
    // report, so a handler that opens a block of its own starts afresh.
    if (lockCount_ > 0 && --lockCount_ == 0 && pending_ != sckNone) {
        const TuxBarStyleChangeKind kind = pending_;
        pending_ = sckNone;
        Report(kind);
    }
}

void TuxBarItemStylesData::Report(TuxBarStyleChangeKind kind)
{
    if (lockCount_ > 0) {
        // A pending sckStructure is never weakened: sckDrawing, sckStructure, sckDrawing in one
        // block ends as a single sckStructure.
        if (pending_ != sckStructure) {
            pending_ = kind;
        }
        return;
    }
    if (onChange_) {
        onChange_(kind);
    }
}

// --- Item ---

const classes::TClassInfo& TuxBarItem::StaticClass()
{
    using T = TuxBarItem;
    // The Stored functions leave out values the item still takes from its action, so the stored
    // data holds only what is the item's own.
    static const classes::TClassInfo info("TuxBarItem", &TuxBarComponent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("Action", &T::Action, &T::SetAction)
            .Property("Align", ItemAlignType(), &T::Align, &T::SetAlign)
            .Default(iaLeft)
            .Property("Caption", &T::Caption, &T::SetCaption)
            .Stored(&T::IsCaptionStored)
            .Property("Category", &T::Category, &T::SetCategory)
            .Property("Description", &T::Description, &T::SetDescription)
            .Property("Enabled", &T::Enabled, &T::SetEnabled)
            .Default(1)
            .Stored(&T::IsEnabledStored)
            .Property("HelpContext", &T::HelpContext, &T::SetHelpContext)
            .Default(0)
            .Stored(&T::IsHelpContextStored)
            .Property("Hint", &T::Hint, &T::SetHint)
            .Stored(&T::IsHintStored)
            .Property("KeyTip", &T::KeyTip, &T::SetKeyTip)
            .Property("MergeKind", ItemMergeKindType(), &T::MergeKind, &T::SetMergeKind)
            .Default(mkAdd)
            .Property("MergeOrder", &T::MergeOrder, &T::SetMergeOrder)
            .Default(0)
            .Property("Style", &T::Style, &T::SetStyle)
            .Property("ScreenTip", &T::ScreenTip, &T::SetScreenTip)
            .Property("Visible", ItemVisibleType(), &T::Visible, &T::SetVisible)
            .Default(ivAlways)
            .Stored(&T::IsVisibleStored)
            .Property("OnDestroy", classes::NotifyEventType(), &T::OnDestroy);
    });
    return info;
}

TuxBarItem::TuxBarItem(classes::TComponent* owner)
    : TuxBarComponent(owner),
      glyph_(uxBarCreateNotifyingBitmap(classes::TNotifyEvent::Of<&TuxBarItem::GlyphChanged>(this))),
      largeGlyph_(uxBarCreateNotifyingBitmap(classes::TNotifyEvent::Of<&TuxBarItem::LargeGlyphChanged>(this))),
      stylesData_(std::make_unique<TuxBarItemStylesData>(
          this, 1, TuxBarItemStylesData::TChangeEvent::Of<&TuxBarItem::StyleChanged>(this)))
{
    // An owner without a manager of its own gets the first manager in the global list. With no
    // manager at all the item stands alone, and the methods below have to allow for a null
    // manager.
    TuxBarManager* manager = uxBarManagerOwnedBy(owner);
    if (!manager && uxBarManagerList()) {
        manager = uxBarManagerList()->GetManager(0);
    }
    SetBarManager(manager);
    if (manager) {
        manager->ItemList()->Add(this);
    }
}

TuxBarItem::~TuxBarItem()
{
    // Runs while the members are still alive, because links being deleted call back into the item.
    // Object links are invalidated afterwards, which is how Click learns that the item has gone.
    BeforeDestruction();
    controls::clInvalidateObjectLinks(this);
}

void TuxBarItem::BeforeDestruction()
{
    // The handler runs first, while the item still has its links and its manager.
    if (OnDestroy) {
        OnDestroy(this);
    }
    TuxBarManager* manager = OwningBarManager();
    // An item that goes before it has loaded (a read that failed) keeps the manager's bars waiting no more.
    ReleaseWaitingBars(manager);
    // The lock gathers the removal of several links into one update. A manager that is being
    // destroyed itself is not locked.
    const bool lock = manager && !manager->IsDestroying() && !links_.empty();
    const UpdateBracket update(
        [&] {
            if (lock) {
                manager->LockUpdate();
            }
        },
        [&] {
            if (lock) {
                manager->UnlockUpdate();
            }
        });
    // A link leaves the item's list as it goes.
    while (!links_.empty()) {
        delete links_.back();
    }
}

// While the user customizes, an item in a category reports itself enabled whatever enabled_ says.
// At design time the real value is reported. Code that needs the stored state, such as Assign,
// reads the field instead.
bool TuxBarItem::GetEnabled() const
{
    TuxBarManager* manager = OwningBarManager();
    if (manager && manager->IsCustomizing() && !manager->IsDesigning() && category_ >= 0) {
        return true;
    }
    return enabled_;
}

void TuxBarItem::SetEnabled(bool value)
{
    if (enabled_ != value) {
        enabled_ = value;
        if (!HasState(classes::csLoading)) {
            EnabledChanged();
        }
    }
}

void TuxBarItem::SetVisible(TuxBarItemVisible value)
{
    // Only remembered here; visible_ keeps its value until Loaded passes the loaded one in again.
    if (HasState(classes::csLoading)) {
        loadedVisible_ = value;
        return;
    }
    if (visible_ != value) {
        visible_ = value;
        VisibleChanged();
    }
}

// An item that has links may be deleted without asking. Only an item with no links and with a
// manager depends on the manager's answer.
bool TuxBarItem::CanBeDeleted() const
{
    return !links_.empty() || !OwningBarManager() || OwningBarManager()->CanDeleteComponent(const_cast<TuxBarItem*>(this));
}

void TuxBarItem::AddToOwnerList(TuxObjectList& list) const
{
    if (OwningBarManager()) {
        list.AddUnique(OwningBarManager()->Owner());
    }
}

void TuxBarItem::BuildDisplayText(gui::TCanvas* canvas, const win::RECT& rect, bool selected)
{
    if (customizingEntryDrawer) {
        customizingEntryDrawer(this, canvas, rect, selected);
    }
}

void uxBarSetCustomizingEntryDrawer(TuxBarCustomizingEntryDrawer drawer) { customizingEntryDrawer = drawer; }

// Fills in only the values the style really assigns. The others keep their defaults, as they all
// do for an empty slot or a slot out of range.
TuxBarItemStyleValues TuxBarItem::GetStyleValues(int slot) const
{
    TuxBarItemStyleValues values;
    const editors::TclStyle* style = stylesData_->Style(slot);
    if (!style) {
        return values;
    }
    const auto has = [&](editors::TclStyleValue value) {
        return (style->AssignedValues() & editors::StyleValueBit(value)) != 0;
    };
    if (has(editors::svBitmap)) {
        values.bitmap = style->Bitmap();
    }
    if (has(editors::svColor)) {
        values.color = style->Color();
    }
    if (has(editors::svFont)) {
        values.font = style->Font();
    }
    if (has(editors::svTextColor)) {
        values.textColor = style->TextColor();
    }
    return values;
}

int TuxBarItem::ImageKind() const
{
    if (!HasState(classes::csDesigning)) {
        return 537;
    }
    // At design time the link entries apply once a customizing popup was opened on a link; before, only
    // what the designer itself offers.
    TuxBarDesignController* design = uxBarDesignControllerInstance();
    return design && design->HasCustomizingLink() ? 3807 : 2;
}

void TuxBarItem::SetItemWidth(int value)
{
    // Negative widths are ignored and leave the old width in place.
    if (value >= 0 && value != width_) {
        width_ = value;
        WidthChanged();
    }
}

bool TuxBarItem::CanBePlacedOn(int, std::string& errorText) const
{
    // Cleared so that the caller finds no text left from an earlier question. Here every place is
    // accepted.
    errorText.clear();
    return true;
}

void TuxBarItem::FillBackground(gui::TCanvas* canvas, const win::RECT& rect) const
{
    canvas->Brush()->SetColor(gui::clWindow);
    canvas->FillRect(rect);
}

const classes::TClassInfo* TuxBarItem::GetControlClass(bool) const
{
    TuxBarItemList* registry = uxBarItemClassRegistry();
    return registry ? registry->ItemControlClassOf(ClassType()) : nullptr;
}

bool TuxBarItem::CanSelect(TuxBarItemLink*) const
{
    return GetEnabled();
}

// The item's own shortcut is tried first, then those of the links it owns. A disabled item answers
// false before either, so shortcuts inside a disabled menu do not run through it.
bool TuxBarItem::HandleEnabledAction(gui::TShortCut shortCut)
{
    if (!GetEnabled()) {
        return false;
    }
    if (AcceptsDirectClick() && shortCut == shortCut_) {
        DirectClick();
        // Returns without touching the item again, as a click handler may have freed it.
        return true;
    }
    if (TuxBarItemLinks* links = OwnedItemLinks()) {
        return links->ExecuteShortCut(shortCut);
    }
    return false;
}

void TuxBarItem::NotifyLinksA()
{
    for (TuxBarItemControl* control : LinkControls()) {
        uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::View);
    }
}

void TuxBarItem::WriteImageIndex(int value)
{
    if (imageIndex_ != value) {
        imageIndex_ = value;
        ImageChanged();
    }
}

void TuxBarItem::WriteLargeImageIndex(int value)
{
    if (largeImageIndex_ != value) {
        largeImageIndex_ = value;
        LargeImageChanged();
    }
}

void TuxBarItem::RefreshLinkControls()
{
    for (TuxBarItemControl* control : LinkControls()) {
        uxBarPainting().RefreshItemControl(control);
    }
}

// Rebuilds each bar that shows the item, limited to the kinds given. An item with three links on
// one bar makes that bar rebuild once, since rebuilt remembers the bars already done.
void TuxBarItem::ApplyStateChange(TuxBarControlKinds kinds)
{
    std::vector<TCustomuxBarControl*> rebuilt;
    for (TuxBarItemControl* control : LinkControls()) {
        TCustomuxBarControl* bar = uxBarLinkControls().ParentBarControl(control);
        if (!bar || std::ranges::find(rebuilt, bar) != rebuilt.end()) {
            continue;
        }
        // An active menu in which this very control is selected is left alone, so that the menu is
        // not rebuilt around the user's selection.
        if ((kinds & uxBarLinkControls().RebuildKindOf(bar)) == 0
            || (uxBarMenus().IsActive(bar) && uxBarSelection().IsSelected(control))) {
            continue;
        }
        rebuilt.push_back(bar);
        uxBarPainting().InvalidateAll(bar);
    }
}

void TuxBarItem::CaptionChanged()
{
    // Links with a caption of their own are passed over, since the item's caption does not show
    // there. Glyph and width changes skip links in the same way.
    for (TuxBarItemControl* control : LinkControls(UserDefineBit(udCaption))) {
        uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::Caption);
    }
    FireChangeNotifies();
}

void TuxBarItem::EnabledChanged()
{
    for (TuxBarItemControl* control : LinkControls()) {
        uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::Enabled);
    }
    // Lists that mirror the item (an application menu's command button) follow its state too.
    FireChangeNotifies();
}

void TuxBarItem::ImageChanged()
{
    for (TuxBarItemControl* control : LinkControls(UserDefineBit(udGlyph))) {
        uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::Glyph);
    }
    FireChangeNotifies();
}

void TuxBarItem::HotImageChanged()
{
    for (TuxBarItemControl* control : LinkControls()) {
        uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::HotGlyph);
    }
}

void TuxBarItem::LargeImageChanged()
{
    for (TuxBarItemControl* control : LinkControls()) {
        uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::LargeGlyph);
    }
    FireChangeNotifies();
}

void TuxBarItem::ApplyChangeAndNotify()
{
    ApplyStateChange(bckSubMenus);
    FireChangeNotifies();
}

// Brings the links in line with the new visibility, under the manager's update lock. At design
// time, or without a manager, nothing is done and no notification is fired.
void TuxBarItem::VisibleChanged()
{
    TuxBarManager* manager = OwningBarManager();
    if (HasState(classes::csDesigning) || !manager) {
        return;
    }
    const UpdateBracket update([&] { manager->LockUpdate(); },
                               [&] {
                                   // Listeners are told after the lock is released, not in the
                                   // middle of the update.
                                   manager->UnlockUpdate(true);
                                   FireChangeNotifies();
                               });
    {
        const bool shown = IsShownInCurrentMode();
        // A copy, so that links added to or removed from the item during these calls do not upset
        // the iteration.
        const std::vector<TuxBarItemLink*> links = links_;
        for (TuxBarItemLink* link : links) {
            // A container's link that stepped aside for its content stands in no collection meanwhile.
            if (!link->Collection()) {
                continue;
            }
            // The collection's shown lists are renewed before any control is created or told of
            // the change.
            link->Collection()->RebuildShownLists();
            if (shown) {
                link->MarkRecentlyUsed(false);
                if (!link->Control()) {
                    link->CreateItemControl();
                }
                if (TuxBarItemControl* control = link->Control()) {
                    uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::Visible);
                }
            } else {
                link->MarkLeastRecentlyUsed();
                if (TuxBarItemControl* control = link->Control()) {
                    // The control hears of the change before it is freed; after FreeItemControl
                    // there would be nothing left to tell.
                    uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::Visible);
                    link->FreeItemControl();
                }
            }
        }
    }
}

void TuxBarItem::WidthChanged()
{
    for (TuxBarItemControl* control : LinkControls(UserDefineBit(udWidth))) {
        uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::Width);
    }
}

// Despite the general name this looks at the caption alone: true when the caption does not come
// from an action.
bool TuxBarItem::IsOwnValue() const
{
    return !actionLink_ || !actionLink_->IsCaptionLinked();
}

bool TuxBarItem::HintFollowsCaption() const
{
    // A sub-item's caption names its menu, which its hint need not describe; a button that drops a menu
    // is still a command whose hint says what it does.
    if (checkingDefaults_ || dynamic_cast<const TCustomuxBarSubItem*>(this)) {
        return false;
    }
    // Only the short part of the hint, before "|", is compared. Caption "&Open..." and hint
    // "Open|Opens a file" match, because both give "Open". An empty hint follows as well.
    return hint_.empty() || gui::GetShortHint(hint_) == HintTextOf(caption_);
}

void TuxBarItem::SetCaption(const std::string& value)
{
    if (caption_ == value) {
        return;
    }
    // Has to be asked before caption_ changes, because the answer compares the hint with the old
    // caption.
    const bool hintFollows = HintFollowsCaption();
    caption_ = value;
    if (HasState(classes::csLoading)) {
        return;
    }
    if (hintFollows) {
        // The long part of the hint is kept: a change from "&Open..." to "&Load..." turns
        // "Open|Opens a file" into "Load|Opens a file".
        const auto bar = hint_.find('|');
        hint_ = HintTextOf(value) + (bar == std::string::npos ? std::string() : hint_.substr(bar));
    }
    CaptionChanged();
}

gui::TCustomImageList* TuxBarItem::ManagerImages() const
{
    return OwningBarManager() ? OwningBarManager()->Images() : nullptr;
}

// Copies the action's values into the item. With checkDefaults a value is taken only where the
// item still has its default, so what was set or read for the item wins. Without it the action
// overwrites everything listed here.
void TuxBarItem::ActionChange(classes::TObject* sender, bool checkDefaults)
{
    auto* action = dynamic_cast<gui::TCustomAction*>(sender);
    if (!action) {
        return;
    }
    // While this is held the hint does not follow the caption. Otherwise SetCaption could fill an
    // empty hint with the caption's text, and the test for an empty hint below would then refuse
    // the action's own hint.
    const FlagHold checking(checkingDefaults_);
    {
        if (!checkDefaults || caption_.empty()) {
            SetCaption(action->Caption());
        }
        // With checkDefaults a button that is already down stays down, as up is the default state.
        if (auto* button = dynamic_cast<TuxBarButton*>(this); button && !(checkDefaults && button->Down())) {
            button->SetDown(action->Checked());
        }
        if (!checkDefaults || enabled_) {
            SetEnabled(action->Enabled());
        }
        if (!checkDefaults || helpContext_ == 0) {
            helpContext_ = action->HelpContext();
        }
        if (!checkDefaults || hint_.empty()) {
            hint_ = action->Hint();
        }
        if (!checkDefaults || GetImageIndex() == -1) {
            AssignImageIndex(action->ImageIndex());
        }
        if (!checkDefaults || shortCut_ == 0) {
            SetShortCut(action->ShortCut());
        }
        if (!checkDefaults || visible_ == ivAlways) {
            SetVisible(uxBarVisibleToItemVisible(action->Visible()));
        }
        if (!checkDefaults || !OnClick) {
            // Taking over the action's handler is what lets DoClick see later that the click
            // belongs to the action.
            OnClick = action->OnExecute;
        }
    }
}

void TuxBarItem::DirectClick()
{
    if (AcceptsDirectClick()) {
        Click();
    }
}

// The manager hears of the click first, then the item's own handling follows. Nothing happens
// while GetEnabled is false.
void TuxBarItem::Click()
{
    if (!GetEnabled()) {
        return;
    }
    // A handler may free the item (or its manager): the link tells whether there is still an item to go on with.
    const controls::TclObjectLinkHolder alive(this);
    try {
        if (TuxBarManager* manager = OwningBarManager()) {
            manager->DoClickItem(this);
        }
        if (alive) {
            DoClick();
        }
    } catch (...) {
        // Whatever a handler throws ends here, as the application shows it; the item may be gone by now.
        if (gui::Application()) {
            gui::Application()->HandleException(alive.Get());
        }
    }
}

void TuxBarItem::DoClick()
{
    // A handler that differs from the action's runs in place of the action. If both are the same,
    // the action is executed instead, so the handler is not called once directly and again by the
    // action. Actions do not run at design time.
    gui::TBasicAction* action = Action();
    if (OnClick && (!action || OnClick != action->OnExecute)) {
        OnClick(this);
    } else if (!HasState(classes::csDesigning) && actionLink_) {
        actionLink_->Execute(this);
    }
}

TuxBarItemLink* TuxBarItem::GetLink(int index) const
{
    return index >= 0 && index < LinkCount() ? links_[std::size_t(index)] : nullptr;
}

TuxBarItemLink* TuxBarItem::GetActiveLink() const
{
    for (TuxBarItemLink* link : links_) {
        if (link->Control() && uxBarSelection().IsActive(link->Control())) {
            return link;
        }
    }
    return nullptr;
}

// The link selected in the designer counts if it belongs to this item. Otherwise the first link is
// taken, which is null when the item has none.
TuxBarItemLink* TuxBarItem::CurrentLink() const
{
    if (TuxBarManager* manager = OwningBarManager()) {
        if (TuxBarItemLink* link = manager->SelectedDesignLink(); uxBarItemOfLink(link) == this) {
            return link;
        }
    }
    return GetLink(0);
}

void TuxBarItem::AddLink(TuxBarItemLink* link)
{
    links_.push_back(link);
}

void TuxBarItem::RemoveLink(TuxBarItemLink* link)
{
    // The link is only taken out of the list, not deleted. clickLink_ must be cleared with it, or
    // it would point to a link that is going away.
    std::erase(links_, link);
    if (clickLink_ == link) {
        clickLink_ = nullptr;
    }
}

// An ivAlways item that is not available still shows while customizing, so that it can be reached
// there. ivInCustomizing shows while customizing or designing, and ivNever in neither.
bool TuxBarItem::IsShownInCurrentMode() const
{
    TuxBarManager* manager = OwningBarManager();
    const bool customizing = manager && manager->IsCustomizing();
    switch (visible_) {
    case ivAlways:
        return IsAvailable() || customizing;
    case ivInCustomizing:
        return manager && manager->IsCustomizingOrDesigning();
    case ivNever:
        break;
    }
    return false;
}

bool TuxBarItem::HasImageListGlyph() const
{
    return controls::clImageListHasIndex(ManagerImages(), GetImageIndex());
}

void TuxBarItem::DesignerDblClick()
{
    if (OwningBarManager()) {
        OwningBarManager()->DesignerEditItem(this);
    }
}

gui::TBasicAction* TuxBarItem::Action() const
{
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TuxBarItem::SetAction(gui::TBasicAction* value)
{
    if (value == Action()) {
        return;
    }
    if (!value) {
        // Only the connection goes; the values taken from the action stay in the item.
        actionLink_.reset();
        return;
    }
    TuxBarManager* manager = OwningBarManager();
    // An action that is still loading may not have its final values, so ActionChange then fills in
    // only defaults. The designer lock keeps this from marking the form as modified.
    const bool loading = value->HasState(classes::csLoading);
    const bool lock = loading && manager;
    const UpdateBracket designerLock(
        [&] {
            if (lock) {
                manager->LockDesignerModified(true);
            }
        },
        [&] {
            if (lock) {
                manager->LockDesignerModified(false);
            }
        });
    if (!actionLink_) {
        actionLink_ = std::make_unique<TuxBarItemActionLink>(this);
    }
    actionLink_->SetAction(value);
    actionLink_->OnChange = classes::TNotifyEvent::Of<&TuxBarItem::ActionLinkChanged>(this);
    ActionChange(value, loading);
    // Asks for word when the action is freed; Notification then drops the link.
    value->FreeNotification(this);
}

void TuxBarItem::ActionLinkChanged(classes::TObject* sender)
{
    // Here the action has changed after being assigned, so all its values are taken, not only
    // those missing.
    if (sender == Action()) {
        ActionChange(sender, false);
    }
}

void TuxBarItem::SetAlign(TuxBarItemAlign value)
{
    if (align_ != value) {
        align_ = value;
        ApplyStateChange(bckAll);
    }
}

// While loading the index is stored unchecked. Later an index that is invalid or unchanged is
// ignored, and so is the call when there is no manager.
void TuxBarItem::SetCategory(int value)
{
    TuxBarManager* manager = OwningBarManager();
    if (HasState(classes::csLoading)) {
        category_ = value;
        return;
    }
    if (!manager || !manager->Categories()->ValidCategoryIndex(value) || value == category_) {
        return;
    }
    // Behind the last item of the new category, in the manager's item order.
    const int current = manager->ItemList()->IndexOf(this);
    int last = -1;
    for (int i = 0; i < manager->GetItemCount(); ++i) {
        if (manager->GetItemAt(i) != this && manager->GetItemAt(i)->Category() == value) {
            last = i;
        }
    }
    category_ = value;
    if (last >= 0) {
        // Moving an item forward takes it out from before the target, so the others slide down by
        // one. From 1 with the last at 3 the target is 3; from 4 with the last at 1 it is 2. In an
        // empty category the item keeps its place.
        manager->MoveItem(current, last < current ? last + 1 : last);
    }
    FireChangeNotifies();
}

void TuxBarItem::SetDescription(const std::string& value)
{
    if (description_ != value) {
        description_ = value;
        FireChangeNotifies();
    }
}

void TuxBarItem::SetScreenTip(TuxBarScreenTip* value)
{
    if (screenTip_ == value) {
        return;
    }
    // The notification is exchanged along with the pointer, so the item hears of the removal of
    // the screen tip it now refers to and can clear the pointer.
    if (screenTip_) {
        screenTip_->RemoveFreeNotification(this);
    }
    screenTip_ = value;
    if (value) {
        value->FreeNotification(this);
    }
}

void TuxBarItem::SetShortCut(gui::TShortCut value)
{
    if (shortCut_ != value) {
        shortCut_ = value;
        if (!HasState(classes::csLoading)) {
            ApplyChangeAndNotify();
        }
    }
}

void TuxBarItem::SetGlyph(gui::TBitmap* value)
{
    // The picture is assigned into the bitmap the item owns. The bitmap's change event then leads
    // to GlyphChanged, so no notification is needed here.
    glyph_->Assign(value);
}

void TuxBarItem::SetLargeGlyph(gui::TBitmap* value)
{
    largeGlyph_->Assign(value);
}

void TuxBarItem::SetShowCaption(bool value)
{
    if (showCaption_ != value) {
        showCaption_ = value;
        if (!HasState(classes::csLoading)) {
            ApplyStateChange(bckAll);
        }
    }
}

void TuxBarItem::SetGlyphLayout(TuxBarGlyphLayout value)
{
    if (glyphLayout_ != value) {
        glyphLayout_ = value;
        ApplyStateChange(bckAll);
    }
}

void TuxBarItem::SetPaintStyle(TuxBarPaintStyle value)
{
    if (paintStyle_ != value) {
        paintStyle_ = value;
        if (!HasState(classes::csLoading)) {
            PaintStyleChanged();
        }
    }
}

int TuxBarItem::Index() const
{
    return OwningBarManager() ? OwningBarManager()->ItemList()->IndexOf(const_cast<TuxBarItem*>(this)) : -1;
}

void TuxBarItem::SetIndex(int value)
{
    const int current = Index();
    // An index of 0 or more implies a manager, so it is used without a further test. Targets out
    // of range are ignored.
    if (current >= 0 && value >= 0 && value < OwningBarManager()->GetItemCount() && value != current) {
        OwningBarManager()->MoveItem(current, value);
    }
}

void TuxBarItem::Assign(const classes::TPersistent* source)
{
    const auto* item = dynamic_cast<const TuxBarItem*>(source);
    if (!item) {
        TuxBarComponent::Assign(source);
        return;
    }
    // The action comes first because attaching it copies its values into this item; the
    // assignments below then put the source's own values over them. Links are not copied.
    SetAction(item->Action());
    SetAlign(item->align_);
    SetCaption(item->caption_);
    SetCategory(item->category_);
    SetDescription(item->description_);
    SetEnabled(item->enabled_);
    helpContext_ = item->helpContext_;
    // Set after the caption, since SetCaption may rewrite the hint.
    hint_ = item->hint_;
    keyTip_ = item->keyTip_;
    mergeKind_ = item->mergeKind_;
    SetMergeOrder(item->mergeOrder_);
    SetStyle(item->Style());
    SetScreenTip(item->screenTip_);
    SetVisible(item->visible_);
    data_ = item->data_;
    SetGlyph(item->glyph_.get());
    WriteImageIndex(item->imageIndex_);
    SetLargeGlyph(item->largeGlyph_.get());
    WriteLargeImageIndex(item->largeImageIndex_);
    SetShortCut(item->shortCut_);
    OnClick = item->OnClick;
}

void TuxBarItem::AssignTo(classes::TPersistent* dest) const
{
    auto* action = dynamic_cast<gui::TCustomAction*>(dest);
    if (!action) {
        TuxBarComponent::AssignTo(dest);
        return;
    }
    action->SetCaption(caption_);
    if (const auto* button = dynamic_cast<const TuxBarButton*>(this)) {
        action->SetChecked(button->Down());
    }
    action->SetEnabled(enabled_);
    action->SetHelpContext(helpContext_);
    action->SetHint(hint_);
    action->SetImageIndex(GetImageIndex());
    action->SetShortCut(shortCut_);
    // An action's visibility is only true or false. ivAlways becomes true and ivNever false, while
    // ivInCustomizing has no counterpart and leaves the action as it is.
    if (visible_ != ivInCustomizing) {
        action->SetVisible(visible_ == ivAlways);
    }
    action->OnExecute = OnClick;
}

classes::TComponent* TuxBarItem::GetParentComponent() const
{
    return HasParent() ? OwningBarManager() : nullptr;
}

// Moves the item to another manager. Null, other components and the present manager are ignored,
// and during loading ReadState does this work instead.
void TuxBarItem::SetParentComponent(classes::TComponent* value)
{
    if (HasState(classes::csLoading)) {
        return;
    }
    if (auto* manager = dynamic_cast<TuxBarManager*>(value); manager && manager != OwningBarManager()) {
        if (OwningBarManager()) {
            // Done before SetBarManager, after which the old manager could no longer be reached
            // from here.
            OwningBarManager()->ItemList()->Remove(this);
        }
        SetBarManager(manager);
        manager->ItemList()->Add(this);
        BarManagerChanged();
    }
}

void TuxBarItem::ReadState(classes::TReader& reader)
{
    TuxBarComponent::ReadState(reader);
    // SetParentComponent does nothing while the item loads, so an item read as a manager's child
    // is moved to that manager here.
    if (auto* manager = dynamic_cast<TuxBarManager*>(reader.Parent()); manager && manager != OwningBarManager()) {
        if (OwningBarManager()) {
            OwningBarManager()->ItemList()->Remove(this);
        }
        SetBarManager(manager);
        manager->ItemList()->Add(this);
        BarManagerChanged();
    }
}

void TuxBarItem::SetName(const std::string& name)
{
    TuxBarComponent::SetName(name);
    // An empty name at design time is not passed on to listeners.
    if (!(HasState(classes::csDesigning) && name.empty())) {
        FireChangeNotifies();
    }
}

// Each of these is true when the value has to be stored with the item: it has no action, or it no
// longer follows the action in that value. Linked values are left out because Loaded takes them
// from the action again.
bool TuxBarItem::IsCaptionStored() const { return !actionLink_ || !actionLink_->IsCaptionLinked(); }
bool TuxBarItem::IsEnabledStored() const { return !actionLink_ || !actionLink_->IsEnabledLinked(); }
bool TuxBarItem::IsHelpContextStored() const { return !actionLink_ || !actionLink_->IsHelpContextLinked(); }
bool TuxBarItem::IsHintStored() const { return !actionLink_ || !actionLink_->IsHintLinked(); }
bool TuxBarItem::IsImageIndexStored() const { return !actionLink_ || !actionLink_->IsImageIndexLinked(); }
bool TuxBarItem::IsShortCutStored() const { return !actionLink_ || !actionLink_->IsShortCutLinked(); }
bool TuxBarItem::IsVisibleStored() const { return !actionLink_ || !actionLink_->IsVisibleLinked(); }
bool TuxBarItem::IsOnClickStored() const { return !actionLink_ || !actionLink_->IsOnExecuteLinked(); }

void TuxBarItem::ReleaseWaitingBars(TuxBarManager* manager)
{
    // The flag is cleared as it is tested, so the manager's ItemLoaded is called once even though
    // both Loaded and BeforeDestruction come here. Without a manager the flag stays as it is.
    if (manager && std::exchange(keepsBarsWaiting_, false)) {
        manager->ItemLoaded();
    }
}

void TuxBarItem::Loaded()
{
    TuxBarComponent::Loaded();
    TuxBarManager* manager = OwningBarManager();
    // Runs when Loaded is left, also when OnCreate throws, so the bars are not kept waiting by a
    // failing handler.
    const UpdateBracket release([this, manager] { ReleaseWaitingBars(manager); });
    {
        // The visibility read while loading takes effect once the item is whole; its manager, loaded before
        // it, found it still loading.
        if (loadedVisible_ != visible_) {
            SetVisible(loadedVisible_);
        }
        if (Action()) {
            // Values read from the form win, and the action fills in only what is still at its
            // default. This comes after the loaded visibility is applied, because it tests
            // visible_.
            ActionChange(Action(), true);
        }
        if (OnCreate) {
            OnCreate(this);
        }
    }
}

void TuxBarItem::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TuxBarComponent::Notification(component, operation);
    if (operation != classes::TOperation::Remove) {
        return;
    }
    // Comparing with the current action means that the removal of one assigned earlier changes
    // nothing.
    if (component == Action()) {
        SetAction(nullptr);
    }
    if (component == screenTip_) {
        screenTip_ = nullptr;
    }
}

// Collects the controls that exist at this moment, leaving out links whose own user settings match
// any of the given bits. A mask of 0 leaves out none, and links without a control add nothing.
std::vector<TuxBarItemControl*> TuxBarItem::LinkControls(std::uint8_t ownUserValues) const
{
    std::vector<TuxBarItemControl*> controls;
    for (TuxBarItemLink* link : links_) {
        if ((link->UserDefine() & ownUserValues) != 0) {
            continue;
        }
        if (TuxBarItemControl* control = link->Control()) {
            controls.push_back(control);
        }
    }
    return controls;
}

// A structural change makes new controls and has the bars laid out again, while a drawing change
// only informs the controls and repaints them. An item being destroyed ignores both.
void TuxBarItem::StyleChanged(TuxBarStyleChangeKind kind)
{
    if (HasState(classes::csDestroying)) {
        return;
    }
    if (kind == sckStructure) {
        // Goes over a copy of the list, so that a change to links_ while controls are recreated
        // does not break the loop.
        for (TuxBarItemLink* link : std::vector<TuxBarItemLink*>(links_)) {
            if (link->Control()) {
                link->RecreateItemControl();
            }
        }
        ApplyStateChange(bckAll);
    } else if (kind == sckDrawing) {
        for (TuxBarItemControl* control : LinkControls()) {
            uxBarLinkControls().ItemChanged(control, TuxBarItemControlChange::Style);
        }
        RefreshLinkControls();
    }
}

void TuxBarItem::GlyphChanged(classes::TObject*)
{
    ImageChanged();
}

void TuxBarItem::LargeGlyphChanged(classes::TObject*)
{
    LargeImageChanged();
}

}  // namespace bars

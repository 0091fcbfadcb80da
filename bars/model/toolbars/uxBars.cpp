/*
 * Keeps a toolbar's place, look, links and merges as plain data, apart from the control that shows
 * it, and keeps a manager's bars in a collection. SetVisible makes and frees that control through
 * the item links, and docking, painting and window work go through service objects such as
 * uxBarDocking(). A typical setter compares, stores, refreshes the control if there is one and
 * signals the change. While the manager is loading, docking and visibility are only recorded, and
 * ApplyLoadedPlacement carries them out afterwards. The collection owns the four edge docks, on
 * which bars docked by style alone stand.
 */
#include "bars/model/toolbars/uxBars.h"

#include "bars/model/toolbars/uxBarCaptionButtons.h"
#include "bars/model/services/uxBarDockServices.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/toolbars/uxBarLayout.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBarMergeData.h"
#include "bars/model/services/uxBarPaintServices.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/services/uxBarToolbarControlServices.h"
#include "bars/model/uxBarUpdateBracket.h"

#include "controls/clObjectLinkHolder.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/Errors.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/services/DialogService.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Messages.h"

#include <algorithm>
#include <utility>

namespace bars {

namespace {

// The manager's update lock for the length of a block.
class UpdateLock {
public:
    explicit UpdateLock(TuxBarManager* manager) : manager_(manager)
    {
        // A bar outside any manager passes null and the lock does nothing. The destructor tests
        // the same stored pointer, so locks and unlocks stay paired.
        if (manager_) {
            manager_->LockUpdate();
        }
    }
    ~UpdateLock()
    {
        if (manager_) {
            manager_->UnlockUpdate();
        }
    }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    TuxBarManager* manager_;
};

// Set while a bar reads its section back from the design snapshot.
bool resettingBar = false;

// The type of the properties naming a placed dock, whose class the bar controls hold: it is looked up once
// the type is first asked for its class, after the controls started.
const classes::TTypeInfo& BarDockControlType()
{
    static const classes::TTypeInfo type = [] {
        classes::TTypeInfo t;
        t.kind = classes::TTypeKind::Class;
        t.classOf = []() -> const classes::TClassInfo& { return uxBarDocking().BarDockControlClass(); };
        return t;
    }();
    return type;
}

// A component stored in a dock property, as the placed dock it must be.
TuxBarDockControl* PlacedDockOf(classes::TComponent* component)
{
    TuxBarDockControl* dock = component ? uxBarDocking().AsBarDockControl(component) : nullptr;
    // A null component is a valid value and clears the property. A component of another class is
    // refused here, before any setter has stored something.
    if (component && !dock) {
        throw classes::EPropertyError("Invalid property value");
    }
    return dock;
}

}  // namespace

bool TuxBar::IsResetting() { return resettingBar; }

const classes::TTypeInfo& DockingStyleType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TuxBarDockingStyle", {"dsNone", "dsLeft", "dsTop", "dsRight", "dsBottom"});
    return type;
}

const classes::TTypeInfo& DockingStylesType()
{
    static const classes::TTypeInfo type = classes::SetType("TuxBarDockingStyles", DockingStyleType());
    return type;
}

const classes::TTypeInfo& BarBorderStyleType()
{
    static const classes::TTypeInfo type = classes::EnumType("TuxBarBorderStyle", {"bbsNone", "bbsSingle"});
    return type;
}

// --- Bar: life ---

TuxBar::TuxBar(classes::TComponent* owner)
    : TclComponentCollectionItem(owner), mergeData_(std::make_unique<TuxBarMergeData>()),
      font_(std::make_unique<gui::TFont>()), editFont_(std::make_unique<gui::TFont>()),
      glyph_(std::make_unique<gui::TBitmap>()), backgroundBitmap_(std::make_unique<gui::TBitmap>())
{
    // From here on each change of the font reaches FontChanged, which takes it for the bar's own
    // font unless internalFontChange_ is held.
    font_->OnChange = classes::TNotifyEvent::Of<&TuxBar::FontChanged>(this);
    captionButtons_ = std::make_unique<TuxBarCaptionButtons>(this);
    captionButtons_->OnChange = TuxBarCaptionButtons::TChangeEvent::Of<&TuxBar::CaptionButtonsChanged>(this);
}

TuxBar::~TuxBar()
{
    // A control holding the bar it was made with (a mark's popup) learns first that the bar goes: freeing
    // the bar's control below must not free the bar again.
    controls::clInvalidateObjectLinks(this);
    // The manager hears of the end first, while caption, links and merges are still whole. A
    // manager that is being destroyed itself raises no OnBarDelete, but the caption is still
    // withdrawn from it.
    TuxBarManager* manager = manager_;
    if (manager && !manager->IsDestroying() && manager->OnBarDelete) {
        manager->OnBarDelete(manager, this);
    }
    if (manager) {
        manager->BarCaptionChanged(&caption_, nullptr);
    }
    captionButtons_.reset();
    // Both directions of a merge are undone while the links still stand. This bar's links leave
    // the bar it was merged into, without showing this bar again; bars merged into this one get
    // back the visibility they had. mergeData_ can go only after that, because UnmergeBar reads
    // it.
    if (mergedInto_) {
        mergedInto_->UnmergeBarInternal(this, false);
    }
    if (!mergeData_->MergedBars().empty()) {
        UnmergeBar(nullptr);
    }
    mergeData_.reset();
    if (itemLinks_) {
        itemLinks_->FreeBarControl();
    }
    // Set directly instead of through SetVisible: the control is already gone, and this way no
    // change is signalled and no OnBarVisibleChange is raised for a dying bar.
    visible_ = false;
    LeaveDockRow();
    // The loop runs over a copy, so that a call of RemoveDetachingSubItem made during the
    // notification cannot upset it.
    for (TCustomuxBarSubItem* subItem : std::vector<TCustomuxBarSubItem*>(detachingSubItems_)) {
        subItem->BarNotification(classes::TOperation::Remove, this);
    }
    if (manager) {
        manager->RemoveRestoringBar(this);
    }
    itemLinks_.reset();
    // The font is freed after this body has run. Without its handler, a late change can no longer
    // call FontChanged on a bar whose parts are gone.
    font_->OnChange = {};
}

const classes::TClassInfo& TuxBar::StaticClass()
{
    using T = TuxBar;
    static const classes::TClassInfo info("TuxBar", &TclComponentCollectionItem::StaticClass(), [](classes::TClassInfo& c) {
        // The dock properties are published as plain components through DockControlComponent and
        // its like, and PlacedDockOf checks the class when one is set. The docking styles are
        // stored under a condition of their own, since the side can also follow from a placed
        // dock.
        classes::ClassBuilder<T>(c)
            .Property("AllowClose", &T::AllowClose, &T::SetAllowClose)
            .Default(1)
            .Property("AllowCustomizing", &T::AllowCustomizing, &T::SetAllowCustomizing)
            .Default(1)
            .Property("AllowQuickCustomizing", &T::AllowQuickCustomizing, &T::SetAllowQuickCustomizing)
            .Default(1)
            .Property("AllowReset", &T::AllowReset, &T::SetAllowReset)
            .Default(1)
            .Property("BorderStyle", BarBorderStyleType(), &T::BorderStyle, &T::SetBorderStyle)
            .Default(bbsSingle)
            .Property("Caption", &T::Caption, &T::SetCaption)
            .Property("CaptionButtons", &T::CaptionButtons, &T::SetCaptionButtons)
            .Property("Color", &T::Color, &T::SetColor)
            .Default(gui::clDefault)
            .Property("DockControl", BarDockControlType(), &T::DockControlComponent, &T::SetDockControlComponent)
            .Property("DockedDockControl", BarDockControlType(), &T::DockedDockControlComponent,
                      &T::SetDockedDockControlComponent)
            .Property("DockedDockingStyle", DockingStyleType(), &T::DockedDockingStyle, &T::SetDockedDockingStyle)
            .Default(dsTop)
            .Stored(&T::IsDockedDockingStyleStored)
            .Property("DockedLeft", &T::DockedLeft, &T::SetDockedLeft)
            .Property("DockedTop", &T::DockedTop, &T::SetDockedTop)
            .Property("DockingStyle", DockingStyleType(), &T::DockingStyle, &T::SetDockingStyle)
            .Default(dsNone)
            .Stored(&T::IsDockingStyleStored)
            .Property("FloatLeft", &T::FloatLeft, &T::SetFloatLeft)
            .Property("FloatTop", &T::FloatTop, &T::SetFloatTop)
            .Property("FloatClientWidth", &T::FloatClientWidth, &T::SetFloatClientWidth)
            .Property("FloatClientHeight", &T::FloatClientHeight, &T::SetFloatClientHeight)
            .Property("Font", &T::Font, &T::SetFont)
            .Stored(&T::IsFontStored)
            .Property("Glyph", &T::Glyph, &T::SetGlyph)
            .Property("Hidden", &T::Hidden, &T::SetHidden)
            .Default(0)
            .Property("IsMainMenu", &T::IsMainMenu, &T::SetIsMainMenu)
            .Default(0)
            .Property("ItemLinks", &T::ItemLinks, &T::SetItemLinks)
            .Property("KeyTip", &T::KeyTip, &T::SetKeyTip)
            .Property("MultiLine", &T::MultiLine, &T::SetMultiLine)
            .Default(0)
            .Property("NotDocking", DockingStylesType(), &T::NotDocking, &T::SetNotDocking)
            .Default(0)
            .Property("OldName", &T::OldName, &T::SetOldName)
            .Property("OneOnRow", &T::OneOnRow, &T::SetOneOnRow)
            .Property("RotateWhenVertical", &T::RotateWhenVertical, &T::SetRotateWhenVertical)
            .Default(1)
            .Property("Row", &T::Row, &T::SetRow)
            .Property("ShowMark", &T::ShowMark, &T::SetShowMark)
            .Default(1)
            .Property("SizeGrip", &T::SizeGrip, &T::SetSizeGrip)
            .Default(1)
            .Property("UseOwnFont", &T::UseOwnFont, &T::SetUseOwnFont)
            .Property("UseRecentItems", &T::UseRecentItems, &T::SetUseRecentItems)
            .Default(1)
            .Property("UseRestSpace", &T::UseRestSpace, &T::SetUseRestSpace)
            .Default(0)
            .Property("Visible", &T::Visible, &T::SetVisible)
            .Property("WholeRow", &T::WholeRow, &T::SetWholeRow)
            .Property("BackgroundBitmap", &T::BackgroundBitmap, &T::SetBackgroundBitmap)
            .Property("AlphaBlendValue", &T::AlphaBlendValue, &T::SetAlphaBlendValue)
            .Default(255);
    });
    return info;
}

controls::TclComponentCollection* TuxBar::CollectionOfParent(classes::TComponent* parent) const
{
    auto* manager = dynamic_cast<TuxBarManager*>(parent);
    return manager ? manager->Bars() : nullptr;
}

void TuxBar::SetParentComponent(classes::TComponent* parent)
{
    TclComponentCollectionItem::SetParentComponent(parent);
    auto* manager = dynamic_cast<TuxBarManager*>(parent);
    // Repeating the call with the manager the bar already has changes nothing, so ReadState can
    // set the parent early. The collection is tested after the base call, because a bar that did
    // not get into one must not be tied to the manager.
    if (!manager || manager == manager_ || !Collection()) {
        return;
    }
    // The caption is withdrawn from the old manager and announced to the new one.
    // BarCaptionChanged takes the old and the new caption, with null standing for none.
    if (manager_) {
        manager_->BarCaptionChanged(&caption_, nullptr);
    }
    manager_ = manager;
    manager->BarCaptionChanged(nullptr, &caption_);
    itemLinks_ = std::make_unique<TuxBarControlItemLinks>(manager, this);
    {
        // The manager's font is copied under the flag, so that FontChanged does not mark the bar
        // as having a font of its own.
        FlagHold internal(internalFontChange_);
        font_->Assign(manager->Font());
    }
    if (!manager->IsLoading()) {
        if (manager->OnBarAdd) {
            manager->OnBarAdd(manager, this);
        }
        SignalChange();
    }
}

void TuxBar::ReadState(classes::TReader& reader)
{
    // The manager has to be known before the properties are read: SetParentComponent makes
    // itemLinks_, and SetItemLinks and SetUseRecentItems do nothing without it.
    if (auto* manager = dynamic_cast<TuxBarManager*>(reader.Parent())) {
        SetParentComponent(manager);
    }
    TclComponentCollectionItem::ReadState(reader);
}

void TuxBar::SetName(const std::string& name)
{
    // With the name locked, a new name is not refused with an error: it is kept as OldName and the
    // component's own name stays.
    if (nameLocked_) {
        oldName_ = name;
        return;
    }
    TclComponentCollectionItem::SetName(name);
}

TuxBars* TuxBar::Bars() const { return manager_ ? manager_->Bars() : nullptr; }

const classes::TClassInfo& TuxBar::GetControlClass() const
{
    return uxBarToolbarControls().BarControlClass(EffectiveDockControl());
}

void TuxBar::RelayCaptionButtonsChange()
{
    if (TCustomuxBarControl* control = Control()) {
        uxBarPainting().CaptionButtonsChanged(control);
    }
}

void TuxBar::CaptionButtonsChanged(TuxBarCaptionButtons*, TuxBarCaptionButton*) { RelayCaptionButtonsChange(); }

void TuxBar::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TclComponentCollectionItem::Notification(component, operation);
    if (operation != classes::TOperation::Remove) {
        return;
    }
    // The dock is past use: its rows go with it, and the control shown in it is freed without asking it.
    if (dockControl_ && component == uxBarDocking().Component(dockControl_)) {
        dockControl_ = nullptr;
        dockRow_ = nullptr;
        if (visible_ && itemLinks_) {
            itemLinks_->FreeBarControl();
            visible_ = false;
            SignalChange();
        }
    }
    // One dock can be held in several of the three fields at once, so each is tested by itself.
    // Clearing these two touches no control, as neither says where the bar stands now.
    if (dockedDockControl_ && component == uxBarDocking().Component(dockedDockControl_)) {
        dockedDockControl_ = nullptr;
    }
    if (loadedDockControl_ && component == uxBarDocking().Component(loadedDockControl_)) {
        loadedDockControl_ = nullptr;
    }
}

// --- Links owner and selection ---

bool TuxBar::CanContainItem(const TuxBarItem* item, std::string& errorText) const
{
    return item->CanBePlacedOn(0, errorText);
}

TCustomuxBarControl* TuxBar::CreateBarControl()
{
    return manager_ ? uxBarToolbarControls().CreateToolbarControl(GetControlClass(), this) : nullptr;
}

bool TuxBar::IsOwnerLoading() const { return manager_ && manager_->IsLoading(); }

bool TuxBar::CanDeleteSelection() const
{
    if (!manager_) {
        return false;
    }
    // While designing, the manager's consent is enough. At run time the bar must also be closable
    // and not predefined, which ApplyLoadedPlacement makes of the bars it places.
    return (manager_->IsDesigning() || (!predefined_ && IsClosable()))
           && manager_->CanDeleteComponent(const_cast<TuxBar*>(this));
}

classes::TPersistent* TuxBar::MasterObject() const { return manager_ ? manager_->Owner() : nullptr; }

bool TuxBar::IsSelected() const
{
    return manager_ && manager_->DesignerSelectionStatus(const_cast<TuxBar*>(this)) == 1;
}

void TuxBar::SelectComponent(int mode)
{
    if (manager_) {
        manager_->DesignerSelectComponent(this, mode);
    }
}

void TuxBar::InvalidateSelection()
{
    if (TCustomuxBarControl* control = Control()) {
        uxBarLinkControls().Window(control)->Invalidate();
    }
}

void TuxBar::DeleteSelectedBar()
{
    if (CanDeleteSelection()) {
        // The bar frees itself here, so neither this method nor its caller may touch it
        // afterwards.
        delete this;
    }
}

TuxBar* TuxBar::NextBar() const
{
    TuxBars* bars = Bars();
    const int count = bars ? bars->Count() : 0;
    const int index = IndexInCollection();
    // The search wraps round: with three bars, the one after index 2 is (2 + 1) % 3 = 0. A lone
    // bar, or one outside the collection, has no next bar.
    if (count < 2 || index < 0) {
        return nullptr;
    }
    return bars->GetBarAt((index + 1) % count);
}

// --- Placement ---

TCustomuxBarControl* TuxBar::Control() const { return itemLinks_ ? itemLinks_->BarControl() : nullptr; }

TuxBarControl* TuxBar::GetBarControl() const
{
    return Control() ? uxBarToolbarControls().AsToolbarControl(Control()) : nullptr;
}

TuxDockControl* TuxBar::EffectiveDockControl() const
{
    // A placed dock wins over the docking style. Without one, the style picks the collection's
    // default dock for that side, and dsNone gives null: the bar floats.
    if (dockControl_) {
        return uxBarDocking().AsDock(dockControl_);
    }
    TuxBars* bars = Bars();
    return bars && dockingStyle_ != dsNone ? bars->DefaultDockControl(dockingStyle_) : nullptr;
}

void TuxBar::DockTo(TuxBarDockingStyle style, TuxDockControl* dockControl)
{
    TuxBars* bars = Bars();
    // A default dock is turned into null, because dockControl_ holds placed docks alone and a
    // default dock follows from the style.
    if (bars && bars->IsDefaultDockControl(dockControl)) {
        dockControl = nullptr;
    }
    TuxBarDockControl* placed = dockControl ? uxBarDocking().AsBarDockControl(dockControl) : nullptr;
    // A new placed dock is set directly. So is null when the style stays the same: a bar in a
    // placed top dock, given dsTop and null, moves to the default top dock. In the remaining cases
    // SetDockingStyle changes the side and clears the placed dock itself.
    if (style == DockingStyle() || (placed && placed != dockControl_)) {
        SetDockControl(placed);
    } else {
        SetDockingStyle(style);
    }
}

TuxBarDockingStyle TuxBar::DockingStyle() const
{
    // While a placed dock is set its side counts, whatever dockingStyle_ holds.
    return dockControl_ ? uxBarDocking().DockingStyleOf(uxBarDocking().AsDock(dockControl_)) : dockingStyle_;
}

TuxBarDockingStyle TuxBar::DockedDockingStyle() const
{
    return dockedDockControl_ ? uxBarDocking().DockingStyleOf(uxBarDocking().AsDock(dockedDockControl_))
                              : dockedDockingStyle_;
}

classes::TComponent* TuxBar::DockControlComponent() const
{
    return dockControl_ ? uxBarDocking().Component(dockControl_) : nullptr;
}

void TuxBar::SetDockControlComponent(classes::TComponent* value) { SetDockControl(PlacedDockOf(value)); }

classes::TComponent* TuxBar::DockedDockControlComponent() const
{
    return dockedDockControl_ ? uxBarDocking().Component(dockedDockControl_) : nullptr;
}

void TuxBar::SetDockedDockControlComponent(classes::TComponent* value) { SetDockedDockControl(PlacedDockOf(value)); }

void TuxBar::ShowBarControl()
{
    if (TuxBarControl* control = GetBarControl(); control && manager_) {
        uxBarToolbarControls().ShowInPlace(control, this);
    }
    // Being shown ends the bar's place in the manager's restoring list, whether or not it has a
    // control.
    if (manager_) {
        manager_->RemoveRestoringBar(this);
    }
}

void TuxBar::RepositionBarControl(bool fromLockRelease)
{
    TuxBarControl* control = GetBarControl();
    TuxBars* bars = Bars();
    // During a drag, or while the control is storing its own position, the place setters change
    // the fields without moving the control.
    if (!control || (bars && bars->IsDraggingBar()) || uxBarToolbarControls().IsStoringPosition(control)) {
        return;
    }
    // Under the manager's lock the move waits for the lock's release.
    if (manager_ && manager_->IsUpdateLocked()) {
        positionUpdatePending_ = true;
        return;
    }
    // The pending mark is cleared in either case. A call from the lock's release goes on only if a
    // move was put off; a direct call goes on regardless. Three place setters under one lock thus
    // end in a single move at its release.
    if (!std::exchange(positionUpdatePending_, false) && fromLockRelease) {
        return;
    }
    if (DockingStyle() != dsNone) {
        if (TuxDockControl* dock = EffectiveDockControl()) {
            // A docked control is taken out of its dock and shown in place again, so the dock fits
            // it in anew from the bar's current values.
            uxBarDocking().RemoveBarControl(dock, control, false);
        }
        ShowBarControl();
    } else {
        uxBarToolbarControls().PlaceFloating(control, floatLeft_, floatTop_);
    }
}

void TuxBar::LeaveDockRow()
{
    if (!dockRow_) {
        return;
    }
    TuxDockRow* row = dockRow_;
    // Out of every row the bar reads its row from the stored value: it keeps the row it stood in, which
    // may lie below the value last set when no row was there to fill the gap.
    if (const int index = uxBarDocking().RowIndex(row); index >= 0) {
        row_ = index;
    }
    // Cleared before the removal, so that Row(), if asked meanwhile, answers with the index just
    // stored and not from the row being left.
    dockRow_ = nullptr;
    uxBarDocking().RemoveFromRow(row, this);
}

void TuxBar::MoveToRow(TuxDockRow* row)
{
    // The bar leaves its old row before it enters the new one, so it stands in one row at most;
    // null takes it out without a new one. While the manager is being destroyed the rows are left
    // alone.
    if (row == dockRow_ || (manager_ && manager_->IsDestroying())) {
        return;
    }
    LeaveDockRow();
    SetDockRow(row);
    if (row) {
        uxBarDocking().AddToRow(row, this);
    }
}

void TuxBar::SetDockRow(TuxDockRow* row)
{
    dockRow_ = row;
    // Once set, the mark survives a null row: a bar that has stood in a dock still counts as
    // having a docked place when it leaves.
    hasDockedPlace_ = hasDockedPlace_ || row;
}

// A status bar is recognised by its settings and has no property of its own: no border, docked at
// the bottom, and taking the whole row.
bool TuxBar::IsStatusBar() const { return borderStyle_ == bbsNone && DockingStyle() == dsBottom && wholeRow_; }

bool TuxBar::IsSizeGripVisible() const
{
    if (!IsStatusBar() || !sizeGrip_ || !manager_) {
        return false;
    }
    auto* owner = dynamic_cast<gui::TWinControl*>(manager_->Owner());
    // A maximised window cannot be sized by its corner, so the bar shows no grip there.
    if (owner && owner->HandleAllocated() && win::IsZoomed(owner->Handle())) {
        return false;
    }
    TCustomuxBarControl* control = Control();
    // A bar without a control counts as touching the owner's edge, so NonClientBorders can be
    // worked out before the bar is shown.
    return !control || uxBarPainting().TouchesOwnerBounds(control);
}

win::RECT TuxBar::NonClientBorders(TuxBarDockingStyle style) const
{
    TCustomuxBarControl* control = Control();
    TuxBarPainter* painter =
        control ? uxBarPainting().Painter(control) : (manager_ ? manager_->DefaultPainter() : nullptr);
    // The control's painter comes first, then the manager's default one. With neither, all four
    // borders are 0, and so are the sums in HorzBorderSize and VertBorderSize.
    if (!painter) {
        return {};
    }
    return uxBarPainting().BarNonClientBorders(painter, const_cast<TuxBar*>(this), style, IsSizeGripVisible());
}

int TuxBar::HorzBorderSize(TuxBarDockingStyle style) const
{
    const win::RECT borders = NonClientBorders(style);
    return borders.left + borders.right;
}

int TuxBar::VertBorderSize(TuxBarDockingStyle style) const
{
    const win::RECT borders = NonClientBorders(style);
    return borders.top + borders.bottom;
}

bool TuxBar::IsClosable() const
{
    TuxBarControl* control = GetBarControl();
    // A main menu cannot be closed, whatever AllowClose says. Without a control there is nobody to
    // object to hiding, and the settings alone decide.
    return allowClose_ && !isMainMenu_ && (!control || uxBarToolbarControls().AllowsHide(control));
}

bool TuxBar::CanChangeDocking() const
{
    // The mask leaves out bits that stand for no style. The bar's set and the manager's are each
    // tested alone and not added together.
    return (notDocking_ & AllDockingStyles) != AllDockingStyles
           && (!manager_ || (manager_->NotDocking() & AllDockingStyles) != AllDockingStyles);
}

bool TuxBar::ExecuteShortCut(gui::TShortCut shortCut) { return itemLinks_ && itemLinks_->ExecuteShortCut(shortCut); }

void TuxBar::SetVisibleKeepingOwnerBounds(bool value)
{
    // A document's recorded bounds can lag behind its window (the MDI client moves it while maximising):
    // the visibility change realigns the document against its real rectangle and leaves the recorded
    // bounds as they were, moving no window.
    auto* document = manager_ ? dynamic_cast<gui::TForm*>(manager_->Owner()) : nullptr;
    if (!document || document->FormStyle() != gui::fsMDIChild || !document->HandleAllocated()) {
        SetVisible(value);
        return;
    }
    const win::RECT recorded = document->BoundsRect();
    win::RECT real{};
    // GetWindowRect answers in screen coordinates, while a child's bounds are relative to its
    // parent. Mapping with a count of 2 converts both corners of the rectangle.
    win::GetWindowRect(document->Handle(), &real);
    win::MapWindowPoints(nullptr, win::GetParent(document->Handle()), reinterpret_cast<win::POINT*>(&real), 2);
    document->UpdateBoundsRect(real);
    SetVisible(value);
    document->UpdateBoundsRect(recorded);
}

void TuxBar::ApplyLoadedPlacement()
{
    // Carries out what SetDockControl, SetDockingStyle and SetVisible recorded during loading. It
    // has to run after loading has ended, or those setters would merely record again. A recorded
    // dock wins over a recorded style, and visibility comes last so that the control is made for
    // its final dock.
    predefined_ = true;
    if (loadedDockControl_) {
        SetDockControl(loadedDockControl_);
    } else {
        SetDockingStyle(loadedDockingStyle_);
    }
    SetVisible(loadedVisible_);
}

// --- Setters ---

void TuxBar::Repaint()
{
    if (TCustomuxBarControl* control = Control()) {
        uxBarLinkControls().Window(control)->Invalidate();
    }
}

void TuxBar::RebuildCaption()
{
    if (TuxBarControl* control = GetBarControl()) {
        uxBarToolbarControls().UpdateCaption(control);
    }
}

void TuxBar::MarkChanged()
{
    // A floating bar needs only its caption rebuilt, while a docked one has its whole control
    // rebuilt.
    if (DockingStyle() == dsNone) {
        RebuildCaption();
    } else if (TCustomuxBarControl* control = Control()) {
        uxBarLinkControls().RebuildBar(control, false);
    }
}

void TuxBar::SetAllowClose(bool value)
{
    if (allowClose_ != value) {
        allowClose_ = value;
        if (DockingStyle() == dsNone) {
            RebuildCaption();
        }
        SignalChange();
    }
}

void TuxBar::SetAllowQuickCustomizing(bool value)
{
    if (allowQuickCustomizing_ == value) {
        return;
    }
    allowQuickCustomizing_ = value;
    // The standard style offers no quick customising: its docked bars keep their mark as it was.
    if (DockingStyle() == dsNone || (manager_ && manager_->IsNonStandardStyle())) {
        MarkChanged();
    }
    SignalChange();
}

void TuxBar::SetBackgroundBitmap(gui::TBitmap* value)
{
    backgroundBitmap_->Assign(value);
    Repaint();
    SignalChange();
}

void TuxBar::SetBorderStyle(TuxBarBorderStyle value)
{
    if (borderStyle_ != value) {
        borderStyle_ = value;
        if (TCustomuxBarControl* control = Control()) {
            uxBarPainting().RepaintBar(control);
        }
        SignalChange();
    }
}

void TuxBar::SetCaption(const std::string& value)
{
    if (caption_ == value) {
        return;
    }
    // A caption already used in the manager is passed over without an error, as bars are looked up
    // by caption, here and in the design snapshot. Assign between two bars of one manager
    // therefore leaves the target's caption alone.
    if (manager_ && manager_->FindBarByCaption(value)) {
        return;
    }
    if (manager_) {
        // The manager gets pointers to both texts, so it must be told while caption_ still holds
        // the old one.
        manager_->BarCaptionChanged(&caption_, &value);
    }
    caption_ = value;
    RebuildCaption();
    SignalChange();
}

void TuxBar::SetColor(gui::TColor value)
{
    if (color_ != value) {
        color_ = value;
        if (TCustomuxBarControl* control = Control()) {
            uxBarPainting().RepaintBar(control);
        }
        SignalChange();
    }
}

void TuxBar::SetDockedDockControl(TuxBarDockControl* value)
{
    // A dock of another manager is ignored. This matters when Assign copies between bars of
    // different managers: the target keeps the dock it had.
    if (value && manager_ && uxBarDocking().BarManager(uxBarDocking().AsDock(value)) != manager_) {
        return;
    }
    hasDockedPlace_ = hasDockedPlace_ || value;
    if (dockedDockControl_ != value) {
        dockedDockControl_ = value;
        if (value) {
            // Asking for the notice makes the dock's end reach Notification, which clears the
            // field. Without it the pointer would outlive the dock.
            uxBarDocking().Component(value)->FreeNotification(this);
        }
        SignalChange();
    }
}

void TuxBar::SetDockedDockingStyle(TuxBarDockingStyle value)
{
    // A value outside the enumeration counts as dsNone, so that it cannot reach code that picks a
    // dock by style.
    if (value < dsNone || value > dsBottom) {
        value = dsNone;
    }
    if (dockedDockingStyle_ != value) {
        dockedDockingStyle_ = value;
        SignalChange();
    }
}

void TuxBar::SetPlace(int& field, int value)
{
    // The field is one of the bar's place members, handed in by reference. An unchanged value
    // neither moves the control nor signals a change.
    if (field != value) {
        field = value;
        RepositionBarControl();
        SignalChange();
    }
}

void TuxBar::SetDockedLeft(int value)
{
    // Naming a docked place counts even if the number stays the same. Docked offsets are held at 0
    // or more, so -5 becomes 0. Floating positions are taken as they are, since a screen left of
    // the main one has negative coordinates.
    hasDockedPlace_ = true;
    SetPlace(dockedLeft_, std::max(value, 0));
}

void TuxBar::SetDockedTop(int value)
{
    hasDockedPlace_ = true;
    SetPlace(dockedTop_, std::max(value, 0));
}

void TuxBar::SetFloatLeft(int value) { SetPlace(floatLeft_, value); }

void TuxBar::SetFloatTop(int value) { SetPlace(floatTop_, value); }

void TuxBar::SetFloatClientWidth(int value) { SetPlace(floatClientWidth_, value); }

void TuxBar::SetFloatClientHeight(int value) { SetPlace(floatClientHeight_, value); }

void TuxBar::ReportDockingStyleChange()
{
    if (manager_) {
        manager_->BarDockingStyleChanged(this);
    }
}

void TuxBar::SetDockingStyle(TuxBarDockingStyle value)
{
    if (value < dsNone || value > dsBottom) {
        value = dsNone;
    }
    if (manager_ && manager_->IsLoading()) {
        loadedDockingStyle_ = value;
        return;
    }
    if (DockingStyle() == value) {
        return;
    }
    const bool changing = changingDockingStyle_;
    TCustomuxBarControl* control = Control();
    // GetControlClass chooses the control's class by the dock, so a control standing on another
    // side is not moved: it is freed by hiding the bar and made again by showing it.
    const bool hide = !changing && control && uxBarDocking().DockingStyle(control) != value && visible_;
    if (hide) {
        SetVisible(false);
    }
    // The new style is stored before the placed dock is cleared, because DockingStyle() falls back
    // on this field as soon as dockControl_ is null.
    dockingStyle_ = value;
    if (!changing) {
        // Under the flag the nested SetDockControl neither hides the bar, nor writes
        // dockingStyle_, nor reports the change. This call does each of these once.
        FlagHold hold(changingDockingStyle_);
        SetDockControl(nullptr);
        // The stored row belongs to the dock the bar leaves: kept, it would hold that row open, empty.
        LeaveDockRow();
    }
    if (itemLinks_) {
        itemLinks_->SetShownLimit(-1);
    }
    if (hide) {
        SetVisible(true);
    }
    // The control is asked for again: hiding freed the one fetched above and showing made another.
    if (TCustomuxBarControl* shown = Control()) {
        uxBarDocking().SetDockingStyle(shown, DockingStyle());
    }
    if (!changing) {
        ReportDockingStyleChange();
    }
}

void TuxBar::SetDockControl(TuxBarDockControl* value)
{
    TuxDockControl* dock = value ? uxBarDocking().AsDock(value) : nullptr;
    if (value && manager_ && uxBarDocking().BarManager(dock) != manager_) {
        return;
    }
    if (manager_ && manager_->IsLoading()) {
        loadedDockControl_ = value;
        if (value) {
            uxBarDocking().Component(value)->FreeNotification(this);
        }
        return;
    }
    if (dockControl_ == value) {
        return;
    }
    const TuxBarDockingStyle oldStyle = DockingStyle();
    const bool changing = changingDockingStyle_;
    TCustomuxBarControl* control = Control();
    TuxBars* bars = Bars();
    bool hide = false;
    if (control && !changing && visible_) {
        // With a new dock, the control is made again unless it already stands there. When the dock
        // is cleared, that is needed only for a docked bar outside the default docks; a floating
        // bar, or one already in a default dock, keeps its control.
        hide = value ? uxBarDocking().DockControl(control) != dock
                     : oldStyle != dsNone && !(bars && bars->IsDefaultDockControl(uxBarDocking().DockControl(control)));
    }
    if (hide) {
        SetVisible(false);
    }
    // From here DockingStyle() answers for the new dock, which is why the old style was read
    // earlier.
    dockControl_ = value;
    if (value) {
        uxBarDocking().Component(value)->FreeNotification(this);
    }
    if (itemLinks_) {
        itemLinks_->SetShownLimit(-1);
    }
    if (!changing) {
        FlagHold hold(changingDockingStyle_);
        // Clearing the dock keeps the side: a bar leaving a placed dock at the top gets dsTop here
        // and goes to the default top dock.
        dockingStyle_ = value ? uxBarDocking().DockingStyleOf(dock) : oldStyle;
    }
    if (hide) {
        SetVisible(true);
    }
    if (TCustomuxBarControl* shown = Control()) {
        uxBarDocking().SetDockControl(shown, EffectiveDockControl());
    }
    if (!changing) {
        ReportDockingStyleChange();
    }
}

void TuxBar::FontChanged(classes::TObject*)
{
    // A change from outside makes the font the bar's own; one made under the flag is a copy of the
    // manager's. editFont_ follows only while the bar has its own font.
    if (!internalFontChange_) {
        useOwnFont_ = true;
    }
    if (useOwnFont_) {
        editFont_->Assign(font_.get());
    }
    if (TuxBarControl* control = GetBarControl()) {
        uxBarToolbarControls().RefreshFont(control);
    }
}

void TuxBar::SetFont(gui::TFont* value) { font_->Assign(value); }

void TuxBar::ManagerFontChanged()
{
    // A bar with its own font ignores the manager's. FontChanged is called just to bring editFont_
    // and the control up to date.
    if (useOwnFont_) {
        FontChanged(font_.get());
        return;
    }
    if (manager_) {
        FlagHold internal(internalFontChange_);
        font_->Assign(manager_->Font());
    }
}

void TuxBar::SetUseOwnFont(bool value)
{
    if (useOwnFont_ == value) {
        return;
    }
    // Stored before either branch, because ManagerFontChanged tests it: with the old value still
    // there, switching off would keep the bar's font and not take the manager's.
    useOwnFont_ = value;
    if (value) {
        FontChanged(font_.get());
    } else {
        ManagerFontChanged();
    }
}

void TuxBar::SetGlyph(gui::TBitmap* value)
{
    glyph_->Assign(value);
    SignalChange();
}

void TuxBar::SetHidden(bool value)
{
    if (hidden_ != value) {
        hidden_ = value;
        SignalChange();
    }
}

void TuxBar::SetIsMainMenu(bool value)
{
    if (isMainMenu_ == value) {
        return;
    }
    // A manager has one main menu bar at a time, so the bar that held the role loses it first. The
    // lock spans both changes, and the nested call takes its own lock inside it.
    UpdateLock lock(manager_);
    if (value && manager_) {
        TuxBar* current = manager_->FindMainMenuBar();
        if (current && current != this) {
            current->SetIsMainMenu(false);
        }
    }
    // The role brings whole row and multiple lines with it, and losing it takes both away. The
    // fields are written directly, since SetWholeRow and SetMultiLine refuse false for a main menu
    // and would refresh the control each time.
    isMainMenu_ = value;
    wholeRow_ = value;
    multiLine_ = value;
    if (manager_ && !manager_->IsLoading()) {
        if (DockingStyle() == dsNone) {
            RebuildCaption();
        } else if (TCustomuxBarControl* control = Control()) {
            uxBarPainting().RepaintBar(control);
        }
        SignalChange();
    }
}

void TuxBar::SetCaptionButtons(TuxBarCaptionButtons* value)
{
    if (value) {
        captionButtons_->Assign(value);
    }
}

void TuxBar::SetItemLinks(TuxBarItemLinks* value)
{
    if (itemLinks_ && value) {
        itemLinks_->Assign(value);
    }
}

void TuxBar::SetMultiLine(bool value)
{
    if (multiLine_ == value || (!value && isMainMenu_)) {
        return;
    }
    multiLine_ = value;
    if (TuxBarControl* control = GetBarControl()) {
        uxBarToolbarControls().RefreshLayout(control);
    }
    SignalChange();
}

void TuxBar::SetNotDocking(TuxBarDockingStyles value)
{
    // Bits that stand for no docking style are dropped before comparing, so a value differing only
    // in them signals nothing.
    value &= AllDockingStyles;
    if (notDocking_ != value) {
        notDocking_ = value;
        SignalChange();
    }
}

void TuxBar::SetOneOnRow(bool value)
{
    if (oneOnRow_ == value) {
        return;
    }
    // A dock that is destroying its bar windows must not be asked for a new layout. The request is
    // dropped entirely, and the old value stays.
    if (TuxDockControl* dock = EffectiveDockControl(); dock && uxBarDocking().DestroyingBarWindows(dock)) {
        return;
    }
    oneOnRow_ = value;
    if (TuxBarControl* control = GetBarControl()) {
        uxBarToolbarControls().RefreshLayout(control);
    }
    SignalChange();
}

void TuxBar::SetRotateWhenVertical(bool value)
{
    if (rotateWhenVertical_ != value) {
        rotateWhenVertical_ = value;
        // The message goes to the control directly, and only if its window exists, so no window is
        // created just for this.
        if (gui::TWinControl* control = Control() ? uxBarLinkControls().Window(Control()) : nullptr;
            control && control->HandleAllocated()) {
            control->Perform(gui::CM_FONTCHANGED, 0, 0);
        }
        SignalChange();
    }
}

int TuxBar::Row() const
{
    // Inside a dock the row's present index counts, as it shifts when rows before it come or go.
    // row_ answers for a bar in no row, and for a row the dock does not list, which gives an index
    // below 0.
    const int index = dockRow_ ? uxBarDocking().RowIndex(dockRow_) : -1;
    return index >= 0 ? index : row_;
}

void TuxBar::SetRow(int value)
{
    value = std::clamp(value, 0, MaxDockRow);
    hasDockedPlace_ = true;
    // An equal number alone is no reason to stop: a bar that stands in no row still has to be put
    // into one.
    if (value == Row() && dockRow_) {
        return;
    }
    // A bar without a dock goes no further than this: the number waits in row_, and Row() answers
    // with it.
    row_ = value;
    TuxDockControl* dock = EffectiveDockControl();
    if (dock) {
        // Under the manager's lock or while bars are restored, the rows up to the bar's are made.
        const bool fill = manager_ && (manager_->IsUpdateLocked() || manager_->IsRestoringBars());
        MoveToRow(uxBarDocking().RowForBar(dock, value, fill));
    }
    SignalChange();
    if (dock) {
        uxBarDocking().UpdateDock(dock);
    }
}

void TuxBar::SetShowMark(bool value)
{
    if (showMark_ != value) {
        showMark_ = value;
        MarkChanged();
        SignalChange();
    }
}

void TuxBar::SetSizeGrip(bool value)
{
    if (sizeGrip_ != value) {
        sizeGrip_ = value;
        if (TCustomuxBarControl* control = Control()) {
            uxBarPainting().RepaintBar(control);
        }
        SignalChange();
    }
}

// The links keep this setting. A bar not yet tied to a manager has none and answers true, the
// property's default.
bool TuxBar::UseRecentItems() const { return itemLinks_ ? itemLinks_->UseRecentItems() : true; }

void TuxBar::SetUseRecentItems(bool value)
{
    if (itemLinks_ && itemLinks_->UseRecentItems() != value) {
        itemLinks_->SetUseRecentItems(value);
        Repaint();
        SignalChange();
    }
}

void TuxBar::SetUseRestSpace(bool value)
{
    if (useRestSpace_ != value) {
        useRestSpace_ = value;
        if (TuxBarControl* control = GetBarControl()) {
            uxBarToolbarControls().RefreshLayout(control);
        }
        SignalChange();
    }
}

void TuxBar::SetVisible(bool value)
{
    // While the manager is being destroyed a bar can still be hidden, but no longer shown.
    if (value && manager_ && manager_->IsDestroying()) {
        return;
    }
    // Hiding a hidden bar changes nothing else, but it still withdraws the bar from the restoring
    // list.
    if (!value && !visible_ && manager_) {
        manager_->RemoveRestoringBar(this);
    }
    if (manager_ && manager_->IsLoading()) {
        // During loading visible_ stays as it is, and the value waits in loadedVisible_ for
        // ApplyLoadedPlacement.
        if (loadedVisible_ != value) {
            internallyHidden_ = false;
        }
        loadedVisible_ = value;
        return;
    }
    if (visible_ == value) {
        return;
    }
    internallyHidden_ = false;
    if (!value) {
        if (TuxBarControl* control = GetBarControl()) {
            // The position is taken from the control now, because the control is freed a few steps
            // further on.
            uxBarToolbarControls().StorePosition(control);
        }
    }
    // Stored before the control is made or freed, so that code called from there already sees the
    // new state.
    visible_ = value;
    // The bar of a quick popup goes with the popup's control.
    const controls::TclObjectLinkHolder alive(this);
    const auto showOrHide = [this, value] {
        if (value) {
            itemLinks_->CreateBarControl();
            ShowBarControl();
        } else {
            itemLinks_->FreeBarControl();
        }
    };
    // Placing or taking a toolbar asks its dock for a layout at each stage (parent set, column inserted,
    // toolbar rebuilt, shown; or column removed, window gone): one, after the last, places it the same.
    if (itemLinks_) {
        manager_ ? manager_->LayingDocksOutOnce(showOrHide) : showOrHide();
    }
    // Freeing the control may have destroyed this bar. Its destructor calls
    // clInvalidateObjectLinks, which empties the holder, and after that no member may be touched.
    if (!alive) {
        return;
    }
    SignalChange();
    if (manager_ && !manager_->IsDestroying() && manager_->OnBarVisibleChange) {
        manager_->OnBarVisibleChange(manager_, this);
    }
}

void TuxBar::SetWholeRow(bool value)
{
    if (wholeRow_ == value || (!value && isMainMenu_)) {
        return;
    }
    wholeRow_ = value;
    // A docked bar is hidden and shown again so that its dock places it afresh. Handlers of
    // OnBarVisibleChange are thus called for both steps.
    if (visible_ && Control() && DockingStyle() != dsNone) {
        SetVisible(false);
        SetVisible(true);
    }
    SignalChange();
}

void TuxBar::SetAlphaBlendValue(std::uint8_t value)
{
    if (alphaBlendValue_ != value) {
        alphaBlendValue_ = value;
        if (TCustomuxBarControl* control = Control()) {
            uxBarPainting().ApplyAlphaBlend(control);
        }
        SignalChange();
    }
}

void TuxBar::AddDetachingSubItem(TCustomuxBarSubItem* subItem)
{
    // Null and repeats are left out, so the destructor tells each sub-item of the bar's end once.
    if (subItem && std::ranges::find(detachingSubItems_, subItem) == detachingSubItems_.end()) {
        detachingSubItems_.push_back(subItem);
    }
}

void TuxBar::RemoveDetachingSubItem(TCustomuxBarSubItem* subItem) { std::erase(detachingSubItems_, subItem); }

// --- Copying ---

void TuxBar::Assign(const classes::TPersistent* source)
{
    const auto* other = dynamic_cast<const TuxBar*>(source);
    if (!other) {
        TclComponentCollectionItem::Assign(source);
        return;
    }
    SetAllowClose(other->allowClose_);
    SetAllowCustomizing(other->allowCustomizing_);
    SetAllowQuickCustomizing(other->allowQuickCustomizing_);
    SetAllowReset(other->allowReset_);
    SetBorderStyle(other->borderStyle_);
    SetCaption(other->caption_);
    SetCaptionButtons(other->CaptionButtons());
    SetDockedDockControl(other->dockedDockControl_);
    SetDockedDockingStyle(other->DockedDockingStyle());
    SetDockedLeft(other->dockedLeft_);
    SetDockedTop(other->dockedTop_);
    SetFloatLeft(other->floatLeft_);
    SetFloatTop(other->floatTop_);
    SetFloatClientWidth(other->floatClientWidth_);
    SetFloatClientHeight(other->floatClientHeight_);
    SetHidden(other->hidden_);
    // This comes before the copy of WholeRow, because a change of the role overwrites wholeRow_.
    SetIsMainMenu(other->isMainMenu_);
    SetItemLinks(other->ItemLinks());
    SetNotDocking(other->notDocking_);
    SetOldName(other->oldName_);
    SetOneOnRow(other->oneOnRow_);
    SetRotateWhenVertical(other->rotateWhenVertical_);
    SetRow(other->Row());
    SetShowMark(other->showMark_);
    SetSizeGrip(other->sizeGrip_);
    SetWholeRow(other->wholeRow_);
    // DockTo takes style and dock together: a placed dock is carried over as such, while a bar in
    // a default dock hands over its style alone.
    DockTo(other->DockingStyle(), other->dockControl_ ? uxBarDocking().AsDock(other->dockControl_) : nullptr);
    SetUseRecentItems(other->UseRecentItems());
    SetUseRestSpace(other->useRestSpace_);
    SetColor(other->color_);
    // Copying the font can mark it as the bar's own through FontChanged. SetUseOwnFont therefore
    // has to follow: it takes the manager's font back if the source uses that.
    SetFont(other->font_.get());
    SetUseOwnFont(other->useOwnFont_);
    // Visibility comes last, so a bar that was hidden gets its control with the copied settings in
    // place.
    SetVisible(other->visible_);
}

// --- Merging ---

void TuxBar::MergeBar(TuxBar* bar)
{
    // These checks keep merges one level deep: a merged bar takes in no others, and a bar that has
    // merged bars cannot be merged. A bar merged into a third one is accepted, and
    // MergeBarInternal moves it over.
    if (mergedInto_) {
        throw rtl::Exception("You cannot merge a toolbar with a toolbar that is already merged");
    }
    if (!bar || bar == this) {
        throw rtl::Exception("You cannot merge with the specified toolbar");
    }
    if (bar->mergedInto_ == this) {
        throw rtl::Exception(rtl::Format("The '%s' toolbar is already merged with the '%s' toolbar",
                                         {bar->caption_, caption_}));
    }
    if (!bar->mergeData_->MergedBars().empty()) {
        throw rtl::Exception(rtl::Format("The '%s' toolbar has merged toolbars", {bar->caption_}));
    }
    MergeBarInternal(bar, true);
}

void TuxBar::MergeBarInternal(TuxBar* bar, bool restoreVisibility)
{
    const bool wasMerged = bar->mergedInto_ != nullptr;
    if (wasMerged) {
        // The bar leaves its former host without being shown in between, since it is hidden again
        // at once.
        bar->mergedInto_->UnmergeBarInternal(bar, false);
    }
    bar->mergedInto_ = this;
    mergeData_->MergedBars().push_back(bar);
    {
        // The previous merging bar is put back even if MergeLinks throws, so merges can nest. The
        // lock is declared last and is therefore released first, while the merging bar is still
        // set.
        const rtl::ScopeExit merged([previous = TuxBarItemLinks::MergingBar()] {
            TuxBarItemLinks::SetMergingBar(previous);
        });
        TuxBarItemLinks::SetMergingBar(bar);
        UpdateLock lock(manager_);
        if (itemLinks_) {
            itemLinks_->MergeLinks(bar->ItemLinks());
        }
    }
    // A bar moved over from another host is hidden already. Recording that would lose the
    // visibility it had before its first merge, so the earlier record stays.
    if (!wasMerged && restoreVisibility) {
        bar->mergeData_->visibleBeforeMerge = bar->visible_;
    }
    bar->SetVisibleKeepingOwnerBounds(false);
}

void TuxBar::UnmergeBar(TuxBar* bar)
{
    if (bar == this) {
        throw rtl::Exception("You cannot unmerge the specified toolbar");
    }
    if (bar && bar->mergedInto_ && bar->mergedInto_ != this) {
        throw rtl::Exception(rtl::Format("The '%s' toolbar is not merged with the '%s' toolbar", {bar->caption_, caption_}));
    }
    // A bar merged nowhere is passed over without an error, unlike one merged elsewhere. Null asks
    // for all bars merged into this one.
    if (bar && !bar->mergedInto_) {
        return;
    }
    if (bar) {
        UnmergeBarInternal(bar, true);
        return;
    }
    std::vector<TuxBar*>& merged = mergeData_->MergedBars();
    // UnmergeBarInternal erases the bar it is given, so the list shrinks with each round and the
    // loop ends.
    while (!merged.empty()) {
        UnmergeBarInternal(merged.back(), true);
    }
}

void TuxBar::UnmergeBarInternal(TuxBar* bar, bool restoreVisibility)
{
    std::vector<TuxBar*>& merged = mergeData_->MergedBars();
    if (std::ranges::find(merged, bar) == merged.end()) {
        return;
    }
    {
        UpdateLock lock(manager_);
        if (itemLinks_) {
            itemLinks_->UnmergeLinks(bar);
        }
    }
    // The links are taken apart while the bar is still recorded as merged. It is shown again only
    // after both records are gone, so handlers of its visibility change see a free bar.
    bar->mergedInto_ = nullptr;
    std::erase(merged, bar);
    if (restoreVisibility) {
        bar->SetVisibleKeepingOwnerBounds(bar->mergeData_->visibleBeforeMerge);
    }
}

void TuxBar::UnmergeBarsOfManager(TuxBarManager* manager, bool restoreVisibility)
{
    std::vector<TuxBar*>& merged = mergeData_->MergedBars();
    // Showing a bar again can run handlers that change the list, so the loop goes backwards and
    // tests the bound again before each access. A null manager matches the bars of all managers.
    for (int i = int(merged.size()) - 1; i >= 0; --i) {
        if (i < int(merged.size()) && (!manager || merged[std::size_t(i)]->manager_ == manager)) {
            UnmergeBarInternal(merged[std::size_t(i)], restoreVisibility);
        }
    }
}

void TuxBar::SaveMerges() { mergeData_->SaveMergedBars(nullptr); }

void TuxBar::RestoreSavedMerges()
{
    // The saved bars are copied out and the list is emptied before anything is merged, so the next
    // SaveMerges starts from nothing.
    std::vector<TuxBar*> saved;
    for (int i = 0; i < mergeData_->SavedMergedBarCount(); ++i) {
        saved.push_back(mergeData_->SavedMergedBar(i));
    }
    mergeData_->ClearSavedMergedBars();
    for (TuxBar* bar : saved) {
        // The rules of MergeBar are applied without throwing: a bar merged here meanwhile, or one
        // that has taken in bars itself, is skipped. For a bar of another manager the visibility
        // recorded before its earlier merge is kept.
        if (bar != this && bar->mergedInto_ != this && bar->mergeData_->MergedBars().empty()) {
            MergeBarInternal(bar, bar->manager_ == manager_);
        }
    }
}

// --- Reset ---

void TuxBar::ResetToSaved()
{
    TuxBarManager* manager = manager_;
    // The bar is found in the snapshot by its caption. If it has no section there nothing happens,
    // and neither reset event is raised.
    const int index = manager ? manager->FindSnapshotBarIndex(caption_) : -1;
    if (index < 0) {
        return;
    }
    if (manager->OnBarBeforeReset) {
        manager->OnBarBeforeReset(manager, this);
    }
    rtl::TMemIniFile* snapshot = manager->DesignSnapshot();
    const std::string base = manager->LayoutSectionBase();
    // A full reset reads the designed place too; the user's choice to show or hide the bar outlives it,
    // and the bar stays hidden meanwhile so that it is not shown once per value read.
    const bool fullReset = manager->UseFullReset();
    const bool wasVisible = visible_;
    const bool wasResetting = resettingBar;
    manager->LockUpdate();
    // The flag gets its former value back, so a reset inside another does not end the outer one's.
    // Visibility returns before the lock is released, so the showing still falls under the lock.
    auto finish = [&] {
        resettingBar = wasResetting;
        if (fullReset) {
            SetVisible(wasVisible);
        }
        manager->UnlockUpdate();
    };
    {
        const UpdateBracket finished(finish);
        resettingBar = true;
        if (fullReset) {
            SetVisible(false);
        }
        ReadBarLayout(this, snapshot, base, fullReset, skIniFile, index);
    }
    if (manager->OnBarAfterReset) {
        manager->OnBarAfterReset(manager, this);
    }
}

void TuxBar::ResetWithConfirmation()
{
    const std::string question =
        rtl::Format("Are you sure you want to reset the changes made to the '%s' toolbar?", {caption_});
    // Closing the box counts as Cancel, so only a press of OK resets the bar.
    if (uxBarAppMessageBox(question, win::MB_OKCANCEL | win::MB_ICONEXCLAMATION) == win::IDOK) {
        ResetToSaved();
    }
}

// --- Collection ---

TuxBars::TuxBars(TuxBarManager* manager) : TclComponentCollection(manager, TuxBar::StaticClass()), manager_(manager)
{
    // The edge docks stand on the manager's window; they are no part of its stored data.
    auto* window = manager ? dynamic_cast<gui::TWinControl*>(manager->Owner()) : nullptr;
    for (TuxBarDockingStyle side : {dsLeft, dsTop, dsRight, dsBottom}) {
        // ownedDocks_ decides how long the docks live, while defaultDocks_ is what bars look up.
        // SetDefaultDockControl can point the second elsewhere without freeing the first.
        ownedDocks_[side].reset(uxBarDocking().CreateDock(side, manager));
        defaultDocks_[side] = ownedDocks_[side].get();
        if (window) {
            uxBarDocking().Window(defaultDocks_[side])->SetParent(window);
        }
    }
}

TuxBars::~TuxBars()
{
    // The bars go before the docks: a bar's destructor frees its control and leaves its dock row,
    // and the dock must still exist for that.
    LockUpdates();
    Clear();
    for (TuxBarControlPtr<TuxDockControl>& dock : ownedDocks_) {
        dock.reset();
    }
}

const classes::TClassInfo& TuxBars::StaticClass()
{
    static const classes::TClassInfo info("TuxBars", &TclComponentCollection::StaticClass());
    return info;
}

void TuxBars::AssignItemName(controls::TclComponentCollectionItem* item)
{
    if (!manager_) {
        return;
    }
    if (manager_->IsDesigning() && !manager_->IsLoading()) {
        item->SetName(manager_->UniqueBarName(manager_->Name() + "Bar"));
        return;
    }
    const std::string prefix = manager_->Name() + "Bar";
    classes::TComponent* owner = manager_->Owner();
    // Numbers are tried until the owner has no component of that name. Searching from 1 with
    // Manager1Bar1 and Manager1Bar2 taken gives Manager1Bar3, and the next search starts at 4.
    // Adding many bars in a row therefore does not try the low numbers each time.
    for (int n = nameSearchFrom_;; ++n) {
        const std::string name = prefix + std::to_string(n);
        if (!owner || !owner->FindComponent(name)) {
            item->SetName(name);
            nameSearchFrom_ = n + 1;
            return;
        }
    }
}

void TuxBars::FireChange(controls::TclComponentCollectionItem* item, controls::TclComponentCollectionNotification action)
{
    TclComponentCollection::FireChange(item, action);
    if (action == controls::ccnExtracted) {
        // A bar that has left may have freed a low number, so the next search begins at 1 again.
        nameSearchFrom_ = 1;
    }
    if (manager_ && !manager_->IsDestroying()) {
        manager_->NotifyDesignerModified();
    }
}

TuxBar* TuxBars::GetBarAt(int index) const
{
    return index >= 0 && index < ItemCount() ? static_cast<TuxBar*>(ItemAt(index)) : nullptr;
}

TuxBar* TuxBars::AddBar() { return static_cast<TuxBar*>(AppendNewItem()); }

void TuxBars::RepaintBarControls()
{
    for (int i = 0; i < Count(); ++i) {
        if (TCustomuxBarControl* control = GetBarAt(i)->Control()) {
            uxBarLinkControls().Window(control)->Invalidate();
        }
    }
}

TuxDockControl* TuxBars::DefaultDockControl(TuxBarDockingStyle style) const
{
    // dsNone and values outside the enumeration have no dock; the test also keeps them from
    // indexing the array.
    return style > dsNone && style <= dsBottom ? defaultDocks_[style] : nullptr;
}

void TuxBars::SetDefaultDockControl(TuxBarDockingStyle style, TuxDockControl* dockControl)
{
    if (style > dsNone && style <= dsBottom) {
        defaultDocks_[style] = dockControl;
    }
}

bool TuxBars::IsDefaultDockControl(const TuxDockControl* dockControl) const
{
    // Null is ruled out first, since an entry can itself be null after SetDefaultDockControl, and
    // null must not pass for a default dock.
    return dockControl && std::ranges::find(defaultDocks_, dockControl) != std::end(defaultDocks_);
}

void TuxBars::DockBarControlAt(TuxBarDockingStyle style, TuxDockControl* dockControl, win::POINT screenPoint,
                               TuxBarControl* barControl)
{
    // A dock that is given wins over the side's default one. If neither exists the call does
    // nothing, and UndockBarControl follows the same rule.
    TuxDockControl* dock = dockControl ? dockControl : DefaultDockControl(style);
    if (dock && barControl) {
        uxBarDocking().InsertBarControl(dock, barControl, screenPoint);
    }
}

void TuxBars::UndockBarControl(TuxBarDockingStyle style, TuxDockControl* dockControl, TuxBarControl* barControl)
{
    TuxDockControl* dock = dockControl ? dockControl : DefaultDockControl(style);
    if (dock && barControl) {
        uxBarDocking().RemoveBarControl(dock, barControl, true);
    }
}

}  // namespace bars

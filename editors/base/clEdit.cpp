// The editor base: construction, the value model, validation, posting, change events and their locks,
// the repository item, focus entry and exit, storing. Its keys, clicks, focus changes, in-place
// activation, sizing, painting and own messages are in clEditKeys.cpp, clEditClicks.cpp, clEditFocus.cpp,
// clEditActivation.cpp, clEditSizing.cpp, clEditPainting.cpp and clEditMessages.cpp.

#include "editors/base/clEdit.h"
#include "editors/container/clContainerRoutines.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditResources.h"
#include "editors/values/clVariants.h"

#include "controls/base/clControls.h"
#include "controls/clClasses.h"
#include "controls/clFreeNotificator.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "platform/services/Sound.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace editors {

namespace {


// What the editor's properties class names for the container's construction.
TclContainerParts ContainerParts(const TclCustomEditMakeup& parts, bool editsInPlace)
{
    // The base container is constructed before the editor has any settings of its own, so an
    // ownerless properties object is made just to name the style and view info classes. It is
    // freed on return.
    const std::unique_ptr<TclCustomEditProperties> probe(parts.propertiesClass.create(nullptr));
    TclContainerParts container;
    container.styleClass = probe->EditStyleClass();
    container.viewInfoClass = probe->GetViewInfoClass();
    container.editsInPlace = editsInPlace;
    container.defaultParentColor = parts.defaultParentColor;
    // Pairs with the EndCreation call in the editor's constructor, which comes after Initialize.
    container.descendantEndsCreation = true;
    return container;
}

// SameValue compares numbers across kinds, so an integer 5 and a double 5.0 go on to the
// comparison. Kinds not listed here, such as strings and dates, must match in type first, so the
// text "5" differs from the integer 5.
bool BothNumeric(const rtl::Variant& a, const rtl::Variant& b)
{
    const auto numeric = [](const rtl::Variant& v) {
        switch (rtl::VarType(v)) {
        case rtl::varSmallint:
        case rtl::varInteger:
        case rtl::varSingle:
        case rtl::varDouble:
        case rtl::varCurrency:
        case rtl::varShortInt:
        case rtl::varByte:
        case rtl::varWord:
        case rtl::varLongWord:
        case rtl::varInt64: return true;
        default: return false;
        }
    };
    return numeric(a) && numeric(b);
}

// Exactly equal values of one kind (numbers of any kind count as one).
bool SameValue(const rtl::Variant& a, const rtl::Variant& b)
{
    if (!BothNumeric(a, b) && rtl::VarType(a) != rtl::VarType(b)) {
        return false;
    }
    // Values that cannot be compared count as different, so setting such a value is treated as a
    // change instead of failing.
    try {
        return clCompareVariants(a, b) == 0;
    } catch (const rtl::Exception&) {
        return false;
    }
}

}  // namespace

// ------------------------------------------------------------------------------------------------------------
// TclCustomEditData

TclCustomEditData::TclCustomEditData(TclCustomEdit* edit)
    : edit_(edit), notificator_(std::make_unique<controls::TclFreeNotificator>(nullptr))
{
    notificator_->OnWatchedComponentFreed =
        rtl::Method<void(classes::TComponent*)>::Of<&TclCustomEditData::EditFreed>(this);
    notificator_->WatchComponent(edit);
}

// Goes through BindTo so that the editor's editData_ does not keep pointing at this object after
// it is freed.
TclCustomEditData::~TclCustomEditData() { BindTo(nullptr); }

void TclCustomEditData::BindTo(TclCustomEdit* edit)
{
    if (edit == edit_) {
        return;
    }
    if (edit_) {
        notificator_->UnwatchComponent(edit_);
        // The editor may have been given other data by now; its back link is cleared only while it
        // still points here.
        if (edit_->editData_ == this) {
            edit_->editData_ = nullptr;
        }
    }
    edit_ = edit;
    if (edit_) {
        notificator_->WatchComponent(edit_);
    }
}

// ------------------------------------------------------------------------------------------------------------
// Life

TclCustomEdit::TclCustomEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditMakeup& parts)
    : TclContainer(owner, ContainerParts(parts, editsInPlace)), parts_(parts), editsInPlace_(editsInPlace)
{
    // This runs inside a base constructor, where overrides in descendants are not reached yet.
    // What a descendant chooses, such as its properties and binding classes, therefore comes in
    // through parts_.
    Initialize();
    EndCreation();
    if (HandleAllocated()) {
        Refresh();
    }
}

TclCustomEdit::~TclCustomEdit()
{
    // Comes first, so that the IsDestroying checks in the event, item and focus methods hold back
    // their work while the members below are taken apart.
    Destroying();
    doubleClickTimer_.reset();
    // The item is let go directly, without SetRepositoryItem and its switch back to the editor's
    // own settings. Unsubscribing keeps the item from calling into a freed editor.
    if (repositoryItem_) {
        repositoryItem_->Unsubscribe(this);
        repositoryItem_->RemoveFreeNotification(this);
        repositoryItem_ = nullptr;
    }
    innerEdit_ = nullptr;
    if (properties_) {
        HookProperties(false);
        if (!editsInPlace_) {
            // The provider comes from the binding, which is freed just below, so the settings must
            // drop it first.
            properties_->SetDefaultValuesProvider(nullptr);
        }
    }
    dataBinding_.reset();
    modifiedStack_.clear();
    properties_.reset();
    catcher_.reset();
}

// The class information is built on the first call, on top of the container's, and the same object
// is returned from then on.
const classes::TClassInfo& TclCustomEdit::StaticClass()
{
    static const classes::TTypeInfo editingType =
        classes::MethodType<void(classes::TObject*, bool&)>("TclEditEditingEvent");
    static const classes::TClassInfo info("TclCustomEdit", &TclContainer::StaticClass(), [](classes::TClassInfo& c) {
        using T = TclCustomEdit;
        classes::ClassBuilder<T>(c)
            // The size is stored by DefineProperties, which leaves out what auto-size computes.
            .Property("Height", &T::Height, &T::SetHeight)
            .Stored(false)
            .Property("Width", &T::Width, &T::SetWidth)
            .Stored(false)
            .Property("PropertiesEvents", classes::NotifyEventType(), &T::PropertiesEvents)
            .Property("RepositoryItem", classes::ClassRefType<TclEditRepositoryItem>(), &T::RepositoryItem,
                      &T::SetRepositoryItem)
            .Property("OnEditing", editingType, &T::OnEditing)
            .Implements<IclEditorMarker>()
            .Implements<IclRepositoryItemObserver>();
    });
    return info;
}

std::int32_t TclCustomEdit::QueryInterface(const classes::TGUID& iid, void** object)
{
    return classes::GetInterface(this, iid, object);
}

void TclCustomEdit::Initialize()
{
    // The catcher comes first because LockChangeEvents and RunChangeEvent use it without a null
    // check. The settings follow, since later steps reach them through ActiveProperties.
    catcher_ = std::make_unique<TclEditChangeEventsCatcher>(this);
    properties_.reset(parts_.propertiesClass.create(this));
    StoreContentParams();
    SetControlStyle(ControlStyle() | gui::csCaptureMouse | gui::csSetCaption);
    SetTabStop(true);
    CreateInnerEdit();
    if (InnerControl()) {
        InitializeInnerEdit();
    }
    // The walk goes through child windows, so it has to come after the inner control has been
    // created and parented.
    MarkReplicatable(this);
    dataBinding_.reset(GetDataBindingClass()(this));
    autoSize_ = !editsInPlace_;
    capturedButton_ = -1;
    editValue_ = rtl::Variant::Null();
    transparent_ = false;
    // The change handler is hooked only once the binding exists, because the read-only check in
    // PropertiesChanged uses dataBinding_ untested.
    HookProperties(true);
    if (editsInPlace_) {
        std::uint8_t keys = WantedKeys() | controls::wkArrows | controls::wkAll;
        // Without an inner edit control, an in-place editor asks for the Tab key as well as the
        // arrows.
        if (!GetInnerEditClass()) {
            keys |= controls::wkTab;
        }
        SetWantedKeys(keys);
    }
    doubleClickTimer_ = std::make_unique<controls::TclTimer>(nullptr);
    // The timer starts switched off, so creating the editor sets no double-click wait running.
    doubleClickTimer_->SetEnabled(false);
    doubleClickTimer_->SetInterval(controls::clDoubleClickTime());
    doubleClickTimer_->SetOnTimer(classes::TNotifyEvent::Of<&TclCustomEdit::DoubleClickTimerElapsed>(this));
    if (!editsInPlace_) {
        properties_->SetDefaultValuesProvider(dataBinding_->DefaultValuesProvider());
    }
    EditViewInfo()->edit = this;
    // Lets the first SetParent call with a real parent bring the binding and the settings into
    // effect, once.
    firstParent_ = true;
}

void TclCustomEdit::StoreContentParams()
{
    std::unique_ptr<TclCustomEditViewData> viewData = CreateViewData();
    viewData->FillContentParams(contentParams_);
    contentParamsStored_ = true;
}

void TclCustomEdit::MarkReplicatable(gui::TControl* control)
{
    control->SetControlStyle(control->ControlStyle() | gui::csReplicatable);
    if (auto* window = dynamic_cast<gui::TWinControl*>(control)) {
        for (int i = 0; i < window->ControlCount(); ++i) {
            MarkReplicatable(window->Controls(i));
        }
    }
    // Scroll bars and size grip are handled apart from the child walk. The test on the horizontal
    // bar stands for all three parts, so they must exist together.
    if (control == this && UsesScrollBars() && HScrollBar()) {
        for (gui::TControl* part : {static_cast<gui::TControl*>(HScrollBar()), static_cast<gui::TControl*>(VScrollBar()),
                                    static_cast<gui::TControl*>(SizeGrip())}) {
            part->SetControlStyle(part->ControlStyle() | gui::csReplicatable);
        }
    }
}

void TclCustomEdit::HookProperties(bool hook)
{
    // There is a single handler slot that is overwritten, so hooking or unhooking twice does no
    // harm. The hook is off while stored state is read and while a repository item supplies the
    // settings.
    properties_->OnPropertiesChanged =
        hook ? classes::TNotifyEvent::Of<&TclCustomEdit::HandlePropertiesChanged>(this) : classes::TNotifyEvent();
}

TclEditDataBindingClass TclCustomEdit::GetDataBindingClass() const
{
    // A makeup that names no binding class gets the plain editor binding.
    return parts_.dataBindingClass ? parts_.dataBindingClass : &TclEditDataBinding::Create;
}

TclContainerStyleClass TclCustomEdit::StyleClass() const
{
    // properties_ is null before Initialize has made it and again at the end of the destructor;
    // the container's own class serves then. ViewInfoClass follows the same rule.
    return properties_ ? properties_->EditStyleClass() : TclContainer::StyleClass();
}

TclContainerViewInfoClass TclCustomEdit::ViewInfoClass() const
{
    return properties_ ? properties_->GetViewInfoClass() : TclContainer::ViewInfoClass();
}

bool TclCustomEdit::RefreshesOnMove() const { return UsesParentBackground() || IsTransparentEdit(); }

// An in-place editor reports itself as not transparent even when transparent_ is on.
bool TclCustomEdit::IsTransparentEdit() const { return !editsInPlace_ && transparent_; }

void TclCustomEdit::CreateInnerEdit()
{
    // A null class means an editor without an inner control; Initialize then skips
    // InitializeInnerEdit and innerEdit_ stays null.
    if (TclInnerEditClass innerClass = GetInnerEditClass()) {
        SetInnerControl(innerClass(this));
    }
}

void TclCustomEdit::InitializeInnerEdit()
{
    gui::TWinControl* inner = InnerControl();
    inner->SetParent(this);
    // This is a second view of the inner control, not an object of its own. It is null when the
    // control lacks the interface, which is why users of innerEdit_ test it first.
    innerEdit_ = classes::Supports<IclCustomInnerEdit>(inner);
}

void TclCustomEdit::Loaded()
{
    TclContainer::Loaded();
    // Refreshing the binding and applying the settings can change the value; the locks hold the
    // resulting change events and clicks until the loaded state is in place.
    TclChangeEventsLock events(this);
    TclClickLock clicks(this);
    dataBinding_->RefreshBinding();
    Refresh();
    // ReadState took the hook off. With a repository item it stays off, because the editor's own
    // settings are not the active ones.
    if (!repositoryItem_) {
        HookProperties(true);
    }
    // Changes made to the settings during reading went unheard, so they are applied here together.
    PropertiesChanged(ActiveProperties());
    EditViewInfo()->shadow = false;
    ApplyStyle(Style());
}

void TclCustomEdit::ReadState(classes::TReader& reader)
{
    // Without this, each setting read from the stream would be applied on its own while others are
    // still unread. Loaded hooks the settings again and applies them once.
    HookProperties(false);
    TclContainer::ReadState(reader);
}

void TclCustomEdit::SetName(const std::string& value)
{
    TclContainer::SetName(value);
    // A name given before the binding has been made has nothing to refresh.
    if (dataBinding_) {
        dataBinding_->RefreshBinding();
    }
}

void TclCustomEdit::SetParent(gui::TWinControl* parent)
{
    // A null parent does not use up the first-time step, so it still runs when a real parent
    // arrives.
    if (parent && firstParent_) {
        firstParent_ = false;
        dataBinding_->RefreshBinding();
        // False means that a handler freed the editor, so not even the inherited SetParent may be
        // called.
        if (!ApplyPropertiesChange(properties_.get())) {
            return;
        }
        dataBinding_->UpdateDisplayValue();
    }
    TclContainer::SetParent(parent);
    SizeWithoutWindow();
}

void TclCustomEdit::Notification(classes::TComponent* component, classes::TOperation operation)
{
    if (operation == classes::TOperation::Remove && component != nullptr && component == InnerControl()) {
        // The interface is the going control's own.
        innerEdit_ = nullptr;
    }
    TclContainer::Notification(component, operation);
    // If ItemRemoved has already let the item go, repositoryItem_ is null and the removed
    // component no longer matches.
    if (operation == classes::TOperation::Remove && component == repositoryItem_) {
        SetRepositoryItem(nullptr);
    }
}

// ------------------------------------------------------------------------------------------------------------
// Storing

bool TclCustomEdit::IsHeightStored() const { return !IsAutoSizeEnabled(); }

// The width is left out only when auto-size is on and governs the width too. With auto-size on but
// no automatic width, the height is computed and the width is still stored.
bool TclCustomEdit::IsWidthStored() const { return !IsAutoSizeEnabled() || !IsAutoWidth(); }

void TclCustomEdit::DefineProperties(classes::TFiler& filer)
{
    // The readers below name TclContainer::SetBounds explicitly, which bypasses overrides, so the
    // stored figure goes in as it was read. Each reader changes one dimension and passes the
    // current value for the other.
    TclContainer::DefineProperties(filer);
    filer.DefineProperty(
        "Height", [this](classes::TReader& reader) { TclContainer::SetBounds(Left(), Top(), Width(), reader.ReadInteger()); },
        [this](classes::TWriter& writer) { writer.WriteInteger(Height()); }, IsHeightStored());
    filer.DefineProperty(
        "Width", [this](classes::TReader& reader) { TclContainer::SetBounds(Left(), Top(), reader.ReadInteger(), Height()); },
        [this](classes::TWriter& writer) { writer.WriteInteger(Width()); }, IsWidthStored());
}

// ------------------------------------------------------------------------------------------------------------
// Properties and the repository item

TclCustomEditProperties* TclCustomEdit::ActiveProperties()
{
    // Fetch the result afresh after anything that may run handlers: the item may have changed, and
    // another editor reading the shared settings points their provider at its own data.
    if (!repositoryItem_) {
        return properties_.get();
    }
    // The shared settings serve the editor that reads them with its own data. Their owner is the item,
    // not an editor, so handing the data over tells nobody, and a change lock another holds stays.
    TclCustomEditProperties* shared = repositoryItem_->Properties();
    shared->SetDefaultValuesProvider(dataBinding_->DefaultValuesProvider());
    return shared;
}

bool TclCustomEdit::IsRepositoryItemAcceptable(TclEditRepositoryItem* item) const
{
    // Null is acceptable because it means going back to the editor's own settings. An item must
    // hold settings of this editor's properties class or of a class derived from it.
    return !item || item->Properties()->ClassType().InheritsFrom(*GetPropertiesClass().info);
}

void TclCustomEdit::SetRepositoryItem(TclEditRepositoryItem* value)
{
    if (value == repositoryItem_) {
        return;
    }
    // Tested before anything is changed, so a refused item leaves the present one subscribed and
    // in use.
    if (!IsRepositoryItemAcceptable(value)) {
        throw EclEditError(controls::clFetchResourceText(clResRepositoryItemNotAcceptable));
    }
    RepositoryItemAssigning();
    if (repositoryItem_) {
        repositoryItem_->Unsubscribe(this);
        repositoryItem_->RemoveFreeNotification(this);
    }
    repositoryItem_ = value;
    if (repositoryItem_) {
        repositoryItem_->Subscribe(this);
        repositoryItem_->FreeNotification(this);
        properties_->SetDefaultValuesProvider(nullptr);
        // During loading the new settings are not applied here, since Loaded does that at the end.
        // A false result means the editor is gone, and the remaining steps would touch freed
        // memory.
        if (!IsLoading() && !IsDestroying() && !ApplyPropertiesChange(repositoryItem_->Properties())) {
            return;
        }
        HookProperties(false);
    } else if (!IsLoading() && !IsDestroying()) {
        // Hooked before the provider is set, so that a change reported while setting it reaches
        // the editor.
        HookProperties(true);
        properties_->SetDefaultValuesProvider(dataBinding_->DefaultValuesProvider());
    }
    RepositoryItemAssigned();
}

void TclCustomEdit::ItemRemoved(TclEditRepositoryItem* item)
{
    // The item tells its editors before the component notification would: its editors go back to their
    // own settings here, hooked and given the binding's defaults again.
    if (item == repositoryItem_) {
        SetRepositoryItem(nullptr);
    }
}

void TclCustomEdit::ItemPropertiesChanged(TclEditRepositoryItem* item)
{
    if (!IsLoading() && !IsDestroying()) {
        // The result can be dropped because nothing after this call touches the editor.
        static_cast<void>(ApplyPropertiesChange(item->Properties()));
    }
}

bool TclCustomEdit::ApplyPropertiesChange(classes::TObject* sender)
{
    // Each layer of the change (drop-down, mask, text, base) goes on after steps that may change the value:
    // none of the change events those steps raise fires before the whole change is applied.
    TclChangeEventsLock events(this);
    PropertiesChanged(sender);
    // Returns false when the editor was freed while the change was applied or its held events ran.
    // Callers must then return without using any member.
    return events.Release();
}

void TclCustomEdit::PropertiesChanged(classes::TObject*)
{
    // Text accepted under the old settings may fail under the new ones, so it has to be checked
    // again.
    validated_ = false;
    UpdateInnerEditReadOnly();
    // Once the inner edit is read-only, pending typing is given up: with modifiedAfterEnter_ off,
    // ValidateValue has nothing to check or apply.
    if (modifiedAfterEnter_ && IsInnerEditReadOnly()) {
        MarkModified(false);
    }
    if (ActiveProperties()->Transparent()) {
        SetTransparent(true);
    }
    Refresh();
    SizeWithoutWindow();
}

bool TclCustomEdit::IsInnerEditReadOnly()
{
    return ActiveProperties()->ReadOnly() || !dataBinding_->DataAvailable();
}

void TclCustomEdit::UpdateInnerEditReadOnly()
{
    if (innerEdit_ && InnerControl()) {
        innerEdit_->SetReadOnly(IsInnerEditReadOnly());
    }
}

void TclCustomEdit::RefreshChanged()
{
    // Only a refresh by the mouse keeps a copy of the view to compare with; this one hands the view info
    // what was shown, so that a change of the frame alone leaves the content unpainted.
    std::unique_ptr<TclContainerViewInfo> shown = ViewInfoClass()();
    const auto* copy = dynamic_cast<const TclCustomEditViewInfo*>(shown.get());
    if (!copy) {
        // Without properties (while the editor goes) there is no editor's view to compare with.
        Refresh();
        return;
    }
    shown->AssignFrom(*EditViewInfo());
    // shownBefore points into the local copy only for the length of this refresh. The hold is
    // declared after the copy, so it ends first and leaves no pointer to a freed view.
    TclFieldHold<const TclCustomEditViewInfo*> comparing(this, EditViewInfo()->shownBefore, copy);
    Refresh();
}

void TclCustomEdit::SetTransparent(bool value)
{
    if (value != transparent_) {
        transparent_ = value;
        Refresh();
    }
}

bool TclCustomEdit::ExecuteAction(gui::TBasicAction* action) { return dataBinding_->ExecuteAction(action); }

bool TclCustomEdit::UpdateAction(gui::TBasicAction* action) { return dataBinding_->UpdateAction(action); }

// ------------------------------------------------------------------------------------------------------------
// The modified flags

void TclCustomEdit::SetModified(bool value)
{
    // Clearing modified_ clears modifiedAfterEnter_ with it, but setting it leaves the second flag
    // alone. Reset relies on this to show a modified value with nothing typed since entry.
    modified_ = value;
    if (!value) {
        modifiedAfterEnter_ = false;
    }
}

void TclCustomEdit::MarkModified(bool value)
{
    // A new modification also cancels an earlier validation, so the next ValidateValue looks at
    // the text again. Passing false ends only the part since entry and leaves modified_ as it is.
    if (value) {
        modified_ = true;
        modifiedAfterEnter_ = true;
        validated_ = false;
    } else {
        modifiedAfterEnter_ = false;
    }
}

void TclCustomEdit::PushModifiedState() { modifiedStack_.emplace_back(modified_, modifiedAfterEnter_); }

void TclCustomEdit::PopModifiedState()
{
    // A pop without a matching push leaves both flags as they are.
    if (modifiedStack_.empty()) {
        return;
    }
    std::tie(modified_, modifiedAfterEnter_) = modifiedStack_.back();
    modifiedStack_.pop_back();
}

// ------------------------------------------------------------------------------------------------------------
// Locks

void TclCustomEdit::LockChangeEvents(bool lock, bool fireOnUnlock)
{
    if (lock) {
        // Only the outermost lock clears the pending flags; a nested one must not lose events
        // already held.
        if (catcher_->lockCount == 0) {
            catcher_->pendingChange = false;
            catcher_->pendingEditValueChanged = false;
        }
        ++catcher_->lockCount;
        return;
    }
    // The count goes down even when no events are to fire. With two nested locks the first unlock
    // takes it from 2 to 1 and returns, and the second reaches 0 and goes on. An unlock without a
    // lock is ignored.
    if (catcher_->lockCount == 0 || --catcher_->lockCount > 0 || !fireOnUnlock || IsLoading() || IsDestroying()) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    // The flag is cleared before the handler runs, so a lock taken inside the handler does not
    // find it still set. The handlers are looked up again because the settings may have changed
    // under the lock.
    if (std::exchange(catcher_->pendingChange, false)) {
        TclCustomEditProperties* active = ActiveProperties();
        if (properties_->OnChange || (repositoryItem_ && active->OnChange)) {
            DoOnChange();
        }
    }
    // The first handler may have freed the editor, so self is tested before catcher_ is touched.
    if (self && std::exchange(catcher_->pendingEditValueChanged, false)) {
        TclCustomEditProperties* active = ActiveProperties();
        if (properties_->OnEditValueChanged || (repositoryItem_ && active->OnEditValueChanged)) {
            DoOnEditValueChanged();
        }
    }
}

void TclCustomEdit::LockClick(bool lock)
{
    if (lock) {
        ++clickLock_;
    } else if (clickLock_ > 0) {
        --clickLock_;
    }
}

void TclCustomEdit::LockValueChange(bool lock)
{
    // While the count is above zero, SetEditValue and InternalSetEditValue return without effect.
    // RequestEditing uses this to keep the value still while it asks for permission.
    if (lock) {
        ++valueChangeLock_;
    } else if (valueChangeLock_ > 0) {
        --valueChangeLock_;
    }
}

// ------------------------------------------------------------------------------------------------------------
// Events

void TclCustomEdit::DoOnChange() { clFireOwnThenShared(this, &TclCustomEditProperties::OnChange); }

void TclCustomEdit::DoOnEditValueChanged() { clFireOwnThenShared(this, &TclCustomEditProperties::OnEditValueChanged); }

void TclCustomEdit::FireValidate(rtl::Variant& displayValue, std::string& errorText, bool& error)
{
    clFireOwnThenShared(this, &TclCustomEditProperties::OnValidate, displayValue, errorText, error);
}

void TclCustomEdit::FireClosePopup(int reason) { clFireOwnThenShared(this, &TclCustomEditProperties::OnPopupClosed, reason); }

void TclCustomEdit::DoButtonClick(int index) { clFireOwnThenShared(this, &TclCustomEditProperties::OnButtonClick, index); }

void TclCustomEdit::FireAfterKeyDown(win::WORD& key, gui::TShiftState shift)
{
    if (OnAfterKeyDown) {
        OnAfterKeyDown(this, key, shift);
    }
}

void TclCustomEdit::FirePostEditValue()
{
    if (OnPostEditValue) {
        OnPostEditValue(this);
    }
}

// Common path of both change events: handler is the event to look for, pending the flag raised
// under a lock, and run the method that fires it. False means that a handler freed the editor and
// the caller must stop.
bool TclCustomEdit::RunChangeEvent(classes::TNotifyEvent TclCustomEditProperties::*handler,
                                   bool TclEditChangeEventsCatcher::*pending, void (TclCustomEdit::*run)())
{
    TclCustomEditProperties* active = ActiveProperties();
    // With no handler, own or shared, nothing is marked pending, so a handler assigned later under
    // the same lock does not hear of this change.
    if (!(properties_.get()->*handler) && !(repositoryItem_ && active->*handler)) {
        return true;
    }
    if (catcher_->lockCount > 0) {
        catcher_.get()->*pending = true;
        return true;
    }
    if (!editsInPlace_) {
        controls::TclObjectLinkHolder self(this);
        (this->*run)();
        return static_cast<bool>(self);
    }
    // An in-place editor's handler sees both modified flags on; the previous ones come back after it.
    TclModifiedStateHold flags(this);
    modified_ = true;
    modifiedAfterEnter_ = true;
    (this->*run)();
    return flags.Release();
}

void TclCustomEdit::FireChange()
{
    if (IsLoading() || IsDestroying()) {
        return;
    }
    if (!RunChangeEvent(&TclCustomEditProperties::OnChange, &TclEditChangeEventsCatcher::pendingChange,
                        &TclCustomEdit::DoOnChange)) {
        return;
    }
    TclCustomEditProperties* active = ActiveProperties();
    // When values cannot be compared, DoSetEditValue finds no change and raises nothing, so the
    // value event is raised along with the change event. When they can, DoSetEditValue raises both
    // itself, and this test keeps the value event from firing twice.
    if (!active->HasIndependentChangeEvents() && !active->CanCompareEditValue()) {
        FireEditValueChanged();
    }
}

void TclCustomEdit::FireEditValueChanged()
{
    if (IsLoading() || IsDestroying()) {
        return;
    }
    RunChangeEvent(&TclCustomEditProperties::OnEditValueChanged, &TclEditChangeEventsCatcher::pendingEditValueChanged,
                   &TclCustomEdit::DoOnEditValueChanged);
}

// ------------------------------------------------------------------------------------------------------------
// Setting the value

void TclCustomEdit::SetEditValue(const rtl::Variant& value)
{
    if (valueChangeLock_ > 0) {
        return;
    }
    TclClickLock clicks(this);
    // Values set by the program need no permission; those that come from a user action go through
    // RequestEditing and are dropped when it refuses.
    if (!userAction_ || RequestEditing()) {
        DoSetEditValue(value, true);
    }
}

void TclCustomEdit::InternalSetEditValue(const rtl::Variant& value)
{
    if (valueChangeLock_ > 0) {
        return;
    }
    if (!userAction_ || RequestEditing()) {
        DoSetEditValue(value, true);
    }
}

void TclCustomEdit::DoSetEditValue(const rtl::Variant& value, bool)
{
    // Direct callers are held to the same rule. For callers that have already asked, a binding in
    // edit mode answers at once and OnEditing does not run again.
    if (userAction_ && !RequestEditing()) {
        return;
    }
    TclCustomEditProperties* active = ActiveProperties();
    // Must be worked out before editValue_ is overwritten. Going from Null to 5 is a change; going
    // from integer 5 to double 5.0 is not, though the double is still stored.
    const bool changed = active->CanCompareEditValue() && !SameValue(editValue_, value);
    editValue_ = value;
    controls::TclObjectLinkHolder self(this);
    SynchronizeDisplayValue();
    // Showing the value can run handlers that free the editor, so the flags below are touched only
    // if it still exists.
    if (!self) {
        return;
    }
    if (userAction_) {
        MarkModified(true);
    } else {
        // A value set by the program becomes the new unmodified state, which wipes earlier typing
        // from both flags.
        SetModified(false);
    }
    if (!changed || !self) {
        return;
    }
    FireEditValueChanged();
    if (self && !ActiveProperties()->HasIndependentChangeEvents()) {
        FireChange();
    }
}

rtl::Variant TclCustomEdit::GetEditingValue()
{
    // While the user is typing, the unvalidated text counts as the value; after validation or
    // without focus, the stored value does.
    if (HasFocusState() && !validated_ && modifiedAfterEnter_) {
        return GetDisplayValue();
    }
    return GetEditValue();
}

bool TclCustomEdit::RequestEditing()
{
    if (!IsEditingPossible()) {
        return false;
    }
    if (dataBinding_->IsEditing()) {
        return true;
    }
    bool canEdit = CanEnterEditMode();
    if (!canEdit) {
        return false;
    }
    TclFieldHold<bool> request(this, editingRequest_, true);
    // An in-place editor locks its value while OnEditing runs. A standalone one locks it only
    // while the binding enters edit mode, so its OnEditing handler may still set the value.
    if (editsInPlace_) {
        TclValueChangeLock values(this);
        if (OnEditing) {
            OnEditing(this, canEdit);
        }
    } else {
        if (OnEditing) {
            OnEditing(this, canEdit);
        }
        if (request.Alive() && canEdit) {
            TclValueChangeLock values(this);
            canEdit = dataBinding_->StartEditing();
        }
    }
    // A handler that freed the editor refused the editing.
    return request.Alive() && canEdit;
}

bool TclCustomEdit::CanEnterEditMode()
{
    TclCustomEditProperties* active = ActiveProperties();
    if (editsInPlace_) {
        return active->CanEditInPlace();
    }
    // A read-only setting assigned explicitly decides alone: an assigned false allows editing even
    // where the provider would not. Otherwise the provider decides, and without a provider editing
    // is allowed.
    if (active->AssignedValues()->ReadOnly()) {
        return !active->ReadOnly();
    }
    IclEditDefaultValuesProvider* provider = active->DefaultValuesProvider();
    return !provider || (provider->SupportsEditMode() && provider->AllowsEditMode());
}

// Posting in place only raises an event for the host, so it does not depend on the binding.
bool TclCustomEdit::CanPostValue() { return editsInPlace_ || dataBinding_->CanPostEditValue(); }

// ------------------------------------------------------------------------------------------------------------
// Validation and posting

void TclCustomEdit::PrepareDisplayAfterError(const rtl::Variant& displayValue)
{
    const std::string shown = rtl::VarToStr(displayValue);
    // The shown text is replaced only when it differs from the value that failed.
    if (!clTextsEqual(GetDisplayText(), shown, true)) {
        SetInnerEditDisplayValue(displayValue);
    }
    if (Visible()) {
        SelectAll();
        if (!IsInnerEditDisplayCurrent()) {
            RefreshInnerEditDisplay();
        }
    }
}

bool TclCustomEdit::ValidateValue(bool raiseOnError)
{
    // Nothing typed since entry, or text already checked, counts as valid without running the
    // validation again.
    if (!modifiedAfterEnter_ || validated_) {
        return true;
    }
    TclFieldHold<bool> validating(this, validating_, true);
    rtl::Variant displayValue = rtl::Variant(GetDisplayText());
    std::string errorText;
    bool error = false;
    TclCustomEditProperties* active = ActiveProperties();
    if (active->CanValidate()) {
        // Validation may change all three arguments: the corrected value is what gets applied or
        // shown below, not the text first read.
        active->ValidateDisplayValue(displayValue, errorText, error, this);
        if (!validating.Alive()) {
            return false;
        }
    }
    if (error) {
        // Raised or not, the editor shows the value as validated.
        TclAtExit showValidated(this, [&] { PrepareDisplayAfterError(displayValue); });
        // With raiseOnError set this call does not return: it throws the error text or, if that is
        // empty, aborts silently. The false result below is for callers that asked for no
        // exception.
        if (raiseOnError) {
            HandleValidationError(errorText, true);
        }
        return false;
    }
    // Refused editing is not a validation error. The text is not applied, validated_ stays off,
    // and the caller may go on.
    if (userAction_ && !RequestEditing()) {
        return true;
    }
    // True here says that no validation error occurred, not that the editor still exists; callers
    // check that with their own holders.
    if (!validating.Alive()) {
        return true;
    }
    ApplyValidatedDisplayValue(displayValue);
    if (!validating.Alive()) {
        return true;
    }
    // A standalone editor without focus has no exit coming that would end the modification, so it
    // ends here.
    if (!editsInPlace_ && !HasFocusState()) {
        MarkModified(false);
    }
    validated_ = true;
    return true;
}

void TclCustomEdit::ApplyValidatedDisplayValue(const rtl::Variant& displayValue)
{
    // Setting the value can change the modified flags, as DoSetEditValue clears both outside a
    // user action. The hold puts them back, so validating does not by itself make the typing look
    // unmodified.
    TclModifiedStateHold flags(this);
    InternalSetDisplayValue(displayValue);
}

void TclCustomEdit::HandleValidationError(const std::string& errorText, bool canAbort)
{
    if (!CanFocus()) {
        // An editor that cannot take focus gives the user no way to correct the text, so the same
        // text is not checked again.
        validated_ = true;
    } else if (Visible()) {
        if (!HasFocusState()) {
            // While this flag is on, DoEnter skips the entry work and LeaveEdit returns at once,
            // so taking the focus back neither starts a new entry nor validates a second time.
            TclFieldHold<bool> refocus(this, validationRefocus_, true);
            SetFocus();
            // If taking the focus freed the editor, no member may be read any more, and aborting
            // is the one way out that touches none.
            if (!refocus.Alive()) {
                rtl::Abort();
            }
        }
        SelectAll();
    }
    if (ActiveProperties()->BeepOnError()) {
        win::MessageBeep(0);
    }
    if (!errorText.empty()) {
        throw EclEditValidationError(errorText);
    }
    // With an empty text and canAbort off the method returns normally; PostValue uses this to
    // restore focus and then pass on its own error.
    if (canAbort) {
        rtl::Abort();
    }
}

bool TclCustomEdit::PostValue(bool validateFirst)
{
    controls::TclObjectLinkHolder self(this);
    if (validateFirst) {
        // With userAction_ off, validation applies the value without asking for editing. Errors
        // leave as exceptions, so only the survival of the editor is tested afterwards.
        TclFieldHold<bool> notUser(this, userAction_, false);
        ValidateValue(true);
        if (!notUser.Alive()) {
            return false;
        }
    }
    try {
        BeforePostEditValue();
        // Runs when the block is left, by an exception too, so BeforePostEditValue gets its
        // counterpart.
        TclAtExit posted(this, [this] { AfterPostEditValue(); });
        if (editsInPlace_) {
            FirePostEditValue();
            if (posted.Alive()) {
                SetModified(false);
            }
        } else if (dataBinding_->IsEditing()) {
            dataBinding_->WriteStoredValue(editValue_);
        }
    } catch (...) {
        // A standalone editor refocuses and passes the error on; an in-place one's host hears no error.
        if (!self || editsInPlace_) {
            return false;
        }
        // No text and no abort, so this only handles focus, selection and sound; the rethrow keeps
        // the original error.
        HandleValidationError("", false);
        throw;
    }
    return true;
}

void TclCustomEdit::Reset()
{
    TclCustomEditProperties* active = ActiveProperties();
    if (!modifiedAfterEnter_ || !active->CanRevert()) {
        return;
    }
    TclChangeEventsLock events(this);
    // Switched off before the value goes back, so the text being given up is no longer taken for
    // pending typing.
    modifiedAfterEnter_ = false;
    IclEditDefaultValuesProvider* provider = active->DefaultValuesProvider();
    // With a data store the stored value is read again; otherwise the value goes back to the one
    // DoEditEnter kept on entry.
    if (provider && provider->HasDataStorage()) {
        InternalSetEditValue(dataBinding_->GetStoredValue());
    } else {
        InternalSetEditValue(previousEditValue_);
    }
    if (!events.Alive()) {
        return;
    }
    // Setting the value outside a user action cleared both flags; this brings back modified_
    // alone.
    SetModified(true);
    SelectAll();
    if (ActiveProperties()->ImmediatePost() && CanPostValue()) {
        PostValue(false);
    }
}

bool TclCustomEdit::Deactivate()
{
    // Keeps a running double-click wait from elapsing after the editor has been deactivated.
    doubleClickTimer_->SetEnabled(false);
    userAction_ = false;
    controls::TclObjectLinkHolder self(this);
    const bool valid = ValidateValue(true);
    if (valid && self) {
        SynchronizeDisplayValue();
        // The exit that follows then finds the text already checked and does not validate it
        // twice.
        validated_ = true;
    }
    return valid;
}

// ------------------------------------------------------------------------------------------------------------
// Focus entry and exit

void TclCustomEdit::DoEnter()
{
    if (IsDestroying()) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    // Focus regained after a validation error is not a new entry: DoEditEnter would overwrite the
    // value kept for Reset and forget that the text was modified.
    if (!validationRefocus_) {
        DoEditEnter();
    }
    if (self) {
        RefreshChanged();
    }
}

void TclCustomEdit::DoEditEnter()
{
    // The entry gives the modified flags back as they were, with nothing modified since the entry.
    PushModifiedState();
    TclAtExit entered(this, [this] {
        PopModifiedState();
        modifiedAfterEnter_ = false;
    });
    TclContainer::DoEnter();
    if (!entered.Alive()) {
        return;
    }
    if (RefreshesBindingOnFocusChange()) {
        dataBinding_->UpdateDisplayValue();
    }
    // Taken after the binding's update, so Reset goes back to the refreshed value and not to an
    // older one.
    if (ActiveProperties()->CanRevert()) {
        previousEditValue_ = editValue_;
    }
    if (RefreshesBindingOnFocusChange()) {
        SynchronizeDisplayValue();
    }
}

void TclCustomEdit::DoExit()
{
    TclFieldHold<bool> notUser(this, userAction_, false);
    LeaveEdit(true);
}

void TclCustomEdit::LeaveEdit(bool callInherited)
{
    // Focus moving because of the editor's own return after an error is not an exit.
    if (IsDestroying() || validationRefocus_) {
        return;
    }
    TclModifiedStateHold flags(this);
    {
        // The block keeps change events back until validation and posting are both done, and
        // releases them before the display is refreshed. A validation error leaves as an
        // exception, with the flags restored by the hold above.
        TclChangeEventsLock events(this);
        ValidateValue(true);
        if (events.Alive() && !editsInPlace_ && CanPostValue()) {
            // Posted without validation, because the line above has just done it.
            PostValue(false);
        }
        if (!events.Release()) {
            return;
        }
    }
    if (RefreshesBindingOnFocusChange()) {
        dataBinding_->UpdateDisplayValue();
    }
    RefreshInnerEditDisplay();
    RefreshChanged();
    // The flags come back before the exit's handlers run.
    if (!flags.Release()) {
        return;
    }
    if (callInherited) {
        TclContainer::DoExit();
        if (!flags.Alive()) {
            return;
        }
    }
    // Comes after the exit handlers, so they can still see that the text was modified during this
    // stay.
    modifiedAfterEnter_ = false;
}

void TclCustomEdit::HandleInnerEditChange(classes::TObject*)
{
    if (HasFocusState()) {
        // With focus, a change of the text is taken as typing. Without it, the binding is told
        // instead, unless the text changed only because the settings are being changed.
        MarkModified(true);
    } else if (!ActiveProperties()->IsChangingProperties()) {
        dataBinding_->EditModified();
    }
    FireChange();
}

// ------------------------------------------------------------------------------------------------------------
// The unit's routines

gui::TShiftState clButtonToShift(gui::TMouseButton button)
{
    switch (button) {
    // A shift state is a set of bits, so each button's ordinal is turned into its bit. Buttons
    // other than left and right count as the middle one.
    case gui::mbLeft: return gui::TShiftState(1u << gui::ssLeft);
    case gui::mbRight: return gui::TShiftState(1u << gui::ssRight);
    default: return gui::TShiftState(1u << gui::ssMiddle);
    }
}

// Each dimension is taken on its own: 10 by 40 and 30 by 20 give 30 by 40, a size neither argument
// had.
win::SIZE clMaxSize(win::SIZE a, win::SIZE b) { return {std::max(a.cx, b.cx), std::max(a.cy, b.cy)}; }

classes::TComponent* clGetPersistentOwnerComponent(const classes::TPersistent* persistent)
{
    // The search starts with the object itself, so a component is its own answer. Null comes back
    // when the chain of owners ends without a component.
    for (const classes::TPersistent* p = persistent; p; p = controls::clGetPersistentOwner(p)) {
        if (auto* component = dynamic_cast<classes::TComponent*>(const_cast<classes::TPersistent*>(p))) {
            return component;
        }
    }
    return nullptr;
}

namespace detail {

void InitializeEdit()
{
    if (gui::TScreen* screen = gui::Screen()) {
        // A null module name means the running program's executable, so the cursor resource has to
        // be linked into that and not just into a library.
        screen->SetCursors(4101, win::LoadCursor(win::GetModuleHandle(nullptr), "CLEDIT_MOUSEWHEEL"));
    }
}

void FinalizeEdit() {}

}  // namespace detail

}  // namespace editors

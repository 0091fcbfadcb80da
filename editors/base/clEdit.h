#pragma once
// The editor base, TclCustomEdit: a container whose settings live in a properties object (its own, or a
// repository item's), with the value model (edit value and display, the modified flags, validation,
// posting through the data binding, change events with their locks), keys, mouse, focus, in-place
// activation, sizing and painting through its view info. Standalone editors sit on windows; in-place
// ones are made by a host to edit one value for a while. Beside it the unit's small routines.
//
// A constructor cannot reach a descendant's overrides: what the construction asks a descendant for
// (its properties, inner edit and data binding classes, the view info its properties name) comes
// through TclCustomEditMakeup; a descendant finishes its own parts in its constructor.

#include "editors/base/clEditProperties.h"
#include "editors/base/clEditStyles.h"
#include "editors/base/clEditViewData.h"
#include "editors/base/clEditViewInfo.h"
#include "editors/base/clGuards.h"
#include "editors/container/clContainer.h"
#include "editors/values/clEditError.h"

#include "controls/clFreeNotificator.h"
#include "controls/clObjectLinkHolder.h"
#include "controls/windows/clWindows.h"

#include "platform/classes/Interfaces.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editors {

// A value the editor's validation refused; its message is the text shown to the user.
class EclEditValidationError : public EclEditError {
public:
    using EclEditError::EclEditError;
    const char* ClassName() const noexcept override { return "EclEditValidationError"; }
};

class TclCustomEdit;
class TclEditDataBinding;
class TclEditRepositoryItem;

// Marks an object as an editor.
class IclEditorMarker : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0xEF3FF483, 0x9B69, 0x46DF, {0x95, 0xA4, 0xD3, 0xA3, 0x81, 0x0F, 0x63, 0xA5}};

protected:
    ~IclEditorMarker() = default;
};

// What a repository item tells the editors that use it.
class IclRepositoryItemObserver : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x4E27D642, 0x022B, 0x4CD2, {0xAB, 0x96, 0x64, 0xC7, 0xCF, 0x9B, 0x32, 0x99}};
    // The item goes: the reference is dropped, nothing else.
    virtual void ItemRemoved(TclEditRepositoryItem* item) = 0;
    virtual void ItemPropertiesChanged(TclEditRepositoryItem* item) = 0;

protected:
    ~IclRepositoryItemObserver() = default;
};

// The inner control of an editor that has one.
class IclCustomInnerEdit : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x263EED63, 0x3EA2, 0x4E0C, {0x9E, 0x1C, 0x6A, 0x55, 0x2F, 0x31, 0x0A, 0x4B}};
    virtual bool CallDefWndProc(win::TMessage& message) = 0;
    virtual bool CanProcessClipboardMessages() = 0;
    virtual rtl::Variant GetEditValue() = 0;
    virtual bool GetOnChange() = 0;
    virtual bool GetReadOnly() = 0;
    virtual void SafelySetFocus() = 0;
    virtual void SetEditValue(const rtl::Variant& value) = 0;
    virtual void SetParent(gui::TWinControl* value) = 0;
    virtual void SetReadOnly(bool value) = 0;
    virtual void SetOnChange(const classes::TNotifyEvent& value) = 0;
    virtual gui::TWinControl* Control() = 0;
    virtual win::HWND WindowHandle() = 0;

protected:
    ~IclCustomInnerEdit() = default;
};

// The pending change events of an editor whose change events are locked.
class TclEditChangeEventsCatcher : public classes::TObject {
public:
    explicit TclEditChangeEventsCatcher(TclCustomEdit* edit) : edit_(edit) {}
    TclCustomEdit* Edit() const { return edit_; }
    int lockCount = 0;
    bool pendingChange = false;
    bool pendingEditValueChanged = false;

private:
    TclCustomEdit* edit_;
};

// An in-place editor's data for one activation; the editor may go before it.
class TclCustomEditData : public classes::TObject {
public:
    explicit TclCustomEditData(TclCustomEdit* edit);
    ~TclCustomEditData() override;
    static TclCustomEditData* Create(TclCustomEdit* edit) { return new TclCustomEditData(edit); }

    bool cleared = true;
    TclCustomEdit* Edit() const { return edit_; }

private:
    // Activating an editor with the data binds the data to it: the editor that had it before forgets it.
    friend class TclCustomEdit;
    void BindTo(TclCustomEdit* edit);
    void EditFreed(classes::TComponent*) { edit_ = nullptr; }
    TclCustomEdit* edit_;
    std::unique_ptr<controls::TclFreeNotificator> notificator_;
};

using TclCustomEditDataClass = TclCustomEditData* (*)(TclCustomEdit* edit);
using TclEditDataBindingClass = TclEditDataBinding* (*)(TclCustomEdit* edit);
using TclInnerEditClass = gui::TWinControl* (*)(TclCustomEdit* edit);
using TclEditKeyEvent = rtl::Method<void(classes::TObject* sender, win::WORD& key, gui::TShiftState shift)>;

// What a descendant hands the editor's construction.
struct TclCustomEditMakeup {
    TclCustomEditPropertiesClass propertiesClass = TclCustomEditProperties::Class();
    // Null: no inner control.
    TclInnerEditClass innerEditClass = nullptr;
    TclEditDataBindingClass dataBindingClass = nullptr;
    // The editor's DefaultParentColor, which the construction already needs.
    bool defaultParentColor = false;
};

class TclCustomEdit : public TclContainer, public IclEditorMarker, public IclRepositoryItemObserver {
public:
    explicit TclCustomEdit(classes::TComponent* owner) : TclCustomEdit(owner, false) {}
    TclCustomEdit(classes::TComponent* owner, bool editsInPlace) : TclCustomEdit(owner, editsInPlace, TclCustomEditMakeup{}) {}
    ~TclCustomEdit() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override;
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }

    // --- IclRepositoryItemObserver ---
    void ItemRemoved(TclEditRepositoryItem* item) override;
    void ItemPropertiesChanged(TclEditRepositoryItem* item) override;

    // --- the container's operations ---
    bool EditsInPlace() const override { return editsInPlace_; }
    bool TabSwitchesFocus() override { return false; }
    TclContainerStyleClass StyleClass() const override;
    TclContainerViewInfoClass ViewInfoClass() const override;
    TclContainerStyleValues HiddenStyleValues() const override { return kEditStyleValues; }
    bool RefreshesOnMove() const override;
    win::RECT FrameExtent() override;
    bool ShortRefreshContainer(win::POINT p, int button, gui::TShiftState shift, bool isMouseEvent) override;
    void RefreshChanged() override;
    void AlignInnerControl() override;
    void StyleApplied() override;
    bool UsesNativeStyle() override;
    void FocusInnerControl() override;

    // --- the editor's operations, in their slot order ---
    virtual bool IsRightAligned() const { return false; }
    virtual void AdjustInnerEditPosition();
    virtual void AfterPostEditValue() { posting_ = false; }
    virtual void BeforePostEditValue() { posting_ = true; }
    virtual bool IsAutoSizeEnabled() const { return autoSize_ && !editsInPlace_; }
    virtual bool IsAutoWidth() const;
    virtual bool IsValueChangingKey(win::WORD, gui::TShiftState) { return false; }
    virtual bool IsValueChangingChar(char key);
    virtual bool CanEnterEditMode();
    virtual void HandleInnerEditChange(classes::TObject* sender);
    virtual void CreateInnerEdit();
    virtual std::unique_ptr<TclCustomEditViewData> CreateViewData();
    virtual void ClickDefaultButton();
    virtual void DoButtonClick(int index);
    virtual void DoButtonDown(int) {}
    virtual void DoButtonUp(int) {}
    virtual void DoEditKeyDown(win::WORD& key, gui::TShiftState shift);
    virtual void DoEditKeyPress(char& key) { CheckKeyPressEditing(key); }
    virtual void DoEditKeyUp(win::WORD&, gui::TShiftState) {}
    virtual void DoTabKey(gui::TShiftState) {}
    virtual bool DoFocusChanged();
    virtual void DoOnChange();
    virtual void DoOnEditValueChanged();
    virtual void DoEditEnter();
    virtual void DoEditNotification() {}
    virtual void FillSizeParams(TclEditSizeParams& params);
    virtual rtl::Variant GetClearValue() { return rtl::Variant::Null(); }
    virtual TclEditDataBindingClass GetDataBindingClass() const;
    virtual std::string GetDisplayText() { return {}; }
    virtual TclCustomEditDataClass GetEditDataClass() const { return nullptr; }
    virtual rtl::Variant GetEditingValue();
    virtual rtl::Variant GetEditValue() const { return editValue_; }
    virtual TclInnerEditClass GetInnerEditClass() const { return parts_.innerEditClass; }
    // Raises: the validation error with its text, else the silent abort when allowed.
    virtual void HandleValidationError(const std::string& errorText, bool canAbort);
    virtual void Initialize();
    virtual void InitializeEditData(TclCustomEditData*) {}
    virtual void InitializeInnerEdit();
    virtual void InitializeViewData(TclCustomEditViewData& viewData);
    virtual bool IsEditingPossible() { return true; }
    virtual rtl::Variant GetDisplayValue() { return GetEditValue(); }
    virtual void InternalSetDisplayValue(const rtl::Variant&) {}
    virtual void DoSetEditValue(const rtl::Variant& value, bool isUserChange);
    // Sets the validated display value with the modified flags kept.
    virtual void ApplyValidatedDisplayValue(const rtl::Variant& displayValue);
    virtual bool IsActiveControl();
    virtual bool IsEditWindow(win::HWND) { return false; }
    virtual bool IsClickEnabledWhenDesigning() { return false; }
    virtual bool IsDataValuePaint();
    virtual bool IsClickKey(win::WORD key, gui::TShiftState shift);
    virtual bool HasEditValue() { return !rtl::VarIsNull(GetEditValue()); }
    virtual bool UsesParentBackground() const { return false; }
    virtual bool IsTransparentEdit() const;
    virtual bool IsValidChar(char key);
    virtual bool NeedsPostKeyDownEvent() { return false; }
    virtual void PaintDataValue();
    virtual rtl::Variant ConvertEditToDisplayValue(const rtl::Variant& value) { return value; }
    virtual void ProcessButtonStateChange(const TclCustomEditViewInfo& old);
    // Applies a change of the settings; ApplyPropertiesChange is its road from outside.
    virtual void PropertiesChanged(classes::TObject* sender);
    virtual bool IsInnerEditReadOnly();
    virtual void RepositoryItemAssigned() {}
    virtual void RepositoryItemAssigning() {}
    virtual void Reset();
    virtual bool CanSendActivationKey(char) { return true; }
    virtual bool ApplyDisplayText(const std::string&) { return false; }
    virtual void WriteAutoSize(bool value);
    virtual void SetEditValue(const rtl::Variant& value);
    virtual void InternalSetEditValue(const rtl::Variant& value);
    virtual void SetInnerEditDisplayValue(const rtl::Variant&) {}
    virtual void SynchronizeDisplayValue() {}
    virtual void ResyncEditValue() {}
    virtual bool CapturesNavigationKeys() { return false; }
    virtual bool RefreshesBindingOnFocusChange() { return true; }
    virtual void RefreshInnerEditDisplay() {}
    virtual bool CheckKeyDownEditing(win::WORD key, gui::TShiftState shift);
    // Whether the key may go on to edit: a key refused editing is spent once the after-key-down handlers
    // heard it. False too when a handler run by the check freed the editor.
    bool KeyMayEdit(win::WORD& key, gui::TShiftState shift);
    virtual bool CheckKeyPressEditing(char& key);
    virtual bool ProcessesNavigationKeys() { return false; }
    virtual void LockedInnerEditWndProc(win::TMessage& message);
    virtual void LockInnerEditRepainting();
    virtual void UnlockInnerEditRepainting();
    virtual void Activate(std::unique_ptr<TclCustomEditData>& editData);
    virtual void ActivateByKey(char key, std::unique_ptr<TclCustomEditData>& editData);
    virtual void ActivateByMouse(gui::TShiftState shift, int x, int y, std::unique_ptr<TclCustomEditData>& editData);
    virtual void Clear() { SetEditValue(GetClearValue()); }
    virtual void CopyToClipboard() {}
    virtual void CutToClipboard() {}
    virtual bool Deactivate();
    virtual TclCustomEditPropertiesClass GetPropertiesClass() const { return parts_.propertiesClass; }
    virtual bool IsChildWindow(win::HWND wnd);
    virtual bool IsInnerEditDisplayCurrent() { return false; }
    virtual bool IsRepositoryItemAcceptable(TclEditRepositoryItem* item) const;
    virtual void PasteFromClipboard() {}
    virtual rtl::Variant ConvertDisplayToEditValue(const rtl::Variant& value) { return value; }
    virtual void SelectAll() {}
    // The baseline of the text the editor paints; 0 for an editor without text.
    virtual int TextBaseline() { return 0; }

    // The settings changed: PropertiesChanged runs whole with the change events waiting, which fire at its
    // end. False when a handler freed the editor.
    [[nodiscard]] bool ApplyPropertiesChange(classes::TObject* sender);

    // --- value ---
    rtl::Variant EditValue() const { return GetEditValue(); }
    TclCustomEditProperties* ActiveProperties();
    TclCustomEditProperties* Properties() const { return properties_.get(); }
    void SetProperties(TclCustomEditProperties* value) { properties_->Assign(value); }
    TclEditRepositoryItem* RepositoryItem() const { return repositoryItem_; }
    void SetRepositoryItem(TclEditRepositoryItem* value);
    TclEditDataBinding* DataBinding() const { return dataBinding_.get(); }
    bool Modified() const { return modified_; }
    bool ModifiedAfterEnter() const { return modifiedAfterEnter_; }
    void SetModified(bool value);
    void MarkModified(bool value);
    bool PostValue(bool validateFirst);
    bool ValidateValue(bool raiseOnError);
    bool RequestEditing();
    bool CanPostValue();
    bool Validated() const { return validated_; }
    // Set while ValidateValue runs.
    bool Validating() const { return validating_; }
    bool Posting() const { return posting_; }
    // The editor changes its value for the user while this is set.
    bool UserAction() const { return userAction_; }
    void SetUserAction(bool value) { userAction_ = value; }

    // --- locks ---
    void LockChangeEvents(bool lock, bool fireOnUnlock = true);
    void LockClick(bool lock);
    void LockValueChange(bool lock);
    int ChangeEventsLockCount() const { return catcher_->lockCount; }
    int ClickLockCount() const { return clickLock_; }
    int ValueChangeLockCount() const { return valueChangeLock_; }
    int ModifiedStateDepth() const { return int(modifiedStack_.size()); }
    void PushModifiedState();
    void PopModifiedState();

    // --- events ---
    void FireChange();
    void FireEditValueChanged();
    void FireValidate(rtl::Variant& displayValue, std::string& errorText, bool& error);
    void FireClosePopup(int reason);
    void FireAfterKeyDown(win::WORD& key, gui::TShiftState shift);
    void FirePostEditValue();
    bool ClickButtonByAccelerator(char key);

    // --- look ---
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value) override { WriteAutoSize(value); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TclEditStyle* EditStyle() const { return static_cast<TclEditStyle*>(Styles()->Normal()); }
    void SetEditStyle(TclEditStyle* value) { Styles()->AssignStyle(cssNormal, value); }
    TclEditStyle* StyleDisabled() const { return static_cast<TclEditStyle*>(Styles()->Disabled()); }
    void SetStyleDisabled(TclEditStyle* value) { Styles()->AssignStyle(cssDisabled, value); }
    TclEditStyle* StyleFocused() const { return static_cast<TclEditStyle*>(Styles()->Focused()); }
    void SetStyleFocused(TclEditStyle* value) { Styles()->AssignStyle(cssFocused, value); }
    TclEditStyle* StyleHot() const { return static_cast<TclEditStyle*>(Styles()->Hot()); }
    void SetStyleHot(TclEditStyle* value) { Styles()->AssignStyle(cssHot, value); }
    TclCustomEditStyle* ActiveStyle() { return static_cast<TclCustomEditStyle*>(CurrentStyle()); }
    TclCustomEditViewInfo* EditViewInfo() const { return static_cast<TclCustomEditViewInfo*>(ViewInfo()); }
    TclEditContentParams& ContentParams() { return contentParams_; }
    bool ContentParamsStored() const { return contentParamsStored_; }
    int CapturedButton() const { return capturedButton_; }
    controls::TclTimer* DoubleClickTimer() const { return doubleClickTimer_.get(); }
    TclCustomEditData* EditData() const { return editData_; }
    bool Activated() const { return activated_; }
    IclCustomInnerEdit* InnerEdit() const { return innerEdit_; }
    // The editor made an inner edit and it is gone (freed by its parent or by someone else).
    bool InnerEditMissing() const { return GetInnerEditClass() != nullptr && InnerControl() == nullptr; }
    void CalculateAutoSize(int& width, int& height);
    void EnsureHandle();

    TclEditEditingEvent OnEditing;
    classes::TNotifyEvent PropertiesEvents;
    TclEditKeyEvent OnAfterKeyDown;
    classes::TNotifyEvent OnPostEditValue;

    void Loaded() override;
    void ReadState(classes::TReader& reader) override;
    void SetParent(gui::TWinControl* parent) override;
    void SetName(const std::string& value) override;
    void Click() override;
    void DblClick() override;
    void Dispatch(win::TMessage& message) override;
    void GetTabOrderList(std::vector<gui::TWinControl*>& list) override;
    // The editor has no handling of its own: the data binding's answers.
    bool ExecuteAction(gui::TBasicAction* action);
    bool UpdateAction(gui::TBasicAction* action);
    void NotifyFocusChanged() override;

protected:
    TclCustomEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditMakeup& parts);

    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    void DefineProperties(classes::TFiler& filer) override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(win::WORD& key, gui::TShiftState shift) override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    bool CanResize(int& newWidth, int& newHeight) override;
    void Paint() override;
    void CreateHandle() override;
    void DoEnter() override;
    void DoExit() override;
    void LeaveEdit(bool callInherited);

private:
    friend class TclEditDataBinding;
    // Data freed by its host while the editor still works with it tells the editor.
    friend class TclCustomEditData;
    // The inner text edit hands the editor its keys, mouse and focus.
    friend class TclCustomInnerTextEdit;

protected:
    // Runs work with the change events locked and unlocks them with firing, also when it raises, while
    // the editor lives. False when the work or the events freed the editor.
    template <class Work>
    [[nodiscard]] bool WithChangeEventsLocked(Work&& work);
    // Runs work with clicks locked and unlocks them, also when it raises, while the editor lives. False
    // when the work freed the editor.
    template <class Work>
    [[nodiscard]] bool WithClicksLocked(Work&& work);

private:
    void StoreContentParams();
    // One change event: pending while the change events are locked, else run (an in-place editor's
    // modified flags forced on around it). False when the handler freed the editor.
    bool RunChangeEvent(classes::TNotifyEvent TclCustomEditProperties::*handler,
                        bool TclEditChangeEventsCatcher::*pending, void (TclCustomEdit::*run)());
    void MarkReplicatable(gui::TControl* control);
    void HookProperties(bool hook);
    void HandlePropertiesChanged(classes::TObject* sender) { static_cast<void>(ApplyPropertiesChange(sender)); }
    void UpdateInnerEditReadOnly();
    void DoubleClickTimerElapsed(classes::TObject*) { doubleClickTimer_->SetEnabled(false); }
    void HandleHintShow(win::TMessage& message);
    void HandleClipboard(win::TMessage& message);
    void PrepareDisplayAfterError(const rtl::Variant& displayValue);
    bool IsHeightStored() const;
    bool IsWidthStored() const;
    // The auto-sized editor takes the size its content measures.
    void ApplyAutoSize();
    // Without a window no refresh sizes the editor: its bounds take the measured size when what it
    // measures changes, so that they answer the height it will show with to whoever asks.
    void SizeWithoutWindow();

    TclCustomEditMakeup parts_;
    bool autoSize_ = true;
    int capturedButton_ = -1;
    std::unique_ptr<TclEditChangeEventsCatcher> catcher_;
    int clickLock_ = 0;
    std::unique_ptr<controls::TclTimer> doubleClickTimer_;
    // The data of the current activation; its host owns it.
    TclCustomEditData* editData_ = nullptr;
    bool editingRequest_ = false;
    int valueChangeLock_ = 0;
    bool lastFocused_ = false;
    bool autoSizing_ = false;
    IclCustomInnerEdit* innerEdit_ = nullptr;
    win::WNDPROC savedInnerWndProc_ = nullptr;
    win::WNDPROC innerWndProcInstance_ = nullptr;
    bool contentParamsStored_ = false;
    bool validated_ = false;
    bool validating_ = false;
    bool escapeHandled_ = false;
    bool firstParent_ = true;
    bool editsInPlace_;
    bool posting_ = false;
    bool userAction_ = false;
    bool modified_ = false;
    bool modifiedAfterEnter_ = false;
    rtl::Variant previousEditValue_;
    std::vector<std::pair<bool, bool>> modifiedStack_;
    TclEditRepositoryItem* repositoryItem_ = nullptr;
    bool transparent_ = false;
    bool validationRefocus_ = false;
    std::unique_ptr<TclEditDataBinding> dataBinding_;
    rtl::Variant editValue_;
    std::unique_ptr<TclCustomEditProperties> properties_;
    bool boundsSetting_ = false;
    TclEditContentParams contentParams_;
    bool activated_ = false;
};

template <class Work>
bool TclCustomEdit::WithChangeEventsLocked(Work&& work)
{
    TclChangeEventsLock lock(this);
    work();
    return lock.Release();
}

template <class Work>
bool TclCustomEdit::WithClicksLocked(Work&& work)
{
    TclClickLock lock(this);
    work();
    return lock.Release();
}

// --- the unit's routines ---

// A key-down message or a character message with the key, sent to the editor's window.
void clSendKeyDown(TclCustomEdit* edit, win::WORD key);
void clSendChar(TclCustomEdit* edit, char key);
// The button's flag of a mouse button.
gui::TShiftState clButtonToShift(gui::TMouseButton button);
// Each dimension the larger.
win::SIZE clMaxSize(win::SIZE a, win::SIZE b);
// The first component up the owner chain, null when none.
classes::TComponent* clGetPersistentOwnerComponent(const classes::TPersistent* persistent);

// A properties event: the own properties' handler, then, with a repository item, the shared one's.
template <class Properties, class Event, class... Args>
void clFireOwnThenShared(TclCustomEdit* edit, Event Properties::*event, Args&... args)
{
    controls::TclObjectLinkHolder self(edit);
    if (const Event& own = static_cast<Properties*>(edit->Properties())->*event) {
        own(edit, args...);
    }
    if (self && edit->RepositoryItem()) {
        if (const Event& shared = static_cast<Properties*>(edit->ActiveProperties())->*event) {
            shared(edit, args...);
        }
    }
}

namespace detail {
void InitializeEdit();
void FinalizeEdit();
}  // namespace detail

}  // namespace editors

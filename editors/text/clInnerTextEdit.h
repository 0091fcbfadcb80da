#pragma once
// The EDIT window a text editor types in, the small object through which the editor talks to it, and the
// editor's current item among its lookup items with the prefix search over them. The plain text editor
// shows no list of its items: ListControl answers null.

#include "editors/base/clEdit.h"
#include "editors/container/clInnerListBox.h"

#include "controls/clClasses.h"
#include "controls/windows/clWindows.h"

#include "platform/gui/controls/Edit.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

namespace editors {

class TclCustomTextEdit;
class TclCustomInnerTextEdit;

enum TclEditEchoMode : std::uint8_t { eemNormal, eemPassword };
const classes::TTypeInfo& EditEchoModeType();

// How the text editor lets the user change its text.
enum TclTextEditingStyle : std::uint8_t { tesEdit, tesEditList, tesFixedList, tesNoEdit };

class IclInnerTextEdit : public IclCustomInnerEdit {
public:
    static constexpr classes::TGUID IID = {0x6A42C6F4, 0x2B31, 0x4E63, {0x90, 0x1F, 0x3B, 0x5D, 0x77, 0x0C, 0x8A, 0x12}};
    virtual void ClearSelection() = 0;
    virtual void CopyToClipboard() = 0;
    virtual gui::TAlignment GetAlignment() = 0;
    virtual bool GetAutoSelect() = 0;
    virtual gui::TEditCharCase GetCharCase() = 0;
    virtual TclEditEchoMode GetEchoMode() = 0;
    virtual bool GetHideSelection() = 0;
    virtual char GetImeLastChar() = 0;
    virtual gui::TImeMode GetImeMode() = 0;
    virtual std::string GetImeName() = 0;
    virtual bool GetInternalUpdating() = 0;
    virtual int GetMaxLength() = 0;
    virtual bool GetMultiLine() = 0;
    virtual bool GetOEMConvert() = 0;
    virtual classes::TNotifyEvent GetOnSelChange() = 0;
    virtual char GetPasswordChar() = 0;
    virtual int GetSelLength() = 0;
    virtual int GetSelStart() = 0;
    virtual std::string GetSelText() = 0;
    virtual void SelectAll() = 0;
    virtual void SetAlignment(gui::TAlignment value) = 0;
    virtual void SetAutoSelect(bool value) = 0;
    virtual void SetCharCase(gui::TEditCharCase value) = 0;
    virtual void SetEchoMode(TclEditEchoMode value) = 0;
    virtual void SetHideSelection(bool value) = 0;
    virtual void SetInternalUpdating(bool value) = 0;
    virtual void SetImeMode(gui::TImeMode value) = 0;
    virtual void SetImeName(const std::string& value) = 0;
    virtual void SetMaxLength(int value) = 0;
    virtual void SetOEMConvert(bool value) = 0;
    virtual void SetOnSelChange(const classes::TNotifyEvent& value) = 0;
    virtual void SetPasswordChar(char value) = 0;
    virtual void SetSelLength(int value) = 0;
    virtual void SetSelStart(int value) = 0;
    virtual void SetSelText(const std::string& value) = 0;

protected:
    ~IclInnerTextEdit() = default;
};

// Hands out the inner edit's interface object.
class IclInnerTextEditHelperSource : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x35667555, 0x6DC8, 0x40D5, {0xB7, 0x05, 0xB0, 0x8D, 0x56, 0x97, 0xC6, 0x21}};
    virtual IclInnerTextEdit* GetHelper() = 0;

protected:
    ~IclInnerTextEditHelperSource() = default;
};

// The object through which the editor reaches its inner edit; owned by the inner edit.
class TclCustomInnerTextEditHelper : public classes::TObject, public IclContainerInnerControl, public IclInnerTextEdit {
public:
    explicit TclCustomInnerTextEditHelper(TclCustomInnerTextEdit* edit) : edit_(edit) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override;
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }

    // --- IclContainerInnerControl ---
    gui::TWinControl* InnerControl() override;
    TclContainer* InnerControlContainer() override;

    // --- IclCustomInnerEdit ---
    bool CallDefWndProc(win::TMessage& message) override;
    bool CanProcessClipboardMessages() override { return true; }
    rtl::Variant GetEditValue() override;
    bool GetOnChange() override;
    bool GetReadOnly() override;
    void SafelySetFocus() override;
    void SetEditValue(const rtl::Variant& value) override;
    void SetParent(gui::TWinControl* value) override;
    void SetReadOnly(bool value) override;
    void SetOnChange(const classes::TNotifyEvent& value) override;
    gui::TWinControl* Control() override;
    win::HWND WindowHandle() override;

    // --- IclInnerTextEdit ---
    void ClearSelection() override;
    void CopyToClipboard() override;
    gui::TAlignment GetAlignment() override;
    bool GetAutoSelect() override;
    gui::TEditCharCase GetCharCase() override;
    TclEditEchoMode GetEchoMode() override;
    bool GetHideSelection() override;
    char GetImeLastChar() override;
    gui::TImeMode GetImeMode() override;
    std::string GetImeName() override;
    bool GetInternalUpdating() override;
    int GetMaxLength() override;
    bool GetMultiLine() override { return false; }
    bool GetOEMConvert() override;
    classes::TNotifyEvent GetOnSelChange() override;
    char GetPasswordChar() override;
    int GetSelLength() override;
    int GetSelStart() override;
    std::string GetSelText() override;
    void SelectAll() override;
    void SetAlignment(gui::TAlignment value) override;
    void SetAutoSelect(bool value) override;
    void SetCharCase(gui::TEditCharCase value) override;
    void SetEchoMode(TclEditEchoMode value) override;
    void SetHideSelection(bool value) override;
    void SetInternalUpdating(bool value) override;
    void SetImeMode(gui::TImeMode value) override;
    void SetImeName(const std::string& value) override;
    void SetMaxLength(int value) override;
    void SetOEMConvert(bool value) override;
    void SetOnSelChange(const classes::TNotifyEvent& value) override;
    void SetPasswordChar(char value) override;
    void SetSelLength(int value) override;
    void SetSelStart(int value) override;
    void SetSelText(const std::string& value) override;

    // The selection kept while an input method's characters are pending.
    int imeSelStart = 0;
    int imeSelLength = 0;

private:
    TclCustomInnerTextEdit* edit_;
    bool alignmentLock_ = false;
};

class TclCustomInnerTextEdit : public gui::TCustomEdit, public IclContainerInnerControl, public IclInnerTextEditHelperSource {
public:
    explicit TclCustomInnerTextEdit(TclCustomTextEdit* container);
    ~TclCustomInnerTextEdit() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static gui::TWinControl* Create(TclCustomEdit* edit);
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override;
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }

    gui::TWinControl* InnerControl() override { return this; }
    TclContainer* InnerControlContainer() override;
    IclInnerTextEdit* GetHelper() override { return helper_.get(); }
    TclCustomInnerTextEditHelper* Helper() const { return helper_.get(); }
    TclCustomTextEdit* Container() const { return container_; }

    // The edit's own alignment: left, centre or right (a change makes the window again).
    gui::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(gui::TAlignment value);
    TclEditEchoMode EchoMode() const { return echoMode_; }
    void SetEchoMode(TclEditEchoMode value);
    char StoredPasswordChar() const { return storedPasswordChar_; }
    void SetStoredPasswordChar(char value);
    bool InternalUpdating() const { return internalUpdating_; }
    void SetInternalUpdating(bool value) { internalUpdating_ = value; }
    int ImeCharCount() const { return imeCharCount_; }
    char ImeLastChar() const { return imeLastChar_; }
    int BoundsLockCount() const { return boundsLock_; }
    void LockBounds(bool lock) { boundsLock_ = lock ? boundsLock_ + 1 : std::max(0, boundsLock_ - 1); }
    controls::TclTimer* DoubleClickTimer() const { return doubleClickTimer_.get(); }
    classes::TNotifyEvent OnSelChange;

    virtual void ApplyEditingAlignment();
    virtual void ApplyTextMargins();

    bool CanFocus() override;
    void SetBounds(int left, int top, int width, int height) override;
    void WndProc(win::TMessage& message) override;
    void Dispatch(win::TMessage& message) override;
    void DefaultHandler(win::TMessage& message) override;
    // The EDIT window's own procedure.
    win::LRESULT CallEditProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

protected:
    void CreateParams(gui::TCreateParams& params) override;
    void CreateWindowHandle(const gui::TCreateParams& params) override;
    void CreateWnd() override;
    void CreateHandle() override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(win::WORD& key, gui::TShiftState shift) override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    bool DoMouseWheel(gui::TShiftState, int, win::POINT) override { return false; }
    void Click() override;
    void DblClick() override;

private:
    friend class TclCustomInnerTextEditHelper;
    void ApplyPasswordChar();
    void TimerElapsed(classes::TObject*) { doubleClickTimer_->SetEnabled(false); }
    // What a key did: the state before it, compared after it.
    void RecordState();
    bool StateChanged();
    bool Destroying() const;
    bool PaintsOnGlass() const;
    // A key the settings give to the open popup's list goes there first; true when the list took it.
    bool ForwardPopupKey(win::TMessage& message);

    TclCustomTextEdit* container_;
    gui::TAlignment alignment_ = gui::taLeftJustify;
    TclEditEchoMode echoMode_ = eemNormal;
    char storedPasswordChar_ = 0;
    std::unique_ptr<TclCustomInnerTextEditHelper> helper_;
    std::unique_ptr<controls::TclTimer> doubleClickTimer_;
    bool internalUpdating_ = false;
    bool isCreating_ = true;
    int boundsLock_ = 0;
    int imeCharCount_ = 0;
    char imeLastChar_ = 0;
    bool recorded_ = false;
    bool textRecorded_ = false;
    std::string recordedText_;
    int recordedSelStart_ = 0;
    int recordedSelLength_ = 0;
};

// The list of lookup items that drop-down editors show: borderless, each item's text on one row of the
// height of "Wg", the item under the mouse selected as it moves (hot tracking), and the select-item
// handler told whenever the item index is set or an item clicked. Item data is not kept.
class TclCustomEditListBox : public TclCustomInnerListBox {
public:
    explicit TclCustomEditListBox(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // --- the operations the edit list box adds, in their slot order ---
    // False: the item is drawn the default way.
    virtual bool DrawItemCustom(int, const win::RECT&, gui::TOwnerDrawState) { return false; }
    virtual void ListItemText(int index, std::string& text);
    // The list's own settings, applied whenever its lookup data prepares it.
    virtual void ApplyListStyle() {}
    virtual int ItemsHeight(int count) { return count * ListItemHeight(); }
    virtual int ListItemHeight();
    virtual int ListItemWidth(int index);

    bool DrawsFocusRect() const override;
    void Dispatch(win::TMessage& message) override;

    // The list's own setter, then the select-item notification.
    virtual void SetItemIndex(int value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool value) { hotTrack_ = value; }
    classes::TNotifyEvent OnSelectItem;

protected:
    void CreateWnd() override;
    void DrawItem(int index, const win::RECT& rect, gui::TOwnerDrawState state) override;
    void MeasureItem(int index, int& height) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void Click() override;
    bool DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos) override;

private:
    // The drop-down editor hands its open list the wheel turned over the editor.
    friend class TclCustomDropDownEdit;
    void SelectItemNotification();
    // The canvas in the list's font: its own with a window, the screen's without.
    gui::TCanvas* MeasuringCanvas();

    bool hotTrack_ = true;
};

// The editor's current item among the lookup items of its active properties, and the prefix search.
class IclTextEditLookupData : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0xF9A3C2D1, 0x4B2E, 0x4F6A, {0x8C, 0x11, 0x2D, 0x90, 0x5E, 0x3A, 0x71, 0x04}};
    // Adjusts a size asked for the popup's content; maxima of 0 mean no limit.
    virtual bool MayResizePopupArea(win::SIZE& size, int maxHeight, int maxWidth) = 0;
    virtual void TakeCurrentKeyIntoList() = 0;
    virtual bool ContainsText(const std::string& text) = 0;
    virtual gui::TWinControl* ListControl() = 0;
    virtual rtl::Variant CurrentKey() = 0;
    virtual std::string ItemTextOfKey(const rtl::Variant& key) = 0;
    // The content size the list asks for within the maxima.
    virtual win::SIZE PopupAreaSize(int maxHeight, int maxWidth) = 0;
    virtual void Move(int direction, bool circular) = 0;
    // Makes the list (once) in owner and fills it.
    virtual void PrepareList(gui::TWinControl* owner) = 0;
    virtual bool HasNoItems() = 0;
    virtual bool PointOverList(win::POINT screenPoint) = 0;
    virtual bool LocatePrefix(std::string& text, std::string& tail, bool fromCurrent) = 0;
    virtual void PlaceList(const win::RECT& rect) = 0;
    virtual void SettingsChanged() = 0;
    virtual void SetCurrentKey(const rtl::Variant& key) = 0;
    virtual void ConfirmListItem() = 0;
    virtual void TextChanged() = 0;

protected:
    ~IclTextEditLookupData() = default;
};

// Directions of TclCustomTextEditLookupData::Move.
enum : int { lmFirst = 0, lmLast = 1, lmNext = 2, lmPrevious = 3, lmPageUp = 4, lmPageDown = 5 };

// Makes the list a lookup data shows its items in, for the editor given.
using TclEditListBoxClass = std::unique_ptr<TclCustomEditListBox> (*)(TclCustomTextEdit* editor);

class TclCustomTextEditLookupData : public controls::TclInterfacedPersistent, public IclTextEditLookupData {
public:
    explicit TclCustomTextEditLookupData(TclCustomTextEdit* owner);
    ~TclCustomTextEditLookupData() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // --- IclTextEditLookupData ---
    void TakeCurrentKeyIntoList() override;
    bool ContainsText(const std::string& text) override { return IndexOf(text) != -1; }
    gui::TWinControl* ListControl() override;
    rtl::Variant CurrentKey() override { return rtl::Variant(currentKey_); }
    std::string ItemTextOfKey(const rtl::Variant& key) override;
    void Move(int direction, bool circular) override;
    bool HasNoItems() override { return ItemCount() == 0; }
    bool PointOverList(win::POINT screenPoint) override;
    bool LocatePrefix(std::string& text, std::string& tail, bool fromCurrent) override
    {
        return Locate(text, tail, fromCurrent, false);
    }
    void SettingsChanged() override { HandleSettingsChange(); }
    void SetCurrentKey(const rtl::Variant& key) override;
    void ConfirmListItem() override;
    void TextChanged() override { HandleTextChange(); }

    // --- the lookup data's operations, in their slot order ---
    virtual std::string ItemText(int index);
    virtual int ItemCount();
    // Nothing here: a plain text editor shows no list.
    virtual TclEditListBoxClass ListBoxClass() { return nullptr; }
    // The list's selection becomes the item index.
    virtual void TakeListItemIndex(classes::TObject* sender);
    // The prefix search; exact asks for a whole item (recent mode).
    virtual bool Locate(std::string& text, std::string& tail, bool fromCurrent, bool exact);
    // The list gets one row per item.
    virtual void RecountList();
    bool MayResizePopupArea(win::SIZE&, int, int) override { return true; }
    win::SIZE PopupAreaSize(int, int) override { return {0, 0}; }
    void PrepareList(gui::TWinControl* owner) override;
    void PlaceList(const win::RECT& rect) override;
    virtual void HandleSettingsChange() { RecountList(); }
    virtual void HandleTextChange();
    // After a change of the settings: the item whose text the editor shows (without regard to case)
    // becomes the current key, or none. Unlike a text change it completes nothing and tells no one.
    void ResyncCurrentKey();

    int CurrentIndex() const { return currentKey_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    // The first item equal to text without regard to case; -1 when none.
    int IndexOf(const std::string& text);
    TclCustomTextEdit* Owner() const { return owner_; }
    TclCustomEditListBox* List() const { return list_.get(); }
    classes::TNotifyEvent OnCurrentKeyChanged;

private:
    // The list's selection follows the item index.
    void SelectInList();
    bool ListShown() const;

    TclCustomTextEdit* owner_;
    int currentKey_ = -1;
    int itemIndex_ = -1;
    std::unique_ptr<TclCustomEditListBox> list_;
};

using TclTextEditLookupDataClass = TclCustomTextEditLookupData* (*)(TclCustomTextEdit* owner);

}  // namespace editors

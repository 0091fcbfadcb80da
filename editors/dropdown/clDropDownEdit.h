#pragma once
// The masked text editor with a drop-down button that opens a popup under it: it decides when the popup
// opens (the button, typing, keys, a click on the text), prepares, places and sizes it, routes keys
// while it is open and closes it with a reason that says whether the popup's choice is taken over. The
// combo box and the popup editor derive from it; it has no published form of its own.

#include "editors/dropdown/clEditPopupWindow.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clTextEditPainting.h"

#include "controls/lookandfeel/clLookAndFeels.h"

#include <cstddef>
#include <memory>
#include <new>

namespace editors {

class TclCustomDropDownEdit;

using TclEditPopupWindowClass = std::unique_ptr<TclCustomEditPopupWindow> (*)(TclCustomDropDownEdit* edit);

class TclCustomDropDownEditProperties : public TclCustomMaskEditProperties {
public:
    explicit TclCustomDropDownEditProperties(classes::TPersistent* owner);
    ~TclCustomDropDownEditProperties() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner)
    {
        return MadeDropDown(new TclCustomDropDownEditProperties(owner));
    }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }

    void Assign(const classes::TPersistent* source) override;
    void Changed() override;
    const classes::TClassInfo& GetContainerClass() const override;
    bool PopupQuery() override { return true; }
    TclEditViewDataClass GetViewDataClass() const override;

    virtual int DropDownButtonIndex() const { return 0; }
    virtual bool OpensOnTextClick() const { return false; }
    virtual bool PostsAfterClose() const { return false; }
    virtual TclEditPopupWindowClass PopupWindowClass() const;
    virtual bool PopupFitsToWorkArea() const { return true; }
    virtual bool PopupTakesFocus() const { return false; }

    // The glyph of the glyph button, null when that button does not exist.
    gui::TBitmap* ButtonGlyph() const;
    void SetButtonGlyph(gui::TBitmap* value);
    bool ImmediateDropDown() const { return immediateDropDown_; }
    void SetImmediateDropDown(bool value) { immediateDropDown_ = value; }
    bool ImmediatePopup() const { return immediatePopup_; }
    void SetImmediatePopup(bool value) { immediatePopup_ = value; }
    bool KeepDropDownButtonDown() const { return keepDropDownButtonDown_; }
    void SetKeepDropDownButtonDown(bool value) { SetAndChange(keepDropDownButtonDown_, value); }
    gui::TAlignment PopupAlignment() const;
    void SetPopupAlignment(gui::TAlignment value);
    bool PopupAutoSize() const { return popupAutoSize_; }
    void SetPopupAutoSize(bool value) { popupAutoSize_ = value; }
    bool PopupClientEdge() const { return popupClientEdge_; }
    void SetPopupClientEdge(bool value) { SetAndChange(popupClientEdge_, value); }
    // 0 beside the editor, 1 above or below it.
    int PopupDirection() const { return popupDirection_; }
    void SetPopupDirection(int value) { popupDirection_ = value; }
    int PopupHeight() const { return popupHeight_; }
    void SetPopupHeight(int value);
    // 0 left, 1 centre, 2 right.
    int PopupHorzAlignment() const { return popupHorzAlignment_; }
    void SetPopupHorzAlignment(int value) { popupHorzAlignment_ = value; }
    int PopupMinHeight() const { return popupMinHeight_; }
    void SetPopupMinHeight(int value);
    int PopupMinWidth() const { return popupMinWidth_; }
    void SetPopupMinWidth(int value);
    bool PopupSizeable() const { return popupSizeable_; }
    void SetPopupSizeable(bool value) { SetAndChange(popupSizeable_, value); }
    bool PopupSysPanelStyle() const { return popupSysPanelStyle_; }
    void SetPopupSysPanelStyle(bool value) { SetAndChange(popupSysPanelStyle_, value); }
    // 0 top, 1 centre, 2 bottom.
    int PopupVertAlignment() const { return popupVertAlignment_; }
    void SetPopupVertAlignment(int value) { popupVertAlignment_ = value; }
    // 0: the editor's width.
    int PopupWidth() const { return popupWidth_; }
    void SetPopupWidth(int value);
    bool PostPopupValueOnTab() const { return postPopupValueOnTab_; }
    void SetPostPopupValueOnTab(bool value) { postPopupValueOnTab_ = value; }

    gui::TCloseQueryEvent OnCloseQuery;
    classes::TNotifyEvent OnCloseUp;
    classes::TNotifyEvent OnPopupFinished;
    classes::TNotifyEvent OnInitPopup;
    classes::TNotifyEvent OnPopup;

protected:
    // Made, then the drop-down button added: the buttons exist only once the construction ended.
    template <class T>
    static T* MadeDropDown(T* properties)
    {
        Made(properties);
        properties->AddDropDownButton();
        return properties;
    }
    void AddDropDownButton();

private:
    void SetAndChange(bool& field, bool value);
    // The glyph button turns bkGlyph with a glyph and back to bkDown without one.
    void MatchGlyphButtonKind();

    int glyphButtonIndex_ = 0;
    bool immediateDropDown_ = true;
    bool immediatePopup_ = false;
    bool keepDropDownButtonDown_ = false;
    bool popupAutoSize_ = true;
    bool popupClientEdge_ = false;
    int popupDirection_ = 1;
    int popupHeight_ = 0;
    int popupHorzAlignment_ = 0;
    int popupMinHeight_ = 0;
    int popupMinWidth_ = 0;
    bool popupSizeable_ = false;
    bool popupSysPanelStyle_ = false;
    int popupVertAlignment_ = 2;
    int popupWidth_ = 0;
    bool postPopupValueOnTab_ = false;
    bool changing_ = false;
};

// The size a user gave the popup of an in-place editor, kept by the host between activations.
class TclCustomDropDownEditData : public TclCustomEditData {
public:
    using TclCustomEditData::TclCustomEditData;
    static TclCustomEditData* Create(TclCustomEdit* edit) { return new TclCustomDropDownEditData(edit); }

    bool sizeStored = false;
    int popupWidth = 0;
    int popupHeight = 0;
};

// What the drop-down button looks like: while the popup was open under the pointer at the last mouse
// refresh (the closed-by-click mark), a press on the button closes the popup instead of pressing it.
class TclCustomDropDownEditViewData : public TclCustomTextEditViewData {
public:
    using TclCustomTextEditViewData::TclCustomTextEditViewData;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditViewData* Create(TclCustomEditProperties* properties, TclCustomEditStyle* style, bool inPlace)
    {
        return Made(new TclCustomDropDownEditViewData(properties, style, inPlace));
    }

    bool CanPressButton(TclCustomEditViewInfo& viewInfo, int index) override;
    bool ForcesButtonPressed(int index) override;
    // A fixed list with its popup closed draws its frame on glass at rest or hot, not focused.
    int NativeEditState() const override;
    void Calculate(controls::TclCanvas& canvas, const win::RECT& bounds, win::POINT p, int button,
                   gui::TShiftState shift, TclCustomEditViewInfo& viewInfo, bool isMouseEvent) override;

    bool hasPopupWindow = false;
    bool closedByClick = false;
    bool keepPressed = false;

private:
    bool IsDropDownButton(const TclCustomEditViewInfo& viewInfo, int index) const;
    // A focused standalone fixed list with its popup closed shows its text as a selected bar.
    bool DrawsSelectionBar(const TclCustomEditViewInfo& viewInfo) const;

    // The view info being calculated.
    TclCustomEditViewInfo* calculated_ = nullptr;
};

// The look of an editor's popup: not stored, read from the editor. An in-place editor's style gives the
// kind; otherwise the first button's drawn style does (standard without buttons).
class TclEditPopupControlLookAndFeel : public controls::TclLookAndFeel {
public:
    explicit TclEditPopupControlLookAndFeel(TclCustomDropDownEdit* edit);

    controls::TclLookAndFeelKind ResolvedKind() const override;
    bool ResolvedNativeStyle() const override;
    controls::TuxSkinName ResolvedSkinName() const override;
    // Tells the listeners which of the editor's readings changed since the last time.
    void Refresh();

private:
    TclCustomDropDownEdit* edit_;
};

// Posted to a drop-down editor whose popup a paste opened: the list follows the pasted text.
constexpr win::UINT CM_CLSYNCHRONIZELIST = 0x8097;

// The inner edit of a drop-down editor: no hint of its own while the popup is open.
class TclCustomDropDownInnerEdit : public TclCustomInnerTextEdit {
public:
    explicit TclCustomDropDownInnerEdit(TclCustomTextEdit* container) : TclCustomInnerTextEdit(container) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static gui::TWinControl* Create(TclCustomEdit* edit);

    void Dispatch(win::TMessage& message) override;
};

class TclCustomDropDownEdit : public TclCustomMaskEdit, public IclEditPopupOwner {
public:
    explicit TclCustomDropDownEdit(classes::TComponent* owner) : TclCustomDropDownEdit(owner, false) {}
    TclCustomDropDownEdit(classes::TComponent* owner, bool editsInPlace)
        : TclCustomDropDownEdit(owner, editsInPlace, TclCustomDropDownEditProperties::Class())
    {
    }
    ~TclCustomDropDownEdit() override;
    // However the editor goes (freed, deleted, or with its owner), an open request that never ran still
    // finishes the popup it prepared, while the editor is whole: before any destructor runs. The usual
    // pair serves the allocation, and the release when a construction fails.
    void operator delete(TclCustomDropDownEdit* edit, std::destroying_delete_t);
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclCustomDropDownEditProperties* ActiveProperties()
    {
        return static_cast<TclCustomDropDownEditProperties*>(TclCustomEdit::ActiveProperties());
    }
    TclCustomDropDownEditProperties* Properties() const
    {
        return static_cast<TclCustomDropDownEditProperties*>(TclCustomEdit::Properties());
    }

    // --- IclEditPopupOwner ---
    bool PopupFitsToWorkArea() override;
    bool PopupTakesFocus() override;
    win::RECT PopupOwnerRect() override;
    void FinishPopup() override;
    // The lookup data's list fills the rectangle.
    void ArrangePopupContent(const win::RECT& clientRect) override;
    void CloseDropDown(TclPopupCloseReason reason) override;
    controls::TclLookAndFeelKind PopupLookAndFeelKind() override;
    bool PopupOwnerNativeStyle() override;
    void NoteUserResize() override;

    // --- the operations the drop-down editor adds ---
    virtual bool HasPopupContent() { return false; }
    virtual void NotifyCloseUp();
    virtual void PreparePopup();
    virtual void NotifyPopupShown();
    virtual void OpenDropDown();
    virtual gui::TWinControl* PopupFocusTarget();
    // Puts the lookup data's list into the popup.
    virtual void FillPopupWindow();
    virtual void ApplyPopupSettings();
    virtual void PreparePopupWindow();

    // Opens or closes the popup; an open request already queued is not queued again.
    void SwitchDropDown(bool open);
    bool DroppedDown() { return HasOpenPopup(); }
    TclCustomEditPopupWindow* PopupWindow() const { return popup_.get(); }
    TclEditPopupControlLookAndFeel* PopupLookAndFeel() const { return popupLookAndFeel_.get(); }
    TclPopupCloseReason CloseReason() const { return closeReason_; }
    bool PopupPrepared() const { return popupPrepared_; }
    // The user gave the popup a size that it keeps (a sizeable popup only).
    bool PopupSizeChanged() const { return popupSizeChanged_; }

    // --- the editor base's operations ---
    bool HasOpenPopup() const override;
    std::unique_ptr<TclCustomEditViewData> CreateViewData() override;
    void ApplyStyle(classes::TObject* style) override;
    // The state styles keep the button style, transparency, popup border and gradient buttons: the
    // drop-down button looks different while the editor is hot or focused.
    TclContainerStyleValues HiddenStyleValues() const override
    {
        constexpr TclContainerStyleValues kept = (1u << svButtonStyle) | (1u << svButtonTransparency) |
                                                 (1u << svPopupBorderStyle) | (1u << svGradientButtons);
        return TclCustomMaskEdit::HiddenStyleValues() & ~kept;
    }
    bool ShortRefreshContainer(win::POINT p, int button, gui::TShiftState shift, bool isMouseEvent) override;
    TclCustomEditDataClass GetEditDataClass() const override { return &TclCustomDropDownEditData::Create; }
    void InitializeEditData(TclCustomEditData* data) override;
    bool IsClickKey(win::WORD key, gui::TShiftState shift) override;
    bool CapturesNavigationKeys() override;
    // The keys and the wheel go through the items, except in an activated in-place editor whose popup is
    // closed (there they move between cells) unless the action asks for it.
    bool LookupNavigationAllowed(int action) override;
    void DoButtonDown(int index) override;
    void DoEditKeyDown(win::WORD& key, gui::TShiftState shift) override;
    void DoEditKeyPress(char& key) override;
    void DoTabKey(gui::TShiftState shift) override;
    void PropertiesChanged(classes::TObject* sender) override;
    void Activate(std::unique_ptr<TclCustomEditData>& editData) override;
    void ActivateByMouse(gui::TShiftState shift, int x, int y, std::unique_ptr<TclCustomEditData>& editData) override;
    void ActivateByKey(char key, std::unique_ptr<TclCustomEditData>& editData) override;
    bool CanSendActivationKey(char key) override;
    bool Deactivate() override;
    void NotifyFocusChanged() override;
    // A paste that changes the current item opens the popup (with ImmediateDropDown).
    void PasteFromClipboard() override;
    void Dispatch(win::TMessage& message) override;

protected:
    TclCustomDropDownEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditPropertiesClass& propertiesClass);
    TclCustomDropDownEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditMakeup& parts);

    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    bool DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos) override;
    // Docking the editor closes its popup first.
    void DoStartDock(gui::TDragDockObject*& dragObject) override;
    void DoExit() override;
    void CreateHandle() override;
    void DestroyWnd() override;
    void SetCloseReason(TclPopupCloseReason reason) { closeReason_ = reason; }
    // The popup's after-close and after-show handlers.
    virtual void PopupClosed(classes::TObject* sender);
    virtual void PopupShowed(classes::TObject* sender);
    // An open request waits in the popup's queue.
    bool OpenRequestQueued();

private:
    void BuildPopupWindow();
    // Drops a queued open request; when there was one, the closing's end runs as if the popup had closed.
    void DiscardOpenRequest();
    void PopupCloseQuery(classes::TObject* sender, bool& canClose);
    void SynchronizeListAfterPaste();
    // Posts a character to the popup's focused control; false when the popup has none to take it.
    bool ForwardCharToPopup(char key);
    TclCustomDropDownEditData* DropDownEditData() const { return static_cast<TclCustomDropDownEditData*>(EditData()); }

    bool popupSizeChanged_ = false;
    bool resizedByUser_ = false;
    TclPopupCloseReason closeReason_ = pcrOther;
    bool popupPrepared_ = false;
    bool closedByClickMark_ = false;
    // Set while an in-place editor is activated by a click, which is no click on its text.
    bool activatingByMouse_ = false;
    std::unique_ptr<TclEditPopupControlLookAndFeel> popupLookAndFeel_;
    std::unique_ptr<TclCustomEditPopupWindow> popup_;
};

}  // namespace editors

#pragma once
// The drop-down editor whose popup shows any control of the application: the control named by
// PopupControl leaves its parent for the popup window while the popup is open and is given back, with its
// old parent, alignment, bounds and visibility (and a form's border), when the popup closes. The popup
// takes the keyboard focus.

#include "editors/dropdown/clDropDownEdit.h"

#include "controls/clFreeNotificator.h"

#include "platform/gui/core/Form.h"

#include <memory>

namespace editors {

inline constexpr classes::TResStringRec clResPopupEditDescription{
    "sclPopupEditDescription", "PopupEdit|Represents an edit control with a dropdown list"};
inline constexpr classes::TResStringRec clResCircularReference{"sclEditCircularReference",
                                                               "Circular referencing is not allowed"};

class TclCustomPopupEditProperties : public TclCustomDropDownEditProperties {
public:
    explicit TclCustomPopupEditProperties(classes::TPersistent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner)
    {
        return MadePopupEdit(new TclCustomPopupEditProperties(owner));
    }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }

    void Assign(const classes::TPersistent* source) override;
    const classes::TClassInfo& GetContainerClass() const override;
    TclEditPopupWindowClass PopupWindowClass() const override;
    bool PopupQuery() override { return false; }
    bool PopupTakesFocus() const override { return true; }
    void ComponentFreed(classes::TComponent* component) override;

    // Not owned; forgotten when it is freed.
    gui::TControl* PopupControl() const { return popupControl_; }
    void SetPopupControl(gui::TControl* value);

protected:
    // Made with its drop-down button, then given the popup's size settings: their setters reach the
    // buttons, which exist only once the construction ended.
    template <class T>
    static T* MadePopupEdit(T* properties)
    {
        MadeDropDown(properties);
        properties->SetPopupSettings();
        return properties;
    }

private:
    void SetPopupSettings();

    gui::TControl* popupControl_ = nullptr;
};

// Publishes the settings.
class TclPopupEditProperties : public TclCustomPopupEditProperties {
public:
    explicit TclPopupEditProperties(classes::TPersistent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    static TclCustomEditProperties* Create(classes::TPersistent* owner)
    {
        return MadePopupEdit(new TclPopupEditProperties(owner));
    }
    static TclCustomEditPropertiesClass Class() { return {&StaticClass(), &Create}; }
};

// Its frame 3D border is the same whatever the client edge.
class TclPopupEditPopupWindowViewInfo : public TclCustomEditPopupWindowViewInfo {
public:
    static std::unique_ptr<TclContainerViewInfo> Create() { return std::make_unique<TclPopupEditPopupWindowViewInfo>(); }

    void DrawPopupBorder(controls::TclCanvas& canvas, win::RECT& rect) override;
};

class TclPopupEditPopupWindow : public TclCustomEditPopupWindow {
public:
    explicit TclPopupEditPopupWindow(gui::TWinControl* ownerControl);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

protected:
    // The focus is in the lent control, so the keys that close a drop-down in the editor (Escape and the
    // toggle keys) come here instead (the popup previews its controls' keys): they close the popup with the
    // editor's reasons, and the editor's form never sees them.
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
};

class TclCustomPopupEdit : public TclCustomDropDownEdit {
public:
    explicit TclCustomPopupEdit(classes::TComponent* owner) : TclCustomPopupEdit(owner, false) {}
    TclCustomPopupEdit(classes::TComponent* owner, bool editsInPlace)
        : TclCustomPopupEdit(owner, editsInPlace, TclCustomPopupEditProperties::Class())
    {
    }
    ~TclCustomPopupEdit() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclCustomPopupEditProperties* ActiveProperties()
    {
        return static_cast<TclCustomPopupEditProperties*>(TclCustomEdit::ActiveProperties());
    }
    TclCustomPopupEditProperties* Properties() const
    {
        return static_cast<TclCustomPopupEditProperties*>(TclCustomEdit::Properties());
    }

    bool HasPopupContent() override { return ActiveProperties()->PopupControl() != nullptr; }
    void PreparePopup() override;
    gui::TWinControl* PopupFocusTarget() override;
    win::SIZE PopupContentSize() override;
    void ArrangePopupContent(const win::RECT& clientRect) override;
    void PreparePopupWindow() override;

    // --- the operations the popup editor adds ---
    // For code inside the popup control: closes the popup with that reason and gives the focus back.
    virtual void ClosePopupByControl(classes::TObject* sender, TclPopupCloseReason reason);
    virtual void RestorePopupControl();
    virtual void SavePopupControl();

protected:
    TclCustomPopupEdit(classes::TComponent* owner, bool editsInPlace, const TclCustomEditPropertiesClass& propertiesClass);

    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    void PopupClosed(classes::TObject* sender) override;

private:
    // The control in the popup: the lent one while it sits there (the settings may name another by then),
    // else the one the settings name.
    gui::TControl* ShownControl();

    // The lent control's parent may go while the control sits in the popup: the control then stays hidden
    // and parentless when it is given back.
    void WatchSavedParent(bool watch);
    void SavedParentFreed(classes::TComponent* component);

    // The lent control and what it had before it went into the popup; lent is set while it sits there.
    struct SavedControl {
        bool lent = false;
        gui::TControl* control = nullptr;
        gui::TAlign align = gui::alNone;
        win::RECT bounds{};
        gui::TWinControl* parent = nullptr;
        bool parentFreed = false;
        bool visible = false;
        gui::TFormBorderStyle borderStyle = gui::bsNone;
    };
    SavedControl saved_;
    std::unique_ptr<controls::TclFreeNotificator> parentWatch_;
};

// Publishes the control.
class TclPopupEdit : public TclCustomPopupEdit {
public:
    explicit TclPopupEdit(classes::TComponent* owner) : TclPopupEdit(owner, false) {}
    TclPopupEdit(classes::TComponent* owner, bool editsInPlace)
        : TclCustomPopupEdit(owner, editsInPlace, TclPopupEditProperties::Class())
    {
    }
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TclPopupEditProperties* Properties() const
    {
        return static_cast<TclPopupEditProperties*>(TclCustomPopupEdit::Properties());
    }
    void SetProperties(TclPopupEditProperties* value) { TclCustomEdit::SetProperties(value); }
};

namespace detail {
void InitializePopupEdit();
void FinalizePopupEdit();
}  // namespace detail

}  // namespace editors

#pragma once
// The popup window of the drop-down editors: a form that belongs to an owner control, opens beside it,
// may take the focus and run a local loop, and closes when the user clicks elsewhere, switches to
// another application, hides or destroys the owner, or presses certain keys. The popup lists itself
// among the open popups (clOpenPopups) while it shows; the thread's hooks (clPopupHooks) close it for
// what happens in other windows.

#include "editors/container/clContainer.h"
#include "editors/container/clContainerStyles.h"

#include "controls/windows/clWindows.h"

#include "platform/gui/core/Form.h"

#include <memory>

namespace editors {

// Private messages: close and give the focus back to the owner; open (posted, so one request waits).
constexpr win::UINT CM_CLCLOSEPOPUP = 0x807D;
constexpr win::UINT CM_CLSHOWPOPUP = 0x807E;
// To an open editor popup: the character in wParam goes to the popup's focused window.
constexpr win::UINT CM_CLFORWARDCHAR = 0x8096;

// What a descendant answers for the style and view info the construction makes.
struct TclPopupWindowParts {
    TclContainerStyleClass styleClass = &TclContainerStyle::Create;
    // Null: the container's view info.
    TclContainerViewInfoClass viewInfoClass = nullptr;
};

class TclCustomPopupWindow : public controls::TclPopupWindow {
public:
    explicit TclCustomPopupWindow(gui::TWinControl* ownerControl)
        : TclCustomPopupWindow(ownerControl, TclPopupWindowParts{})
    {
    }
    ~TclCustomPopupWindow() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    win::RECT OwnerScreenBounds() override;
    // The popup keeps its own font.
    void TakeOwnerFont() override {}
    void ClosePopup() override;

    virtual bool FitsToWorkArea() const { return false; }
    virtual void DoClosed();
    virtual void DoClosing();
    virtual void DoShowed();
    virtual void DoShowing();
    virtual bool ErasesBackground() const { return false; }
    // Alt with Page Up .. Down (33 .. 40) or F4.
    virtual bool AcceptsAltKey(win::WORD key) const;
    virtual void CloseByModalResult() { ClosePopup(); }
    virtual bool ConsumesOwnerClick(win::HWND, win::UINT, win::POINT, gui::TShiftState) { return false; }
    virtual void HandleStyleChange(classes::TObject*) {}
    virtual void FitToWorkArea(win::POINT& p);
    virtual TclContainerViewInfoClass ViewInfoClass() const;
    virtual void ShowPopup(gui::TWinControl* focusedControl);

    bool PopupFocused();
    bool CanFocus() override { return Visible(); }
    // The popup's own shortcuts, then those of its owner control's form.
    bool IsShortCut(win::WORD key, gui::TShiftState shift) override;
    // The mouse entered or left control (the popup itself when the message names none).
    virtual void MouseEnter(gui::TControl*) {}
    virtual void MouseLeave(gui::TControl*) {}

    bool CaptureFocus() const { return captureFocus_; }
    void SetCaptureFocus(bool value);
    bool Topmost() const { return topmost_; }
    void SetTopmost(bool value);
    bool ModalMode() const { return modalMode_; }
    void SetModalMode(bool value) { modalMode_ = value; }
    gui::TWinControl* OwnerControl() const { return ownerControl_; }
    gui::TWinControl* FocusedControl() const { return focusedControl_; }
    // The control an open request focuses.
    void SetFocusedControlOnShow(gui::TWinControl* control);
    int DeactivationLock() const { return deactivationLock_; }
    void LockDeactivation() { ++deactivationLock_; }
    void UnlockDeactivation() { --deactivationLock_; }
    TclContainerStyle* Style() const { return style_.get(); }
    TclContainerViewInfo* ViewInfo() const { return viewInfo_.get(); }

    classes::TNotifyEvent OnAfterClose;
    classes::TNotifyEvent OnBeforeClose;
    classes::TNotifyEvent OnAfterShow;
    classes::TNotifyEvent OnBeforeShow;

    void Dispatch(win::TMessage& message) override;

protected:
    TclCustomPopupWindow(gui::TWinControl* ownerControl, const TclPopupWindowParts& parts);

    void CreateParams(gui::TCreateParams& params) override;
    void CreateWnd() override;
    void CreateHandle() override;
    void Deactivate() override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void Paint() override;
    void AdjustClientRect(win::RECT& rect) override;
    void AfterVisibleChange() override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    void RunModalLoop();
    gui::TWinControl* ChooseFocus(gui::TWinControl* wanted);
    void ReopenWithNewWindow();

    TclPopupWindowParts parts_;
    bool captureFocus_ = true;
    int deactivationLock_ = 0;
    gui::TWinControl* focusedControl_ = nullptr;
    bool topmost_ = false;
    bool modalMode_ = true;
    gui::TWinControl* ownerControl_;
    std::unique_ptr<TclContainerStyle> style_;
    std::unique_ptr<TclContainerViewInfo> viewInfo_;
};

// The form at the top of the control's parents (a popup too, whatever its window's style): the form a
// popup's owner control sits on.
gui::TCustomForm* clTopParentForm(gui::TControl* control);
// Whether wnd is the popup's window or one of its children.
bool clPopupContainsWindow(TclCustomPopupWindow* popup, win::HWND wnd);

}  // namespace editors

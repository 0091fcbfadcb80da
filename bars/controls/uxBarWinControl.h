#pragma once
// The item controls with a window of their own. While the user edits one, its window lies over the item and
// the control subclasses it, so that the item sees the keys first and the bar keeps its menu keys.

#include "bars/controls/uxBarItemControl.h"

#include "platform/wintypes/Messages.h"

#include <string>

namespace bars {

class TuxBarWinControl : public TuxBarItemControl {
public:
    using TuxBarItemControl::TuxBarItemControl;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The inner window is open for editing.
    bool IsEditing() { return focused_; }
    bool UpdatingText() const { return updatingText_; }
    // A mouse message of the bar control while the control edits: one outside the edit box goes on to
    // the inner window in its own coordinates.
    virtual void ForwardMouseMessage(const win::TMessage& message);

    bool HasWindow() override { return true; }
    bool IsClickable() override;
    bool AllowsBarCloseFor(TuxBarManager* manager) override;
    bool CanSelect() override;
    void Deactivate(bool immediately) override;
    void Press(bool byMouse, win::WORD key) override;
    // While it edits, the control takes every press on it, and one beside the edit box goes on to the inner
    // window, which decides what it does (a combo's button, the spin buttons).
    void ActiveBarMouseDown(bool alreadySelected, bool& handled) override;
    void EnabledChanged() override;
    bool OwnsWindow(win::HWND wnd) override;
    TclAccessibilityHelperClass GetAccessibilityHelperClass() override;
    bool ClosesMenusOnClick() override { return false; }
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void KeyUp(win::WORD& key, gui::TShiftState shift) override;
    void KeyPress(char& key) override;

    virtual void InstallWndProc();
    virtual void RemoveWndProc();
    virtual void ForwardMouseDown(bool byMouse);
    virtual win::HWND GetWindowHandle() const = 0;
    virtual std::string GetWindowText();
    virtual void EndEdit(bool storeText) = 0;
    virtual void WindowResized() {}
    virtual void LoadItemText();
    virtual void SetFocused(bool value);
    virtual void SetWindowText(const std::string& text);
    virtual void ShowEditWindow();
    // The font of the inner window: the bar's edit font.
    virtual gui::TFont* InnerWindowFont();
    virtual void StoreText();
    virtual void HandleSysKeyDown(win::WORD& key, gui::TShiftState shift);
    virtual void HandleSysKeyUp(win::WORD& key, gui::TShiftState shift);
    virtual void WndProc(win::TMessage& message);

    // The edit box in the bar control's client coordinates.
    virtual win::RECT GetEditRect() { return GetItemRect(); }
    // The text the control shows while it does not edit.
    virtual std::string ItemText();
    virtual void WriteItemText(const std::string& text);

protected:
    // Ways out of editing: Tab leaves and lets the bar move on, Enter accepts, Escape cancels.
    void LeaveEdit();
    void AcceptEdit();
    void CancelEdit();
    // Leaving: the text is kept only where the manager always keeps it and Escape is not held alone.
    bool KeepsTextOnLeaving();
    void RefocusAfterEditing();
    // Calls the inner window's own procedure.
    win::LRESULT CallSavedProc(win::TMessage& message);
    void HandleKillFocus(win::TMessage& message);
    void HandleButtonMessage(win::TMessage& message);
    void HandleBufferedPaint(win::TMessage& message);

    bool repaintPending_ = false;
    win::WNDPROC wndProcInstance_ = nullptr;
    bool focused_ = false;
    bool updatingText_ = false;
    int sysKeyCount_ = 0;
    bool bufferedPaint_ = false;
    win::WNDPROC savedWndProc_ = nullptr;
    win::HWND prevFocus_ = nullptr;
    win::RECT windowRect_{};
    bool cancelling_ = false;
    // Held while the bar ends the editing (its selection moves on, or it closes): the focus going back
    // then leaves the bar's state to the bar.
    bool endedByBar_ = false;
};

}  // namespace bars

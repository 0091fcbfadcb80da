#pragma once
// The item controls with a window of their own, the edit among them. The painter draws an idle edit;
// while the user edits, a real "EDIT" child of the bar control's window lies over the edit box and the
// control subclasses it, so that the item sees the keys first and the bar keeps its menu keys.

#include "bars/controls/uxBarItemControl.h"

#include "platform/gui/graphics/Brush.h"
#include "platform/wintypes/Messages.h"

#include <memory>
#include <string>

namespace bars {

class TuxBarEdit;

// Edit-like controls: the look of the idle edit box.
class TuxBarEditLikeControlDrawParams : public TuxBarItemControlDrawParams {
public:
    using TuxBarItemControlDrawParams::TuxBarItemControlDrawParams;

    bool EditFocused = false;
    bool EditDrawFlag = false;
};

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

class TuxBarCustomEditControl : public TuxBarWinControl {
public:
    using TuxBarWinControl::TuxBarWinControl;
    ~TuxBarCustomEditControl() override;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarEditLikeControlDrawParams& EditParams() const
    {
        return static_cast<TuxBarEditLikeControlDrawParams&>(DrawParams());
    }
    TuxBarEdit* Edit() const;
    int EditTextHeight() const { return editTextHeight_; }

    void CalcStyleResources() override;
    void Draw(const win::RECT& rect, ItemPaintKind paintKind) override;
    void CalcDrawParams(bool full) override;
    void CalcParts() override;
    bool IsHighlighted() override;
    ItemContentParts GetDefaultContentParts() override;
    int GetPartCount() override { return 3; }
    TuxBarItemViewLevels GetPossibleViewLevels() override;
    int CalcTextWidth() override;
    int GetEditorWidth() override;
    int CalcGlyphAreaWidth() override;
    int CalcHeight() override;
    int CalcWidth() override { return CalcNormalWidth(); }
    void GetContentMargins(int& left, int& right) override;
    int GetMinWidth() override;
    bool IsInteractive() override;
    win::RECT GetEditRect() override;

    virtual void AdjustFrameRect(win::RECT&) {}
    virtual void DrawEditFrameRegion() {}
    // Called by the painter after the parts of the control are drawn.
    virtual void DrawEditText() = 0;
    virtual void GetEditAreaRectEx(win::RECT& rect);
    virtual int GetMinEditorWidth() = 0;
    virtual bool ShowsCaption();
    virtual void AfterEditWindowShown() = 0;
    virtual void GetEditBrush(win::HBRUSH& brush);
    // The edit style's own font where it has one.
    gui::TFont* InnerWindowFont() override;

    // Sizing while customising: the outer 7 pixels of each side are the sizing borders; the border the
    // sizing begins at follows the mouse.
    bool IsSizingPoint(win::POINT point) override;
    void BeginSizing(win::POINT point) override;
    void DoSizing(win::POINT point) override;
    void EndSizing(bool apply) override;
    int SizingWidth() const { return sizingWidth_; }

protected:
    std::unique_ptr<TuxBarItemControlDrawParams> CreateDrawParams() override;
    // The rectangle the sizing frame is drawn around, on the screen.
    win::RECT SizingScreenRect();
    void DrawSizingFrame();

private:
    std::unique_ptr<gui::TBrush> editBrush_;
    int editTextHeight_ = 0;
    bool sizingRightBorder_ = false;
    int sizingWidth_ = 0;
};

class TuxBarEditControl : public TuxBarCustomEditControl {
public:
    explicit TuxBarEditControl(TuxBarItemLink* link);
    ~TuxBarEditControl() override;
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // The inner edit window; null while none exists.
    win::HWND InnerEditWindow() const { return editWindow_; }
    // The brush the inner window's background is filled with.
    win::HBRUSH EditBrush()
    {
        win::HBRUSH brush = nullptr;
        GetEditBrush(brush);
        return brush;
    }
    // The one repaint request after the window first took its colours has been posted.
    bool RepaintRequested() const { return repaintPending_; }
    void SetRepaintRequested() { repaintPending_ = true; }

    int GetMinEditorWidth() override { return 20; }
    virtual bool IsWindowless() { return false; }
    virtual win::RECT GetEditAreaRect();
    void DrawEditText() override;
    void AfterEditWindowShown() override {}
    win::HWND GetWindowHandle() const override { return editWindow_; }
    void EndEdit(bool storeText) override;
    void SetFocused(bool value) override;
    void SetWindowText(const std::string& text) override;
    void WindowResized() override;
    void Press(bool byMouse, win::WORD key) override;
    void ShowEditWindow() override;
    void BarWindowDestroying() override;
    void WndProc(win::TMessage& message) override;
    win::RECT GetEditRect() override { return GetEditAreaRect(); }

    virtual bool ShowsTextByPainter();
    // Combos may show no editor: their inner window is then read-only.
    virtual bool ShowsEditor() { return true; }

private:
    void CreateEditWindow();
    void DestroyEditWindow();

    win::HWND editWindow_ = nullptr;
};

}  // namespace bars

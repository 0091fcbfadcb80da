#pragma once
// The edit controls of the bars, windowed item controls (uxBarWinControl.h): the base of the edit and the
// combo boxes, and the edit. The painter draws an idle edit; while the user edits, a real "EDIT" child of
// the bar control's window lies over the edit box.

#include "bars/controls/uxBarWinControl.h"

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

#pragma once
// The container: the windowed base of every editor. It draws a frame by the style of its current state
// (classic border styles, the native theme or a skin), usually around one inner windowed control that
// takes the input, keeps that control in its client rectangle, passes focus, keys and colours between
// the two, tracks the mouse for the hot look, and shapes its window for a shadow. What it draws is its
// view info (clContainerViewInfo); the routines the editors and the bar system share stand in
// clContainerRoutines and clGlassPainting.

#include "editors/container/clContainerStyles.h"
#include "editors/container/clContainerViewInfo.h"

#include "controls/base/clControls.h"
#include "controls/windows/clWindows.h"

#include "platform/gui/core/Control.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/core/ScrollingWinControl.h"
#include "platform/win/ScrollBar.h"
#include "platform/wintypes/Messages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editors {

// Private messages of the container.
constexpr int kTmtFillColor = 3802;  // the theme's fill colour of a part
constexpr win::UINT CM_CLCONTAINERREFRESH = 0x807F;       // posted once the window exists: refresh the view
constexpr win::UINT CM_CLUPDATEINNERSCROLLBARS = 0x8080;  // re-place the drawn scroll bars
constexpr win::UINT CM_CLBUFFEREDPAINTONGLASS = 0x8081;   // repaint through a buffer on glass

// What a descendant answers for the operations the container's construction asks for: a constructor
// cannot reach a descendant's overrides, so the descendant hands its answers in.
struct TclContainerParts {
    TclContainerStyleClass styleClass = &TclContainerStyle::Create;
    TclContainerStylesClass stylesClass = &TclContainerStyles::Create;
    // Null: the container's own view info.
    TclContainerViewInfoClass viewInfoClass = nullptr;
    bool editsInPlace = false;
    bool defaultParentColor = false;
    // The descendant ends the creation (EndCreation) once its own construction has run.
    bool descendantEndsCreation = false;
};

class TclContainer : public controls::TclControl, private controls::IclMouseTrackingCaller {
public:
    explicit TclContainer(classes::TComponent* owner) : TclContainer(owner, TclContainerParts{}) {}
    ~TclContainer() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Loaded() override;
    void SetFocus() override;
    bool UsesScrollBars() override { return false; }
    void GetTabOrderList(std::vector<gui::TWinControl*>& list) override;

    // --- the container's operations ---
    virtual bool HasFocusState();
    virtual void SyncInnerControlLook();
    virtual void CalculateViewInfo(win::POINT p, bool considerHot);
    virtual bool TabSwitchesFocus() { return true; }
    virtual bool UsesWindowRegion();
    virtual bool CanShowPopupMenuAt(win::POINT) { return true; }
    virtual void ApplyStyle(classes::TObject* style);
    virtual void StyleApplied() {}
    virtual void RefreshView();
    virtual bool DefaultParentColor() const { return parts_.defaultParentColor; }
    virtual void HandleMouseTrackingLeave();
    virtual TclContainerStyle* CurrentStyle();
    virtual win::RECT FrameExtent();
    // The part of control inside bounds, in the control's client coordinates; nothingCut when all of it is.
    virtual win::RECT ComputeInnerControlClip(const win::RECT& bounds, gui::TControl* control, bool& nothingCut);
    // Where the inner control may show: the client rectangle.
    virtual win::RECT InnerControlShowBounds();
    virtual win::RECT WindowRegionBounds();
    virtual TclContainerStyleClass StyleClass() const { return parts_.styleClass; }
    virtual TclContainerStylesClass StylesClass() const { return parts_.stylesClass; }
    virtual TclContainerViewInfoClass ViewInfoClass() const;
    virtual bool HasShadow();
    virtual void CallInnerControlDefaultProc(win::TMessage& message);
    // The style a state shows: the current style is the one of the view info's state.
    virtual TclContainerStyle* ChooseActiveStyle(TclContainerState state);
    virtual TclContainerStyleValues HiddenStyleValues() const { return 0; }
    virtual bool UsesStandardLayout() const { return false; }
    virtual bool IsReadOnlyLook() const { return false; }
    virtual bool RefreshesOnMove() const { return false; }
    virtual bool ShortRefreshContainer(win::POINT p, int button, gui::TShiftState shift, bool isMouseEvent);
    virtual void SetContainerWindowRegion();
    virtual void AlignInnerControl();
    virtual void ClipToWindowRegion();
    virtual void BeforeScrollBarsUpdate() {}
    // Places a drawn bar over the inner control's native one: shown only while that one is and lies
    // inside the inner control.
    virtual void UpdateScrollBarBounds(controls::TclScrollBar* scrollBar);
    virtual int ThemeObjectKind() const { return controls::totEdit; }
    virtual int ThemePartId() const;
    virtual int ThemeStateId();
    // The native bar's screen rectangle in the container's client coordinates; empty outside the inner
    // control.
    virtual win::RECT ScrollBarRectToClient(const win::SCROLLBARINFO& info);
    virtual bool ScrollBarEnabled(controls::TclScrollBar* scrollBar, const win::SCROLLBARINFO& info);
    virtual bool GetInnerScrollBarInfo(win::SCROLLBARINFO& info, gui::TScrollBarKind kind);
    virtual bool ScrollBarShown(const win::SCROLLBARINFO& info);
    virtual bool UsesNativeStyle();
    virtual void FocusInnerControl();
    // The container's drag kind and its inner control's (SetDragKind is no virtual of the control).
    virtual void ApplyDragKind(gui::TDragKind value);
    virtual void SetScrollBarVisible(controls::TclScrollBar* scrollBar, bool visible);
    virtual void ResetInnerControlClip() { innerClipEmpty_ = true; }
    virtual win::RECT GetHotTrackBounds();
    virtual bool HasOpenPopup() const { return false; }
    virtual bool HandleInnerDefaultMessage(win::TMessage& message);
    // A Tab that switches the focus is the container's, whatever the inner control would do with it.
    virtual bool HandleInnerControlKey(win::TMessage& message);
    virtual bool EditsInPlace() const { return parts_.editsInPlace; }
    // Places the drawn scroll bars over the inner control's native ones (hidden with KeepHidden).
    virtual void UpdateInnerScrollBars(bool keepHidden);

    // Which of the styles' properties a stored window keeps for a state style.
    bool IsStateStylePropertyShown(const TclContainerStyle& style, const std::string& propertyName) const;

    TclContainerStyles* Styles() const { return styles_.get(); }
    TclContainerStyle* Style() const { return styles_->Normal(); }
    TclContainerViewInfo* ViewInfo() const { return viewInfo_.get(); }
    gui::TWinControl* InnerControl() const { return innerControl_; }
    void SetInnerControl(gui::TWinControl* value);
    // The normal style's controller; writing does nothing.
    TclStyleController* FakeStyleController() const { return Style()->StyleController(); }
    void SetFakeStyleController(TclStyleController*) {}
    // Refreshes with the cursor where it is, as the messages that change the look do.
    void Refresh();
    // Refreshes after the focus, the hot state or the style changed: a container that can tell paints
    // again only what the change shows in (an editor's frame alone when its content looks the same).
    virtual void RefreshChanged() { Refresh(); }

    void Invalidate() override;
    void Update() override;
    void SetDragMode(gui::TDragMode value) override;
    gui::TDragImageList* GetDragImages() override;
    void DragCanceled() override;
    void RecalcScrollBars() override;

    void Dispatch(win::TMessage& message) override;
    void WndProc(win::TMessage& message) override;

protected:
    TclContainer(classes::TComponent* owner, const TclContainerParts& parts);
    // Ends the creation a descendant kept open (TclContainerParts::descendantEndsCreation).
    void EndCreation() { creating_ = false; }
    bool Creating() const { return creating_; }

    void CreateParams(gui::TCreateParams& params) override;
    // The window is made without its caption, which its default procedure takes afterwards.
    void CreateWindowHandle(const gui::TCreateParams& params) override;
    void CreateHandle() override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void Paint() override;
    void Resize() override;
    void ChangeScale(int m, int d) override;
    void AlignControls(gui::TControl* control, win::RECT& rect) override;

    void DoContextPopup(win::POINT mousePos, bool& handled) override;

    bool InternalSetting() const { return internalSetting_; }
    // Held while the container lays out its children (an inner text edit sizing itself holds it).
    void LockAlignControls() { ++alignControlsLock_; }
    void UnlockAlignControls() { --alignControlsLock_; }
    int AlignControlsLock() const { return alignControlsLock_; }
    // Held while a popup menu the container showed is open: no second one.
    void LockPopupMenu() { ++popupMenuLock_; }
    void UnlockPopupMenu() { --popupMenuLock_; }
    int PopupMenuLock() const { return popupMenuLock_; }
    // Whether the mouse is being watched for leaving the hot-track area.
    bool MouseTracking() const { return mouseTracking_; }
    // The window that has the focus; while a window of the container hears that it loses the focus, the
    // one the message names, as the focus is still the container's until the message is handled.
    win::HWND FocusWindow() const;
    // Nothing in the program paints on glass; tests set it.
    bool OnGlass() const { return onGlass_; }
    void SetOnGlass(bool value) { onGlass_ = value; }

private:
    // The embedded list box hands its input to the container.
    friend class TclCustomInnerListBox;
    friend class TclCustomInnerTextEdit;

    void PointerLeft() override { HandleMouseTrackingLeave(); }
    void InnerWindowProc(win::TMessage& message);
    void HookInnerControl();
    void UnhookInnerControl();
    void StartMouseTracking();
    void StopMouseTracking();
    void HandleColorChanged(win::TMessage& message);
    void HandleFontChanged(win::TMessage& message);
    void HandleParentColorChanged(win::TMessage& message);
    void HandleParentFontChanged(win::TMessage& message);
    void InvalidateFrameRing();
    void ApplyStyleValues();
    // The style's font as the container's, as assigning the font would give it.
    void TakeStyleFont(gui::TFont* font);
    // The layout and the look after the style gave the container its font.
    void FollowStyleFont();
    win::POINT CursorClientPoint();
    void UpdateSizeGrip();
    void RepaintBufferedOnGlass();
    void PaintInnerControlBufferedOnGlass();
    void PostGlassRepaint();
    // Whether wnd is the inner control's window.
    bool IsInnerWindow(win::HWND wnd) const;
    // Handles a WM_KILLFOCUS with the window it names as FocusWindow.
    void HandleKillFocus(win::TMessage& message, const std::function<void()>& handle);

    TclContainerParts parts_;
    std::unique_ptr<TclContainerStyles> styles_;
    TclContainerStyle* activeStyle_ = nullptr;
    std::unique_ptr<TclContainerViewInfo> viewInfo_;
    gui::TWinControl* innerControl_ = nullptr;
    gui::TWndMethod savedInnerWindowProc_;
    bool innerClipEmpty_ = true;
    win::RECT innerClip_{};
    bool creating_ = true;
    bool destroying_ = false;
    bool internalSetting_ = false;
    bool refreshLocked_ = false;
    bool viewInfoCalculated_ = false;
    bool refreshing_ = false;
    bool mouseTracking_ = false;
    bool scrollBarsCalculating_ = false;
    bool onGlass_ = false;
    bool glassRepaintPending_ = false;
    bool innerGlassPaintPending_ = false;
    bool sizeGripVisible_ = false;
    win::RECT sizeGripBounds_{};
    int alignControlsLock_ = 0;
    int popupMenuLock_ = 0;
    bool focusLeaving_ = false;
    win::HWND focusLeavingTo_ = nullptr;
};

// --- the drawn scroll bars' routines ---

// A native bar is shown when it is neither invisible nor off-screen.
bool clNativeScrollBarShown(const win::SCROLLBARINFO& info);
// The drawn bar takes the native bar's range, page and position (a maximum below the minimum raised to it).
void clCopyNativeScrollParams(controls::TclScrollBar* bar, win::HWND wnd, int barKind);

}  // namespace editors

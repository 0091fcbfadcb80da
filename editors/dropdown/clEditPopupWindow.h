#pragma once
// The popup of a drop-down editor: a container popup with a border in one of four styles, an optional
// sunken client edge and shadow, and an optional system panel along the free edge carrying the size grip
// and a close button. The user resizes it from its free edges or the grip while a size frame follows the
// pointer; the corner away from the owner (the grip corner) says which edges are free.

#include "editors/base/clEditStyles.h"
#include "editors/container/clPopupWindow.h"

#include "controls/lookandfeel/clLookAndFeelPainters.h"

#include <cstdint>
#include <memory>

namespace editors {

// Why a drop-down editor's popup closed; pcrTab, pcrToggle and pcrAccept take the popup's choice over.
using TclPopupCloseReason = std::uint8_t;
enum : TclPopupCloseReason { pcrOther, pcrTab, pcrToggle, pcrCancel, pcrAccept };

// Grip corners: bit 0 the right side, bit 1 the bottom side.
constexpr std::uint8_t kGripRight = 1;
constexpr std::uint8_t kGripBottom = 2;

// What the popup asks of the drop-down editor that owns it.
class IclEditPopupOwner {
public:
    virtual bool PopupFitsToWorkArea() = 0;
    virtual bool PopupTakesFocus() = 0;
    // The owner's rectangle in its parent's client coordinates.
    virtual win::RECT PopupOwnerRect() = 0;
    virtual win::SIZE PopupContentSize() = 0;
    virtual void FinishPopup() = 0;
    virtual void ArrangePopupContent(const win::RECT& clientRect) = 0;
    virtual void CloseDropDown(TclPopupCloseReason reason) = 0;
    virtual controls::TclLookAndFeelKind PopupLookAndFeelKind() = 0;
    // The owner draws in the native style (the popup then casts the system's shadow under composition).
    virtual bool PopupOwnerNativeStyle() = 0;
    // The user is resizing the popup: its size changed and was given by the user.
    virtual void NoteUserResize() = 0;
    // When the owner's list decides the popup's size (ListSizesPopup), MayResizePopupArea adjusts the
    // content size within the available height and width and answers whether the popup may take it.
    virtual bool ListSizesPopup() const { return false; }
    virtual bool MayResizePopupArea(win::SIZE&, int, int) { return true; }

protected:
    ~IclEditPopupOwner() = default;
};

class TclCustomEditPopupWindowViewInfo : public TclContainerViewInfo {
public:
    static std::unique_ptr<TclContainerViewInfo> Create() { return std::make_unique<TclCustomEditPopupWindowViewInfo>(); }

    void PaintContent(controls::TclCanvas& canvas) override;
    virtual void Calculate();
    virtual void DrawPopupBorder(controls::TclCanvas& canvas, win::RECT& rect);
    virtual win::RECT GetClientExtent();
    virtual int SysPanelHeight();
    virtual bool SizingHitTest(int x, int y);

    // The border width by style, or 1 in the native style and with a skin painter.
    int PopupBorderWidth() const;
    int ClientEdgeWidth() const;
    // max(SM_CYHSCROLL, SM_CYSIZE).
    static int PanelMetric();

    TclEditPopupBorderStyle popupBorderStyle = epbsDefault;
    bool clientEdge = false;
    bool closeButton = false;
    win::RECT closeButtonRect{};
    controls::TclLookAndFeelKind lookAndFeelKind = controls::lfStandard;
    int closeButtonNativeState = 0;
    // 1 normal, 2 hot, 3 pressed.
    std::uint8_t closeButtonState = 1;
    int minSysPanelHeight = 0;
    bool sizeable = false;
    std::uint8_t gripCorner = kGripRight | kGripBottom;
    win::RECT sizeGripRect{};
    win::RECT gripAreaRect{};
    win::RECT contentRect{};
    int resizeEdgeWidth = 0;
    int sysPanelHeight = 0;
    bool sysPanelShown = false;
    // Set by SizingHitTest: -1 left or top, 0 none, 1 right or bottom.
    int hitHorzEdge = 0;
    int hitVertEdge = 0;

private:
    void CalculateGripRects();
    void CalculateCloseButtonRect();
    void PaintSizeGrip(controls::TclCanvas& canvas);
    void PaintCloseButton(controls::TclCanvas& canvas);
    // The panel metric, raised to the themed close button's and size box's heights in the native style.
    int PanelContentMetric();
};

class TclCustomEditPopupWindow : public TclCustomPopupWindow {
public:
    // ownerControl is the drop-down editor; it answers IclEditPopupOwner.
    explicit TclCustomEditPopupWindow(gui::TWinControl* ownerControl);
    ~TclCustomEditPopupWindow() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void ComputePopupOrigin(win::POINT& origin) override;
    void FitToChildren() override;
    bool FitsToWorkArea() const override;
    void DoClosed() override;
    void DoClosing() override;
    void CloseByModalResult() override;
    void ShowPopup(gui::TWinControl* focusedControl) override;
    bool CanResize(int& newWidth, int& newHeight) override;
    void Resize() override;
    void MouseLeave(gui::TControl* control) override;

    virtual void RecalcViewInfo();
    virtual void ForwardChar(char ch);
    virtual void MinPopupSize(win::SIZE& size);

    // Owner rectangle recomputed, view info recalculated, content arranged, repainted.
    void RefreshPopupLayout();
    // The room for the content beside the owner: vertical (above or below) or horizontal.
    win::SIZE AvailableSize(bool vertical);
    TclCustomEditPopupWindowViewInfo* EditViewInfo() const;
    IclEditPopupOwner* EditOwner() const { return editOwner_; }

    TclEditPopupBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TclEditPopupBorderStyle value);
    bool ClientEdge() const { return clientEdge_; }
    void SetClientEdge(bool value);
    bool CloseButton() const { return closeButton_; }
    void SetCloseButton(bool value);
    bool NativeStyle() const { return nativeStyle_; }
    void SetNativeStyle(bool value);
    bool Shadow() const { return shadow_; }
    void SetShadow(bool value);
    bool Sizeable() const { return sizeable_; }
    void SetSizeable(bool value);
    bool SysPanel() const { return sysPanel_; }
    void SetSysPanel(bool value);
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int value) { minWidth_ = value; }
    int MinHeight() const { return minHeight_; }
    void SetMinHeight(int value) { minHeight_ = value; }
    bool PopupAutoSize() const { return popupAutoSize_; }
    void SetPopupAutoSize(bool value) { popupAutoSize_ = value; }
    int PopupWidth() const { return popupWidth_; }
    void SetPopupWidth(int value) { popupWidth_ = value; }
    int PopupHeight() const { return popupHeight_; }
    void SetPopupHeight(int value) { popupHeight_ = value; }
    bool LockSizeCheck() const { return lockSizeCheck_; }
    void SetLockSizeCheck(bool value) { lockSizeCheck_ = value; }
    std::uint8_t GripCorner() const;
    // The window region the popup wants (null: none).
    std::unique_ptr<controls::TclRegion> WantedRegion();

    void Dispatch(win::TMessage& message) override;

protected:
    TclCustomEditPopupWindow(gui::TWinControl* ownerControl, const TclPopupWindowParts& parts);

    void CreateParams(gui::TCreateParams& params) override;
    void AdjustClientRect(win::RECT& rect) override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;

private:
    void TakeOwnerRect();
    void ApplyWindowRegion();
    void SetCloseButtonState(std::uint8_t state);
    void ResizeTo(int x, int y);
    void ShowSizeFrame(const win::RECT& screenRect);

    IclEditPopupOwner* editOwner_;
    TclEditPopupBorderStyle borderStyle_ = epbsDefault;
    bool clientEdge_ = false;
    bool closeButton_ = false;
    bool nativeStyle_ = false;
    bool shadow_ = false;
    bool sizeable_ = false;
    bool sysPanel_ = false;
    int minWidth_ = 0;
    int minHeight_ = 0;
    bool popupAutoSize_ = false;
    int popupWidth_ = 0;
    int popupHeight_ = 0;
    bool lockSizeCheck_ = false;
    std::unique_ptr<controls::TclSizeFrame> sizeFrame_;
};

namespace detail {
// Ends any resize left over from a previous run of the library.
void ResetEditPopupResizeState();
}  // namespace detail

}  // namespace editors

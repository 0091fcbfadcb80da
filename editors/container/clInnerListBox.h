#pragma once
// The list box that editors embed: a borderless list box whose scroll bars are drawn over the native
// ones in the look and feel, which passes keys and mouse input to the container around it, and which
// searches its items as the user types.

#include "editors/container/clContainer.h"

#include "controls/graphics/clCanvas.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/scrollbars/clScrollBar.h"

#include "platform/classes/Interfaces.h"
#include "platform/gui/controls/ListBox.h"

#include <cstdint>
#include <memory>
#include <string>

namespace editors {

// A control that lives inside a container.
class IclContainerInnerControl : public virtual classes::IInterface {
public:
    static constexpr classes::TGUID IID = {0x1B111318, 0xD9C9, 0x4C35, {0x9E, 0xFF, 0x5D, 0x95, 0x79, 0x3C, 0x01, 0x06}};
    virtual gui::TWinControl* InnerControl() = 0;
    virtual TclContainer* InnerControlContainer() = 0;

protected:
    ~IclContainerInnerControl() = default;
};

class TclCustomInnerListBox : public gui::TListBox, public IclContainerInnerControl {
public:
    explicit TclCustomInnerListBox(classes::TComponent* owner);
    ~TclCustomInnerListBox() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override;
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    gui::TWinControl* InnerControl() override { return this; }
    TclContainer* InnerControlContainer() override { return container_; }

    virtual void SearchIncrementally(char& key);
    virtual void RepaintOnLookAndFeelChange(controls::TclLookAndFeel*, controls::TclLookAndFeelValues);
    virtual bool DrawsFocusRect() const { return !OnDrawItem; }
    virtual void UpdateDrawnScrollBars();

    TclContainer* Container() const { return container_; }
    void SetContainer(TclContainer* value);
    controls::TclLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }
    controls::TclScrollBar* HScrollBar() const { return hScrollBar_; }
    controls::TclScrollBar* VScrollBar() const { return vScrollBar_; }
    const std::string& SearchText() const { return searchText_; }
    // The square between two shown bars, in window coordinates; empty otherwise.
    win::RECT SizeGripRect() const;

    void Dispatch(win::TMessage& message) override;
    void WndProc(win::TMessage& message) override;
    void DragOver(classes::TObject* source, int x, int y, gui::TDragState state, bool& accept) override;
    void DragDrop(classes::TObject* source, int x, int y) override;
    classes::TComponent* GetPopupMenu() const override;

protected:
    void KeyDown(win::WORD& key, gui::TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(win::WORD& key, gui::TShiftState shift) override;
    void MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void MouseMove(gui::TShiftState shift, int x, int y) override;
    void MouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) override;
    void Click() override;
    void DblClick() override;
    bool DoMouseWheel(gui::TShiftState shift, int wheelDelta, win::POINT mousePos) override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;
    void DestroyWnd() override;

private:
    void UpdateBar(controls::TclScrollBar* bar, int barKind);
    void ScrollFromBar(classes::TObject* sender, controls::TclScrollCode code, int& position);
    void PaintSizeGrip(win::HDC dc);
    // An owner-drawn item; the focus rectangle only when DrawsFocusRect.
    void DrawListItem(const win::DRAWITEMSTRUCT& item);
    bool TriggersBarUpdate(win::UINT message) const;
    // A left press while the list drags automatically drags the container instead of the list.
    void LeftPressDraggingContainer(win::TMessage& message);

    std::unique_ptr<controls::TclCanvas> clCanvas_;
    std::unique_ptr<controls::TclLookAndFeel> lookAndFeel_;
    controls::TclScrollBar* hScrollBar_ = nullptr;
    controls::TclScrollBar* vScrollBar_ = nullptr;
    TclContainer* container_ = nullptr;
    int scrollBarsLock_ = 0;
    bool scrollBarsCalculating_ = false;
    bool redrawLocked_ = false;
    std::string searchText_;
    std::uint64_t lastKeyTick_ = 0;
};

}  // namespace editors

#pragma once
// The item that puts a control of the form onto bars: the control sits on a borderless form placed over
// the item's rectangle on each bar that shows it, and resizing the control resizes the item.

#include "bars/controls/uxBarItemControl.h"
#include "bars/model/items/uxBarItem.h"

#include "platform/gui/core/Control.h"

#include <memory>
#include <string>

namespace bars {

class TPlaceForm;

class TuxBarControlContainerItem : public TuxBarItem {
public:
    explicit TuxBarControlContainerItem(classes::TComponent* owner);
    ~TuxBarControlContainerItem() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Raises when another container item of the manager holds the control; the item then keeps its own.
    gui::TControl* Control() const { return control_; }
    void SetControl(gui::TControl* value);
    TPlaceForm* PlaceForm() const { return placeForm_.get(); }

    bool IsControlUsedElsewhere(const gui::TControl* control) const;
    void RememberControlSize();
    bool IsPlaceFormVisible() const;
    // A link control places the control now.
    bool IsPlacing() const;

    bool AcceptsDirectClick() const override { return false; }
    bool HostsControl() const override { return true; }
    void SetPlaceFormVisible(bool value) override;
    // Only the quick popup's entry of the item is selectable.
    bool CanSelect(TuxBarItemLink* link) const override;
    void DetachHostedWindow(TuxBarItemControl* itemControl) override;
    void SetName(const std::string& name) override;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    void ControlWindowProc(win::TMessage& message);
    void Hook();

    gui::TControl* control_ = nullptr;
    std::unique_ptr<TPlaceForm> placeForm_;
    win::SIZE controlSize_{};
    gui::TWndMethod prevWindowProc_;
};

class TuxBarControlContainerControl : public TuxBarItemControl {
public:
    using TuxBarItemControl::TuxBarItemControl;
    ~TuxBarControlContainerControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TuxBarControlContainerItem* Container() const { return dynamic_cast<TuxBarControlContainerItem*>(GetItem()); }
    TPlaceForm* GetPlaceForm() const;
    bool Placing() const { return placing_; }
    bool Placed() const { return placed_; }

    // Puts the hosted control on the form over the item's rectangle on this control's bar.
    void PlaceControl();
    void PlaceAndInvalidate();
    // Not on the quick popup, not at design time, and only with a control to host.
    bool CanPlace();
    bool IsFormOnBarWindow();

    void UpdateVisibleInView(bool value) override;
    void BarWindowDestroying() override;
    bool IsClickable() override { return OnQuickPopup(); }
    bool ClosesMenusOnClick() override { return OnQuickPopup(); }
    bool CapturesMouseOnPress() override { return OnQuickPopup(); }
    bool CanSelect() override;
    bool IsPartOfBarWindow() override { return !placed_; }
    gui::TControl* GetHostedControl() override;
    void CalcParts() override;
    void Draw(const win::RECT& rect, ItemPaintKind paintKind) override;
    int CalcHeight() override;
    int CalcWidth() override;

private:
    bool OnQuickPopup();
    bool Designing();
    // The hatched rectangle with the name of what is to be placed there.
    void DrawPlaceholder(const win::RECT& rect, ItemPaintKind paintKind);
    void DrawQuickPopupEntry(const win::RECT& rect);

    bool placing_ = false;
    bool placed_ = false;
};

}  // namespace bars

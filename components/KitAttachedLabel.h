#pragma once
// A label that belongs to a window control. After it is loaded and whenever its bounds change it tells
// its control, provided the control belongs to the label's form or frame: the control is sent
// KitLabelAttach with the label as the long parameter, then posted KitLabelPlace to place the label.

#include "platform/gui/controls/Label.h"

namespace gui {
class TWinControl;
}

namespace components {

inline constexpr unsigned KitLabelPlace = 32524;
inline constexpr unsigned KitLabelAttach = 32525;

class TKitAttachedLabel : public gui::TLabel {
public:
    // AutoSize and ParentFont on, not transparent.
    explicit TKitAttachedLabel(classes::TComponent* owner);
    // The same, then the control is the label's control and its focus control.
    TKitAttachedLabel(classes::TComponent* owner, gui::TWinControl* control);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TWinControl* Control() const { return control_; }
    void SetControl(gui::TWinControl* control);

    void SetBounds(int left, int top, int width, int height) override;

protected:
    void Loaded() override;
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    void TellControl();

    gui::TWinControl* control_ = nullptr;
};

}  // namespace components

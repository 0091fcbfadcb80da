#pragma once
// A borderless panel that holds an edit or combo box inside a tool bar.

#include "platform/gui/controls/Panel.h"

namespace report {

class TrptTBPanel : public gui::TPanel {
public:
    explicit TrptTBPanel(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // On a panel it lines up across that panel's own run: top when the panel's parent is aligned left or
    // right, left otherwise.
    void SetParent(gui::TWinControl* parent) override;
};

}  // namespace report

#pragma once
// The check box's link to an action: the action's Checked reaches the check box without OnClick or
// OnChange.

#include "platform/gui/core/Action.h"

namespace editors {

class TclCustomCheckBox;

class TclCheckBoxActionLink : public gui::TControlActionLink {
public:
    explicit TclCheckBoxActionLink(TclCustomCheckBox* client);
    bool IsCheckedLinked() const override;
    void SetChecked(bool value) override;

private:
    TclCustomCheckBox* checkBox_;
};

}  // namespace editors

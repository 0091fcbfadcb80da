/*
 * Lets an action set the check box silently, but only while the box is linked, is not grayed and
 * still agrees with the action's own Checked.
 */
#include "editors/checkbox/clCheckBoxActionLink.h"

#include "editors/checkbox/clCheckBox.h"

namespace editors {

TclCheckBoxActionLink::TclCheckBoxActionLink(TclCustomCheckBox* client)
    : gui::TControlActionLink(client), checkBox_(client)
{
}

bool TclCheckBoxActionLink::IsCheckedLinked() const
{
    const gui::TCustomAction* action = CustomAction();
    // Grayed matches neither of an action's two values, so it breaks the link.
    return gui::TControlActionLink::IsCheckedLinked() && checkBox_->State() != cbsGrayed &&
           checkBox_->Checked() == action->Checked();
}

void TclCheckBoxActionLink::SetChecked(bool value)
{
    if (IsCheckedLinked())
        checkBox_->SetCheckedSilently(value);
}

}  // namespace editors

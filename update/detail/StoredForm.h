#pragma once
// What the update windows share: finding their stored components, and forgetting the wizard at the end.

#include "platform/gui/core/StoredComponent.h"

#include <string>

namespace update::detail {

using gui::Stored;

void ForgetWizardForm();

}  // namespace update::detail

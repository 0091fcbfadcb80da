#pragma once
// How the program's windows tell the user something and go on: a message dialog captioned by its kind
// ("Information", "Warning", "Error") with a single OK button.

#include "platform/gui/dialogs/MessageDialogs.h"

#include <string>

namespace analysis {

void ShowNotice(const std::string& text, gui::TMsgDlgType type);

}  // namespace analysis

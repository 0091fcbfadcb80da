/*
 * Puts up the platform's message dialog, its button set holding mbOK alone.
 */
#include "analysis/windows/Notice.h"

namespace analysis {

void ShowNotice(const std::string& text, gui::TMsgDlgType type)
{
    gui::MessageDlg(text, type, 1u << gui::mbOK, 0);
}

}  // namespace analysis

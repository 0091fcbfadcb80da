/*
 * Answers the analysis window from the tool's own setup and e-mail windows, reading the setup
 * texts afresh on each call.
 */
#include "tools/common/ToolHost.h"

#include "platform/gui/controls/Memo.h"
#include "shell/windows/MULT.h"
#include "shell/windows/mailit.h"
#include "tools/common/ProgramWindows.h"

namespace tools {

std::string ToolHost::CompanyInfoText()
{
    return windows_.Setup().CompanyInfo->Text();
}

std::string ToolHost::PreparedByText()
{
    return windows_.Setup().PRBY->Text();
}

void ToolHost::ShowMailWindow()
{
    windows_.Mail().ShowModal();
}

}  // namespace tools

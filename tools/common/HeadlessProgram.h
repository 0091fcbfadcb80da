#pragma once
// The program as a tool runs it off the screen, whatever display there is: the libraries as the program
// starts them, dialogs answered on the standard streams, the estimator started, the tool's Open command
// registered, the program's windows made, and the analysis window's report output and host installed.
// Ended in reverse when it goes.

#include "app/AnalysisSeams.h"
#include "platform/services/DialogService.h"
#include "tools/common/ProgramLibraries.h"
#include "tools/common/ProgramWindows.h"
#include "tools/common/ProjectOpening.h"
#include "tools/common/ToolHost.h"

#include <optional>

namespace tools {

class HeadlessProgram {
public:
    HeadlessProgram();
    ~HeadlessProgram();
    HeadlessProgram(const HeadlessProgram&) = delete;
    HeadlessProgram& operator=(const HeadlessProgram&) = delete;

    ProgramWindows& Windows() { return *windows_; }

private:
    // In the order they start; each needs those before it.
    std::optional<ProgramLibraries> libraries_;
    win::ConsoleDialogs console_;
    std::optional<win::ScopedDialogService> dialogs_;
    std::optional<ToolRegistry> registry_;
    std::optional<ProgramWindows> windows_;
    std::optional<ToolHost> host_;
    std::optional<app::AnalysisSeams> seams_;
};

}  // namespace tools

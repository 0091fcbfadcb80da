/*
 * Holds the one pointer through which windows reach the fan and pump commands, with a stand-by
 * object that reports to stderr while the pointer is null.
 */
#include "shell/windows/ApplicationCommands.h"

#include <cstdio>

namespace shell {
namespace {

class StderrCommands final : public ApplicationCommands {
public:
    void RunFanApplication() override { Say("fan"); }
    void RunPumpApplication() override { Say("pump"); }

private:
    static void Say(const char* what)
    {
        std::fprintf(stderr, "application chooser: no main window to start the %s application\n", what);
    }
};

StderrCommands stderrCommands;
ApplicationCommands* installed = nullptr;

}  // namespace

// Decides anew at each call, so a later installation shows at the next call, while a reference
// kept from before still names the earlier object.
ApplicationCommands& Commands() { return installed ? *installed : stderrCommands; }

void InstallApplicationCommands(ApplicationCommands* commands) { installed = commands; }

}  // namespace shell

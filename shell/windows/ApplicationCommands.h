#pragma once
// The start windows reach the main window's commands through this seam, which the main window
// installs. Until one is installed, every call writes one line to stderr, so a window shown by a
// developer tool still says what it would have started.

namespace shell {

class ApplicationCommands {
public:
    virtual ~ApplicationCommands() = default;
    // The main window's fan and pump commands: the guide, then the analysis of a new project.
    virtual void RunFanApplication() = 0;
    virtual void RunPumpApplication() = 0;
};

// The installed commands, or the stderr ones.
ApplicationCommands& Commands();

// Installs `commands` (not owned; it outlives its installation); nullptr goes back to the stderr ones.
void InstallApplicationCommands(ApplicationCommands* commands);

}  // namespace shell

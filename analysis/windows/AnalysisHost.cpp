#include "analysis/windows/AnalysisHost.h"

#include <cstdio>
#include <string>

namespace analysis {
namespace {

void Say(const std::string& what)
{
    std::fprintf(stderr, "analysis window: no host to %s\n", what.c_str());
}

StderrHost stderrHost;
AnalysisHost* installed = nullptr;

}  // namespace

void StderrHost::GetHelp(std::string_view topic) { Say("help topic " + std::string(topic)); }
void StderrHost::SaveProject() { Say("save the project"); }
void StderrHost::UpdateStatusBar() { Say("refresh the status bar"); }
void StderrHost::ShowSetupPage(int index) { Say("setup page " + std::to_string(index)); }
void StderrHost::ShowMailWindow() { Say("show the e-mail window"); }

// Chosen anew on each call, so a kept reference misses a later installation.
AnalysisHost& Host() { return installed ? *installed : stderrHost; }

// Uninstall with nullptr before destroying the host, or Host() returns a dangling reference.
void InstallAnalysisHost(AnalysisHost* host) { installed = host; }

}  // namespace analysis

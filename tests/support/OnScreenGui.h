#pragma once
// The GUI class library on the sdl display of a private Xvfb, for tests that look at a real screen:
// the X server, the tools the test drives and reads the screen with, the window system, the display,
// the GUI library and the program's resources, started in the program's order and ended in reverse.
// The libraries above them are the test's own to start after Start and end before End.

#include "platform/display/Display.h"
#include "platform/gui/core/Application.h"
#include "platform/wintypes/Types.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/GuiLibraries.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/Xvfb.h"
#include "tools/rescomp/ProgramResources.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

class OnScreenGui {
public:
    // tools: the X programs the test needs beside the server; a missing one is a reason to skip.
    explicit OnScreenGui(std::initializer_list<const char*> tools)
    {
        skipReason_ = server_.SkipReason();
        for (const char* tool : tools)
            if (skipReason_.empty() && !FindProgram(tool))
                skipReason_ = std::string(tool) + " is not installed";
    }
    ~OnScreenGui() { End(); }
    OnScreenGui(const OnScreenGui&) = delete;
    OnScreenGui& operator=(const OnScreenGui&) = delete;

    // Empty when the screen and the tools are there.
    const std::string& SkipReason() const { return skipReason_; }
    bool Started() const { return started_; }

    void Start()
    {
        environment_.Set("RIVUVE_DISPLAY", "sdl");
        StartWindowLibraries();
        win::display::initialize();
        gui::StartGuiLibraries<gui::GuiPart::RIVUVE_GUI_PARTS>();
        resources::initialize();
        started_ = true;
    }
    void End()
    {
        if (!started_)
            return;
        started_ = false;
        resources::finalize();
        gui::EndGuiLibraries<gui::GuiPart::RIVUVE_GUI_PARTS>();
        win::display::finalize();
        EndWindowLibraries();
    }

    // Handles the application's messages until done answers true; false after the deadline, which is
    // long: the X server, the tools and this process share a machine that may be loaded.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(20))
    {
        return PollUntil([] { gui::Application()->ProcessMessages(); }, done, deadline);
    }

private:
    SharedXvfb server_;
    EnvironmentGuard environment_;
    std::string skipReason_;
    bool started_ = false;
};

}  // namespace testsupport

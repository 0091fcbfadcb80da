#pragma once
// The screenshot tool's scenes of the start windows, made as the program makes them and shown as the
// program shows them (here without their modal loops), on a registry of the tool's own:
//   splash          the splash window
//   welcome-intro   the welcome window's introduction, as its first showing ever shows it
//   welcome-choice  the welcome window's three ways in, after Continue
//   chooser         the application chooser
//   guide           the step guide
//   save-prompt     the save prompt asking "Save active project?"
//   about           the about box
//   logo            the company logo chooser with no logo chosen

#include "platform/wintypes/Types.h"

#include <memory>
#include <string>

namespace screenshot {

class StartScene {
public:
    virtual ~StartScene() = default;
    // The window shown.
    virtual win::HWND Main() const = 0;
};

// Makes and shows the scene; null for a name that is not one of these.
std::unique_ptr<StartScene> MakeStartScene(const std::string& name);

// The main window's stored window (--form TForm1), shown as the program shows it, for it needs the
// program's other windows: every window made in the program's order, then the main window shown on a
// quiet start (no first-run question, no welcome, no update check) with the splash gone.
std::unique_ptr<StartScene> MakeMainWindowStart();
// Whether the stored window of that name is the main window's.
bool IsMainWindow(const std::string& storedName);

}  // namespace screenshot

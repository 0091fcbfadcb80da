#pragma once
// What the screenshot tool's scenes are checked by: the outer size of a window around its designed
// client area, and the picture the tool wrote of the window on top, at that size and in more than the
// few colours of an empty window. The scenes of a test are drawn in one run: a start of the tool under
// the sanitizers costs far more than a scene.

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Rtl.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "platform/win/NonClient.h"
#include "platform/win/Win.h"
#include "platform/wintypes/Messages.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace scenetest {

// The outer size ("WxH") of a window of these styles around a client area.
inline std::string OuterSize(int clientWidth, int clientHeight, win::DWORD style, win::DWORD exStyle)
{
    rtl::initialize();
    win::services::initialize();
    win::gdi::initialize();
    win::text::initialize();
    win::initialize();
    win::RECT rect{0, 0, clientWidth, clientHeight};
    win::AdjustWindowRectEx(&rect, style, false, exStyle);
    win::finalize();
    win::text::finalize();
    win::gdi::finalize();
    win::services::finalize();
    return std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

// The outer size of a dialog-framed window (the program's dialogs' border style) around a client area.
inline std::string DialogSize(int clientWidth, int clientHeight)
{
    return OuterSize(clientWidth, clientHeight, win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU,
                     win::WS_EX_DLGMODALFRAME | win::WS_EX_WINDOWEDGE);
}

// The picture of the window on top: the first the tool wrote.
inline std::string TopWindowPicture(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().starts_with("01-"))
            return entry.path().string();
    return {};
}

// A scene and the outer size ("WxH") of its window on top.
struct SceneSize {
    std::string scene;
    std::string size;
};

// Draws the scenes in one run of the tool, on its own registry each, and checks the picture of each one's
// window on top.
inline void CheckScenes(const std::vector<SceneSize>& scenes, const std::string& display)
{
    testsupport::ScratchFolder folder;
    std::vector<std::string> command{"env", "-u", "RIVUVE_REGISTRY", RIVUVE_SCREENSHOT};
    for (const SceneSize& scene : scenes)
        command.insert(command.end(), {"--scene", scene.scene});
    command.insert(command.end(), {"--out", folder.Path("out"), "--display", display});
    const auto run = testsupport::RunTool(command, {}, testsupport::ToolErrors::Joined);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // One identify for every picture: its lines in the pictures' order.
    std::vector<std::string> identify{"identify", "-format", "%m %wx%h %k\n"};
    for (const SceneSize& scene : scenes) {
        const std::string picture = TopWindowPicture(folder.Path("out/" + scene.scene));
        ASSERT_FALSE(picture.empty()) << scene.scene << " has no picture";
        identify.push_back(picture);
    }
    const auto identified = testsupport::RunTool(identify);
    ASSERT_EQ(identified.exitCode, 0) << identified.output;
    std::istringstream lines(identified.output);
    for (const SceneSize& scene : scenes) {
        SCOPED_TRACE(scene.scene);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << identified.output;
        const std::string expected = "PNG " + scene.size + " ";
        ASSERT_EQ(line.substr(0, expected.size()), expected) << line;
        EXPECT_GT(std::stoi(line.substr(expected.size())), 16) << line;
    }
}

}  // namespace scenetest

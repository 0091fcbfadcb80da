#pragma once
// What the screenshot tool's scenes are checked by: the outer size of a window around its designed
// client area, and the picture the tool wrote of the window on top, at that size and in more than the
// few colours of an empty window.

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Rtl.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "platform/win/NonClient.h"
#include "platform/win/Win.h"
#include "platform/wintypes/Messages.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("01-"))
            return entry.path().string();
    return {};
}

// Runs the tool on the scene and checks the picture of its window on top.
inline void CheckScene(const std::string& scene, const std::string& size, const std::string& display)
{
    SCOPED_TRACE(scene);
    testsupport::ScratchFolder folder;
    const auto run = testsupport::RunTool({"env", "RIVUVE_REGISTRY=" + folder.Path("registry"), RIVUVE_SCREENSHOT,
                                           "--scene", scene, "--out", folder.Path("out"), "--display", display},
                                          {}, testsupport::ToolErrors::Joined);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string picture = TopWindowPicture(folder.Path("out"));
    ASSERT_FALSE(picture.empty());
    const auto identified = testsupport::RunTool({"identify", "-format", "%m %wx%h %k", picture});
    ASSERT_EQ(identified.exitCode, 0);
    const std::string expected = "PNG " + size + " ";
    ASSERT_EQ(identified.output.substr(0, expected.size()), expected) << identified.output;
    EXPECT_GT(std::stoi(identified.output.substr(expected.size())), 16) << identified.output;
}

}  // namespace scenetest

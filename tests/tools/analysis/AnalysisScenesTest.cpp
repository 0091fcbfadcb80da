// The screenshot tool's scenes of the analysis and formula windows: each writes its window at the window's
// outer size, the frame of a dialog around its designed client area, in more than the few colours of an
// empty window; headless, and on a private Xvfb as a desktop shows it. Scenes drawn in one run are drawn
// as runs of their own draw them.

#include "tests/support/BuiltProgram.h"
#include "tests/support/Xvfb.h"
#include "tests/tools/analysis/ScreenshotScenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

void CheckScenes(const std::string& display)
{
    using scenetest::DialogSize;
    const std::string analysisSize = DialogSize(1000, 700);
    const std::string overviewSize = DialogSize(665, 396);
    const std::string chooserSize = DialogSize(360, 283);
    const std::string formulasSize = DialogSize(767, 508);
    const std::string setupSize = DialogSize(690, 504);
    scenetest::CheckScenes(
        {
            {"analysis-0", analysisSize}, {"analysis-1", analysisSize}, {"analysis-2", analysisSize},
            {"analysis-3", analysisSize}, {"analysis-4", analysisSize}, {"overview", overviewSize},
            {"graph-style", chooserSize},
            {"formulas-0", formulasSize}, {"formulas-1", formulasSize}, {"formulas-2", formulasSize},
            {"formulas-3", formulasSize}, {"formulas-4", formulasSize}, {"formulas2-0", formulasSize},
            {"setup-0", setupSize},       {"setup-1", setupSize},       {"setup-2", setupSize},
            {"setup-3", setupSize},
        },
        display);
}

TEST(AnalysisScenes, HeadlessEachSceneIsItsWindowAtItsSize)
{
    CheckScenes("headless");
}

TEST(AnalysisScenes, OnAScreenEachSceneIsItsWindowAtItsSize)
{
    testsupport::SharedXvfb server;
    if (!server.SkipReason().empty())
        GTEST_SKIP() << server.SkipReason();
    CheckScenes("sdl");
}

// The files the tool wrote to a folder, by name.
std::map<std::string, std::string> Pictures(const std::string& folder)
{
    std::map<std::string, std::string> pictures;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        pictures[entry.path().filename().string()] = testsupport::ReadBytes(entry.path().string());
    return pictures;
}

// Each late scene of the run follows scenes that would change it if they left anything behind: their
// windows (the built-in scene's belong to no object), the registry (the welcome window's first showing
// is written there), the analysis globals a project and its overview set, the clock and the skin.
TEST(AnalysisScenes, EachSceneOfARunIsDrawnAsByARunOfItsOwn)
{
    const std::vector<std::string> early{"welcome-choice", "analysis-4", "overview", "frames", "skin-Blue"};
    const std::vector<std::string> late{"welcome-intro", "setup-0", "analysis-0"};
    testsupport::ScratchFolder folder;
    const auto draw = [](const std::vector<std::string>& scenes, const std::string& out) {
        std::vector<std::string> command{"env", "-u", "RIVUVE_REGISTRY", RIVUVE_SCREENSHOT};
        for (const std::string& scene : scenes)
            command.insert(command.end(), {"--scene", scene});
        command.insert(command.end(), {"--out", out, "--display", "headless"});
        const auto run = testsupport::RunTool(command, {}, testsupport::ToolErrors::Joined);
        EXPECT_EQ(run.exitCode, 0) << run.output;
    };
    std::vector<std::string> all = early;
    all.insert(all.end(), late.begin(), late.end());
    draw(all, folder.Path("together"));
    for (const std::string& scene : late) {
        SCOPED_TRACE(scene);
        draw({scene}, folder.Path("alone/" + scene));
        const auto alone = Pictures(folder.Path("alone/" + scene));
        ASSERT_TRUE(alone.contains("screen.png"));
        const auto together = Pictures(folder.Path("together/" + scene));
        ASSERT_EQ(together.size(), alone.size());
        for (const auto& [name, bytes] : alone)
            EXPECT_TRUE(together.contains(name) && together.at(name) == bytes) << name << " differs";
    }
}

}  // namespace

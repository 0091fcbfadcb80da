// The screenshot tool's skin scenes: each of the program's skins paints a 480 x 360 window without the
// placeholder's red, its toolbar's bar runs between the two bar colours of the skin's scheme, its disabled
// texts stay readable and its track bar shows its selection; the tab styles scene paints every tab style
// without the red too.

#include "platform/imaging/PngCodec.h"
#include "tests/support/BuiltProgram.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"
#include "tools/screenshot/SkinScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::RunTool;
using testsupport::ScratchFolder;

const char* const kSkins[] = {"UserSkin", "Black", "Blue", "Caramel", "Coffee", "GlassOceans", "iMaginary",
                              "Lilian", "LiquidSky", "LondonLiquidSky", "McSkin", "MoneyTwins", "Office2007Black",
                              "Office2007Blue", "Office2007Green", "Office2007Pink", "Office2007Silver", "Silver",
                              "Stardust", "Valentine", "Xmas2008Blue"};

// The toolbar's "Bar" (tools/screenshot/SkinScenes.h): its rows between the top line and the two
// bottom lines are the gradient of the scheme's bar colours.
constexpr int kBarLeft = 4;
constexpr int kBarRight = 244;
constexpr int kGradientTop = 26 + 1;
constexpr int kGradientBottom = 52 - 2;

// The scheme's colours by key, as 0xRRGGBB.
std::map<std::string, unsigned> SchemeColours(const std::string& skin)
{
    std::ifstream file(std::string(RIVUVE_FIXTURES) + "/../../tools/skingen/schemes/" + skin + ".txt");
    std::map<std::string, unsigned> colours;
    std::string key, equals, value;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        if (words >> key >> equals >> value && equals == "=" && value.size() == 7 && value[0] == '#') {
            colours[key] = unsigned(std::stoul(value.substr(1), nullptr, 16));
        }
    }
    return colours;
}

int Channel(unsigned rgb, int shift) { return int(rgb >> shift & 0xFF); }

// The tool's run of every skin's scene and the tab styles scene: its status and what it said.
struct SceneRun {
    int exitCode = -1;
    std::string output;
};

// Every scene is drawn once for the process, in one run of the tool: every skin test reads the same
// pictures, and a start of the tool under the sanitizers costs far more than a scene.
const ScratchFolder& SceneFolder()
{
    static const ScratchFolder out;
    return out;
}

const SceneRun& Scenes()
{
    static const SceneRun run = [] {
        std::vector<std::string> command{RIVUVE_SCREENSHOT, "--scene", "tab-styles"};
        for (const char* skin : kSkins)
            command.insert(command.end(), {"--scene", std::string("skin-") + skin});
        command.insert(command.end(), {"--out", SceneFolder().Path("shots"), "--display", "headless"});
        const auto tool = RunTool(command, {}, testsupport::ToolErrors::Joined);
        return SceneRun{tool.exitCode, tool.output};
    }();
    return run;
}

// The picture of the scene's window.
std::string ScenePicture(const std::string& scene, const std::string& file)
{
    return SceneFolder().Path("shots/" + scene + "/" + file);
}

std::string SkinPicture(const std::string& skin)
{
    return ScenePicture("skin-" + skin, "01-ScreenshotSkinScene.png");
}

win::Image ReadPicture(const std::string& path)
{
    return win::ReadPng(testsupport::ReadBytes(path));
}

TEST(SkinScenes, EverySkinPaintsItsSceneInItsBarColours)
{
    const auto identify = testsupport::FindProgram("identify");
    ASSERT_EQ(Scenes().exitCode, 0) << Scenes().output;
    for (const char* skin : kSkins) {
        if (identify) {
            EXPECT_EQ(RunTool({*identify, "-format", "%wx%h", SkinPicture(skin)}).output, "480x360") << skin;
        }
        const win::Image image = ReadPicture(SkinPicture(skin));
        ASSERT_EQ(image.Width(), 480);
        ASSERT_EQ(image.Height(), 360);
        int red = 0;
        for (std::uint32_t pixel : image.Pixels()) {
            red += (pixel & 0xFFFFFF) == 0xFF0000;
        }
        EXPECT_EQ(red, 0) << skin;
        const std::map<std::string, unsigned> scheme = SchemeColours(skin);
        ASSERT_TRUE(scheme.count("bar.top") && scheme.count("bar.bottom")) << skin;
        // The gradient runs from the top colour at its first row towards the bottom one, reached just past
        // its last.
        const int x = (kBarLeft + kBarRight) / 2;
        const int rows = kGradientBottom - kGradientTop;
        for (int y = kGradientTop; y < kGradientBottom; ++y) {
            const std::uint32_t pixel = image.Pixel(x, y);
            for (int shift : {16, 8, 0}) {
                const int top = Channel(scheme.at("bar.top"), shift);
                const int bottom = Channel(scheme.at("bar.bottom"), shift);
                const double expected = top + (bottom - top) * double(y - kGradientTop) / rows;
                EXPECT_NEAR(Channel(pixel, shift), expected, 1.0) << skin << " row " << y;
            }
        }
    }
}

// The relative luminance of a 0xRRGGBB pixel, and the contrast of two pixels, as the accessibility
// guidelines define them.
double Luminance(std::uint32_t rgb)
{
    double sum = 0;
    for (const auto& [shift, weight] : {std::pair{16, 0.2126}, std::pair{8, 0.7152}, std::pair{0, 0.0722}}) {
        const double v = Channel(rgb, shift) / 255.0;
        sum += weight * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(std::uint32_t a, std::uint32_t b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of the row have between left and right: the ground a text there lies on.
std::uint32_t RowGround(const win::Image& image, int y, int left, int right)
{
    std::map<std::uint32_t, int> counts;
    for (int x = left; x < right; ++x) {
        ++counts[image.Pixel(x, y) & 0xFFFFFF];
    }
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
}

// The strongest contrast of any pixel in the box against the ground of its row: a text's stems are drawn
// in its full colour.
double InkContrast(const win::Image& image, const win::RECT& box)
{
    double best = 1;
    for (int y = box.top; y < box.bottom; ++y) {
        const std::uint32_t ground = RowGround(image, y, box.left, box.right);
        for (int x = box.left; x < box.right; ++x) {
            best = std::max(best, Contrast(image.Pixel(x, y) & 0xFFFFFF, ground));
        }
    }
    return best;
}

int Distance(std::uint32_t a, std::uint32_t b)
{
    return std::abs(Channel(a, 16) - Channel(b, 16)) + std::abs(Channel(a, 8) - Channel(b, 8)) + std::abs(Channel(a, 0) - Channel(b, 0));
}

// Every disabled text the skin colours reads at 3:1 at least on what it is drawn on, and the track bar's track
// runs its whole length with its selection plainly apart from the rest of the groove.
TEST(SkinScenes, DisabledTextsReadAndTheTrackShowsItsSelectionInEverySkin)
{
    ASSERT_EQ(Scenes().exitCode, 0) << Scenes().output;
    for (const char* skin : kSkins) {
        const win::Image image = ReadPicture(SkinPicture(skin));
        ASSERT_EQ(image.Width(), 480) << skin;
        for (const screenshot::SkinSceneText& text : screenshot::kSkinSceneDisabledTexts) {
            EXPECT_GE(InkContrast(image, text.box), 3.0) << skin << ", " << text.what;
        }
        const win::RECT track = screenshot::kSkinSceneTrack;
        const int middle = (track.top + track.bottom) / 2;
        const int selected = (track.left + screenshot::kSkinSceneSelectionEnd) / 2;
        const int unselected = track.right - 20;
        for (int x : {track.left + 4, selected, unselected}) {
            EXPECT_GE(Distance(image.Pixel(x, track.top) & 0xFFFFFF, image.Pixel(x, track.top - 3) & 0xFFFFFF), 40)
                << skin << ": the track's edge at " << x;
        }
        EXPECT_GE(Distance(image.Pixel(selected, middle) & 0xFFFFFF, image.Pixel(unselected, middle) & 0xFFFFFF), 60)
            << skin << ": the selection against the groove";
    }
}

TEST(SkinScenes, TheTabStylesSceneShowsEveryStyleWithoutTheMissingElementRed)
{
    ASSERT_EQ(Scenes().exitCode, 0) << Scenes().output;
    const win::Image image = ReadPicture(ScenePicture("tab-styles", "01-TForm.png"));
    ASSERT_EQ(image.Width(), 640);
    ASSERT_EQ(image.Height(), 480);
    int red = 0;
    for (std::uint32_t pixel : image.Pixels()) {
        red += (pixel & 0xFFFFFF) == 0xFF0000;
    }
    EXPECT_EQ(red, 0);
}

}  // namespace

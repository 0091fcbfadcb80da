// The screenshot tool, run as a user runs it: headless here, on a private Xvfb in OnScreenTest.

#include "tests/support/BuiltProgram.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/PngCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace displaytest {
namespace {

using testsupport::RunTool;
using testsupport::ScratchFolder;
using testsupport::ToolErrors;

testsupport::ToolResult Screenshot(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), RIVUVE_SCREENSHOT);
    return RunTool(arguments, {}, ToolErrors::Joined);
}

std::string Size(const std::string& png)
{
    return RunTool({"identify", "-format", "%wx%h", png}).output;
}


// A picture of an image list: its colours as 0xRRGGBB, and where its mask leaves it out.
struct ListPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> colours;
    std::vector<bool> opaque;
};

std::uint32_t Little16(const std::string& bytes, std::size_t at)
{
    return std::uint8_t(bytes[at]) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
}

// The pictures of the image list name in a stored window's text, read from its "Bitmap" data as the image
// lists store themselves: a header of 50 bytes (count at 4, width at 10, height at 12, flags at 18), a
// bitmap file of the pictures in one column and, with a mask, a bitmap file of the mask, black where the
// pictures show.
std::vector<ListPicture> StoredImageList(const std::string& form, const std::string& name)
{
    const std::size_t object = form.find("object " + name + ": TImageList");
    const std::size_t open = form.find("Bitmap = {", object);
    const std::size_t close = form.find('}', open);
    if (object == std::string::npos || open == std::string::npos || close == std::string::npos) {
        return {};
    }
    std::string bytes;
    std::string digits;
    for (std::size_t i = open + 10; i < close; ++i) {
        if (std::isxdigit(static_cast<unsigned char>(form[i]))) {
            digits += form[i];
        }
        if (digits.size() == 2) {
            bytes += char(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    constexpr std::size_t kHeader = 50;
    if (bytes.size() < kHeader + 6 || bytes.compare(0, 2, "IL") != 0) {
        return {};
    }
    const auto fileAt = [&](std::size_t at) {
        const std::size_t size = Little16(bytes, at + 2) | Little16(bytes, at + 4) << 16;
        return bytes.substr(at, size);
    };
    const std::string pictures = fileAt(kHeader);
    const win::Image image = win::ReadBmp(pictures);
    const bool masked = (Little16(bytes, 18) & 1) != 0;
    const win::Image mask = masked ? win::ReadBmp(fileAt(kHeader + pictures.size())) : win::Image();
    const int width = int(Little16(bytes, 10));
    const int height = int(Little16(bytes, 12));
    std::vector<ListPicture> list(Little16(bytes, 4));
    for (std::size_t n = 0; n < list.size(); ++n) {
        list[n].width = width;
        list[n].height = height;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int row = int(n) * height + y;
                list[n].colours.push_back(image.Pixel(x, row) & 0xFFFFFF);
                list[n].opaque.push_back(!masked || (mask.Pixel(x, row) & 0xFFFFFF) == 0);
            }
        }
    }
    return list;
}

// Whether the shot shows the picture somewhere, each pixel its mask leaves in at its colour.
bool Shows(const win::Image& shot, const ListPicture& picture)
{
    for (int top = 0; top + picture.height <= shot.Height(); ++top) {
        for (int left = 0; left + picture.width <= shot.Width(); ++left) {
            bool same = true;
            for (int i = 0; same && i < picture.width * picture.height; ++i) {
                same = !picture.opaque[std::size_t(i)]
                       || (shot.Pixel(left + i % picture.width, top + i / picture.width) & 0xFFFFFF)
                              == picture.colours[std::size_t(i)];
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

// Sets an environment variable (null: unsets it) for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        old_ = old ? old : "";
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(ScreenshotTest, TheLayeredSceneGivesEveryWindowAtItsSize)
{
    ScratchFolder folder;
    const auto run = Screenshot({"--scene", "layered", "--out", folder.Folder(), "--display", "headless"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Top-level windows from the top down: the shadow, the half-transparent popup, the main window.
    EXPECT_EQ(Size(folder.Path("01-ScreenshotScene.png")), "200x16");
    EXPECT_EQ(Size(folder.Path("02-ScreenshotScene.png")), "120x80");
    EXPECT_EQ(Size(folder.Path("03-ScreenshotScene.png")), "320x200");
    EXPECT_EQ(Size(folder.Path("screen.png")), "320x216");
}

TEST(ScreenshotTest, AClickOnTheDateCombosButtonDropsItsCalendarAsAWindowOfItsOwn)
{
    ScratchFolder folder;
    // The date combo's button on the toolbar of the extended items, in the window's client coordinates.
    folder.WriteFile("date.script", "click 593 20\nwait 300\n");
    const auto run = Screenshot({"--form", RIVUVE_FIXTURES "/bars/extended-items.form", "--script",
                                 folder.Path("date.script"), "--out", folder.Folder(), "--display", "headless"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Top-level windows from the top down: the calendar over the window; each a picture identify reads.
    const std::regex size("[1-9][0-9]*x[1-9][0-9]*");
    for (const char* file : {"01-TuxBarDateNavigator.png", "02-TForm.png", "screen.png"}) {
        EXPECT_TRUE(std::regex_match(Size(folder.Path(file)), size)) << file << "\n" << run.output;
    }
}

TEST(ScreenshotTest, TheImageCombosListDropsWithThePicturesOfItsImageList)
{
    const std::string form = RIVUVE_FIXTURES "/bars/extended-items.form";
    const std::vector<ListPicture> drives = StoredImageList(testsupport::ReadBytes(form), "ilDrives");
    ASSERT_EQ(drives.size(), 3u) << "the image combo's list holds a picture for each of its entries";
    for (const ListPicture& picture : drives) {
        ASSERT_GT(std::count(picture.opaque.begin(), picture.opaque.end(), true), picture.width * picture.height / 4)
            << "a picture that shows";
    }
    ScratchFolder folder;
    // The image combo's button on the toolbar of the extended items, in the window's client coordinates.
    folder.WriteFile("images.script", "click 1076 20\nwait 300\n");
    const auto run = Screenshot({"--form", form, "--script", folder.Path("images.script"), "--out", folder.Folder(),
                                 "--display", "headless"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The window shows the chosen entry's picture (the fan) in the combo; the screen shows the dropped
    // list with every entry's picture.
    const win::Image window = win::ReadPng(testsupport::ReadBytes(folder.Path("02-TForm.png")));
    EXPECT_TRUE(Shows(window, drives[1])) << "the combo shows the fan";
    const win::Image screen = win::ReadPng(testsupport::ReadBytes(folder.Path("screen.png")));
    for (std::size_t n = 0; n < drives.size(); ++n) {
        EXPECT_TRUE(Shows(screen, drives[n])) << "the dropped list shows picture " << n;
    }
}

TEST(ScreenshotTest, RefusalsNameTheCauseAndWriteNothing)
{
    ScratchFolder folder;
    folder.WriteFile("bad.script", "click 10 10\nwait 5\nkey VK_NOSUCH\n");
    folder.WriteFile("coordinates.script", "click 10\n");
    folder.WriteFile("Unknown.form", "object Foo: TNoSuchWindow\n  Left = 1\nend\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* named;
    };
    const std::string out = folder.Path("out");
    const Case cases[] = {
        {{"--scene", "layered", "--script", folder.Path("bad.script"), "--out", out}, 1, "line 3"},
        {{"--scene", "layered", "--script", folder.Path("coordinates.script"), "--out", out}, 1, "line 1"},
        {{"--scene", "nosuch", "--out", out}, 1, "nosuch"},
        {{"--scene", "layered", "--settle", "soon", "--out", out}, 1, "soon"},
        {{"--scene", "layered", "--out", "/proc/no-folder-here"}, 1, "/proc/no-folder-here"},
        {{"--form", folder.Path("Unknown.form"), "--out", out}, 2, "TNoSuchWindow"},
        {{"--form", "NOSUCHFORM", "--out", out}, 2, "NOSUCHFORM"},
        {{"--scene", "layered", "--display", "vga"}, 1, "vga"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        if (std::find(arguments.begin(), arguments.end(), "--display") == arguments.end()) {
            arguments.insert(arguments.end(), {"--display", "headless"});
        }
        const auto run = Screenshot(arguments);
        EXPECT_EQ(run.exitCode, c.status) << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(folder.Path("out/screen.png"))) << c.named;
    }
}

TEST(ScreenshotTest, AScreenThatCannotBeOpenedEndsWithStatusThree)
{
    ScratchFolder folder;
    ScopedEnvironment display("DISPLAY", ":9997");  // no server listens there
    const auto run = Screenshot({"--scene", "frames", "--out", folder.Folder(), "--display", "sdl"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("DISPLAY=\":9997\""), std::string::npos) << run.output;
}

TEST(ScreenshotTest, TheDisplayIsChosenFromTheEnvironment)
{
    ScratchFolder folder;
    {
        ScopedEnvironment choice("RIVUVE_DISPLAY", nullptr);
        ScopedEnvironment display("DISPLAY", nullptr);
        const auto run = Screenshot({"--scene", "regions", "--out", folder.Folder()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("No X display (DISPLAY is not set): windows are not shown\n"), std::string::npos)
            << run.output;
    }
    {
        ScopedEnvironment choice("RIVUVE_DISPLAY", "framebuffer");
        const auto run = Screenshot({"--scene", "regions", "--out", folder.Folder()});
        EXPECT_EQ(run.exitCode, 3) << run.output;
        EXPECT_NE(run.output.find("\"framebuffer\": it must be \"headless\" or \"sdl\""), std::string::npos)
            << run.output;
    }
}

}  // namespace
}  // namespace displaytest

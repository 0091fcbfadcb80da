// The report's preview and the Report page's format list as a user meets them on a private X server: a
// search for a text the report does not hold says that it found nothing; the outline pane of a report
// without outline entries says so in a line shown whole; Escape in full screen leaves full screen and only
// the next Escape closes the preview; a search after Page Settings moved the page's content finds the
// text where it is now; and the hint of the format list does not cover the list it opens.

#include "tests/app/session/ProgramSession.h"
#include "tests/app/session/ReportSteps.h"
#include "tests/app/session/ScreenText.h"
#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

namespace apptest {
// A namespace of its own: the session tests are compiled as one unit.
namespace previewjourney {

using testsupport::RunTool;
using testsupport::TypeKeys;

// The colour of a hint's box.
constexpr std::uint32_t kHintColour = 0xFFFFE1;
// The preview window's font, its status bar's and its outline pane's.
constexpr TextFont kPreviewFont{11, false, "Tahoma"};

class PreviewJourney : public ReportSession {
protected:
    // The analysis window of the project named on the command line, on its Report page, and the origin of
    // the page's layout.
    static std::string ReportPage(testsupport::Background& program, Place& origin)
    {
        const std::string analysis = Window(kFanCaption, program);
        if (analysis.empty())
            return analysis;
        ToReportPage(analysis);
        const std::optional<Place> found = PageOrigin(analysis);
        if (!found)
            return {};
        origin = *found;
        return analysis;
    }

    // The preview window's geometry, the window found again by its title: a window that changes its frame
    // is made anew.
    static Geometry Preview() { return GeometryOf(AnyWindow("Supply fan")); }

    // The pixels of a hint's box on the screen.
    static int HintPixels()
    {
        const Screenshot screen = Shot("root");
        int count = 0;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                count += screen.Pixel(x, y) == kHintColour;
        return count;
    }
    static bool HintShown() { return HintPixels() > 200; }

    // The project's report in its preview, from the Report page's View, once both pages came.
    static std::string OpenPreview(testsupport::Background& program)
    {
        Place origin{};
        const std::string analysis = ReportPage(program, origin);
        if (analysis.empty() || !ClickOnPage(analysis, origin, kViewLink))
            return {};
        const std::string preview = AnyWindow("Supply fan");
        if (preview.empty()
            || !Eventually([&] { return ShowsText(Shot(preview), "Page 1 of 2", kPreviewFont); }, std::chrono::seconds(90)))
            return {};
        return preview;
    }
    // Ctrl+F in the preview, the text typed into the find window and Return.
    static void Find(const std::string& preview, const std::string& text)
    {
        ASSERT_TRUE(Focus(preview));
        ASSERT_TRUE(TypeKeys({"ctrl+f"}));
        const std::string find = AnyWindow("Find Text");
        ASSERT_FALSE(find.empty()) << "no find window";
        ASSERT_TRUE(Focus(find));
        ASSERT_TRUE(Type(text));
        ASSERT_TRUE(TypeKeys({"Return"}));
    }
};

TEST_F(PreviewJourney, FindTheOutlineAndFullScreen)
{
    if (!testsupport::FindProgram("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    Prepare();
    const auto program = StartForTheProject();
    ASSERT_TRUE(program->Started());
    const std::string preview = OpenPreview(*program);
    ASSERT_FALSE(preview.empty()) << "no preview with the report's two pages";

    // Find, for a text the report does not hold: a box says so.
    Find(preview, "Zeppelin");
    if (HasFatalFailure())
        return;
    ExpectMessage("Find Text", "The text 'Zeppelin' was not found.");
    ASSERT_TRUE(Closes("Find Text"));

    // The outline pane, from its tool button: the Outline button lies 124 pixels right of the zoom box's
    // "100%", past the box's drop button, Zoom Out, Full Screen and a separator; its hint names it.
    const std::optional<Point> zoom = TextOrigin(Shot("root"), "100%", kPreviewFont);
    ASSERT_TRUE(zoom) << "no zoom box in the tool bar";
    ASSERT_EQ(RunTool({"xdotool", "mousemove", std::to_string(zoom->x + 124), std::to_string(zoom->y + 7)}).exitCode, 0);
    ASSERT_TRUE(Eventually([] { return Showing("Report outline"); })) << "the pointer is not on the Outline button";
    ASSERT_EQ(RunTool({"xdotool", "click", "1"}).exitCode, 0);
    EXPECT_TRUE(Eventually([&] { return ShowsText(Shot(preview), "This report has no outline entries", kPreviewFont); }))
        << "the outline pane does not show its note whole";

    // F11 makes the window the whole screen; Escape gives the window back as it was, and then closes it.
    const Geometry framed = Preview();
    const Geometry screen = GeometryOf("root");
    ASSERT_TRUE(KeysSeen(preview, {"F11"}));
    ASSERT_TRUE(Eventually([&] {
        const Geometry now = Preview();
        return now.x == 0 && now.y == 0 && now.width == screen.width && now.height == screen.height;
    })) << "F11 did not make the preview the whole screen";
    ASSERT_TRUE(Focus(AnyWindow("Supply fan")));
    ASSERT_TRUE(TypeKeys({"Escape"}));
    ASSERT_TRUE(Eventually([&] {
        const Geometry now = Preview();
        return now.x == framed.x && now.y == framed.y && now.width == framed.width && now.height == framed.height;
    })) << "Escape did not leave full screen";
    ASSERT_TRUE(ClosePreview(AnyWindow("Supply fan"), "Supply fan"));
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

// A search once read again the page it had drawn before Page Settings changed it: after a wider left
// margin moved the first page's content, Find highlighted the place where the text had been. The
// highlight (what the search changed on the screen) now covers the text where the page shows it. Page
// Settings names the report's paper on the way.
TEST_F(PreviewJourney, FindAfterPageSettingsHighlightsTheTextWhereItIsNow)
{
    Prepare();
    const auto program = StartForTheProject();
    ASSERT_TRUE(program->Started());
    const std::string preview = OpenPreview(*program);
    ASSERT_FALSE(preview.empty()) << "no preview with the report's two pages";
    const std::string text = "Motor Efficiency";
    // The first search draws the first page and finds the text there.
    Find(preview, text);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Closes("Find Text")) << WindowsOnScreen();
    Screenshot shown = Shot(preview);
    ASSERT_TRUE(Eventually([&] { return (shown = Shot(preview)) == Shot(preview); }));

    // Page Settings, from its tool button right of Outline and Thumbnails: a left margin of 6 cm.
    const std::optional<Point> zoom = TextOrigin(Shot("root"), "100%", kPreviewFont);
    ASSERT_TRUE(zoom) << "no zoom box in the tool bar";
    ASSERT_EQ(RunTool({"xdotool", "mousemove", std::to_string(zoom->x + 170), std::to_string(zoom->y + 7)}).exitCode, 0);
    ASSERT_TRUE(Eventually([] { return Showing("Page Settings"); })) << "the pointer is not on Page Settings";
    ASSERT_EQ(RunTool({"xdotool", "click", "1"}).exitCode, 0);
    std::string settings;
    ASSERT_TRUE(Eventually([&] {
        std::istringstream windows(
            RunTool({"xdotool", "search", "--onlyvisible", "--name", testsupport::ExactTitle("Page Settings")}).output);
        // The hint has the title too: the window is the one as large as the page settings window.
        for (std::string window; std::getline(windows, window);)
            if (GeometryOf(window).height > 200)
                settings = window;
        return !settings.empty();
    })) << "no page settings window";
    // The left margin's box, in the Margins group.
    ASSERT_TRUE(ClickInClient(settings, 372, 312, 188 + 64 + 32, 104 + 20 + 10));
    // The report's paper by its name in the Size box, no longer selected now that the margin has the
    // focus; also where no printer is installed and the papers are the program's own list.
    EXPECT_TRUE(Eventually([&] { return ShowsText(Shot(settings), "Letter", kPreviewFont); }))
        << "the Size box does not name the report's paper";
    ASSERT_TRUE(TypeKeys({"ctrl+a"}));
    ASSERT_TRUE(Type("6"));
    ASSERT_TRUE(TypeKeys({"Return"}));
    ASSERT_TRUE(Eventually([&] { return GeometryOf(settings).height < 0 || !Showing("Page Settings"); }))
        << "the page settings window stays";
    // The page shows its content again, moved right.
    Screenshot before = shown;
    ASSERT_TRUE(Eventually([&] { return !((before = Shot(preview)) == shown) && before == Shot(preview); }))
        << "the page did not change";

    Find(preview, text);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Closes("Find Text")) << WindowsOnScreen();
    Screenshot after = before;
    ASSERT_TRUE(Eventually([&] { return !((after = Shot(preview)) == before); })) << "the search changed nothing";
    // What the search changed: the highlight, which is where the text is when it covers the text's ink,
    // and blank paper where the text was before the page changed.
    int left = after.Width(), top = after.Height(), right = -1, bottom = -1;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (after.Pixel(x, y) != before.Pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left) << "no highlight";
    int ink = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const std::uint32_t pixel = before.Pixel(x, y);
            ink += (pixel >> 16 & 0xFF) < 0x80 && (pixel >> 8 & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80;
        }
    EXPECT_GT(ink, 40) << "the highlight at " << left << ", " << top << " .. " << right << ", " << bottom
                       << " covers no text";
    ASSERT_TRUE(ClosePreview(AnyWindow("Supply fan"), "Supply fan"));
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

// A user who clicks the format list at once, before its hint came: the list opens, and the hint that was
// on its way does not come over it. How long a hint takes is measured first, on the closed list; the open
// list is then watched for three times as long.
TEST_F(PreviewJourney, TheFormatListOpensClearOfItsHint)
{
    Prepare();
    const auto program = StartForTheProject();
    ASSERT_TRUE(program->Started());
    Place origin{};
    const std::string analysis = ReportPage(*program, origin);
    ASSERT_FALSE(analysis.empty()) << "no Report page";
    const Geometry page = GeometryOf(analysis);
    const auto moveTo = [&](int x, int y) {
        return RunTool({"xdotool", "mousemove", "--window", analysis, std::to_string(x), std::to_string(y)}).exitCode == 0;
    };

    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(moveTo(origin.x + kFormatList.x, origin.y + kFormatList.y));
    ASSERT_TRUE(Eventually(HintShown)) << "the format list has no hint";
    const auto hintTakes = std::chrono::steady_clock::now() - start;
    // Away to the page's empty corner, where no hint is.
    ASSERT_TRUE(moveTo(page.width - 20, page.height - 100));
    ASSERT_TRUE(Eventually([] { return !HintShown(); }));

    ASSERT_TRUE(Click(analysis, origin.x + kFormatList.x, origin.y + kFormatList.y));
    ASSERT_TRUE(Eventually([&] { return ShowsText(Shot(analysis), "Tiff (Tagged Image File Format)"); }))
        << "the list did not open";
    const auto watchedUntil = std::chrono::steady_clock::now() + 3 * hintTakes;
    while (std::chrono::steady_clock::now() < watchedUntil)
        ASSERT_FALSE(HintShown()) << "a hint came over the open list";
    const Screenshot open = Shot(analysis);
    for (const char* format : {"PDF Format (Adobe Acrobat Reader)", "RTF Format (Word)", "HTML Format (Web browser)",
                               "Gif (Graphics Interchange Format)", "Bmp (Bitmap Format)",
                               "JPEG (File Interchange Format)", "Tiff (Tagged Image File Format)"})
        EXPECT_TRUE(ShowsText(open, format)) << format << " is not readable in the open list";
    ASSERT_TRUE(TypeKeys({"Escape"}));
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

}  // namespace previewjourney
}  // namespace apptest

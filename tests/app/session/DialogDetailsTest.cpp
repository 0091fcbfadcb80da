// What three dialogs show a user, on a private X server with a printer queue of the test's own: the
// graph's print dialog says where the printer is, as its printing system describes it; the save dialog's
// "Save as type:" shows the program's file type whole; the logo chooser shows a round logo round, fitted
// into its 250 x 100 box.

#include "tests/app/session/ProjectSteps.h"
#include "tests/app/session/ReportSteps.h"
#include "tests/app/session/SetupSteps.h"

#include "tests/support/BuiltProgram.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/QuietStartRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace apptest {
namespace {

// The dialogs' font: the system's message font.
constexpr TextFont kDialogText{11, false, "Tahoma"};
constexpr const char* kPrinterPlace = "Plant room 2";
// The Print Graph button of the analysis window's graph page, in its client.
constexpr Point kPrintGraphButton{864 + 60, 37 + 532 + 14};
// The logo chooser's picture box, in its client.
constexpr int kLogoBoxLeft = 53;
constexpr int kLogoBoxTop = 12;
constexpr int kLogoBoxWidth = 250;
constexpr int kLogoBoxHeight = 100;

class DialogDetails : public SetupSession {
protected:
    void SetUp() override
    {
        SetupSession::SetUp();
        if (IsSkipped())
            return;
        if (cups_.Missing())
            GTEST_SKIP() << cups_.Problem();
        const std::string problem = UsePrinterQueue(cups_, environment_);
        ASSERT_EQ(problem, "");
        ASSERT_EQ(cups_.Admin({"-p", "rivuve-a", "-L", kPrinterPlace}), "");
        std::filesystem::create_directories(Home().Path("home/.config/rivuve"));
        Home().WriteFile("home/.config/rivuve/registry", testsupport::kQuietStartRegistry);
        Home().WriteFile("home/disc.bmp", DiscBitmap(120, 120, 100));
        testsupport::WriteBytes(Project(), testsupport::ReadBytes(RIVUVE_FIXTURES "/projects/default-fan.kvx"));
    }

    std::string Project() const { return Home().Path("home/Plant fan.kvx"); }

    // The columns and rows, first and last, of the window's black pixels inside the area; left is -1
    // when there are none.
    struct Ink {
        int left = -1, top = -1, right = -1, bottom = -1;
    };
    static Ink BlackIn(const Screenshot& shot, Point from, int width, int height)
    {
        Ink ink;
        for (int y = from.y; y < from.y + height && y < shot.Height(); ++y)
            for (int x = from.x; x < from.x + width && x < shot.Width(); ++x) {
                const std::uint32_t pixel = shot.Pixel(x, y);
                if ((pixel >> 16 & 0xFF) > 0x40 || (pixel >> 8 & 0xFF) > 0x40 || (pixel & 0xFF) > 0x40)
                    continue;
                if (ink.left < 0)
                    ink = {x, y, x, y};
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = y;
            }
        return ink;
    }

    testsupport::PrivateCups cups_;
    testsupport::EnvironmentGuard environment_;
};

TEST_F(DialogDetails, ThePrintersPlaceTheWholeSaveAsTypeAndARoundLogo)
{
    const auto program = Start({RIVUVE_PROGRAM, Project()});
    ASSERT_TRUE(program->Started());
    const std::string analysis = Window(kFanCaption, *program);
    ASSERT_FALSE(analysis.empty()) << "the project named on the command line did not open";

    // The graph page's Print Graph: the print dialog says where the printer stands.
    ASSERT_TRUE(ClickPageTab(analysis, 3));
    ASSERT_TRUE(ClickInClient(analysis, 1000, 700, kPrintGraphButton.x, kPrintGraphButton.y));
    const std::string print = Window("Print", *program);
    ASSERT_FALSE(print.empty()) << "no print dialog";
    EXPECT_TRUE(ShowsInTime(print, kPrinterPlace, kDialogText)) << "the print dialog does not say where the printer is";
    EXPECT_FALSE(ShowsText(Shot(print), "Ne00:", kDialogText));
    KeysIn(print, {"Escape"});
    ASSERT_TRUE(Closes("Print"));
    // Continue to the report page, whose Close leaves.
    ASSERT_TRUE(KeysSeen(analysis, {"alt+c"}));
    KeysIn(analysis, {"alt+c"});
    ASSERT_TRUE(Closes(kFanCaption));

    // File, Save As: "Save as type:" shows the program's file type whole.
    const std::string main = Window(std::string(kTitle) + ": Plant fan.kvx", *program);
    ASSERT_FALSE(main.empty()) << "no main window for the project";
    ASSERT_TRUE(FullFileMenu(main));
    ASSERT_TRUE(testsupport::TypeKeys({"a"}));
    const std::string save = Window(kSaveDialogTitle, *program);
    ASSERT_FALSE(save.empty()) << "no save dialog";
    EXPECT_TRUE(ShowsInTime(save, "Pellawinsbry Rivuve Savings Estimator Files (*.KVX)", kDialogText))
        << "the file type is not shown whole";
    KeysIn(save, {"Escape"});
    ASSERT_TRUE(Closes(kSaveDialogTitle));

    // Program Setup's company page, View/Select Company Logo, the round logo chosen: as high as wide.
    std::string setup;
    ASSERT_TRUE(OpenSetup(*program, main, true, setup));
    KeysIn(setup, {"alt+n", "alt+n", "alt+n"});
    const std::string chooser = ChooseLogo(*program, setup, Home().Path("home/disc.bmp"));
    ASSERT_FALSE(chooser.empty()) << "no logo chooser";
    const Point box = InWindow(chooser, kLogoWidth, kLogoHeight, Point{kLogoBoxLeft, kLogoBoxTop});
    Ink disc;
    ASSERT_TRUE(Eventually([&] {
        disc = BlackIn(Shot(chooser), box, kLogoBoxWidth, kLogoBoxHeight);
        return disc.left >= 0;
    })) << "the chooser shows no logo";
    const int width = disc.right - disc.left + 1;
    const int height = disc.bottom - disc.top + 1;
    EXPECT_LE(std::abs(width - height), 2) << "the round logo shows " << width << " x " << height;
    KeysIn(chooser, {"Escape"});
    ASSERT_TRUE(Closes(kLogoTitle));
    KeysIn(setup, {"alt+c"});
    ASSERT_TRUE(Closes(kSetupTitle));
}

}  // namespace
}  // namespace apptest

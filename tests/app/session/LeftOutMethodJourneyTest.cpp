// A control curve value of 0 typed in Program Setup, as a user does on a private X server: the outlet
// damper's curve then leaves the damper out of the estimate. Active Project says so once; the cost graph
// on the screen, which the report's second page pictures, neither draws nor names the damper; the
// exported report's first page names it nowhere, among the costs, the savings and the paybacks, while its
// hours are those of the year. The PDF's text is read with pdftotext.

#include "tests/app/session/SetupSteps.h"

#include "tests/support/BuiltProgram.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace apptest {
namespace {

class LeftOutMethod : public SetupSession {};

TEST_F(LeftOutMethod, ACurveOfZeroIsNeitherDrawnNorReported)
{
    if (!testsupport::FindProgram("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    Prepare();
    const auto program = StartForTheProject();
    ASSERT_TRUE(program->Started());
    const std::string opened = Window(kFanCaption, *program);
    ASSERT_FALSE(opened.empty()) << "the project named on the command line did not open";
    KeysIn(opened, {"alt+g"});
    ASSERT_TRUE(Closes(kFanCaption));
    const std::string main = Window(std::string(kTitle) + ": Supply fan.kvx", *program);
    ASSERT_FALSE(main.empty()) << "no main window for the project";

    // Program Setup, its control curves: the outlet damper at 90 % flow becomes 0, kept by Ok.
    std::string setup;
    const std::optional<Point> page = OpenSetup(*program, main, true, setup);
    ASSERT_TRUE(page);
    KeysIn(setup, {"alt+n"});
    Retype(setup, FieldsOn(*page).damper90, 8, "0");
    KeysIn(setup, {"Tab", "alt+o"});
    ASSERT_TRUE(Closes(kSetupTitle));

    // Active Project: the estimate names the method it leaves out.
    ASSERT_TRUE(ClickToolbarButton(main, "Active Project"));
    ExpectMessage("Error", "Outlet Damper Control is left out of the estimate: its control curve holds the value 0.");
    const std::string analysis = Window(kFanCaption, *program);
    ASSERT_FALSE(analysis.empty()) << "Active Project showed no analysis window";

    // The cost graph: the drive and the inlet vane, drawn and named; the damper nowhere.
    ASSERT_TRUE(ClickPageTab(analysis, 3));
    EXPECT_TRUE(ShowsInTime(analysis, "Annual Operating Cost / Fan Application", kSmallFont));
    for (const char* series : {"Inverter", "Inlet Vane"})
        EXPECT_TRUE(ShowsText(Shot(analysis), series, kSmallFont)) << series << " is not in the legend";
    EXPECT_FALSE(ShowsText(Shot(analysis), "Outlet Damper", kSmallFont)) << "the left-out damper is in the legend";

    // The report, exported as PDF.
    ASSERT_TRUE(ClickPageTab(analysis, 4));
    const std::optional<Place> origin = PageOrigin(analysis);
    ASSERT_TRUE(origin) << "no page badge";
    Export(analysis, *origin, kPdf, Out("left out.pdf"));
    ASSERT_TRUE(Arrives(Out("left out.pdf"))) << "no report";
    const std::string first = PdfPageText(Out("left out.pdf"), 1);
    for (const char* shown : {"8,760 Hours", "2,102.4 Hrs", "24 %", "Inlet Vane Control :", "No Speed Control :"})
        EXPECT_NE(first.find(shown), std::string::npos) << shown << " is not on the first page:\n" << first;
    EXPECT_EQ(first.find("Outlet Damper"), std::string::npos) << "the left-out damper is on the first page:\n" << first;
    EXPECT_FALSE(program->Exited()) << "the program ended";
}

}  // namespace
}  // namespace apptest

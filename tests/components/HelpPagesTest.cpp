// The program's help pages, where the program finds them: valid markup by an outside checker, every
// page reachable from the contents, links that name existing files exactly, each step page headed by
// the guide's text of its step, and the formulas page naming every calculator.

#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the folder named by RIVUVE_HELP_PAGES by reading its files as plain text and searching
// them, apart from one run of an outside program per page. PageNames lists the pages, ReadPage
// loads one, and Matches pulls the wanted pieces out of its text for the tests to compare. The
// tests share only this path and write nothing, so their order does not matter. The searches
// expect one spelling, such as a lower-case href with double quotes, so a link written otherwise
// could be valid markup and still go unseen.
const fs::path kPages = RIVUVE_HELP_PAGES;

std::string ReadPage(const fs::path& file)
{
    return testsupport::ReadBytes(file.string());
}

// Answers the first capture group of each hit, in text order and with duplicates kept. The pattern
// needs a group: without one, each hit would give an empty string.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern)
{
    std::vector<std::string> found;
    // The default-made iterator marks the end. The iterator refers to the text and the pattern
    // rather than copying them, so both must outlive the loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// The extension is compared with its case, so "X.HTM" or "x.html" would not count as a page, and
// subfolders are not entered. A missing folder throws, which fails the calling test.
std::set<std::string> PageNames()
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(kPages))
        if (entry.path().extension() == ".htm")
            names.insert(entry.path().filename().string());
    return names;
}

TEST(HelpPagesTest, EveryPageIsValidStrictMarkupWithoutScriptOrRemoteResources)
{
    const auto tidy = testsupport::FindProgram("tidy");
    // Stops the test here, because the loop below dereferences the result.
    ASSERT_TRUE(tidy) << "tidy is installed by scripts/deps.sh";
    const std::set<std::string> pages = PageNames();
    for (const char* required : {"index.htm", "HLP_CONTENTS.htm", "STEP1.htm", "STEP2.htm", "STEP3.htm", "STEP4.htm",
                                 "STEP5.htm", "STEP6.htm", "FORMULAS.htm", "CUSTOMIZE.htm"})
        EXPECT_TRUE(pages.count(required)) << required;
    EXPECT_TRUE(fs::exists(kPages / "help.css"));
    EXPECT_FALSE(fs::exists(kPages / "alias.txt"));
    EXPECT_FALSE(fs::exists(kPages / "CSHelp.txt"));
    for (const std::string& name : pages) {
        SCOPED_TRACE(name);
        // With -q and -e tidy prints only its findings. It exits with 1 for warnings and 2 for
        // errors, so the check for 0 refuses warnings too.
        const testsupport::ToolResult result = testsupport::RunTool({*tidy, "-q", "-e", (kPages / name).string()});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        const std::string text = ReadPage(kPages / name);
        // Searching backwards from position 0 can match only at the very start, so even a byte
        // order mark before the doctype fails.
        EXPECT_EQ(text.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"", 0), 0u);
        EXPECT_NE(text.find("charset=UTF-8"), std::string::npos);
        EXPECT_NE(text.find("href=\"help.css\""), std::string::npos);
        EXPECT_EQ(text.find("<script"), std::string::npos);
        // Rules out local images and frames as well as remote ones; the style sheet is linked by
        // href and so passes.
        EXPECT_EQ(text.find("src="), std::string::npos);
    }
}

TEST(HelpPagesTest, LinksAreRelativeNameExistingFilesExactlyAndReachEveryPage)
{
    const std::set<std::string> pages = PageNames();
    const std::regex link("href=\"([^\"]*)\"");
    std::map<std::string, std::vector<std::string>> links;
    for (const std::string& name : pages) {
        links[name] = Matches(ReadPage(kPages / name), link);
        for (const std::string& target : links[name]) {
            SCOPED_TRACE(name + " -> " + target);
            // No colon means no scheme such as "http:" or "mailto:", and no slash means no other
            // folder. A fragment such as "STEP1.htm#top" fails the name check below.
            EXPECT_EQ(target.find(':'), std::string::npos);
            EXPECT_EQ(target.find('/'), std::string::npos);
            // Exactly: the name as the folder holds it, case included.
            EXPECT_TRUE(pages.count(target) || target == "help.css");
        }
    }
    // Walks the links from index.htm. A page is queued only when its insertion into the reached
    // set is new, so pages that link to each other do not loop forever.
    std::set<std::string> reached{"index.htm"};
    std::vector<std::string> queue{"index.htm"};
    while (!queue.empty()) {
        // Copied, not referenced, since pop_back destroys the element.
        const std::string page = queue.back();
        queue.pop_back();
        for (const std::string& target : links[page])
            if (pages.count(target) && reached.insert(target).second)
                queue.push_back(target);
    }
    // A page nobody links to is missing from the reached set; a missing index.htm would be an
    // extra name in it.
    EXPECT_EQ(reached, pages);
    // The steps lead from one to the next and back.
    for (int n = 1; n <= 6; ++n) {
        const auto& own = links["STEP" + std::to_string(n) + ".htm"];
        auto has = [&](const std::string& target) { return std::find(own.begin(), own.end(), target) != own.end(); };
        // The ends are checked too: for n = 1 a link to STEP0.htm must be absent, and for n = 6
        // one to STEP7.htm.
        EXPECT_EQ(has("STEP" + std::to_string(n - 1) + ".htm"), n > 1) << n;
        EXPECT_EQ(has("STEP" + std::to_string(n + 1) + ".htm"), n < 6) << n;
    }
}

// Step 5 says what each graph shows as the graph's own title says it: the cost graph ("Annual Operating
// Cost / ...") draws a year's cost at every flow point, not a cost per hour.
TEST(HelpPagesTest, TheGraphsPageDescribesEachGraphAsItsTitleDoes)
{
    const std::string page = ReadPage(kPages / "STEP5.htm");
    // Finds only items without nested tags, since the text may not contain "<"; it may run over
    // several lines.
    const std::regex item("<li>([^<]*)</li>");
    std::map<std::string, std::string> described;
    for (std::string text : Matches(page, item)) {
        // A phrase wrapped in the page's source, such as "annual operating" and "cost" on two
        // lines, would otherwise not be found below.
        std::replace(text.begin(), text.end(), '\n', ' ');
        // The graph's name before the first colon becomes the key, the rest its description.
        described[text.substr(0, text.find(':'))] = text.substr(text.find(':') + 1);
    }
    struct Case {
        const char* graph;
        const char* says;
        const char* never;
    };
    for (const Case& c : {Case{"%Flow versus Cost Estimation Graph", "annual operating cost", "per hour"},
                          Case{"%Flow versus Annual Hours Graph", "hours per year", "cost"},
                          Case{"%Flow versus %Time Graph", "duty cycle", "cost"}}) {
        SCOPED_TRACE(c.graph);
        // Must come before the lookups, because operator[] would add an empty description for an
        // absent graph.
        ASSERT_TRUE(described.count(c.graph)) << page;
        EXPECT_NE(described[c.graph].find(c.says), std::string::npos) << described[c.graph];
        EXPECT_EQ(described[c.graph].find(c.never), std::string::npos) << described[c.graph];
    }
}

TEST(HelpPagesTest, StepPagesAreHeadedByTheGuidesStepsAndFormulasNameEveryCalculator)
{
    const std::string steps[] = {"Enter Customer Information", "Enter Operation, Motor and VFD/Inverter Data",
                                 "Enter Duty Cycle Percentages", "Rivuve Savings Estimation Overview",
                                 "Rivuve Savings Estimation and Duty Cycle Graph",
                                 "View and Print Rivuve Savings Estimator report"};
    const std::regex heading("<h1>([^<]*)</h1>");
    for (int n = 1; n <= 6; ++n) {
        const std::vector<std::string> headings = Matches(ReadPage(kPages / ("STEP" + std::to_string(n) + ".htm")), heading);
        ASSERT_FALSE(headings.empty()) << n;
        EXPECT_EQ(headings.front(), steps[n - 1]) << n;
    }
    const std::string formulas = ReadPage(kPages / "FORMULAS.htm");
    // A multiset, because "Torque Calculation" must appear twice; a set would lose the second one.
    const std::multiset<std::string> calculators = {
        "Fan and Blower Motor Applications:", "Pump Motor Applications:", "Rotating objects:",
        "Objects in Linear Motion:", "Torque Calculation", "Torque Calculation", "Average Acceleration Torque",
        "Synchronous Speed", "Motor Slip", "Calculate Resistance", "Calculate Current (Amps)",
        "Calculate Voltage (V)", "Three Phase AC Calculations"};
    EXPECT_EQ(calculators.size(), 13u);
    for (const std::string& name : calculators) {
        const std::size_t count = calculators.count(name);
        std::size_t found = 0;
        // Counts table cells that begin with the name, so more text may follow it. The repeated
        // name is visited twice and expects 2 each time.
        for (std::size_t at = formulas.find("<td>" + name); at != std::string::npos; at = formulas.find("<td>" + name, at + 1))
            ++found;
        EXPECT_EQ(found, count) << name;
    }
}

}  // namespace

// The main window's menus and toolbar as its stored data designs them, each item's click reaching its
// command, help, the calculator and the web link through the desktop, and the settings the run leaves
// in the registry file.

#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "controls/pagecontrol/clPC.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Picture.h"
#include "shell/windows/About.h"
#include "shell/windows/CLOGO.h"
#include "shell/windows/MULT.h"
#include "shell/windows/formulas.h"
#include "shell/windows/formulas2.h"
#include "tests/shell/windows/MainWindowFixture.h"
#include "tests/support/EnvironmentGuard.h"
#include "update/upMessages.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace mainwindowtest {
namespace {

using MainItemsTest = MainWindowTest;

// Searches Form1, so the main window has to exist before the first call. The cast gives null both
// for an unknown name and for a component that is no bar item, and the expectation reports either
// with the name.
bars::TuxBarItem& Item(const std::string& name)
{
    auto* item = dynamic_cast<bars::TuxBarItem*>(shell::Forms().Form1->FindComponent(name));
    EXPECT_NE(item, nullptr) << name;
    return *item;
}

// The links of a bar or menu as names, a group's first with a leading '/'.
std::vector<std::string> Links(bars::TuxBarItemLinks& links)
{
    std::vector<std::string> names;
    for (int i = 0; i < links.Count(); ++i) {
        bars::TuxBarItemLink* link = links.At(i);
        // The group mark is read from the link and not from the item, because one item can stand
        // in several places: OpenProject comes out as "/OpenProject" in the File menu and as
        // "OpenProject" on the toolbar. Visibility is not looked at, so hidden items are listed
        // too.
        names.push_back(std::string(link->OwnBeginGroup() ? "/" : "") + link->Item()->Name());
    }
    return names;
}

// The registry file's lines by the section they stand in (the section's header line).
std::map<std::string, std::vector<std::string>> Sections(const std::string& text)
{
    std::map<std::string, std::vector<std::string>> sections;
    std::string section;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The header line, brackets included, becomes the key for the lines after it. It makes no
        // entry by itself, so a section without lines is absent from the map, and a header met
        // twice gathers its lines under one key.
        if (line.starts_with("["))
            section = line;
        else if (!line.empty())
            sections[section].push_back(line);
    }
    return sections;
}

// An executable script in folder that only exits.
void WriteProgram(const std::string& folder, const std::string& name)
{
    // The two parts are joined as they are, so folder has to end with a slash.
    const std::string path = folder + name;
    // The temporary stream closes the file at the end of this statement, so the script is complete
    // before chmod gives it the execute permission that a newly written file lacks.
    std::ofstream(path) << "#!/bin/sh\nexit 0\n";
    ::chmod(path.c_str(), 0755);
}

// Checks the design right after Create. Bars are addressed by position: 0 is the toolbar, 1 the
// main menu.
TEST_F(MainItemsTest, TheBarsAndMenusAreAsDesigned)
{
    Create();
    bars::TuxBars& all = *Main().BarManager->Bars();
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all.GetBarAt(0)->Caption(), "Menubar");
    // The caption does not tell the role: the bar captioned "Menubar" is the toolbar, and the main
    // menu is the other one.
    EXPECT_FALSE(all.GetBarAt(0)->IsMainMenu());
    EXPECT_EQ(Links(*all.GetBarAt(0)->ItemLinks()),
              (std::vector<std::string>{"NewProject", "OpenProject", "SaveLargeButton", "ActiveLargeButton1"}));
    EXPECT_EQ(all.GetBarAt(1)->Caption(), "Rududo Dedaridod");
    EXPECT_TRUE(all.GetBarAt(1)->IsMainMenu());
    EXPECT_EQ(Links(*all.GetBarAt(1)->ItemLinks()),
              (std::vector<std::string>{"uxBarSubItem1", "uxBarSubItem2", "trTools", "trHelp"}));

    // One menu's expected caption and content, with links written the way Links returns them.
    struct Menu {
        const char* subItem;
        const char* caption;
        std::vector<std::string> links;
    };
    const Menu menus[] = {
        {"uxBarSubItem1", "&File",
         {"NewProject", "/OpenProject", "SaveLargeButton", "SaveAsLargeButton1", "/uxBarButton1",
          "/PropertiesLargeButton1", "/HIS1", "HIS2", "HIS3", "HIS4", "/uxBarButton7"}},
        {"uxBarSubItem2", "&Rivuve Estimation", {"FanApplication", "PumpApplication"}},
        {"trTools", "&Tools", {"BtnCalc", "/Formulas", "formulas2"}},
        {"trHelp", "&Help", {"HelpLargeButton1", "/btnHomePage", "uxBarButton2", "/btnAboutUs"}},
    };
    for (const Menu& menu : menus) {
        SCOPED_TRACE(menu.subItem);
        // A cast to a reference throws std::bad_cast when the item is no submenu, which ends the
        // test there.
        auto& subItem = dynamic_cast<bars::TuxBarSubItem&>(Item(menu.subItem));
        EXPECT_EQ(subItem.Caption(), menu.caption);
        EXPECT_EQ(Links(*subItem.ItemLinks()), menu.links);
    }
    // The design keeps the four recent entries hidden, though they are linked in the File menu
    // above.
    for (const char* recent : {"HIS1", "HIS2", "HIS3", "HIS4"})
        EXPECT_EQ(Item(recent).Visible(), bars::ivNever) << recent;
    EXPECT_EQ(Item("HIS3").Caption(), "Report 3");
    EXPECT_EQ(Item("SaveAsLargeButton1").Caption(), "Save &As...");
    EXPECT_EQ(Item("uxBarButton7").Caption(), "E&xit");
}

// Clicks the items one after another in a single run of the program, so state carries over from
// case to case and each one arranges what it needs. Help, the calculator and the web link are left
// to the desktop test below.
TEST_F(MainItemsTest, EveryItemRunsItsCommand)
{
    // Four copies of one project under different paths, so that the open file's name alone tells
    // which recent entry was clicked.
    std::vector<std::string> recent;
    for (int i = 1; i <= 4; ++i) {
        recent.push_back(scratch.Path("recent" + std::to_string(i) + ".kvx"));
        std::filesystem::copy_file(ProjectFixture("default-fan.kvx"), recent.back());
    }
    // The list has to be stored before StartQuietly, so that the window starts with it. H1 holds
    // recent[0], up to H4 with recent[3].
    QuietStart();
    for (int i = 1; i <= 4; ++i)
        Store("FHIS", "H" + std::to_string(i), recent[std::size_t(i - 1)]);
    // A copy, because the Save case writes to this path and must not change the fixture.
    const std::string named = scratch.Path("named.kvx");
    std::filesystem::copy_file(ProjectFixture("pump-kw.kvx"), named);
    StartQuietly();

    // The window a command shows modally, seen and closed again.
    bool seen = false;
    // Builds an arranging step. The follow-up is handed to Then before the click, since a modal
    // window keeps the click from returning until it is closed. Resetting seen stops an earlier
    // case's success from counting for this one, and window is a function so that the form is
    // looked up only when the follow-up runs.
    auto shows = [this, &seen](std::function<gui::TForm*()> window) {
        return [this, &seen, window] {
            seen = false;
            Then([&seen, window] {
                seen = window()->Visible();
                window()->Close();
            });
        };
    };
    auto seenIt = [&seen] { return seen; };
    auto noProject = [] { analysis::ProjectOpen = false; };
    // Sets the project state directly, without loading the file.
    auto namedProject = [named] {
        analysis::ProjectOpen = true;
        analysis::ProjectModified = false;
        analysis::ProjectFileName = named;
    };
    auto told = [this](std::string text) { return [this, text] { return Told(text); }; };
    auto opened = [](std::string file) { return [file] { return analysis::ProjectFileName == file; }; };
    // Looks at the latest file request only; its save flag tells a Save As dialog from an Open
    // one. The empty test has to come first, as back() needs an element.
    auto fileDialog = [this](bool save) {
        return [this, save] {
            const auto& asked = dialogs.Asked<win::FileRequest>();
            return !asked.empty() && asked.back().save == save;
        };
    };
    auto openRecent = [this, noProject] {
        noProject();
        CloseAnalysis();
    };

    // arrange runs before the click and effect is asked after the messages are pumped.
    struct Case {
        const char* item;
        std::function<void()> arrange;
        std::function<bool()> effect;
    };
    // Where shows(...) stands alone, the function it returns is the arranging step itself; inside
    // a lambda it needs the extra () to run. The exit item must stay last, because it ends the
    // program.
    const Case cases[] = {
        {"NewProject", [&] { noProject(); shows([] { return shell::Forms().APPSEL2; })(); }, seenIt},
        {"OpenProject", [&] { noProject(); dialogs.Answer<win::FileRequest>(win::IDCANCEL); }, fileDialog(false)},
        {"SaveLargeButton", namedProject, told("Estimation Saved!")},
        {"SaveAsLargeButton1", [&] { namedProject(); dialogs.Answer<win::FileRequest>(win::IDCANCEL); }, fileDialog(true)},
        {"uxBarButton1", namedProject, [] { return !analysis::ProjectOpen; }},
        {"PropertiesLargeButton1", shows([] { return shell::Forms().MULTIP; }), seenIt},
        {"HIS1", openRecent, opened(recent[0])},
        {"HIS2", openRecent, opened(recent[1])},
        {"HIS3", openRecent, opened(recent[2])},
        {"HIS4", openRecent, opened(recent[3])},
        {"FanApplication", [&] { noProject(); shows([] { return shell::Forms().GuideIt; })(); }, seenIt},
        {"PumpApplication", [&] { noProject(); shows([] { return shell::Forms().GuideIt; })(); }, seenIt},
        {"ActiveLargeButton1", [&] { namedProject(); shows([] { return shell::Forms().FANFORM; })(); }, seenIt},
        {"Formulas", shows([] { return shell::Forms().FM; }), seenIt},
        {"formulas2", shows([] { return shell::Forms().FM2; }), seenIt},
        {"btnAboutUs", shows([] { return shell::Forms().AboutBox; }), seenIt},
        {"uxBarButton2",
         [] {
             // Puts the status panel in the state of a running update check, so the click has to
             // answer with the message.
             Main().STATUSPANEL4->SetVisible(true);
             Main().STATUSPANEL4->SetCaption("Checking for updates...");
         },
         told("Automatic Update is currently running.")},
        {"uxBarButton7", noProject, [this] { return Ended(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        c.arrange();
        Item(c.item).Click();
        driver.Pump();
        EXPECT_TRUE(c.effect());
    }
}

TEST_F(MainItemsTest, TheFormulaWindowsOpenOnTheirFirstPage)
{
    StartQuietly();
    // Moved off the first page beforehand, so that finding page 0 proves that opening the window
    // resets it.
    shell::Forms().FM->FMBOOK->SetActivePageIndex(3);
    Then([] {
        EXPECT_EQ(shell::Forms().FM->FMBOOK->ActivePageIndex(), 0);
        shell::Forms().FM->Close();
    });
    Item("Formulas").Click();
}

TEST_F(MainItemsTest, SetupPagesOpenThroughTheHost)
{
    StartQuietly();
    Then([] {
        EXPECT_TRUE(shell::Forms().MULTIP->Visible());
        EXPECT_EQ(shell::Forms().MULTIP->PageControl1->ActivePageIndex(), 3);
        shell::Forms().MULTIP->Close();
    });
    // Goes through the analysis host instead of a menu item. Pages count from 0, so 3 is the
    // fourth.
    analysis::Host().ShowSetupPage(3);
}

TEST_F(MainItemsTest, HelpCalculatorAndWebLinkReachTheDesktop)
{
    testsupport::EnvironmentGuard environment;
    const std::string bin = scratch.Path("bin/");
    std::filesystem::create_directories(bin);
    // With the scratch folder as the whole PATH, openers installed on the machine cannot be found
    // and the result depends only on the scripts written here.
    environment.Set("PATH", bin);
    const std::string exeFolder = scratch.Path("program");
    std::filesystem::create_directories(exeFolder + "/help/KORVA_32");
    std::ofstream(exeFolder + "/help/KORVA_32/HLP_CONTENTS.htm") << "<html><body>Contents</body></html>\n";
    StartQuietly();
    // The help page's expected path starts with this folder, which therefore carries no trailing
    // slash.
    analysis::ExeFolder = exeFolder;

    // Without a desktop opener nothing starts.
    Item("HelpLargeButton1").Click();
    EXPECT_TRUE(launcher.Calls().empty());

    // Written only after the first help click, which shows that the opener is looked for at each
    // click and not once at the start.
    WriteProgram(bin, "xdg-open");
    WriteProgram(bin, "xcalc");
    Item("HelpLargeButton1").Click();
    Item("BtnCalc").Click();
    Item("btnHomePage").Click();
    const std::vector<win::RecordingLauncher::Call>& calls = launcher.Calls();
    // The first help click added no call, so the three stand in click order: help, calculator, web
    // page. In each, the front of argv is the program and the back its last argument.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].argv.back(), exeFolder + "/help/KORVA_32/HLP_CONTENTS.htm");
    EXPECT_NE(calls[0].argv.front().find("xdg-open"), std::string::npos);
    EXPECT_NE(calls[1].argv.front().find("xcalc"), std::string::npos);
    EXPECT_EQ(calls[2].argv.back(), shell::MakerWebAddress);
}

TEST_F(MainItemsTest, APngLogoLoadsInTheLogoChooser)
{
    StartQuietly();
    shell::Forms().CLG->LoadLogo(std::string(RIVUVE_FIXTURES) + "/pictures/rgb8.png");
    EXPECT_EQ(shell::LogoLoaded, 1);
    // Asserted, because the next line reads through the pointer.
    ASSERT_NE(shell::Forms().CLG->LG1->Picture()->Graphic(), nullptr);
    EXPECT_GT(shell::Forms().CLG->LG1->Picture()->Graphic()->Width(), 0);
    EXPECT_TRUE(AllMessages().empty());
}

TEST_F(MainItemsTest, TheRunLeavesItsSettingsAndTheBarLayoutInTheRegistryFile)
{
    const std::string file = scratch.Path("fan.kvx");
    std::filesystem::copy_file(ProjectFixture("default-fan.kvx"), file);
    StartQuietly();
    // The answer has to be waiting before the open command asks for a file.
    AnswerFile(file);
    CloseAnalysis();
    Main().OpenfilebuttonClick(nullptr);
    // The windows are freed and the registry restarted before anything is read, so the checks see
    // what outlasts the run.
    app::FreeProgramWindows();
    registry->Restart();

    EXPECT_EQ(Setting("FHIS", "H1"), file);
    EXPECT_EQ(Setting("PRG", "PROGRAMVERSION"), "1.02.00");
    const std::map<std::string, std::vector<std::string>> sections = Sections(testsupport::ReadBytes(registry->File()));
    // Left without its closing bracket, so that each check can add a subkey and then the bracket
    // that the section keys contain.
    const std::string menu = "[HKEY_CURRENT_USER\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU";
    // Compares whole lines exactly; a missing section counts as not holding the line.
    auto holds = [&sections](const std::string& section, const std::string& line) {
        const auto found = sections.find(section);
        return found != sections.end() && std::find(found->second.begin(), found->second.end(), line) != found->second.end();
    };
    EXPECT_TRUE(holds(menu + "]", "\"Version\"=dword:00000023"));
    EXPECT_TRUE(holds(menu + "]", "\"BarCount\"=dword:00000002"));
    // The number is hexadecimal: 0x19 is 25, the 21 different commands of the menus and toolbar
    // plus the 4 submenus.
    EXPECT_TRUE(holds(menu + "\\Items]", "\"ItemCount\"=dword:00000019"));
    EXPECT_TRUE(holds(menu + "\\Bar0]", "\"Caption\"=sz:\"Menubar\""));
    EXPECT_TRUE(holds(menu + "\\Bar1]", "\"Caption\"=sz:\"Rududo Dedaridod\""));
    EXPECT_TRUE(holds(menu + "\\Bar1\\ItemLink0]", "\"ItemName\"=sz:\"uxBarSubItem1\""));
    for (const char* subItem : {"trTools", "trHelp", "uxBarSubItem1", "uxBarSubItem2"})
        EXPECT_TRUE(sections.contains(menu + "\\SubItem_" + subItem + "]")) << subItem;
    // The ItemCount line itself and 25 more, one for each item counted.
    EXPECT_EQ(sections.at(menu + "\\Items]").size(), 26u);
}

}  // namespace
}  // namespace mainwindowtest

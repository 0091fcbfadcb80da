// The main window's bars as stored: the main menu bar alone on the top dock's first row at the dock's
// width, "Menubar" on the second stretching to the row's end, the dock as high as its rows and its sunken
// border, the large buttons side by side at their measured widths, the places written back into the bars,
// and an item's click reaching the window's handler.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/MainBarsForm.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Loads the main window through a reader, shows it, and checks how its two bars are laid out in
// the top dock and how their items reach the window's handlers. Each test starts from a freshly
// read window, with the manager, the top dock and both bars already looked up. The tests compare
// the bar models with the controls that show them: layout is read from the controls, and stored
// places from the models once the controls have written them back. Expected positions are mostly
// derived from measured sizes, so they hold whatever the font metrics give.
class MainBarsTest : public BarsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the window is shown and its messages pumped, so that
        // the lookups below and the tests find the bars laid out.
        BarsTest::SetUp();
        window = reader.Read();
        window->Show();
        driver.Pump();
        manager = bars::uxBarManagerOwnedBy(window.get());
        // A fatal failure here leaves SetUp early, and googletest then skips the test body, so no
        // test runs with a null manager.
        ASSERT_NE(manager, nullptr);
        top = manager->Bars()->DefaultDockControl(bars::dsTop);
        mainMenu = manager->Bars()->GetBarAt(0);
        menubar = manager->Bars()->GetBarAt(1);
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down; from here on the raw pointers
        // below dangle and must not be used.
        window.reset();
        BarsTest::TearDown();
    }

    MainBarsReader reader;
    std::unique_ptr<TMainBarsForm> window;
    // These four are borrowed, found through the window, and nothing here deletes them.
    bars::TuxBarManager* manager = nullptr;
    bars::TuxDockControl* top = nullptr;
    bars::TuxBar* mainMenu = nullptr;
    bars::TuxBar* menubar = nullptr;
};

TEST_F(MainBarsTest, TheWindowLoadsItsManagerBarsAndItems)
{
    EXPECT_EQ(manager->GetItemCount(), 25);
    EXPECT_EQ(manager->Bars()->Count(), 2);
    EXPECT_EQ(mainMenu->Caption(), "Rududo Dedaridod");
    EXPECT_TRUE(mainMenu->IsMainMenu());
    EXPECT_EQ(menubar->Caption(), "Menubar");
    EXPECT_EQ(manager->Style(), bars::bmsUseLookAndFeel);
    EXPECT_TRUE(manager->SunkenBorder());
    EXPECT_FALSE(manager->UseSystemFont());
    EXPECT_EQ(manager->Font()->Name(), "Arial");
    EXPECT_EQ(manager->MenuAnimations(), bars::maNone);
    EXPECT_EQ(dynamic_cast<bars::TuxBarSubItem*>(window->FindComponent("uxBarSubItem1"))->ItemLinks()->Count(), 11);
    EXPECT_EQ(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("HIS3"))->Visible(), bars::ivNever);
}

TEST_F(MainBarsTest, BothBarsSitInTheTopDockOneRowEachAndTheDockIsAsHighAsItsRows)
{
    bars::TuxBarControl* menuControl = mainMenu->GetBarControl();
    bars::TuxBarControl* toolbar = menubar->GetBarControl();
    ASSERT_NE(menuControl, nullptr);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(menuControl->DockControl(), top);
    EXPECT_EQ(toolbar->DockControl(), top);
    ASSERT_EQ(top->GetRowCount(), 2);
    EXPECT_EQ(top->GetRow(0)->GetColCount(), 1);
    EXPECT_EQ(top->GetRow(0)->GetCol(0)->BarControl(), menuControl);
    EXPECT_EQ(top->GetRow(1)->GetCol(0)->BarControl(), toolbar);

    EXPECT_EQ(top->Width(), window->ClientWidth());
    EXPECT_EQ(menuControl->BoundsRect(), (win::RECT{0, 0, top->ClientWidth(), menuControl->Height()}))
        << "at the top left, the dock's full width";
    const int spacing = top->GetPainter()->DockRowSpacing();
    EXPECT_EQ(toolbar->Top(), menuControl->Height() + spacing) << "below the menu's row";
    EXPECT_EQ(toolbar->Left(), 0);
    EXPECT_EQ(toolbar->BoundsRect().right, top->ClientWidth()) << "to the row's end";
    // The 2 is the border's share of the height, the same difference the next line expects between
    // the dock's height and its client height.
    EXPECT_EQ(top->Height(), menuControl->Height() + spacing + toolbar->Height() + 2) << "the rows and the border";
    EXPECT_EQ(top->ClientHeight(), top->Height() - 2);
}

// The toolbar takes the rest of its row, its last button only its own width: the bar beside it is empty.
TEST_F(MainBarsTest, TheLargeButtonsLieLeftToRightAtTheWidthsTheyMeasureTheRestOfTheRowEmpty)
{
    bars::TuxBarItemLinks* links = menubar->ItemLinks();
    ASSERT_EQ(links->Count(), 4);
    // Carries the right edge of the previous button, so gaps and overlaps both fail: widths of 50
    // and 60 must give 0 to 50, then 50 to 110.
    int right = 0;
    for (int i = 0; i < links->Count(); ++i) {
        bars::TuxBarItemControl* control = links->At(i)->Control();
        const std::string name = links->At(i)->Item()->Name();
        ASSERT_NE(control, nullptr) << name;
        const win::RECT rect = links->At(i)->ItemRect();
        EXPECT_EQ(rect.left, right) << name;
        EXPECT_EQ(rect.right - rect.left, control->GetWidth()) << name;
        right = rect.right;
    }
    // This bound puts the point probed next well past the last button: with right at 200 and a
    // client width of 900, it is x = 550.
    EXPECT_GT(menubar->GetBarControl()->ClientWidth(), 2 * right) << "the toolbar no longer takes the rest of the row";
    EXPECT_EQ(menubar->GetBarControl()->GetItemControlAtPos({(right + menubar->GetBarControl()->ClientWidth()) / 2, 10}),
              nullptr);
}

TEST_F(MainBarsTest, ThePlacesWrittenBackGiveRowsZeroAndOneEachBarAlone)
{
    for (bars::TuxBar* bar : {mainMenu, menubar}) {
        // Copies the control's place into its bar; the getters below read the bar, so without this
        // call they would not reflect the current layout.
        bar->GetBarControl()->StorePosition();
    }
    EXPECT_EQ(mainMenu->Row(), 0);
    EXPECT_EQ(menubar->Row(), 1);
    EXPECT_TRUE(mainMenu->OneOnRow());
    EXPECT_TRUE(menubar->OneOnRow());
    EXPECT_EQ(mainMenu->DockedTop(), 0);
    EXPECT_EQ(menubar->DockedTop(), menubar->GetBarControl()->Top());
    EXPECT_EQ(menubar->DockedDockingStyle(), bars::dsTop);
    EXPECT_EQ(menubar->DockedDockControl(), nullptr) << "the manager's own edge dock";
}

TEST_F(MainBarsTest, AnItemsClickRunsTheWindowsHandler)
{
    const struct {
        const char* item;
        const char* handler;
    } cases[] = {{"NewProject", "NewProjectClick"}, {"uxBarButton7", "QuitClick"}, {"btnAboutUs", "About1Click"}};
    for (const auto& c : cases) {
        // Clearing first lets the comparison cover the whole list, so a handler that runs twice,
        // or a second handler, fails the case too.
        window->clicks.clear();
        dynamic_cast<bars::TuxBarItem*>(window->FindComponent(c.item))->Click();
        EXPECT_EQ(window->clicks, std::vector<std::string>{c.handler}) << c.item;
    }
}

}  // namespace
}  // namespace barstest

// The stored window of the extended items on a real screen, driven by xdotool: the date combo's calendar
// drops as an X window of its own, and a click on one of its days becomes the item's date; the colour list
// drops and a click on an entry becomes the colour; the menu of recent files stays narrow though one path is
// 600 characters long, and a clicked entry is gone from it when it opens again.

#include "tests/bars/support/OnScreenBars.h"
#include "tests/editors/StoredText.h"

#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarControl.h"
#include "bars/extended/uxBarDateNavigator.h"
#include "bars/extended/uxBarDateTreeCombos.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/extended/uxBarExtMiscMRU.h"
#include "bars/model/links/uxBarItemLinks.h"

#include "platform/gui/controls/ListBox.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Gives the on-screen tests the stored window under fixed United States settings. A test first
// calls ReadFixture, which fills the inherited form_, then ShowOnScreen, and only then looks for
// controls, since these appear as the toolbar is laid out. From there on it clicks and waits,
// because the effect of a click arrives with later messages.
class ExtendedItemsOnScreenTest : public OnScreenBarTest {
protected:
    void BeforeStart() override
    {
        OnScreenBarTest::BeforeStart();
        rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    }
    void TearDown() override
    {
        // The base class tears down first, so the fixed settings still hold while it does.
        OnScreenBarTest::TearDown();
        rtl::SetLocaleSource(nullptr);
    }
    // The fixture read into a new window of the test's.
    void ReadFixture()
    {
        std::ifstream in(RIVUVE_FIXTURES "/bars/extended-items.form", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The window gets no owner and is kept in the inherited form_, which has to be set before
        // ShowOnScreen is called with it.
        form_ = new gui::TForm(nullptr);
        editorstest::ReadStoredText(*form_, text.str());
    }
};

TEST_F(ExtendedItemsOnScreenTest, TheDateCalendarDropsAsAnXWindowAndAClickedDayBecomesTheDate)
{
    // Where the tool is missing the test is skipped and doesn't fail.
    if (!testsupport::FindProgram("xwininfo")) {
        GTEST_SKIP() << "xwininfo is not installed";
    }
    ReadFixture();
    ASSERT_TRUE(ShowOnScreen(form_)) << "the window never reached the screen";
    auto* date = dynamic_cast<bars::TuxBarDateCombo*>(form_->FindComponent("deStart"));
    ASSERT_NE(date, nullptr);
    bars::TCustomuxBarComboControl* control = nullptr;
    // The condition is run again while messages are pumped, and it writes to the captured pointer,
    // so after success control is the one found in the last pass. The link count is asked before
    // the first link is taken, and the toolbar must already have a window for the click to go to.
    ASSERT_TRUE(PumpUntil([&] {
        control = date->LinkCount() > 0 ? dynamic_cast<bars::TCustomuxBarComboControl*>(date->GetLink(0)->Control())
                                        : nullptr;
        return control && control->ParentBarControl() && control->ParentBarControl()->HandleAllocated();
    })) << "the toolbar never showed the date combo";
    // The part rectangles are worked out here, before the fourth of them is read for the click
    // that drops the calendar.
    control->CalcParts();
    ClickAt(control->ParentBarControl()->Handle(), Middle(control->PartRects()[3]));
    bars::TuxBarDateNavigator* navigator = date->DatePopupForm();
    // HandleAllocated is asked first, so that Handle is used only once a window exists. Being
    // visible isn't enough: the X root must have a child at the same place, which a calendar drawn
    // inside the form's window would not give.
    ASSERT_TRUE(PumpUntil([&] {
        return navigator->HandleAllocated() && win::IsWindowVisible(navigator->Handle())
               && RootHasChildAt(ScreenRect(navigator->Handle()));
    })) << "the calendar never dropped as a window of its own";
    EXPECT_EQ(navigator->FirstShownDate(), rtl::EncodeDate(2021, 1, 1));

    // January 2021's grid begins on 27 December: the fourth row's Wednesday is 20 January.
    const win::POINT day{navigator->SideMargin() + 3 * navigator->DayWidth() + navigator->DayWidth() / 2,
                         navigator->TitleHeight() + navigator->WeekDayHeight() + 3 * navigator->DayHeight()
                             + navigator->DayHeight() / 2};
    // 20 January is 24 days after 27 December, that is 3 full weeks and 3 days, hence row 3 and
    // column 3 counted from 0. The added half cell puts the click in the middle of the day, away
    // from its edges.
    ClickAt(navigator->Handle(), day);
    // The fixture's date is 13 January, so the 20th can only come from the click.
    EXPECT_TRUE(PumpUntil([&] { return date->GetDate() == rtl::EncodeDate(2021, 1, 20); }))
        << "the clicked day never became the date";
    // Closing may either hide the calendar's window or destroy it, and both count. The handle is
    // again asked for only when it exists.
    EXPECT_TRUE(PumpUntil([&] { return !navigator->HandleAllocated() || !win::IsWindowVisible(navigator->Handle()); }))
        << "the calendar stayed open";
}

TEST_F(ExtendedItemsOnScreenTest, TheColourListDropsAndAClickedEntryBecomesTheColour)
{
    if (!testsupport::FindProgram("xwininfo")) {
        GTEST_SKIP() << "xwininfo is not installed";
    }
    ReadFixture();
    ASSERT_TRUE(ShowOnScreen(form_)) << "the window never reached the screen";
    auto* colors = dynamic_cast<bars::TuxBarColorCombo*>(form_->FindComponent("cbColor"));
    ASSERT_NE(colors, nullptr);
    // Starts from green, so that the red expected below has to come from the click. Colours hold
    // red in the lowest byte: 0x00FF00 is green and 0x0000FF red.
    colors->SetColor(0x00FF00);
    bars::TCustomuxBarComboControl* control = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        control = colors->LinkCount() > 0 ? dynamic_cast<bars::TCustomuxBarComboControl*>(colors->GetLink(0)->Control())
                                          : nullptr;
        return control && control->ParentBarControl() && control->ParentBarControl()->HandleAllocated();
    })) << "the toolbar never showed the colour combo";
    control->CalcParts();
    ClickAt(control->ParentBarControl()->Handle(), Middle(control->PartRects()[3]));
    gui::TCustomListBox* list = nullptr;
    // ShownList gives null while no list is dropped, so the pointer is taken anew in each pass.
    // The same null serves at the end of the test as the sign that the list has closed.
    ASSERT_TRUE(PumpUntil([&] {
        list = colors->ShownList();
        return list && RootHasChildAt(ScreenRect(list->Handle()));
    })) << "the colour list never dropped as a window of its own";

    // With the automatic colour first, "Red" is entry 10.
    ASSERT_EQ(colors->Items()->Strings(10), "Red");
    // The rectangle is in the list's own coordinates, and the click reaches the entry only if it
    // is visible without scrolling.
    ClickAt(list->Handle(), Middle(list->ItemRect(10)));
    EXPECT_TRUE(PumpUntil([&] { return colors->Color() == 0x0000FF; })) << "the clicked entry never became the colour";
    // The index has to follow the colour, so that the combo marks the entry that was clicked.
    EXPECT_EQ(colors->ItemIndex(), 10);
    EXPECT_TRUE(PumpUntil([&] { return !colors->ShownList(); })) << "the list stayed open";
}

TEST_F(ExtendedItemsOnScreenTest, TheMenuOfRecentFilesIsNarrowAndAClickedEntryIsGoneWhenItOpensAgain)
{
    if (!testsupport::FindProgram("xwininfo")) {
        GTEST_SKIP() << "xwininfo is not installed";
    }
    ReadFixture();
    ASSERT_TRUE(ShowOnScreen(form_)) << "the window never reached the screen";
    auto* recent = dynamic_cast<bars::TuxBarItem*>(form_->FindComponent("RecentMenu"));
    auto* files = dynamic_cast<bars::TuxBarMRUListItem*>(form_->FindComponent("mruFiles"));
    ASSERT_NE(recent, nullptr);
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->Items()->Count(), 7);
    // The paths are copied before the first click, because the clicked entry leaves the list and
    // the expected captions are built from the old order.
    std::vector<std::string> paths;
    for (int i = 0; i < files->Items()->Count(); ++i) {
        paths.push_back(files->Items()->Strings(i));
    }
    bars::TuxBarItemControl* opener = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        opener = recent->LinkCount() > 0 ? recent->GetLink(0)->Control() : nullptr;
        return opener && opener->ParentBarControl() && opener->ParentBarControl()->HandleAllocated();
    })) << "the toolbar never showed the menu";
    bars::TCustomuxBarControl* toolbar = opener->ParentBarControl();
    // The rectangle is copied once and used for both openings, which works as long as the
    // toolbar's layout stays the same.
    const win::RECT openerRect = opener->GetItemRect();
    // Opens the menu by a click on its title on the toolbar; the menu shown, or null when none opens.
    auto open = [&]() -> bars::TCustomuxBarControl* {
        ClickAt(toolbar->Handle(), Middle(openerRect));
        bars::TCustomuxBarControl* menu = nullptr;
        // The active bar can be the toolbar itself, so it is ruled out before the window is looked
        // at.
        const bool opened = PumpUntil([&] {
            menu = bars::uxBarActiveBarControl();
            return menu && menu != toolbar && menu->HandleAllocated() && win::IsWindowVisible(menu->Handle());
        });
        // After a timeout the variable may still hold the toolbar or a menu not yet visible, so
        // the result of the wait decides and not the pointer.
        return opened ? menu : nullptr;
    };
    bars::TCustomuxBarControl* menu = open();
    ASSERT_NE(menu, nullptr) << "the menu never opened";
    const win::RECT shown = ScreenRect(menu->Handle());
    // A shortened path is at most 300 pixels wide, which leaves 100 for the number and the menu's
    // margins. The path of 600 characters would go far beyond that.
    EXPECT_LT(shown.right - shown.left, 400) << "the long path is shortened";
    ASSERT_GT(menu->ItemLinks()->Count(), 0);
    // The menu's first link stands for paths[0], so that is the file expected to be missing later.
    ClickAt(menu->Handle(), Middle(menu->ItemLinks()->At(0)->ItemRect()));
    ASSERT_TRUE(PumpUntil([&] { return files->Items()->Count() == 6; })) << "the clicked entry stayed";
    // The old menu must be gone before the title is clicked again; otherwise open would take it
    // for the new one.
    ASSERT_TRUE(PumpUntil([&] {
        bars::TCustomuxBarControl* active = bars::uxBarActiveBarControl();
        return !active || active == toolbar;
    })) << "the menu stayed open after the click";

    // Opened again, the menu shows the six other files in their order, numbered from 1, and the units
    // after them; the clicked file is shown nowhere.
    menu = open();
    ASSERT_NE(menu, nullptr) << "the menu never opened again";
    std::vector<std::string> expected;
    for (std::size_t i = 1; i < paths.size(); ++i) {
        // Since entry 0 was removed, the old index is also the new number: paths[1] becomes "&1 "
        // and its path, paths[6] becomes "&6 ". The path goes through the same shortening as in
        // the menu, so the expected text holds in any font.
        expected.push_back("&" + std::to_string(i) + " " + bars::uxBarShortenPath(paths[i]));
    }
    expected.push_back("&Units");
    std::vector<std::string> captions;
    const win::RECT client = menu->ClientRect();
    for (int i = 0; i < menu->ItemLinks()->Count(); ++i) {
        bars::TuxBarItemLink* link = menu->ItemLinks()->At(i);
        // A link without a control isn't shown, so its caption doesn't belong to the comparison.
        if (!link->Control()) {
            continue;
        }
        const win::RECT r = link->ItemRect();
        // A caption counts as shown only if its rectangle has a height and lies wholly in the
        // client area; this catches entries cut off by a menu that is too small.
        EXPECT_TRUE(r.left >= client.left && r.right <= client.right && r.top >= client.top && r.bottom <= client.bottom
                    && r.bottom > r.top)
            << link->Item()->Caption() << " lies outside the menu";
        captions.push_back(link->Item()->Caption());
    }
    // Comparing the whole lists checks order, numbering and count at once, and fails if the
    // clicked file or any extra entry is still shown.
    EXPECT_EQ(captions, expected);
    const win::RECT reopened = ScreenRect(menu->Handle());
    // The path of 600 characters was the third and is still in the list, so the width is tested
    // again on the rebuilt menu.
    EXPECT_LT(reopened.right - reopened.left, 400) << "the long path is shortened";
}

}  // namespace
}  // namespace barstest

// The stored window of tests/fixtures/bars/extended-items.form: a toolbar with the extended items and a menu
// with a list of recent files and an in-place sub-item, read, written back and read again; limits of the
// date and tree-view combos read in the order they are stored.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/StoredManagerWindow.h"
#include "tests/editors/StoredText.h"

#include "bars/extended/uxBarDateTreeCombos.h"
#include "bars/extended/uxBarExtMiscContainer.h"
#include "bars/extended/uxBarExtMiscInPlace.h"
#include "bars/extended/uxBarExtMiscMRU.h"
#include "bars/extended/uxBarImageSpin.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"

#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace barstest {
namespace {

// The file is opened as binary so that its line ends arrive unchanged. If it can't be opened the
// result is an empty string, which the caller has to check.
std::string ExtendedItemsText()
{
    std::ifstream in(RIVUVE_FIXTURES "/bars/extended-items.form", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs each test under fixed United States settings, so that dates and numbers don't depend on the
// machine. The settings are in place before the base class sets up and are taken away after it has
// torn down, so both run under them too.
class ExtendedItemsFormTest : public BarsTest {
protected:
    void SetUp() override
    {
        rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
        BarsTest::SetUp();
    }
    void TearDown() override
    {
        BarsTest::TearDown();
        rtl::SetLocaleSource(nullptr);
    }
    // The window has no owner, so the returned pointer alone keeps it alive. What a test finds in
    // it with FindComponent may be used only as long as that pointer lives.
    static std::unique_ptr<gui::TForm> Read(const std::string& text)
    {
        auto window = std::make_unique<gui::TForm>(nullptr);
        editorstest::ReadStoredText(*window, text);
        return window;
    }
};

// The second writing is compared with the first and not with the fixture, so the fixture may be
// laid out differently from what the writer produces. The values are then checked on the second
// window, after two reads and one write.
TEST_F(ExtendedItemsFormTest, WrittenBackAndReadAgainItStoresTheSameText)
{
    const std::string fixture = ExtendedItemsText();
    ASSERT_FALSE(fixture.empty());
    std::unique_ptr<gui::TForm> first = Read(fixture);
    const std::string written = editorstest::WriteStoredText(*first);
    std::unique_ptr<gui::TForm> second = Read(written);
    EXPECT_EQ(editorstest::WriteStoredText(*second), written);

    // The date's limits are stored maximum first, so that reading them sets the range.
    const std::size_t maxDate = written.find("MaxDate = ");
    const std::size_t minDate = written.find("MinDate = ");
    // Both positions are asserted before they are compared: npos is the largest value, so a
    // missing MinDate would otherwise pass as standing after MaxDate.
    ASSERT_NE(maxDate, std::string::npos);
    ASSERT_NE(minDate, std::string::npos);
    EXPECT_LT(maxDate, minDate);
    auto* date = dynamic_cast<bars::TuxBarDateCombo*>(second->FindComponent("deStart"));
    // The cast gives null both when no component has the name and when it is of another class, so
    // this one check covers both.
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->MinDate(), rtl::EncodeDate(2021, 1, 1));
    EXPECT_EQ(date->MaxDate(), rtl::EncodeDate(2021, 12, 31));
    EXPECT_EQ(date->GetDate(), rtl::EncodeDate(2021, 1, 13));
    EXPECT_EQ(date->DateOnStart(), bars::bdsCustom);

    auto* tree = dynamic_cast<bars::TuxBarTreeViewCombo*>(second->FindComponent("tcDrive"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->DropDownHeight(), 160);
    // The drop-down tree's settings are stored with the item, defaults too.
    const std::size_t treeText = written.find("object tcDrive");
    ASSERT_NE(treeText, std::string::npos);
    // Cuts out the text of this one object, so that a setting stored by another can't satisfy the
    // search. The closing "end" is recognised by its indentation of exactly four spaces; an "end"
    // nested deeper doesn't match.
    const std::string stored = written.substr(treeText, written.find("\n    end", treeText) - treeText);
    for (const char* setting : {"Indent = 19", "ShowButtons = True", "ShowLines = True", "ShowRoot = True",
                                "SortType = stNone"}) {
        EXPECT_NE(stored.find(setting), std::string::npos) << setting << "\n" << stored;
    }
    auto* recent = dynamic_cast<bars::TuxBarMRUListItem*>(second->FindComponent("mruFiles"));
    ASSERT_NE(recent, nullptr);
    // The count is asserted first because the next line reads the third entry. Its 600 characters
    // show that a long string passes through reading and writing uncut.
    ASSERT_EQ(recent->Items()->Count(), 7);
    EXPECT_EQ(recent->Items()->Strings(2).size(), 600u);

    // The image combo's indexes are stored with its entries, and its list by name.
    EXPECT_NE(written.find("ImageIndexes = ("), std::string::npos);
    auto* images = dynamic_cast<bars::TuxBarImageCombo*>(second->FindComponent("icDrive"));
    ASSERT_NE(images, nullptr);
    // The list must be the second window's own component: a reference left pointing into the first
    // window, which is still alive here, would fail. The control held by ccRpm is checked in the
    // same way below.
    EXPECT_EQ(images->Images(), second->FindComponent("ilDrives"));
    EXPECT_EQ(images->ItemIndex(), 1);
    ASSERT_EQ(images->Items()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(images->ImageIndexes(i), i);
    }
    auto* container = dynamic_cast<bars::TuxBarControlContainerItem*>(second->FindComponent("ccRpm"));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Control(), second->FindComponent("edRpm"));
    auto* units = dynamic_cast<bars::TuxBarInPlaceSubItem*>(second->FindComponent("ipUnits"));
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->ItemLinks()->Count(), 3);
    EXPECT_NE(second->FindComponent("tlBars"), nullptr);
}

TEST_F(ExtendedItemsFormTest, StoredLimitsOfTheDateAndTreeCombosKeepTheirRulesInTheOrderRead)
{
    // Stored dates are day numbers, and these two are the 44197 and 44561 of the texts below, 364
    // days apart.
    const double jan1 = rtl::EncodeDate(2021, 1, 1);
    const double dec31 = rtl::EncodeDate(2021, 12, 31);
    // The order of the two lines decides the result. With the maximum 44197 read first, the later
    // minimum 44561 is brought down to it and both end as 1 January. With the minimum first, it
    // ends as 0 and only the maximum stays.
    const struct {
        const char* name;
        const char* lines;
        double minDate;
        double maxDate;
    } dates[] = {
        // Without limits a minimum is no limit yet; a maximum read first makes the range.
        {"minimum above the maximum, minimum first", "      MinDate = 44561\n      MaxDate = 44197\n", 0, jan1},
        {"minimum above the maximum, maximum first", "      MaxDate = 44197\n      MinDate = 44561\n", jan1, jan1},
        {"in order, maximum first", "      MaxDate = 44561\n      MinDate = 44197\n", jan1, dec31},
    };
    for (const auto& c : dates) {
        // Each case gets a new window, so no limit from the case before is in force when the first
        // line is read. The object is indented by four spaces and its properties by six, to fit
        // the surrounding text.
        const std::unique_ptr<gui::TForm> window =
            Read(StoredManagerWindow(std::string("    object deStart: TuxBarDateCombo\n") + c.lines + "    end\n"));
        auto* date = dynamic_cast<bars::TuxBarDateCombo*>(window->FindComponent("deStart"));
        ASSERT_NE(date, nullptr) << c.name;
        // Exact comparison of doubles is fine here, since the dates are whole days.
        EXPECT_EQ(date->MinDate(), c.minDate) << c.name;
        EXPECT_EQ(date->MaxDate(), c.maxDate) << c.name;
    }
    const std::unique_ptr<gui::TForm> window = Read(StoredManagerWindow("    object tcDrive: TuxBarTreeViewCombo\n"
                                                                        "      DropDownHeight = 20\n"
                                                                        "      DropDownWidth = 50\n"
                                                                        "    end\n"));
    auto* tree = dynamic_cast<bars::TuxBarTreeViewCombo*>(window->FindComponent("tcDrive"));
    ASSERT_NE(tree, nullptr);
    // The stored 50 and 20 are both below the smallest size the combo accepts, and reading raises
    // each to 100.
    EXPECT_EQ(tree->DropDownWidth(), 100);
    EXPECT_EQ(tree->DropDownHeight(), 100);
}

}  // namespace
}  // namespace barstest

// The outline of prepared pages and the aliases their objects are stored under.

#include "report/model/xml/rptXMLItem.h"
#include "report/model/xml/rptXMLReader.h"
#include "report/pages/rptDictionary.h"
#include "report/pages/rptOutline.h"
#include "tests/report/PreparedPages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using report_test::PreparedPagesTest;

TEST(DictionaryTest, AliasesCountOnFromTheHighestTaken)
{
    report::TrptDictionary dictionary;
    EXPECT_EQ(dictionary.CreateUniqueName("m"), "m1");
    for (int n = 1; n <= 7; ++n)
        dictionary.AddName("m" + std::to_string(n), "Page0.Memo" + std::to_string(n), nullptr);
    const struct {
        const char* prefix;
        const char* alias;
    } cases[] = {{"m", "m8"}, {"b", "b1"}, {"M", "M8"}};
    for (const auto& c : cases)
        EXPECT_EQ(dictionary.CreateUniqueName(c.prefix), c.alias) << c.prefix;

    // The halving search stops at the first number that is taken and counts up from there, so a gap
    // below it stays free.
    dictionary.Clear();
    for (const int n : {1, 2, 4, 5})
        dictionary.AddName("p" + std::to_string(n), "Page0.P", nullptr);
    EXPECT_EQ(dictionary.CreateUniqueName("p"), "p6");
    dictionary.AddName("p10000", "Page0.P", nullptr);
    EXPECT_EQ(dictionary.CreateUniqueName("p"), "p10001");
    EXPECT_EQ(dictionary.GetSourceName("P10000"), "Page0.P");
    EXPECT_EQ(dictionary.GetSourceName("p3"), "");
    EXPECT_EQ(dictionary.GetObject("p3"), nullptr);
}

TEST(DictionaryTest, ManyAliasesOfOnePrefixAreMadeInLinearTime)
{
    report::TrptDictionary dictionary;
    const auto start = std::chrono::steady_clock::now();
    std::string alias;
    for (int n = 1; n <= 40000; ++n)
        dictionary.AddUniqueName("m", "Page0.Memo", alias, nullptr);
    EXPECT_EQ(alias, "m40000");
    // Counting up past every alias for each new one would take minutes here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

std::vector<std::string> Items(report::TrptCustomOutline& outline)
{
    std::vector<std::string> lines;
    for (int i = 0; i < outline.GetItemCount(); ++i) {
        std::string text;
        int page = -1, top = -1;
        outline.ReadItem(i, text, page, top);
        lines.push_back(text + " " + std::to_string(page) + " " + std::to_string(top));
    }
    return lines;
}

TEST_F(PreparedPagesTest, TheOutlineIsWalkedOneLevelAtATime)
{
    report::TrptCustomOutline& outline = Outline();
    EXPECT_EQ(outline.GetItemCount(), 0);
    EXPECT_EQ(outline.GetLastItem(), nullptr);
    Pages().WorkPage = 3;
    outline.AddItem("Fans", 12.6);
    outline.AddItem("Fan 1", 40);
    outline.LevelUp();
    outline.LevelUp();
    outline.LevelUp();  // at the root it stays there
    EXPECT_EQ(Items(outline), (std::vector<std::string>{"Fans 3 13"}));
    outline.EnterItem(5);  // no such child: nothing changes
    EXPECT_EQ(Items(outline), (std::vector<std::string>{"Fans 3 13"}));
    outline.EnterItem(0);
    EXPECT_EQ(Items(outline), (std::vector<std::string>{"Fan 1 3 40"}));

    // An item without page and top leaves the caller's values as they were.
    outline.GetLastItem()->SetText("text=\"bare\"");
    std::string text;
    int page = 77, top = 88;
    outline.ReadItem(0, text, page, top);
    EXPECT_EQ(text, "bare");
    EXPECT_EQ(page, 77);
    EXPECT_EQ(top, 88);
    outline.ReadItem(-1, text, page, top);
    EXPECT_EQ(text, "bare");
}

// A kept block moving to the next page takes every item added after its mark, nested or beside, and the
// first of them when it began an empty outline or level.
TEST_F(PreparedPagesTest, AMovedBlockTakesEveryItemAddedAfterItsMark)
{
    report::TrptCustomOutline& outline = Outline();
    Pages().WorkPage = 0;
    outline.LevelRoot();
    EXPECT_EQ(outline.GetLastItem(), nullptr);
    report::TrptXMLItem* first = outline.GetLastItem();
    outline.AddItem("Before", 10);
    outline.AddItem("Before inside", 12);
    report::TrptXMLItem* mark = outline.GetLastItem();
    outline.LevelUp();
    outline.LevelUp();
    outline.AddItem("Block", 500);
    outline.AddItem("Inside", 520);
    outline.LevelUp();
    outline.LevelUp();
    outline.AddItem("Also in block", 600);
    outline.LevelUp();
    outline.MoveFollowingItems(mark, 30);
    EXPECT_EQ(Items(outline), (std::vector<std::string>{"Before 0 10", "Block 1 30", "Also in block 1 130"}));
    outline.EnterItem(0);
    EXPECT_EQ(Items(outline), (std::vector<std::string>{"Before inside 0 12"}));
    outline.LevelRoot();
    outline.EnterItem(1);
    EXPECT_EQ(Items(outline), (std::vector<std::string>{"Inside 1 50"}));

    // Nothing moves after the last item.
    outline.MoveFollowingItems(outline.GetLastItem(), 0);
    outline.LevelRoot();
    EXPECT_EQ(Items(outline), (std::vector<std::string>{"Before 0 10", "Block 1 30", "Also in block 1 130"}));
    // A block that began the outline takes it all.
    outline.MoveFollowingItems(first, 20);
    EXPECT_EQ(Items(outline), (std::vector<std::string>{"Before 1 20", "Block 2 40", "Also in block 2 140"}));
}

TEST_F(PreparedPagesTest, AnOutlineNestsNoDeeperThanASavedReportCanBeRead)
{
    Prepare(1);
    Outline().LevelRoot();
    for (int n = 0; n < 1200; ++n)
        Outline().AddItem("level " + std::to_string(n), n);
    Load(Saved());
    report::TrptCustomOutline& outline = Outline();
    outline.LevelRoot();
    int depth = 0;
    int items = 0;
    while (outline.GetItemCount() > 0) {
        ++depth;
        items += outline.GetItemCount();
        outline.EnterItem(outline.GetItemCount() - 1);
    }
    // The document's root and the outline element take two of the reader's levels.
    EXPECT_EQ(depth, report::TrptXMLReader::kMaxDepth - 2);
    EXPECT_EQ(items, 1200 + 1);
}

}  // namespace

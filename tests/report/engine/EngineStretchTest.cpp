// Stretching and shifting: a memo grows to its text (its height measured here from the font's
// metrics), the views below it move as their shift mode says, a stretched band grows and shrinks to
// its content, a view asked to fill the band does, and a view below two growing memos moves by the
// larger growth only.

#include "platform/rtl/Numbers.h"
#include "report/model/rptDataBand.h"
#include "report/model/views/rptDMPClass.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptShapeView.h"
#include "tests/report/DefaultFont.h"
#include "tests/report/EngineSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace report;

using report_test::kNear;

// The height a memo of the default font needs for n lines: the lines at the font's metrics, its line
// spacing and its gaps.
double MemoHeight(int lines, const TrptCustomMemoView& memo)
{
    return double(rtl::Round(report_test::DefaultFontLead() + lines * (report_test::kDefaultFontLine + memo.LineSpacing)
                             + memo.VerticalGaps()));
}

std::string Lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    return text;
}

class EngineStretchTest : public report_test::EngineTest {
protected:
    void SetUp() override
    {
        Load("stretch.xml");
        Object<TrptCustomMemoView>("Text").SetStretchMode(smActualHeight);
        Object<TrptCustomMemoView>("Text2").SetStretchMode(smActualHeight);
        Object<TrptLineView>("Rule").SetStretchMode(smMaxHeight);
    }

    // A view of the prepared row.
    TrptComponent& Prepared(const std::string& name)
    {
        const auto rows = Bands(0, "MasterData1");
        if (rows.size() != 1)
            throw rtl::Exception("no single row");
        for (TrptComponent* object : rows[0].band->Objects())
            if (object->Name() == name)
                return *object;
        throw rtl::Exception("the row has no " + name);
    }
};

TEST_F(EngineStretchTest, ViewsBelowAGrowingMemoMoveAsTheirShiftModeSays)
{
    auto& text = Object<TrptCustomMemoView>("Text");
    const double designTop = 30, overlapTop = 10;
    const struct {
        int lines;
        TrptShiftMode mode;
    } cases[] = {
        {1, smAlways},         {4, smAlways},         {4, smDontShift},        {1, smWhenOverlapped},
        {2, smWhenOverlapped}, {4, smWhenOverlapped}, {8, smWhenOverlapped}, {8, smDontShift},
    };
    for (const auto& c : cases) {
        text.SetText(Lines(c.lines));
        Object<TrptShapeView>("Below").SetShiftMode(c.mode);
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        const double height = std::max(20.0, MemoHeight(c.lines, text));
        const double growth = height - 20;
        const double memoBottom = 5 + height;
        double below = designTop;
        if (c.mode == smAlways)
            below = designTop + growth;
        else if (c.mode == smWhenOverlapped && memoBottom > designTop)
            below = memoBottom;
        const std::string label = std::to_string(c.lines) + " lines, mode " + std::to_string(c.mode);
        EXPECT_NEAR(Prepared("Text").Height(), height, kNear) << label;
        EXPECT_NEAR(Prepared("Below").Top(), below, kNear) << label;
        // Beside the memo nothing moves; an overlapped view placed straight in the band never does.
        EXPECT_NEAR(Prepared("Aside").Top(), 30, kNear) << label;
        EXPECT_NEAR(Prepared("Overlap").Top(), overlapTop, kNear) << label;
        // The band is as high as its content, down from 60 or up beyond it; the rule fills it.
        const double bottom = std::max({memoBottom, below + 10, 40.0});
        const auto rows = Bands(0, "MasterData1");
        EXPECT_NEAR(rows.at(0).height, bottom, kNear) << label;
        EXPECT_NEAR(Prepared("Rule").Height(), bottom, kNear) << label;
        EXPECT_NEAR(Bands(0, "MasterData2").at(0).top, bottom, kNear) << label;
    }
}

TEST_F(EngineStretchTest, AViewBelowTwoGrowingMemosMovesByTheLargerGrowthOnly)
{
    auto& text = Object<TrptCustomMemoView>("Text");
    auto& text2 = Object<TrptCustomMemoView>("Text2");
    const struct {
        int lines;
        int lines2;
    } cases[] = {{3, 6}, {6, 3}, {5, 5}};
    for (const auto& c : cases) {
        text.SetText(Lines(c.lines));
        text2.SetText(Lines(c.lines2));
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        const double growth = std::max(MemoHeight(c.lines, text), MemoHeight(c.lines2, text2)) - 20;
        EXPECT_NEAR(Prepared("Below").Top(), 30 + growth, kNear) << c.lines << " and " << c.lines2;
    }
}

TEST_F(EngineStretchTest, AnUnstretchedBandKeepsItsHeight)
{
    Object<TrptMasterData>("MasterData1").Stretched = false;
    auto& text = Object<TrptCustomMemoView>("Text");
    for (const int lines : {1, 8}) {
        text.SetText(Lines(lines));
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        EXPECT_NEAR(Bands(0, "MasterData1").at(0).height, 60, kNear) << lines;
        EXPECT_NEAR(Bands(0, "MasterData2").at(0).top, 60, kNear) << lines;
    }
}

// A dot-matrix memo prints its bottom frame line on the character row below it: when it is the lowest
// view the band reaches one row further, and a view that fills the band stops a row short of it.
TEST_F(EngineStretchTest, ADotMatrixMemosBottomLineTakesOneCharacterRow)
{
    auto* dots = new TrptDMPMemoView(report.get());
    dots->SetParent(&Object<TrptMasterData>("MasterData1"));
    dots->SetName("Dots");
    dots->SetBounds(0, 200, 100, 20);
    for (const bool line : {false, true}) {
        dots->Frame()->Typ = line ? TrptFrameTypes(1 << ftBottom) : TrptFrameTypes(0);
        dots->SetStretchMode(smDontStretch);
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        // The memo as prepared: a dot-matrix memo keeps to whole character cells.
        const double dotsBottom = Prepared("Dots").Top() + Prepared("Dots").Height();
        const double bottom = dotsBottom + (line ? fr1CharY : 0);
        EXPECT_NEAR(Bands(0, "MasterData1").at(0).height, bottom, kNear) << line;
        EXPECT_NEAR(Prepared("Rule").Height(), bottom, kNear) << line;
        dots->SetStretchMode(smMaxHeight);
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        EXPECT_NEAR(Prepared("Dots").Height(), dotsBottom - Prepared("Dots").Top(), kNear) << line;
    }
}

}  // namespace

// Lines: the normalisation a straight line takes for good, and arrow heads whose tip, base and barbs are
// worked out here from the ends, the length and the half width (both scaled with x).

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Shapes.h"
#include "report/model/views/rptLineView.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using report::TrptLineView;
using report_test::Differences;
using report_test::Paper;

class LineTest : public report_test::ReportTest {
protected:
    TrptLineView line{nullptr};
};

TEST_F(LineTest, StraightLinesBecomeHorizontalOrVerticalForGood)
{
    struct Case {
        const char* name;
        double width, height;
        double keptWidth, keptHeight;
        report::TrptFrameTypes typ;
    };
    const Case cases[] = {
        {"wide and flat", 100, 0, 100, 0, 1 << report::ftTop},
        {"high and thin", 0, 50, 0, 50, 1 << report::ftLeft},
        {"wider than high", 80, 30, 80, 0, 1 << report::ftTop},
        {"as high as wide", 40, 40, 0, 40, 1 << report::ftLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line.SetBounds(10, 10, c.width, c.height);
        Paper paper(200, 100);
        line.Draw(paper.Canvas(), 1, 1, 0, 0);
        EXPECT_EQ(line.Width(), c.keptWidth);
        EXPECT_EQ(line.Height(), c.keptHeight);
        EXPECT_EQ(line.Frame()->Typ, c.typ);
    }
    // A vertical line is one column from its top to its bottom.
    line.SetBounds(10, 10, 0, 50);
    Paper paper(200, 100);
    line.Draw(paper.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(paper.Painted(), 50);
    EXPECT_EQ(paper.At(10, 10), gui::clBlack);
    EXPECT_EQ(paper.At(10, 59), gui::clBlack);
}

// (10, 50) to (210, 50) with a head at the end: the base lies the length back along the line, the barbs
// the half width either side of it.
TEST_F(LineTest, ArrowHeadsLieOnTheLineScaledWithX)
{
    struct Case {
        const char* name;
        double scaleX, scaleY;
        bool solid;
    };
    const Case cases[] = {
        {"strokes", 1, 1, false},
        {"solid", 1, 1, true},
        {"x scale 2", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line.SetBounds(10, 50, 200, 0);
        line.SetArrowEnd(true);
        line.SetArrowSolid(c.solid);
        Paper paper(460, 100);
        line.Draw(paper.Canvas(), c.scaleX, c.scaleY, 0, 0);

        const int tipX = int(210 * c.scaleX), tipY = int(50 * c.scaleY);
        const int baseX = tipX - int(20 * c.scaleX), half = int(5 * c.scaleX);
        const win::POINT tip{tipX, tipY}, barb1{baseX, tipY - half}, barb2{baseX, tipY + half};
        // The line is the top side of the frame, its pen as wide as the frame at the x scale.
        Paper reference(460, 100);
        const win::HDC dc = reference.DC();
        const win::HPEN pen = win::CreatePen(win::PS_SOLID, int(c.scaleX), 0);
        const win::HGDIOBJ oldPen = win::SelectObject(dc, pen);
        win::MoveToEx(dc, int(10 * c.scaleX), tipY, nullptr);
        win::LineTo(dc, tipX, tipY);
        if (c.solid) {
            const win::HBRUSH black = win::CreateSolidBrush(0);
            const win::HGDIOBJ old = win::SelectObject(dc, black);
            const std::vector<win::POINT> head{tip, barb1, barb2, tip};
            win::Polygon(dc, head.data(), int(head.size()));
            win::SelectObject(dc, old);
            win::DeleteObject(black);
        } else {
            const std::vector<win::POINT> strokes{barb1, tip, barb2};
            win::Polyline(dc, strokes.data(), int(strokes.size()));
        }
        win::SelectObject(dc, oldPen);
        win::DeleteObject(pen);
        EXPECT_EQ(Differences(paper, reference), "");
    }
}

TEST_F(LineTest, VerticalHeadsPointAlongTheLine)
{
    line.SetBounds(50, 10, 0, 60);
    line.SetArrowStart(true);
    Paper paper(100, 100);
    line.Draw(paper.Canvas(), 1, 1, 0, 0);
    // The start's tip at the top: its base 20 below, inside the line; the barbs 5 either side.
    Paper reference(100, 100);
    const win::HDC dc = reference.DC();
    win::MoveToEx(dc, 50, 10, nullptr);
    win::LineTo(dc, 50, 70);
    const std::vector<win::POINT> strokes{{45, 30}, {50, 10}, {55, 30}};
    win::Polyline(dc, strokes.data(), int(strokes.size()));
    EXPECT_EQ(Differences(paper, reference), "");
}

TEST_F(LineTest, HugeArrowsDrawInBoundedTime)
{
    const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t size : extremes) {
        SCOPED_TRACE(size);
        line.SetBounds(10, 10, 40, 20);
        line.SetDiagonal(true);
        line.SetArrowStart(true);
        line.SetArrowEnd(true);
        line.SetArrowWidth(size);
        line.SetArrowLength(size);
        for (const bool solid : {false, true}) {
            line.SetArrowSolid(solid);
            Paper paper(64, 64);
            line.Draw(paper.Canvas(), 1, 1, 0, 0);
            EXPECT_GT(paper.Painted(), 0);
        }
    }
}

TEST_F(LineTest, DesignKindsChooseDiagonalAndArrows)
{
    struct Case {
        int kind;
        bool diagonal, start, end;
    };
    const Case cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, false, true},
                          {3, true, true, false}, {4, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TrptLineView made(nullptr, c.kind);
        EXPECT_TRUE(made.DesignMode());
        EXPECT_EQ(made.Diagonal(), c.diagonal);
        EXPECT_EQ(made.ArrowStart(), c.start);
        EXPECT_EQ(made.ArrowEnd(), c.end);
    }
    EXPECT_EQ(line.PreparedFlags(), 1 << report::pfKeep);
}

}  // namespace

#include "report/export/rptExportMatrix.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "report/model/rptReport.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptShapeView.h"
#include "report/model/xml/rptUnicodeUtils.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/export/ExportFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using exporting::TrptIEMatrix;
using exporting::TrptIEMObject;

constexpr report::TrptFrameTypes kLeft = 1 << report::ftLeft;
constexpr report::TrptFrameTypes kTop = 1 << report::ftTop;
constexpr report::TrptFrameTypes kAll = 15;

class MatrixTest : public export_test::ExportTest {
protected:
    MatrixTest() { matrix.ProgressVisible = false; }

    report::TrptMemoView& Memo(double left, double top, double width, double height, const std::string& text = "")
    {
        auto& memo = Own<report::TrptMemoView>();
        memo.SetBounds(left, top, width, height);
        memo.SetText(text);
        return memo;
    }

    template <class T, class... Args>
    T& Own(Args... args)
    {
        views_.push_back(std::make_unique<T>(nullptr, args...));
        return static_cast<T&>(*views_.back());
    }

    // The boundaries as a list, for comparing.
    std::vector<double> Columns() const
    {
        std::vector<double> values;
        for (int i = 0; i < matrix.ColumnTotal(); ++i)
            values.push_back(matrix.GetXPos(i));
        return values;
    }
    std::vector<double> Rows() const
    {
        std::vector<double> values;
        for (int i = 0; i < matrix.RowCount(); ++i)
            values.push_back(matrix.GetYPos(i));
        return values;
    }

    // The records' cell rectangles, each as column, row, columns, rows.
    std::vector<std::vector<int>> Rectangles() const
    {
        std::vector<std::vector<int>> rectangles;
        for (int i = 0; i < matrix.RecordCount(); ++i) {
            int x = 0, y = 0, dx = 0, dy = 0;
            matrix.GetObjectPos(i, x, y, dx, dy);
            rectangles.push_back({x, y, dx, dy});
        }
        return rectangles;
    }

    TrptIEMatrix matrix;

private:
    std::vector<std::unique_ptr<report::TrptView>> views_;
};

TEST_F(MatrixTest, CloseEdgesShareTheHigherBoundary)
{
    matrix.MergeTolerance = 0.5;
    matrix.AddObject(&Memo(10, 10, 50, 20, "a"));
    matrix.AddObject(&Memo(10.3, 30.2, 49.9, 20, "b"));
    matrix.Prepare();
    EXPECT_EQ(Columns(), (std::vector<double>{10.3, 60.2}));
    EXPECT_EQ(Rows(), (std::vector<double>{10, 30.2, 50.2}));
    EXPECT_EQ(Rectangles(), (std::vector<std::vector<int>>{{0, 0, 1, 1}, {0, 1, 1, 1}}));
    EXPECT_EQ(matrix.GetObjectAt(0, 1)->Lines->Strings(0), u"b");
}

// Three overlapping memos worked out by hand: B covers the lower right of A, C lies below A. A is cut into
// a piece for the first row (which takes its text, lying in its upper third) and one for the uncovered part
// of the second; its own record keeps its rectangle and no cell.
TEST_F(MatrixTest, AThreeObjectPage)
{
    matrix.AddObject(&Memo(0, 0, 60, 20, "A"));
    matrix.AddObject(&Memo(40, 10, 60, 30, "B"));
    matrix.AddObject(&Memo(0, 30, 30, 20, "C"));
    matrix.Prepare();
    EXPECT_EQ(Columns(), (std::vector<double>{0, 30, 40, 60, 100}));
    EXPECT_EQ(Rows(), (std::vector<double>{0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(Rectangles(),
              (std::vector<std::vector<int>>{{0, 0, 3, 2}, {2, 1, 2, 3}, {0, 3, 1, 2}, {0, 0, 3, 1}, {0, 1, 2, 1}}));
    const std::vector<std::vector<int>> cells = {
        {3, 3, 3, -1, -1},     //
        {4, 4, 1, 1, -1},      //
        {-1, -1, 1, 1, -1},    //
        {2, -1, 1, 1, -1},     //
        {2, -1, -1, -1, -1},   //
        {-1, -1, -1, -1, -1},  //
    };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(matrix.GetCell(x, y), cells[std::size_t(y)][std::size_t(x)]) << x << "," << y;
    const std::vector<std::u16string> texts = {u"", u"B", u"C", u"A", u""};
    for (int i = 0; i < matrix.RecordCount(); ++i)
        EXPECT_EQ(matrix.GetObjectById(i)->Lines->Text(), texts[std::size_t(i)].empty() ? u"" : texts[std::size_t(i)] + u"\r\n")
            << i;
}

// Equal styles are stored once; the transparent memo over a filled one shows that fill, unless the fill is
// its own font's colour.
TEST_F(MatrixTest, StylesAreKeptOnceAndTransparentMemosShowTheFillBelow)
{
    report::TrptMemoView& filled = Memo(0, 0, 100, 100);
    filled.SetColor(gui::clYellow);
    report::TrptMemoView& over = Memo(0, 0, 100, 50, "over");
    report::TrptMemoView& twin = Memo(0, 50, 100, 50, "twin");
    matrix.AddObject(&filled);
    matrix.AddObject(&over);
    matrix.AddObject(&twin);
    EXPECT_EQ(matrix.GetObjectById(1)->StyleNo, matrix.GetObjectById(2)->StyleNo);
    EXPECT_EQ(matrix.StylesCount(), 2);
    matrix.Prepare();
    EXPECT_EQ(matrix.GetObjectAt(0, 0)->CellStyle->Color, gui::clYellow);
    EXPECT_EQ(matrix.GetObjectAt(0, 0)->Lines->Strings(0), u"over");

    TrptIEMatrix same;
    same.ProgressVisible = false;
    filled.Font()->SetColor(gui::clYellow);
    same.AddObject(&filled);
    same.AddObject(&over);
    over.Font()->SetColor(gui::clYellow);
    same.AddObject(&over);
    same.Prepare();
    EXPECT_EQ(same.GetObjectById(2)->CellStyle->Color, gui::clNone);
}

// A picture whose lower half a later memo covers: the upper half is a piece holding the whole picture and
// the link; the memo fills the lower half; the picture's own record is left without cells. A drawing (a
// picture view holding a metafile) is rendered at the matrix's drawing resolution, which its piece keeps.
TEST_F(MatrixTest, CoveredPicturesAreCutIntoPiecesThatKeepWhatTheyShow)
{
    gui::TMetafile graph;
    graph.SetWidth(100);
    graph.SetHeight(100);
    const struct {
        const char* what;
        bool metafile;
        bool drawing;
    } cases[] = {{"bitmap", false, false}, {"metafile", true, false}, {"drawing at 300 dpi", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool metafile = c.metafile && !c.drawing;
        TrptIEMatrix grid;
        grid.ProgressVisible = false;
        grid.MetafilePictures = c.metafile;
        grid.DrawingDpi = 300;
        report::TrptView* shown = nullptr;
        if (c.drawing) {
            auto& drawing = Own<report::TrptPictureView>();
            drawing.Picture()->Assign(&graph);
            shown = &drawing;
        } else {
            shown = &Own<report::TrptShapeView>(report::skEllipse);
        }
        report::TrptView& picture = *shown;
        picture.SetBounds(0, 0, 100, 100);
        picture.SetURL("https://example.org/pump");
        grid.AddObject(&picture);
        grid.AddObject(&Memo(0, 50, 100, 50, "below"));
        grid.Prepare();
        ASSERT_EQ(grid.RecordCount(), 3);
        const TrptIEMObject* upper = grid.GetObjectAt(0, 0);
        ASSERT_EQ(upper, grid.GetObjectById(2));
        EXPECT_FALSE(upper->HoldsText);
        EXPECT_EQ(upper->URL, "https://example.org/pump");
        if (metafile) {
            EXPECT_FALSE(upper->Drawing->Empty());
            EXPECT_TRUE(grid.GetObjectById(0)->Drawing->Empty());
        } else {
            ASSERT_NE(upper->Picture, nullptr);
            EXPECT_EQ(upper->Picture->Height(), c.drawing ? 316 : 101);
            EXPECT_EQ(upper->PictureDpi, c.drawing ? 300 : 96);
            EXPECT_EQ(grid.GetObjectById(0)->Picture, nullptr);
        }
        EXPECT_EQ(grid.GetObjectById(0)->URL, "");
        EXPECT_EQ(grid.GetObjectAt(0, 1)->Lines->Strings(0), u"below");
        for (int y = 0; y < grid.RowCount(); ++y)
            for (int x = 0; x < grid.ColumnTotal(); ++x)
                EXPECT_NE(grid.GetCell(x, y), 0);
    }
}

TEST_F(MatrixTest, RectanglesBecomeFourLinesOrOneFramedMemo)
{
    auto& empty = Own<report::TrptShapeView>(report::skRectangle);
    empty.SetBounds(10, 10, 80, 40);
    matrix.AddObject(&empty);
    ASSERT_EQ(matrix.RecordCount(), 4);
    const report::TrptFrameTypes sides[] = {kTop, kLeft, kTop, kLeft};
    const double lefts[] = {10, 10, 10, 90};
    const double tops[] = {10, 10, 50, 10};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TrptIEMObject& line = *matrix.GetObjectById(i);
        EXPECT_EQ(line.CellStyle->FrameTyp, sides[i]);
        EXPECT_EQ(line.PosLeft, lefts[i]);
        EXPECT_EQ(line.PosTop, tops[i]);
        EXPECT_EQ(sides[i] == kTop ? line.PosHeight : line.PosWidth, 1);
    }

    TrptIEMatrix filledGrid;
    auto& filled = Own<report::TrptShapeView>(report::skRectangle);
    filled.SetBounds(10, 10, 80, 40);
    filled.SetColor(gui::clAqua);
    filledGrid.AddObject(&filled);
    ASSERT_EQ(filledGrid.RecordCount(), 1);
    const TrptIEMObject& rect = *filledGrid.GetObjectById(0);
    EXPECT_TRUE(rect.HoldsText);
    EXPECT_EQ(rect.CellStyle->FrameTyp, kAll);
    EXPECT_EQ(rect.CellStyle->Color, gui::clAqua);
    EXPECT_EQ(rect.CellStyle->Font->Size(), 1);
}

TEST_F(MatrixTest, AVerticalLineIsAColumnOnePixelWideWithItsLeftSide)
{
    auto& line = Own<report::TrptLineView>();
    line.SetBounds(40, 10, 0, 60);
    matrix.AddObject(&Memo(0, 0, 100, 10, "head"));
    matrix.AddObject(&line);
    matrix.Prepare();
    EXPECT_EQ(Columns(), (std::vector<double>{0, 40, 41, 100}));
    const TrptIEMObject* cell = matrix.GetObjectAt(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellStyle->FrameTyp, kLeft);
    EXPECT_TRUE(cell->HoldsText);
}

TEST_F(MatrixTest, ADropShadowIsTwoStripsBesideTheReducedMemo)
{
    report::TrptMemoView& memo = Memo(10, 10, 100, 50, "shadowed");
    memo.Frame()->DropShadow = true;
    memo.Frame()->ShadowWidth = 4;
    memo.Frame()->ShadowColor = gui::clGray;
    matrix.AddObject(&memo);
    ASSERT_EQ(matrix.RecordCount(), 3);
    struct Expected {
        double left, top, width, height;
    };
    const Expected expected[] = {{10, 10, 96, 46}, {106, 14, 4, 46}, {14, 56, 96, 4}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TrptIEMObject& object = *matrix.GetObjectById(i);
        EXPECT_EQ(object.PosLeft, expected[i].left);
        EXPECT_EQ(object.PosTop, expected[i].top);
        EXPECT_EQ(object.PosWidth, expected[i].width);
        EXPECT_EQ(object.PosHeight, expected[i].height);
        if (i > 0) {
            EXPECT_EQ(object.CellStyle->Color, gui::clGray);
        }
    }
    // The memo is left as it was.
    EXPECT_EQ(memo.Width(), 100);
    EXPECT_TRUE(memo.Frame()->DropShadow);
}

TEST_F(MatrixTest, EmptyRowsGoWhenAskedAndTheRowsBelowMoveUp)
{
    matrix.KeepEmptyRows = false;
    matrix.AddObject(&Memo(0, 0, 50, 10, "top"));
    matrix.AddObject(&Memo(0, 30, 50, 10, "bottom"));
    matrix.Prepare();
    EXPECT_EQ(Rows(), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(matrix.GetObjectAt(0, 1)->Lines->Strings(0), u"bottom");
    int x = 0, y = 0, dx = 0, dy = 0;
    matrix.GetObjectPos(1, x, y, dx, dy);
    EXPECT_EQ(y, 1);
}

TEST_F(MatrixTest, TheBackgroundLiesUnderEverythingAndPagesFollowEachOther)
{
    matrix.FillBackground = true;
    matrix.AddObject(&Memo(20, 20, 50, 10, "page 1"));
    matrix.AddPage(gui::poLandscape, 600, 400, 10, 10, 10, 10);
    matrix.AddObject(&Memo(20, 20, 50, 10, "page 2"));
    matrix.AddPage(gui::poPortrait, 600, 400, 10, 10, 10, 10);
    matrix.Prepare();
    // The memos cut the white record into pieces around them.
    EXPECT_EQ(matrix.GetObjectById(0)->CellStyle->Color, gui::TColor(0xFFFFFF));
    EXPECT_EQ(matrix.GetObjectAt(0, 0)->CellStyle->Color, gui::TColor(0xFFFFFF));
    EXPECT_EQ(matrix.GetObjectAt(1, 1)->Lines->Strings(0), u"page 1");
    EXPECT_EQ(matrix.GetObjectById(2)->PosTop, 50);
    EXPECT_EQ(matrix.GetPageBreak(0), 30);
    EXPECT_EQ(matrix.GetPageOrientation(0), gui::poLandscape);
    EXPECT_EQ(matrix.PagesCount(), 2);
}

// Frames: a side the neighbour draws already goes with MergeFrames, and the pieces of a cut memo keep only
// the sides that lie on the memo's own edges.
TEST_F(MatrixTest, FramesAreDrawnOnceAndPiecesKeepTheirOuterSides)
{
    matrix.MergeFrames = true;
    report::TrptMemoView& left = Memo(0, 0, 50, 20, "left");
    report::TrptMemoView& right = Memo(50, 0, 50, 20, "right");
    left.Frame()->Typ = kAll;
    right.Frame()->Typ = kAll;
    matrix.AddObject(&left);
    matrix.AddObject(&right);
    matrix.Prepare();
    EXPECT_EQ(matrix.GetObjectAt(0, 0)->CellStyle->FrameTyp, kAll);
    EXPECT_EQ(matrix.GetObjectAt(1, 0)->CellStyle->FrameTyp, kAll & ~kLeft);

    TrptIEMatrix cut;
    cut.ProgressVisible = false;
    report::TrptMemoView& framed = Memo(0, 0, 100, 100, "framed");
    framed.Frame()->Typ = kAll;
    cut.AddObject(&framed);
    cut.AddObject(&Memo(50, 0, 50, 100, "cover"));
    cut.Prepare();
    const TrptIEMObject* piece = cut.GetObjectAt(0, 0);
    ASSERT_NE(piece, cut.GetObjectById(0));
    EXPECT_EQ(piece->CellStyle->FrameTyp, kAll & ~(1 << report::ftRight));
    EXPECT_EQ(piece->Lines->Strings(0), u"framed");
}

// A piece keeps a side that lies on the cut memo's edge though the edge's coordinate differs from the
// piece's: merged into a boundary a little further out, or its place plus its size rounding apart from
// the memo's.
TEST_F(MatrixTest, PiecesKeepTheSidesOnTheMemosEdges)
{
    constexpr report::TrptFrameTypes kRight = 1 << report::ftRight;
    struct Bounds {
        double left, top, width, height;
    };
    struct Case {
        const char* name;
        double tolerance;
        Bounds framed, cover;
        std::optional<Bounds> neighbour;
        int column;  // of the piece, in the first row
        report::TrptFrameTypes sides;
    };
    const Case cases[] = {
        {"bottom merged with the next memo's top", 0.5, {0, 0, 100, 100}, {50, 0, 50, 100},
         Bounds{0, 100.3, 100, 20}, 0, kAll & ~kRight},
        {"right edge rounding apart", 0, {3.3, 0, 20.6, 50}, {3.3, 0, 3.3, 50}, std::nullopt, 1, kAll & ~kLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrptIEMatrix grid;
        grid.ProgressVisible = false;
        grid.MergeTolerance = c.tolerance;
        report::TrptMemoView& framed = Memo(c.framed.left, c.framed.top, c.framed.width, c.framed.height, "framed");
        framed.Frame()->Typ = kAll;
        grid.AddObject(&framed);
        grid.AddObject(&Memo(c.cover.left, c.cover.top, c.cover.width, c.cover.height, "cover"));
        if (c.neighbour)
            grid.AddObject(&Memo(c.neighbour->left, c.neighbour->top, c.neighbour->width, c.neighbour->height, "next"));
        grid.Prepare();
        const TrptIEMObject* piece = grid.GetObjectAt(c.column, 0);
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece, grid.GetObjectById(0));
        EXPECT_EQ(int(piece->CellStyle->FrameTyp), int(c.sides));
    }
}

TEST_F(MatrixTest, PreparingShowsElevenStepsWithoutCancel)
{
    report_test::Fakes fakes;
    matrix.ProgressVisible = true;
    matrix.AddObject(&Memo(0, 0, 10, 10, "x"));
    matrix.Prepare();
    ASSERT_GE(fakes.log.calls.size(), 2u);
    EXPECT_EQ(fakes.log.calls[1].rfind("Progress.Start 11 '", 0), 0u) << fakes.log.calls[1];
    EXPECT_EQ(fakes.log.calls[1].substr(fakes.log.calls[1].size() - 3), " 01");
    EXPECT_EQ(std::count(fakes.log.calls.begin(), fakes.log.calls.end(), "Progress.Step"), 11);
    EXPECT_EQ(fakes.log.calls.back(), "Progress.Destroy");
}

TEST_F(MatrixTest, ReadingOutsideTheGridAnswersNothing)
{
    matrix.AddObject(&Memo(0, 0, 10, 10, "x"));
    matrix.Prepare();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {100, 100}})
        EXPECT_EQ(matrix.GetCell(x, y), -1) << x << "," << y;
    EXPECT_EQ(matrix.GetObjectById(1), nullptr);
    EXPECT_EQ(matrix.GetPageBreak(0), 0);
    EXPECT_EQ(matrix.GetPageWidth(5), 0);
    EXPECT_EQ(matrix.GetPageOrientation(-1), gui::poPortrait);
    EXPECT_EQ(matrix.GetStyleById(7), nullptr);
}

TEST_F(MatrixTest, AnchorsBecomeTheirPageAndOemTextTheAnsiText)
{
    report_test::Fakes fakes;
    report::TrptReport report(nullptr);
    matrix.OwnerReport = &report;
    report::TrptMemoView& link = Memo(0, 0, 10, 10, "see");
    link.SetURL("#results");
    matrix.AddObject(&link);
    EXPECT_EQ(matrix.GetObjectById(0)->URL, "@1");
    EXPECT_EQ(fakes.log.calls.back(), "Pages.GetAnchorPage results");

    report::TrptMemoView& oem = Memo(0, 20, 10, 10);
    oem.Font()->SetCharset(255);
    oem.SetText(std::string("\x84", 1));
    matrix.AddObject(&oem);
    EXPECT_EQ(rtl::WideToAnsi(matrix.GetObjectById(1)->Lines->Strings(0)), report::rptOemToAnsiStr("\x84"));
}

// With empty rows gone the pages' ends move up with the rows below them, so each page still ends at its own
// last row: here a 20-pixel gap opens each of the second and third pages.
TEST_F(MatrixTest, EmptyRowsGoAndThePageEndsMoveUpWithTheRows)
{
    matrix.KeepEmptyRows = false;
    for (const char* text : {"page 1", "page 2", "page 3"}) {
        matrix.AddObject(&Memo(0, 20, 50, 30, text));
        matrix.AddPage(gui::poPortrait, 600, 400, 10, 10, 10, 10);
    }
    matrix.Prepare();
    // Before: rows at 20, 50, 70, 100, 120, 150 with page ends at 50, 100 and 150; the gaps 50-70 and
    // 100-120 go.
    EXPECT_EQ(Rows(), (std::vector<double>{20, 50, 80, 110}));
    const std::vector<double> ends = {matrix.GetPageBreak(0), matrix.GetPageBreak(1), matrix.GetPageBreak(2)};
    EXPECT_EQ(ends, (std::vector<double>{50, 80, 110}));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(matrix.GetObjectAt(0, row)->Lines->Strings(0), u"page " + std::u16string(1, char16_t(u'1' + row)));
}

// A rectangle that spans a deleted row loses it, as only one that holds no cell can: a zero-width memo
// beside the rows keeps within the grid.
TEST_F(MatrixTest, ADeletedRowLeavesTheRectanglesThatSpanIt)
{
    matrix.KeepEmptyRows = false;
    matrix.AddObject(&Memo(0, 0, 50, 10, "top"));
    matrix.AddObject(&Memo(60, 0, 0, 40, "no width"));
    matrix.AddObject(&Memo(0, 30, 50, 10, "bottom"));
    matrix.Prepare();
    EXPECT_EQ(Rows(), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(Rectangles(), (std::vector<std::vector<int>>{{0, 0, 1, 1}, {2, 0, 0, 2}, {0, 1, 1, 1}}));
}

// Bounds that are no numbers leave the object out; far-off ones are held within a million pixels.
TEST_F(MatrixTest, BoundsThatAreNoNumbersOrFarOff)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double left, top, width, height;
        std::vector<double> columns;  // empty: the object is left out
        std::vector<double> rows;
    };
    const Case cases[] = {
        {kNaN, 0, 10, 10, {}, {}},
        {0, kInfinity, 10, 10, {}, {}},
        {0, 0, -kInfinity, 10, {}, {}},
        {0, 0, 10, kNaN, {}, {}},
        {5e9, 10, 1e12, 20, {1e6, 2e6}, {10, 30}},
        {-5e9, -3e7, 10, -1e9, {0, 10}, {-1e6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.top << "," << c.width << "," << c.height);
        TrptIEMatrix grid;
        grid.ProgressVisible = false;
        report::TrptMemoView& memo = Memo(0, 0, 1, 1, "far");
        memo.SetBounds(c.left, c.top, c.width, c.height);
        grid.AddObject(&memo);
        EXPECT_EQ(grid.RecordCount(), c.columns.empty() ? 0 : 1);
        grid.Prepare();
        std::vector<double> columns, rows;
        for (int i = 0; i < grid.ColumnTotal(); ++i)
            columns.push_back(grid.GetXPos(i));
        for (int i = 0; i < grid.RowCount(); ++i)
            rows.push_back(grid.GetYPos(i));
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
    }
}

// More than 50 million cells are refused before the cell array is made; the grid can be cleared and used
// again.
TEST_F(MatrixTest, AGridTooLargeIsRefused)
{
    // 3,600 one-pixel memos on a diagonal, three pixels apart: 7,200 boundaries each way.
    for (int i = 0; i < 3600; ++i)
        matrix.AddObject(&Memo(3.0 * i, 3.0 * i, 1, 1, "x"));
    try {
        matrix.Prepare();
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Export grid too large (7200 x 7200 cells)");
    }
    matrix.Clear();
    matrix.AddObject(&Memo(0, 0, 10, 10, "x"));
    matrix.Prepare();
    EXPECT_EQ(matrix.GetCell(0, 0), 0);
}

}  // namespace

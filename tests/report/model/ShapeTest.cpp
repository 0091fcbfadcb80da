// Shapes on a white bitmap. Each is compared with the same outline drawn straight through GDI at the
// points the shape's geometry gives (device rectangle X, Y, X1, Y1, width DX and height DY).

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Shapes.h"
#include "platform/rtl/Numbers.h"
#include "report/model/views/rptShapeView.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using report::TrptShapeView;
using report_test::Differences;
using report_test::Paper;

// The device rectangle of a shape at (10, 10), 100 x 50, scale 1.
constexpr int X = 10, Y = 10, X1 = 110, Y1 = 60, DX = 100, DY = 50;

// Draws on a reference sheet with a black pen of that width (none: a null pen) and a brush of that
// colour (clNone: none).
class Reference {
public:
    // The sheet has to be as large as the one Compare draws on. A pen width of 0 stands for no
    // outline, not for GDI's thinnest pen.
    Reference(int penWidth, gui::TColor fill) : paper_(160, 90)
    {
        dc_ = paper_.DC();
        pen_ = penWidth > 0 ? win::CreatePen(win::PS_SOLID, penWidth, 0) : win::HPEN(win::GetStockObject(win::NULL_PEN));
        brush_ = fill == gui::clNone ? win::HBRUSH(win::GetStockObject(win::NULL_BRUSH))
                                     : win::CreateSolidBrush(gui::ColorToRGB(fill));
        // The objects selected before are kept, because the destructor needs them to free the pen
        // and the brush.
        oldPen_ = win::SelectObject(dc_, pen_);
        oldBrush_ = win::SelectObject(dc_, brush_);
    }
    // The old objects go back first, since GDI does not delete a pen or brush that is still
    // selected into a device context. The body runs before paper_ is destroyed, so dc_ is still
    // valid here.
    ~Reference()
    {
        win::SelectObject(dc_, oldPen_);
        win::SelectObject(dc_, oldBrush_);
        win::DeleteObject(pen_);
        win::DeleteObject(brush_);
    }
    win::HDC DC() const { return dc_; }
    Paper& Sheet() { return paper_; }

private:
    Paper paper_;
    win::HDC dc_;
    win::HPEN pen_;
    win::HBRUSH brush_;
    win::HGDIOBJ oldPen_;
    win::HGDIOBJ oldBrush_;
};

// GDI joins the last point to the first, so the points need not repeat the start.
void Polygon(win::HDC dc, std::vector<win::POINT> points)
{
    win::Polygon(dc, points.data(), int(points.size()));
}

// LineTo leaves out the end point, so the direction matters: from (10, 10) to (110, 60) the pixel
// at (110, 60) is not drawn by the line.
void Line(win::HDC dc, int x1, int y1, int x2, int y2)
{
    win::MoveToEx(dc, x1, y1, nullptr);
    win::LineTo(dc, x2, y2);
}

class ShapeTest : public report_test::ReportTest {
protected:
    // These bounds have to agree with the constants above: 10 + 100 gives X1 = 110 and 10 + 50
    // gives Y1 = 60.
    ShapeTest() { shape.SetBounds(10, 10, 100, 50); }

    // Draws the shape at scale 1 without an offset on a fresh sheet, so cases in a loop do not
    // draw over each other. An empty result means the sheets are equal.
    std::string Compare(Reference& reference)
    {
        Paper paper(160, 90);
        shape.Draw(paper.Canvas(), 1, 1, 0, 0);
        return Differences(paper, reference.Sheet());
    }

    TrptShapeView shape{nullptr};
};

TEST_F(ShapeTest, EachKindDrawsItsOutline)
{
    struct Case {
        const char* name;
        report::TrptShapeKind kind;
        std::function<void(win::HDC)> draw;
    };
    // GDI leaves out the right and bottom edges of the rectangle it is given, hence X1 + 1 and Y1
    // + 1. Without a curve set, the corner is a quarter of the shorter side: 50 / 4 gives 12 in
    // whole pixels. The triangle's tip is at (60, 10).
    const Case cases[] = {
        {"rectangle", report::skRectangle, [](win::HDC dc) { win::Rectangle(dc, X, Y, X1 + 1, Y1 + 1); }},
        {"round rectangle", report::skRoundRectangle,
         [](win::HDC dc) { win::RoundRect(dc, X, Y, X1 + 1, Y1 + 1, std::min(DX, DY) / 4, std::min(DX, DY) / 4); }},
        {"ellipse", report::skEllipse, [](win::HDC dc) { win::Ellipse(dc, X, Y, X1 + 1, Y1 + 1); }},
        {"triangle", report::skTriangle, [](win::HDC dc) { Polygon(dc, {{X1, Y1}, {X, Y1}, {X + DX / 2, Y}, {X1, Y1}}); }},
        {"diamond", report::skDiamond,
         [](win::HDC dc) { Polygon(dc, {{X + DX / 2, Y}, {X1, Y + DY / 2}, {X + DX / 2, Y1}, {X, Y + DY / 2}}); }},
        {"rising diagonal", report::skDiagonal1, [](win::HDC dc) { Line(dc, X, Y1, X1, Y); }},
        {"falling diagonal", report::skDiagonal2, [](win::HDC dc) { Line(dc, X, Y, X1, Y1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shape.SetShape(c.kind);
        Reference reference(1, gui::clNone);
        c.draw(reference.DC());
        EXPECT_EQ(Compare(reference), "");
    }
}

TEST_F(ShapeTest, CurveSetsTheCornerInTensOfPixels)
{
    shape.SetShape(report::skRoundRectangle);
    // A curve of 2 gives corners of 20 pixels in place of the 12 that come from the shape's size.
    shape.SetCurve(2);
    Reference reference(1, gui::clNone);
    win::RoundRect(reference.DC(), X, Y, X1 + 1, Y1 + 1, 20, 20);
    EXPECT_EQ(Compare(reference), "");
}

// The second outline of a double frame moves in by the shape's own amounts, in frame widths (here 2).
TEST_F(ShapeTest, DoubleFrameDrawsASecondOutlineInside)
{
    shape.Frame()->SetStyle(report::fsDouble);
    shape.Frame()->SetWidth(2);
    struct Case {
        const char* name;
        report::TrptShapeKind kind;
        std::function<void(win::HDC, int x, int y, int x1, int y1, int dx, int dy)> draw;
        int left, top, width, height;
    };
    auto rectangle = [](win::HDC dc, int x, int y, int x1, int y1, int, int) { win::Rectangle(dc, x, y, x1 + 1, y1 + 1); };
    auto triangle = [](win::HDC dc, int x, int y, int x1, int y1, int dx, int) {
        Polygon(dc, {{x1, y1}, {x, y1}, {x + dx / 2, y}, {x1, y1}});
    };
    auto diamond = [](win::HDC dc, int x, int y, int x1, int y1, int dx, int dy) {
        Polygon(dc, {{x + dx / 2, y}, {x1, y + dy / 2}, {x + dx / 2, y1}, {x, y + dy / 2}});
    };
    // The last four numbers are pixels added to left, top, width and height. With a frame of 2,
    // the rectangle moves in by two frame widths on each side: 4 at the left and 8 off the width.
    // The triangle needs more room at its slanting sides, four widths at the left and top.
    const Case cases[] = {
        {"rectangle", report::skRectangle, rectangle, 4, 4, -8, -8},
        {"triangle", report::skTriangle, triangle, 8, 8, -16, -12},
        {"diamond", report::skDiamond, diamond, 6, 6, -12, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shape.SetShape(c.kind);
        Reference reference(2, gui::clNone);
        c.draw(reference.DC(), X, Y, X1, Y1, DX, DY);
        // For the triangle this gives x = 18, y = 18, dx = 84 and dy = 38, so the inner one ends
        // at (102, 56). Its tip is at 18 + 42 = 60, right below the outer tip.
        const int x = X + c.left, y = Y + c.top, dx = DX + c.width, dy = DY + c.height;
        c.draw(reference.DC(), x, y, x + dx, y + dy, dx, dy);
        EXPECT_EQ(Compare(reference), "");
        // Drawing the second outline must leave no trace in the shape: a changed style or size
        // would spoil the next case and every later drawing.
        EXPECT_EQ(shape.Frame()->Style(), report::fsDouble);
        EXPECT_EQ(shape.Left(), 10);
        EXPECT_EQ(shape.Width(), 100);
    }
}

TEST_F(ShapeTest, NoFrameColourDrawsNoOutline)
{
    shape.Frame()->SetColor(gui::clNone);
    shape.SetColor(gui::clYellow);
    // With a null pen GDI fills one pixel less in width and height, so the reference has to use it
    // too instead of a yellow pen.
    Reference reference(0, gui::clYellow);
    win::Rectangle(reference.DC(), X, Y, X1 + 1, Y1 + 1);
    EXPECT_EQ(Compare(reference), "");
}

TEST_F(ShapeTest, OnlyTheKindIsAddedToTheViewsDifferences)
{
    // An untouched shape serves as the ancestor. All four bounds differ from its own, so each of
    // them is written.
    TrptShapeView original(nullptr);
    EXPECT_EQ(shape.PreparedFlags(), 1 << report::pfKeep);
    shape.SetShape(report::skEllipse);
    shape.SetLeft(12);
    // The kind is written as a number, 2 for the ellipse, after the bounds that every view may
    // write.
    EXPECT_EQ(shape.DiffToXML(original), " l=\"12\" t=\"10\" w=\"100\" h=\"50\" Shape=\"2\"");
}

}  // namespace

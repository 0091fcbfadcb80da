// A view's background and frame on a white bitmap: every expected pixel is worked out here from the
// device rectangle's formulas, at scale 1 and at scale 2 with an offset.

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/rtl/Numbers.h"
#include "report/model/views/rptView.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

using report::TrptView;
using report_test::Differences;
using report_test::Mark;
using report_test::Paper;
using report_test::Pixels;

constexpr report::TrptFrameTypes kAllSides =
    1 << report::ftLeft | 1 << report::ftRight | 1 << report::ftTop | 1 << report::ftBottom;

struct Placement {
    double scale;
    double offsetX;
    double offsetY;
};
const Placement kPlacements[] = {{1, 0, 0}, {2, 5, 7}};

// The view's device rectangle: the page rectangle (10, 10) .. (110, 60) at the scale, less the shadow.
struct Device {
    int left, top, right, bottom;
};
Device DeviceOf(const Placement& p, double shadow = 0)
{
    auto round = [](double v) { return int(rtl::Round(v)); };
    return {round(p.offsetX + p.scale * 10), round(p.offsetY + p.scale * 10),
            round(p.offsetX + p.scale * 110) - round(p.scale * shadow),
            round(p.offsetY + p.scale * 60) - round(p.scale * shadow)};
}

// One-pixel solid sides: the left and right columns stop above the bottom row, the top row short of the
// right column, the bottom row reaches it.
void MarkSolidFrame(Pixels& pixels, const Device& d, gui::TColor color)
{
    Mark(pixels, d.left, d.top, d.left, d.bottom - 1, color);
    Mark(pixels, d.right, d.top, d.right, d.bottom - 1, color);
    Mark(pixels, d.left, d.top, d.right - 1, d.top, color);
    Mark(pixels, d.left, d.bottom, d.right, d.bottom, color);
}

// The two strips of a shadow of width s device pixels: s one-pixel lines from -(s div 2) about a line
// s div 2 beyond the right (bottom) edge, the right one from s below the top, the bottom one from s
// right of the left edge to s beyond the right.
void MarkShadow(Pixels& pixels, const Device& d, int s, int t, gui::TColor color)
{
    Mark(pixels, d.right + s / 2 - s / 2, d.top + s, d.right + s / 2 + (s % 2 == 0 ? s / 2 - 1 : s / 2),
         d.bottom - 1, color);
    Mark(pixels, d.left + t, d.bottom + t / 2 - t / 2, d.right + t - 1,
         d.bottom + t / 2 + (t % 2 == 0 ? t / 2 - 1 : t / 2), color);
}

class FrameTest : public report_test::ReportTest {
protected:
    FrameTest() { view.SetBounds(10, 10, 100, 50); }

    void Draw(Paper& paper, const Placement& p) { view.Draw(paper.Canvas(), p.scale, p.scale, p.offsetX, p.offsetY); }

    TrptView view{nullptr};
};

TEST_F(FrameTest, SolidSidesAndShadowsFallOnTheDeviceRectangle)
{
    struct Case {
        const char* name;
        report::TrptFrameTypes typ;
        double width;  // in device pixels at every scale
        bool shadow;
        bool frameDrawn;
    };
    const Case cases[] = {
        {"four sides", kAllSides, 1, false, true},
        {"four sides and a shadow", kAllSides, 1, true, true},
        {"only the shadow without sides", 0, 1, true, false},
        {"only the shadow at width 0", kAllSides, 0, true, false},
    };
    for (const Placement& p : kPlacements) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(p.scale));
            view.Frame()->Typ = c.typ;
            view.Frame()->SetWidth(c.width / p.scale);
            view.Frame()->DropShadow = c.shadow;
            view.Frame()->ShadowColor = gui::clRed;
            Paper paper(260, 160);
            Draw(paper, p);

            const Device d = DeviceOf(p, c.shadow ? 4 : 0);
            EXPECT_EQ(view.DevLeft(), d.left);
            EXPECT_EQ(view.DevRight(), d.right);
            EXPECT_EQ(view.DevWidth(), d.right - d.left);
            EXPECT_EQ(view.DevHeight(), d.bottom - d.top);
            Pixels expected;
            if (c.shadow) {
                const int s = int(rtl::Round(4 * p.scale));
                MarkShadow(expected, d, s, s, gui::clRed);
            }
            if (c.frameDrawn)
                MarkSolidFrame(expected, d, gui::clBlack);
            EXPECT_EQ(Differences(paper, expected), "");
        }
    }
}

TEST_F(FrameTest, SidesTakeTheirOwnLines)
{
    view.Frame()->Typ = 1 << report::ftLeft | 1 << report::ftBottom;
    view.Frame()->LeftLine()->Color = gui::clRed;
    view.Frame()->BottomLine()->Color = gui::clBlue;
    Paper paper(200, 100);
    Draw(paper, kPlacements[0]);
    const Device d = DeviceOf(kPlacements[0]);
    Pixels expected;
    Mark(expected, d.left, d.top, d.left, d.bottom - 1, gui::clRed);
    Mark(expected, d.left, d.bottom, d.right, d.bottom, gui::clBlue);
    EXPECT_EQ(Differences(paper, expected), "");
}

// Double sides: with neighbours the outer stroke reaches d past each corner and the inner one stops d
// short of it; without them both run the side's length. Drawn here with the two-pixel pen of the
// frame's width straight through GDI.
TEST_F(FrameTest, DoubleSidesReachPastCornersOutsideAndStopShortInside)
{
    view.Frame()->SetStyle(report::fsDouble);
    view.Frame()->SetWidth(2);
    const Device d = DeviceOf(kPlacements[0]);
    const int g = 2;
    struct Case {
        const char* name;
        report::TrptFrameTypes typ;
    };
    const Case cases[] = {{"alone", 1 << report::ftLeft}, {"with neighbours", kAllSides}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.Frame()->Typ = c.typ;
        Paper paper(200, 100);
        Draw(paper, kPlacements[0]);

        Paper reference(200, 100);
        const win::HDC dc = reference.DC();
        const win::HPEN pen = win::CreatePen(win::PS_SOLID, 2, 0);
        const win::HGDIOBJ old = win::SelectObject(dc, pen);
        auto line = [dc](int x1, int y1, int x2, int y2) {
            win::MoveToEx(dc, x1, y1, nullptr);
            win::LineTo(dc, x2, y2);
        };
        const bool all = c.typ == kAllSides;
        const int n = all ? g : 0;
        // Left (its top one higher for a two-pixel pen): outer from above to below, inner within.
        line(d.left - g, d.top - 1 - n, d.left - g, d.bottom + n);
        line(d.left + g, d.top - 1 + n, d.left + g, d.bottom - n);
        if (all) {
            line(d.right - g, d.top + g, d.right - g, d.bottom - g);
            line(d.right + g, d.top - g, d.right + g, d.bottom + g);
            line(d.left - g, d.top - g, d.right + g, d.top - g);
            line(d.left + g, d.top + g, d.right - g, d.top + g);
            line(d.left + g, d.bottom - g, d.right - g, d.bottom - g);
            line(d.left - g, d.bottom + g, d.right + g, d.bottom + g);
        }
        win::SelectObject(dc, old);
        win::DeleteObject(pen);
        EXPECT_EQ(Differences(paper, reference), "");
    }
}

TEST_F(FrameTest, DashedSideOfWidthThreeIsThreeDashedLines)
{
    view.Frame()->SetStyle(report::fsDash);
    view.Frame()->SetWidth(3);
    view.Frame()->Typ = 1 << report::ftTop;
    Paper paper(200, 100);
    Draw(paper, kPlacements[0]);
    const Device d = DeviceOf(kPlacements[0]);
    // A one-pixel dashed pen: 18 on, 6 off, from the start of each line.
    Pixels expected;
    for (int offset = -1; offset <= 1; ++offset)
        for (int x = d.left; x < d.right; ++x)
            if ((x - d.left) % 24 < 18)
                expected[{x, d.top + offset}] = gui::clBlack;
    EXPECT_EQ(Differences(paper, expected), "");
}

TEST_F(FrameTest, AltDotSideIsRoundDotsEveryTwoWidths)
{
    view.Frame()->SetStyle(report::fsAltDot);
    view.Frame()->SetWidth(4);
    view.Frame()->Typ = 1 << report::ftTop;
    Paper paper(200, 100);
    Draw(paper, kPlacements[0]);
    const Device d = DeviceOf(kPlacements[0]);
    for (int x = d.left; x + 4 < d.right; x += 8) {
        SCOPED_TRACE(x);
        EXPECT_EQ(paper.At(x, d.top), gui::clBlack);
        EXPECT_EQ(paper.At(x + 4, d.top), gui::clWhite);
        EXPECT_EQ(paper.At(x, d.top + 4), gui::clWhite);
    }
}

// A dotted side wider than any geometric pen the system makes (32767 device pixels) is drawn dot by dot:
// the first dot of the top side, d wide from d div 2 before the side's start, covers this paper in the
// line's colour, where the side drew nothing at all.
TEST_F(FrameTest, DotsWiderThanAnyPenAreDrawnOneByOne)
{
    for (const report::TrptFrameStyle style : {report::fsAltDot, report::fsSquare}) {
        SCOPED_TRACE(style == report::fsAltDot ? "round dots" : "squares");
        view.Frame()->SetStyle(style);
        view.Frame()->SetColor(gui::clRed);
        view.Frame()->SetWidth(40000);
        view.Frame()->Typ = 1 << report::ftTop;
        Paper paper(200, 100);
        Draw(paper, kPlacements[0]);
        const Device d = DeviceOf(kPlacements[0]);
        for (const auto& [x, y] : {std::pair{d.left, d.top}, {d.right, d.top}, {0, 0}, {199, 99}, {d.left, d.bottom}})
            EXPECT_EQ(paper.At(x, y), gui::clRed) << x << ", " << y;
    }
}

TEST_F(FrameTest, HatchLiesOverTheColourInTheFrameColour)
{
    view.SetColor(gui::clYellow);
    view.SetBrushStyle(gui::bsCross);
    view.Frame()->SetColor(gui::clRed);
    Paper paper(200, 100);
    Draw(paper, kPlacements[0]);
    const Device d = DeviceOf(kPlacements[0]);
    Pixels expected;
    Mark(expected, d.left, d.top, d.right - 1, d.bottom - 1, gui::clYellow);
    for (int y = d.top; y <= d.bottom; ++y)
        for (int x = d.left; x <= d.right; ++x)
            if (x % 8 == 0 || y % 8 == 0)
                expected[{x, y}] = gui::clRed;
    EXPECT_EQ(Differences(paper, expected), "");

    // A clear brush has no hatch: only the colour.
    view.SetBrushStyle(gui::bsClear);
    Paper clear(200, 100);
    Draw(clear, kPlacements[0]);
    Pixels filled;
    Mark(filled, d.left, d.top, d.right - 1, d.bottom - 1, gui::clYellow);
    EXPECT_EQ(Differences(clear, filled), "");
}

// Whatever a template holds, drawing ends in bounded time with no undefined conversion.
TEST_F(FrameTest, WildGeometryDrawsWithinTheClip)
{
    struct Case {
        const char* name;
        double left, width, frameWidth;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"far left", 1e300, 100, 1},
        {"not a number", nan, nan, 1},
        {"enormous frame", 10, 100, 1e9},
        {"negative width", 10, -1e12, 3},
    };
    for (const Case& c : cases) {
        for (const report::TrptFrameStyle style :
             {report::fsSolid, report::fsDash, report::fsDouble, report::fsAltDot, report::fsSquare}) {
            SCOPED_TRACE(std::string(c.name) + ", style " + std::to_string(style));
            view.SetBounds(c.left, 10, c.width, 50);
            view.SetColor(gui::clYellow);
            view.SetBrushStyle(gui::bsDiagCross);
            view.Frame()->SetWidth(c.frameWidth);
            view.Frame()->SetStyle(style);
            view.Frame()->Typ = kAllSides;
            view.Frame()->DropShadow = true;
            view.Frame()->ShadowWidth = c.frameWidth;
            Paper paper(64, 64);
            Draw(paper, kPlacements[1]);
            EXPECT_LE(std::abs(view.DevRight()), 1 << 27);
        }
    }
}

}  // namespace

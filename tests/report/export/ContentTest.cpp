/*
 * Draws single report objects on one PDF page and compares the operators that reach the content
 * stream with the expected text. The fixture holds the file and the page, and its helper returns
 * just the bytes the latest object added, so one test can draw several objects in turn. The line
 * cap in force and the fonts of the document carry over from one object to the next, which makes
 * the order of drawing part of some expectations. Coordinates are points, 0.75 to a report pixel,
 * and count upwards from the foot of the page where the report counts downwards from its top.
 */
#include "report/export/rptPDFPage.h"

#include "platform/gui/graphics/Font.h"
#include "report/export/rptPDFFile.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptShapeView.h"
#include "tests/report/export/ExportFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using exporting::TrptPDFFile;

// The operators one object adds to an A4 page without margins (y = 841.89 - 0.75 y).
class PdfContentTest : public export_test::ExportTest {
protected:
    PdfContentTest() : file_(false, {}), page_(file_.AddPage(paper_)) {}

    // Notes the stream's size, draws, flushes what the page still holds back, then reads from the
    // old end to the new one. Reading up to the end also leaves the position there, so the next
    // object is appended.
    std::string Added(report::TrptView& view)
    {
        rtl::TStream& stream = file_.ContentStream();
        const std::int64_t before = stream.Size();
        page_.AddObject(view);
        page_.FlushContent();
        std::string bytes(std::size_t(stream.Size() - before), '\0');
        stream.SetPosition(before);
        stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
        return bytes;
    }

    // Splits at each CR LF; a rest without a line end is dropped, so the result suits text
    // operators and not the bytes of a picture.
    static std::vector<std::string> Lines(const std::string& content)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(content.substr(start, end - start));
        return lines;
    }

    // Members are built in this order: the page is made by the file from the paper, so both must
    // stand before the reference to it.
    report::TrptReportPage paper_{nullptr};
    TrptPDFFile file_;
    exporting::TrptPDFPage& page_;
};

// The inverse of Lines: each line gets its CR LF, the last one too, and no lines give an empty
// string.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A TColor holds red in its lowest byte: 0x804020 is red 0x20, green 0x40, blue 0x80, and 32/255,
// 64/255 and 128/255 give 0.13, 0.25 and 0.50. Black and white have a short form without decimals.
TEST_F(PdfContentTest, ColourTexts)
{
    struct Case {
        gui::TColor color;
        const char* text;
    };
    // The colour given twice running and the black that returns at the end must read the same
    // whatever was asked before; clBtnFace is a system colour that has to be resolved to its RGB
    // value first.
    const Case cases[] = {
        {0, "0 0 0"},
        {0xFFFFFF, "1 1 1"},
        {0x0000FF, "1.00 0.00 0.00"},
        {0x804020, "0.13 0.25 0.50"},
        {0x804020, "0.13 0.25 0.50"},
        {gui::clBtnFace, "0.83 0.82 0.78"},
        {0, "0 0 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page_.PdfColorText(c.color), c.text) << std::hex << c.color;
}

// The top edge at pixel 20 lies at 841.89 - 15 = 826.89, the bottom edge at pixel 60 at 841.89 -
// 45 = 796.89. A rectangle is given by its lower left corner and its size.
TEST_F(PdfContentTest, LinesRectanglesAndDiagonals)
{
    report::TrptLineView line{nullptr};
    line.SetBounds(40, 20, 80, 0);
    line.Frame()->SetColor(0x0000FF);
    line.Frame()->SetWidth(2);
    // Lines reach half their width past their ends, as the report draws them.
    EXPECT_EQ(Added(line), Joined({"1.00 0.00 0.00 RG", "1.50 w", "2 J", "30.00 826.89 m", "90.00 826.89 l", "S"}));

    report::TrptShapeView filled{nullptr, report::skRectangle};
    filled.SetBounds(40, 20, 80, 40);
    filled.SetColor(0xFFFFFF);
    EXPECT_EQ(Added(filled), Joined({"0 0 0 RG", "0.75 w", "1 1 1 rg", "30.00 796.89 ", "60.00 30.00 re", "B"}));

    // Without a colour of its own the shape is only stroked (S), where the filled one is filled
    // and stroked (B).
    report::TrptShapeView empty{nullptr, report::skRectangle};
    empty.SetBounds(40, 20, 80, 40);
    EXPECT_EQ(Lines(Added(empty)).back(), "S");

    // The line above left the projecting cap (2 J) in force, so the first diagonal has to set 0 J,
    // and the second finds it set and writes none. Swapping the drawings would change both texts.
    // On the page the first diagonal climbs to the right, the second falls.
    report::TrptShapeView down{nullptr, report::skDiagonal1};
    down.SetBounds(40, 20, 80, 40);
    EXPECT_EQ(Added(down), Joined({"0 0 0 RG", "0.75 w", "0 J", "30.00 796.89 m", "90.00 826.89 l", "S"}));
    report::TrptShapeView up{nullptr, report::skDiagonal2};
    up.SetBounds(40, 20, 80, 40);
    EXPECT_EQ(Added(up), Joined({"0 0 0 RG", "0.75 w", "30.00 826.89 m", "90.00 796.89 l", "S"}));
}

// The barbs of an arrowhead: their middle lies on the line at the arrow's length from the tip, each barb
// at half its width from that middle, across the line.
TEST_F(PdfContentTest, ArrowheadsSitOnTheLine)
{
    struct Case {
        const char* name;
        double width, height;
        bool start;
    };
    // Upright, level and nearly upright lines are listed because a barb worked out from the line's
    // slope would divide by zero or lose precision there.
    const Case cases[] = {
        {"diagonal end", 40, 30, false}, {"diagonal start", 40, 30, true}, {"vertical end", 0, 100, false},
        {"vertical start", 0, 100, true}, {"horizontal end", 100, 0, false}, {"steep end", 3, 100, false},
    };
    for (const Case& c : cases) {
        report::TrptLineView line{nullptr};
        line.SetBounds(10, 20, c.width, c.height);
        line.SetArrowLength(20);
        line.SetArrowWidth(5);
        line.SetArrowSolid(false);
        (c.start ? line.SetArrowStart(true) : line.SetArrowEnd(true));
        const std::vector<std::string> lines = Lines(Added(line));
        // The points below are picked by index, so the count must be right first: 2 and 3 are the
        // line's two ends, 5 to 7 the first barb, the tip and the second barb, 8 the stroke.
        ASSERT_EQ(lines.size(), 9u) << c.name;
        // Reads the two numbers in front of the operator and leaves the operator itself unread.
        const auto point = [&](int i) {
            std::istringstream in(lines[std::size_t(i)]);
            double x, y;
            in >> x >> y;
            return std::pair{x, y};
        };
        const auto [sx, sy] = point(2);
        const auto [ex, ey] = point(3);
        const auto [b1x, b1y] = point(5);
        const auto [tx, ty] = point(6);
        const auto [b2x, b2y] = point(7);
        const double tipX = c.start ? sx : ex, tipY = c.start ? sy : ey;
        EXPECT_NEAR(tx, tipX, 0.01) << c.name;
        EXPECT_NEAR(ty, tipY, 0.01) << c.name;
        const double mx = (b1x + b2x) / 2, my = (b1y + b2y) / 2;
        const double lineLength = std::hypot(ex - sx, ey - sy);
        // On the segment, 15 points from the tip towards the other end.
        EXPECT_NEAR(std::hypot(mx - tipX, my - tipY), 15, 0.05) << c.name;
        // The cross product divided by the line's length is the distance of the barbs' middle from
        // the line, in points.
        const double cross = ((ex - sx) * (my - sy) - (ey - sy) * (mx - sx)) / lineLength;
        EXPECT_NEAR(cross, 0, 0.05) << c.name;
        // The distance alone would also accept a head beyond the tip; a positive dot product puts
        // the middle on the side of the line's other end.
        const double along = ((mx - tipX) * ((c.start ? ex : sx) - tipX) + (my - tipY) * ((c.start ? ey : sy) - tipY));
        EXPECT_GT(along, 0) << c.name;
        // The arrow width of 5 pixels counts to each side: 3.75 points from the middle, 7.5 from
        // barb to barb.
        EXPECT_NEAR(std::hypot(b1x - mx, b1y - my), 3.75, 0.05) << c.name;
        // The dot product is zero for a barb square to the line. It grows with the line's length,
        // so the tolerance does too, which allows 0.1 point of slant whatever the length.
        EXPECT_NEAR((b1x - mx) * (ex - sx) + (b1y - my) * (ey - sy), 0, 0.1 * lineLength) << c.name;
        EXPECT_EQ(lines[8], "S") << c.name;
    }
}

// The head is a closed path, filled and stroked by one operator (b), and its fill takes the
// frame's green; the round join (1 j) is set before it. Only the end of the content is compared.
TEST_F(PdfContentTest, SolidArrowIsFilledInTheFrameColour)
{
    report::TrptLineView line{nullptr};
    line.SetBounds(10, 20, 0, 100);
    line.Frame()->SetColor(0x00FF00);
    line.SetArrowEnd(true);
    line.SetArrowSolid(true);
    const std::vector<std::string> lines = Lines(Added(line));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"1 j", "0.00 1.00 0.00 rg", "b"}));
}

TEST_F(PdfContentTest, FramesBySides)
{
    using report::ftBottom, report::ftLeft, report::ftRight, report::ftTop;
    struct Case {
        report::TrptFrameTypes sides;
        std::vector<std::string> paths;
    };
    // Four sides make one closed path (s), whose corners meet by themselves. Fewer sides are
    // stroked one by one, bottom before left, with projecting caps (2 J) that fill the corner
    // where two of them meet.
    const Case cases[] = {
        {(1 << ftLeft) | (1 << ftRight) | (1 << ftTop) | (1 << ftBottom),
         {"30.00 826.89 m", "90.00 826.89 l", "90.00 796.89 l", "30.00 796.89 l", "30.00 826.89 l", "s"}},
        {1 << ftTop, {"2 J", "30.00 826.89 m", "90.00 826.89 l", "S"}},
        {(1 << ftLeft) | (1 << ftBottom),
         {"2 J", "30.00 796.89 m", "90.00 796.89 l", "S", "30.00 826.89 m", "30.00 796.89 l", "S"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        report::TrptMemoView memo{nullptr};
        memo.SetBounds(40, 20, 80, 40);
        memo.Frame()->Typ = c.sides;
        // The clip stands between q and Q, and Q also takes back the cap set inside, which is why
        // each partial frame writes its 2 J again.
        std::vector<std::string> expected{"q", "30.00 796.89 60.00 30.00 re", "W", "n"};
        // A memo without sides sets neither colour nor width, but it still clips.
        if (!c.paths.empty()) {
            expected.push_back("0 0 0 RG");
            expected.push_back("0.75 w");
        }
        expected.insert(expected.end(), c.paths.begin(), c.paths.end());
        expected.push_back("Q");
        // The clip takes the frame's width on every side.
        expected[1] = "29.25 796.14 61.50 31.50 re";
        EXPECT_EQ(Added(memo), Joined(expected)) << int(c.sides);
    }
}

// The background covers the bounds exactly and is filled without a stroke, and the frame follows
// as a path of its own. A memo without text must not add a font to the document either.
TEST_F(PdfContentTest, MemoWithoutTextWritesNoText)
{
    report::TrptMemoView memo{nullptr};
    memo.SetBounds(40, 20, 80, 40);
    memo.SetColor(0xFFFFFF);
    memo.Frame()->Typ = 0x0F;
    const std::string content = Added(memo);
    EXPECT_NE(content.find("1 1 1 rg\r\n30.00 796.89 60.00 30.00 re\r\nf\r\n"), std::string::npos) << content;
    EXPECT_NE(content.find("\r\ns\r\n"), std::string::npos) << content;
    for (const char* absent : {"Tf", "BT", "ET"})
        EXPECT_EQ(content.find(absent), std::string::npos) << absent;
    EXPECT_TRUE(file_.Fonts().empty());
}

// The shadow is taken out of the bounds, not added: 4 pixels leave 76 by 36, so the lower edge of
// the box rises to 841.89 - 0.75 * 56 = 799.89. The strips are 3 points thick and start 3 points
// below the top and 3 points in from the left, as a shadow cast down and to the right.
TEST_F(PdfContentTest, DropShadowTakesItsWidthFromBackgroundAndFrame)
{
    report::TrptMemoView memo{nullptr};
    memo.SetBounds(40, 20, 80, 40);
    memo.SetColor(0xFFFFFF);
    memo.Frame()->Typ = 0x0F;
    memo.Frame()->DropShadow = true;
    memo.Frame()->ShadowWidth = 4;
    const std::string content = Added(memo);
    // Background and frame of 76 x 36 pixels: 57 x 27 points.
    EXPECT_NE(content.find("1 1 1 rg\r\n30.00 799.89 57.00 27.00 re\r\nf\r\n"), std::string::npos) << content;
    EXPECT_NE(content.find("30.00 826.89 m\r\n87.00 826.89 l\r\n87.00 799.89 l\r\n"), std::string::npos) << content;
    // The two shadow strips, right and bottom.
    EXPECT_NE(content.find("0 0 0 rg\r\n0 0 0 RG\r\n87.00 796.89 3.00 27.00 re\r\nB\r\n"
                           "33.00 796.89 57.00 3.00 re\r\nB\r\n"),
              std::string::npos)
        << content;
}

// An ellipse goes out as a picture, so it shows what the picture path drops: no width, a bound
// that is no number, an endless width. Dropped means no bytes at all, not an empty q and Q.
TEST_F(PdfContentTest, PicturesThatAreLeftOut)
{
    report::TrptShapeView flat{nullptr, report::skEllipse};
    flat.SetBounds(40, 20, 0, 40);
    EXPECT_EQ(Added(flat), "");
    report::TrptShapeView background{nullptr, report::skEllipse};
    background.SetName("_pagebackground");
    background.SetBounds(40, 20, 30, 40);
    EXPECT_EQ(Added(background), "");
    // The same object is written once the file wants backgrounds. The switch stays on for the
    // cases below, so those are left out for their bounds alone.
    file_.Background = true;
    EXPECT_NE(Added(background).find("/F [/DCT]\r\nID \xFF\xD8"), std::string::npos);
    report::TrptShapeView lost{nullptr, report::skEllipse};
    lost.SetBounds(std::nan(""), 20, 30, 40);
    EXPECT_EQ(Added(lost), "");
    lost.SetBounds(40, 20, std::numeric_limits<double>::infinity(), 40);
    EXPECT_EQ(Added(lost), "");
}

// The matrix scales the picture to the bounds, 60 by 30 points, while the bitmap has one pixel
// more each way than the 80 by 40 of the object. Searching backwards from position 0 matches only
// a prefix.
TEST_F(PdfContentTest, PictureImageHeader)
{
    report::TrptShapeView ellipse{nullptr, report::skEllipse};
    ellipse.SetBounds(40, 20, 80, 40);
    ellipse.SetColor(0x00FF00);
    const std::string content = Added(ellipse);
    EXPECT_EQ(content.rfind("q\r\n60.00 0 0 30.00 30.00 796.89 cm\r\nBI\r\n/W 81\r\n/H 41\r\n/CS /RGB\r\n/BPC 8\r\n"
                            "/I true\r\n/F [/DCT]\r\nID \xFF\xD8",
                            0),
              0u)
        << content.substr(0, 120);
    // The last 11 bytes: the JPEG end marker FF D9, then the operators that close the inline image
    // and restore the state.
    EXPECT_EQ(content.substr(content.size() - 11), "\xFF\xD9\r\nEI\r\nQ\r\n");
}

// The matrix keeps the full 20000 * 0.75 = 15000 points, while the bitmap's width is held to 10000
// pixels; the lower bound leaves room for rounding. The cross brush is what sends this memo down
// the picture path.
TEST_F(PdfContentTest, HugePictureKeepsItsPlaceWithALowerScale)
{
    report::TrptMemoView memo{nullptr};
    memo.SetBounds(40, 20, 20000, 40);
    memo.SetBrushStyle(gui::bsCross);
    // Cut before splitting, since the JPEG data after the header may hold CR LF by chance.
    const std::vector<std::string> lines = Lines(Added(memo).substr(0, 80));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "15000.00 0 0 30.00 30.00 796.89 cm");
    EXPECT_LE(std::stoi(lines[3].substr(3)), 10000);
    EXPECT_GE(std::stoi(lines[3].substr(3)), 9990);
}

// Text is written as hexadecimal bytes of the charset's code page, not as Unicode: the euro sign
// is 80 in the western row, a Japanese character takes two bytes (93FA), and the symbol font's
// U+F061 keeps its low byte 61.
TEST_F(PdfContentTest, TextBytesFollowTheFontsCodePage)
{
    struct Case {
        const char* name;
        int charset;
        bool rightToLeft;
        std::u16string text;
        const char* bytes;
    };
    const Case cases[] = {
        {"western", 0, false, u"\u00C9t\u00E9 \u20AC", "<C974E92080> Tj"},
        {"cyrillic", 204, false, u"\u041F\u0443\u043C\u043F", "<CFF3ECEF> Tj"},
        {"greek", 161, false, u"\u0391\u03C9", "<C1F9> Tj"},
        {"hebrew in reading order", 177, false, u"\u05D0\u05D1\u05D2", "<E0E1E2> Tj"},
        // The right-to-left run turned into display order, the number after it keeping its own.
        {"hebrew shown right to left", 177, true, u"\u05D0\u05D1\u05D2 12", "<E2E1E0203132> Tj"},
        {"japanese", 128, false, u"\u65E5\u672C", "<93FA967B> Tj"},
        {"symbol", 2, false, u"\uF061\uF062", "<6162> Tj"},
    };
    for (const Case& c : cases) {
        report::TrptMemoView memo{nullptr};
        memo.SetBounds(40, 20, 300, 40);
        memo.Font()->SetName("Arial");
        memo.Font()->SetCharset(gui::TFontCharset(c.charset));
        memo.RTLReading = c.rightToLeft;
        memo.SetText(c.text);
        const std::string content = Added(memo);
        EXPECT_NE(content.find(std::string(c.bytes) + "\r\n"), std::string::npos) << c.name << "\n" << content;
    }
}

TEST_F(PdfContentTest, TextLinesAndRules)
{
    struct Case {
        const char* name;
        report::TrptHAlign align;
        int rotation;
        bool underlined;
        bool rule;
        bool turned;
    };
    // The order matters: the first row registers the underlined font as F0 and the second the
    // plain one as F1, and the first also yields the left edge that the block and centred rows are
    // compared with.
    const Case cases[] = {
        {"left", report::haLeft, 0, true, true, false},
        {"block", report::haBlock, 0, false, false, false},
        {"rotated underlined", report::haLeft, 90, true, false, true},
        {"centred", report::haCenter, 0, false, false, false},
    };
    std::string leftX;
    for (const Case& c : cases) {
        report::TrptMemoView memo{nullptr};
        // High enough for the turned text to stay on one line.
        memo.SetBounds(40, 20, 300, 300);
        memo.SetText(u"Fan power");
        memo.HAlign = c.align;
        memo.SetRotation(c.rotation);
        memo.Font()->SetName("Arial");
        memo.Font()->SetSize(10);
        memo.Font()->SetStyle(c.underlined ? 1 << gui::fsUnderline : 0);
        const std::string content = Added(memo);
        // Underlined and plain Arial are two fonts of the document.
        const std::string resource = c.underlined ? "/F0" : "/F1";
        EXPECT_NE(content.find(resource + " 10 Tf\r\n0 0 0 rg\r\n"), std::string::npos) << c.name;
        EXPECT_NE(content.find("<46616E20706F776572> Tj\r\nET\r\n"), std::string::npos) << c.name << content;
        // These memos draw no frame, so a stroke can only be the underline. The turned text gets
        // none although its font is underlined, and it is placed by a text matrix (Tm).
        EXPECT_EQ(content.find("\r\nS\r\n") != std::string::npos, c.rule) << c.name;
        EXPECT_EQ(content.find(" Tm\r\n") != std::string::npos, c.turned) << c.name;
        const std::size_t bt = content.find("BT\r\n");
        ASSERT_NE(bt, std::string::npos);
        // The number right after BT and its line end, up to the next space, is where the text
        // starts, in points.
        const std::string x = content.substr(bt + 4, content.find(' ', bt + 4) - bt - 4);
        if (c.align == report::haLeft && !c.turned) {
            leftX = x;
        } else if (c.align == report::haBlock) {
            EXPECT_EQ(x, leftX) << "block text starts where left text does";
        } else if (c.align == report::haCenter) {
            EXPECT_GT(std::stod(x), std::stod(leftX) + 50);
        }
    }
}

}  // namespace

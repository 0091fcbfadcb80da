// Objects for character printers: positions and sizes on the grid of character cells, the fixed-pitch
// font and its styles passed down from the page, the frame through the middle of the surrounding cells,
// the differences prepared pages keep, the page's paper on whole cells, and the registrations.

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/printing/testing/MemoryPrintBackend.h"
#include "report/model/rptBand.h"
#include "report/model/rptRegistries.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptDMPClass.h"
#include "tests/report/Paper.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace report;

// An A4 printer, installed before the report library starts: page defaults take its paper.
class DMPClassTest : public ::testing::Test {
private:
    // Members are built in the order they are declared, so the library is running before page
    // takes its defaults, and is torn down after page is gone. Moving this below page would break
    // both.
    report_test::ReportLibrary library_{[] {
        auto backend = std::make_unique<win::MemoryPrintBackend>();
        // The paper's size is in hundredths of a millimetre: 21000 by 29700 is 210 by 297 mm, from
        // which the page's default size is worked out further down.
        backend->AddPrinter(win::MemoryPrintBackend::MakePrinter(
            "Office", {300, 300}, {win::Paper{"iso_a4_210x297mm", "A4", 21000, 29700, win::RECT{500, 500, 500, 500}}}));
        win::SetPrintBackend(std::move(backend));
    }};

public:
    TrptDMPPage page{nullptr};
    TrptPageHeader* band = nullptr;

    DMPClassTest()
    {
        // The page owns the band, and the band is also placed on it as a child; the tests hold
        // plain pointers and delete none of them.
        band = new TrptPageHeader(&page);
        band->SetParent(&page);
    }
    // Makes a new object on each call, owned by the page but placed in the band, so it takes its
    // font down the chain from page to band to object. Earlier objects stay there until the
    // fixture ends.
    template <class T>
    T* Put()
    {
        auto* object = new T(&page);
        object->SetParent(band);
        return object;
    }
};

TEST_F(DMPClassTest, PositionsAndSizesSnapToCharacterCells)
{
    // The fixture is passed in when the case runs, so the table can be built first and each case
    // then works on an object of its own.
    struct Case {
        const char* what;
        std::function<double(DMPClassTest&)> run;
        double expected;
    };
    // Builds a case from a setter and a getter given as member pointers. The alignment goes in
    // before the value because it changes the rounding. The returned lambda copies its captures,
    // as it runs after this call has returned.
    auto memo = [](TrptAlign align, auto set, auto get, double value) {
        return [=](DMPClassTest& t) {
            auto* m = t.Put<TrptDMPMemoView>();
            m->SetAlign(align);
            (m->*set)(value);
            return (m->*get)();
        };
    };
    auto line = [](TrptAlign align, auto set, auto get, double value) {
        return [=](DMPClassTest& t) {
            auto* l = t.Put<TrptDMPLineView>();
            l->SetAlign(align);
            (l->*set)(value);
            return (l->*get)();
        };
    };
    auto command = [](auto set, auto get, double value) {
        return [=](DMPClassTest& t) {
            auto* c = t.Put<TrptDMPCommand>();
            (c->*set)(value);
            return (c->*get)();
        };
    };
    using C = TrptComponent;
    // A cell is 9.6 wide and 17 high. A memo at 100 is 10.42 cells and goes to 10, or 96; at 105
    // it is 10.94 cells, which rounds to 11 but is cut to 10 when right-aligned. Lines sit in the
    // middle of a cell: 100 becomes 10.5 cells, or 100.8, and one cell less when right-aligned.
    // Left of zero they still land on half cells, -5 on -0.5 and -15 on -1.5. The height of a line
    // or command is not snapped.
    const Case cases[] = {
        {"memo Left 100", memo(baNone, &C::SetLeft, &C::Left, 100), 96},
        {"memo right-aligned Left 105", memo(baRight, &C::SetLeft, &C::Left, 105), 96},
        {"memo Left 105", memo(baNone, &C::SetLeft, &C::Left, 105), 105.6},
        {"memo Top 25.5 (1.5 lines, ties to even)", memo(baNone, &C::SetTop, &C::Top, 25.5), 34},
        {"memo Width 100", memo(baNone, &C::SetWidth, &C::Width, 100), 96},
        {"memo Height 30", memo(baNone, &C::SetHeight, &C::Height, 30), 34},
        {"line Left 100", line(baNone, &C::SetLeft, &C::Left, 100), 100.8},
        {"line right-aligned Left 100", line(baRight, &C::SetLeft, &C::Left, 100), 91.2},
        {"line Left -5", line(baNone, &C::SetLeft, &C::Left, -5), -4.8},
        {"line Left -15", line(baNone, &C::SetLeft, &C::Left, -15), -14.4},
        {"line Top 40", line(baNone, &C::SetTop, &C::Top, 40), 42.5},
        {"line Width 105", line(baNone, &C::SetWidth, &C::Width, 105), 105.6},
        {"line full-width Width 105", line(baWidth, &C::SetWidth, &C::Width, 105), 96},
        {"line Height 30", line(baNone, &C::SetHeight, &C::Height, 30), 30},
        {"command Top 9", command(&C::SetTop, &C::Top, 9), 17},
        {"command Left 14", command(&C::SetLeft, &C::Left, 14), 9.6},
        {"command Height 30", command(&C::SetHeight, &C::Height, 30), 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tolerance is needed because 9.6 has no exact binary form, so multiples of it may
        // differ in the last digits.
        EXPECT_NEAR(c.run(*this), c.expected, 1e-9);
    }
}

TEST_F(DMPClassTest, BandsOnADotMatrixPageKeepToWholeCells)
{
    struct Case {
        bool dotMatrix;
        double top, height, left;
        double expectedTop, expectedHeight, expectedLeft;
    };
    // Top 20 is 1.18 lines and goes to 17, height 30 is 1.76 lines and goes to 34, and left 14 is
    // 1.46 characters and goes to 9.6. The same numbers on an ordinary page stay as given, so it
    // is the page that decides, not the band's class.
    const Case cases[] = {
        {true, 20, 30, 14, 17, 34, 9.6},
        {true, 30, 20, 0, 34, 17, 0},
        {false, 20, 30, 14, 20, 30, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dotMatrix ? "dot-matrix page" : "report page");
        TrptReportPage plain(nullptr);
        TrptReportPage& owner = c.dotMatrix ? page : plain;
        auto* header = new TrptPageHeader(&owner);
        header->SetParent(&owner);
        // Position and size are set after the band has its page, since the page determines whether
        // they snap.
        header->SetTop(c.top);
        header->SetHeight(c.height);
        header->SetLeft(c.left);
        EXPECT_NEAR(header->Top(), c.expectedTop, 1e-9);
        EXPECT_NEAR(header->Height(), c.expectedHeight, 1e-9);
        EXPECT_NEAR(header->Left(), c.expectedLeft, 1e-9);
    }
}

TEST_F(DMPClassTest, CalculatedSizesAreWholeLinesAndCharacters)
{
    auto* memo = Put<TrptDMPMemoView>();
    memo->SetText(std::string("one\r\ntwo\r\nthree"));
    memo->SetWidth(200);
    const double height = memo->CalcHeight();
    const double width = memo->CalcWidth();
    EXPECT_GT(height, 0);
    // std::remainder measures to the nearest multiple, so a height a hair below a whole line gives
    // almost 0, where fmod would give almost a full line. Zero is itself a multiple, hence the
    // separate check that the size is positive.
    EXPECT_NEAR(std::remainder(height, fr1CharY), 0, 1e-9) << height;
    EXPECT_GT(width, 0);
    EXPECT_NEAR(std::remainder(width, fr1CharX), 0, 1e-9) << width;
}

TEST_F(DMPClassTest, TheScreenFontIsFixedPitchWithTheScreenStyles)
{
    auto* memo = Put<TrptDMPMemoView>();
    EXPECT_EQ(memo->Font()->Name(), "Courier New");
    EXPECT_EQ(memo->Font()->Size(), 12);
    EXPECT_EQ(memo->CharSpacing, 0);
    EXPECT_EQ(memo->LineSpacing, 1);
    EXPECT_EQ(memo->GapX, 0);
    EXPECT_EQ(memo->GapY, 0);
    // Every character as wide as the next, as on the printer.
    gui::TBitmap bitmap;
    // The bitmap is there just to lend a canvas for measuring text; nothing is drawn on it.
    bitmap.SetSize(1, 1);
    bitmap.Canvas()->Font()->Assign(memo->Font());
    // Ten narrow letters match ten wide ones only in a fixed-pitch font. The next check rules out
    // a match of two zero widths.
    EXPECT_EQ(bitmap.Canvas()->TextWidth("iiiiiiiiii"), bitmap.Canvas()->TextWidth("MMMMMMMMMM"));
    EXPECT_GT(bitmap.Canvas()->TextWidth("M"), 0);
    // Of these four styles, italic and underline have a screen counterpart. The other two leave
    // the screen font as it was, its size included. Setting a style also ends following the
    // parent.
    memo->SetFontStyle(1 << fsxItalic | 1 << fsxUnderline | 1 << fsxCondensed | 1 << fsx15cpi);
    EXPECT_FALSE(memo->ParentFont());
    EXPECT_EQ(memo->Font()->Style(), 1 << gui::fsItalic | 1 << gui::fsUnderline) << "the rest is the printer's";
    EXPECT_EQ(memo->Font()->Size(), 12);
}

TEST_F(DMPClassTest, ThePagesStyleReachesTheObjectsThatFollowTheirParent)
{
    auto* follower = Put<TrptDMPMemoView>();
    auto* line = Put<TrptDMPLineView>();
    auto* own = Put<TrptDMPMemoView>();
    // Given before the page's style changes, so the page's change meets an object that has already
    // stopped following.
    own->SetFontStyle(1 << fsxItalic);
    page.SetFontStyle(1 << fsxBold);
    EXPECT_TRUE(page.Font()->Style() & 1 << gui::fsBold);
    EXPECT_TRUE(follower->Font()->Style() & 1 << gui::fsBold);
    EXPECT_EQ(follower->FontStyle(), 1 << fsxBold);
    EXPECT_EQ(line->FontStyle(), 1 << fsxBold);
    EXPECT_EQ(own->Font()->Style(), 1 << gui::fsItalic) << "an object with its own style keeps it";
    EXPECT_EQ(own->FontStyle(), 1 << fsxItalic);
    // Following again discards the object's italic and takes the page's bold, in both the printer
    // style and the screen font.
    own->SetParentFont(true);
    EXPECT_EQ(own->FontStyle(), 1 << fsxBold);
    EXPECT_TRUE(own->Font()->Style() & 1 << gui::fsBold);
}

TEST_F(DMPClassTest, TheMemosFrameRunsThroughTheMiddleOfTheSurroundingCells)
{
    auto* memo = Put<TrptDMPMemoView>();
    // Whole cells already, 10 across and 2 down, 10 wide and 1 high, so snapping moves nothing and
    // the frame's offset can be read directly.
    memo->SetBounds(96, 34, 96, 17);
    memo->Frame()->Typ = 1 << ftLeft | 1 << ftRight | 1 << ftTop | 1 << ftBottom;
    report_test::Paper paper(260, 100);
    memo->Draw(paper.Canvas(), 1, 1, 0, 0);
    // Half a cell out on every side: round(96 - 4.8), round(34 - 8.5), round(96 + 96 + 4.8), round(34 + 17 + 8.5).
    const int left = int(std::lround(91.2)), top = 26, right = int(std::lround(196.8)), bottom = 60;
    // Both probes lie well away from the corners, so a pixel tested on one side cannot have been
    // painted by a neighbouring side.
    const int middleY = 42, middleX = 150;
    EXPECT_EQ(paper.At(left, middleY), gui::clBlack);
    EXPECT_EQ(paper.At(right, middleY), gui::clBlack);
    EXPECT_EQ(paper.At(middleX, top), gui::clBlack);
    EXPECT_EQ(paper.At(middleX, bottom), gui::clBlack);
    // The memo has no text, so a mark at 96, 192, 34 or 51 could only come from a frame drawn on
    // the object's bounds instead of half a cell outside.
    for (const auto& [x, y] : {std::pair{96, middleY}, std::pair{192, middleY}, std::pair{middleX, 34}, std::pair{middleX, 51}})
        EXPECT_EQ(paper.At(x, y), gui::clWhite) << "the object's own edge at " << x << "," << y;
    EXPECT_EQ(memo->Left(), 96) << "the object stays where it is";
}

TEST_F(DMPClassTest, AFramedMemoFarOffThePageIsDrawnWithoutFailing)
{
    // 3e9 is past the range of a 32-bit integer although its cell count, 312500000, is not; 1e300
    // is past a 64-bit one too. Converting such a double straight to an integer is undefined in
    // C++, so drawing has to cope with it beforehand.
    for (const double left : {3e9, -3e9, 1e300}) {
        SCOPED_TRACE(left);
        auto* memo = Put<TrptDMPMemoView>();
        memo->Frame()->Typ = 1 << ftLeft | 1 << ftRight | 1 << ftTop | 1 << ftBottom;
        memo->SetBounds(left, 34, 96, 17);
        report_test::Paper paper(100, 100);
        EXPECT_NO_THROW(memo->Draw(paper.Canvas(), 1, 1, 0, 0));
        EXPECT_EQ(paper.Painted(), 0);
    }
}

TEST_F(DMPClassTest, PreparedPagesKeepTheStyleAndTheCommandWhenTheyDiffer)
{
    TrptDMPMemoView sourceMemo(nullptr);
    TrptDMPMemoView memo(nullptr);
    EXPECT_EQ(memo.DiffToXML(sourceMemo).find("FontStyle"), std::string::npos);
    memo.SetFontStyle(1 << fsxBold | 1 << fsxWide);
    // The style is written as the number of its bit set: bits 0 and 6 give 1 + 64 = 65. Searching
    // for the attribute leaves the rest of the text free to vary.
    EXPECT_NE(memo.DiffToXML(sourceMemo).find(" FontStyle=\"65\""), std::string::npos) << memo.DiffToXML(sourceMemo);

    TrptDMPLineView sourceLine(nullptr);
    TrptDMPLineView line(nullptr);
    line.SetFontStyle(1 << fsx15cpi);
    EXPECT_NE(line.DiffToXML(sourceLine).find(" FontStyle=\"256\""), std::string::npos) << line.DiffToXML(sourceLine);

    TrptDMPCommand sourceCommand(nullptr);
    TrptDMPCommand command(nullptr);
    EXPECT_EQ(command.DiffToXML(sourceCommand).find("Command"), std::string::npos);
    // The escape byte and the @ go into the attribute unchanged, while <, the quote and & become
    // numeric references, since they would break the markup.
    command.Command = "\x1b@<\"&";
    EXPECT_NE(command.DiffToXML(sourceCommand).find(" Command=\"\x1b@&#60;&#34;&#38;\""), std::string::npos)
        << command.DiffToXML(sourceCommand);
}

TEST_F(DMPClassTest, ThePapersSizeIsWholeCharactersAndLines)
{
    page.SetDefaults();
    // Turns millimetres into pixels and then into cells, so a whole number here means the paper
    // ends on a cell boundary.
    const double characters = page.PaperWidth() * fr01cm / fr1CharX;
    const double lines = page.PaperHeight() * fr01cm / fr1CharY;
    // The printer's A4 paper, rounded down: trunc(210 x 3.77953 / 9.6), trunc(297 x 3.77953 / 17).
    EXPECT_NEAR(characters, 82, 1e-6);
    EXPECT_NEAR(page.PaperWidth(), 82 * 9.6 / 3.77953, 1e-6);
    EXPECT_NEAR(page.PaperWidth(), 208.28, 0.005);
    EXPECT_NEAR(lines, 66, 1e-6);
    // Margins are one cell on each side: a character's width left and right, a line's height at
    // top and bottom.
    EXPECT_NEAR(page.LeftMargin(), 9.6 / 3.77953, 1e-9);
    EXPECT_NEAR(page.RightMargin(), 9.6 / 3.77953, 1e-9);
    EXPECT_NEAR(page.TopMargin(), 17 / 3.77953, 1e-9);
    EXPECT_NEAR(page.BottomMargin(), 17 / 3.77953, 1e-9);
    EXPECT_EQ(page.PaperSize(), 9) << "the paper is still A4";

    // A width or height of -1 marks a side the case does not check.
    struct Case {
        const char* what;
        std::function<void(TrptDMPPage&)> set;
        double width, height;
    };
    // Setting a size rounds to the nearest cell, while the defaults above round down: A5's 46.69
    // lines become 47, but A4's 82.68 characters became 82.
    const Case cases[] = {
        // round(100 x 3.77953 / 9.6) = 39 characters; round(50 x 3.77953 / 17) = 11 lines.
        {"width 100", [](TrptDMPPage& p) { p.SetPaperWidth(100); }, 39 * 9.6 / 3.77953, -1},
        {"height 50", [](TrptDMPPage& p) { p.SetPaperHeight(50); }, -1, 11 * 17 / 3.77953},
        // A5, 148 x 210: round(58.27) = 58 characters, round(46.69) = 47 lines.
        {"A5", [](TrptDMPPage& p) { p.SetPaperSize(11); }, 58 * 9.6 / 3.77953, 47 * 17 / 3.77953},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one page and build on each other: "height 50" runs with the width the
        // case before it left.
        c.set(page);
        if (c.width > 0) {
            EXPECT_NEAR(page.PaperWidth(), c.width, 1e-6);
        }
        if (c.height > 0) {
            EXPECT_NEAR(page.PaperHeight(), c.height, 1e-6);
        }
        // The paper keeps fractions of a pixel, the page does not: 39 characters are 374.4 pixels
        // and give a width of 374.
        EXPECT_EQ(page.Width(), double(std::llround(page.PaperWidth() * fr01cm))) << "the page's size follows";
    }
}

TEST_F(DMPClassTest, StartUpRegistersThePageAndTheThreeObjects)
{
    EXPECT_EQ(classes::GetClass("TrptDMPPage"), &TrptDMPPage::StaticClass());
    struct Expected {
        const classes::TClassInfo* cls;
        int image;
    };
    const Expected expected[] = {{&TrptDMPMemoView::StaticClass(), 2},
                                 {&TrptDMPLineView::StaticClass(), 5},
                                 {&TrptDMPCommand::StaticClass(), 21}};
    const TrptObjectCollection& registry = ObjectRegistry();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.cls->Name());
        int found = 0;
        // Walks the whole registry instead of stopping at the first match, so an object registered
        // twice is caught by the count.
        for (int i = 0; i < registry.Count(); ++i) {
            const TrptObjectItem& item = registry.Items(i);
            if (item.ObjectClass != e.cls)
                continue;
            ++found;
            EXPECT_EQ(item.ButtonImageIndex, e.image);
            EXPECT_EQ(item.Categories, ocDotMatrix);
            EXPECT_EQ(item.ButtonBitmap, nullptr);
            EXPECT_EQ(item.Flags, 0);
        }
        EXPECT_EQ(found, 1);
        EXPECT_EQ(classes::GetClass(e.cls->Name()), e.cls) << "stored reports can make it";
    }
}

// Uses no fixture, because DMPClassTest would keep its own library running throughout the test
// body. The inner block starts and ends one before the lookups, which must then find nothing.
TEST(DMPClassLifetime, TheLibrarysEndRemovesTheRegistrations)
{
    { report_test::ReportLibrary library; }
    EXPECT_EQ(classes::GetClass("TrptDMPPage"), nullptr);
    EXPECT_EQ(classes::GetClass("TrptDMPMemoView"), nullptr);
}

}  // namespace

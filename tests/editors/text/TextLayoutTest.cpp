// Text layout: rows made for a rectangle (word and character break, hard breaks, justification, row
// limits, fitting rows), their placing, their drawing with a selection and an end ellipsis, and texts
// and rectangles that could keep it from ending. Widths are measured here with GetTextExtentPoint32.

#include "editors/base/clTextLayout.h"
#include "tests/editors/EditorsFixture.h"
#include "tests/editors/MemoryDC.h"

#include "platform/gui/graphics/Font.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace editorstest {
namespace {

using editors::TclTextLayoutParams;
using editors::TclTextRows;

// Lays text out in a 400 by 200 memory context with Arial selected, and compares the rows with
// widths measured through that context and the drawing with pixels read back. Data goes one way:
// clPrepareTextParams turns flags into parameters, clMakeTextRows fills the rows and their count,
// clPlaceTextRows gives them their tops and clDrawTextRows paints them. Tests of breaking alone
// mostly go through Rows, while drawing tests run the steps themselves and hand the same
// parameters on. The font must stay selected throughout, since measuring and layout both depend on
// it.
class TextLayoutTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        dc_ = std::make_unique<MemoryDC>(400, 200);
        font_ = std::make_unique<gui::TFont>();
        font_->SetName("Arial");
        font_->SetHeight(-20);
        old_ = win::SelectObject(dc_->Handle(), font_->Handle());
    }
    // The font is selected out before it is freed, as a GDI object must not be deleted while a
    // context holds it. Without the explicit resets the members would go in reverse order of
    // declaration, the font before the context.
    void TearDown() override
    {
        win::SelectObject(dc_->Handle(), old_);
        dc_.reset();
        font_.reset();
        EditorsTest::TearDown();
    }

    int Extent(std::string_view text) const
    {
        win::SIZE size{};
        win::GetTextExtentPoint32A(dc_->Handle(), text.data(), int(text.size()), &size);
        return size.cx;
    }
    // Row heights come from the font selected at the time of the call. Where rows are placed the
    // result has to be kept in a variable, because clPlaceTextRows can change it: with cltlSpread
    // it rewrites FullRowHeight.
    TclTextLayoutParams Params(std::uint32_t flags) const
    {
        TclTextLayoutParams params;
        editors::clPrepareTextParams(dc_->Handle(), flags, params);
        return params;
    }
    // The rows' texts joined by "|".
    std::string Rows(std::string_view text, int width, std::uint32_t flags, int rowLimit = 0, bool* complete = nullptr,
                     int height = 1000)
    {
        TclTextRows rows;
        int count = 0;
        const bool whole = editors::clMakeTextRows(dc_->Handle(), text, win::RECT{0, 0, width, height}, rowLimit, count, rows, Params(flags));
        if (complete)
            *complete = whole;
        std::string joined;
        for (int i = 0; i < count; ++i)
            joined += (i ? "|" : "") + std::string(rows[size_t(i)].Text, size_t(rows[size_t(i)].Length));
        return joined;
    }

    std::unique_ptr<MemoryDC> dc_;
    std::unique_ptr<gui::TFont> font_;
    win::HGDIOBJ old_{};
};

TEST_F(TextLayoutTest, RowsBreakAtWordsCharactersAndLines)
{
    // One pixel more than "a b" leaves no room for "c". The blank before the break stays at the
    // end of the first row although it passes the width, hence "a b |c".
    const int fitsAB = Extent("a b") + 1;
    EXPECT_EQ(Rows("a b c", fitsAB, editors::cltlWordBreak), "a b |c");
    // The width holds exactly four letters, and four do fit, so the limit is inclusive. Ten
    // letters without a blank stay one overlong row under word break alone; with character break
    // added they split 4 + 4 + 2.
    const int fourLetters = Extent("wwww");
    EXPECT_EQ(Rows("wwwwwwwwww", fourLetters, editors::cltlWordBreak), "wwwwwwwwww");
    EXPECT_EQ(Rows("wwwwwwwwww", fourLetters, editors::cltlWordBreak | editors::cltlCharBreak), "wwww|wwww|ww");
    // No letter fits into one pixel, yet a row takes at least one character; without that the
    // layout would make no progress. Ten letters give ten rows.
    EXPECT_EQ(Rows("abcdefghij", 1, editors::cltlWordBreak | editors::cltlCharBreak), "a|b|c|d|e|f|g|h|i|j");
    EXPECT_EQ(Rows("x\r\ny", 400, 0), "x|y");
    EXPECT_EQ(Rows("x\r\ny", 400, editors::cltlSingleLine), "x\r\ny");
}

TEST_F(TextLayoutTest, RowLimitsAndMeasuring)
{
    // Starting from true means the first call has to write false. Three lines against a limit of
    // two leave text over, while two lines against the same limit are complete.
    bool complete = true;
    EXPECT_EQ(Rows("one\r\ntwo\r\nthree", 400, 0, 2, &complete), "one|two");
    EXPECT_FALSE(complete);
    EXPECT_EQ(Rows("one\r\ntwo", 400, 0, 2, &complete), "one|two");
    EXPECT_TRUE(complete);
    // Here one row holds the entire text and counts as complete: neither the 10 pixel width with
    // word break nor the hard break splits it.
    EXPECT_EQ(Rows("one two\r\nthree", 10, editors::cltlMeasuring | editors::cltlSingleLine | editors::cltlWordBreak, 0, &complete),
              "one two\r\nthree");
    EXPECT_TRUE(complete);
}

TEST_F(TextLayoutTest, FittingRowsOnly)
{
    // The rectangle is two and a half rows high: with a row of 22 that is 55, and rows start at 0,
    // 22, 44 and 66. The third is cut at the bottom, so cltlFitCompletely drops it and the plain
    // layout keeps it; the fourth starts below the rectangle and is in neither result.
    const int row = Params(0).FullRowHeight;
    const std::string text = "a\r\nb\r\nc\r\nd";
    EXPECT_EQ(Rows(text, 400, editors::cltlFitCompletely, 0, nullptr, row * 5 / 2), "a|b");
    EXPECT_EQ(Rows(text, 400, 0, 0, nullptr, row * 5 / 2), "a|b|c");
}

TEST_F(TextLayoutTest, JustifiedRowsCountTheirBreaks)
{
    const int width = Extent("aa bb cc") + 2;
    TclTextRows rows;
    int count = 0;
    const std::string text = "aa bb cc dd ee\r\nff gg";
    // Neither mode is combined with cltlWordBreak, yet both break at words. Unlike in the word
    // break rows, the blank at the break is left out, so the first row has no tail.
    for (std::uint32_t mode : {editors::cltlJustifyNotLast, editors::cltlJustifyAll}) {
        editors::clMakeTextRows(dc_->Handle(), text, win::RECT{0, 0, width, 1000}, 0, count, rows, Params(mode));
        ASSERT_EQ(count, 3);
        EXPECT_EQ(std::string(rows[0].Text, size_t(rows[0].Length)), "aa bb cc");
        EXPECT_EQ(rows[0].BreakCount, 2);
        // The last row of each paragraph is stretched only in the second mode.
        EXPECT_EQ(std::string(rows[1].Text, size_t(rows[1].Length)), "dd ee");
        EXPECT_EQ(rows[1].BreakCount, mode == editors::cltlJustifyAll ? 1 : 0);
        EXPECT_EQ(rows[2].BreakCount, mode == editors::cltlJustifyAll ? 1 : 0);
    }
}

// The rightmost column with ink in rows top .. bottom - 1; -1 for none.
int RightmostInk(const MemoryDC& dc, int width, int top, int bottom)
{
    for (int x = width - 1; x >= 0; --x)
        for (int y = top; y < bottom; ++y)
            if (dc.Pixel(x, y) != win::RGB(255, 255, 255))
                return x;
    return -1;
}

TEST_F(TextLayoutTest, AJustifiedRowEndsAtTheRightEdge)
{
    const int width = Extent("aa bb cc") + 5;
    const win::RECT rect{10, 0, 10 + width, 100};
    TclTextLayoutParams params = Params(editors::cltlJustifyAll);
    TclTextRows rows;
    int count = 0;
    editors::clMakeTextRows(dc_->Handle(), "aa bb cc dd", rect, 0, count, rows, params);
    ASSERT_GE(count, 2);
    // Placing one row alone also limits the drawing to it, so the ink measured below belongs to
    // the stretched first row.
    count = editors::clPlaceTextRows(rect, params, rows, 1);
    editors::clDrawTextRows(dc_->Handle(), rect, params, false, gui::clWhite, gui::clNone, 0, 0, count, rows);
    const int ink = RightmostInk(*dc_, 400, 0, params.FullRowHeight);
    // The right edge is exclusive, so ink ends at rect.right - 1 at the latest. The lower bound
    // allows for the last letter, whose ink need not fill its cell.
    EXPECT_LT(ink, rect.right);
    EXPECT_GE(ink, rect.right - Extent("c"));
}

TEST_F(TextLayoutTest, SpreadRowsShareTheHeight)
{
    TclTextLayoutParams params = Params(editors::cltlSpread);
    // Three rows of 13 in a height of 100: the last top is 100 - 13 = 87 and the step is 87 / 2 =
    // 43.5. The middle top rounds up to 44, while FullRowHeight is cut to 43, so multiplying it
    // does not give the tops back.
    params.RowHeight = 13;
    params.FullRowHeight = 13;
    TclTextRows rows(3);
    EXPECT_EQ(editors::clPlaceTextRows(win::RECT{0, 0, 50, 100}, params, rows, 3), 3);
    EXPECT_EQ(rows[0].Top, 0);
    EXPECT_EQ(rows[1].Top, 44);
    EXPECT_EQ(rows[2].Top, 87);
    EXPECT_EQ(params.FullRowHeight, 43);
}

TEST_F(TextLayoutTest, TheSelectionBandSpansThePartialExtents)
{
    const std::string text = "abcdef";
    const win::RECT rect{20, 10, 380, 100};
    TclTextLayoutParams params = Params(0);
    TclTextRows rows;
    int count = 0;
    editors::clMakeTextRows(dc_->Handle(), text, rect, 0, count, rows, params);
    editors::clPlaceTextRows(rect, params, rows, count);
    editors::clDrawTextRows(dc_->Handle(), rect, params, false, gui::clYellow, gui::clBlue, 2, 2, count, rows);
    int fit = 0;
    int extents[6] = {};
    win::SIZE size{};
    win::GetTextExtentExPointA(dc_->Handle(), text.c_str(), 6, 0, &fit, extents, &size);
    // Element i is the width of the first i + 1 characters. The band therefore starts at
    // extents[1], after "ab", and ends before extents[3], after "abcd"; the column at to is
    // already outside.
    const int from = rect.left + extents[1];
    const int to = rect.left + extents[3];
    const int y = rect.top + 1;
    EXPECT_EQ(dc_->Pixel(from, y), win::RGB(0, 0, 255));
    EXPECT_EQ(dc_->Pixel(to - 1, y), win::RGB(0, 0, 255));
    EXPECT_EQ(dc_->Pixel(from - 1, y), win::RGB(255, 255, 255));
    EXPECT_EQ(dc_->Pixel(to, y), win::RGB(255, 255, 255));
    // The selected letters are drawn in the selection's text colour.
    bool yellow = false;
    for (int x = from; x < to; ++x)
        for (int row = rect.top; row < rect.top + params.FullRowHeight; ++row)
            yellow = yellow || dc_->Pixel(x, row) == win::RGB(255, 255, 0);
    EXPECT_TRUE(yellow);
}

TEST_F(TextLayoutTest, AnEllipsisRowEndsInDotsAtTheCutWidth)
{
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    const win::RECT rect{0, 0, Extent("abcdefghij"), 40};
    TclTextLayoutParams params = Params(editors::cltlSingleLine | editors::cltlEndEllipsis);
    TclTextRows rows;
    int count = 0;
    editors::clMakeTextRows(dc_->Handle(), text, rect, 0, count, rows, params);
    editors::clPlaceTextRows(rect, params, rows, count);
    editors::clDrawTextRows(dc_->Handle(), rect, params, false, gui::clWhite, gui::clNone, 0, 0, count, rows);

    // The same drawn by hand: the characters that fit beside the dots, then the dots.
    MemoryDC expected(400, 200);
    const win::HGDIOBJ old = win::SelectObject(expected.Handle(), font_->Handle());
    win::SetBkMode(expected.Handle(), win::TRANSPARENT);
    int fit = 0;
    win::SIZE size{};
    // The dots' width is taken off before counting the characters that fit, so letters and dots
    // together stay inside the rectangle.
    win::GetTextExtentExPointA(expected.Handle(), text.c_str(), int(text.size()), rect.right - Extent("..."), &fit, nullptr, &size);
    win::TextOutA(expected.Handle(), 0, 0, text.c_str(), fit);
    win::TextOutA(expected.Handle(), Extent(text.substr(0, size_t(fit))), 0, "...", 3);
    win::SelectObject(expected.Handle(), old);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            ASSERT_EQ(dc_->Pixel(x, y), expected.Pixel(x, y)) << x << ", " << y;
}

// A selection that reaches the end of a cut row takes its dots along: they are drawn selected.
TEST_F(TextLayoutTest, AnEllipsisRowSelectedToItsEndShowsItsDotsSelected)
{
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    const win::RECT rect{0, 0, Extent("abcdefghij"), 40};
    TclTextLayoutParams params = Params(editors::cltlSingleLine | editors::cltlEndEllipsis);
    TclTextRows rows;
    int count = 0;
    editors::clMakeTextRows(dc_->Handle(), text, rect, 0, count, rows, params);
    editors::clPlaceTextRows(rect, params, rows, count);
    // Length comes before start in the arguments: 26 characters from 3 run to 29, past the end of
    // the text. Reaching the end is what takes the dots in.
    editors::clDrawTextRows(dc_->Handle(), rect, params, false, gui::clYellow, gui::clBlue, int(text.size()), 3, count, rows);
    int fit = 0;
    win::SIZE size{};
    win::GetTextExtentExPointA(dc_->Handle(), text.c_str(), int(text.size()), rect.right - Extent("..."), &fit, nullptr, &size);
    const int dots = Extent(text.substr(0, size_t(fit)));
    int yellow = 0;
    int black = 0;
    for (int y = rect.top; y < rect.top + params.FullRowHeight; ++y) {
        for (int x = dots; x < std::min(dots + Extent("..."), int(rect.right)); ++x) {
            yellow += dc_->Pixel(x, y) == win::RGB(255, 255, 0);
            black += dc_->Pixel(x, y) == win::RGB(0, 0, 0);
        }
    }
    EXPECT_GT(yellow, 0) << "the dots in the selection's text colour";
    EXPECT_EQ(black, 0) << "no dots in the normal colour";
    EXPECT_EQ(dc_->Pixel(dots, rect.top), win::RGB(0, 0, 255)) << "on the selection's background";
}

TEST_F(TextLayoutTest, HostileRectanglesAndTextsEnd)
{
    // A megabyte where a row costs a few measurements; per-character rows on 64 KB.
    const std::string megabyte(1 << 20, 'w');
    std::string spaced(1 << 16, 'w');
    for (size_t i = 7; i < spaced.size(); i += 8)
        spaced[i] = ' ';
    const struct {
        const std::string* text;
        win::RECT rect;
        std::uint32_t flags;
        int rowLimit;
        bool zeroHeight;
    } cases[] = {
        {&megabyte, {0, 0, 100, 100}, editors::cltlWordBreak, 0, false},
        {&megabyte, {0, 0, 100, 100}, editors::cltlSingleLine | editors::cltlEndEllipsis, 0, false},
        {&spaced, {0, 0, 100, 1 << 30}, editors::cltlWordBreak, 0, false},
        {&megabyte, {0, 0, 100, 1 << 30}, editors::cltlWordBreak | editors::cltlExpandTabs, 3, false},
        {&spaced, {0, 0, 0, 100}, editors::cltlWordBreak | editors::cltlCharBreak, -5, true},
        {&spaced, {100, 100, 0, 0}, editors::cltlWordBreak | editors::cltlEndEllipsis, 0, false},
        {&spaced, {0, 0, 0, 0}, editors::cltlJustifyNotLast | editors::cltlCharBreak, 0, true},
    };
    for (const auto& c : cases) {
        TclTextLayoutParams params = Params(c.flags);
        // With a row height of 0 no number of rows fills the rectangle, so the end has to come
        // from the text.
        if (c.zeroHeight)
            params.RowHeight = params.FullRowHeight = 0;
        TclTextRows rows;
        int count = 0;
        const auto start = std::chrono::steady_clock::now();
        editors::clMakeTextRows(dc_->Handle(), *c.text, c.rect, c.rowLimit, count, rows, params);
        EXPECT_LE(count, int(c.text->size()));
        // Strictly rising offsets mean that a row starts at least one character after the one
        // before it, so the layout moves on.
        for (int i = 1; i < count; ++i)
            EXPECT_GT(rows[size_t(i)].TextOffset, rows[size_t(i - 1)].TextOffset);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    }
    TclTextRows rows;
    // Starting from 5 shows that an empty text resets the count; the result is true, as nothing
    // was left out.
    int count = 5;
    EXPECT_TRUE(editors::clMakeTextRows(dc_->Handle(), "", win::RECT{0, 0, 10, 10}, 0, count, rows, Params(0)));
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace editorstest

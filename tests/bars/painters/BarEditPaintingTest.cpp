// Idle edit items as the base painter draws them on a toolbar: the caption beside the box, the box's two
// frame rings by state, the text area in the edit colours, and the indents of caption and glyph area.
// Expected pixels come from the bar's own background beside the item, the classic system colours, or
// DrawEdge called on the computed frame of a reference surface.

#include "tests/bars/support/EditItemFixture.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/painters/uxBarFlatPainter.h"

#include "platform/gdi/Edges.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/Paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace barstest {
namespace {

class EditPaintingTest : public EditItemTest {
protected:
    void SetUp() override
    {
        EditItemTest::SetUp();
        toolbarPainter = &painter;
    }

    // The item shown alone on a toolbar tall enough for the base painter's frame, and its control.
    bars::TuxBarEditControl* ShowEdit(bars::TuxBarEdit* item)
    {
        ShowOnToolbar({item});
        bar->SetBoundsRect({0, 0, 480, 100});
        bar->InvalidateAll();
        driver.Pump();
        bars::TuxBarEditControl* control = EditAt(0);
        const win::RECT rect = control ? control->GetItemRect() : win::RECT{};
        EXPECT_GT(rect.right, rect.left) << "the item is shown";
        return control;
    }
    win::COLORREF At(int x, int y) const { return win::TestDriver::PixelAt(bar->Handle(), x, y); }
    // The bar's own background, right of the item.
    win::COLORREF BarBackground() const
    {
        const win::RECT item = links->Link(0)->ItemRect();
        return At(item.right + 20, (item.top + item.bottom) / 2);
    }

    // The pixels of a one-pixel ring that differ from what the colour function gives for them.
    template <class Expected>
    int RingDifferences(const win::RECT& ring, Expected expected, std::string& where) const
    {
        int differences = 0;
        for (int y = ring.top; y < ring.bottom; ++y) {
            for (int x = ring.left; x < ring.right; ++x) {
                const bool onRing = y == ring.top || y == ring.bottom - 1 || x == ring.left || x == ring.right - 1;
                if (onRing && At(x, y) != expected(x, y)) {
                    if (differences++ == 0) {
                        where = std::to_string(x) + ", " + std::to_string(y);
                    }
                }
            }
        }
        return differences;
    }

    bars::TuxBarPainter painter;
};

win::RECT EditBoxDeflated(win::RECT rect, int by)
{
    win::InflateRect(&rect, -by, -by);
    return rect;
}

TEST_F(EditPaintingTest, TheEditBoxFramesAndFillsByState)
{
    enum State { kIdle, kHot, kDisabled };
    for (const State state : {kIdle, kHot, kDisabled}) {
        bars::TuxBarEdit* item = NewEdit("1450", 120);
        item->SetEnabled(state != kDisabled);
        bars::TuxBarEditControl* control = ShowEdit(item);
        ASSERT_NE(control, nullptr);
        if (state == kHot) {
            bar->SetSelectedControl(control);
            win::InvalidateRect(bar->Handle(), nullptr, win::FALSE);
            driver.Pump();
            ASSERT_TRUE(control->DrawParams().ShowSelected);
            ASSERT_FALSE(control->IsEditing());
        }
        win::RECT box{};
        control->GetEditAreaRectEx(box);
        ASSERT_GT(box.right - box.left, 8) << state;
        const win::COLORREF ground = BarBackground();
        std::string where;

        // The outer ring: the bar's background, or the sunken edge while hot.
        testsupport::Surface edge(box.right + 1, box.bottom + 1, win::RGB(1, 2, 3));
        win::RECT edgeRect = box;
        win::DrawEdge(edge.DC(), &edgeRect, win::BDR_SUNKENOUTER, win::BF_RECT);
        EXPECT_EQ(RingDifferences(box,
                                  [&](int x, int y) {
                                      return state == kHot ? win::GetPixel(edge.DC(), x, y) : ground;
                                  },
                                  where),
                  0)
            << state << ": outer ring at " << where;
        // The inner ring: the bar's brush, white while disabled.
        const win::COLORREF inner = state == kDisabled ? win::GetSysColor(win::COLOR_BTNHIGHLIGHT) : ground;
        EXPECT_EQ(RingDifferences(EditBoxDeflated(box, 1), [&](int, int) { return inner; }, where), 0)
            << state << ": inner ring at " << where;

        // The text area: the window colour (the bar's while disabled) around the text, the text inside.
        const win::RECT area = EditBoxDeflated(box, 2);
        const win::COLORREF back = state == kDisabled ? ground : win::GetSysColor(win::COLOR_WINDOW);
        EXPECT_EQ(RingDifferences(area, [&](int, int) { return back; }, where), 0) << state << ": around the text at "
                                                                                   << where;
        bool textShown = false;
        for (int y = area.top + 2; y < area.bottom - 2 && !textShown; ++y) {
            for (int x = area.left + 2; x < area.right - 2 && !textShown; ++x) {
                textShown = At(x, y) != back;
            }
        }
        EXPECT_TRUE(textShown) << state;
    }
}

TEST_F(EditPaintingTest, TheCaptionIsRightAlignedBeforeItsIndentOnTheBarBackground)
{
    bars::TuxBarEdit* item = NewEdit("", 120);
    item->SetCaption("Speed");
    item->SetShowCaption(true);
    bars::TuxBarEditControl* control = ShowEdit(item);
    ASSERT_NE(control, nullptr);
    ASSERT_GE(control->PartRects().size(), 3u);
    const win::RECT caption = control->PartRects()[2];
    const win::COLORREF ground = BarBackground();
    const int textWidth = bar->GetCanvas()->MeasureTextWidth("Speed");
    int leftmost = caption.right;
    int rightmost = caption.left - 1;
    for (int y = caption.top; y < caption.bottom; ++y) {
        for (int x = caption.left; x < caption.right; ++x) {
            if (At(x, y) != ground) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    ASSERT_LT(leftmost, caption.right) << "the caption shows";
    EXPECT_LT(rightmost, caption.right - 4) << "the right indent stays the bar's background";
    EXPECT_GE(leftmost, caption.right - 4 - textWidth) << "right aligned";
    // The box is empty: nothing but the window colour inside its frame.
    win::RECT box{};
    control->GetEditAreaRectEx(box);
    const win::RECT area = EditBoxDeflated(box, 2);
    int marks = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            marks += At(x, y) != win::GetSysColor(win::COLOR_WINDOW);
        }
    }
    EXPECT_EQ(marks, 0);
}

TEST_F(EditPaintingTest, CaptionAndGlyphAreaIndentsByPartPlaceAndPainter)
{
    const bars::TuxBarFlatPainter flat;
    bars::TuxBarEdit* item = NewEdit("", 120);
    ShowOnToolbar({item});
    bars::TuxBarEditControl* control = EditAt(0);
    const int glyphWidth = control->CalcGlyphSize(bars::ivsSmall).cx;
    struct Case {
        const char* name;
        const bars::TuxBarPainter* painter;
        int part;
        bars::ItemPaintKind paintKind;
        bool glyph;
        bars::TuxBarMargins expected;
    };
    const Case cases[] = {
        {"caption without glyph", &painter, 2, bars::ipkToolbar, false, {2, 0, 4, 0}},
        {"caption beside a glyph", &painter, 2, bars::ipkToolbar, true, {0, 0, 4, 0}},
        {"caption beside a glyph on a menu", &painter, 2, bars::ipkMenu, true, {2, 0, 4, 0}},
        {"glyph area on a menu", &painter, 1, bars::ipkMenu, true, {4, 0, 0, 0}},
        {"glyph area on a toolbar", &painter, 1, bars::ipkToolbar, true, {(23 - glyphWidth) / 2, 0, 4, 0}},
        {"flat caption without glyph", &flat, 2, bars::ipkToolbar, false, {6, 0, 5, 0}},
        {"flat glyph area on a menu", &flat, 1, bars::ipkMenu, true, {7, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        bars::TuxBarItemControlDrawParams params(control);
        params.PaintKind = c.paintKind;
        params.ContentParts = bars::icpText | (c.glyph ? bars::icpGlyph : 0);
        params.ToolbarGlyphExtent = {23, 22};
        bars::TuxBarMargins offsets{-1, -1, -1, -1};
        c.painter->CalcEditCaptionOffsets(params, c.part, offsets);
        EXPECT_EQ(offsets.left, c.expected.left) << c.name;
        EXPECT_EQ(offsets.top, c.expected.top) << c.name;
        EXPECT_EQ(offsets.right, c.expected.right) << c.name;
        EXPECT_EQ(offsets.bottom, c.expected.bottom) << c.name;
    }
}

}  // namespace
}  // namespace barstest

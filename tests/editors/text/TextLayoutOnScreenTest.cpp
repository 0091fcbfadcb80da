// Text layout on a real screen: a form on a private Xvfb paints two word-broken rows with a selection
// through the layout routines, and the screen read back by import shows the selection band in the
// highlight colour and the second row's ink where the test's own measurements put them.

#include "tests/editors/EditorsOnScreenFixture.h"
#include "tests/editors/MemoryDC.h"
#include "tests/support/ScreenPixels.h"

#include "editors/base/clTextLayout.h"

#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/text/TextMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace editorstest {
namespace {

// Two rows in a rectangle as wide as "alpha beta ": the break comes after the blank before "gamma".
constexpr std::string_view Text = "alpha beta gamma";
constexpr int SelectionStart = 2;
constexpr int SelectionLength = 3;

// Lays the text out and draws it, in black on the form's white, each time the form paints.
struct RowsPainter {
    gui::TFont* font = nullptr;
    win::RECT rect{};

    void Paint(classes::TObject* sender)
    {
        gui::TCanvas* canvas = static_cast<gui::TForm*>(sender)->Canvas();
        canvas->SetFont(font);
        editors::TclTextLayoutParams params;
        editors::clPrepareTextParams(canvas, editors::cltlWordBreak, params);
        editors::TclTextRows rows;
        int count = 0;
        editors::clMakeTextRows(canvas, Text, rect, 0, count, rows, params);
        editors::clPlaceTextRows(rect, params, rows, count);
        const win::HDC dc = canvas->Handle();
        win::SetTextColor(dc, win::RGB(0, 0, 0));
        editors::clDrawTextRows(dc, rect, params, false, gui::clHighlightText, gui::clHighlight, SelectionLength,
                                SelectionStart, count, rows);
    }
};

class TextLayoutOnScreenTest : public EditorsOnScreenTest {
protected:
    TextLayoutOnScreenTest() : EditorsOnScreenTest({}) {}
};

TEST_F(TextLayoutOnScreenTest, TheSelectionBandAndTheSecondRowShowWhereTheirExtentsPutThem)
{
    gui::TFont font;
    font.SetName("Arial");
    font.SetHeight(-20);
    // The test's own measurements, in a memory context with the same font.
    MemoryDC measuring(10, 10);
    const win::HGDIOBJ old = win::SelectObject(measuring.Handle(), font.Handle());
    std::vector<int> extents(Text.size());
    int fit = 0;
    win::SIZE size{};
    win::GetTextExtentExPointA(measuring.Handle(), Text.data(), int(Text.size()), 0, &fit, extents.data(), &size);
    win::TEXTMETRIC metrics{};
    win::GetTextMetricsA(measuring.Handle(), &metrics);
    win::SelectObject(measuring.Handle(), old);
    const int rowHeight = metrics.tmHeight;
    const size_t gamma = Text.find("gamma");

    RowsPainter painter;
    painter.font = &font;
    painter.rect = win::RECT{10, 10, 10 + extents[gamma - 1] + 2, 10 + 3 * rowHeight};
    MakeForm(painter.rect.right + 40, painter.rect.bottom + 10);
    form_->SetColor(gui::clWhite);
    form_->OnPaint = classes::TNotifyEvent::Of<&RowsPainter::Paint>(&painter);
    form_->Show();

    const win::POINT origin = form_->ClientToScreen({0, 0});
    // The band spans the partial extents of the selected characters over the first row's height.
    const win::RECT band{origin.x + painter.rect.left + extents[SelectionStart - 1], origin.y + painter.rect.top,
                         origin.x + painter.rect.left + extents[SelectionStart + SelectionLength - 1],
                         origin.y + painter.rect.top + rowHeight};
    const std::uint32_t highlight = Rgb(gui::clHighlight);
    const auto at = [](const std::vector<std::uint32_t>& pixels, const win::RECT& area, int x, int y) {
        return pixels[size_t((y - area.top) * (area.right - area.left) + (x - area.left))];
    };
    const win::RECT around{band.left - 1, band.top, band.right + 1, band.bottom + 1};
    // The second row's ink: "gamma" from the rectangle's left, one row down.
    const win::RECT row{origin.x + painter.rect.left, origin.y + painter.rect.top + rowHeight,
                        origin.x + painter.rect.left + extents[Text.size() - 1] - extents[gamma - 1],
                        origin.y + painter.rect.top + 2 * rowHeight};
    const win::RECT searched{origin.x, row.top, origin.x + painter.rect.right + 40, origin.y + painter.rect.bottom};
    const auto inkIn = [&](const std::vector<std::uint32_t>& below) {
        win::RECT ink{searched.right, searched.bottom, searched.left, searched.top};
        for (int y = searched.top; y < searched.bottom; ++y) {
            for (int x = searched.left; x < searched.right; ++x) {
                if (at(below, searched, x, y) != Rgb(gui::clWhite)) {
                    ink.left = std::min<int>(ink.left, x);
                    ink.top = std::min<int>(ink.top, y);
                    ink.right = std::max<int>(ink.right, x + 1);
                    ink.bottom = std::max<int>(ink.bottom, y + 1);
                }
            }
        }
        return ink;
    };
    // The screen can show the first row before the second: both are read once the second row's ink is
    // there and stays as it was at the read before.
    std::vector<std::uint32_t> shown;
    win::RECT ink{};
    ASSERT_TRUE(testsupport::OnScreenGui::PumpUntil([&] {
        shown = testsupport::ScreenPixels(around);
        if (shown.empty() || at(shown, around, band.left, band.top + 1) != highlight)
            return false;
        const std::vector<std::uint32_t> below = testsupport::ScreenPixels(searched);
        if (below.empty())
            return false;
        const win::RECT before = ink;
        ink = inkIn(below);
        return ink.left < ink.right && ink == before;
    })) << "the selection band and the second row's ink never showed";
    for (int y : {int(band.top + 1), int(band.bottom - 1)}) {
        EXPECT_EQ(at(shown, around, band.left, y), highlight) << y;
        EXPECT_EQ(at(shown, around, band.right - 1, y), highlight) << y;
        EXPECT_NE(at(shown, around, band.left - 1, y), highlight) << y;
        EXPECT_NE(at(shown, around, band.right, y), highlight) << y;
    }
    EXPECT_NE(at(shown, around, band.left, band.bottom), highlight) << "the band passes its row";

    EXPECT_GE(ink.left, row.left);
    EXPECT_LE(ink.left, row.left + 2);
    EXPECT_LE(ink.right, row.right + 1);
    EXPECT_GE(ink.right, row.right - 3);
    EXPECT_GE(ink.top, row.top);
    // The descender of the "g" passes the row's baseline.
    EXPECT_GT(ink.bottom, row.top + metrics.tmAscent);
    EXPECT_LE(ink.bottom, row.bottom);
}

}  // namespace
}  // namespace editorstest

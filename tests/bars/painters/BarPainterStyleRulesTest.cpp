// The rules one bar style brought in and others keep: the flat look's menu indents and lowered combo
// text, and the Office 2003 look's caption indents of glyphless edits and progress items.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/TestSubMenu.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarSkinPainter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "controls/graphics/clCanvas.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/text/TextOut.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace barstest {
namespace {

// A painter that lets the tests reach the shared rules.
class RulesPainter : public bars::TuxBarPainter {
public:
    using TuxBarPainter::DrawComboText;
    using TuxBarPainter::FlatSubMenuCaptionIndent;
    using TuxBarPainter::FlatSubMenuSeparatorIndent;
};

using StyleRulesTest = BarControlTest;

// Each case checks a menu's indents as sums on the glyph column: for a column of 24, the caption
// indent is 27, the flat one 33 and the Office 2003 one without a glyph 27 again.
TEST_F(StyleRulesTest, MenuIndentsFollowTheGlyphColumnAndBand)
{
    MakeManagedForm(300, 200);
    // The painter is const because the rules under test are const methods, while the menu takes a
    // non-const pointer, hence the cast below. It is declared before the menu and must outlive it,
    // since the menu keeps being painted through it.
    const RulesPainter painter;
    TestItemLinks* links = MakeLinks(manager, {{"Motor", 80, 20}});
    auto* menu = new TestSubMenu(manager, links, nullptr);
    menu->SetPainter(const_cast<RulesPainter*>(&painter));
    menu->SetParent(form);
    menu->SetBoundsRect({10, 10, 200, 120});
    menu->SetVisible(true);
    driver.Pump();
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    // A reference to the control's own parameters, not a copy, so what is set here and in the loop
    // is what belongs to the control the painter looks at.
    bars::TuxBarItemControlDrawParams& params = control->DrawParams();
    // The paint kind picks the branch: the same two Office 2003 routines give quite different
    // results for a toolbar, as the next test shows.
    params.PaintKind = bars::ipkMenu;

    struct Case {
        int glyphColumn;
        int bandOffset;
        bars::ItemContentParts parts;
    };
    // The second case has a band offset so that its share in the progress indent shows; the third
    // adds a glyph, which brings that indent to 0.
    const Case cases[] = {{0, 0, bars::icpText}, {24, 3, bars::icpText}, {31, 0, bars::icpText | bars::icpGlyph}};
    for (const Case& c : cases) {
        menu->glyphColumnWidth = c.glyphColumn;
        menu->bandOffset = c.bandOffset;
        params.ContentParts = c.parts;
        const std::string at = std::to_string(c.glyphColumn) + "/" + std::to_string(c.bandOffset);
        EXPECT_EQ(painter.SubMenuCaptionIndent(params), c.glyphColumn + 3) << at;
        EXPECT_EQ(painter.FlatSubMenuCaptionIndent(params), c.glyphColumn + 9) << at;
        EXPECT_EQ(bars::TuxBarOffice11Painter::CaptionIndentNoGlyph(painter, params), c.glyphColumn + 3) << at;
        const bool glyph = (c.parts & bars::icpGlyph) != 0;
        // Without a glyph the indent spans the band and the icon area, so the second case expects
        // 3 plus the icon area's size; the column width of 24 plays no part.
        EXPECT_EQ(bars::TuxBarOffice11Painter::ProgressIndent(painter, params),
                  glyph ? 0 : c.bandOffset + menu->IconAreaSize())
            << at;
    }
    EXPECT_EQ(RulesPainter::FlatSubMenuSeparatorIndent, 8);
    // Deleted by hand while the painter is still in scope, so the menu never holds a pointer to a
    // destroyed one.
    delete menu;
}

// On a toolbar the caption indent comes from the bar's font instead of a menu's glyph column, and
// a progress item without a glyph gets no indent at all.
TEST_F(StyleRulesTest, ToolbarIndentsOfGlyphlessEditsAndProgressItems)
{
    MakeManagedForm(300, 200);
    const RulesPainter painter;
    TestItemLinks* links = MakeLinks(manager, {{"Flow", 60, 22}});
    TestBarControl* bar = MakeBar(links, {0, 0, 200, 26}, const_cast<RulesPainter*>(&painter));
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    bars::TuxBarItemControlDrawParams& params = control->DrawParams();
    params.PaintKind = bars::ipkToolbar;
    params.ContentParts = bars::icpText;
    // The odd size pins the rounding: 8 and 9 both give 4, and 14 gives 7.
    for (const int size : {8, 9, 14}) {
        bar->Font()->SetSize(size);
        EXPECT_EQ(bars::TuxBarOffice11Painter::CaptionIndentNoGlyph(painter, params), size / 2) << size;
        EXPECT_EQ(bars::TuxBarOffice11Painter::ProgressIndent(painter, params), 0) << size;
    }
}

// The pixels of a bitmap's context.
std::vector<win::COLORREF> PixelsOf(gui::TBitmap& bitmap)
{
    // Row by row from the top left. The size is not recorded, so comparing two results is
    // meaningful only for bitmaps of equal dimensions.
    std::vector<win::COLORREF> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            pixels.push_back(win::GetPixel(bitmap.Canvas()->Handle(), x, y));
        }
    }
    return pixels;
}

// The expected picture is built from plain GDI calls: the rectangle filled with the brush colour,
// then the text at (5, 4), or at (5, 6) when lowered.
TEST_F(StyleRulesTest, ComboTextIsWrittenTwoPixelsInAndLoweredOnRequest)
{
    const RulesPainter painter;
    const win::RECT rect{3, 4, 70, 24};
    const win::COLORREF face = win::RGB(200, 220, 240);
    for (const bool lowered : {false, true}) {
        gui::TBitmap drawn;
        drawn.SetSize(80, 30);
        drawn.Canvas()->Brush()->SetColor(gui::clWhite);
        drawn.Canvas()->FillRect({0, 0, 80, 30});
        drawn.Canvas()->Font()->SetName("Arial");
        drawn.Canvas()->Font()->SetHeight(-12);
        // Changed only after the white fill, so the face colour can come from the combo drawing
        // alone, and anything painted outside the rectangle shows against the white.
        drawn.Canvas()->Brush()->SetColor(gui::TColor(face));
        controls::TclCanvas canvas(drawn.Canvas());
        painter.DrawComboText(&canvas, rect, "Pump 3", lowered);

        gui::TBitmap expected;
        expected.SetSize(80, 30);
        expected.Canvas()->Brush()->SetColor(gui::clWhite);
        expected.Canvas()->FillRect({0, 0, 80, 30});
        expected.Canvas()->Font()->SetName("Arial");
        expected.Canvas()->Font()->SetHeight(-12);
        const win::HDC dc = expected.Canvas()->Handle();
        const win::HBRUSH brush = win::CreateSolidBrush(face);
        win::FillRect(dc, &rect, brush);
        // The brush was passed to FillRect and never selected into the DC, so it can be deleted at
        // once.
        win::DeleteObject(brush);
        win::SetBkColor(dc, face);
        win::SetTextColor(dc, win::RGB(0, 0, 0));
        // The text cells are filled with the same face colour as the rectangle, so they leave no
        // visible edge.
        win::SetBkMode(dc, win::OPAQUE);
        const std::string text = "Pump 3";
        win::ExtTextOutA(dc, rect.left + 2, rect.top + (lowered ? 2 : 0), 0, nullptr, text.data(),
                         win::UINT(text.size()), nullptr);
        EXPECT_EQ(PixelsOf(drawn), PixelsOf(expected)) << lowered;
    }
}

TEST_F(StyleRulesTest, ComboTextOnAnEmptyRectangleDrawsNothing)
{
    const RulesPainter painter;
    gui::TBitmap bitmap;
    bitmap.SetSize(20, 20);
    bitmap.Canvas()->Brush()->SetColor(gui::clWhite);
    bitmap.Canvas()->FillRect({0, 0, 20, 20});
    const std::vector<win::COLORREF> before = PixelsOf(bitmap);
    // Set after the snapshot: a fill that did take place would leave red pixels and break the
    // comparison.
    bitmap.Canvas()->Brush()->SetColor(gui::clRed);
    controls::TclCanvas canvas(bitmap.Canvas());
    // In turn no width, left beyond right, and top beyond bottom, so reversed rectangles count as
    // empty too.
    for (const win::RECT& empty : {win::RECT{5, 5, 5, 15}, win::RECT{15, 5, 5, 15}, win::RECT{5, 15, 15, 5}}) {
        painter.DrawComboText(&canvas, empty, "Valve", true);
    }
    // Here the rectangle is valid and the canvas is null, which the routine must accept quietly.
    painter.DrawComboText(nullptr, {0, 0, 10, 10}, "Valve", false);
    EXPECT_EQ(PixelsOf(bitmap), before);
}

// A combo's entry is the combo's text for index -1 and its list entry otherwise; only the styles that keep
// the flat rule lower it on request.
TEST_F(StyleRulesTest, ComboEntriesAreDrawnByTheComboTextRuleOfTheStyle)
{
    MakeManagedForm(300, 200);
    auto* combo = new bars::TuxBarCombo(form);
    combo->Items()->Add("Pump 1");
    combo->Items()->Add("Pump 2");
    // Differs from both list entries, so the text drawn for index -1 cannot be mistaken for one of
    // them.
    combo->SetText("Pump 9");
    // The reference for the expected pictures; its text drawing is itself checked against GDI
    // above.
    const RulesPainter rules;
    const bars::TuxBarPainter base;
    const bars::TuxBarStandardPainter standard;
    const bars::TuxBarFlatPainter flat;
    const bars::TuxBarOffice11Painter office;
    const bars::TuxBarSkinPainter skin;
    const struct {
        const char* name;
        const bars::TuxBarPainter* painter;
        bool lowers;
    } painters[] = {
        {"base", &base, false}, {"standard", &standard, false}, {"flat", &flat, true},
        {"Office 2003", &office, true}, {"skin", &skin, true},
    };
    // With two items, index 2 is one past the end and must give an empty text: the field is still
    // filled, but nothing is written.
    const struct {
        int index;
        const char* text;
    } entries[] = {{-1, "Pump 9"}, {0, "Pump 1"}, {1, "Pump 2"}, {2, ""}};
    const win::RECT rect{3, 4, 70, 24};
    // Gives each paint routine a fresh bitmap with the same font and brush, so two results can
    // differ only by what the routines drew.
    const auto draw = [&](const std::function<void(controls::TclCanvas*)>& paint) {
        gui::TBitmap bitmap;
        bitmap.SetSize(80, 30);
        bitmap.Canvas()->Brush()->SetColor(gui::clWhite);
        bitmap.Canvas()->FillRect({0, 0, 80, 30});
        bitmap.Canvas()->Font()->SetName("Arial");
        bitmap.Canvas()->Brush()->SetColor(gui::clYellow);
        controls::TclCanvas canvas(bitmap.Canvas());
        paint(&canvas);
        return PixelsOf(bitmap);
    };
    for (const auto& p : painters) {
        for (const auto& e : entries) {
            for (const bool lowered : {false, true}) {
                const auto drawn = draw([&](controls::TclCanvas* canvas) {
                    p.painter->DrawComboItemText(combo, canvas, lowered, rect, e.index);
                });
                // A request to lower counts only if the style honours it: with lowered true, the
                // standard style is still expected at the rectangle's top, the flat one 2 pixels
                // below.
                const auto expected = draw([&](controls::TclCanvas* canvas) {
                    rules.DrawComboText(canvas, rect, e.text, lowered && p.lowers);
                });
                EXPECT_EQ(drawn, expected) << p.name << " " << e.index << " " << lowered;
            }
        }
    }
}

}  // namespace
}  // namespace barstest

// How the base painter puts a button together: the steps it takes in order on toolbars and in menus,
// where the caption goes beside a glyph, where a large glyph goes, and whether the glyph frame comes
// before or after the image.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/TestSubMenu.h"

#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "controls/graphics/clCanvas.h"

#include "platform/gui/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Rectangles become text in the order left, top, right, bottom, so a step can be compared as one
// string and a failure shows its numbers.
std::string Text(const win::RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Logs the steps a button drawing takes, with the rectangle each gets.
class StepPainter : public bars::TuxBarPainter {
public:
    // Tests flip this between runs to get both orders of glyph frame and image from one painter.
    bool ownBackground = false;
    // The drawing methods are const, so the log has to be mutable to be written from them. It also
    // collects what a bar or menu using this painter draws, which is why tests clear it just
    // before the call they check.
    mutable std::vector<std::string> steps;

    bool PaintsOwnBackground() const override { return ownBackground; }
    // The rectangle is logged before the base method runs, because that method shrinks it for the
    // steps that follow: 0,0,120,24 becomes 1,1,119,23. Without the call to the base, captions and
    // arrows would be expected one pixel off.
    void FrameLoweredButton(win::HDC dc, win::RECT& rect) const override
    {
        steps.push_back("lowered " + Text(rect));
        TuxBarPainter::FrameLoweredButton(dc, rect);
    }
    void DrawSubMenuItemBackground(const bars::TuxBarItemControlDrawParams&, const win::RECT& rect) const override
    {
        steps.push_back("menu background " + Text(rect));
    }
    // Only the border flag and the rectangle reach the log; a change in the other state flags
    // passed here would not show in any expected list.
    void DrawGlyphFrame(bars::TuxBarItemControl*, win::HDC, bool, bool, bool, bool, bool, bool, bars::ItemPaintKind,
                        bool needBorder, win::HBRUSH, const win::RECT& rect) const override
    {
        steps.push_back(std::string("glyph frame ") + (needBorder ? "bordered " : "") + Text(rect));
    }
    void FillItemBackground(bars::TuxBarItemControl*, win::HDC, const win::RECT& rect, win::HBRUSH,
                            bool) const override
    {
        steps.push_back("fill " + Text(rect));
    }
    // The call is logged even when the button is not down, so a needless call changes the list of
    // steps too.
    void DrawCenteredCheckMark(bars::TuxBarItemControl*, win::HDC, bool down, bars::ItemPaintKind,
                               const win::RECT&) const override
    {
        steps.push_back(down ? "check mark" : "no check mark");
    }
    // Alignment is logged as its bare number, and the vertical mark is added only for rotated
    // text, so horizontal captions need no extra word in the expected lists.
    void DrawCaptionText(bars::TuxBarItemControl*, win::HDC, std::string_view text, const win::RECT& rect,
                         int alignment, bool, bool, bool vertical, bool, bool, unsigned) const override
    {
        steps.push_back("caption " + std::string(text) + " " + Text(rect) + " align " + std::to_string(alignment) +
                        (vertical ? " vertical" : ""));
    }
    // This arrow and the sub-item's are logged under different names, because which of the two is
    // called depends on whether the control is a button.
    void DrawButtonDropArrow(const bars::TuxBarButtonLikeControlDrawParams&, const win::RECT& rect) const override
    {
        steps.push_back("drop arrow " + Text(rect));
    }
    void DrawSubItemArrow(const bars::TuxBarButtonLikeControlDrawParams&, const win::RECT& rect) const override
    {
        steps.push_back("sub-item arrow " + Text(rect));
    }
    void FrameHighlightRect(win::HDC, const win::RECT& rect) const override
    {
        steps.push_back("highlight " + Text(rect));
    }
    void DrawInPlaceSubItemArrow(const bars::TuxBarItemControlDrawParams&, bars::TuxBarArrowDirection direction,
                                 const win::RECT& rect) const override
    {
        // Any direction other than down is logged as right.
        steps.push_back(std::string(direction == bars::adDown ? "arrow down " : "arrow right ") + Text(rect));
    }
};

class ButtonDrawingTest : public BarControlTest {
protected:
    // Draw parameters of an enabled caption-only button that draw into a bitmap of the test's own.
    void Prepare(bars::TuxBarButtonLikeControlDrawParams& params, const std::string& caption)
    {
        // Calling this again replaces the canvas, and parameters prepared earlier would then point
        // to a destroyed one. Use one set of parameters at a time, as the loops here do.
        target.SetSize(200, 30);
        targetCanvas = std::make_unique<controls::TclCanvas>(target.Canvas());
        params.TargetCanvas = targetCanvas.get();
        params.CaptionText = caption;
        // With text as the only part there is no glyph to make room for, so the caption's place
        // depends on the indent and the arrow alone.
        params.ContentParts = bars::icpText;
        params.ShowEnabled = true;
    }

    StepPainter painter;
    gui::TBitmap target;
    // This canvas is built on the bitmap's own canvas, so it is declared after the bitmap and is
    // destroyed before it.
    std::unique_ptr<controls::TclCanvas> targetCanvas;
};

// For the split button, lowering leaves 1,1,119,23, and the 11 pixel arrow part takes 119 - 11 =
// 108 up to 119. The caption ends at 108, and the arrow part is filled before its arrow is drawn.
// A sub-item has no separate part: its caption and arrow share the rectangle, and on a rotated
// toolbar the indent moves from the left to the top.
TEST_F(ButtonDrawingTest, AToolbarButtonIsLoweredThenGlyphThenCaptionThenArrow)
{
    MakeManagedForm(300, 100);
    TestItemLinks* links = MakeLinks(manager, {{"Open Project", 120, 24}});
    MakeBar(links, {0, 0, 200, 30}, &painter);
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    // The indent is asked of the control and not written as a number, so the expected captions
    // follow whatever indent it reports.
    const int indent = control->GetTextIndent();
    const struct {
        const char* name;
        bars::ItemPaintKind paintKind;
        bool lowered;
        bool isButton;
        win::RECT rect;
        bool selected;
        std::vector<std::string> expected;
    } cases[] = {
        {"lowered split button",
         bars::ipkToolbar,
         true,
         true,
         {0, 0, 120, 24},
         false,
         {"lowered 0,0,120,24", "caption Open Project " + Text({1 + indent, 1, 108, 23}) + " align 0",
          "fill 108,1,119,23", "drop arrow 108,1,119,23"}},
        {"sub-item on a rotated toolbar",
         bars::ipkVerticalToolbar,
         false,
         false,
         {0, 0, 24, 120},
         false,
         {"caption Open Project " + Text({0, indent, 24, 120}) + " align 0 vertical", "sub-item arrow 0,0,24,120"}},
        // A caption without glyph shows its state over the whole item, as a menu title the keyboard is on.
        {"selected sub-item",
         bars::ipkToolbar,
         false,
         false,
         {0, 0, 120, 24},
         true,
         {"glyph frame bordered 0,0,120,24", "caption Open Project " + Text({indent, 0, 120, 24}) + " align 0",
          "sub-item arrow 0,0,120,24"}},
    };
    for (const auto& c : cases) {
        bars::TuxBarButtonLikeControlDrawParams params(control);
        Prepare(params, "Open Project");
        params.PaintKind = c.paintKind;
        params.LoweredFlag = c.lowered;
        params.IsButtonControl = c.isButton;
        params.ShowSelected = c.selected;
        params.HasDropDown = true;
        params.ArrowSize = {11, 4};
        params.ToolbarGlyphExtent = {22, 22};
        // The bar draws with this same painter, so steps logged before this point or by the
        // previous row must not mix with this one.
        painter.steps.clear();
        painter.DrawButtonControl(params, c.rect);
        EXPECT_EQ(painter.steps, c.expected) << c.name;
    }
}

// The caption starts at 27, 3 past the column width of 24 set below. The shortcut gets the same
// left edge but ends one text size and 5 pixels before the right side: with a text size of 13 that
// is 150 - 13 - 5 = 132.
TEST_F(ButtonDrawingTest, AMenuButtonFillsItsBackgroundAndPutsItsCaptionAfterTheGlyphColumn)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"Save", 150, 22}});
    auto* menu = new TestSubMenu(manager, links, nullptr);
    // The menu gets the logging painter before it is shown, so what it paints goes to the same log
    // and has to be cleared before the call under test.
    menu->SetPainter(&painter);
    menu->SetParent(form);
    menu->SetBoundsRect({10, 10, 200, 120});
    menu->SetVisible(true);
    menu->glyphColumnWidth = 24;
    driver.Pump();
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    bars::TuxBarButtonLikeControlDrawParams params(control);
    Prepare(params, "Save");
    params.PaintKind = bars::ipkMenu;
    params.ShortCutText = "Ctrl+S";
    // A button that is down is what brings the check mark and the glyph frame into the steps.
    params.ButtonDown = true;

    painter.steps.clear();
    painter.DrawButtonControl(params, {0, 0, 150, 22});
    const int glyphColumn = menu->IconAreaSize();
    const int textSize = menu->TextSize();
    const std::vector<std::string> expected = {
        "menu background 0,0,150,22",
        "fill " + Text({0, 0, glyphColumn, 22}),
        "check mark",
        "glyph frame " + Text({0, 0, glyphColumn, 22}),
        "caption Save " + Text({27, 0, 150, 22}) + " align 0",
        "caption Ctrl+S " + Text({27, 0, 150 - textSize - 5, 22}) + " align 2",
    };
    // The number of steps, the first one and the two captions are compared. The fill, check mark
    // and frame between them count only towards the size, so a change in their rectangles does not
    // fail here.
    EXPECT_EQ(painter.steps.size(), expected.size());
    EXPECT_EQ(painter.steps.front(), expected.front());
    EXPECT_EQ(painter.steps[4], expected[4]);
    EXPECT_EQ(painter.steps[5], expected[5]);
    // The menu was made with new and is deleted here, while its form and its links still exist.
    delete menu;
}

// The item's 20 rows are split into a body of 19 and a line of one row at the bottom, each with
// its own fill. The highlight follows both fills, which would otherwise cover it, and comes before
// the caption and arrow. Selection only adds that step, and expansion only turns the arrow.
TEST_F(ButtonDrawingTest, AnInPlaceSubItemHasItsLineItsIndentedCaptionAndItsExpandArrow)
{
    MakeManagedForm(300, 100);
    TestItemLinks* links = MakeLinks(manager, {{"Recent", 150, 20}});
    MakeBar(links, {0, 0, 200, 24}, &painter);
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    gui::TBitmap bitmap;
    // The bitmap is a little larger than the 150 by 20 item, so the whole item lies inside it.
    bitmap.SetSize(160, 24);
    controls::TclCanvas canvas(bitmap.Canvas());
    for (const bool expanded : {false, true}) {
        for (const bool selected : {false, true}) {
            bars::TuxBarInPlaceSubItemControlDrawParams params(control);
            params.TargetCanvas = &canvas;
            params.CaptionText = "Recent";
            params.HasDropDown = true;
            params.Expanded = expanded;
            params.ShowSelected = selected;
            painter.steps.clear();
            painter.DrawInPlaceSubItem(params, {0, 0, 150, 20});
            std::vector<std::string> expected = {"fill 0,0,150,19", "fill 0,19,150,20"};
            if (selected) {
                expected.push_back("highlight 0,0,150,20");
            }
            expected.push_back("caption Recent 5,0,150,20 align 0");
            expected.push_back(std::string(expanded ? "arrow down " : "arrow right ") + "0,0,150,20");
            EXPECT_EQ(painter.steps, expected) << expanded << selected;
        }
    }
}

// A frame that paints its own background would cover the image if it came second, so it goes first
// and no separate fill is made. For other painters the box around the glyph, one pixel larger on
// each side, is filled first: 4,4,20,20 becomes 3,3,21,21.
TEST_F(ButtonDrawingTest, TheGlyphFrameComesBeforeTheImageOnlyForPaintersThatPaintTheirOwnBackground)
{
    MakeManagedForm(300, 100);
    TestItemLinks* links = MakeLinks(manager, {{"Down", 30, 24}});
    MakeBar(links, {0, 0, 200, 30}, &painter);
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    // DrawGlyphWithFrame is given only the control, so the state has to be set in the control's
    // own parameters. The cast relies on those being the button-like kind.
    auto& params = static_cast<bars::TuxBarButtonLikeControlDrawParams&>(control->DrawParams());
    // The item is given no glyph, so the check mark of a button that is down takes the place of
    // the image in the log.
    params.ButtonDown = true;
    params.PaintKind = bars::ipkMenu;
    gui::TBitmap bitmap;
    bitmap.SetSize(40, 40);
    for (const bool own : {false, true}) {
        painter.ownBackground = own;
        painter.steps.clear();
        painter.DrawGlyphWithFrame(control, bitmap.Canvas()->Handle(), {4, 4, 20, 20}, {2, 2, 22, 22});
        const std::vector<std::string> expected =
            own ? std::vector<std::string>{"glyph frame bordered 2,2,22,22", "check mark"}
                : std::vector<std::string>{"fill 3,3,21,21", "check mark", "glyph frame bordered 2,2,22,22"};
        EXPECT_EQ(painter.steps, expected) << own;
    }
}

// Places glyphs as the painter it stands on does, without drawing them.
template <class Painter>
class PlacingPainter : public Painter {
public:
    // PlaceAndDrawGlyph reaches this override through the virtual call, so it still works out and
    // stores the place while nothing is drawn. Being a template, the same override can stand on
    // the base painter or on the enhanced one.
    void DrawGlyphWithFrame(bars::TuxBarItemControl*, win::HDC, const win::RECT&, const win::RECT&) const override {}
};

// The glyph's place, centred in its box and moved by the painter's pressed and down shifts, is what the
// control's view info keeps as its image bounds.
TEST_F(ButtonDrawingTest, APlacedGlyphIsKeptAsTheImageBoundsOfTheControlsViewInfo)
{
    MakeManagedForm(300, 100);
    // This one is not const because the bar takes a pointer to a painter it may change; the
    // enhanced painter is only called directly.
    PlacingPainter<bars::TuxBarPainter> base;
    const PlacingPainter<bars::TuxBarEnhancedPainter> enhanced;
    TestItemLinks* links = MakeLinks(manager, {{"Open", 40, 24}});
    MakeBar(links, {0, 0, 200, 30}, &base);
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    // Width and height differ, so a mix-up of the two directions would show in the result.
    control->GetItem()->Glyph()->SetSize(16, 12);
    auto& params = static_cast<bars::TuxBarButtonLikeControlDrawParams&>(control->DrawParams());
    params.PaintKind = bars::ipkToolbar;
    params.SizeClass = bars::ivsSmall;
    params.ContentParts = bars::icpGlyph;
    params.ToolbarGlyphExtent = {22, 22};
    gui::TBitmap bitmap;
    bitmap.SetSize(60, 30);
    const struct {
        const char* name;
        const bars::TuxBarPainter* painter;
        bool pressed;
        bool down;
        // Only the painter decides on the shift: the base one keeps the glyph still even when it
        // is both pressed and down, while the enhanced one moves it by a pixel for either state.
        int shift;
    } cases[] = {
        {"base, pressed and down", &base, true, true, 0},
        {"enhanced, at rest", &enhanced, false, false, 0},
        {"enhanced, pressed", &enhanced, true, false, 1},
        {"enhanced, down", &enhanced, false, true, 1},
    };
    for (const auto& c : cases) {
        params.ButtonPressed = c.pressed;
        params.ButtonDown = c.down;
        // The bounds are emptied for each row, so a painter that stored nothing could not pass on
        // the previous row's result.
        control->ViewInfo().ImageBounds = {};
        c.painter->PlaceAndDrawGlyph(control, bitmap.Canvas()->Handle(), {10, 0, 50, 24});
        // The box is the first 22 pixels of the content; (22 - 16) / 2 = 3 across, (24 - 12) / 2 = 6 down.
        const int left = 13 + c.shift;
        const int top = 6 + c.shift;
        EXPECT_EQ(Text(control->ViewInfo().ImageBounds), Text({left, top, left + 16, top + 12})) << c.name;
    }
}

// Beside the caption the glyph keeps 4 pixels from the edge and 3 from the text: on the left it
// spans 14 to 46 and the text starts at 49. Above or below, it keeps 2 from the edge and the text
// begins right at the glyph. On a vertical toolbar each layout turns a quarter clockwise, so left
// becomes top and top becomes right.
TEST_F(ButtonDrawingTest, LargeGlyphsAndTheirCaptionsFollowTheGlyphLayout)
{
    MakeManagedForm(300, 100);
    const bars::TuxBarPainter base;
    TestItemLinks* links = MakeLinks(manager, {{"Large", 60, 60}});
    MakeBar(links, {0, 0, 200, 64}, const_cast<bars::TuxBarPainter*>(&base));
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    bars::TuxBarItem* item = control->GetItem();
    bars::TuxBarButtonLikeControlDrawParams params(control);
    params.SizeClass = bars::ivsLarge;
    params.ContentParts = bars::icpGlyph | bars::icpText;
    // The content is 60 by 60, so a 32 pixel glyph is centred with (60 - 32) / 2 = 14 on either
    // axis; the left edge of 10 keeps offsets from being mistaken for positions.
    const win::RECT content{10, 0, 70, 60};
    const win::SIZE size{32, 32};

    struct Case {
        bars::TuxBarGlyphLayout layout;
        bool vertical;
        win::RECT glyph;
        win::RECT caption;
        int alignment;
    };
    const Case cases[] = {
        {bars::glLeft, false, {14, 14, 46, 46}, {49, 0, 70, 60}, 0},
        {bars::glRight, false, {34, 14, 66, 46}, {10, 0, 31, 60}, 2},
        {bars::glTop, false, {24, 2, 56, 34}, {10, 34, 70, 60}, 1},
        {bars::glBottom, false, {24, 26, 56, 58}, {10, 0, 70, 26}, 1},
        {bars::glLeft, true, {24, 4, 56, 36}, {10, 39, 70, 60}, 0},
        {bars::glRight, true, {24, 24, 56, 56}, {10, 0, 70, 21}, 2},
        {bars::glTop, true, {36, 14, 68, 46}, {10, 0, 36, 60}, 1},
        {bars::glBottom, true, {12, 14, 44, 46}, {44, 0, 70, 60}, 1},
    };
    for (const Case& c : cases) {
        item->SetGlyphLayout(c.layout);
        params.PaintKind = c.vertical ? bars::ipkVerticalToolbar : bars::ipkToolbar;
        win::RECT glyph{};
        // The glyph's rectangle has to be worked out first, since the caption is cut from what it
        // leaves over.
        base.CalcLargeGlyphRect(params, content, size, glyph);
        EXPECT_EQ(Text(glyph), Text(c.glyph)) << c.layout << c.vertical;
        win::RECT caption = content;
        // No row expects -1, so a call that left the alignment unset would fail.
        int alignment = -1;
        base.CalcCaptionRectBesideGlyph(params, caption, glyph, alignment);
        EXPECT_EQ(Text(caption), Text(c.caption)) << c.layout << c.vertical;
        EXPECT_EQ(alignment, c.alignment) << c.layout << c.vertical;
    }
    // The last row left the item on the bottom layout of a vertical toolbar, which with text puts
    // the glyph at 12. Getting 10 + 14 = 24 instead shows that the layout has no effect once there
    // is no text.
    params.ContentParts = bars::icpGlyph;
    win::RECT centred{};
    base.CalcLargeGlyphRect(params, content, size, centred);
    EXPECT_EQ(Text(centred), Text({24, 14, 56, 46})) << "without text the glyph stays centred";
}

}  // namespace
}  // namespace barstest

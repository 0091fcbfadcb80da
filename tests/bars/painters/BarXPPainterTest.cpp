// The XP painter with a visual style of the test's own: the metrics it reads when it is made, kept by every
// painter of its class until the next one is made, and what it does with a style that answers badly.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/BrushColor.h"
#include "tests/bars/support/RecordingThemeLibrary.h"
#include "tests/bars/support/SurfaceCanvas.h"
#include "tests/bars/support/TestSubMenu.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarDropDownFrame.h"
#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/painters/uxBarXPPainter.h"
#include "controls/graphics/clCanvas.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Bitmap.h"
#include "tests/support/ThemeEntryPoints.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace barstest {
namespace {

// Checks the XP painter against a recording theme library whose answers a test chooses. The first
// group of tests makes painters and compares the metrics they report. The second has a ready
// painter draw on memory surfaces, then compares the part, state and rectangle asked of the style,
// and often the pixels left behind. Both fixtures route the theme entry points to the recorder.
// Its answers and its list of drawings are static, so answers must be set before the painter that
// should read them is made, and old drawings must be emptied before a new comparison.
class XPPainterTest : public BarsTest {
protected:
    controls::TclEntryPoints EntryPoints() const override
    {
        return testsupport::EntryPointsWithTheme(theme.Library());
    }
    // Each call builds a new painter and so reads the style's current answers again. The caller
    // owns the result.
    static std::unique_ptr<bars::TuxBarPainter> MakeXPPainter()
    {
        return bars::TuxBarXPPainter::Class()->Create(nullptr);
    }

    RecordingThemeLibrary theme;
};

// The theme's metrics as one line, for comparing what several answers give.
std::string Metrics(const bars::TuxBarPainter& painter)
{
    // The sizes and margins start at zero, so a getter that leaves its output alone prints as 0
    // instead of as a random value.
    win::SIZE caption{};
    painter.FloatingCaptionButtonSize(caption);
    win::SIZE grip{};
    // No control is passed for the size grip or the combo button. The 7 given to the combo width
    // is the same in each comparison, yet the expected widths are 17, 13 and 0, so the result
    // comes from the style or the base and not from the 7 itself.
    painter.SizeGripSize(nullptr, grip);
    bars::TuxBarMargins edit{};
    painter.EditFrameOffsets(bars::ipkToolbar, edit);
    auto text = [](long value) { return std::to_string(value); };
    return "separator " + text(painter.SeparatorSize()) + ", caption button " + text(caption.cx) + "x"
           + text(caption.cy) + ", padding " + text(painter.ButtonVerticalPadding()) + ", combo "
           + text(painter.ComboButtonWidth(nullptr, 7)) + ", edit " + text(edit.left) + "," + text(edit.top) + ","
           + text(edit.right) + "," + text(edit.bottom) + ", grip bar " + text(painter.GripBarSize()) + ", progress "
           + text(painter.ProgressBarThickness()) + ", menu separator " + text(painter.SubMenuSeparatorHeight())
           + ", size grip " + text(grip.cx) + "x" + text(grip.cy);
}

TEST_F(XPPainterTest, TheStylesAnswersBecomeTheMetrics)
{
    const std::unique_ptr<bars::TuxBarPainter> painter = MakeXPPainter();
    // Progress: the chunk's height and the bar's left and right content margins.
    EXPECT_EQ(Metrics(*painter), "separator 8, caption button 13x14, padding 9, combo 17, edit 1,2,1,3, grip bar 5, "
                                 "progress 16, menu separator 7, size grip 15x16");
    EXPECT_EQ(painter->ProgressFillColor(), gui::TColor(RecordingThemeLibrary::chunkColor));
    // Only the vertical padding stands in the metrics line, so the horizontal one is tied to it
    // here: both are 9 with these answers.
    EXPECT_EQ(painter->ButtonHorizontalPadding(), painter->ButtonVerticalPadding());
}

// A style that fails to answer leaves the base painter's values standing. A style that does
// answer, with zero or with a negative number, replaces them, and a negative number is raised to
// zero.
TEST_F(XPPainterTest, AStyleThatAnswersBadlyLeavesBaseOrZeroMetrics)
{
    // A plain base painter supplies the fallback values. Its caption button and size grip are
    // measured and not written out as numbers, while the other base metrics are spelled out in the
    // expected text.
    const bars::TuxBarPainter base;
    win::SIZE baseCaption{};
    base.FloatingCaptionButtonSize(baseCaption);
    win::SIZE baseGrip{};
    base.SizeGripSize(nullptr, baseGrip);
    auto text = [](long value) { return std::to_string(value); };
    const std::string baseMetrics = "separator 6, caption button " + text(baseCaption.cx) + "x" + text(baseCaption.cy)
                                    + ", padding 6, combo 13, edit 2,2,2,2, grip bar 3, progress 12, menu separator "
                                      "10, size grip "
                                    + text(baseGrip.cx) + "x" + text(baseGrip.cy);
    const std::string zeroMetrics = "separator 0, caption button 0x0, padding 0, combo 0, edit 0,0,0,0, grip bar 0, "
                                    "progress 0, menu separator 0, size grip 0x0";
    const struct {
        ThemeAnswers answers;
        std::string expected;
    } cases[] = {
        {ThemeAnswers::Failing, baseMetrics},
        {ThemeAnswers::Zero, zeroMetrics},
        {ThemeAnswers::Negative, zeroMetrics},
    };
    for (const auto& c : cases) {
        // The answers come before the painter, because the metrics are read while it is made. In
        // the other order the painter would still carry the metrics of the previous case.
        RecordingThemeLibrary::SetAnswers(c.answers);
        const std::unique_ptr<bars::TuxBarPainter> painter = MakeXPPainter();
        EXPECT_EQ(Metrics(*painter), c.expected) << int(c.answers);
        // The line stands in the middle of the separator, rounded down and never negative: a size
        // of 6 gives (6 - 1) / 2 = 2, and a size of 0 gives 0.
        EXPECT_EQ(painter->SeparatorLineOffset(), std::max(0, (painter->SeparatorSize() - 1) / 2));
    }
    // The loop ended on negative answers, so the failing ones are set again. With no colour from
    // the style, the progress fill falls back to the base painter's colour.
    RecordingThemeLibrary::SetAnswers(ThemeAnswers::Failing);
    EXPECT_EQ(MakeXPPainter()->ProgressFillColor(), base.ProgressFillColor());
}

TEST_F(XPPainterTest, TheLastPainterMadeSetsTheMetricsOfAll)
{
    const std::unique_ptr<bars::TuxBarPainter> first = MakeXPPainter();
    ASSERT_EQ(first->SeparatorSize(), 8);
    RecordingThemeLibrary::SetAnswers(ThemeAnswers::Zero);
    const std::unique_ptr<bars::TuxBarPainter> second = MakeXPPainter();
    // The first painter reported 8 a moment ago and nothing was called on it since. It now reports
    // 0 because making the second one replaced the metrics they share.
    EXPECT_EQ(first->SeparatorSize(), 0);
    EXPECT_EQ(second->SeparatorSize(), 0);
}

TEST_F(XPPainterTest, TheDropDownPanelHoldsTheStylesCloseButtonAndSizeBox)
{
    const std::unique_ptr<bars::TuxBarPainter> painter = MakeXPPainter();
    // The panel must hold the taller of the two, each with its own allowance. A close button 14
    // high and a size box 16 high would give max(14 + 4, 16 + 1) = 18.
    const int expected = std::max(int(bars::uxBarThemedCloseButtonSize().cy) + 4,
                                  int(bars::uxBarThemedSizeGripSize().cy) + 1);
    EXPECT_EQ(painter->DropDownGripPanelHeight(), expected);
    // The free function and the painter's method must agree, so that code using either one gets
    // the same panel height.
    EXPECT_EQ(bars::ThemedDropDownPanelHeight(), expected);
}

// The XP painter drawing on a bar of two buttons (the second disabled); what it asks the style to draw is
// what the recording library keeps, as "class part state".
class XPDrawingTest : public BarControlTest {
protected:
    // The order matters: the manager and form must exist before the links and the bar, and the
    // painter before the bar that is given a plain pointer to it. The bitmap gets its size before
    // a canvas is put on it.
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(400, 200);
        painter = bars::TuxBarXPPainter::Class()->Create(nullptr);
        TestItemLinks* links = MakeLinks(manager, {{"Fan", 30, 20}, {"Pump", 30, 20, false, false}});
        bar = MakeBar(links, {0, 0, 200, 26}, painter.get());
        target.SetSize(120, 40);
        onTarget = std::make_unique<controls::TclCanvas>(target.Canvas());
        // Making the painter and the bar may already have asked the style for something. The list
        // is emptied so that a test's first comparison sees its own drawings alone.
        RecordingThemeLibrary::Drawings().clear();
    }
    controls::TclEntryPoints EntryPoints() const override
    {
        return testsupport::EntryPointsWithTheme(theme.Library());
    }
    bars::TuxBarItemControl* Control(int index) const { return bar->ItemLinks()->At(index)->Control(); }
    // Takes the recorded drawings as text and empties the list, so the next case starts from
    // nothing. The rectangles are lost with it: a test that needs them copies the list before
    // calling this.
    static std::vector<std::string> Drawn()
    {
        std::vector<std::string> drawn;
        // The class name is narrowed character by character, which is enough for plain ASCII names
        // such as ToolBar or Rebar.
        for (const ThemeDrawing& d : RecordingThemeLibrary::Drawings()) {
            drawn.push_back(std::string(d.themeClass.begin(), d.themeClass.end()) + " " + std::to_string(d.part) + " "
                            + std::to_string(d.state));
        }
        RecordingThemeLibrary::Drawings().clear();
        return drawn;
    }

    // Paints the target in one colour, so that what a drawing leaves shows.
    void ClearTarget(win::COLORREF color)
    {
        const win::HBRUSH brush = win::CreateSolidBrush(color);
        const win::RECT all{0, 0, target.Width(), target.Height()};
        win::FillRect(onTarget->GetDCHandle(), &all, brush);
        win::DeleteObject(brush);
    }

    // Declared before the painter and the canvas, and therefore destroyed after them, so the
    // library is still there while they go.
    RecordingThemeLibrary theme;
    // Owns the painter that the bar was given as a plain pointer. It must stay alive for as long
    // as the bar can paint.
    std::unique_ptr<bars::TuxBarPainter> painter;
    TestBarControl* bar = nullptr;
    // A bitmap the item drawings go to, through the canvas their draw parameters name.
    gui::TBitmap target;
    // Declared after the bitmap because it is built on the bitmap's canvas. Members are destroyed
    // in reverse order, so this wrapper goes first.
    std::unique_ptr<controls::TclCanvas> onTarget;
};

TEST_F(XPDrawingTest, GlyphFramesAreTheStylesToolbarButtonsByState)
{
    // The rows fix which flag wins. Disabled beats pressed, down and selected together, and
    // pressed beats hot. A dropped-down plain button looks like one that is down, state 5, but a
    // split button's main half stays normal, state 1, since its arrow half shows the open menu.
    const struct {
        const char* name;
        int control;
        bool split;
        bool droppedDown;
        bool pressed;
        bool down;
        bool selected;
        std::string expected;
    } cases[] = {
        {"normal", 0, false, false, false, false, false, "ToolBar 1 1"},
        {"hot", 0, false, false, false, false, true, "ToolBar 1 2"},
        {"pressed", 0, false, false, true, false, true, "ToolBar 1 3"},
        {"down", 0, false, false, false, true, false, "ToolBar 1 5"},
        {"dropped down", 0, false, true, false, false, false, "ToolBar 1 5"},
        {"split, dropped down", 0, true, true, false, false, false, "ToolBar 3 1"},
        {"split, hot", 0, true, false, false, false, true, "ToolBar 3 2"},
        {"disabled", 1, false, false, true, true, true, "ToolBar 1 4"},
    };
    testsupport::Surface surface(40, 40, win::RGB(1, 2, 3));
    for (const auto& c : cases) {
        painter->DrawGlyphFrame(Control(c.control), surface.DC(), c.split, c.droppedDown, c.pressed, c.down,
                                c.selected, false, bars::ipkToolbar, true, bar->DefaultBarBrush(), {2, 2, 24, 24});
        EXPECT_EQ(Drawn(), std::vector<std::string>{c.expected}) << c.name;
    }
}

TEST_F(XPDrawingTest, ASplitButtonsArrowIsTheStylesDropDownPartWithoutAnArrowOfItsOwn)
{
    bars::TuxBarButtonLikeControlDrawParams params(Control(0));
    params.TargetCanvas = onTarget.get();
    params.ShowEnabled = true;
    params.IsButtonControl = true;
    params.HasDropDown = true;
    // On a toolbar the arrow is part 4, with pressed and dropped down sharing state 3 and disabled
    // winning over both selected and dropped down. In a menu the painter asks for an ordinary
    // button, part 1, in its normal state, whatever the pressed and down flags say.
    const struct {
        const char* name;
        bool selected;
        bool droppedDown;
        bool pressed;
        bool down;
        bool enabled;
        bars::ItemPaintKind kind;
        std::string expected;
    } cases[] = {
        {"normal", false, false, false, false, true, bars::ipkToolbar, "ToolBar 4 1"},
        {"hot", true, false, false, false, true, bars::ipkToolbar, "ToolBar 4 2"},
        {"dropped down", true, true, false, false, true, bars::ipkToolbar, "ToolBar 4 3"},
        {"pressed", false, false, true, false, true, bars::ipkToolbar, "ToolBar 4 3"},
        {"down", false, false, false, true, true, bars::ipkToolbar, "ToolBar 4 5"},
        {"disabled", true, true, false, false, false, bars::ipkToolbar, "ToolBar 4 4"},
        {"in a menu, down", false, false, false, true, true, bars::ipkMenu, "ToolBar 1 1"},
        {"in a menu, pressed", false, false, true, false, true, bars::ipkMenu, "ToolBar 1 1"},
    };
    for (const auto& c : cases) {
        params.ShowSelected = c.selected;
        params.ShowDroppedDown = c.droppedDown;
        params.ButtonPressed = c.pressed;
        params.ButtonDown = c.down;
        params.ShowEnabled = c.enabled;
        params.PaintKind = c.kind;
        painter->DrawButtonArrowPart(params, {20, 0, 31, 22}, bar->DefaultBarBrush());
        EXPECT_EQ(Drawn(), std::vector<std::string>{c.expected}) << c.name;
    }
    // On a toolbar the arrow glyph is the part's own.
    params.PaintKind = bars::ipkToolbar;
    // The parameters still hold the last row's values, a pressed button in a menu, so the ones
    // that matter for the arrow are set again before it is drawn.
    params.ShowEnabled = true;
    const win::HDC dc = onTarget->GetDCHandle();
    ClearTarget(win::GetSysColor(win::COLOR_WINDOW));
    // The painter must add nothing here, or the arrow would appear twice. All 11 x 22 pixels of
    // the rectangle are compared with the colour it was cleared to, and the assertion stops at the
    // first that differs.
    painter->DrawButtonDropArrow(params, {20, 0, 31, 22});
    for (int y = 0; y < 22; ++y) {
        for (int x = 20; x < 31; ++x) {
            ASSERT_EQ(win::GetPixel(dc, x, y), win::GetSysColor(win::COLOR_WINDOW)) << x << ", " << y;
        }
    }
}

TEST_F(XPDrawingTest, CaptionAndMarkButtonsSeparatorsAndMenuLinesAreStyleParts)
{
    testsupport::Surface surface(40, 40, win::RGB(1, 2, 3));
    const win::RECT rect{2, 2, 20, 24};
    const win::HBRUSH brush = bar->DefaultBarBrush();
    // Each drawing is held as a function and run in the loop, directly before the list is taken.
    // Were the calls made while the table is built, their drawings would all land in one list.
    const struct {
        const char* name;
        std::function<void()> draw;
        std::vector<std::string> expected;
    } cases[] = {
        {"close button, normal", [&] { painter->DrawFloatingCloseButton(bar, surface.DC(), rect, bars::esNormal); },
         {"Window 19 1"}},
        {"close button, hot", [&] { painter->DrawFloatingCloseButton(bar, surface.DC(), rect, bars::esHot); },
         {"Window 19 2"}},
        {"close button, pressed", [&] { painter->DrawFloatingCloseButton(bar, surface.DC(), rect, bars::esPressed); },
         {"Window 19 3"}},
        {"mark, normal", [&] { painter->DrawMarkBackground(bar, surface.DC(), rect, bars::esNormal); },
         {"ToolBar 1 1"}},
        {"mark, hot", [&] { painter->DrawMarkBackground(bar, surface.DC(), rect, bars::esHot); }, {"ToolBar 1 2"}},
        {"mark, pressed", [&] { painter->DrawMarkBackground(bar, surface.DC(), rect, bars::esPressed); },
         {"ToolBar 1 3"}},
        {"separator across", [&] { painter->DrawBarSeparator(bar, surface.DC(), bars::slVertical, brush, rect); },
         {"ToolBar 5 1"}},
        {"separator along", [&] { painter->DrawBarSeparator(bar, surface.DC(), bars::slHorizontal, brush, rect); },
         {"ToolBar 6 1"}},
        {"menu line", [&] { painter->DrawEtchedSeparatorLine(onTarget.get(), rect); }, {"ToolBar 6 1"}},
        // A rectangle with nothing in it asks for nothing.
        {"empty separator", [&] { painter->DrawBarSeparator(bar, surface.DC(), bars::slVertical, brush, {5, 5, 5, 20}); }, {}},
    };
    // A vertical line is part 5 and a horizontal one part 6, and the etched line of a menu uses
    // the horizontal line's part too. The empty separator is zero pixels wide (5 to 5), so its
    // expected list is empty.
    for (const auto& c : cases) {
        c.draw();
        EXPECT_EQ(Drawn(), c.expected) << c.name;
    }
}

TEST_F(XPDrawingTest, ADateNavigatorButtonIsAHotOrPressedToolbarButton)
{
    testsupport::Surface surface(60, 30, win::RGB(1, 2, 3));
    // The navigator has no resting look: a button that is not pressed is already drawn hot, state
    // 2, and a pressed one takes state 3.
    painter->DrawDateNavigatorButton(nullptr, surface.DC(), false, "Today", {0, 0, 60, 24});
    painter->DrawDateNavigatorButton(nullptr, surface.DC(), true, "Today", {0, 0, 60, 24});
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"ToolBar 1 2", "ToolBar 1 3"}));
    // The surface began as 1, 2, 3, so the window colour at this point shows that the button's
    // ground was filled during the drawing.
    EXPECT_EQ(win::GetPixel(surface.DC(), 1, 1), win::GetSysColor(win::COLOR_WINDOW));
}

TEST_F(XPDrawingTest, SpinButtonsAreTheStylesSpinPartsInTheirStates)
{
    bars::TuxBarSpinEditDrawParams params(Control(0));
    params.TargetCanvas = onTarget.get();
    // The held button shows pressed wherever the mouse is; the hot one only shows hot.
    const struct {
        const char* name;
        bool enabled;
        int hotPart;
        int activeButton;
        bars::TuxBarSpinButton button;
        std::string expected;
    } cases[] = {
        {"up, normal", true, -1, -1, bars::sbUp, "Spin 1 1"},
        {"down, disabled", false, -1, -1, bars::sbDown, "Spin 2 4"},
        {"up, pressed", true, 3, 3, bars::sbUp, "Spin 1 3"},
        {"up, held with the mouse off it", true, -1, 3, bars::sbUp, "Spin 1 3"},
        {"down, hot", true, 4, -1, bars::sbDown, "Spin 2 2"},
        {"down, hot while up is held", true, 4, 3, bars::sbDown, "Spin 2 2"},
    };
    for (const auto& c : cases) {
        params.ShowEnabled = c.enabled;
        params.HotPart = c.hotPart;
        params.ActiveButton = c.activeButton;
        painter->DrawSpinButton(params, {20, 2, 36, 10}, c.button);
        EXPECT_EQ(Drawn(), std::vector<std::string>{c.expected}) << c.name;
    }
}

TEST_F(XPDrawingTest, ASmoothProgressIsOneFillInTheChunkColourAndASteppedOneShowsTheChunks)
{
    const win::HDC dc = onTarget->GetDCHandle();
    bars::TuxBarProgressControlDrawParams params(Control(0));
    params.TargetCanvas = onTarget.get();
    params.ShowEnabled = true;
    params.Min = 0;
    params.Max = 100;
    params.Position = 50;
    const win::RECT rect{0, 0, 100, 12};
    // The bar's content lies 2 in from the left and 3 from the right: the filled part ends at
    // 2 + MulDiv(95, 50, 100), its half pixel rounded up.
    const win::RECT filled{2, 3, 50, 9};
    const win::COLORREF chunk = RecordingThemeLibrary::chunkColor;
    // The smooth fill is recognised below by this colour, so the test first makes sure that the
    // painter took it from the style.
    ASSERT_EQ(painter->ProgressFillColor(), gui::TColor(chunk));

    params.Smooth = true;
    ClearTarget(win::GetSysColor(win::COLOR_WINDOW));
    painter->DrawProgressBar(params, rect, painter->ProgressFillColor());
    // The style is asked for the empty bar alone. The fill is the painter's own work and shows up
    // in the pixels, not in the list.
    EXPECT_EQ(Drawn(), std::vector<std::string>{"Progress 1 0"});
    // The right and bottom edges are exclusive, so the last filled pixel is at x = 49, y = 8. The
    // points at x = 50 and x = 1 lie just outside and must keep another colour.
    EXPECT_EQ(win::GetPixel(dc, filled.left, filled.top), chunk);
    EXPECT_EQ(win::GetPixel(dc, filled.right - 1, filled.bottom - 1), chunk);
    EXPECT_NE(win::GetPixel(dc, filled.right, filled.top), chunk);
    EXPECT_NE(win::GetPixel(dc, filled.left - 1, filled.top), chunk);

    params.Smooth = false;
    painter->DrawProgressBar(params, rect, painter->ProgressFillColor());
    // A copy, because the next line empties the recorder's list. That assertion also proves there
    // are two drawings before the second one is indexed.
    const std::vector<ThemeDrawing> drawings = RecordingThemeLibrary::Drawings();
    ASSERT_EQ(Drawn(), (std::vector<std::string>{"Progress 1 0", "Progress 3 0"}));
    EXPECT_TRUE(win::EqualRect(&drawings[1].rect, &filled));
}

// Every drawing stays inside the rectangle it is for, also when the style answers badly (no answer, or
// sizes and margins of zero or below): what the style is asked to draw and what the painter fills itself.
// Empty and inverted rectangles draw nothing.
TEST_F(XPDrawingTest, DrawingsStayInsideTheirRectangleHoweverTheStyleAnswers)
{
    constexpr win::COLORREF ground = win::RGB(1, 2, 3);
    const win::HDC dc = onTarget->GetDCHandle();
    const win::HBRUSH brush = bar->DefaultBarBrush();
    // One ordinary rectangle of 60 x 20, then one with no width, one whose right edge lies left of
    // its left edge, and one whose bottom lies above its top.
    const win::RECT rects[] = {{10, 8, 70, 28}, {30, 8, 30, 28}, {40, 8, 20, 28}, {10, 30, 70, 20}};
    bars::TuxBarProgressControlDrawParams params(Control(0));
    params.TargetCanvas = onTarget.get();
    params.ShowEnabled = true;
    params.Min = 0;
    params.Max = 100;
    params.Position = 60;
    for (const ThemeAnswers answers :
         {ThemeAnswers::Fixed, ThemeAnswers::Failing, ThemeAnswers::Zero, ThemeAnswers::Negative}) {
        RecordingThemeLibrary::SetAnswers(answers);
        // A new painter for each kind of answer, since the fixture's painter would otherwise have
        // read its metrics from the earlier answers. In all, 4 answers x 4 rectangles x 10 calls
        // are tried.
        const std::unique_ptr<bars::TuxBarPainter> xp = bars::TuxBarXPPainter::Class()->Create(nullptr);
        for (const win::RECT& rect : rects) {
            const std::pair<const char*, std::function<void()>> calls[] = {
                {"separator", [&] { xp->DrawBarSeparator(bar, dc, bars::slHorizontal, brush, rect); }},
                {"vertical separator", [&] { xp->DrawBarSeparator(bar, dc, bars::slVertical, brush, rect); }},
                {"glyph frame",
                 [&] {
                     xp->DrawGlyphFrame(Control(0), dc, false, false, true, false, true, false, bars::ipkToolbar,
                                        true, brush, rect);
                 }},
                {"combo button", [&] { xp->DrawComboButton(params, rect); }},
                {"spin button", [&] { xp->DrawSpinButton(params, rect, bars::sbDown); }},
                {"smooth progress",
                 [&] {
                     // Both progress calls share one set of parameters by reference, so each sets
                     // the smooth flag itself and does not depend on which ran before.
                     params.Smooth = true;
                     xp->DrawProgressBar(params, rect, xp->ProgressFillColor());
                 }},
                {"stepped progress",
                 [&] {
                     params.Smooth = false;
                     xp->DrawProgressBar(params, rect, xp->ProgressFillColor());
                 }},
                {"size grip", [&] { xp->PaintSizeGrip(bar, dc, brush, rect); }},
                {"mark", [&] { xp->DrawMarkBackground(bar, dc, rect, bars::esHot); }},
                {"close button", [&] { xp->DrawFloatingCloseButton(bar, dc, rect, bars::esPressed); }},
            };
            const std::string scene = ", answers " + std::to_string(int(answers)) + " on " +
                                      std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                                      std::to_string(rect.right) + "," + std::to_string(rect.bottom);
            for (const auto& [name, call] : calls) {
                // The bitmap and the list are both reset before each call, so a stray pixel or
                // drawing is reported under the name of the call that made it.
                ClearTarget(ground);
                RecordingThemeLibrary::Drawings().clear();
                call();
                for (const ThemeDrawing& drawing : RecordingThemeLibrary::Drawings()) {
                    const win::RECT& r = drawing.rect;
                    // With an inverted rectangle such as 40 to 20, a drawing would need its left
                    // at 40 or more and its right at 20 or less, so nothing with an area can pass.
                    // A request with an empty rectangle is accepted, as it covers no pixel.
                    const bool inside =
                        r.left >= rect.left && r.top >= rect.top && r.right <= rect.right && r.bottom <= rect.bottom;
                    EXPECT_TRUE(inside || win::IsRectEmpty(&r))
                        << name << scene << ": part " << drawing.part << " at " << r.left << "," << r.top << ","
                        << r.right << "," << r.bottom;
                }
                int outside = 0;
                for (int y = 0; y < target.Height(); ++y) {
                    for (int x = 0; x < target.Width(); ++x) {
                        // For an empty or inverted rectangle this is false at each point, so the
                        // whole 120 x 40 bitmap must keep the ground colour.
                        const bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                        outside += !in && win::GetPixel(dc, x, y) != ground;
                    }
                }
                EXPECT_EQ(outside, 0) << name << scene;
            }
        }
    }
    // The metrics are shared by the class and were last read from negative answers. Restoring the
    // fixed answers is not enough: a painter has to be made, and may be dropped at once, for the
    // metrics to be read again.
    RecordingThemeLibrary::SetAnswers(ThemeAnswers::Fixed);
    bars::TuxBarXPPainter::Class()->Create(nullptr);
}

TEST_F(XPDrawingTest, ADockedToolbarShowsTheStylesGripperAtItsStart)
{
    // The test control is given a toolbar of the manager, because the border style that decides
    // about the gripper is set there.
    bar->bar = manager->Bars()->AddBar();
    bar->bar->SetBorderStyle(bars::bbsSingle);
    testsupport::Surface surface(60, 26, win::RGB(1, 2, 3));
    // A toolbar docked at the top has an upright gripper, 5 wide and 22 high. At the right side
    // the toolbar runs downwards, so another part lies across its top, 56 wide and 5 high.
    const struct {
        bars::TuxBarDockingStyle docking;
        std::string expected;
        win::RECT rect;
    } cases[] = {
        // The style's gripper is 5 wide and starts right inside the 2-pixel margin.
        {bars::dsTop, "Rebar 1 1", {2, 2, 7, 24}},
        {bars::dsRight, "Rebar 2 1", {2, 2, 58, 7}},
    };
    for (const auto& c : cases) {
        bar->SetDockingStyle(c.docking);
        painter->DrawDockedBarFrame(bar, surface.DC(), {0, 0, 60, 26});
        const std::vector<ThemeDrawing> drawings = RecordingThemeLibrary::Drawings();
        ASSERT_EQ(Drawn(), std::vector<std::string>{c.expected});
        EXPECT_TRUE(win::EqualRect(&drawings[0].rect, &c.rect)) << c.expected;
    }
    bar->bar->SetBorderStyle(bars::bbsNone);
    painter->DrawDockedBarFrame(bar, surface.DC(), {0, 0, 60, 26});
    EXPECT_TRUE(Drawn().empty()) << "a borderless toolbar has no grip";
}

TEST_F(XPDrawingTest, EditFramesAreTheStylesFrameExceptOnARestingToolbarEdit)
{
    const win::HDC dc = onTarget->GetDCHandle();
    bars::TuxBarItemControlDrawParams params(Control(0));
    params.TargetCanvas = onTarget.get();
    const struct {
        const char* name;
        bool enabled;
        bool selected;
        bars::ItemPaintKind kind;
        std::vector<std::string> expected;
    } cases[] = {
        {"resting on a toolbar", true, false, bars::ipkToolbar, {}},
        {"hot", true, true, bars::ipkToolbar, {"Edit 1 1"}},
        {"in a menu", true, false, bars::ipkMenu, {"Edit 1 1"}},
        {"disabled", false, false, bars::ipkToolbar, {"Edit 1 4"}},
    };
    const win::COLORREF mark = win::RGB(9, 99, 199);
    for (const auto& c : cases) {
        params.ShowEnabled = c.enabled;
        params.ShowSelected = c.selected;
        params.PaintKind = c.kind;
        // The rectangle is passed by reference and shrunk to the content, so each case starts with
        // a new one. From 10, 5, 50, 35 it becomes 11, 7, 49, 32, even for the resting edit, for
        // which no frame is drawn: the content must not jump when the mouse arrives.
        win::RECT rect{10, 5, 50, 35};
        painter->DrawEditFrame(params, rect);
        EXPECT_EQ(Drawn(), c.expected) << c.name;
        // The content of the style's edit part: 1, 2, 1 and 3 pixels in.
        EXPECT_EQ(rect, (win::RECT{11, 7, 49, 32})) << c.name;
        // The clip region is given back: the whole bitmap takes a later fill.
        ClearTarget(mark);
        // The point lies within the edit's content. A clip region left behind that shuts the
        // content out would keep the fill away from it.
        EXPECT_EQ(win::GetPixel(dc, 30, 20), mark) << c.name;
    }
}

TEST_F(XPDrawingTest, TheCustomColourButtonIsAToolbarButtonWithDotsInTheBarsFrame)
{
    const win::HDC dc = onTarget->GetDCHandle();
    bars::TuxBarItemControlDrawParams params(Control(0));
    params.TargetCanvas = onTarget.get();
    params.ShowEnabled = true;
    const struct {
        const char* name;
        bool selected;
        bool pressed;
        std::string expected;
    } cases[] = {
        {"normal", false, false, "ToolBar 1 1"},
        {"hot", true, false, "ToolBar 1 2"},
        {"pressed", true, true, "ToolBar 1 3"},
    };
    const win::RECT rect{10, 5, 30, 25};
    for (const auto& c : cases) {
        params.ShowSelected = c.selected;
        params.ShowPressed = c.pressed;
        ClearTarget(win::GetSysColor(win::COLOR_WINDOW));
        painter->DrawCustomColorButton(params, rect);
        EXPECT_EQ(Drawn(), std::vector<std::string>{c.expected}) << c.name;
        int dots = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                // The dots are found by the button text colour. The count asks for at least one
                // such pixel and leaves their number, size and place open.
                dots += win::GetPixel(dc, x, y) == win::GetSysColor(win::COLOR_BTNTEXT);
            }
        }
        EXPECT_GT(dots, 0) << c.name << ": the ellipsis dots";
    }
    // The colour box gets one frame of the bar's background, as the bar fills it.
    testsupport::Surface expected(60, 40, win::RGB(1, 2, 3));
    // The expected frame comes from the bar's own fill over the same rectangle, so the test holds
    // for whatever background the bar has.
    bar->FillBackground(expected.DC(), {10, 5, 30, 25}, false, gui::clNone, bar->BackgroundBrush());
    ClearTarget(win::GetSysColor(win::COLOR_WINDOW));
    painter->DrawColorBoxFrame(params, {10, 5, 30, 25});
    EXPECT_TRUE(Drawn().empty());
    // Two opposite corners and a point on the top and left edges. The rectangle ends before 30,
    // 25, so its last pixel is 29, 24.
    for (const win::POINT p : {win::POINT{10, 5}, win::POINT{29, 24}, win::POINT{20, 5}, win::POINT{10, 15}}) {
        EXPECT_EQ(win::GetPixel(dc, p.x, p.y), win::GetPixel(expected.DC(), p.x, p.y)) << p.x << ", " << p.y;
    }
    EXPECT_EQ(win::GetPixel(dc, 20, 15), win::GetSysColor(win::COLOR_WINDOW)) << "the box itself is left alone";
}

// Edits take the style's colours where it has them: the disabled fill and both text colours.
TEST_F(XPDrawingTest, EditColoursAreTheStylesEditColours)
{
    // Colours are compared after conversion to RGB, so a system colour and its plain value count
    // as equal. The enabled fill is the system's window colour, unlike the three below it, which
    // come from the style.
    EXPECT_EQ(gui::ColorToRGB(painter->EnabledEditBackColor()), win::GetSysColor(win::COLOR_WINDOW));
    EXPECT_EQ(gui::ColorToRGB(painter->DisabledEditBackColor(bar)), RecordingThemeLibrary::disabledEditFill);
    EXPECT_EQ(gui::ColorToRGB(painter->EnabledEditTextColor()), RecordingThemeLibrary::editText);
    EXPECT_EQ(gui::ColorToRGB(painter->DisabledEditTextColor()), RecordingThemeLibrary::disabledEditText);
}

// Three rows of toolbars 26 high, the middle one borderless, in a dock at the top or the bottom.
TEST_F(XPDrawingTest, DockRowsAreLinedExceptAtTheWindowsEdgeAndForBorderlessRows)
{
    const win::COLORREF ground = win::RGB(1, 2, 3);
    const win::COLORREF light = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::COLORREF dark = win::GetSysColor(win::COLOR_BTNSHADOW);
    std::vector<TestBarControl*> toolbars;
    // The rows cover 0 to 26, 26 to 52 and 52 to 78. Only the middle one, index 1, is borderless.
    for (int i = 0; i < 3; ++i) {
        TestBarControl* toolbar = MakeBar(MakeLinks(manager, {{"Fan", 20, 20}}), {0, 26 * i, 100, 26 * (i + 1)},
                                          painter.get());
        toolbar->bar = manager->Bars()->AddBar();
        toolbar->bar->SetBorderStyle(i == 1 ? bars::bbsNone : bars::bbsSingle);
        toolbars.push_back(toolbar);
    }
    // In a dock at the top the first row touches the window's edge and gets no line above it, so y
    // = 0 keeps the ground. At the bottom that row faces the inside of the window and starts with
    // a light line.
    const struct {
        bars::TuxBarDockingStyle side;
        win::COLORREF firstRowTop;
    } cases[] = {{bars::dsTop, ground}, {bars::dsBottom, light}};
    for (const auto& c : cases) {
        bars::TuxDockControl* dock = bars::TuxDockControl::CreateForDockingStyle(form, c.side, manager);
        for (TestBarControl* toolbar : toolbars) {
            // Each toolbar gets a row of its own, so that the dock has three rows to put lines
            // between.
            dock->AppendRow()->AddCol(toolbar);
        }
        testsupport::Surface surface(200, 78, ground);
        const win::RECT all{0, 0, 200, 78};
        painter->FillDockBackground(dock, surface.DC(), all, all, all, nullptr, gui::clNone);
        const std::vector<ThemeDrawing> drawings = RecordingThemeLibrary::Drawings();
        ASSERT_EQ(Drawn(), std::vector<std::string>{"Rebar 0 0"});
        EXPECT_EQ(drawings[0].rect, all);
        const struct {
            int y;
            win::COLORREF color;
        } pixels[] = {
            {0, c.firstRowTop}, {25, dark},  // the first row's lines
            {26, ground}, {51, ground},      // the borderless row has none
            {52, light}, {77, ground},       // the last row has no line towards the window's edge
        };
        for (const auto& p : pixels) {
            // The toolbars end at x = 100 and the surface is 200 wide, so x = 150 samples the
            // dock's lines beside them.
            EXPECT_EQ(win::GetPixel(surface.DC(), 150, p.y), p.color) << int(c.side) << " at " << p.y;
        }
        // The same toolbars are put into the next case's dock, so this dock is removed before that
        // one is made.
        delete dock;
    }
}

TEST_F(XPDrawingTest, AStatusBarStandsOnTheStylesStatusBackgroundWithTheStylesSizeGrip)
{
    testsupport::Surface surface(200, 26, win::RGB(1, 2, 3));
    // A part of the bar: the background is the style's over the whole control, cut to the part.
    painter->FillBarBitmapBackground(bar, surface.DC(), {10, 0, 60, 26}, {10, 0, 60, 26}, {0, 0, 200, 26}, nullptr,
                                     gui::clNone);
    std::vector<ThemeDrawing> drawings = RecordingThemeLibrary::Drawings();
    ASSERT_EQ(Drawn(), std::vector<std::string>{"Status 0 0"});
    // The part asked for is 10 to 60, but the style is given the full 200 x 26 of the bar. Drawn
    // over the part alone, its background would start anew in each piece and not join up.
    EXPECT_EQ(drawings[0].rect, (win::RECT{0, 0, bar->Width(), bar->Height()}));
    const win::RECT grip{180, 10, 196, 26};
    painter->PaintSizeGrip(bar, surface.DC(), nullptr, grip);
    // The earlier copy still holds the background's drawing, so the list is copied again before it
    // is emptied.
    drawings = RecordingThemeLibrary::Drawings();
    ASSERT_EQ(Drawn(), std::vector<std::string>{"Status 3 0"});
    EXPECT_EQ(drawings[0].rect, grip);
    // The clip region is given back.
    win::RECT box{};
    // A simple region as large as the surface means that no clipping from either drawing is left
    // on the device context.
    EXPECT_EQ(win::GetClipBox(surface.DC(), &box), win::SIMPLEREGION);
    EXPECT_EQ(box, (win::RECT{0, 0, 200, 26}));
}

// A menu that fills its background with the brush asked for, on a brush of its own.
class BrushMenu : public TestSubMenu {
public:
    using TestSubMenu::TestSubMenu;
    // Ignores the other arguments and fills with exactly the brush it receives, so that a pixel
    // tells which brush the painter passed on.
    void FillBackground(win::HDC dc, const win::RECT& rect, bool, gui::TColor, win::HBRUSH brush) override
    {
        win::FillRect(dc, &rect, brush);
    }
    // The test keeps the brush and deletes it itself, after the menu is gone.
    void UseBrush(win::HBRUSH brush) { SetBackgroundBrush(brush); }
};

// A group line in a menu is the style's separator part over the whole strip, on the menu's brush, for
// the first non-recent item too.
TEST_F(XPDrawingTest, AMenuGroupLineIsTheStylesPartOverTheStripOnTheMenusBrush)
{
    TestItemLinks* links = MakeLinks(manager, {{"Fan", 100, 20}, {"Pump", 100, 20}});
    auto menu = std::make_unique<BrushMenu>(manager, links, nullptr);
    menu->SetPainter(painter.get());
    menu->SetParent(form);
    menu->SetBoundsRect({10, 40, 130, 120});
    menu->SetVisible(true);
    driver.Pump();
    TestItemControl* item = links->Control(1);
    ASSERT_NE(item, nullptr);
    // These flags make the second item the first of the non-recent ones, the case in which the
    // line could be expected to look different.
    item->nonRecent = true;
    item->startsNonRecentRun = true;
    const win::HBRUSH menuBrush = win::CreateSolidBrush(win::RGB(200, 100, 50));
    menu->UseBrush(menuBrush);
    // The pixel check at the end means something only if the menu's brush and the painter's
    // default one have different colours.
    ASSERT_NE(BrushColor(menuBrush), BrushColor(painter->DefaultBarBrush(manager)));
    testsupport::Surface drawn(120, 30, win::RGB(1, 2, 3));
    testsupport::SurfaceCanvas canvas(drawn.DC());
    // Showing the menu may have drawn through the same recorder, so the list is emptied just
    // before the one call that is tested.
    RecordingThemeLibrary::Drawings().clear();
    const win::RECT strip{0, 5, 110, 12};
    painter->DrawSubMenuGroupSeparator(menu.get(), item, strip, &canvas);
    canvas.Release();
    ASSERT_EQ(RecordingThemeLibrary::Drawings().size(), 1u);
    // A reference into the recorder's own list, not a copy, so the list must stay untouched until
    // the last use of it.
    const ThemeDrawing& line = RecordingThemeLibrary::Drawings()[0];
    EXPECT_EQ(line.part, bars::TP_SEPARATORVERT);
    EXPECT_EQ(line.rect, strip);
    EXPECT_EQ(win::GetPixel(drawn.DC(), 50, 8), BrushColor(menuBrush));
    // The menu still refers to the brush, so it is destroyed before the brush is deleted.
    menu.reset();
    win::DeleteObject(menuBrush);
}

// The right strip of an edit's caption takes the selection's brush while the edit is selected on a menu.
TEST_F(XPDrawingTest, AnEditsCaptionStripTakesTheSelectionWhileSelectedOnAMenu)
{
    TestItemLinks* links = MakeLinks(manager, {{"Speed", 100, 20}});
    auto menu = std::make_unique<TestSubMenu>(manager, links, nullptr);
    menu->SetPainter(painter.get());
    menu->SetParent(form);
    menu->SetBoundsRect({10, 40, 130, 120});
    menu->SetVisible(true);
    driver.Pump();
    bars::TuxBarItemControl* onMenu = links->Control(0);
    EXPECT_EQ(painter->EditCaptionBrush(onMenu), menu->BackgroundBrush());
    // The brush follows the selection state at the time of the call: the same item gave the
    // background brush a moment ago and gives the selected button's brush now.
    menu->SelectItemControl(onMenu);
    ASSERT_TRUE(onMenu->IsSelected());
    EXPECT_EQ(painter->EditCaptionBrush(onMenu), menu->SelectedButtonBrush());
    // The same step on a toolbar is the counter-check: the item is selected there too, yet the
    // strip keeps the bar's background brush.
    bar->SelectItemControl(Control(0));
    ASSERT_TRUE(Control(0)->IsSelected());
    EXPECT_EQ(painter->EditCaptionBrush(Control(0)), bar->BackgroundBrush()) << "on a toolbar";
    menu.reset();
}

}  // namespace
}  // namespace barstest

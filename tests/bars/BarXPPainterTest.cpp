// The XP painter with a visual style of the test's own: the metrics it reads when it is made, kept by every
// painter of its class until the next one is made, and what it does with a style that answers badly.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/RecordingThemeLibrary.h"

#include "bars/uxBarDropDownFrame.h"
#include "bars/uxBarPainter.h"
#include "bars/uxBarRoutines.h"

#include "platform/gdi/SystemInfo.h"

#include <algorithm>
#include <memory>
#include <string>

namespace barstest {
namespace {

class XPPainterTest : public BarsTest {
protected:
    controls::TclEntryPoints EntryPoints() const override
    {
        // Starts from the platform's own entry points and exchanges only the theme library, so
        // everything but the visual style behaves as usual.
        controls::TclEntryPoints entries = controls::PlatformEntryPoints();
        entries.ThemeLibrary = theme.Library();
        return entries;
    }
    // Each call makes a new painter and so has the style asked again. A test that changes the
    // answers must do so before calling this.
    static std::unique_ptr<bars::TuxBarPainter> MakeXPPainter()
    {
        return bars::TuxBarXPPainter::Class()->Create(nullptr);
    }

    RecordingThemeLibrary theme;
};

// The theme's metrics as one line, for comparing what several answers give.
std::string Metrics(const bars::TuxBarPainter& painter)
{
    // The sizes start at zero, so an answer the painter does not fill in shows as 0 and not as a
    // random number.
    win::SIZE caption{};
    painter.FloatingCaptionButtonSize(caption);
    win::SIZE grip{};
    painter.SizeGripSize(nullptr, grip);
    bars::TuxBarMargins edit{};
    painter.EditFrameOffsets(bars::ipkToolbar, edit);
    auto text = [](long value) { return std::to_string(value); };
    // All metrics go into one string, so a single failed comparison shows the whole set, with a
    // name before each number.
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
    // One value serves both directions: the 9 in the line above is also the horizontal padding.
    EXPECT_EQ(painter->ButtonHorizontalPadding(), painter->ButtonVerticalPadding());
}

TEST_F(XPPainterTest, AStyleThatAnswersBadlyLeavesBaseOrZeroMetrics)
{
    // A plain base painter supplies what the XP painter should fall back on when the style gives
    // no answer.
    const bars::TuxBarPainter base;
    // The caption button and size grip are asked of the base painter, while the other fallback
    // metrics, such as the separator's 6, are written out below.
    win::SIZE baseCaption{};
    base.FloatingCaptionButtonSize(baseCaption);
    win::SIZE baseGrip{};
    base.SizeGripSize(nullptr, baseGrip);
    auto text = [](long value) { return std::to_string(value); };
    const std::string baseMetrics = "separator 6, caption button " + text(baseCaption.cx) + "x" + text(baseCaption.cy)
                                    + ", padding 6, combo 13, edit 2,2,2,2, grip bar 3, progress 12, menu separator "
                                      "10, size grip "
                                    + text(baseGrip.cx) + "x" + text(baseGrip.cy);
    // A style that answers zero is believed, unlike one that fails, so the base values don't come
    // back. Negative answers are raised to zero and share this expectation.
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
        // The answers are set before the painter is made, because the metrics are read at that
        // moment and not when they are asked for.
        RecordingThemeLibrary::SetAnswers(c.answers);
        const std::unique_ptr<bars::TuxBarPainter> painter = MakeXPPainter();
        EXPECT_EQ(Metrics(*painter), c.expected) << int(c.answers);
        // The line sits in the middle of the separator, rounded down: a size of 6 gives (6 - 1) /
        // 2 = 2. For size 0 the division already cuts -1 / 2 to 0.
        EXPECT_EQ(painter->SeparatorLineOffset(), std::max(0, (painter->SeparatorSize() - 1) / 2));
    }
    // The loop ended with negative answers, so failing ones are set again before a painter is made
    // for its colour.
    RecordingThemeLibrary::SetAnswers(ThemeAnswers::Failing);
    EXPECT_EQ(MakeXPPainter()->ProgressFillColor(), base.ProgressFillColor());
}

// The first painter is not touched after it is made, yet its separator goes from 8 to 0 when the
// second one reads the style. A caller can't keep an old painter to keep old metrics.
TEST_F(XPPainterTest, TheLastPainterMadeSetsTheMetricsOfAll)
{
    const std::unique_ptr<bars::TuxBarPainter> first = MakeXPPainter();
    ASSERT_EQ(first->SeparatorSize(), 8);
    RecordingThemeLibrary::SetAnswers(ThemeAnswers::Zero);
    const std::unique_ptr<bars::TuxBarPainter> second = MakeXPPainter();
    EXPECT_EQ(first->SeparatorSize(), 0);
    EXPECT_EQ(second->SeparatorSize(), 0);
}

TEST_F(XPPainterTest, TheDropDownPanelHoldsTheStylesCloseButtonAndSizeBox)
{
    const std::unique_ptr<bars::TuxBarPainter> painter = MakeXPPainter();
    // The taller of the two needs wins, each with its own allowance. A close button 14 high and a
    // size box 16 high would give max(14 + 4, 16 + 1) = 18. The casts give std::max two arguments
    // of one type.
    const int expected = std::max(int(bars::uxBarThemedCloseButtonSize().cy) + 4,
                                  int(bars::uxBarThemedSizeGripSize().cy) + 1);
    EXPECT_EQ(painter->DropDownGripPanelHeight(), expected);
    // The free function and the painter must agree on the height, whichever of them a caller asks.
    EXPECT_EQ(bars::ThemedDropDownPanelHeight(), expected);
}

}  // namespace
}  // namespace barstest

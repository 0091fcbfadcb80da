// The base painter's answers that depend on the bar they are asked for: arrow parts from the manager's
// settings, caption widths of button-like controls, and where a toolbar's mark lies.

#include "tests/bars/support/BarControlFixture.h"

#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/painters/BarPainters.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarSkinPainter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "bars/painters/uxBarXPPainter.h"

#include "platform/gdi/SystemInfo.h"

namespace barstest {
namespace {

using PainterOnBarTest = BarControlTest;

// Doubling for large icons comes before the width is made odd: 12 becomes 24 and then 25, whereas
// rounding first would give 13, 26 and 27.
TEST_F(PainterOnBarTest, ArrowPartsFollowTheManagersWidthsMadeOdd)
{
    MakeManagedForm(300, 200);
    const bars::TuxBarPainter painter;
    const struct {
        int width;
        bool largeIcons;
        int expected;
    } cases[] = {{11, false, 11}, {11, true, 23}, {12, false, 13}, {12, true, 25}, {15, false, 15}};
    for (const auto& c : cases) {
        manager->SetButtonArrowWidth(c.width);
        manager->SetLargeIcons(c.largeIcons);
        EXPECT_EQ(painter.ArrowPartWidth(manager), c.expected) << c.width << c.largeIcons;
    }
    // The last row left the button arrow width at 15, so an answer of 13 shows that the large
    // arrow has a width setting of its own.
    EXPECT_EQ(painter.LargeArrowPartWidth(manager), 13);
    manager->SetLargeButtonArrowWidth(17);
    EXPECT_EQ(painter.LargeArrowPartWidth(manager), 17);
}

// The width is passed by reference and starts at 40, so each row checks what AdjustCaptionLeft
// adds to it. Only a drop-down button on a toolbar gets the arrow's 11, giving 51; in a menu the
// same button stays at 40.
TEST_F(PainterOnBarTest, ButtonLikeCaptionsMakeRoomForTheirArrow)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}});
    // The bar must exist before the table is built, because one row takes half of its text size as
    // the expected addition.
    TestBarControl* bar = MakeBar(links, {0, 0, 100, 30}, &recording);
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    const bars::TuxBarPainter painter;
    const struct {
        const char* name;
        bool buttonLike;
        bool isButton;
        bool dropDown;
        bars::ItemPaintKind kind;
        bool noArrowIndent;
        int added;
    } cases[] = {
        {"drop-down button on a toolbar", true, true, true, bars::ipkToolbar, false, 0 + 11},
        {"drop-down button in a menu", true, true, true, bars::ipkMenu, false, 0},
        {"plain button on a toolbar", true, true, false, bars::ipkToolbar, false, 0},
        {"other button-like control", true, false, false, bars::ipkToolbar, false, bar->TextSize() / 2},
        {"other without arrow indent", true, false, true, bars::ipkToolbar, true, 0},
        {"not button-like", false, false, true, bars::ipkToolbar, false, 0},
    };
    for (const auto& c : cases) {
        bars::TuxBarButtonLikeControlDrawParams buttonParams(control);
        bars::TuxBarItemControlDrawParams plainParams(control);
        // Both operands are lvalues and one type derives from the other, so this binds to the
        // chosen object itself and copies nothing. In the last row the button settings below still
        // go to buttonParams, which the painter never sees.
        bars::TuxBarItemControlDrawParams& params = c.buttonLike ? buttonParams : plainParams;
        buttonParams.IsButtonControl = c.isButton;
        buttonParams.NoArrowIndent = c.noArrowIndent;
        buttonParams.ArrowSize = {11, 4};
        params.HasDropDown = c.dropDown;
        params.PaintKind = c.kind;
        int width = 40;
        painter.AdjustCaptionLeft(params, width);
        EXPECT_EQ(width, 40 + c.added) << c.name;
    }
}

// Docked left or right, the mark is a strip 12 high across the bottom; docked top or bottom, it is
// a strip 12 wide at the right. Floating, it is a square as high as the caption, inside the window
// frame.
TEST_F(PainterOnBarTest, TheMarkLiesAtTheEndOfTheBarOrOfTheFloatingCaption)
{
    MakeManagedForm(400, 300);
    TestItemLinks* links = MakeLinks(manager, {});
    TestBarControl* bar = MakeBar(links, {10, 10, 210, 40}, &recording);
    bar->markSize = 12;
    const bars::TuxBarPainter painter;
    // Both rectangles are read once, before the docking style changes, so the expected values hold
    // only while SetDockingStyle leaves the bar's size alone.
    const win::RECT client = bar->ClientRect();
    win::RECT window{};
    bar->GetWindowRectLocal(window);
    const int frameX = win::GetSystemMetrics(win::SM_CXFRAME);
    const int frameY = win::GetSystemMetrics(win::SM_CYFRAME);
    const int caption = painter.FloatingCaptionHeight();
    // A close button takes one caption height plus a pixel from this edge. With an edge at 200 and
    // a caption of 20, the mark spans 180 to 200 without the button and 159 to 179 with it.
    const int captionRight = window.right - frameX;
    const struct {
        const char* name;
        bars::TuxBarDockingStyle style;
        bool closeButton;
        win::RECT expected;
    } cases[] = {
        {"left", bars::dsLeft, false, {0, client.bottom - 12, client.right, client.bottom}},
        {"right", bars::dsRight, false, {0, client.bottom - 12, client.right, client.bottom}},
        {"top", bars::dsTop, false, {client.right - 12, 0, client.right, client.bottom}},
        {"bottom", bars::dsBottom, false, {client.right - 12, 0, client.right, client.bottom}},
        {"floating", bars::dsNone, false, {captionRight - caption, frameY, captionRight, frameY + caption}},
        {"floating with close button",
         bars::dsNone,
         true,
         {captionRight - 2 * caption - 1, frameY, captionRight - caption - 1, frameY + caption}},
    };
    for (const auto& c : cases) {
        bar->SetDockingStyle(c.style);
        bar->showsCloseButton = c.closeButton;
        win::RECT mark{};
        painter.CalcMarkRectInClient(bar, mark);
        EXPECT_EQ(mark, c.expected) << c.name;
        int textLeft = 0;
        win::RECT textRect{};
        // The text position is derived from the mark, 3 pixels past its right edge, so a mark
        // ending at 179 gives 182. The docked rows go through the same rule.
        painter.AdjustFloatingCaptionText(bar, textLeft, textRect);
        EXPECT_EQ(textLeft, c.expected.right + 3) << c.name;
    }
}

// The bar has room for one caption-high square and 4 pixels more, but the close button and the
// mark need two. With a frame of 4 and a caption of 18 the width is 30, the mark would start at 26
// - 36 - 1 = -11, and it is held at 4 instead.
TEST_F(PainterOnBarTest, TheMarkOfANarrowFloatingBarStaysInItsCaption)
{
    MakeManagedForm(400, 300);
    TestItemLinks* links = MakeLinks(manager, {});
    const bars::TuxBarPainter painter;
    const int frameX = win::GetSystemMetrics(win::SM_CXFRAME);
    TestBarControl* bar = MakeBar(links, {10, 10, 10 + 2 * frameX + painter.FloatingCaptionHeight() + 4, 60}, &recording);
    bar->showsCloseButton = true;
    win::RECT mark{};
    painter.CalcMarkRectInClient(bar, mark);
    EXPECT_EQ(mark.left, frameX);
}

TEST_F(PainterOnBarTest, AHintViewIsThePlainHintOfBothTexts)
{
    MakeManagedForm(300, 200);
    const bars::TuxBarPainter painter;
    // The two texts are joined as they are, so the space before the bracket has to come from the
    // second one.
    const std::unique_ptr<bars::TuxBarCustomHintViewInfo> made =
        painter.CreateHintViewInfo(manager, "Open", " (Ctrl+O)", nullptr);
    // The factory returns the general hint type; the cast proves which kind was made. The view is
    // only borrowed, and made keeps ownership.
    auto* view = dynamic_cast<bars::TuxBarHintViewInfo*>(made.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Manager(), manager);
    EXPECT_EQ(view->Text(), "Open (Ctrl+O)");
    EXPECT_FALSE(view->KindFlag());
}

// A class value is itself an object whose Create makes a painter, so classes are compared by the
// address of their ClassType.
TEST_F(PainterOnBarTest, PainterClassesMakePaintersOfTheirOwnClass)
{
    const bars::TuxBarPainterClass classes[] = {
        bars::TuxBarPainter::Class(),        bars::TuxBarStandardPainter::Class(), bars::TuxBarEnhancedPainter::Class(),
        bars::TuxBarFlatPainter::Class(),    bars::TuxBarOffice11Painter::Class(), bars::TuxBarXPPainter::Class(),
    };
    for (bars::TuxBarPainterClass cls : classes) {
        std::unique_ptr<bars::TuxBarPainter> painter = cls->Create(nullptr);
        EXPECT_EQ(&painter->ClassType(), &cls->ClassType());
        // Create must return a new object, since the unique_ptr deletes what it gets and the class
        // object has to outlive it.
        EXPECT_NE(painter.get(), cls);
    }
    EXPECT_TRUE(bars::TuxBarEnhancedPainter::Class()->InheritsFrom(bars::TuxBarStandardPainter::StaticClass()));
    EXPECT_TRUE(bars::TuxBarOffice11Painter::Class()->InheritsFrom(bars::TuxBarFlatPainter::StaticClass()));
    EXPECT_FALSE(bars::TuxBarXPPainter::Class()->InheritsFrom(bars::TuxBarFlatPainter::StaticClass()));
}

// This test changes state shared by the whole process, so the order of its steps matters and it
// must end with the unit initialized again for whatever runs next.
TEST_F(PainterOnBarTest, TheSkinClassAndTheSharedFlatPainterLiveWithTheUnit)
{
    EXPECT_EQ(bars::uxBarSkinPainterClass(), bars::TuxBarSkinPainter::Class());
    bars::uxBarSetSkinPainterClass(bars::TuxBarXPPainter::Class());
    EXPECT_EQ(bars::uxBarSkinPainterClass(), bars::TuxBarXPPainter::Class());
    bars::TuxBarFlatPainter* flat = bars::uxBarFlatPainterInstance();
    ASSERT_NE(flat, nullptr);
    // A second request must give the same pointer, which shows that the painter is shared and not
    // made per call.
    EXPECT_EQ(bars::uxBarFlatPainterInstance(), flat);

    // From here on flat must not be used. The getter answers null until the next initialize, while
    // the skin class falls back to the standard painter instead of becoming null.
    bars::painters::finalize();
    EXPECT_EQ(bars::uxBarFlatPainterInstance(), nullptr) << "not made again after the end";
    EXPECT_EQ(bars::uxBarSkinPainterClass(), bars::TuxBarStandardPainter::Class()) << "the skin style after the end";
    // Starting again also drops the XP class set above, so an override of the skin class does not
    // survive an end and a new start.
    bars::painters::initialize();
    EXPECT_EQ(bars::uxBarSkinPainterClass(), bars::TuxBarSkinPainter::Class()) << "a new start begins afresh";
    EXPECT_NE(bars::uxBarFlatPainterInstance(), nullptr);
}

}  // namespace
}  // namespace barstest

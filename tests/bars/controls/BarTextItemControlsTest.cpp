// Static items and separators, the bars' text items, on test bars: fixed and measured sizes, borders
// and indents, the bold caption of a separator and its lines in a menu, and who may select a static.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/ClickCounter.h"
#include "tests/bars/support/MainBarsFixture.h"
#include "tests/bars/support/TestSubMenu.h"
#include "tests/support/KeyPresses.h"

#include "bars/controls/uxBarStaticControls.h"
#include "bars/model/items/uxBarStaticItems.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// A toolbar that counts how often it is laid out again.
class CountingBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    // Counts the call and then passes it on, so the bar is still laid out as usual.
    void Rebuild(bool recreate) override
    {
        ++rebuilds;
        TestBarControl::Rebuild(recreate);
    }
    // Showing the bar may already count, so tests note the value first and compare the difference.
    int rebuilds = 0;
};

class StaticControlTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(500, 300);
    }
    void TearDown() override
    {
        // Bars are freed before the base class takes down what they were built on. One that has
        // already gone is skipped, since deleting it again would corrupt the heap.
        for (bars::TCustomuxBarControl* made : owned) {
            if (bars::uxBarControlExists(made)) {
                delete made;
            }
        }
        BarControlTest::TearDown();
    }

    bars::TuxBarStatic* NewStatic(const std::string& caption)
    {
        auto* item = new bars::TuxBarStatic(form);
        item->SetCaption(caption);
        return item;
    }
    // A counting toolbar of the items, each shown by a control of the class.
    CountingBar* ShowOnToolbar(const std::vector<bars::TuxBarItem*>& items, const classes::TClassInfo& controlClass,
                               bars::TuxBarPainter* painter = nullptr)
    {
        // Each call replaces links, so StaticAt and the tests see the newest bar. Earlier bars
        // stay on the form until TearDown.
        links = MakeLinks(manager, {});
        for (bars::TuxBarItem* item : items) {
            // The link keeps the address of the class info, so the caller must pass one that
            // outlives it, as StaticClass() does.
            links->Add(item, 0, 0)->controlClass = &controlClass;
        }
        auto* bar = new CountingBar(manager, links, painter ? painter : &recording);
        owned.push_back(bar);
        bar->SetParent(form);
        bar->SetBoundsRect({0, 0, 480, 40});
        bar->SetVisible(true);
        // Pending messages are handled here, before callers look at controls, sizes or rectangles.
        driver.Pump();
        return bar;
    }
    bars::TuxBarStaticControl* StaticAt(int index) const
    {
        // Gives null when the link's control is of another class. The index counts links on the
        // bar shown last.
        return dynamic_cast<bars::TuxBarStaticControl*>(links->Link(index)->Control());
    }

    TestItemLinks* links = nullptr;
    // Held by the common base class, because a test may add a submenu here as well as toolbars.
    std::vector<bars::TCustomuxBarControl*> owned;
};

using StaticOnMainBarsTest = MainBarsFixture;

// A label on the main window's toolbar with a shortcut: the shortcut clicks it only once it allows clicks.
TEST_F(StaticOnMainBarsTest, ItsShortcutRunsAStaticOnlyWhereItAllowsClicks)
{
    auto* item = new bars::TuxBarStatic(window.get());
    item->SetCaption("Speed");
    item->SetShortCut(gui::scCtrl | 'K');
    ClickCounter log;
    item->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&log);
    manager->Bars()->GetBarAt(1)->ItemLinks()->AddItemLink(item);
    driver.Pump();
    // The key presses go to the focused window, so the main window must have the focus for its
    // shortcuts to be found.
    win::SetFocus(window->Handle());
    testsupport::PressWith(driver, {win::VK_CONTROL}, 'K');
    // A new static does not allow clicks, so the first press must leave the counter at 0.
    EXPECT_EQ(log.count, 0);
    item->SetAllowClick(true);
    testsupport::PressWith(driver, {win::VK_CONTROL}, 'K');
    // The count is the total of both presses, so 1 also shows that the first was not merely
    // delayed.
    EXPECT_EQ(log.count, 1);
}

TEST_F(StaticControlTest, AFixedWidthHoldsWhateverTheCaptionAndACaptionChangeOnlyRepaints)
{
    // No text, a short one and a long one: the width of 100 must neither shrink nor grow with
    // them.
    for (const std::string caption : {"", "kW", "Annual energy saved by the drive"}) {
        bars::TuxBarStatic* item = NewStatic(caption);
        item->SetItemWidth(100);
        CountingBar* bar = ShowOnToolbar({item}, bars::TuxBarStaticControl::StaticClass());
        EXPECT_EQ(StaticAt(0)->GetWidth(), 100) << caption;
        // Taken after the bar is shown, so that only a rebuild caused by the caption change can
        // make a difference.
        const int rebuilds = bar->rebuilds;
        StaticAt(0)->CaptionChanged();
        EXPECT_EQ(bar->rebuilds, rebuilds) << caption;
    }
    // Without an item width the size comes from the caption, so a change of caption may move what
    // follows and has to lay the bar out again, exactly once.
    bars::TuxBarStatic* measured = NewStatic("kW");
    CountingBar* bar = ShowOnToolbar({measured}, bars::TuxBarStaticControl::StaticClass());
    const int rebuilds = bar->rebuilds;
    StaticAt(0)->CaptionChanged();
    EXPECT_EQ(bar->rebuilds, rebuilds + 1);
}

TEST_F(StaticControlTest, BordersAndIndentsWidenTheMeasuredSize)
{
    // A lowered or raised border adds 1 pixel on each side and an etched one 2, in both
    // directions, while indents add to the width alone. A negative indent counts as 0: raised with
    // indents 2 and -1 gives 2 + 2 + 0 = 4 in width and 2 in height.
    const struct {
        bars::TuxBarStaticBorderStyle border;
        int leftIndent;
        int rightIndent;
        int extraWidth;
        int extraHeight;
    } cases[] = {
        {bars::sbsNone, 0, 0, 0, 0},  {bars::sbsLowered, 0, 0, 2, 2}, {bars::sbsEtched, 0, 0, 4, 4},
        {bars::sbsNone, 5, 3, 8, 0},  {bars::sbsNone, -7, 0, 0, 0},   {bars::sbsRaised, 2, -1, 4, 2},
    };
    bars::TuxBarStatic* plain = NewStatic("Motor");
    ShowOnToolbar({plain}, bars::TuxBarStaticControl::StaticClass());
    const int width = StaticAt(0)->GetWidth();
    const int height = StaticAt(0)->GetHeight();
    // Ties the plain size to the text itself, its width plus half the bar's text size, before the
    // other cases are measured against it.
    EXPECT_EQ(width, links->BarControl()->GetCanvas()->MeasureTextWidth("Motor") + links->BarControl()->TextSize() / 2);
    for (const auto& c : cases) {
        bars::TuxBarStatic* item = NewStatic("Motor");
        item->SetBorderStyle(c.border);
        item->SetLeftIndent(c.leftIndent);
        item->SetRightIndent(c.rightIndent);
        // The setters take negative values, but what is read back is never below 0.
        EXPECT_GE(item->LeftIndent(), 0);
        EXPECT_GE(item->RightIndent(), 0);
        ShowOnToolbar({item}, bars::TuxBarStaticControl::StaticClass());
        EXPECT_EQ(StaticAt(0)->GetWidth(), width + c.extraWidth) << c.border << c.leftIndent;
        EXPECT_EQ(StaticAt(0)->GetHeight(), height + c.extraHeight) << c.border << c.leftIndent;
    }
}

// Along the bar a static shows its indents in the bar's background, then its border, then its text.
TEST_F(StaticControlTest, TheBorderStandsInsideTheIndents)
{
    bars::TuxBarStatic* item = NewStatic("Motor");
    item->SetBorderStyle(bars::sbsLowered);
    item->SetLeftIndent(6);
    item->SetRightIndent(4);
    CountingBar* bar = ShowOnToolbar({item}, bars::TuxBarStaticControl::StaticClass(), &colors);
    // The pixels are read from the window, so it has to be painted in full first.
    bar->InvalidateAll();
    driver.Pump();
    const win::RECT rect = links->Link(0)->ItemRect();
    // Halfway down the item, clear of the border's top and bottom lines, so the row crosses only
    // its left and right edges.
    const int y = (rect.top + rect.bottom) / 2;
    const win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
    const win::COLORREF highlight = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
    const win::HWND handle = bar->Handle();
    EXPECT_EQ(win::TestDriver::PixelAt(handle, rect.left, y), ColorPainter::kBackground);
    EXPECT_EQ(win::TestDriver::PixelAt(handle, rect.left + 5, y), ColorPainter::kBackground);
    // The left indent of 6 covers offsets 0 to 5, which puts the border at 6. On the other side
    // the indent of 4 covers right - 4 to right - 1, so the border is at right - 5.
    EXPECT_EQ(win::TestDriver::PixelAt(handle, rect.left + 6, y), shadow) << "the sunken border's left edge";
    EXPECT_EQ(win::TestDriver::PixelAt(handle, rect.right - 5, y), highlight) << "its right edge";
    EXPECT_EQ(win::TestDriver::PixelAt(handle, rect.right - 4, y), ColorPainter::kBackground);
    EXPECT_EQ(win::TestDriver::PixelAt(handle, rect.right - 1, y), ColorPainter::kBackground);
}

TEST_F(StaticControlTest, AStaticIsHighlightedByTheMouseButReachedByKeysOnlyWhileCustomizing)
{
    ShowOnToolbar({NewStatic("Speed")}, bars::TuxBarStaticControl::StaticClass());
    // CanSelect and CanSelectByMouse are asked separately because they differ for a static:
    // outside customizing the first refuses it while the second accepts it.
    EXPECT_FALSE(StaticAt(0)->CanSelect());
    EXPECT_TRUE(StaticAt(0)->CanSelectByMouse());
    EXPECT_FALSE(StaticAt(0)->IsClickable());
    // The item was made inside the call above, so it is fetched back through its link.
    dynamic_cast<bars::TuxBarStatic*>(links->Link(0)->Item())->SetAllowClick(true);
    EXPECT_TRUE(StaticAt(0)->IsClickable());
    // Once clicks are allowed, a click on the static also closes open menus, as a command would.
    EXPECT_TRUE(StaticAt(0)->ClosesMenusOnClick());
}

TEST_F(StaticControlTest, ACaptionedSeparatorFirstInAMenuHasOneLineAndABoldCaption)
{
    TestItemLinks* menuLinks = MakeLinks(manager, {});
    // Two separators with the same caption, so that any difference in height comes from their
    // place in the menu.
    for (int i = 0; i < 2; ++i) {
        auto* separator = new bars::TuxBarSeparator(form);
        separator->SetCaption("Drives");
        menuLinks->Add(separator, 0, 0)->controlClass = &bars::TuxBarSeparatorControl::StaticClass();
    }
    auto* menu = new TestSubMenu(manager, menuLinks, nullptr);
    // Handed to TearDown, which frees the menu together with the toolbars.
    owned.push_back(menu);
    menu->SetPainter(&recording);
    menu->SetParent(form);
    menu->SetBoundsRect({10, 10, 200, 120});
    menu->SetVisible(true);
    driver.Pump();
    auto* first = dynamic_cast<bars::TuxBarSeparatorControl*>(menuLinks->Link(0)->Control());
    auto* second = dynamic_cast<bars::TuxBarSeparatorControl*>(menuLinks->Link(1)->Control());
    ASSERT_TRUE(first && second);
    // The second separator has a line above its caption to part it from the entry before. The
    // first has nothing above it, so it is lower by one line's thickness.
    EXPECT_EQ(second->GetHeight() - first->GetHeight(), recording.SeparatorLineThickness());

    controls::TclCanvas* canvas = menu->GetCanvas();
    const gui::TFontStyles regular = canvas->GetCanvasFont()->Style();
    const int plainWidth = canvas->MeasureTextWidth("Drives");
    // Sets the bold bit on top of the present style, to measure the caption as the separator
    // should.
    canvas->GetCanvasFont()->SetStyle(regular | gui::TFontStyles(1u << gui::fsBold));
    const int boldWidth = canvas->MeasureTextWidth("Drives");
    // The canvas font is shared with the controls, so the style is put back before the separator
    // measures its own caption.
    canvas->GetCanvasFont()->SetStyle(regular);
    // If bold and regular text were equally wide, the next check could not tell which one the
    // separator used.
    ASSERT_NE(boldWidth, plainWidth);
    EXPECT_EQ(first->GetCaptionWidth(), boldWidth);
    // Measuring the caption must leave the menu's font as it was, or whatever uses the canvas next
    // would come out bold.
    EXPECT_EQ(canvas->GetCanvasFont()->Style(), regular);
}

}  // namespace
}  // namespace barstest

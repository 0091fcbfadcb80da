// The item control base on a test toolbar with real items: view levels, sizes by level, hot-tracking
// and selection of disabled controls, the cached level widths, the click and its weak link.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/support/SelectedObjects.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/uxBarRoutines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Cursor.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace barstest {
namespace {

// A control kind that answers no view level at all: it cannot be made.
class LevellessControl : public bars::TuxBarItemControl {
public:
    using TuxBarItemControl::TuxBarItemControl;
    static const classes::TClassInfo& StaticClass()
    {
        // This name is what the message of the failed creation starts with, so the test of that
        // message depends on it.
        static const classes::TClassInfo info("LevellessControl", &TuxBarItemControl::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // An empty set of levels: 0 has no level's bit set.
    bars::TuxBarItemViewLevels GetPossibleViewLevels() override { return 0; }
};

// Receives an item's click and notes whether the control was pressed at that moment. It can also
// free the bar from within the click, which is the hardest moment for the control to lose it.
struct ControlClickLog {
    std::vector<std::string> entries;
    bars::TuxBarItemControl* control = nullptr;
    TestBarControl* barToFree = nullptr;
    void ItemClick(classes::TObject*)
    {
        // The control is asked before the bar is freed, because it goes together with the bar.
        entries.push_back(control && control->Pressed() ? "click while pressed" : "click");
        if (barToFree) {
            delete barToFree;
            // Cleared so that another click on the same log cannot free the bar twice.
            barToFree = nullptr;
        }
    }
};

class ItemControlBaseTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        // Both kinds must be known before a link is asked to create its control. The base kind is
        // registered here because the tests put it directly on their links.
        bars::uxBarRegisterItemControlClass(bars::TuxBarItemControl::StaticClass(), [](bars::TuxBarItemLink* link) {
            return new bars::TuxBarItemControl(link);
        });
        bars::uxBarRegisterItemControlClass(LevellessControl::StaticClass(), [](bars::TuxBarItemLink* link) {
            return static_cast<bars::TuxBarItemControl*>(new LevellessControl(link));
        });
        MakeManagedForm(400, 200);
    }
    void TearDown() override
    {
        // The base fixture is taken down first, so the control kinds are still registered while it
        // runs.
        BarControlTest::TearDown();
        bars::uxBarUnregisterItemControlClass(LevellessControl::StaticClass());
        bars::uxBarUnregisterItemControlClass(bars::TuxBarItemControl::StaticClass());
    }

    // A toolbar of base item controls for the captions, laid out at their small icon and text level;
    // prepare runs on each link before the bar makes the controls.
    TestBarControl* MakeControlBar(const std::vector<ItemShape>& shapes,
                                   const std::function<void(TestItemLink*)>& prepare = nullptr)
    {
        links = MakeLinks(manager, shapes);
        for (int i = 0; i < links->Count(); ++i) {
            // The class is set before the bar exists, since making the bar also makes the
            // controls.
            links->Link(i)->controlClass = &bars::TuxBarItemControl::StaticClass();
            if (prepare) {
                prepare(links->Link(i));
            }
        }
        bar = MakeBar(links, {0, 0, 380, 60}, &colors);
        for (int i = 0; i < links->Count(); ++i) {
            // The level is forced on every control first, and the single rebuild afterwards lays
            // them all out with it.
            Control(i)->ViewInfo().SetViewLevel(bars::ivlSmallIconWithText);
        }
        bar->Rebuild(false);
        return bar;
    }
    // The control is fetched from the link on each call, so the answer follows a control that was
    // freed or made anew; it is null while the link has none.
    bars::TuxBarItemControl* Control(int index) const { return links->Link(index)->Control(); }

    TestItemLinks* links = nullptr;
    TestBarControl* bar = nullptr;
};

// Without a glyph only the small icon with text is possible, and a 16 by 16 glyph adds the small
// icon alone. The allowed levels are what the link and the control share. In the second case they
// share nothing, so the control falls back to everything it can show.
TEST_F(ItemControlBaseTest, LevelsAreThePossibleOnesTheLinkAllowsOrAllPossibleWhenItAllowsNone)
{
    const struct {
        bool glyph;
        bars::TuxBarItemViewLevels linkLevels;
        bars::TuxBarItemViewLevels possible;
        bars::TuxBarItemViewLevels allowed;
    } cases[] = {
        {false, bars::AllViewLevels, bars::ViewLevelBit(bars::ivlSmallIconWithText),
         bars::ViewLevelBit(bars::ivlSmallIconWithText)},
        {false, bars::ViewLevelBit(bars::ivlSmallIcon), bars::ViewLevelBit(bars::ivlSmallIconWithText),
         bars::ViewLevelBit(bars::ivlSmallIconWithText)},
        {true, bars::AllViewLevels,
         bars::TuxBarItemViewLevels(bars::ViewLevelBit(bars::ivlSmallIconWithText) | bars::ViewLevelBit(bars::ivlSmallIcon)),
         bars::TuxBarItemViewLevels(bars::ViewLevelBit(bars::ivlSmallIconWithText) | bars::ViewLevelBit(bars::ivlSmallIcon))},
        {true, bars::ViewLevelBit(bars::ivlSmallIcon),
         bars::TuxBarItemViewLevels(bars::ViewLevelBit(bars::ivlSmallIconWithText) | bars::ViewLevelBit(bars::ivlSmallIcon)),
         bars::ViewLevelBit(bars::ivlSmallIcon)},
    };
    for (const auto& c : cases) {
        MakeControlBar({{"Open", 0, 0}}, [&](TestItemLink* link) {
            // Set while preparing the link, so that the control finds the restriction when it is
            // made.
            link->SetViewLevels(c.linkLevels);
            if (c.glyph) {
                link->Item()->Glyph()->SetSize(16, 16);
            }
        });
        EXPECT_EQ(Control(0)->GetPossibleViewLevels(), c.possible) << c.glyph << int(c.linkLevels);
        EXPECT_EQ(Control(0)->ViewInfo().AllowedLevels, c.allowed) << c.glyph << int(c.linkLevels);
        // Each case builds a bar of its own, so this one goes before the next is made.
        delete bar;
    }
}

// The bar first makes an ordinary control. That one is freed, the link's class is swapped, and
// creation is then asked for by hand, so the exception comes from exactly one call.
TEST_F(ItemControlBaseTest, AKindWithoutLevelsCannotBeMade)
{
    links = MakeLinks(manager, {{"Open", 0, 0}});
    bar = MakeBar(links, {0, 0, 380, 60}, &colors);
    links->Link(0)->FreeItemControl();
    links->Link(0)->controlClass = &LevellessControl::StaticClass();
    try {
        links->Link(0)->CreateItemControl();
        FAIL() << "made";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "LevellessControl.GetPossibleViewLevels = []");
    }
    // A failed creation must leave the link without a control and not with a half-made one.
    EXPECT_EQ(links->Link(0)->Control(), nullptr);
}

// With g for the glyph's side, a caption above or below it gives a width of max(g, caption + 6) +
// 10 and a height of g + text + 7. Beside it the width is g + caption + 16 and the height max(g,
// text) + 6. A 32 pixel glyph over a caption 50 wide thus needs 66 pixels across, and 98 with the
// caption at its side.
TEST_F(ItemControlBaseTest, LargeSizesFollowTheGlyphTheCaptionAndTheLayout)
{
    const struct {
        std::string caption;
        int glyph;  // 0: no image
        bars::TuxBarGlyphLayout layout;
    } cases[] = {
        {"", 0, bars::glTop}, {"Calculate", 32, bars::glTop}, {"Calculate", 32, bars::glLeft},
        {"Wi", 32, bars::glTop}, {"A much longer caption", 32, bars::glBottom}, {"Print", 0, bars::glRight},
    };
    for (const auto& c : cases) {
        MakeControlBar({{c.caption, 0, 0}}, [&](TestItemLink* link) {
            if (c.glyph) {
                link->Item()->LargeGlyph()->SetSize(c.glyph, c.glyph);
            }
            link->Item()->SetGlyphLayout(c.layout);
        });
        bars::TuxBarItemControl* control = Control(0);
        control->ViewInfo().SetViewLevel(c.caption.empty() ? bars::ivlControlOnly : bars::ivlLargeIconWithText);
        // Changing the level alone does not bring the measures up to date for the checks below.
        control->Recalculate();
        // An item without an image is still measured as if it had one of 20 by 20. With no caption
        // either, that makes it 26 high and 30 wide.
        const int g = c.glyph ? c.glyph : 20;
        EXPECT_EQ(control->CalcGlyphSize(bars::ivsLarge).cx, g);
        EXPECT_EQ(control->CalcGlyphSize(bars::ivsLarge).cy, g);
        if (c.caption.empty()) {
            EXPECT_EQ(control->CalcLargeHeight(), g + 6);
            EXPECT_EQ(control->CalcLargeWidth(), g + 10);
        } else {
            const int captionWidth = bar->GetCanvas()->MeasureTextWidth(c.caption);
            // The height of a line is taken from a capital and a letter with a descender, so it
            // does not depend on the caption's own letters.
            const int textHeight = bar->GetCanvas()->MeasureTextHeight("Qq");
            const bool stacked = c.layout == bars::glTop || c.layout == bars::glBottom;
            EXPECT_EQ(control->GetCaptionWidth(), captionWidth) << c.caption;
            EXPECT_EQ(control->CalcLargeWidth(), stacked ? std::max(g, captionWidth + 6) + 10 : g + captionWidth + 16)
                << c.caption;
            EXPECT_EQ(control->CalcLargeHeight(), stacked ? g + textHeight + 7 : std::max(g, textHeight) + 6)
                << c.caption;
            EXPECT_EQ(control->GetWidth(), control->CalcLargeWidth()) << c.caption;
        }
        delete bar;
    }
}

// Hovering never tracks a part of the disabled control. Being selected on the bar shows only while
// the selection is not marked as made by the mouse, so a keyboard user can still see where the
// selection is.
TEST_F(ItemControlBaseTest, ADisabledControlIsNotHotAndShowsSelectedOnlyWhenChosenByKeyboard)
{
    MakeControlBar({{"Open", 0, 0}, {"Save", 0, 0, false, false}});
    bars::TuxBarItemControl* disabled = Control(1);
    const win::RECT rect = links->Link(1)->ItemRect();
    // Were the item laid out with no width, the point 2 pixels inside would miss it, and the check
    // for no tracked part would pass for the wrong reason.
    ASSERT_GT(rect.right, rect.left);
    disabled->MouseMove(rect.left + 2, rect.top + 2);
    EXPECT_EQ(disabled->TrackedPart(), -1);

    bar->SelectItemControl(disabled);
    // The bar's selection stays the same through both checks; only the mouse mark changes, and
    // with it the answer.
    disabled->SetSelectedByMouse(true);
    EXPECT_FALSE(disabled->IsSelected());
    disabled->SetSelectedByMouse(false);
    EXPECT_TRUE(disabled->IsSelected());

    bars::TuxBarItemControl* enabled = Control(0);
    enabled->Recalculate();
    const win::RECT first = links->Link(0)->ItemRect();
    // The enabled neighbour is the counterpart: the same kind of move tracks part 0, and leaving
    // sets it back to -1.
    enabled->MouseMove(first.left + 2, first.top + 2);
    EXPECT_EQ(enabled->TrackedPart(), 0);
    enabled->MouseLeave();
    EXPECT_EQ(enabled->TrackedPart(), -1);
}

// A width is measured at the first request for its level and then kept, even when the caption
// changes, until the cached sizes are dropped. Levels the control may not use raise an exception
// and give no width.
TEST_F(ItemControlBaseTest, CachedWidthsAreMeasuredOnceAndOnlyAtAllowedLevels)
{
    MakeControlBar({{"Open", 0, 0}});
    bars::TuxBarItemControlViewInfo& info = Control(0)->ViewInfo();
    // The fixture has set a level of its own. Going back to the default makes it visible if
    // measuring at another level changed the current one.
    info.SetViewLevel(bars::ivlDefault);
    const int width = info.GetCachedWidth(bars::ivlSmallIconWithText);
    EXPECT_EQ(width, Control(0)->CalcWidthAtLevel(bars::ivlSmallIconWithText));
    EXPECT_EQ(info.CurrentLevel, bars::ivlDefault);
    // The caption is now much wider, yet the cached width must come back unchanged; only dropping
    // the cache lets the new caption count.
    links->Link(0)->Item()->SetCaption("A caption much wider than before");
    EXPECT_EQ(info.GetCachedWidth(bars::ivlSmallIconWithText), width);
    Control(0)->DropCachedSizes(true);
    EXPECT_GT(info.GetCachedWidth(bars::ivlSmallIconWithText), width);
    // The item has no glyph, so the small icon with text is its only allowed level and these three
    // must all be refused.
    for (bars::TuxBarItemViewLevel level : {bars::ivlLargeIconWithText, bars::ivlSmallIcon, bars::ivlControlOnly}) {
        try {
            info.GetCachedWidth(level);
            ADD_FAILURE() << int(level);
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Testing! The level is not allowed");
        }
    }
}

// During the item's click the control counts as pressed, and afterwards it is released and the
// item has no click link. When the click frees the bar, the control is gone too, and the code that
// called the handler must not use it again.
TEST_F(ItemControlBaseTest, AClickPressesTheControlAroundTheItemsClickAndSurvivesTheBarBeingFreed)
{
    for (bool freeBar : {false, true}) {
        MakeControlBar({{"Open", 0, 0}});
        ControlClickLog log;
        log.control = Control(0);
        log.barToFree = freeBar ? bar : nullptr;
        // The holder notices that the bar has been freed, which the plain pointer could not show.
        const controls::TclObjectLinkHolder barAlive(bar);
        links->Link(0)->Item()->OnClick = classes::TNotifyEvent::Of<&ControlClickLog::ItemClick>(&log);
        Control(0)->Click(false);
        EXPECT_EQ(log.entries, std::vector<std::string>{"click while pressed"}) << freeBar;
        if (freeBar) {
            EXPECT_FALSE(barAlive);
        } else {
            // The control may be asked only in this branch: where the bar was freed, it went as
            // well.
            EXPECT_FALSE(Control(0)->Pressed());
            EXPECT_EQ(links->Link(0)->Item()->ClickLink(), nullptr);
            delete bar;
        }
    }
}

// Recording the recent use fails: a failure of the bars' own leaves the click to run; running out of
// memory is no such failure and stops it.
TEST_F(ItemControlBaseTest, AClickRunsPastAFailureToRecordItsUseButNotPastRunningOutOfMemory)
{
    MakeControlBar({{"Open", 0, 0}});
    ControlClickLog log;
    log.control = Control(0);
    links->Link(0)->Item()->OnClick = classes::TNotifyEvent::Of<&ControlClickLog::ItemClick>(&log);
    // The use is recorded before the item's click runs. An error of this kind is swallowed on the
    // way, so the click is still logged.
    links->Link(0)->onMark = [] { throw rtl::EListError("List index out of bounds (3)"); };
    EXPECT_NO_THROW(Control(0)->Click(false));
    EXPECT_EQ(log.entries, std::vector<std::string>{"click while pressed"});
    // Emptied so that the last check speaks of the second click alone.
    log.entries.clear();
    // This exception is let through, and as it strikes before the item's click, nothing is logged.
    links->Link(0)->onMark = [] { throw std::bad_alloc(); };
    EXPECT_THROW(Control(0)->Click(false), std::bad_alloc);
    EXPECT_TRUE(log.entries.empty());
    delete bar;
}

// Only the first case, a horizontal bar of a kind that stretches its items, reduces a
// client-aligned control to its minimum width. The kind bckSelectionMoves and the vertical bar
// both keep the full width, and the vertical one cuts the height to its minimum instead.
TEST_F(ItemControlBaseTest, AClientAlignedControlLeavesItsWidthToAStretchingHorizontalBar)
{
    const struct {
        bool vertical;
        bars::TuxBarControlKind kind;
        bool minimal;
    } cases[] = {{false, 0x10, true}, {false, bars::bckSelectionMoves, false}, {true, 0x10, false}};
    for (const auto& c : cases) {
        MakeControlBar({{"Speed", 0, 0}});
        bar->vertical = c.vertical;
        bar->controlKind = c.kind;
        const int width = Control(0)->GetWidth();
        // If the natural width were already the minimum, the cases could not be told apart.
        ASSERT_GT(width, Control(0)->GetMinWidth());
        // The alignment changes only after the reference width has been read, and the next call
        // must already answer by the new one.
        links->Link(0)->Item()->SetAlign(bars::iaClient);
        EXPECT_EQ(Control(0)->GetWidth(), c.minimal ? Control(0)->GetMinWidth() : width) << c.vertical << c.kind;
        if (c.vertical) {
            EXPECT_EQ(Control(0)->GetHeight(), Control(0)->GetMinHeight());
        }
        delete bar;
    }
}

// The hint needs the mouse over the control and a bar that is not in menu mode. The item's text is
// split at the bar character: Open is the short hint, and the rest is left out.
TEST_F(ItemControlBaseTest, TheHintIsTheShortHintAndTheShortcutOfTheControlUnderTheMouse)
{
    MakeControlBar({{"Open", 0, 0}, {"Save", 0, 0}});
    bars::TuxBarItem* item = links->Link(0)->Item();
    item->SetHint("Open|Opens a drive project");
    item->SetShortCut(gui::scCtrl | 'O');
    const win::RECT rect = links->Link(0)->ItemRect();
    win::POINT over{rect.left + 2, rect.top + 2};
    // The cursor is placed in screen coordinates, while the item's rectangle is in the bar's own.
    win::ClientToScreen(bar->Handle(), &over);
    win::SetCursorPos(over.x, over.y);
    // Starts as true so that the false expected below must have been set by the call.
    bool handled = true;
    std::string hint;
    std::string shortCut;
    EXPECT_TRUE(Control(0)->GetHintInfo(handled, hint, shortCut));
    EXPECT_FALSE(handled);
    EXPECT_EQ(hint, "Open");
    EXPECT_EQ(shortCut, bars::uxBarShortCutSuffix(gui::scCtrl | 'O'));
    EXPECT_FALSE(Control(1)->GetHintInfo(handled, hint, shortCut)) << "not under the mouse";
    // The string still held Open from the call before, so finding it empty shows that a refusal
    // clears it.
    EXPECT_TRUE(hint.empty());
    // Selecting a control makes the bar active. The mouse has not moved, so menu mode alone is the
    // reason for the refusal that follows.
    bar->SelectItemControl(Control(0));
    ASSERT_TRUE(bar->Active());
    EXPECT_FALSE(Control(0)->GetHintInfo(handled, hint, shortCut)) << "in menu mode";
}

TEST_F(ItemControlBaseTest, OddCaptionsMeasureAndPaintAndAnEmptyGlyphCountsAsNone)
{
    const std::string captions[] = {"&&", "Trailing&", std::string(2000, 'W'), "\xE6\xB0\xB4\xE6\xB3\xB5 pump", ""};
    for (const std::string& caption : captions) {
        // The glyph object exists but has no area. It must count as no image, which leaves the
        // small icon with text as the only possible level.
        MakeControlBar({{caption, 0, 0}}, [](TestItemLink* link) { link->Item()->Glyph()->SetSize(0, 0); });
        bars::TuxBarItemControl* control = Control(0);
        EXPECT_FALSE(control->HasGlyphAt(bars::ivsSmall)) << caption.size();
        EXPECT_EQ(control->GetPossibleViewLevels(), bars::ViewLevelBit(bars::ivlSmallIconWithText));
        EXPECT_GE(control->GetWidth(), 1);
        EXPECT_GE(control->GetHeight(), 0);
        const win::RECT rect = links->Link(0)->ItemRect();
        // The rectangle is always 40 by 20, whatever was measured, so the caption of 2000 letters
        // is painted into far less room than it asks for.
        control->Paint(bar->GetCanvas(), {rect.left, rect.top, rect.left + 40, rect.top + 20}, bars::ipkToolbar);
        EXPECT_EQ(control->DrawParams().CaptionText, caption);
        delete bar;
    }
}

TEST_F(ItemControlBaseTest, PaintingLeavesTheCanvasAsItFoundIt)
{
    MakeControlBar({{"Open", 0, 0}});
    controls::TclCanvas* canvas = bar->GetCanvas();
    const testsupport::SelectedObjects before = testsupport::SelectedIn(canvas->GetDCHandle());
    // If the canvas could not be read at all, comparing two failed readings would prove nothing.
    ASSERT_TRUE(before.read);
    Control(0)->Paint(canvas, links->Link(0)->ItemRect(), bars::ipkToolbar);
    EXPECT_TRUE(testsupport::SelectedIn(canvas->GetDCHandle()) == before) << "the font, brush and pen described alike";
    // The canvas is held only for the length of the painting, while the draw parameters stay
    // readable afterwards.
    EXPECT_EQ(Control(0)->PaintCanvas(), nullptr);
    EXPECT_EQ(Control(0)->DrawParams().CaptionText, "Open");
}

}  // namespace
}  // namespace barstest

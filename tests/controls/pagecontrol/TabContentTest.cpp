// The content of a tab: where the caption and the image go, shortened captions, rotated captions with an
// image column, embossed disabled captions, and the image-list wrapper's drawing and errors.

#include "controls/pagecontrol/clPCImageList.h"
#include "controls/pagecontrol/clPCPainters.h"
#include "tests/controls/pagecontrol/TabFixture.h"

#include "controls/graphics/clTextFitting.h"
#include "controls/graphics/clImageLists.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/ImageList.h"

#include <memory>
#include <string>

namespace pctest {
namespace {

using namespace pagecontrol;

// Each test builds a small tab control, repaints it and compares two kinds of evidence: the image
// and caption rectangles recorded in setup.contentRects, and pixels read back from the window.
// Expected positions come from measuring the text in the control's own font, so they do not depend
// on the font installed. The rectangles describe a paint, so they are read after Repaint and read
// again after the next one. The tests of the tab list at the end do without painting and check
// counts, indexes and exception messages.
class TabContentTest : public TabTest {
protected:
    win::RECT TextRect(int visibleIndex) { return setup.contentRects.at(visibleIndex).second; }
    win::RECT ImageRect(int visibleIndex) { return setup.contentRects.at(visibleIndex).first; }
    // Pixels of the colour inside the rectangle.
    int Count(TclCustomTabControl* control, const win::RECT& rect, gui::TColor color)
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                // Each match adds 1. ColorToRGB is needed because a colour such as clBtnFace is a
                // system colour index, which no pixel value would equal. The right and bottom
                // edges are excluded, so a rectangle without area counts 0.
                count += win::TestDriver::PixelAt(control->Handle(), x, y) == gui::ColorToRGB(color);
            }
        }
        return count;
    }
    // Sixteen-pixel pictures: a black square on a transparent ground, in the foundation's image list.
    std::unique_ptr<controls::TclImageList> MakeImages(int count)
    {
        // The pictures are added as one strip: with a count of 3 the bitmap is 48 pixels wide and
        // the 16-pixel list splits it into images 0 to 2.
        auto images = std::make_unique<controls::TclImageList>(16, 16);
        gui::TBitmap picture;
        picture.SetSize(16 * count, 16);
        picture.Canvas()->Brush()->SetColor(gui::clFuchsia);
        picture.Canvas()->FillRect({0, 0, 16 * count, 16});
        picture.Canvas()->Brush()->SetColor(gui::clBlack);
        for (int i = 0; i < count; ++i) {
            // The square covers pixels 6 to 9 both ways, leaving 6 free on every side, so a
            // quarter turn maps it onto itself and pixel (7, 7) stays black.
            picture.Canvas()->FillRect({16 * i + 6, 6, 16 * i + 10, 10});
        }
        // The mask colour must be the one the ground was filled with, or the ground would be drawn
        // instead of being transparent.
        images->AddImageMasked(&picture, gui::clFuchsia);
        return images;
    }
};

TEST_F(TabContentTest, CaptionsAreCentredBetweenTheMarginsOfTheirKindOfTab)
{
    TclCustomTabControl* control = Make(400, 200, {"Ab", "Cd"});
    control->SetTabWidth(100);
    control->SetTabHeight(30);
    control->Repaint();
    // The line height comes from a capital and a descender, since the caption's box does not
    // shrink to the letters it happens to hold.
    const int h = controls::clMeasureTextInFont(control->Font(), "Zg").cy;
    struct Case {
        int tab;
        const char* caption;
        int startMargin;
        int length;
        int top;
        int across;
    };
    // Tab 0 is the current tab and has its own margins. With a text 20 wide and 13 high, tab 1 has
    // its caption at 2 + (96 - 20) / 2 = 40 along and 1 + (30 - 13) / 2 = 9 down; tab 0 has it at
    // 4 + 36 = 40 and 1 + 7 = 8.
    for (const Case& c : {Case{1, "Cd", 2, 96, 1, 30}, Case{0, "Ab", 4, 92, 1, 27}}) {
        const int w = controls::clMeasureTextWidthInFont(control->Font(), c.caption);
        const win::RECT tab = TabRect(control, c.tab);
        // Just the left and top of this rectangle are used; the size is checked separately against
        // the measured text.
        const win::RECT expected{tab.left + c.startMargin + (c.length - w) / 2, tab.top + c.top + (c.across - h) / 2,
                                 0, 0};
        EXPECT_EQ(TextRect(c.tab).left, expected.left) << c.caption;
        EXPECT_EQ(TextRect(c.tab).top, expected.top) << c.caption;
        EXPECT_EQ(TextRect(c.tab).right - TextRect(c.tab).left, w) << c.caption;
        EXPECT_EQ(TextRect(c.tab).bottom - TextRect(c.tab).top, h) << c.caption;
    }
}

TEST_F(TabContentTest, ACaptionTooWideStartsAtTheTruncatedMarginAndIsShortened)
{
    const std::string caption = "An extraordinarily long caption";
    TclCustomTabControl* control = Make(400, 200, {"A", caption});
    control->SetTabWidth(100);
    control->Repaint();
    const win::RECT tab = TabRect(control, 1);
    const win::RECT text = TextRect(1);
    // Centring would push a wide caption out of the tab: a width of 180 would give 2 + (96 - 180)
    // / 2 = -40. The start therefore stays at the margin.
    EXPECT_EQ(text.left, tab.left + 2);
    EXPECT_LE(text.right, tab.right - 2);
    EXPECT_LT(text.right - text.left, controls::clMeasureTextWidthInFont(control->Font(), caption));
    // Being wider than the dots alone shows that some letters of the caption are kept.
    EXPECT_GT(text.right - text.left, controls::clMeasureTextWidthInFont(control->Font(), "..."));
}

TEST_F(TabContentTest, AnAcceleratorCaptionOfWhichNothingFitsDrawsNothing)
{
    Fixed({{"&x", 8}});
    TclCustomTabControl* control = Make(400, 200, {"&x"});
    control->Repaint();
    EXPECT_EQ(TextRect(0).right - TextRect(0).left, 0);
    const win::RECT tab = TabRect(control, 0);
    // Equality with the tab's area means that not one pixel differs from the face colour, so a
    // leftover underline or dot would fail here.
    EXPECT_EQ(Count(control, tab, gui::clBtnFace), (tab.right - tab.left) * (tab.bottom - tab.top));
}

TEST_F(TabContentTest, ADisabledCaptionIsEmbossed)
{
    TclCustomTabControl* control = Make(400, 200, {"WWW", "WWW"});
    control->Tabs()->Tab(1)->SetEnabled(false);
    control->Repaint();
    // Embossing puts a highlight copy one pixel right of and below the shadow text, so the
    // rectangle grows by one on those two sides.
    const win::RECT text = controls::clRectExpandSides(TextRect(1), 0, 0, 1, 1);
    EXPECT_GT(Count(control, text, gui::clBtnHighlight), 0);
    EXPECT_GT(Count(control, text, gui::clBtnShadow), 0);
    // The enabled tab has the same caption, which shows that the highlight pixels come from the
    // disabled state.
    EXPECT_EQ(Count(control, TextRect(0), gui::clBtnHighlight), 0);
}

TEST_F(TabContentTest, RotatedCaptionsStartAfterTheSameImageColumn)
{
    auto images = MakeImages(3);
    TclCustomTabControl* control = Make(400, 200, {"Tab", "Tab"});
    control->SetImages(images.get());
    // This tab has no picture, but the control still has an image list, so the column must be kept
    // free to line the captions up.
    control->Tabs()->Tab(1)->SetImageIndex(-1);
    control->SetRotate(true);
    control->Repaint();
    ASSERT_EQ(control->ImageList()->ImageRotation(), 1);
    const win::RECT first = TabRect(control, 0);
    const win::RECT second = TabRect(control, 1);
    EXPECT_FALSE(controls::clRectHasNoArea(ImageRect(0)));
    EXPECT_TRUE(controls::clRectHasNoArea(ImageRect(1)));
    // The rotated text reads from bottom to top, so its start is its bottom edge and the distance
    // is taken from the bottom of the tab.
    EXPECT_EQ(first.bottom - TextRect(0).bottom, second.bottom - TextRect(1).bottom);
    EXPECT_GT(first.bottom - TextRect(0).bottom, 16) << "after the image column";
}

TEST_F(TabContentTest, AChangedTabColourShowsBehindItsRotatedImage)
{
    auto images = MakeImages(3);
    TclCustomTabControl* control = Make(400, 200, {"Tab"});
    control->SetImages(images.get());
    control->SetRotate(true);
    control->Tabs()->Tab(0)->SetColor(gui::clLime);
    control->Repaint();
    win::RECT image = ImageRect(0);
    // The picture's corner belongs to the transparent ground and shows the tab's colour, while (7,
    // 7) lies in the black square.
    EXPECT_EQ(win::TestDriver::PixelAt(control->Handle(), image.left, image.top), gui::ColorToRGB(gui::clLime));
    EXPECT_EQ(win::TestDriver::PixelAt(control->Handle(), image.left + 7, image.top + 7), gui::ColorToRGB(gui::clBlack));
    // A second colour is needed because a turned picture kept from the first paint would still
    // have lime behind it.
    control->Tabs()->Tab(0)->SetColor(gui::clAqua);
    control->Repaint();
    image = ImageRect(0);
    EXPECT_EQ(win::TestDriver::PixelAt(control->Handle(), image.left, image.top), gui::ColorToRGB(gui::clAqua));
}

// A tab disabled while shown shows its rotated image as a disabled image is drawn, and again in full colour
// once enabled.
TEST_F(TabContentTest, ARotatedImageFollowsItsTabsEnabledState)
{
    auto images = MakeImages(3);
    TclCustomTabControl* control = Make(400, 200, {"Tab"});
    control->SetImages(images.get());
    control->SetRotate(true);
    control->Tabs()->Tab(0)->SetColor(gui::clLime);
    // The square in the middle of the picture stays there when the picture is turned.
    const auto middle = [&](bool enabled) {
        // The expected colour is taken from the unturned picture, drawn by the list itself on the
        // same lime ground as the tab.
        gui::TBitmap reference;
        reference.SetSize(16, 16);
        reference.Canvas()->Brush()->SetColor(gui::clLime);
        reference.Canvas()->FillRect({0, 0, 16, 16});
        images->Draw(reference.Canvas(), 0, 0, 0, enabled);
        return reference.Canvas()->Pixels(7, 7);
    };
    // If both states gave the same colour, the loop below would pass even with the enabled state
    // ignored.
    ASSERT_NE(middle(true), middle(false));
    // The last true catches a disabled picture that is kept after the tab is enabled again.
    for (const bool enabled : {true, false, true}) {
        control->Tabs()->Tab(0)->SetEnabled(enabled);
        control->Repaint();
        const win::RECT image = ImageRect(0);
        EXPECT_EQ(win::TestDriver::PixelAt(control->Handle(), image.left + 7, image.top + 7),
                  gui::ColorToRGB(middle(enabled)))
            << enabled;
    }
}

TEST_F(TabContentTest, DrawingABadImageRaises)
{
    TclCustomTabControl* control = Make(400, 200, {"Tab"});
    gui::TBitmap target;
    target.SetSize(16, 16);
    struct Case {
        int index;
        const char* message;
    };
    try {
        // Without a base list there is no valid range, so the message names the missing list and
        // not the index.
        control->ImageList()->Draw(target.Canvas(), 0, 0, true, gui::clWhite, 0);
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), "TclPCImageList.Draw: BaseImages is not assigned");
    }
    auto images = MakeImages(3);
    control->SetImages(images.get());
    // Three pictures allow 0 to 2; the cases lie beyond either end.
    for (const Case& c : {Case{5, "TclPCImageList.Draw: Index (5) must be between 0 and 2"},
                          Case{-1, "TclPCImageList.Draw: Index (-1) must be between 0 and 2"}}) {
        try {
            control->ImageList()->Draw(target.Canvas(), 0, 0, true, gui::clWhite, c.index);
            ADD_FAILURE() << "no exception";
        } catch (const rtl::Exception& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // The test owns the list and the control merely refers to it, so freeing the list must clear
    // the control's pointer.
    images.reset();
    EXPECT_EQ(control->Images(), nullptr) << "a freed list is forgotten";
}

// ------------------------------------------------------------------------------------------------------------
// The tab list

TEST_F(TabTest, BadTabIndexesRaiseAndChangeNothing)
{
    TclCustomTabControl* control = Make(400, 200, {"A", "B"});
    TclTabs* tabs = control->Tabs();
    struct Case {
        // The calls are stored and run one by one inside the try block, so each exception is
        // matched with its own message.
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {[&] { tabs->Tab(2); }, "TclTabs.GetTab: Tab's index (2) out of bounds"},
        {[&] { tabs->Delete(-1); }, "TclTabs.Delete: Tab's index (-1) out of bounds"},
        {[&] { tabs->Insert(3, "X"); }, "TclTabs.Insert: Tab's index (3) out of bounds"},
        {[&] { tabs->Strings(7); }, "TclTabs.Get: Tab's index (7) out of bounds"},
        {[&] { tabs->VisibleTab(2); }, "TclTabs.GetVisibleTab: TabVisibleIndex (2) must be between 0 and 1"},
        {[&] { control->VisibleTabs().Tab(-1); },
         "TclVisibleTabList.GetTab: TabVisibleIndex (-1) must be between 0 and 1"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const rtl::Exception& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        // Checked after each call, so that a failed Delete or Insert that had already altered the
        // list is noticed.
        EXPECT_EQ(tabs->Count(), 2);
    }
    // Hidden tabs stay in the list but leave the visible one empty. Index 0 then gets a message of
    // its own, as there is no range to quote.
    tabs->Tab(0)->SetVisible(false);
    tabs->Tab(1)->SetVisible(false);
    try {
        control->VisibleTabs().Tab(0);
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), "TclVisibleTabList.GetTab: There are no visible tabs");
    }
}

TEST_F(TabTest, MovingKeepsTheCurrentTabAndBadMovesChangeNothing)
{
    TclCustomTabControl* control = Make(400, 200, {"A", "B", "C"});
    TclTabs* tabs = control->Tabs();
    control->SetTabIndex(1);
    // A, B, C becomes A, C, B. The current index goes from 1 to 2 because it follows the tab, not
    // the position.
    tabs->Move(1, 2);
    EXPECT_EQ(tabs->Strings(2), "B");
    EXPECT_EQ(control->TabIndex(), 2);
    // Unlike the indexed calls above, a bad move raises nothing: a source below 0, a target of 3
    // with three tabs and a source of 5 are all ignored.
    for (auto [from, to] : {std::pair{-1, 0}, std::pair{0, 3}, std::pair{5, 1}}) {
        tabs->Move(from, to);
    }
    EXPECT_EQ(tabs->Text(), "A\r\nC\r\nB\r\n");
    for (int i = 0; i < tabs->Count(); ++i) {
        EXPECT_EQ(tabs->Tab(i)->Index(), i);
    }
}

TEST_F(TabTest, TheFirstTabBecomesCurrentWithoutEventsAndAFreedTabLeavesTheList)
{
    TclCustomTabControl* control = Make(400, 200);
    int changes = 0;
    struct Counter {
        int* count;
        void Change(classes::TObject*) { ++*count; }
    } counter{&changes};
    // The handler is attached before the first tab is added, otherwise an event fired by that Add
    // would go uncounted.
    control->OnChange = classes::TNotifyEvent::Of<&Counter::Change>(&counter);
    control->Tabs()->Add("A");
    EXPECT_EQ(control->TabIndex(), 0);
    EXPECT_EQ(changes, 0);
    control->Tabs()->Add("B");
    // The tab is deleted directly, not through the list, so it has to take itself out of both the
    // full and the visible list; B then moves down to index 0.
    delete control->Tabs()->Tab(0);
    EXPECT_EQ(control->Tabs()->Count(), 1);
    EXPECT_EQ(control->Tabs()->Tab(0)->Index(), 0);
    EXPECT_EQ(control->VisibleTabs().Count(), 1);
}

}  // namespace
}  // namespace pctest

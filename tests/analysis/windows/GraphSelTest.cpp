// The graph-style chooser read from the program's resources and driven modally on the virtual clock.

#include "analysis/Globals.h"
#include "analysis/windows/GraphSel.h"

#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Shape.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/Clock.h"
#include "platform/win/testing/TestDriver.h"
#include "tests/support/GuiLibraries.h"
#include "tools/rescomp/ProgramResources.h"
#include "translation/Translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using analysis::TGRSEL;

// Each test gets a fresh chooser and drives it by queueing actions before ShowModal, which returns
// only when the dialog closes. The queued actions then run inside the modal loop at their times on
// the virtual clock. The style chosen is read from the global analysis::ChartStyle and the shown
// frames from Framed().
class GraphSelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The libraries, resources and translation are up before the chooser is constructed, and
        // TearDown undoes these steps in reverse, deleting the chooser first.
        testsupport::StartGuiLibraries();
        resources::initialize();
        translation::initialize();
        driver.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        // ChartStyle is a global that outlives a test, so it is set here to keep one test's choice
        // from reaching the next.
        analysis::ChartStyle = 5;
        chooser = new TGRSEL(gui::Application());
    }
    void TearDown() override
    {
        // Checked in TearDown so that a stall the driver recorded fails whichever test caused it.
        EXPECT_TRUE(driver.Stalls().empty());
        delete chooser;
        translation::finalize();
        resources::finalize();
        testsupport::EndGuiLibraries();
    }

    // The styles whose frames are shown.
    std::vector<int> Framed() const
    {
        // The styles come out in ascending order, and a result of one element also proves that the
        // other five frames are hidden.
        std::vector<int> styles;
        for (int style = 1; style <= 6; ++style)
            if (chooser->Frame(style)->Visible())
                styles.push_back(style);
        return styles;
    }

    // Runs action at the next idle moment of the loop running then.
    void Then(std::function<void()> action)
    {
        // Each call is due 50 ticks after the one before, so actions run in the order they were
        // queued. The count carries on across several ShowModal calls in one test.
        next += 50;
        driver.At(next, std::move(action));
    }

    void ClickPicture(int style)
    {
        gui::TImage* picture = chooser->Picture(style);
        // The click goes to the form's handle, so the picture's own position is added; 45 and 40
        // land near the middle of a 90 by 79 picture. For style 1 at (29, 23) that is the point
        // (74, 63).
        driver.Click(chooser->Handle(), win::TestDriver::Button::Left, picture->Left() + 45, picture->Top() + 40);
    }

    rtl::VirtualClock clock{0.0, 10000};
    rtl::ScopedClock installed{clock};
    win::TestDriver driver{clock};
    TGRSEL* chooser = nullptr;
    // Initialized from the clock, so it must stay declared after it.
    std::uint64_t next = clock.TickCount64();
};

TEST_F(GraphSelTest, TheWindowIsAsDesigned)
{
    EXPECT_EQ(chooser->Caption(), "Rududo Dedaridod Graph Type");
    EXPECT_EQ(chooser->ClientWidth(), 360);
    EXPECT_EQ(chooser->ClientHeight(), 283);
    EXPECT_EQ(chooser->BorderStyle(), gui::bsDialog);
    EXPECT_EQ(chooser->Position(), gui::poMainFormCenter);
    EXPECT_EQ(chooser->Font()->Name(), "Arial");
    EXPECT_EQ(chooser->Font()->Size(), 8);
    EXPECT_EQ(chooser->Label1->Caption(), "Select Graph Type");
    EXPECT_EQ(chooser->close_button->Caption(), "&Close");
    EXPECT_TRUE(chooser->close_button->Cancel());

    // The two points are top left corners; the sizes, the same for all six, are added in the
    // checks.
    struct Case {
        int style;
        const char* name;
        win::POINT picture;
        const char* hint;
        win::POINT frame;
    };
    // Picture names don't follow the style numbers: style 3 is Image5, 5 is Image3 and 6 is
    // Image7. The frames' names do follow them.
    const Case cases[] = {
        {1, "Image1", {29, 23}, "Select Area Graph", {26, 19}},
        {2, "Image2", {133, 23}, "Select Line Graph", {130, 19}},
        {3, "Image5", {238, 23}, "Select Horizontal Graph", {234, 19}},
        {4, "Image4", {29, 119}, "Select Point Graph", {26, 114}},
        {5, "Image3", {133, 119}, "Select Bar Graph", {130, 114}},
        {6, "Image7", {238, 119}, "Select Fast Line Graph", {234, 114}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gui::TImage* picture = chooser->Picture(c.style);
        EXPECT_EQ(picture->Name(), c.name);
        // For style 1 this gives (29, 23, 119, 102), inside its frame's (26, 19, 124, 108).
        EXPECT_EQ(picture->BoundsRect(), (win::RECT{c.picture.x, c.picture.y, c.picture.x + 90, c.picture.y + 79}));
        EXPECT_EQ(picture->Hint(), c.hint);
        EXPECT_TRUE(picture->ShowHint());
        EXPECT_EQ(picture->Cursor(), gui::crHandPoint);
        const gui::TShape* frame = chooser->Frame(c.style);
        EXPECT_EQ(frame->Name(), "Shape" + std::to_string(c.style));
        EXPECT_EQ(frame->BoundsRect(), (win::RECT{c.frame.x, c.frame.y, c.frame.x + 98, c.frame.y + 89}));
        EXPECT_EQ(frame->Brush()->Style(), gui::bsClear);
        // The frame lies around its picture.
        EXPECT_TRUE(frame->Left() < picture->Left() && frame->Top() < picture->Top() &&
                    frame->Left() + frame->Width() > picture->Left() + picture->Width() &&
                    frame->Top() + frame->Height() > picture->Top() + picture->Height());
    }
}

// A picture's click chooses its style and the dialog stays open; Close ends it with the style last
// chosen, Escape with the style it was opened with.
TEST_F(GraphSelTest, APictureChoosesItsStyleUntilTheDialogIsClosed)
{
    struct Case {
        const char* closedBy;
        std::function<void()> close;
        int kept;
    };
    const Case cases[] = {
        {"the Close button",
         [&] {
             gui::TBitBtn* button = chooser->close_button;
             driver.Click(button->Handle(), win::TestDriver::Button::Left, 5, 5);
         },
         4},
        {"Escape", [&] { driver.PressKey(win::VK_ESCAPE); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closedBy);
        // Set again for each case, because closing with the button leaves 4 behind. Both cases
        // reuse one chooser, so the second also shows that reopening picks up the current style.
        analysis::ChartStyle = 5;
        std::vector<int> framedWhenShown;
        std::vector<int> framedAfterImage4;
        int styleAfterImage4 = 0;
        Then([&] { framedWhenShown = Framed(); });
        Then([&] { ClickPicture(4); });
        // The effect of the first click is read one step later, before the next click changes it.
        Then([&] {
            framedAfterImage4 = Framed();
            styleAfterImage4 = analysis::ChartStyle;
            ClickPicture(1);
        });
        // Choosing 4 again after 1 makes the last choice differ from both the opening 5 and the
        // style just before it.
        Then([&] { ClickPicture(4); });
        Then(c.close);
        chooser->ShowModal();
        EXPECT_FALSE(chooser->Visible());
        EXPECT_EQ(framedWhenShown, std::vector<int>{5});
        EXPECT_EQ(styleAfterImage4, 4);
        EXPECT_EQ(framedAfterImage4, std::vector<int>{4});
        EXPECT_EQ(analysis::ChartStyle, c.kept);
    }
}

TEST_F(GraphSelTest, EveryPictureSetsItsOwnStyle)
{
    std::vector<int> chosen;
    std::vector<std::vector<int>> framed;
    // No style repeats its predecessor and the first differs from the opening 5, so every click
    // has to change the style to pass.
    for (int style : {3, 6, 2, 5, 1, 4}) {
        // The style is captured by value because the loop variable is gone by the time the action
        // runs; the vectors outlive ShowModal and can be captured by reference.
        Then([this, style] { ClickPicture(style); });
        Then([&] {
            chosen.push_back(analysis::ChartStyle);
            framed.push_back(Framed());
        });
    }
    // Without a closing action ShowModal would not return.
    Then([&] { chooser->close_button->Click(); });
    chooser->ShowModal();
    EXPECT_EQ(chosen, (std::vector<int>{3, 6, 2, 5, 1, 4}));
    EXPECT_EQ(framed, (std::vector<std::vector<int>>{{3}, {6}, {2}, {5}, {1}, {4}}));
}

TEST_F(GraphSelTest, OpenedAndClosedUntouchedItChangesNothing)
{
    struct Case {
        int style;
        std::vector<int> framed;
    };
    // Styles 0 and 7 lie just outside 1 to 6: no frame is shown for them, and the value is still
    // left as it was.
    const Case cases[] = {{5, {5}}, {2, {2}}, {0, {}}, {7, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        analysis::ChartStyle = c.style;
        // The -1 marks an action that never ran, which an empty vector could not tell apart from
        // the empty result expected for 0 and 7.
        std::vector<int> framed{-1};
        Then([&] { framed = Framed(); });
        Then([&] { driver.PressKey(win::VK_ESCAPE); });
        chooser->ShowModal();
        EXPECT_EQ(analysis::ChartStyle, c.style);
        EXPECT_EQ(framed, c.framed);
    }
}

// The pictures were drawn by the chart component from the estimate: each is a 90 x 79 bitmap whose
// curves (the pixels in colour, not white, black or grey) reach across at least half of it both ways,
// which a graph of zero costs lying along one axis does not; and no two pictures are alike.
TEST_F(GraphSelTest, TheSixStoredPicturesAre90By79AndPairwiseDifferent)
{
    std::vector<std::vector<gui::TColor>> pixels;
    for (int style = 1; style <= 6; ++style) {
        SCOPED_TRACE(style);
        auto* bitmap = dynamic_cast<gui::TBitmap*>(chooser->Picture(style)->Picture()->Graphic());
        // An assertion rather than an expectation, as the pointer is dereferenced next.
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->Width(), 90);
        ASSERT_EQ(bitmap->Height(), 79);
        std::vector<gui::TColor> picture;
        // The box starts inside out, so the first coloured pixel sets all four sides. A picture
        // without colour leaves a width of -91 and fails the checks below.
        win::RECT coloured{90, 79, -1, -1};
        for (int y = 0; y < 79; ++y) {
            for (int x = 0; x < 90; ++x) {
                const gui::TColor colour = bitmap->Canvas()->Pixels(x, y);
                picture.push_back(colour);
                // The colour value holds red in its lowest byte, then green, then blue.
                const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
                if (red != green || green != blue)
                    coloured = {std::min(coloured.left, x), std::min(coloured.top, y), std::max(coloured.right, x),
                                std::max(coloured.bottom, y)};
            }
        }
        // The sides are inclusive pixel indexes, so a difference of 45 means the colours span at
        // least 46 columns.
        EXPECT_GE(coloured.right - coloured.left, 45);
        EXPECT_GE(coloured.bottom - coloured.top, 40);
        // Comparing with every earlier picture covers all 15 pairs; index 0 holds style 1, hence
        // the added one in the message.
        for (std::size_t other = 0; other < pixels.size(); ++other)
            EXPECT_NE(pixels[other], picture) << "style " << other + 1;
        pixels.push_back(std::move(picture));
    }
}

}  // namespace

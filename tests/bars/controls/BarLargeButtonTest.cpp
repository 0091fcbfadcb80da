// Large buttons on test toolbars: their sizes at the large level, fixed sizes, rotation, the glyph they
// show without a large image, and the image index they keep in step and store.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/editors/StoredText.h"

#include "bars/controls/uxBarLargeButtonControl.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace barstest {
namespace {

// A vertical toolbar that turns its items' text.
class TurningBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    bool RotatesText() override { return true; }
};

class LargeButtonTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(500, 300);
    }
    void TearDown() override
    {
        // The turned bar goes before the base teardown, as it was built on the fixture's manager
        // and form. When a test turned nothing the pointer is null and the delete does nothing.
        delete turning;
        BarControlTest::TearDown();
    }

    bars::TuxBarLargeButton* NewButton(const std::string& caption)
    {
        auto* button = new bars::TuxBarLargeButton(form);
        button->SetCaption(caption);
        return button;
    }
    // A toolbar showing the button through a large button control.
    bars::TuxBarLargeButtonControl* Show(bars::TuxBarLargeButton* button, bool turned = false)
    {
        links = MakeLinks(manager, {});
        // The control class is set on the link before a bar shows it, because the control is made
        // from that choice. The cast further down checks that the choice was honoured.
        links->Add(button, 0, 0)->controlClass = &bars::TuxBarLargeButtonControl::StaticClass();
        if (turned) {
            turning = new TurningBar(manager, links, &recording);
            turning->vertical = true;
            turning->SetParent(form);
            turning->SetBoundsRect({0, 0, 120, 280});
            turning->SetVisible(true);
            driver.Pump();
        } else {
            MakeBar(links, {0, 0, 480, 120}, &recording);
        }
        auto* control = dynamic_cast<bars::TuxBarLargeButtonControl*>(links->Link(0)->Control());
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. After a failure the caller gets null.
        EXPECT_NE(control, nullptr);
        return control;
    }

    TestItemLinks* links = nullptr;
    TurningBar* turning = nullptr;
};

TEST_F(LargeButtonTest, TheLargeSizeComesFromTheGlyphTheCaptionAndTheLayout)
{
    const struct {
        std::string caption;
        bars::TuxBarGlyphLayout layout;
    } cases[] = {{"Savings", bars::glTop}, {"Savings", bars::glLeft}, {"W", bars::glBottom}, {"Energy report", bars::glRight}};
    for (const auto& c : cases) {
        bars::TuxBarLargeButton* button = NewButton(c.caption);
        button->LargeGlyph()->SetSize(32, 32);
        button->SetGlyphLayout(c.layout);
        bars::TuxBarLargeButtonControl* control = Show(button);
        const int captionWidth = links->BarControl()->GetCanvas()->MeasureTextWidth(c.caption);
        const bool stacked = c.layout == bars::glTop || c.layout == bars::glBottom;
        // A stacked button is as wide as the wider of the glyph and the padded caption, plus 10.
        // With a caption of 40 pixels that is max(32, 46) + 10 = 56, and with one of 10 pixels the
        // glyph decides: 32 + 10 = 42. Side by side the widths add up, so 40 pixels give 32 + 40 +
        // 16 = 88.
        EXPECT_EQ(control->GetWidth(), stacked ? std::max(32, captionWidth + 6) + 10 : 32 + captionWidth + 16)
            << c.caption << c.layout;
    }
}

TEST_F(LargeButtonTest, AFixedSizeHoldsWhateverTheCaptionAndNegativeSizesAreIgnored)
{
    for (const std::string caption : {"", "Pump", "A caption far wider than sixty pixels"}) {
        bars::TuxBarLargeButton* button = NewButton(caption);
        button->SetItemWidth(60);
        button->SetHeight(70);
        // The negative values come after the good ones, so the test shows that they leave 60 and
        // 70 in place and do not reset the size to automatic.
        button->SetItemWidth(-4);
        button->SetHeight(-4);
        bars::TuxBarLargeButtonControl* control = Show(button);
        EXPECT_EQ(control->GetWidth(), 60) << caption;
        EXPECT_EQ(control->GetHeight(), 70) << caption;
    }
}

TEST_F(LargeButtonTest, OnlyACaptionedButtonTurnsOnAVerticalBar)
{
    for (bool showCaption : {false, true}) {
        bars::TuxBarLargeButton* button = NewButton("Fan");
        button->SetShowCaption(showCaption);
        bars::TuxBarLargeButtonControl* control = Show(button, true);
        EXPECT_EQ(control->IsRotated(), showCaption);
        // Show overwrites the pointer on the next round and TearDown deletes only the last bar, so
        // each bar is deleted here. Clearing the pointer keeps TearDown from deleting it again.
        delete turning;
        turning = nullptr;
    }
}

TEST_F(LargeButtonTest, WithoutALargeImageTheSmallOneIsNotShownAtTheLargeSize)
{
    gui::TImageList images(nullptr);
    gui::TBitmap picture;
    picture.SetSize(16, 16);
    images.Add(&picture, nullptr);
    manager->SetImages(&images);
    manager->SetLargeImages(&images);
    bars::TuxBarLargeButton* button = NewButton("Motor");
    // Syncing is switched off first. Otherwise the small index of 0 could carry over to the large
    // one, which has to stay at -1 for this test.
    button->SetSyncImageIndex(false);
    button->SetImageIndex(0);
    ASSERT_EQ(button->LargeImageIndex(), -1);
    bars::TuxBarLargeButtonControl* control = Show(button);
    EXPECT_FALSE(control->HasGlyphAt(bars::ivsLarge));
    // The glyph area still measures 20 by 20 although no glyph is shown in it, so a size above
    // zero does not mean that there is a picture.
    EXPECT_EQ(control->CalcGlyphSize(bars::ivsLarge).cx, 20);
    EXPECT_EQ(control->CalcGlyphSize(bars::ivsLarge).cy, 20);
    EXPECT_TRUE(control->HasGlyphAt(bars::ivsSmall));

    button->SetLargeImageIndex(0);
    EXPECT_TRUE(control->HasGlyphAt(bars::ivsLarge));
    // The image list is a local of this test, so the manager has to drop both references before
    // the list goes out of scope.
    manager->SetImages(nullptr);
    manager->SetLargeImages(nullptr);
}

TEST_F(LargeButtonTest, TheLargeImageIndexFollowsTheImageIndexWhileInStep)
{
    bars::TuxBarLargeButton* button = NewButton("Valve");
    // A new button is in step, so the large index of 4 becomes the small one too. Setting the
    // small index to 2 by itself ends the syncing and leaves the large one at 4. Switching syncing
    // on again copies the large index over the small one, so 2 is lost.
    button->SetLargeImageIndex(4);
    EXPECT_EQ(button->ImageIndex(), 4);
    button->SetImageIndex(2);
    EXPECT_FALSE(button->SyncImageIndex());
    EXPECT_EQ(button->LargeImageIndex(), 4);
    button->SetSyncImageIndex(true);
    EXPECT_EQ(button->ImageIndex(), 4);
}

// A window of one large button in stored data.
class StoredLargeButtonTest : public LargeButtonTest {
protected:
    void SetUp() override
    {
        LargeButtonTest::SetUp();
        // The reader finds a class by the name written in the text, so the button class must be
        // registered before a test reads a window.
        classes::RegisterClass(bars::TuxBarLargeButton::StaticClass());
    }
    void TearDown() override
    {
        // The window and the button it owns go while the class is still registered.
        delete window;
        classes::UnRegisterClass(bars::TuxBarLargeButton::StaticClass());
        LargeButtonTest::TearDown();
    }
    // The lines are put in as they are, so each needs its own indent and line end, or the closing
    // "end" would run into it.
    static std::string Window(const std::string& lines)
    {
        return "object Window: TForm\n  object btnLarge: TuxBarLargeButton\n" + lines + "  end\nend\n";
    }
    bars::TuxBarLargeButton* Read(const std::string& text)
    {
        // Reading again destroys the window before, and with it the button an earlier call
        // returned. The new window is stored before the text is read, so TearDown still deletes it
        // when the reading raises.
        delete window;
        window = new gui::TForm(nullptr);
        editorstest::ReadStoredText(*window, text);
        return dynamic_cast<bars::TuxBarLargeButton*>(window->FindComponent("btnLarge"));
    }

    gui::TForm* window = nullptr;
};

TEST_F(StoredLargeButtonTest, TheImageIndexIsStoredOnlyOutOfStep)
{
    const struct {
        bool sync;
        bool written;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        bars::TuxBarLargeButton* button = Read(Window("    LargeImageIndex = 3\n"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ImageIndex(), 3);
        // Setting the index to 5 takes the button out of step, so the sync flag is set again
        // afterwards. With true that brings the small index back to 3, and with false it stays at
        // 5.
        button->SetSyncImageIndex(c.sync);
        button->SetImageIndex(5);
        button->SetSyncImageIndex(c.sync);
        const std::string text = editorstest::WriteStoredText(*window);
        // The search text would also match the end of a LargeImageIndex line, but the large index
        // is 3 throughout, so a hit on 5 can only be the small one.
        EXPECT_EQ(text.find("ImageIndex = 5") != std::string::npos, c.written) << text;
        bars::TuxBarLargeButton* read = Read(text);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->SyncImageIndex(), c.sync);
        EXPECT_EQ(read->ImageIndex(), c.sync ? 3 : 5);
        EXPECT_EQ(read->LargeImageIndex(), 3);
    }
}

TEST_F(StoredLargeButtonTest, DamagedSizesAndIndexesAreTamedOrRefused)
{
    bars::TuxBarLargeButton* button = Read(Window("    Width = -4\n    Height = -4\n    ShowCaption = False\n"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Width(), 0);
    EXPECT_EQ(button->Height(), 0);
    EXPECT_FALSE(button->ShowCaption());
    try {
        // A string where a number belongs has to raise, and the message has to name the property,
        // so that someone with a damaged file can find the place.
        Read(Window("    ImageIndex = 'three'\n"));
        FAIL() << "read";
    } catch (const rtl::EReadError& e) {
        EXPECT_NE(std::string(e.what()).find("ImageIndex"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace barstest

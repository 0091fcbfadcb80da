// The list of item-control fades: found by control, ended at once or at their final look, and left alone
// by an item control that goes while no bar control fades its items.

#include "tests/bars/support/BarControlFixture.h"

#include "bars/model/items/uxBarItemClassRegistry.h"

#include "platform/gui/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace barstest {
namespace {

// A target that remembers every image it was given to draw.
class DrawnImages : public bars::IuxBarFadingObject {
public:
    // Only the address is kept. The images belong to their fade record and may be gone once it is
    // removed, so the tests compare these pointers and never look through them.
    void DrawFadingImage(gui::TBitmap& image) override { drawn.push_back(&image); }
    std::vector<const gui::TBitmap*> drawn;
};

// The fade list belongs to the library and not to the fixture, so the tests reach it through the
// same functions as the controls do. Controls serve in it only as keys.
class FadingListTest : public BarControlTest {
protected:
    // A record of a control's fade with both images, added to the unit's list.
    bars::TuxBarFadingRecord* AddFade(const void* control, bool fadeIn, DrawnImages* target)
    {
        auto record = std::make_unique<bars::TuxBarFadingRecord>();
        record->Control = control;
        record->FadedInImage = std::make_unique<gui::TBitmap>();
        record->FadedOutImage = std::make_unique<gui::TBitmap>();
        record->Target = target;
        record->FadeIn = fadeIn;
        // The list takes over the record, which is why the pointer handed out is fetched from the
        // list after the move. It stays good while other records come and go, until its own record
        // is removed.
        bars::uxBarFadingList()->push_back(std::move(record));
        return bars::uxBarFadingList()->back().get();
    }
    // These two numbers are never read: their addresses stand in for two different controls, since
    // a record is matched by address alone.
    int first = 0;
    int second = 0;
};

// The control first gets two records with one of another control between them. The search must
// return the earlier of the two, so the order of adding decides.
TEST_F(FadingListTest, TheListStartsEmptyAndAControlsFirstRecordIsFound)
{
    ASSERT_NE(bars::uxBarFadingList(), nullptr);
    EXPECT_TRUE(bars::uxBarFadingList()->empty());
    EXPECT_EQ(bars::uxBarFadingFind(&first), nullptr);
    DrawnImages target;
    bars::TuxBarFadingRecord* firstFade = AddFade(&first, true, &target);
    AddFade(&second, true, &target);
    AddFade(&first, false, &target);
    EXPECT_EQ(bars::uxBarFadingFind(&first), firstFade);
    EXPECT_EQ(bars::uxBarFadingFind(&second)->Control, &second);
}

// After finalizing there is no list at all, not merely an empty one. Finding and removing must
// cope with that, and initializing again must bring a new list without the old record.
TEST_F(FadingListTest, TheListGoesWithTheLibraryAndComesBackEmpty)
{
    DrawnImages target;
    AddFade(&first, true, &target);
    bars::finalize();
    EXPECT_EQ(bars::uxBarFadingList(), nullptr);
    EXPECT_EQ(bars::uxBarFadingFind(&first), nullptr);
    // Asked for with false, this removal would draw the final image if the record could still be
    // reached.
    bars::uxBarFadingRemove(&first, false);
    EXPECT_TRUE(target.drawn.empty()) << "the records went with the list, undrawn";
    bars::initialize();
    ASSERT_NE(bars::uxBarFadingList(), nullptr);
    EXPECT_TRUE(bars::uxBarFadingList()->empty());
}

// A fade that is not removed at once draws the image it was heading for: the faded-in one for a
// fade-in, the faded-out one for a fade-out. Removed immediately, it draws nothing.
TEST_F(FadingListTest, RemovingAFadeDrawsItsFinalLookOnceUnlessImmediately)
{
    struct Case {
        const char* name;
        bool fadeIn;
        bool immediately;
    };
    for (const Case& c : {Case{"fade-in", true, false}, Case{"fade-out", false, false},
                          Case{"fade-in at once", true, true}}) {
        DrawnImages target;
        bars::TuxBarFadingRecord* fade = AddFade(&first, c.fadeIn, &target);
        // The address is taken before the removal, because the record that holds the image is no
        // longer in the list afterwards.
        const gui::TBitmap* finalLook = c.fadeIn ? fade->FadedInImage.get() : fade->FadedOutImage.get();
        bars::uxBarFadingRemove(&first, c.immediately);
        EXPECT_EQ(bars::uxBarFadingFind(&first), nullptr) << c.name;
        const std::vector<const gui::TBitmap*> expected =
            c.immediately ? std::vector<const gui::TBitmap*>{} : std::vector<const gui::TBitmap*>{finalLook};
        EXPECT_EQ(target.drawn, expected) << c.name;
        // The second call finds no record for the control. It asks for the final look, so a record
        // left behind by the first call would show up as an extra image.
        bars::uxBarFadingRemove(&first, false);
        EXPECT_EQ(target.drawn, expected) << c.name << ": a control without a fade draws nothing";
    }
}

// Of three records, one removal takes away just the control's earliest. Its later fade then
// becomes the one that is found, the other control's stays, and two are left.
TEST_F(FadingListTest, RemovingEndsOnlyTheControlsFirstFade)
{
    DrawnImages target;
    AddFade(&first, true, &target);
    bars::TuxBarFadingRecord* later = AddFade(&first, false, &target);
    bars::TuxBarFadingRecord* other = AddFade(&second, true, &target);
    bars::uxBarFadingRemove(&first, true);
    EXPECT_EQ(bars::uxBarFadingFind(&first), later);
    EXPECT_EQ(bars::uxBarFadingFind(&second), other);
    EXPECT_EQ(bars::uxBarFadingList()->size(), 2u);
}

// With no bar control fading its items the control has no fading helper, and freeing it must not
// touch the list, even though a record names that very control.
TEST_F(FadingListTest, AnItemControlGoingWhileNoBarFadesLeavesItsRecord)
{
    MakeManagedForm(300, 100);
    TestItemLinks* links = MakeLinks(manager, {{"Fan", 30, 20}});
    MakeBar(links, {0, 0, 200, 26}, &recording);
    bars::TuxBarItemControl* control = links->Link(0)->Control();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetFadingHelper(), nullptr);
    DrawnImages target;
    AddFade(control, true, &target);
    links->Link(0)->FreeItemControl();
    EXPECT_EQ(bars::uxBarFadingList()->size(), 1u);
    EXPECT_TRUE(target.drawn.empty());
    // The record outlived its control and would otherwise stay behind with the address of a freed
    // object and of a target about to go out of scope.
    bars::uxBarFadingList()->clear();
}

}  // namespace
}  // namespace barstest

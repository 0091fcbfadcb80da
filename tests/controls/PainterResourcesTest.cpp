// The registry of named style painters and the resources the painters share: indicator images, page-area
// patterns and the check-box extent.

#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clPainterResources.h"
#include "controls/painters/clOffice11Painter.h"

#include "platform/gdi/SystemInfo.h"
#include "tests/controls/ControlsFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using controls::TclCustomLookAndFeelPainterClass;

// A TclCustomLookAndFeelPainterClass is a pointer to a painter object, so the addresses of the two
// constants below can stand for two different painter classes without a class being written for
// each.
class Skin : public controls::TclOffice11LookAndFeelPainter {
public:
    Skin() = default;
};
const Skin black;
const Skin lilac;

// An information object that counts its instances.
class Info : public classes::TObject {
public:
    // Counting in constructor and destructor lets a test see when the registry frees an entry's
    // information. Tests compare with the count at their start and do not assume zero.
    Info() { ++live; }
    ~Info() override { --live; }
    static inline int live = 0;
};

// The listener is not reference counted, so registering it does not keep it alive. A test must
// remove its listeners before they go out of scope, and the journal must outlive them.
class PaintersListener : public classes::TNonRefCountedObject, public controls::IclStylePaintersListener {
public:
    PaintersListener(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void PaintersChanged(TclCustomLookAndFeelPainterClass painter) override
    {
        // The note is written before onTold runs, so a callback that changes the list of listeners
        // still leaves this listener's own entry in the journal.
        journal_.push_back(name_ + (painter == &black ? ":black" : ":other"));
        if (onTold) {
            onTold();
        }
    }
    std::function<void()> onTold;

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

class RegistryTest : public controlstest::ControlsTest {
protected:
    // The registry is asked for anew on each call and is null once the controls are finalized, so
    // this must not be used between finalize and initialize.
    static controls::TclExtendedStylePainters& Registry() { return *controls::clGetStylePainterRegistry(); }
    static bool Register(const char* name, TclCustomLookAndFeelPainterClass painter)
    {
        // The information is passed by reference to the owning pointer. The registry takes it when
        // the name is accepted; on a refusal it stays in this local pointer and is freed on
        // return.
        std::unique_ptr<classes::TObject> data = std::make_unique<Info>();
        return Registry().RegisterStylePainter(name, painter, data);
    }
};

TEST_F(RegistryTest, NamesAreFoundWithoutRegardToCaseAndTakenOnce)
{
    ASSERT_TRUE(Register("Black", &black));
    for (const char* name : {"Black", "BLACK", "black"}) {
        TclCustomLookAndFeelPainterClass painter = nullptr;
        EXPECT_TRUE(Registry().PainterOfName(name, painter)) << name;
        EXPECT_EQ(painter, &black) << name;
    }
    // The name is taken already, in another case, so the call is refused. The pointer must still
    // hold the same object, which shows that ownership moves only on success.
    std::unique_ptr<classes::TObject> data = std::make_unique<Info>();
    classes::TObject* kept = data.get();
    EXPECT_FALSE(Registry().RegisterStylePainter("black", &lilac, data));
    EXPECT_EQ(data.get(), kept);
    EXPECT_EQ(Registry().Count(), 1);

    // The variable starts with a real painter to show that a failed search by name leaves it
    // alone. The search for data further down behaves differently and sets its result to null.
    TclCustomLookAndFeelPainterClass painter = &lilac;
    EXPECT_FALSE(Registry().PainterOfName("Lilac", painter));
    EXPECT_FALSE(Registry().PainterOfName("", painter));
    EXPECT_EQ(painter, &lilac);
    EXPECT_FALSE(Registry().UnregisterStylePainter("Lilac"));
}

// The names go in unsorted and come out sorted. Comparing plain character codes would put "blue"
// after "Caramel", since capitals come first there. One painter is registered five times here,
// which is allowed because only the name has to be unique.
TEST_F(RegistryTest, EntriesStandInCollationOrder)
{
    for (const char* name : {"lilac", "Black", "Caramel", "blue", "Azure"})
        ASSERT_TRUE(Register(name, &lilac));
    std::vector<std::string> names;
    for (int i = 0; i < Registry().Count(); ++i)
        names.push_back(Registry().Painters(i)->Name());
    // The user's collation: letters before case, lower case first.
    EXPECT_EQ(names, (std::vector<std::string>{"Azure", "Black", "blue", "Caramel", "lilac"}));
}

TEST_F(RegistryTest, PainterDataIsFoundForTheVeryClassOnly)
{
    ASSERT_TRUE(Register("UltraFlat", controls::TclUltraFlatLookAndFeelPainter::Class()));
    classes::TObject* data = nullptr;
    EXPECT_TRUE(Registry().FindPainterData(controls::TclUltraFlatLookAndFeelPainter::Class(), data));
    EXPECT_NE(data, nullptr);
    // The pointer still holds the data found above, so the null after this call shows that a
    // failed search clears it.
    EXPECT_FALSE(Registry().FindPainterData(controls::TclOffice11LookAndFeelPainter::Class(), data));
    EXPECT_EQ(data, nullptr);
}

// Information that is made ready when first handed out, and can be told to fail at that.
class DeferredInfo : public classes::TObject, public controls::IclDeferredPainterData {
public:
    explicit DeferredInfo(bool fails) : fails_(fails) {}
    void MakeReady() override
    {
        // The count goes up before the failure is raised, so a failed attempt is counted as well
        // and the test can tell one attempt from two.
        ++readied;
        if (fails_)
            throw rtl::Exception("cannot make ready");
    }
    int readied = 0;

private:
    bool fails_;
};

TEST_F(RegistryTest, DeferredDataIsMadeReadyWhenFirstHandedOutAndOnlyThen)
{
    // Both passes expect the same count and the same pointer at the end. A failure may change only
    // the first request, not what the registry holds.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "succeeding");
        auto owned = std::make_unique<DeferredInfo>(fails);
        // The raw pointer is kept because the registry takes over the object. It is good until the
        // entry is unregistered at the end of the pass.
        DeferredInfo* info = owned.get();
        std::unique_ptr<classes::TObject> data = std::move(owned);
        ASSERT_TRUE(Registry().RegisterStylePainter("Lilac", &lilac, data));
        TclCustomLookAndFeelPainterClass painter = nullptr;
        // Finding the painter by name does not hand out its information, so nothing has been made
        // ready at this point.
        ASSERT_TRUE(Registry().PainterOfName("lilac", painter));
        EXPECT_EQ(info->readied, 0);

        classes::TObject* found = nullptr;
        if (fails)
            EXPECT_THROW(Registry().FindPainterData(&lilac, found), rtl::Exception);
        else
            EXPECT_TRUE(Registry().FindPainterData(&lilac, found));
        EXPECT_EQ(info->readied, 1);
        // A failure is raised once; from then on the information is handed out as it stands.
        EXPECT_TRUE(Registry().FindPainterData(&lilac, found));
        EXPECT_EQ(found, info);
        EXPECT_EQ(Registry().Painters(0)->PainterData(), info);
        EXPECT_EQ(info->readied, 1);
        // Removing the entry frees the name for the second pass, which registers "Lilac" again,
        // and ends the life of the object behind info.
        ASSERT_TRUE(Registry().UnregisterStylePainter("Lilac"));
    }
}

TEST_F(RegistryTest, ListenersHearOnceLastToFirst)
{
    std::vector<std::string> journal;
    PaintersListener first(journal, "first");
    PaintersListener second(journal, "second");
    Registry().AddPaintersListener(&first);
    Registry().AddPaintersListener(&second);
    // Adding a listener a second time neither doubles it nor moves it: the journal still has it
    // once, after the second one.
    Registry().AddPaintersListener(&first);
    ASSERT_TRUE(Register("Black", &black));
    // A refused registration changes nothing, so no listener is told of it.
    EXPECT_FALSE(Register("BLACK", &black));
    EXPECT_EQ(journal, (std::vector<std::string>{"second:black", "first:black"}));
    Registry().RemovePaintersListener(&second);
    ASSERT_TRUE(Register("Lilac", &lilac));
    ASSERT_TRUE(Registry().UnregisterStylePainter("black"));
    // Unregistering is announced like registering and names the painter that leaves, so the last
    // entry is black again.
    EXPECT_EQ(journal, (std::vector<std::string>{"second:black", "first:black", "first:other", "first:black"}));
    Registry().RemovePaintersListener(&first);
}

// A listener that leaves takes one not told yet with it: that one is not told, and nobody twice.
TEST_F(RegistryTest, AListenerRemovedByAnotherIsNotToldAndNoneTwice)
{
    std::vector<std::string> journal;
    PaintersListener first(journal, "first");
    PaintersListener second(journal, "second");
    PaintersListener third(journal, "third");
    for (PaintersListener* listener : {&first, &second, &third}) {
        Registry().AddPaintersListener(listener);
    }
    // Listeners are told from last to first, so the third runs while the first is still waiting
    // for its turn. Removing it at that moment must neither upset the round nor make the second be
    // skipped.
    third.onTold = [&] { Registry().RemovePaintersListener(&first); };
    ASSERT_TRUE(Register("Black", &black));
    EXPECT_EQ(journal, (std::vector<std::string>{"third:black", "second:black"}));
    Registry().RemovePaintersListener(&second);
    Registry().RemovePaintersListener(&third);
}

// Removing an entry frees its own information at once, and finalizing the controls frees the
// registry with whatever is still in it.
TEST_F(RegistryTest, EntriesFreeTheirInformationAndTheRegistryEndsWithTheControls)
{
    const int before = Info::live;
    ASSERT_TRUE(Register("Black", &black));
    ASSERT_TRUE(Register("Lilac", &lilac));
    EXPECT_EQ(Info::live, before + 2);
    ASSERT_TRUE(Registry().UnregisterStylePainter("LILAC"));
    EXPECT_EQ(Info::live, before + 1);
    // One entry is still registered here on purpose, so that its information can only go with the
    // registry itself.
    controls::finalize();
    EXPECT_EQ(controls::clGetStylePainterRegistry(), nullptr);
    EXPECT_EQ(Info::live, before);
    // The controls are set up again so that what runs after this point finds them as the test did.
    controls::initialize();
}

using PainterResourcesTest = controlstest::ControlsTest;

// The table holds six images of nine rows with eight characters each, where 'X' stands for black
// and a dot for white.
TEST_F(PainterResourcesTest, IndicatorImagesAreTheTablesPixels)
{
    const char* const rows[6][9] = {
        {"..X.....", "..XX....", "..XXX...", "..XXXX..", "..XXXXX.", "..XXXX..", "..XXX...", "..XX....", "..X....."},
        {".XX.XX..", "...X....", "...X....", "...X....", "...X....", "...X....", "...X....", "...X....", ".XX.XX.."},
        {"........", "...X....", ".X.X.X..", "..XXX...", "...X....", "..XXX...", ".X.X.X..", "...X....", "........"},
        {"........", "........", "...X....", "..XXX...", "..XXX...", "..XXX...", "...X....", "........", "........"},
        {"..X.....", "..XX....", "....X...", "..X..X..", "..XX.XX.", "..X..X..", "....X...", "..XX....", "..X....."},
        {"........", "XXXXXXXX", "X......X", "X......X", ".X....X.", "..XXXX..", "..X..X..", "..X..X..", "..XXXX.."}};
    gui::TCustomImageList* images = controls::clIndicatorImages();
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->Count(), 6);
    EXPECT_EQ(images->Width(), 8);
    EXPECT_EQ(images->Height(), 9);
    // Each image is fetched as a bitmap of its own, so a shift by one image or one column in the
    // list shows up as wrong pixels.
    for (int image = 0; image < 6; ++image) {
        gui::TBitmap bitmap;
        ASSERT_TRUE(images->GetBitmap(image, &bitmap));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(bitmap.Canvas()->Pixels(x, y), rows[image][y][x] == 'X' ? gui::clBlack : gui::clWhite)
                    << "image " << image << " at " << x << ", " << y;
    }
}

TEST_F(PainterResourcesTest, PagePatternsFollowTheSystemColours)
{
    struct Case {
        int index;
        gui::TColor odd;
        gui::TColor even;
    };
    // The patterns are chequered: the sum of x and y decides the colour, even at (0, 0) and odd at
    // (1, 0). A failed ASSERT leaves only this lambda, and the test goes on with the next pattern.
    auto check = [](const Case& c) {
        gui::TBitmap* bitmap = controls::clScrollPageBrushBitmap(c.index);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->Width(), 8);
        ASSERT_EQ(bitmap->Height(), 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(win::COLORREF(bitmap->Canvas()->Pixels(x, y)), gui::ColorToRGB((x + y) % 2 ? c.odd : c.even))
                    << c.index << " at " << x << ", " << y;
    };
    check({0, gui::clBtnHighlight, gui::clBtnFace});
    check({1, gui::cl3DDkShadow, gui::clBlack});
    // There are patterns for 0 and 1 only, and a caller with another index has to expect null.
    EXPECT_EQ(controls::clScrollPageBrushBitmap(2), nullptr);

    const int indexes[] = {15, 20};  // COLOR_BTNFACE, COLOR_BTNHIGHLIGHT
    const win::COLORREF colors[] = {win::RGB(10, 20, 30), win::RGB(200, 100, 50)};
    // The order matters: the system colours change first, then the patterns are brought up to
    // date, then they are read. The bitmap is fetched again after the update and not held across
    // it.
    win::SetSysColors(2, indexes, colors);
    controls::clUpdateScrollPageBrushBitmaps();
    // Pixel (0, 0) is an even place and takes the new face colour, (1, 0) an odd one and takes the
    // new highlight.
    EXPECT_EQ(win::COLORREF(controls::clScrollPageBrushBitmap(0)->Canvas()->Pixels(0, 0)), colors[0]);
    EXPECT_EQ(win::COLORREF(controls::clScrollPageBrushBitmap(0)->Canvas()->Pixels(1, 0)), colors[1]);
}

// The system bitmap holds its boxes in four columns and three rows, so one box of 13 x 13 answers
// to a bitmap of 52 x 39.
TEST_F(PainterResourcesTest, CheckBoxExtentIsAQuarterAndAThirdOfTheSystemBitmap)
{
    EXPECT_EQ(controls::clCheckBoxSize().cx, 13);
    EXPECT_EQ(controls::clCheckBoxSize().cy, 13);
}

}  // namespace

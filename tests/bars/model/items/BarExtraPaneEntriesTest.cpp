// The extra pane's entries as the application menu's owner keeps them: the pane's lines made anew from
// them each time the menu opens, each shown by its name or its file's name with its image beside it, and
// the owner free to change its entries while the menu shows.

#include "tests/bars/support/AppMenuFixture.h"

#include "bars/controls/uxBarAppMenu.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarExtraPaneEntries.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/StringList.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/wintypes/GdiTypes.h"
#include "tests/support/DrawingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

using Captions = std::vector<std::string>;

// Drives the pane as a user would: a test edits the owner's entries, opens the menu, reads the
// captions or clicks a line, and looks at what the owner was told. The pane is filled on opening,
// so a change to the entries is seen after the menu has been closed and shown again.
class ExtraPaneEntriesTest : public ExtraPaneTest {
protected:
    void Close()
    {
        // Freeing the bar control takes the menu down, and pumping lets messages still queued be
        // handled before the next opening.
        owner->OwnedLinks()->FreeBarControl();
        driver.Pump();
    }
    void ClickEntry(bars::TuxBarApplicationMenuControl* menu, int shownIndex)
    {
        // Shown link 0 is the pane's header, so the first entry has shown index 1. The click goes
        // to the middle of the link's rectangle, in the pane window's own coordinates.
        const win::RECT rect = menu->ExtraBar()->ItemLinks()->GetShownLink(shownIndex)->ItemRect();
        driver.Click(PaneOf(menu)->Handle(), win::TestDriver::Button::Left, (rect.left + rect.right) / 2,
                     (rect.top + rect.bottom) / 2);
        driver.Pump();
    }
};

TEST_F(ExtraPaneEntriesTest, EachOpeningShowsTheOwnersEntriesAsTheyAreThen)
{
    owner->entries.Items(0)->SetName("North fan");
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    EXPECT_EQ(PaneCaptions(menu), (Captions{"Recent Projects", "&1 North fan", "&2 south"}));
    bars::TuxBarItemLinks* links = menu->ExtraBar()->ItemLinks();
    EXPECT_EQ(links->GetShownLink(1)->Item()->Hint(), "C:\\Fans\\north.kvx") << "a named entry's hint is its path";
    Close();

    // Numbers follow the position at the time of opening: with the first entry gone, south moves
    // from &2 to &1 and the added file becomes &2.
    owner->entries.Delete(0);
    owner->AddEntry("D:\\Blowers\\east.kvx");
    menu = ShowMenu();
    EXPECT_EQ(PaneCaptions(menu), (Captions{"Recent Projects", "&1 south", "&2 east"}));
    ClickEntry(menu, 2);
    EXPECT_EQ(chosenPaths, Captions{"D:\\Blowers\\east.kvx"});

    // No call to Close is needed before the next opening, because choosing an entry has already
    // closed the menu.
    owner->entries.Clear();
    menu = ShowMenu();
    EXPECT_EQ(PaneCaptions(menu), Captions{"Recent Projects"}) << "no entries: the header alone";
}

TEST_F(ExtraPaneEntriesTest, EntriesChangedWhileTheMenuShowsLeaveTheShownOnesAsTheyWere)
{
    bars::TuxBarApplicationMenuControl* menu = ShowMenu();
    // The owner's entries go while the pane still shows copies of them.
    owner->entries.Clear();
    owner->AddEntry("E:\\Other\\west.kvx");
    // Gives a refresh triggered by the change the chance to run, so that unchanged captions mean
    // more than that messages were still waiting.
    driver.Pump();
    EXPECT_EQ(PaneCaptions(menu), (Captions{"Recent Projects", "&1 north", "&2 south"}));
    // Shown index 2 is entry 1, counted without the header. The owner's list now has a single
    // entry, west, so the path reported can come just from the pane's own copy.
    ClickEntry(menu, 2);
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(chosenPaths, Captions{"C:\\Pumps\\south.kvx"}) << "the entry chosen is the one shown";
    // The copy outlives the menu: the line's data can still be read after the choice has closed
    // it.
    ASSERT_NE(owner->extraPane->EntryData(1), nullptr);
    EXPECT_EQ(owner->extraPane->EntryData(1)->Path(), "C:\\Pumps\\south.kvx");
    ASSERT_EQ(owner->OwnedLinks()->BarControl(), nullptr) << "the choice closed the menu";

    menu = ShowMenu();
    EXPECT_EQ(PaneCaptions(menu), (Captions{"Recent Projects", "&1 west"})) << "the next opening shows the change";
}

TEST_F(ExtraPaneEntriesTest, ALineKeepsItsEntrysDataWhenMovedAndForeignObjectsAreNoData)
{
    bars::TuxBarExtraPaneListItem* list = owner->extraPane;
    owner->entries.Items(1)->SetName("Main pump");
    // Fills the list directly, without opening the menu, so the texts below come without the "&1"
    // numbering seen in the pane.
    list->RefillItems(owner->entries);
    list->Items()->Move(1, 0);
    ASSERT_NE(list->EntryData(0), nullptr);
    EXPECT_EQ(list->EntryData(0)->Path(), "C:\\Pumps\\south.kvx");
    EXPECT_EQ(list->GetDisplayText(0), "Main pump");
    EXPECT_EQ(list->GetDisplayText(1), "north");

    // Lines copied from another list carry objects that are no entries of this one.
    int foreignObject = 0;
    rtl::TStringList foreign;
    // The object is a plain int, not an entry. The list must recognise that the pointer is not its
    // own and return null, since reading it as an entry would be undefined behaviour. The caption
    // then falls back to the file name without folder and extension.
    foreign.AddObject("C:\\Blowers\\east.kvx", &foreignObject);
    list->SetItems(&foreign);
    EXPECT_EQ(list->EntryData(0), nullptr);
    EXPECT_EQ(list->GetDisplayText(0), "east");
}

TEST_F(ExtraPaneEntriesTest, AnEntrysImageShowsBesideItAndThenEveryEntryShowsCaptionAndImage)
{
    // Image 0 red, image 1 green; no pixel of either is anything else.
    const win::COLORREF colours[] = {win::RGB(200, 0, 0), win::RGB(0, 160, 0)};
    auto* images = new gui::TImageList(form);
    images->SetWidth(16);
    images->SetHeight(16);
    for (win::COLORREF colour : colours) {
        gui::TBitmap picture;
        picture.SetSize(16, 16);
        testsupport::Fill(picture.Canvas()->Handle(), {0, 0, 16, 16}, colour);
        // No mask is passed, and the pictures are filled with one colour, so a drawn image can be
        // recognised by counting pixels of exactly that colour.
        images->Add(&picture, nullptr);
    }
    manager->SetImages(images);

    // An index of -1 means no image. One entry with an image is enough to give both entries the
    // style with caption and glyph, so the entry without one is checked for the style too.
    const struct {
        const char* what;
        int north;
        int south;
        bars::TuxBarPaintStyle style;
    } cases[] = {
        {"the second has an image", -1, 1, bars::psCaptionGlyph},
        {"the first has an image", 0, -1, bars::psCaptionGlyph},
        {"none has an image", -1, -1, bars::psStandard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both indices are set in every case, so no image is left over from the case before.
        owner->entries.Items(0)->SetImageIndex(c.north);
        owner->entries.Items(1)->SetImageIndex(c.south);
        bars::TuxBarApplicationMenuControl* menu = ShowMenu();
        bars::TuxBarItemLinks* links = menu->ExtraBar()->ItemLinks();
        // The header and two entries. The test stops here if the count is wrong, as the links at 1
        // and 2 are used below.
        ASSERT_EQ(links->ShownLinkCount(), 3);
        const int expected[] = {c.north, c.south};
        for (int k = 0; k < 2; ++k) {
            bars::TuxBarItemLink* link = links->GetShownLink(k + 1);
            auto* button = dynamic_cast<bars::TuxBarButton*>(link->Item());
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->ImageIndex(), expected[k]) << k;
            EXPECT_EQ(button->PaintStyle(), c.style) << k;
            // The entry's own image, and no other, lies in its row.
            const win::RECT row = link->ItemRect();
            // Counts, over the whole row, the pixels that match image 0 and image 1 exactly.
            int seen[2] = {0, 0};
            for (int y = row.top; y < row.bottom; ++y) {
                for (int x = row.left; x < row.right; ++x) {
                    const win::DWORD pixel = win::TestDriver::PixelAt(PaneOf(menu)->Handle(), x, y);
                    for (int i = 0; i < 2; ++i) {
                        seen[i] += pixel == colours[i] ? 1 : 0;
                    }
                }
            }
            for (int i = 0; i < 2; ++i) {
                // With an expected index of -1 this is true for neither image, so both counts have
                // to be 0.
                if (i == expected[k]) {
                    // Asks for 128 of the image's 256 pixels, so the check does not depend on
                    // every pixel being visible.
                    EXPECT_GE(seen[i], 16 * 8) << "entry " << k << " shows image " << i;
                } else {
                    EXPECT_EQ(seen[i], 0) << "entry " << k << " shows no image " << i;
                }
            }
        }
        // The menu has to go before the next case, whose image indices reach the pane when it is
        // opened anew.
        Close();
    }
    manager->SetImages(nullptr);
}

}  // namespace
}  // namespace barstest

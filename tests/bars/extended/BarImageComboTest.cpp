// The image combo: image indexes riding in the entries and stored as one list of integers, the room an
// entry's image takes on the face, the control as high as its images, and the dialog a click opens.

#include "tests/bars/support/EditItemFixture.h"
#include "tests/bars/support/StoredManagerWindow.h"
#include "tests/bars/support/SurfaceCanvas.h"
#include "tests/editors/StoredText.h"
#include "tests/support/DrawingSurface.h"

#include "bars/extended/uxBarImageSpin.h"
#include "bars/model/manager/uxBarManager.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// The tests work on the combo from two sides. ImageComboTest builds combos in code with lists of
// plain red images, and checks drawing, height and the modal dialog; ImageComboStoredTest reads a
// window from text, writes it and reads it again. Both rest on one rule: an entry's image index
// lives in the object slot of its string. The two colours here let the drawing test sort pixels:
// red is image, the ground is empty, and whatever differs from both counts as text.
constexpr win::COLORREF kGround = win::RGB(250, 250, 250);
constexpr win::COLORREF kImageColor = win::RGB(255, 0, 0);

class ImageComboTest : public EditItemTest {
protected:
    // Entries are added without objects, so they start with no image until SetImageIndexes is
    // called. The width of 140 is also the width of the surface the face is drawn on below.
    bars::TuxBarImageCombo* NewImageCombo(const std::vector<std::string>& entries)
    {
        auto* combo = new bars::TuxBarImageCombo(form);
        for (const std::string& entry : entries) {
            combo->Items()->Add(entry);
        }
        combo->SetWidth(140);
        return combo;
    }
    // A list of one image of the size, red all over.
    static std::unique_ptr<gui::TImageList> RedImages(int size)
    {
        // The list has no owner component, so the returned unique_ptr alone frees it. Combos get
        // the raw pointer, and the caller must keep the list alive while they use it.
        auto images = std::make_unique<gui::TImageList>(nullptr);
        images->SetWidth(size);
        images->SetHeight(size);
        gui::TBitmap picture;
        picture.SetSize(size, size);
        picture.Canvas()->Brush()->SetColor(gui::TColor(kImageColor));
        picture.Canvas()->FillRect({0, 0, size, size});
        images->Add(&picture, nullptr);
        return images;
    }
    // Gives null when the link's control is of another class, so callers assert on the result
    // before they use it where the class matters.
    bars::TuxBarImageComboControl* ImageComboAt(int index) const
    {
        return dynamic_cast<bars::TuxBarImageComboControl*>(links->Link(index)->Control());
    }
};

TEST_F(ImageComboTest, AnEntrysImageIndexIsItsObjectLessOne)
{
    bars::TuxBarImageCombo* combo = NewImageCombo({"Pump", "Fan"});
    EXPECT_EQ(combo->ImageIndexes(0), -1) << "a new entry shows no image";
    combo->SetImageIndexes(1, 4);
    EXPECT_EQ(combo->ImageIndexes(1), 4);
    // Index 4 is held as object 5. The shift by one lets an empty slot, object 0, read as 0 - 1 =
    // -1, so entries added later need no set-up to mean "no image".
    EXPECT_EQ(combo->Items()->Objects(1), reinterpret_cast<void*>(5));
    combo->Items()->Add("Tower");
    EXPECT_EQ(combo->ImageIndexes(2), -1);
}

// Stored data: the indexes are one list of integers, written always and read into the entries there are.
class ImageComboStoredTest : public BarsTest {
protected:
    // The combo's own lines come after Items.Strings, so the three entries stand in the text
    // before their indexes. The button after the combo shows whether reading went on past a
    // damaged property.
    static std::string Window(const std::string& comboLines)
    {
        return StoredManagerWindow("    object icDrive: TuxBarImageCombo\n"
                                   "      Items.Strings = (\n"
                                   "        'Pump'\n"
                                   "        'Fan'\n"
                                   "        'Tower')\n" +
                                   comboLines +
                                   "    end\n"
                                   "    object Follower: TuxBarButton\n"
                                   "      Caption = 'After'\n"
                                   "    end\n");
    }
    static bars::TuxBarImageCombo* Combo(gui::TForm& root)
    {
        return dynamic_cast<bars::TuxBarImageCombo*>(root.FindComponent("icDrive"));
    }
    // Takes one value per entry, so the result has three elements here however many numbers the
    // text held.
    static std::vector<int> Indexes(bars::TuxBarImageCombo* combo)
    {
        std::vector<int> indexes;
        for (int i = 0; i < combo->Items()->Count(); ++i) {
            indexes.push_back(combo->ImageIndexes(i));
        }
        return indexes;
    }
};

TEST_F(ImageComboStoredTest, TheIndexesAreReadIntoTheEntriesThereAre)
{
    // Surplus numbers are dropped: of 3, 4, 5, 6, 7 only the first three find an entry. Entries
    // beyond the end of a short list stay at -1, and no entries are added to match a long one.
    const struct {
        const char* name;
        std::string lines;
        std::vector<int> indexes;
    } cases[] = {
        {"one each", "      ImageIndexes = (\n        2\n        0\n        1)\n", {2, 0, 1}},
        {"more than entries",
         "      ImageIndexes = (\n        3\n        4\n        5\n        6\n        7)\n",
         {3, 4, 5}},
        {"fewer than entries", "      ImageIndexes = (\n        8)\n", {8, -1, -1}},
        {"none", "", {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        gui::TForm root(nullptr);
        editorstest::ReadStoredText(root, Window(c.lines));
        bars::TuxBarImageCombo* combo = Combo(root);
        ASSERT_NE(combo, nullptr) << c.name;
        EXPECT_EQ(Indexes(combo), c.indexes) << c.name;
        // Written always, one per entry, and read back alike.
        const std::string written = editorstest::WriteStoredText(root);
        // This holds for the row without stored indexes too: a list of nothing but -1 is still
        // written.
        EXPECT_NE(written.find("ImageIndexes = ("), std::string::npos) << c.name << "\n" << written;
        // A fresh form is used for the second reading, so the indexes can come only from the
        // written text.
        gui::TForm again(nullptr);
        editorstest::ReadStoredText(again, written);
        EXPECT_EQ(Indexes(Combo(again)), c.indexes) << c.name;
    }
}

// The largest index an int holds reads back as itself; one past it is damage of the list.
TEST_F(ImageComboStoredTest, AnIndexPastTheIntRangeIsAnErrorOfThatProperty)
{
    {
        gui::TForm root(nullptr);
        // By the index-plus-one rule 2147483647 needs the object value 2147483648, which a 32-bit
        // int cannot hold, so the addition has to be made in a wider type. The stored -1 is
        // accepted as "no image", and the third entry has no number and stays at -1.
        editorstest::ReadStoredText(root, Window("      ImageIndexes = (\n        2147483647\n        -1)\n"));
        EXPECT_EQ(Indexes(Combo(root)), (std::vector<int>{2147483647, -1, -1}));
    }
    gui::TForm root(nullptr);
    std::vector<std::string> faults;
    // With a fault list passed in, the error is collected and the reading goes on, where it would
    // otherwise be thrown.
    editorstest::ReadStoredText(root, Window("      ImageIndexes = (\n        2\n        2147483648)\n"), &faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("icDrive.ImageIndexes"), std::string::npos) << faults[0];
    // The 2 before the bad number is valid, yet entry 0 keeps -1: the list is taken as a whole or
    // not at all.
    EXPECT_EQ(Indexes(Combo(root)), (std::vector<int>{-1, -1, -1}));
}

TEST_F(ImageComboStoredTest, ATextAmongTheIndexesIsAnErrorOfThatProperty)
{
    // The text sits between two valid numbers, and ShowText follows the list, so the test can see
    // both that no part of the list was applied and that the next property was still read.
    const std::string damaged = Window("      ImageIndexes = (\n        2\n        'Fan'\n        1)\n"
                                       "      ShowText = False\n");
    {
        // Without a fault list the same damage comes out as an exception that names the component
        // and the property.
        gui::TForm root(nullptr);
        try {
            editorstest::ReadStoredText(root, damaged);
            // Reached only if the reading did not throw.
            ADD_FAILURE() << "a text read as an image index";
        } catch (const rtl::EReadError& e) {
            EXPECT_NE(e.Message().find("icDrive.ImageIndexes"), std::string::npos) << e.Message();
        }
    }
    // As a stored window: the property keeps what it had, and the rest loads.
    gui::TForm root(nullptr);
    std::vector<std::string> faults;
    editorstest::ReadStoredText(root, damaged, &faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("icDrive.ImageIndexes"), std::string::npos) << faults[0];
    bars::TuxBarImageCombo* combo = Combo(root);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Indexes(combo), (std::vector<int>{-1, -1, -1})) << "no index of the damaged list";
    // False is what the text says after the damaged list, so the reader found the start of the
    // next property again.
    EXPECT_FALSE(combo->ShowText());
    EXPECT_NE(root.FindComponent("Follower"), nullptr);
}

TEST_F(ImageComboTest, AnEntryWithoutItsImageGivesItsRoomToTheTextUnlessTheComboIsEdited)
{
    std::unique_ptr<gui::TImageList> images = RedImages(16);
    bars::TuxBarImageCombo* combo = NewImageCombo({"Pump", "Fan"});
    combo->SetShowEditor(true);
    combo->SetImages(images.get());
    combo->SetImageIndexes(0, 0);
    combo->SetImageIndexes(1, 1);  // past the list's one image
    ShowOnToolbar({combo});
    bars::TuxBarImageComboControl* control = ImageComboAt(0);
    ASSERT_NE(control, nullptr);

    // The face drawn as the bar draws it, and where its image and text come out.
    struct Drawn {
        // The value -1 stands for "no text found" and fails the lower bound checked at the end, so
        // an empty face cannot pass.
        bool image = false;
        int textLeft = -1;
    };
    auto drawFace = [&] {
        testsupport::Surface surface(140, 20, kGround);
        testsupport::SurfaceCanvas canvas(surface.DC());
        // The brush starts in the ground colour, so that a fill made with it leaves no pixel that
        // would be taken for text.
        canvas.Canvas()->Brush()->SetColor(gui::TColor(kGround));
        combo->DrawInterior(control, &canvas, links->Link(0), {0, 0, 140, 20});
        // The canvas lets go of the surface's DC before the pixels are read from it.
        canvas.Release();
        Drawn drawn;
        // Columns are scanned from the left, and the scan ends at the first one with a pixel that
        // is neither ground nor red. The image stands left of the text, so its red has been met by
        // then.
        for (int x = 0; x < 140 && drawn.textLeft < 0; ++x) {
            for (int y = 0; y < 20; ++y) {
                const win::COLORREF pixel = win::GetPixel(surface.DC(), x, y);
                drawn.image = drawn.image || pixel == kImageColor;
                if (pixel != kGround && pixel != kImageColor) {
                    drawn.textLeft = x;
                    break;
                }
            }
        }
        return drawn;
    };
    // The text starts 2 pixels right of the image's room: 1 + 16 with the room, 1 without it.
    const int withRoom = 1 + 16 + 2;
    const int withoutRoom = 1 + 2;
    // The first bound is included and the second is not: text must start at 19 to 22 with the room
    // and at 3 to 6 without it. The four pixels allow for the blank edge of a first letter, and
    // the two ranges do not overlap, so a pass tells which layout was used.
    const struct {
        const char* name;
        int entry;
        bool edited;
        bool image;
        int textFrom;
        int textBefore;
    } cases[] = {
        {"an entry with its image", 0, false, true, withRoom, withRoom + 4},
        {"an entry past the list", 1, false, false, withoutRoom, withoutRoom + 4},
        {"the same entry while edited", 1, true, false, withRoom, withRoom + 4},
    };
    // The edited row has to stay last, since nothing ends the edit between rows. The entry is
    // chosen before the edit starts, and the focused link is checked so that each row is known to
    // draw in the state it names.
    for (const auto& c : cases) {
        combo->SetItemIndex(c.entry);
        if (c.edited) {
            StartEditing(control);
        }
        ASSERT_EQ(combo->FocusedLink() != nullptr, c.edited) << c.name;
        const Drawn drawn = drawFace();
        EXPECT_EQ(drawn.image, c.image) << c.name;
        EXPECT_GE(drawn.textLeft, c.textFrom) << c.name;
        EXPECT_LT(drawn.textLeft, c.textBefore) << c.name;
    }
}

TEST_F(ImageComboTest, TheControlIsAsHighAsTheImagesAndFollowsANewList)
{
    bars::TuxBarImageCombo* combo = NewImageCombo({"Pump"});
    ShowOnToolbar({combo});
    const int plain = ImageComboAt(0)->CalcHeight();
    // The plain height must be below 46, or the later check for 46 would pass without the images
    // having had an effect.
    ASSERT_LT(plain, 40 + 6);
    std::unique_ptr<gui::TImageList> tall = RedImages(40);
    combo->SetImages(tall.get());
    // The bar is laid out again while messages are pumped, so the control is fetched anew
    // afterwards and the one used before is not relied on.
    driver.Pump();
    bars::TuxBarImageComboControl* control = ImageComboAt(0);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->CalcHeight(), 40 + 6);
    const win::RECT item = control->GetItemRect();
    EXPECT_EQ(item.bottom - item.top, 40 + 6) << "the bar was laid out again for the new images";
    // The image list dies at the end of this body, so the combo is made to let go of it first.
    combo->SetImages(nullptr);
}

TEST_F(ImageComboTest, TheDialogsListIsDropDownCountRowsHighButNeverLowerThanItsButtons)
{
    std::unique_ptr<gui::TImageList> images = RedImages(20);
    // The rows expected are the smaller of the two counts: 12 entries with a limit of 5 give 5,
    // and 3 entries with a limit of 8 give 3.
    const struct {
        const char* name;
        int entries;
        int dropDownCount;
        int rows;
    } cases[] = {{"more entries than rows", 12, 5, 5}, {"fewer entries", 3, 8, 3}, {"one entry", 1, 8, 1}};
    for (const auto& c : cases) {
        std::vector<std::string> entries;
        for (int i = 0; i < c.entries; ++i) {
            entries.push_back("Drive " + std::to_string(i));
        }
        bars::TuxBarImageCombo* combo = NewImageCombo(entries);
        combo->SetImages(images.get());
        combo->SetDropDownCount(c.dropDownCount);
        combo->SetItemIndex(0);
        bool checked = false;
        // DoClick runs the dialog modally and comes back only when it closes, so the checks are
        // scheduled beforehand and run from inside the dialog's message loop.
        driver.At(clock.TickCount64() + 100, [&] {
            gui::TForm* dialog = combo->DialogForm();
            gui::TListBox* list = combo->ListBoxOfDialog();
            ASSERT_NE(dialog, nullptr);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(dialog->Caption(), "Select item");
            EXPECT_EQ(list->ItemIndex(), 0) << c.name;
            gui::TControl* ok = nullptr;
            for (int i = 0; i < dialog->ComponentCount(); ++i) {
                auto* button = dynamic_cast<gui::TButton*>(dialog->Components(i));
                // The button is looked for by its caption among the dialog's components, and a
                // component that does not match leaves the one found so far in place.
                ok = button && button->Caption() == "OK" ? button : ok;
            }
            ASSERT_NE(ok, nullptr);
            // Rows as high as an image and a pixel above and below it; the buttons G apart.
            const int gap = list->Left();
            // A row is 20 + 2 = 22 pixels high, which makes 110, 66 and 22 for the three cases.
            const int rows = c.rows * (20 + 2);
            const int frame = list->Height() - list->ClientHeight();
            // The frame is added because the rows must fit the client area. The other bound is two
            // buttons with one gap between them, which matters when there are few rows.
            EXPECT_EQ(list->Height(), std::max(frame + rows, gap + 2 * ok->Height())) << c.name;
            EXPECT_EQ(ok->Top(), gap);
            EXPECT_EQ(dialog->ClientHeight(), list->Height() + 2 * gap) << c.name;
            EXPECT_EQ(dialog->ClientWidth(), ok->Left() + ok->Width() + gap) << c.name;
            // The last entry is chosen so that OK has to move the index away from 0, except in the
            // one-entry case, where it stays 0.
            list->SetItemIndex(c.entries - 1);
            checked = true;
            dialog->SetModalResult(gui::mrOk);
        });
        combo->DoClick();
        // A failed assert in the callback leaves only the callback, so this flag shows that all
        // its checks were reached.
        EXPECT_TRUE(checked) << c.name;
        EXPECT_EQ(combo->ItemIndex(), c.entries - 1) << c.name << ": OK takes the list's entry";
        // The dialog exists only during the click, and the combo no longer points to it
        // afterwards.
        EXPECT_EQ(combo->DialogForm(), nullptr);
    }
}

}  // namespace
}  // namespace barstest

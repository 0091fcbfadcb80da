// The colour combo: the entry a colour chooses, the automatic entry and the count of rows it brings, the
// custom colour's look in the edit area, the custom-colour button as a part of the control only when
// shown, and the colour dialog that Ctrl+Enter opens.

#include "tests/bars/support/ClickCounter.h"
#include "tests/bars/support/EditItemFixture.h"
#include "tests/bars/support/SurfaceCanvas.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/extended/uxBarExtCombos.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/services/DialogService.h"
#include "platform/win/Input.h"

#include <gtest/gtest.h>

#include <string>

namespace barstest {
namespace {

// Checks the colour combo at two levels. The tests of entries and row counts work on the combo
// alone, through its colour, index, text and count. The tests of drawing, parts and keys first put
// it on a toolbar with ShowOnToolbar, because ColorComboAt reaches the control through a toolbar
// link and needs that link to exist. Colours are written with red in the low byte, so 0x0000FF is
// red and 0x00FF00 lime.
class ColorComboTest : public EditItemTest {
protected:
    bars::TuxBarColorCombo* NewColorCombo(bool showAutoColor)
    {
        auto* combo = new bars::TuxBarColorCombo(form);
        combo->SetShowAutoColor(showAutoColor);
        combo->SetWidth(140);
        return combo;
    }
    // Gives null when the link's control is of another class, so a test that reads the control's
    // members should assert on the result first.
    bars::TuxBarColorComboControl* ColorComboAt(int index) const
    {
        return dynamic_cast<bars::TuxBarColorComboControl*>(links->Link(index)->Control());
    }
};

TEST_F(ColorComboTest, AColourChoosesItsNamedEntryOrNone)
{
    bars::TuxBarColorCombo* combo = NewColorCombo(true);
    struct Case {
        const char* name;
        gui::TColor color;
        int entry;
        std::string text;
    };
    // The colour of no entry stands between two that match, so the index has to fall from 10 to -1
    // and the text has to empty, then both have to recover for white. The colour itself is kept
    // even when no entry has it.
    for (const Case& c : {Case{"automatic", combo->AutoColor(), 0, "(automatic)"}, Case{"red", 0x0000FF, 10, "Red"},
                          Case{"a colour of no entry", 0x123456, -1, ""}, Case{"white", 0xFFFFFF, 16, "White"}}) {
        combo->SetColor(c.color);
        EXPECT_EQ(combo->ItemIndex(), c.entry) << c.name;
        EXPECT_EQ(combo->Text(), c.text) << c.name;
        EXPECT_EQ(combo->Color(), c.color) << c.name;
    }
    // The other direction: with the automatic entry at 0, black is at 1 and white, at 16, is the
    // last of the 17 entries.
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Color(), gui::clBlack) << "an entry chosen sets the colour";
    EXPECT_EQ(combo->Items()->Count(), 17);
}

TEST_F(ColorComboTest, TheAutomaticEntryAddsARowOnlyToTheDefaultCount)
{
    struct Case {
        int countBefore;
        int countWith;
        int countAfter;
    };
    // 16 is the number of entries without the automatic one, so the count goes to 17 and back with
    // it. A count of 10 was set to something else and must stay 10 both ways.
    for (const Case& c : {Case{16, 17, 16}, Case{10, 10, 10}}) {
        bars::TuxBarColorCombo* combo = NewColorCombo(false);
        // Chosen before the automatic entry comes and goes, so that the index has to follow the
        // colour: 10, then 11, then 10 again.
        combo->SetColor(0x00FF00);
        combo->SetDropDownCount(c.countBefore);
        combo->SetShowAutoColor(true);
        EXPECT_EQ(combo->DropDownCount(), c.countWith) << c.countBefore;
        EXPECT_EQ(combo->Items()->Strings(0), "(automatic)");
        EXPECT_EQ(combo->ItemIndex(), 11) << "lime keeps its entry, one further down";
        combo->SetShowAutoColor(false);
        EXPECT_EQ(combo->DropDownCount(), c.countAfter) << c.countBefore;
        EXPECT_EQ(combo->ItemIndex(), 10);
        EXPECT_EQ(combo->Color(), 0x00FF00);
    }
}

TEST_F(ColorComboTest, ACustomColourShowsInTheEditAreaWithItsFramedBox)
{
    bars::TuxBarColorCombo* combo = NewColorCombo(false);
    ShowOnToolbar({combo});
    combo->SetColor(0x123456);
    ASSERT_EQ(combo->ItemIndex(), -1);

    const win::COLORREF ground = win::RGB(250, 250, 250);
    testsupport::Surface surface(120, 20, ground);
    testsupport::SurfaceCanvas canvas(surface.DC());
    // The brush has the colour of the ground, so the box's outer frame reads as ground, and in the
    // area after the box only the text can differ from it.
    canvas.Canvas()->Brush()->SetColor(gui::TColor(ground));
    combo->DrawInterior(ColorComboAt(0), &canvas, links->Link(0), {0, 0, 120, 20});
    canvas.Release();
    // The box: a frame in the brush colour, one in the button shadow, the colour inside.
    EXPECT_EQ(win::GetPixel(surface.DC(), 0, 10), ground);
    EXPECT_EQ(win::GetPixel(surface.DC(), 1, 10), gui::ColorToRGB(gui::clBtnShadow));
    // The frames nest by one pixel: the outer one covers x 0 to 28, the shadow 1 to 27 and the
    // colour 2 to 26. In a height of 20 the colour fills rows 2 to 17, so the two colour checks
    // are its opposite corners.
    EXPECT_EQ(win::GetPixel(surface.DC(), 27, 1), gui::ColorToRGB(gui::clBtnShadow));
    EXPECT_EQ(win::GetPixel(surface.DC(), 2, 2), win::COLORREF(0x123456));
    EXPECT_EQ(win::GetPixel(surface.DC(), 26, 17), win::COLORREF(0x123456));
    EXPECT_EQ(win::GetPixel(surface.DC(), 28, 10), ground) << "the box is 29 pixels wide";
    int textPixels = 0;
    for (int x = 30; x < 120; ++x) {
        for (int y = 0; y < 20; ++y) {
            textPixels += win::GetPixel(surface.DC(), x, y) != ground ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 0) << "\"(custom)\" follows the box";
}

TEST_F(ColorComboTest, OnlyAShownCustomColourButtonIsAPartOfTheControl)
{
    const bars::TuxBarPainter& painter = UseToolbarPainter<bars::TuxBarPainter>();
    for (const bool shown : {false, true}) {
        bars::TuxBarColorCombo* combo = NewColorCombo(false);
        combo->SetShowCustomColorButton(shown);
        ShowOnToolbar({combo});
        bars::TuxBarColorComboControl* control = ColorComboAt(0);
        ASSERT_NE(control, nullptr);
        ASSERT_EQ(control->PartRects().size(), 5u);
        // The custom-colour button is the last of five parts. The list keeps its length when the
        // button is hidden; the rectangle is then merely empty.
        const win::RECT button = control->PartRects()[4];
        EXPECT_EQ(button.right > button.left, shown) << shown;
        EXPECT_EQ(painter.HasCustomColorButton(control->DrawParams()), shown) << shown;
        // The part before the button must end where the button starts, or within the control's own
        // edge when there is none.
        EXPECT_LE(control->PartRects()[3].right, shown ? button.left : control->GetItemRect().right) << shown;
    }
}

TEST_F(ColorComboTest, CtrlEnterOpensTheColourDialogAtTheChosenEntrysColourAndOkSetsTheColour)
{
    win::ScriptedDialogs dialogs;
    const win::ScopedDialogService service(dialogs);
    // The answer is set up before any key is pressed. Its callback writes the colour picked into
    // the request, which the combo reads back after OK.
    dialogs.Answer<win::ColorRequest>(win::IDOK, [](win::ColorRequest& request) { request.color = 0x0A0B0C; });
    bars::TuxBarColorCombo* combo = NewColorCombo(false);
    combo->SetShowEditor(true);
    combo->SetColor(0x0000FF);
    ShowOnToolbar({combo});
    StartEditing(ColorComboAt(0));
    driver.KeyDown(win::VK_CONTROL);
    Press(win::VK_RETURN);
    driver.KeyUp(win::VK_CONTROL);
    driver.Pump();
    ASSERT_EQ(dialogs.Asked<win::ColorRequest>().size(), 1u);
    EXPECT_EQ(dialogs.Asked<win::ColorRequest>()[0].color, win::COLORREF(0x0000FF));
    EXPECT_EQ(combo->Color(), 0x0A0B0C);
    // 0x0A0B0C belongs to no entry, so taking it from the dialog also clears the index that red
    // had.
    EXPECT_EQ(combo->ItemIndex(), -1);

    ClickCounter clicks;
    combo->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&clicks);
    combo->Click();
    // The count is still the 1 from Ctrl+Enter, so this click asked for no second dialog.
    EXPECT_EQ(dialogs.Asked<win::ColorRequest>().size(), 1u) << "a click handler takes the place of the dialog";
    EXPECT_EQ(clicks.count, 1);
}

}  // namespace
}  // namespace barstest

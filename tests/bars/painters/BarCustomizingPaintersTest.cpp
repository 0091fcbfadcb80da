// The customising window's command list: a button entry with its glyph column, its text and the arrow
// part of a drop-down button, drawn into a bitmap and checked pixel by pixel; the drop-down button an
// edit line has (a combo's) or has not (an edit's); the designer questions a manager answers without a
// designer; and the checkable button that opens its menu once per press.

#include "bars/painters/uxBarCustomizingPainters.h"
#include "bars/model/uxBarSubItems.h"
#include "bars/model/uxBarWindowItems.h"
#include "tests/bars/ItemTestSupport.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// A painter that notes the drop-down buttons of edit lines.
class ButtonNotingPainter : public bars::TuxBarCustomizingFormPainter {
public:
    void DrawDropDownButton(gui::TCanvas*, bars::TuxBarItem*, bool, const win::RECT& rect) const override
    {
        buttons.push_back(rect);
    }
    mutable std::vector<win::RECT> buttons;
};

class ButtonNotingXPPainter : public bars::TuxBarCustomizingFormXPPainter {
public:
    void DrawDropDownButton(gui::TCanvas*, bars::TuxBarItem*, bool, const win::RECT& rect) const override
    {
        buttons.push_back(rect);
    }
    mutable std::vector<win::RECT> buttons;
};

class BarCustomizingPaintersTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        canvasBitmap.SetSize(120, 22);
    }
    win::COLORREF Pixel(int x, int y) { return gui::ColorToRGB(canvasBitmap.Canvas()->Pixels(x, y)); }
    static win::COLORREF Sys(int index) { return win::GetSysColor(index); }

    gui::TBitmap canvasBitmap;
};

TEST_F(BarCustomizingPaintersTest, AButtonEntryHasItsGlyphColumnAndItsTextAfterIt)
{
    auto* button = new bars::TuxBarButton(form);
    button->SetCaption("&Open");
    button->Glyph()->SetSize(16, 16);
    button->Glyph()->Canvas()->Brush()->SetColor(gui::clRed);
    button->Glyph()->Canvas()->FillRect({0, 0, 16, 16});
    // The bottom-left pixel gives the transparent colour.
    button->Glyph()->Canvas()->SetPixels(0, 15, gui::clWhite);
    const win::RECT entry{0, 0, 120, 22};
    bars::TuxBarCustomizingFormStandardPainter::Class()->DrawButtonEntry(canvasBitmap.Canvas(), entry, true, "Open",
                                                                          button);
    // The column's raised edge, its face, the line at its right edge, then the selected text area.
    EXPECT_EQ(Pixel(0, 11), Sys(win::COLOR_3DHILIGHT));
    EXPECT_EQ(Pixel(22, 11), Sys(win::COLOR_3DSHADOW));
    EXPECT_EQ(Pixel(1, 1), Sys(win::COLOR_BTNFACE));
    EXPECT_EQ(Pixel(23, 11), Sys(win::COLOR_BTNFACE));
    EXPECT_EQ(Pixel(24, 11), Sys(win::COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(25, 11), Sys(win::COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(119, 11), Sys(win::COLOR_HIGHLIGHT));
    // The glyph centred in the 23-pixel column.
    EXPECT_EQ(Pixel(3, 3), win::RGB(255, 0, 0));
    EXPECT_EQ(Pixel(18, 17), win::RGB(255, 0, 0));
    EXPECT_EQ(Pixel(2, 3), Sys(win::COLOR_BTNFACE));
    EXPECT_EQ(Pixel(3, 18), Sys(win::COLOR_BTNFACE));
    // The text begins at 26: nothing but the selected fill before it.
    int firstText = -1;
    for (int x = 24; x < 120 && firstText < 0; ++x) {
        for (int y = 0; y < 22; ++y) {
            if (Pixel(x, y) != Sys(win::COLOR_HIGHLIGHT)) {
                firstText = x;
                break;
            }
        }
    }
    EXPECT_GE(firstText, 26);
    EXPECT_LE(firstText, 28);
}

TEST_F(BarCustomizingPaintersTest, ADropDownButtonKeepsItsArrowPartAtTheRight)
{
    auto* button = new bars::TuxBarButton(form);
    button->SetButtonStyle(bars::bsDropDown);
    const win::RECT entry{0, 0, 120, 22};
    gui::TCanvas* canvas = canvasBitmap.Canvas();
    canvas->Font()->SetColor(gui::clBtnText);
    bars::TuxBarCustomizingFormPainter::Class()->DrawButtonEntry(canvas, entry, false, "Save", button);
    // The arrow: (X, Y), (X, Y + 6), (X + 3, Y + 3) at (right - 9, top + 7).
    const int x = 120 - 9;
    const int y = 7;
    const win::COLORREF arrow = Sys(win::COLOR_BTNTEXT);
    for (const auto& [px, py] : std::vector<std::pair<int, int>>{{x, y}, {x, y + 6}, {x + 3, y + 3}, {x + 1, y + 3}}) {
        EXPECT_EQ(Pixel(px, py), arrow) << px << "," << py;
    }
    for (const auto& [px, py] : std::vector<std::pair<int, int>>{{x - 1, y + 3}, {x + 4, y + 3}, {x + 2, y}, {x, y - 1}}) {
        EXPECT_NE(Pixel(px, py), arrow) << px << "," << py;
    }
    // The text area stops 13 pixels before the right, where the etched line of the arrow part begins.
    EXPECT_EQ(Pixel(120 - 15, 2), Sys(win::COLOR_BTNFACE));
    EXPECT_EQ(Pixel(120 - 14, 2), Sys(win::COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(120 - 13, 2), Sys(win::COLOR_BTNFACE));
}

TEST_F(BarCustomizingPaintersTest, ACombosLineHasADropDownButtonAndAnEditsNone)
{
    auto* combo = new bars::TuxBarCombo(form);
    combo->SetCaption("Units");
    auto* edit = new bars::TuxBarEdit(form);
    edit->SetCaption("Value");
    const win::RECT entry{0, 0, 120, 22};
    ButtonNotingPainter standard;
    ButtonNotingXPPainter themed;
    const struct {
        const char* what;
        const bars::TuxBarCustomizingFormPainter* painter;
        const std::vector<win::RECT>* buttons;
        bars::TuxBarItem* item;
        int buttonWidth;
    } cases[] = {
        {"combo, standard", &standard, &standard.buttons, combo, 12},
        {"combo, themed", &themed, &themed.buttons, combo, 13},
        {"edit, standard", &standard, &standard.buttons, edit, 0},
        {"edit, themed", &themed, &themed.buttons, edit, 0},
    };
    for (const auto& c : cases) {
        standard.buttons.clear();
        themed.buttons.clear();
        c.painter->DrawEntry(canvasBitmap.Canvas(), entry, false, c.item);
        if (c.buttonWidth == 0) {
            EXPECT_TRUE(c.buttons->empty()) << c.what;
            continue;
        }
        ASSERT_EQ(c.buttons->size(), 1u) << c.what;
        EXPECT_EQ(c.buttons->front().right - c.buttons->front().left, c.buttonWidth) << c.what;
        EXPECT_LE(c.buttons->front().right, 120) << c.what;
    }
}

TEST_F(BarCustomizingPaintersTest, WithoutADesignerEverythingMayBeDeletedAndNothingIsSelected)
{
    bars::TuxBarItem* item = AddItem("Open", 0);
    EXPECT_EQ(manager->Designer(), nullptr);
    EXPECT_TRUE(manager->CanDeleteComponent(item));
    EXPECT_EQ(manager->DesignerSelectionStatus(item), 0);
    EXPECT_EQ(item->DesignerSelectionState(), 0);
    EXPECT_TRUE(item->CanBeDeleted());
    std::vector<classes::TPersistent*> selected{item};
    manager->SelectedDesignObjects(selected);
    EXPECT_TRUE(selected.empty());
}

TEST_F(BarCustomizingPaintersTest, TheCheckableButtonOpensItsMenuOncePerPress)
{
    auto* menu = new TestPopupMenu(form);
    auto* label = new gui::TGraphicControl(form);
    label->SetParent(form);
    label->SetBounds(10, 10, 60, 16);
    auto* button = new bars::TCheckableButton(form);
    button->SetParent(form);
    button->SetBounds(0, 10, 120, 18);
    button->AttachToLabel(label);
    EXPECT_EQ(button->Left(), 75);
    EXPECT_EQ(button->Left() + button->Width(), 120);
    button->AssignMenu(menu);
    driver.Pump();

    driver.MouseDown(form->Handle(), win::TestDriver::Button::Left, 80, 15);
    driver.Pump();
    EXPECT_TRUE(button->Pressed());
    ASSERT_EQ(menu->poppedAt.size(), 1u);
    const win::POINT corner = button->ClientToScreen({0, 18});
    EXPECT_EQ(menu->poppedAt[0].x, corner.x);
    EXPECT_EQ(menu->poppedAt[0].y, corner.y);
    EXPECT_EQ(menu->ownerHeights[0], 18);
    driver.MouseUp(form->Handle(), win::TestDriver::Button::Left, 80, 15);
    driver.Pump();

    // A press on the button while the menu is open closes the menu (as a click outside it does) ...
    driver.MouseDown(form->Handle(), win::TestDriver::Button::Left, 80, 15);
    menu->CloseUp();
    driver.Pump();
    EXPECT_FALSE(button->Pressed());
    // ... and does not open it again.
    EXPECT_EQ(menu->poppedAt.size(), 1u);
    driver.MouseUp(form->Handle(), win::TestDriver::Button::Left, 80, 15);
    driver.Pump();

    driver.MouseDown(form->Handle(), win::TestDriver::Button::Left, 80, 15);
    driver.Pump();
    EXPECT_EQ(menu->poppedAt.size(), 2u);
}

}  // namespace
}  // namespace barstest

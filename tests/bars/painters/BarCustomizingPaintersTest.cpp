// The customising window's command list: a button entry with its glyph column, its text and the arrow
// part of a drop-down button, drawn into a bitmap and checked pixel by pixel, in the standard, Office 2003
// and themed looks; the drop-down button an edit line has (a combo's) or has not (an edit's); the designer
// questions a manager answers without a designer; and the checkable button that opens its menu once per
// press.

#include "bars/painters/uxBarCustomizingPainters.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "tests/bars/ItemTestSupport.h"

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/drawing/uxBarImageOptions.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/painters/uxBarThemeParts.h"
#include "controls/clEntryPoints.h"
#include "controls/painters/uxOffice11Colors.h"
#include "tests/support/ThemeEntryPoints.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/text/DrawText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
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
    // An entry of the Office 2003 colour set.
    static gui::TColor Office(int entry) { return controls::uxOffice11Color(entry); }
    static win::COLORREF OfficeRGB(int entry) { return gui::ColorToRGB(Office(entry)); }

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

// The glyph is drawn as the bars draw glyphs: the manager's image options say which colour is transparent.
// With the bottom-left pixel's colour as transparent (the default) its white pixels leave the column's face;
// without it, and without an image list background colour, they show.
TEST_F(BarCustomizingPaintersTest, AGlyphsTransparentColourIsTheOneTheManagersImageOptionsName)
{
    auto* button = new bars::TuxBarButton(form);
    button->Glyph()->SetSize(16, 16);
    button->Glyph()->Canvas()->Brush()->SetColor(gui::clWhite);
    button->Glyph()->Canvas()->FillRect({0, 0, 16, 16});
    button->Glyph()->Canvas()->Brush()->SetColor(gui::clRed);
    button->Glyph()->Canvas()->FillRect({4, 4, 12, 12});
    const struct {
        bool leftBottomPixel;
        win::COLORREF corner;
    } cases[] = {{true, Sys(win::COLOR_BTNFACE)}, {false, win::RGB(255, 255, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftBottomPixel);
        manager->ImageOptions()->SetUseLeftBottomPixelAsTransparent(c.leftBottomPixel);
        manager->ImageOptions()->SetImageListBkColor(gui::clNone);
        bars::TuxBarCustomizingFormStandardPainter::Class()->DrawButtonEntry(canvasBitmap.Canvas(), {0, 0, 120, 22},
                                                                              false, "Open", button);
        // The glyph at (3, 3) in the 23-pixel column: its white corner, its red middle.
        EXPECT_EQ(Pixel(4, 4), c.corner);
        EXPECT_EQ(Pixel(10, 10), win::RGB(255, 0, 0));
    }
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

// A caption too long for its entry, a recent file's full path, keeps its end in sight: the folders in its
// middle give way to an ellipsis, the file's name shows whole and inside the entry; a caption that fits is
// drawn whole. Each piece is drawn here alone, in the list's font and the entry's colours, and looked for in
// the entry.
TEST_F(BarCustomizingPaintersTest, ACaptionTooLongForItsEntryKeepsTheFileNameAtItsEnd)
{
    constexpr int kWidth = 200;
    constexpr int kHeight = 22;
    canvasBitmap.SetSize(kWidth, kHeight);
    gui::TCanvas* canvas = canvasBitmap.Canvas();
    const std::string longPath = "/home/user/Projects of the plant/Cooling tower fans/North building/fan.kvx";
    auto* recent = new bars::TuxBarButton(form);
    // Whether the piece drawn alone stands somewhere in the entry: the columns of its text alike, all rows.
    const auto shows = [&](const bars::TuxBarCustomizingFormPainter* painter, const std::string& piece) {
        const win::COLORREF ground = Pixel(kWidth - 1, 0);
        gui::TBitmap alone;
        alone.Canvas()->Font()->Assign(canvas->Font());
        const int width = alone.Canvas()->TextWidth(piece) + 2;
        alone.SetSize(width, kHeight);
        alone.Canvas()->Brush()->SetColor(gui::TColor(ground));
        alone.Canvas()->FillRect({0, 0, width, kHeight});
        alone.Canvas()->Brush()->SetStyle(gui::bsClear);
        alone.Canvas()->Font()->SetColor(painter->ItemTextColor(false));
        win::RECT rect{1, 0, width, kHeight};
        win::DrawTextA(alone.Canvas()->Handle(), piece.c_str(), -1, &rect,
                       win::DT_SINGLELINE | win::DT_VCENTER | win::DT_NOPREFIX);
        for (int left = 0; left + width <= kWidth; ++left) {
            bool alike = true;
            for (int x = 1; x < width - 1 && alike; ++x) {
                for (int y = 0; y < kHeight && alike; ++y) {
                    alike = Pixel(left + x, y) == gui::ColorToRGB(alone.Canvas()->Pixels(x, y));
                }
            }
            if (alike) {
                return true;
            }
        }
        return false;
    };
    const struct {
        const char* what;
        const bars::TuxBarCustomizingFormPainter* painter;
        std::string caption;
        std::vector<std::string> pieces;
    } cases[] = {
        {"long, standard", bars::TuxBarCustomizingFormStandardPainter::Class(), longPath,
         {"/home/", "...", "/fan.kvx"}},
        {"long, Office 2003", bars::TuxBarCustomizingFormOffice11Painter::Class(), longPath,
         {"/home/", "...", "/fan.kvx"}},
        {"fitting, standard", bars::TuxBarCustomizingFormStandardPainter::Class(), "/home/fan.kvx", {"/home/fan.kvx"}},
        {"fitting, Office 2003", bars::TuxBarCustomizingFormOffice11Painter::Class(), "/home/fan.kvx",
         {"/home/fan.kvx"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recent->SetCaption(c.caption);
        c.painter->DrawEntry(canvas, {0, 0, kWidth, kHeight}, false, recent);
        for (const std::string& piece : c.pieces) {
            EXPECT_TRUE(shows(c.painter, piece)) << piece;
        }
    }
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

// The Office 2003 look against the test's own drawing of its parts: the glyph column in the bars'
// two-phase gradient, the rest in the menu colour, the arrow part framed in the part frame colour;
// selected, the selection colour inside the selection frame.
TEST_F(BarCustomizingPaintersTest, AnOffice2003ButtonEntryHasTheBarsGradientAndTheSelectionFrame)
{
    auto* button = new bars::TuxBarButton(form);
    button->SetButtonStyle(bars::bsDropDown);
    const win::RECT entry{0, 0, 120, 22};
    const bars::TuxBarCustomizingFormPainter* painter = bars::TuxBarCustomizingFormOffice11Painter::Class();
    painter->DrawButtonEntry(canvasBitmap.Canvas(), entry, false, "", button);
    gui::TBitmap own;
    own.SetSize(120, 22);
    controls::uxFillRectTwoPhaseGradient(own.Canvas()->Handle(), {0, 0, 22, 22}, Office(2), Office(3), true);
    for (int x = 0; x < 22; ++x) {
        EXPECT_EQ(Pixel(x, 11), gui::ColorToRGB(own.Canvas()->Pixels(x, 11))) << x;
    }
    EXPECT_NE(Pixel(0, 11), Pixel(21, 11)) << "the column is a gradient";
    EXPECT_EQ(Pixel(60, 2), OfficeRGB(23));
    EXPECT_EQ(Pixel(120 - 13, 2), OfficeRGB(12)) << "the arrow part's frame";
    EXPECT_EQ(Pixel(119, 20), OfficeRGB(12));

    painter->DrawButtonEntry(canvasBitmap.Canvas(), entry, true, "", button);
    EXPECT_EQ(Pixel(0, 0), OfficeRGB(32));
    EXPECT_EQ(Pixel(60, 21), OfficeRGB(32));
    EXPECT_EQ(Pixel(119, 11), OfficeRGB(32));
    EXPECT_EQ(Pixel(11, 11), OfficeRGB(31)) << "selected, the column too takes the selection colour";
    EXPECT_EQ(Pixel(60, 2), OfficeRGB(31));
}

// An edit line's caption starts after a square of the gradient as high as the line and ends 16 pixels
// after it; the frame is in the list's colour, the selection's frame when selected; the drop-down button is
// framed in the window colour and filled with the list's colour, its arrow in button text.
TEST_F(BarCustomizingPaintersTest, AnOffice2003EditLineHasItsGradientSquareFrameAndButton)
{
    auto* edit = new bars::TuxBarEdit(form);
    const bars::TuxBarCustomizingFormPainter* painter = bars::TuxBarCustomizingFormOffice11Painter::Class();
    gui::TCanvas* canvas = canvasBitmap.Canvas();
    const auto blank = [&] {
        canvas->Brush()->SetColor(gui::clYellow);
        canvas->FillRect({0, 0, 120, 22});
    };
    const win::COLORREF yellow = win::RGB(255, 255, 0);

    blank();
    win::RECT caption{10, 0, 40, 22};
    painter->DrawCaptionText(canvas, caption, false, edit, "");
    EXPECT_EQ(caption.right, 40 + 22 + 16);
    gui::TBitmap own;
    own.SetSize(120, 22);
    controls::uxFillRectTwoPhaseGradient(own.Canvas()->Handle(), {10, 0, 32, 22}, Office(2), Office(3), true);
    for (int x = 10; x < 32; ++x) {
        EXPECT_EQ(Pixel(x, 5), gui::ColorToRGB(own.Canvas()->Pixels(x, 5))) << x;
    }
    EXPECT_EQ(Pixel(32, 5), OfficeRGB(23));
    EXPECT_EQ(Pixel(77, 5), OfficeRGB(23));
    EXPECT_EQ(Pixel(78, 5), yellow);
    EXPECT_EQ(Pixel(9, 5), yellow);
    caption = {10, 0, 40, 22};
    painter->DrawCaptionText(canvas, caption, true, edit, "");
    EXPECT_EQ(Pixel(10, 0), OfficeRGB(32));
    EXPECT_EQ(Pixel(77, 21), OfficeRGB(32));
    EXPECT_EQ(Pixel(20, 5), OfficeRGB(31));

    const struct {
        bool selected;
        win::COLORREF frame;
    } frames[] = {{false, OfficeRGB(3)}, {true, OfficeRGB(32)}};
    for (const auto& f : frames) {
        blank();
        win::RECT line{5, 2, 60, 20};
        painter->DrawEditFrame(canvas, line, f.selected, edit);
        EXPECT_EQ(line.left, 6);
        EXPECT_EQ(line.bottom, 19);
        EXPECT_EQ(Pixel(5, 2), f.frame) << f.selected;
        EXPECT_EQ(Pixel(59, 19), f.frame) << f.selected;
        EXPECT_EQ(Pixel(6, 3), yellow) << "nothing inside the frame";
    }

    // Against the test's own button: the frame, the line before it, the fill and the fitted arrow.
    blank();
    painter->DrawDropDownButton(canvas, edit, false, {50, 2, 62, 20});
    gui::TBitmap button;
    button.SetSize(120, 22);
    button.Canvas()->Brush()->SetColor(gui::clYellow);
    button.Canvas()->FillRect({0, 0, 120, 22});
    const win::HDC dc = button.Canvas()->Handle();
    controls::uxFrameRectSolid(dc, {51, 2, 62, 20}, gui::clWindow);
    controls::uxFillRectSolid(dc, {50, 2, 51, 20}, Office(23));
    controls::uxFillRectSolid(dc, {52, 3, 61, 19}, Office(3));
    bars::uxBarPaintItemArrow(dc, {50, 3, 63, 19}, 0, gui::clBtnText);
    for (int y = 0; y < 22; ++y) {
        for (int x = 45; x < 70; ++x) {
            ASSERT_EQ(Pixel(x, y), gui::ColorToRGB(button.Canvas()->Pixels(x, y))) << x << "," << y;
        }
    }
}

// A visual style of the test's own: each class's parts painted in a colour of the class (within the
// clipping the painter sets), and every part drawn noted.
class PaintingTheme {
public:
    static constexpr win::COLORREF kEdit = win::RGB(10, 120, 30);
    static constexpr win::COLORREF kToolBar = win::RGB(200, 30, 40);
    static constexpr win::COLORREF kComboBox = win::RGB(30, 40, 220);
    struct Drawn {
        std::u16string themeClass;
        int part;
        int state;
        win::RECT rect;
    };

    PaintingTheme()
    {
        Opened().clear();
        Parts().clear();
        library_.OpenThemeData = [](win::HWND, const char16_t* list) {
            Opened().emplace_back(list);
            return reinterpret_cast<controls::HTHEME>(std::uintptr_t(Opened().size()));
        };
        library_.CloseThemeData = [](controls::HTHEME) { return controls::S_OK; };
        library_.IsThemeActive = [] { return win::BOOL(win::TRUE); };
        library_.DrawThemeBackground = [](controls::HTHEME theme, win::HDC dc, int part, int state,
                                          const win::RECT* rect, const win::RECT*) {
            const std::u16string themeClass = Opened().at(std::size_t(reinterpret_cast<std::uintptr_t>(theme)) - 1);
            Parts().push_back({themeClass, part, state, *rect});
            const win::HBRUSH brush = win::CreateSolidBrush(themeClass == u"Edit"       ? kEdit
                                                            : themeClass == u"ToolBar" ? kToolBar
                                                                                       : kComboBox);
            win::FillRect(dc, rect, brush);
            win::DeleteObject(brush);
            return controls::S_OK;
        };
    }
    const controls::TuxThemeLibrary* Library() const { return &library_; }
    static std::vector<Drawn>& Parts()
    {
        static std::vector<Drawn> parts;
        return parts;
    }

private:
    static std::vector<std::u16string>& Opened()
    {
        static std::vector<std::u16string> opened;
        return opened;
    }
    controls::TuxThemeLibrary library_;
};

class ThemedCustomizingPainterTest : public BarCustomizingPaintersTest {
protected:
    controls::TclEntryPoints EntryPoints() const override
    {
        return testsupport::EntryPointsWithTheme(theme.Library());
    }
    static bool WasDrawn(const std::u16string& themeClass, int part, int state, const win::RECT& rect)
    {
        for (const PaintingTheme::Drawn& drawn : PaintingTheme::Parts()) {
            if (drawn.themeClass == themeClass && drawn.part == part && drawn.state == state
                && drawn.rect.left == rect.left && drawn.rect.top == rect.top && drawn.rect.right == rect.right
                && drawn.rect.bottom == rect.bottom) {
                return true;
            }
        }
        return false;
    }

    PaintingTheme theme;
    const bars::TuxBarCustomizingFormPainter* painter = bars::TuxBarCustomizingFormXPPainter::Class();
};

// The edit line's inside is the item's own background, the style's edit background round it; a combo's
// line ends in the style's drop-down button, 13 pixels wide.
TEST_F(ThemedCustomizingPainterTest, AnEditLineSitsInTheStylesEditBackgroundAndAComboEndsInItsButton)
{
    auto* edit = new bars::TuxBarEdit(form);
    const win::RECT inside{10, 2, 70, 20};
    painter->DrawEditInterior(canvasBitmap.Canvas(), inside, false, edit);
    EXPECT_TRUE(WasDrawn(u"Edit", bars::EP_EDITTEXT, 1, inside));
    EXPECT_EQ(Pixel(10, 2), PaintingTheme::kEdit);
    EXPECT_EQ(Pixel(69, 19), PaintingTheme::kEdit);
    EXPECT_EQ(Pixel(11, 3), Sys(win::COLOR_WINDOW)) << "the inside is the item's";
    EXPECT_EQ(Pixel(40, 11), Sys(win::COLOR_WINDOW));

    auto* combo = new bars::TuxBarCombo(form);
    PaintingTheme::Parts().clear();
    painter->DrawEntry(canvasBitmap.Canvas(), {0, 0, 120, 22}, false, combo);
    ASSERT_FALSE(PaintingTheme::Parts().empty());
    const PaintingTheme::Drawn* button = nullptr;
    for (const PaintingTheme::Drawn& drawn : PaintingTheme::Parts()) {
        if (drawn.themeClass == u"ComboBox") {
            button = &drawn;
        }
    }
    ASSERT_NE(button, nullptr) << "the style's drop-down button";
    EXPECT_EQ(button->part, bars::CP_DROPDOWNBUTTON);
    EXPECT_EQ(button->state, 1);
    EXPECT_EQ(button->rect.right - button->rect.left, 13);
    EXPECT_EQ(Pixel(button->rect.left, 11), PaintingTheme::kComboBox);
    EXPECT_EQ(Pixel(button->rect.right - 1, 11), PaintingTheme::kComboBox);
}

// A selected button's glyph column and arrow part show the style's hot toolbar button in place of the
// raised edges; an entry that is no button keeps the edge.
TEST_F(ThemedCustomizingPainterTest, ASelectedButtonShowsTheStylesHotToolbarButton)
{
    auto* button = new bars::TuxBarButton(form);
    button->SetButtonStyle(bars::bsDropDown);
    button->Glyph()->SetSize(8, 8);
    button->Glyph()->Canvas()->Brush()->SetColor(gui::clRed);
    button->Glyph()->Canvas()->FillRect({0, 0, 8, 8});
    // The bottom-left pixel gives the transparent colour.
    button->Glyph()->Canvas()->SetPixels(0, 7, gui::clWhite);
    const win::RECT entry{0, 0, 120, 22};
    painter->DrawButtonEntry(canvasBitmap.Canvas(), entry, true, "Open", button);
    EXPECT_TRUE(WasDrawn(u"ToolBar", bars::TP_BUTTON, bars::TS_HOT, {0, 0, 23, 22}));
    EXPECT_TRUE(WasDrawn(u"ToolBar", bars::TP_BUTTON, bars::TS_HOT, {107, 0, 120, 22}));
    EXPECT_EQ(Pixel(0, 11), PaintingTheme::kToolBar) << "no raised edge";
    EXPECT_EQ(Pixel(22, 1), PaintingTheme::kToolBar);
    EXPECT_EQ(Pixel(11, 11), win::RGB(255, 0, 0)) << "the glyph over it";
    EXPECT_EQ(Pixel(107, 2), PaintingTheme::kToolBar);

    auto* subItem = new bars::TuxBarSubItem(form);
    subItem->Glyph()->Assign(button->Glyph());
    PaintingTheme::Parts().clear();
    painter->DrawButtonEntry(canvasBitmap.Canvas(), entry, true, "Menu", subItem);
    EXPECT_TRUE(PaintingTheme::Parts().empty());
    EXPECT_EQ(Pixel(0, 11), Sys(win::COLOR_3DHILIGHT)) << "the raised edge";
    EXPECT_EQ(Pixel(22, 11), Sys(win::COLOR_3DSHADOW));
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

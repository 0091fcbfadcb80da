// The signs a bar gives of what it does not show: the chevrons on a toolbar's mark when items are hidden,
// and the expand button of a collapsed personalised menu. Expected pixels come from the routines'
// geometry, or from the GDI primitive a step stands for drawn on the computed rectangle.

#include "tests/bars/support/SubMenuFixture.h"
#include "tests/bars/support/TestSubMenu.h"
#include "tests/bars/support/ToolbarFixture.h"
#include "tests/support/DrawingSurface.h"
#include "tests/bars/support/BrushColor.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "controls/painters/uxOffice11Colors.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace barstest {
namespace {

constexpr win::COLORREF kBackdrop = win::RGB(1, 2, 3);

using testsupport::Fill;

void Polyline(win::HDC dc, const std::vector<win::POINT>& points, win::COLORREF color)
{
    const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, color);
    const win::HGDIOBJ previous = win::SelectObject(dc, pen);
    win::Polyline(dc, points.data(), int(points.size()));
    win::SelectObject(dc, previous);
    win::DeleteObject(pen);
}

// A painter that offers no quick customising, as the standard style does.
class NoQuickCustomizing : public bars::TuxBarPainter {
public:
    bool SupportsQuickCustomizing() const override { return false; }
};

using MarkChevronsTest = ToolbarTest;

TEST_F(MarkChevronsTest, HiddenItemsShowTwoChevronsOnTheMarkWhetherOrNotItOffersQuickCustomising)
{
    const bars::TuxBarPainter quick;
    const NoQuickCustomizing plain;
    const win::COLORREF text = win::GetSysColor(win::COLOR_BTNTEXT);
    const struct {
        const char* name;
        const bars::TuxBarPainter* painter;
        bars::TuxBarDockingStyle style;
        bool hidden;
    } cases[] = {
        {"quick, horizontal, hidden", &quick, bars::dsTop, true},
        {"quick, horizontal, all shown", &quick, bars::dsTop, false},
        {"plain, horizontal, hidden", &plain, bars::dsTop, true},
        {"plain, vertical, hidden", &plain, bars::dsLeft, true},
        {"quick, vertical, hidden", &quick, bars::dsLeft, true},
    };
    for (const auto& c : cases) {
        const bool vertical = c.style == bars::dsLeft;
        bars::TuxBarControl* shown =
            MakeToolbar({{"Fan", 30, 20}, {"Pump", 30, 20}}, c.style, vertical ? 26 : 200, vertical ? 200 : 26);
        shown->SetItemsHidden(c.hidden);
        const win::RECT mark = vertical ? win::RECT{0, 180, 26, 191} : win::RECT{180, 0, 191, 26};
        testsupport::Surface drawn(210, 210, kBackdrop);
        c.painter->DrawMarkGlyphs(shown, drawn.DC(), mark);

        testsupport::Surface expected(210, 210, kBackdrop);
        if (c.painter == &quick) {
            const win::COLORREF color = win::GetSysColor(c.painter->MarkElementSysColor(shown));
            const bool compact = c.painter->IsCompactBar(shown, mark);
            const int x = vertical ? mark.left + 5 : mark.left + 3;
            const int y = vertical ? mark.top + 3 : mark.bottom - 7 + (compact ? 1 : 0);
            const std::vector<win::POINT> triangle = vertical
                                                         ? std::vector<win::POINT>{{x, y}, {x, y + 4}, {x - 2, y + 2}}
                                                         : std::vector<win::POINT>{{x, y}, {x + 4, y}, {x + 2, y + 2}};
            testsupport::FilledPolygon(expected.DC(), triangle, color);
        }
        if (c.hidden) {
            const int width = shown->ClientRect().right;
            for (const int offset : {2, 6}) {
                if (vertical) {
                    const int p = mark.top + offset;
                    Polyline(expected.DC(), {{width - 8, p}, {width - 6, p + 2}, {width - 3, p - 1}}, text);
                    Polyline(expected.DC(), {{width - 8, p + 1}, {width - 6, p + 3}, {width - 3, p}}, text);
                } else {
                    const int x = mark.left + offset;
                    const int y = 4 - (c.painter->IsCompactBar(shown, mark) ? 1 : 0);
                    Polyline(expected.DC(), {{x, y}, {x + 2, y + 2}, {x - 1, y + 5}}, text);
                    Polyline(expected.DC(), {{x + 1, y}, {x + 3, y + 2}, {x, y + 5}}, text);
                }
            }
        }
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << c.name << " " << where;
        delete toolbar;
        toolbar = nullptr;
    }
}

// A toolbar too short for its items paints its mark with the chevrons on its own.
TEST_F(MarkChevronsTest, AToolbarThatHidesItemsShowsTheChevronsInItsMark)
{
    bars::TuxBarControl* shown =
        MakeToolbar({{"Fan", 40, 20}, {"Pump", 40, 20}, {"Blower", 40, 20}, {"Drive", 40, 20}}, bars::dsTop, 100, 24);
    ASSERT_TRUE(shown->ItemsHidden());
    ASSERT_TRUE(shown->IsMarkVisible());
    shown->Invalidate();
    driver.Pump();
    win::RECT mark{};
    painter.CalcMarkRectInClient(shown, mark);
    const int y = 4 - (painter.IsCompactBar(shown, mark) ? 1 : 0);
    const win::COLORREF text = win::GetSysColor(win::COLOR_BTNTEXT);
    for (const int offset : {2, 6}) {
        const int x = mark.left + offset;
        // The first stroke of each chevron runs down and right from its top.
        for (const win::POINT p : {win::POINT{x, y}, {x + 1, y + 1}, {x + 2, y + 2}, {x + 1, y}, {x + 3, y + 2}}) {
            EXPECT_EQ(win::TestDriver::PixelAt(shown->Handle(), p.x, p.y), text) << offset << ": " << p.x << ", " << p.y;
        }
    }
}

// A collapsed personalised menu, its expand button shown, that fills its background with the brush it is
// given, so the drawing's brushes show.
class FillingSubMenu : public TestSubMenu {
public:
    using TestSubMenu::TestSubMenu;
    void FillBackground(win::HDC dc, const win::RECT& rect, bool, gui::TColor, win::HBRUSH brush) override
    {
        win::FillRect(dc, &rect, brush);
    }
    bool IsMarkVisible() override { return true; }
};

// The same menu as on a palette display, where its light colour is an entry of a palette of its own. It
// notes the palette selected into the DC at each fill and can fail a fill.
class PaletteSubMenu : public FillingSubMenu {
public:
    using FillingSubMenu::FillingSubMenu;
    ~PaletteSubMenu() override { win::DeleteObject(palette_); }
    win::HPALETTE LightPalette() const override { return palette_; }
    void FillBackground(win::HDC dc, const win::RECT& rect, bool erase, gui::TColor color, win::HBRUSH brush) override
    {
        selected.push_back(static_cast<win::HPALETTE>(win::GetCurrentObject(dc, win::OBJ_PAL)));
        if (failFill) {
            throw std::runtime_error("fill failed");
        }
        FillingSubMenu::FillBackground(dc, rect, erase, color, brush);
    }

    std::vector<win::HPALETTE> selected;
    bool failFill = false;

private:
    static win::HPALETTE MakePalette()
    {
        win::LOGPALETTE entries{};
        entries.palNumEntries = 1;
        entries.palPalEntry[0] = {212, 228, 236, 0};
        return win::CreatePalette(&entries);
    }
    win::HPALETTE palette_ = MakePalette();
};

class ExpandButtonTest : public BarControlTest {
protected:
    template <class Menu = FillingSubMenu>
    Menu* MakeMenu(bars::TuxBarPainter* painter)
    {
        TestItemLinks* links = MakeLinks(manager, {{"Fan", 100, 20}, {"Pump", 100, 20}});
        auto menu = std::make_unique<Menu>(manager, links, nullptr);
        Menu* made = menu.get();
        menu_ = std::move(menu);
        menu_->SetPainter(painter);
        menu_->SetParent(form);
        menu_->SetBoundsRect({10, 10, 210, 130});
        menu_->SetVisible(true);
        driver.Pump();
        return made;
    }
    void TearDown() override
    {
        menu_.reset();
        BarControlTest::TearDown();
    }

    // The first pixel of a rectangle of the menu's window that differs from a surface at the same place;
    // read from the window's surface, since the drawing leaves the button out of the canvas's clip.
    static std::string Mismatch(win::HWND hwnd, const testsupport::Surface& expected, const win::RECT& rect)
    {
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (win::TestDriver::PixelAt(hwnd, x, y) != win::GetPixel(expected.DC(), x, y)) {
                    return "at " + std::to_string(x) + ", " + std::to_string(y);
                }
            }
        }
        return {};
    }

private:
    std::unique_ptr<FillingSubMenu> menu_;
};

// The glyph size n is (mark size - 6) div 2, which the menu's metrics make even: each chevron is n / 2
// 'v's one above the other, n + 1 pixels wide, and the pair stands centred in the button.
TEST_F(ExpandButtonTest, TheExpandButtonShowsTwoCentredChevronsOnARaisedBoxWhileHot)
{
    MakeManagedForm(300, 200);
    bars::TuxBarPainter painter;
    FillingSubMenu* menu = MakeMenu(&painter);
    const int mark = menu->MarkSize();
    const int n = (mark - 6) / 2;
    ASSERT_GT(n, 0);
    EXPECT_EQ(n % 2, 0);
    const win::RECT area = menu->ClientRect();
    ASSERT_GE(area.bottom, mark + 2);
    const win::RECT rect{area.left + 2, area.bottom - mark - 2, area.right - 2, area.bottom - 2};
    const win::COLORREF back = BrushColor(menu->DefaultBarBrush());
    const win::COLORREF light = BrushColor(menu->LightBrush());
    const win::COLORREF text = win::GetSysColor(win::COLOR_BTNTEXT);
    ASSERT_NE(back, light);
    const win::HDC dc = menu->GetCanvas()->GetDCHandle();
    const win::HWND hwnd = menu->Handle();
    for (const bool hot : {false, true}) {
        menu->GetCanvas()->PushClipRegion();
        win::SelectClipRgn(dc, nullptr);
        Fill(dc, area, kBackdrop);
        painter.DrawSubMenuExpandButton(menu, rect, hot);

        testsupport::Surface expected(area.right, area.bottom, kBackdrop);
        Fill(expected.DC(), rect, back);
        if (hot) {
            win::RECT edge = rect;
            win::DrawEdge(expected.DC(), &edge, win::BDR_RAISEDINNER, win::BF_RECT);
            Fill(expected.DC(), {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, light);
        }
        const int x = (rect.left + rect.right - n - 1) / 2;
        const int first = rect.top + (mark - 2 * n) / 2;
        for (int row = 0; row < n; ++row) {
            const int top = first + row + (row >= n / 2 ? n / 2 : 0);
            for (int step = 0; step <= n / 2; ++step) {
                win::SetPixel(expected.DC(), x + step, top + step, text);
                win::SetPixel(expected.DC(), x + n - step, top + step, text);
            }
        }
        EXPECT_EQ(Mismatch(hwnd, expected, area), "") << hot;

        // The button is kept from what the menu paints after it.
        Fill(dc, area, win::RGB(200, 0, 0));
        EXPECT_EQ(Mismatch(hwnd, expected, rect), "") << hot;
        EXPECT_EQ(win::TestDriver::PixelAt(hwnd, rect.left, rect.top - 1), win::RGB(200, 0, 0)) << hot;
        menu->GetCanvas()->PopClipRegion();
    }

    // A hostile rectangle is composed only where the menu shows it.
    menu->GetCanvas()->PushClipRegion();
    EXPECT_NO_THROW(painter.DrawSubMenuExpandButton(menu, {-30000, -30000, 30000, 30000}, true));
    menu->GetCanvas()->PopClipRegion();
}

// The hot box takes the menu's light colours: its light palette is selected while the box is drawn, so
// that the light brush, an entry of that palette, shows its colour; the DC gets its own palette back,
// also when the drawing fails. The menu's background around the box is drawn without it.
TEST_F(ExpandButtonTest, TheHotBoxIsDrawnWithTheMenusLightPaletteAndTheDCKeepsItsOwn)
{
    MakeManagedForm(300, 200);
    bars::TuxBarPainter painter;
    PaletteSubMenu* menu = MakeMenu<PaletteSubMenu>(&painter);
    const win::HPALETTE light = menu->LightPalette();
    ASSERT_NE(light, nullptr);
    testsupport::Surface surface(120, 60, kBackdrop);
    const auto own = [&surface] {
        return static_cast<win::HPALETTE>(win::GetCurrentObject(surface.DC(), win::OBJ_PAL));
    };
    const win::HPALETTE before = own();
    ASSERT_NE(before, light);

    const win::RECT box{5, 5, 65, 25};
    menu->selected.clear();  // what the menu's own painting filled
    painter.DrawExpandButtonBackground(menu, surface.DC(), true, box);
    EXPECT_EQ(menu->selected, std::vector<win::HPALETTE>{light}) << "the inside is filled with the palette selected";
    EXPECT_EQ(own(), before);
    // The palette changes no colour on this display: the box is the raised edge around the light brush.
    testsupport::Surface expected(120, 60, kBackdrop);
    win::RECT edge = box;
    win::DrawEdge(expected.DC(), &edge, win::BDR_RAISEDINNER, win::BF_RECT);
    Fill(expected.DC(), {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, BrushColor(menu->LightBrush()));
    std::string where;
    EXPECT_EQ(surface.Differences(expected, &where), 0) << where;

    menu->selected.clear();
    menu->failFill = true;
    EXPECT_THROW(painter.DrawExpandButtonBackground(menu, surface.DC(), true, box), std::runtime_error);
    EXPECT_EQ(menu->selected, std::vector<win::HPALETTE>{light});
    EXPECT_EQ(own(), before) << "a failed drawing puts the DC's palette back";
    menu->failFill = false;

    // The whole button: the menu's background first, without the light palette, then the hot box with it.
    const win::RECT area = menu->ClientRect();
    const win::RECT button{area.left + 2, area.bottom - menu->MarkSize() - 2, area.right - 2, area.bottom - 2};
    for (const bool hot : {false, true}) {
        menu->selected.clear();
        menu->GetCanvas()->PushClipRegion();
        painter.DrawSubMenuExpandButton(menu, button, hot);
        menu->GetCanvas()->PopClipRegion();
        ASSERT_EQ(menu->selected.size(), hot ? 2u : 1u) << hot;
        EXPECT_NE(menu->selected[0], light) << hot;
        if (hot) {
            EXPECT_EQ(menu->selected[1], light);
        }
    }
}

using PersonalisedMenuTest = SubMenuTest;

// A collapsed personalised menu paints its expand button at the bottom on its own.
TEST_F(PersonalisedMenuTest, ACollapsedMenuShowsTheChevronsOfItsExpandButton)
{
    bars::TuxBarSubMenuControl* menu = ShowPersonalisedMenu(true, false);
    ASSERT_TRUE(menu->IsMarkVisible()) << "the menu is collapsed";
    win::RECT mark{};
    menu->GetMarkRect(mark);
    const int n = (menu->MarkSize() - 6) / 2;
    ASSERT_GT(n, 0);
    const int x = (mark.left + mark.right - n - 1) / 2;
    const int top = mark.top + (mark.bottom - mark.top - 2 * n) / 2;
    const win::COLORREF text = win::GetSysColor(win::COLOR_BTNTEXT);
    for (const int row : {top, top + n}) {
        EXPECT_EQ(win::TestDriver::PixelAt(menu->Handle(), x, row), text) << row;
        EXPECT_EQ(win::TestDriver::PixelAt(menu->Handle(), x + n / 2, row + n / 2), text) << row;
        EXPECT_EQ(win::TestDriver::PixelAt(menu->Handle(), x + n, row), text) << row;
    }
}

TEST_F(ExpandButtonTest, TheOffice2003ExpandButtonShowsTheExpandPictureInASquareCentredInIt)
{
    MakeManagedForm(300, 200);
    bars::TuxBarOffice11Painter painter;
    FillingSubMenu* menu = MakeMenu(&painter);
    gui::TBitmap* picture = controls::uxOffice11SubMenuExpandBitmap();
    ASSERT_NE(picture, nullptr);
    const win::RECT rect{4, 50, 104, 66};
    testsupport::Surface drawn(120, 80, kBackdrop);
    painter.DrawExpandChevrons(menu, drawn.DC(), false, rect);
    const int side = 14;
    const int left = (rect.left + rect.right - side) / 2;
    testsupport::Surface expected(120, 80, kBackdrop);
    bars::uxBarDrawBitmapInRect(expected.DC(), {left, rect.top + 1, left + side, rect.top + 1 + side}, picture, true);
    std::string where;
    EXPECT_EQ(drawn.Differences(expected, &where), 0) << where;
    EXPECT_GT(drawn.Differences(testsupport::Surface(120, 80, kBackdrop)), 0) << "the picture shows";
}

}  // namespace
}  // namespace barstest

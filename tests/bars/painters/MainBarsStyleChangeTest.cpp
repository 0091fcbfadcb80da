// The main window's bars in every style, the style changed while the window shows, as a program changes
// it. Each title of the main menu bar shows its text, and nothing but its text, on the bar's background
// (in the Office 2003 style the dock's, which the main menu bar keeps), also after the pointer rested on
// it and left; and every pixel of both bars' windows, frame and grip included, is painted anew. A bar's
// window is never erased, so whatever a paint leaves out shows what was there: the fresh buffer's black,
// the darker face of a title that was under the pointer, the texts and grips of the style before.

#include "tests/bars/support/MainBarsFixture.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"

#include "controls/graphics/clTextFitting.h"
#include "controls/painters/uxOffice11Colors.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/Paint.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace barstest {
namespace {

class MainBarsStyleChangeTest : public MainBarsFixture {
protected:
    // The program's skins are loaded, as the program loads them: the bars start in the skin "Black".
    void BeforeStart() override {}

    // What a title's place shows: its pixels, and the box of those that are not the bar's background.
    struct Place {
        win::RECT bounds{};
        std::vector<win::COLORREF> pixels;
        win::RECT ink{};
        std::string offBackground;  // the first pixel outside the ink box that is not the background
    };

    // The pixels of the title's place and of the bar's background there: the background as the bar's
    // background routine paints its client where no item stands.
    Place Read(int index) const
    {
        Place place;
        place.bounds = mainMenu->ItemLinks()->At(index)->Control()->ViewInfo().Bounds;
        const win::RECT client = mainMenu->ClientRect();
        testsupport::Surface background(client.right, client.bottom, win::RGB(1, 2, 3));
        mainMenu->FillBackground(background.DC(), client, false, gui::clNone, mainMenu->DefaultBarBrush());
        const win::RECT& b = place.bounds;
        place.ink = {b.right, b.bottom, b.left, b.top};
        for (int y = b.top; y < b.bottom; ++y) {
            for (int x = b.left; x < b.right; ++x) {
                const win::COLORREF shown = win::TestDriver::PixelAt(mainMenu->Handle(), x, y);
                place.pixels.push_back(shown);
                if (shown != win::GetPixel(background.DC(), x, y)) {
                    place.ink = {std::min(place.ink.left, x), std::min(place.ink.top, y),
                                 std::max(place.ink.right, x + 1), std::max(place.ink.bottom, y + 1)};
                }
            }
        }
        return place;
    }

    // The title's text measured in the bar's font, without its accelerator mark.
    win::SIZE TextSize(int index) const
    {
        std::string text = mainMenu->ItemLinks()->At(index)->Item()->Caption();
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        return controls::clMeasureTextInFont(mainMenu->Font(), text);
    }

    // Each title shows its text, as wide as the text and no higher than a line, and around it the bar's
    // background alone.
    void ExpectTitlesShowTheirTextOnTheBackground(const char* when)
    {
        SCOPED_TRACE(when);
        for (int i = 0; i < mainMenu->ItemLinks()->Count(); ++i) {
            SCOPED_TRACE(mainMenu->ItemLinks()->At(i)->Item()->Caption());
            const Place place = Read(i);
            const win::SIZE text = TextSize(i);
            ASSERT_LT(place.ink.left, place.ink.right) << "the title shows no text";
            EXPECT_NEAR(place.ink.right - place.ink.left, text.cx, 2) << "the text's width";
            EXPECT_LE(place.ink.bottom - place.ink.top, text.cy + 1) << "one line of text";
        }
    }

    // The title places as they show now.
    std::vector<std::vector<win::COLORREF>> Titles() const
    {
        std::vector<std::vector<win::COLORREF>> titles;
        for (int i = 0; i < mainMenu->ItemLinks()->Count(); ++i) {
            titles.push_back(Read(i).pixels);
        }
        return titles;
    }
};

// The styles in the order a program changes to them: the skin the bars start in, each other style after
// the one before, and back.
const struct {
    bars::TuxBarManagerStyle style;
    const char* name;
} kStyles[] = {
    {bars::bmsUseLookAndFeel, "the skin"}, {bars::bmsStandard, "standard"},   {bars::bmsEnhanced, "enhanced"},
    {bars::bmsFlat, "flat"},               {bars::bmsXP, "XP"},               {bars::bmsOffice11, "Office 2003"},
    {bars::bmsUseLookAndFeel, "the skin again"}, {bars::bmsOffice11, "Office 2003 after the skin"},
    {bars::bmsStandard, "standard after Office 2003"},
};

TEST_F(MainBarsStyleChangeTest, EachTitleShowsItsTextOnTheBarsBackgroundInEveryStyleAlsoAfterThePointerLeftIt)
{
    ASSERT_EQ(manager->Style(), bars::bmsUseLookAndFeel);
    for (const auto& s : kStyles) {
        SCOPED_TRACE(s.name);
        manager->SetStyle(s.style);
        driver.Pump();
        bars::TuxBarItemLinks* links = mainMenu->ItemLinks();
        ASSERT_EQ(links->Count(), 4);
        ExpectTitlesShowTheirTextOnTheBackground("at rest");
        const auto atRest = Titles();

        // The pointer rests on each title, then goes to the window below the bars.
        for (int i = 0; i < links->Count(); ++i) {
            const win::RECT place = links->At(i)->ItemRect();
            driver.MouseMove(mainMenu->Handle(), (place.left + place.right) / 2, (place.top + place.bottom) / 2);
            driver.Pump();
            ASSERT_EQ(mainMenu->GetSelectedControl(), links->At(i)->Control()) << "the pointer is on title " << i;
        }
        driver.MouseMove(window->Handle(), 500, 400);
        driver.AdvanceBy(100);  // the bar watches the pointer on a timer
        driver.Pump();
        ASSERT_EQ(mainMenu->GetSelectedControl(), nullptr) << "the pointer left the bar";
        ExpectTitlesShowTheirTextOnTheBackground("after the pointer left");
        EXPECT_TRUE(Titles() == atRest) << "the titles look as before the pointer came";
    }
}

// Both bars' windows, frame and grip included, are marked with a colour no style paints before each
// change of style: none of it is left afterwards.
TEST_F(MainBarsStyleChangeTest, NoPixelOfTheLookBeforeStaysOnTheBarsWindows)
{
    constexpr win::COLORREF kBefore = win::RGB(255, 0, 255);
    ASSERT_EQ(manager->Style(), kStyles[0].style);
    for (std::size_t change = 1; change < std::size(kStyles); ++change) {
        const auto& s = kStyles[change];
        SCOPED_TRACE(s.name);
        for (int i = 0; i < 2; ++i) {
            bars::TCustomuxBarControl* bar = manager->Bars()->GetBarAt(i)->GetBarControl();
            const win::HDC dc = win::GetWindowDC(bar->Handle());
            const win::HBRUSH mark = win::CreateSolidBrush(kBefore);
            const win::RECT whole{0, 0, bar->Width(), bar->Height()};
            win::FillRect(dc, &whole, mark);
            win::DeleteObject(mark);
            win::ReleaseDC(bar->Handle(), dc);
        }
        manager->SetStyle(s.style);
        driver.Pump();
        for (int i = 0; i < 2; ++i) {
            bars::TCustomuxBarControl* bar = manager->Bars()->GetBarAt(i)->GetBarControl();
            SCOPED_TRACE(manager->Bars()->GetBarAt(i)->Caption());
            // The window's pixels, read in its client's coordinates.
            win::POINT corner{};
            bar->ClientOriginInWindow(corner);
            int left = 0;
            std::string first;
            for (int y = -corner.y; y < bar->Height() - corner.y; ++y) {
                for (int x = -corner.x; x < bar->Width() - corner.x; ++x) {
                    if (win::TestDriver::PixelAt(bar->Handle(), x, y) == kBefore && left++ == 0) {
                        first = std::to_string(x + corner.x) + ", " + std::to_string(y + corner.y);
                    }
                }
            }
            EXPECT_EQ(left, 0) << "pixels left of the look before, the first at " << first << " of the window";
        }
    }
}

// The Office 2003 main menu bar keeps the dock's background, whose gradient runs across the dock from
// left to right, where a bordered toolbar has a gradient of its own running across the bar: beside the
// text of each title every column is one colour from top to bottom, the colour the dock paints there. Its
// grip, in the frame before its titles, is a run of dots as a toolbar's.
TEST_F(MainBarsStyleChangeTest, TheOffice2003MainMenuBarKeepsTheDocksBackgroundAndShowsItsGrip)
{
    manager->SetStyle(bars::bmsOffice11);
    driver.Pump();
    bars::TuxDockControl* dock = mainMenu->DockControl();
    ASSERT_NE(dock, nullptr);
    const win::RECT area = dock->ClientRect();
    testsupport::Surface docked(area.right, area.bottom, win::RGB(1, 2, 3));
    dock->PaintBackground(docked.DC(), area, gui::clNone, nullptr, area);
    ASSERT_NE(win::GetPixel(docked.DC(), 0, 0), win::GetPixel(docked.DC(), area.right - 1, 0)) << "a gradient";
    const win::POINT corner = mainMenu->ClientOrigin();
    const win::POINT dockCorner = dock->ClientOrigin();
    // The bar's client continues the dock's gradient a few pixels further along than its frame does, a
    // colour step at most.
    const auto near = [](win::COLORREF a, win::COLORREF b) {
        return std::abs(win::GetRValue(a) - win::GetRValue(b)) <= 1 &&
               std::abs(win::GetGValue(a) - win::GetGValue(b)) <= 1 &&
               std::abs(win::GetBValue(a) - win::GetBValue(b)) <= 1;
    };
    for (int i = 0; i < mainMenu->ItemLinks()->Count(); ++i) {
        const Place place = Read(i);
        // A column of the place left of the text and one right of it.
        for (const int x : {place.bounds.left + 1, place.bounds.right - 2}) {
            ASSERT_TRUE(x < place.ink.left || x >= place.ink.right) << "title " << i << " fills its place";
            const win::COLORREF top = win::TestDriver::PixelAt(mainMenu->Handle(), x, place.bounds.top);
            const win::COLORREF dockColor = win::GetPixel(docked.DC(), corner.x - dockCorner.x + x, 0);
            EXPECT_TRUE(near(top, dockColor)) << "title " << i << " at " << x << ": " << top << " on " << dockColor;
            for (int y = place.bounds.top; y < place.bounds.bottom; ++y) {
                EXPECT_EQ(win::TestDriver::PixelAt(mainMenu->Handle(), x, y), top)
                    << "title " << i << " at " << x << ", " << y;
            }
        }
    }

    // The dots' dark squares, two pixels a side, in the frame's band before the client.
    win::POINT client{};
    mainMenu->ClientOriginInWindow(client);
    ASSERT_GT(client.x, 4) << "the frame holds the grip";
    const win::COLORREF dot = gui::ColorToRGB(controls::uxOffice11Color(10));
    int dark = 0;
    for (int y = -client.y; y < mainMenu->Height() - client.y; ++y) {
        for (int x = -client.x; x < 0; ++x) {
            dark += win::TestDriver::PixelAt(mainMenu->Handle(), x, y) == dot;
        }
    }
    EXPECT_GE(dark, 3 * 4) << "three dots or more";
    EXPECT_EQ(dark % 4, 0) << "whole dots";
}

}  // namespace
}  // namespace barstest

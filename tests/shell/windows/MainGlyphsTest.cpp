// The main window's command pictures as its stored data holds them: one 16 x 16 picture per command,
// each command pointing at its own, the large buttons' 32 x 32 pictures, and the menus and the toolbar
// drawing them.

#include "bars/model/items/uxBarLargeButton.h"
#include "bars/controls/uxBarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/wintypes/Types.h"
#include "tests/shell/windows/MainWindowFixture.h"
#include "tests/support/DrawingSurface.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mainwindowtest {
namespace {

using MainGlyphsTest = MainWindowTest;

// Every command of the menus and toolbar; the recent files show one picture between them.
const char* const kCommands[] = {
    "NewProject", "OpenProject", "SaveLargeButton", "SaveAsLargeButton1", "uxBarButton1",
    "PropertiesLargeButton1", "HIS1", "HIS2", "HIS3", "HIS4", "uxBarButton7", "FanApplication",
    "PumpApplication", "ActiveLargeButton1", "BtnCalc", "Formulas", "formulas2", "HelpLargeButton1",
    "btnHomePage", "uxBarButton2", "btnAboutUs",
};

bool RecentFile(const std::string& name) { return name.starts_with("HIS"); }

bars::TuxBarItemLink* LinkOf(bars::TuxBarItemLinks& links, const std::string& name)
{
    for (int i = 0; i < links.Count(); ++i) {
        if (links.At(i)->Item()->Name() == name)
            return links.At(i);
    }
    return nullptr;
}

gui::TCustomImageList& Images()
{
    auto* images = dynamic_cast<gui::TCustomImageList*>(shell::Forms().Form1->FindComponent("Images"));
    EXPECT_NE(images, nullptr);
    return *images;
}

// The picture's pixels, row by row.
std::vector<gui::TColor> Pixels(gui::TBitmap& picture)
{
    std::vector<gui::TColor> pixels;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            pixels.push_back(picture.Canvas()->Pixels(x, y));
    return pixels;
}

// The list's picture's pixels, white where it is transparent.
std::vector<gui::TColor> Pixels(gui::TCustomImageList& images, int index)
{
    gui::TBitmap picture;
    EXPECT_TRUE(images.GetBitmap(index, &picture));
    return Pixels(picture);
}

TEST_F(MainGlyphsTest, EachCommandShowsAPictureOfItsOwn)
{
    Create();
    gui::TCustomImageList& images = Images();
    EXPECT_EQ(images.Width(), 16);
    EXPECT_EQ(images.Height(), 16);
    std::map<int, std::string> shownBy;
    for (const char* name : kCommands) {
        SCOPED_TRACE(name);
        auto* item = dynamic_cast<bars::TuxBarButton*>(Main().FindComponent(name));
        ASSERT_NE(item, nullptr);
        const int index = item->ImageIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, images.Count());
        const auto [other, first] = shownBy.emplace(index, name);
        if (!first) {
            EXPECT_TRUE(RecentFile(name) && RecentFile(other->second)) << "shares a picture with " << other->second;
        }
    }
    // No picture is left without a command, none is blank, no two are alike.
    EXPECT_EQ(int(shownBy.size()), images.Count());
    const std::vector<gui::TColor> blank(16 * 16, gui::clWhite);
    std::set<std::vector<gui::TColor>> pictures;
    for (const auto& [index, name] : shownBy) {
        SCOPED_TRACE(name);
        const std::vector<gui::TColor> pixels = Pixels(images, index);
        EXPECT_NE(pixels, blank);
        EXPECT_TRUE(pictures.insert(pixels).second) << "a picture like another command's";
    }
    EXPECT_FALSE(Main().BarManager->HelpButtonGlyph()->Empty());
    EXPECT_EQ(Main().BarManager->HelpButtonGlyph()->Width(), 16);
}

TEST_F(MainGlyphsTest, TheFileMenuDrawsTheCommandPictures)
{
    StartQuietly();
    auto& file = dynamic_cast<bars::TuxBarSubItem&>(*Main().FindComponent("uxBarSubItem1"));
    bars::TuxBarItemLink* fileLink = LinkOf(*Main().BarManager->Bars()->GetBarAt(1)->ItemLinks(), "uxBarSubItem1");
    ASSERT_NE(fileLink, nullptr);
    bars::TCustomuxBarControl& menuBar = *fileLink->GetBarControl();
    const win::RECT title = fileLink->ItemRect();
    driver.Click(menuBar.Handle(), win::TestDriver::Button::Left, (title.left + title.right) / 2,
                 (title.top + title.bottom) / 2);
    driver.Pump();
    bars::TCustomuxBarControl* menu = file.ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr) << "the File menu did not open";
    const testsupport::Surface surface(menu->Width(), menu->Height(), 0);
    menu->PaintTo(surface.DC(), 0, 0);
    // The yellow of New Project's spark, which no other File command's picture has; the skin draws menu
    // pictures a little paler, so yellow is bright red and green with little blue.
    const auto yellow = [](win::COLORREF c) {
        return (c & 0xFF) > 235 && (c >> 8 & 0xFF) > 235 && (c >> 16 & 0xFF) < 128;
    };
    const auto sparks = [&](const char* name) {
        bars::TuxBarItemLink* link = LinkOf(*file.ItemLinks(), name);
        EXPECT_NE(link, nullptr) << name;
        const win::RECT row = link ? link->ItemRect() : win::RECT{};
        int count = 0;
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = row.left; x < row.right; ++x)
                count += yellow(win::GetPixel(surface.DC(), x, y));
        return count;
    };
    EXPECT_GT(sparks("NewProject"), 0);
    EXPECT_EQ(sparks("OpenProject"), 0) << "the yellow belongs to the menu, not to the picture";
}

// Each large button carries its command's picture drawn at 32 x 32, as the toolbar shows it at the large
// size, where a button draws no picture but a large one.
TEST_F(MainGlyphsTest, EachLargeButtonHoldsItsPictureAtTheLargeSize)
{
    Create();
    gui::TCustomImageList& images = Images();
    std::set<std::vector<gui::TColor>> pictures;
    int largeButtons = 0;
    for (const char* name : kCommands) {
        auto* button = dynamic_cast<bars::TuxBarLargeButton*>(Main().FindComponent(name));
        if (!button)
            continue;
        SCOPED_TRACE(name);
        ++largeButtons;
        gui::TBitmap& large = *button->LargeGlyph();
        ASSERT_EQ(large.Width(), 32);
        ASSERT_EQ(large.Height(), 32);
        // The bars take a glyph's bottom-left pixel for the colour they leave out.
        EXPECT_EQ(large.Canvas()->Pixels(0, 31), gui::clFuchsia);
        const std::vector<gui::TColor> pixels = Pixels(large);
        std::set<gui::TColor> largeColours(pixels.begin(), pixels.end());
        largeColours.erase(gui::clFuchsia);
        EXPECT_TRUE(pictures.insert(pixels).second) << "a picture like another large button's";
        // The menu picture drawn larger: the same colours (the list shows its transparent part white).
        const std::vector<gui::TColor> small = Pixels(images, button->ImageIndex());
        std::set<gui::TColor> smallColours(small.begin(), small.end());
        smallColours.erase(gui::clWhite);
        largeColours.erase(gui::clWhite);
        EXPECT_EQ(largeColours, smallColours);
    }
    EXPECT_EQ(largeButtons, 7);
}

// Where picture stands in the drawn bar, pixel for pixel, searched within the item's rectangle.
std::optional<win::POINT> PictureAt(const testsupport::Surface& surface, const win::RECT& item, gui::TBitmap& picture)
{
    const gui::TColor leftOut = picture.Canvas()->Pixels(0, picture.Height() - 1);
    for (int top = item.top; top + picture.Height() <= item.bottom; ++top) {
        for (int left = item.left; left + picture.Width() <= item.right; ++left) {
            bool all = true;
            for (int y = 0; all && y < picture.Height(); ++y) {
                for (int x = 0; all && x < picture.Width(); ++x) {
                    const gui::TColor colour = picture.Canvas()->Pixels(x, y);
                    all = colour == leftOut || win::GetPixel(surface.DC(), left + x, top + y) == win::COLORREF(colour);
                }
            }
            if (all)
                return win::POINT{left, top};
        }
    }
    return std::nullopt;
}

// Whether picture is drawn at place with its colours changed, as the skin pales an idle button's: each of
// its colours drawn everywhere as one same colour, and not all of them as one (a bare background there
// varies row by row under one colour of the picture, or is one colour under all).
bool ShowsChangedPicture(const testsupport::Surface& surface, win::POINT place, gui::TBitmap& picture)
{
    const gui::TColor leftOut = picture.Canvas()->Pixels(0, picture.Height() - 1);
    std::map<gui::TColor, win::COLORREF> drawnAs;
    std::set<win::COLORREF> drawn;
    bool changed = false;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const gui::TColor colour = picture.Canvas()->Pixels(x, y);
            if (colour == leftOut)
                continue;
            const win::COLORREF pixel = win::GetPixel(surface.DC(), place.x + x, place.y + y);
            if (drawnAs.emplace(colour, pixel).first->second != pixel)
                return false;
            drawn.insert(pixel);
            changed = changed || pixel != win::COLORREF(colour);
        }
    }
    return changed && drawn.size() > 1;
}

// The toolbar's four large buttons show their pictures: under the mouse in their own colours, away from
// it paled by the skin in the same place, not as a bare caption.
TEST_F(MainGlyphsTest, TheToolbarsLargeButtonsDrawTheirPictures)
{
    StartQuietly();
    bars::TuxBarItemLinks& links = *Main().BarManager->Bars()->GetBarAt(0)->ItemLinks();
    ASSERT_EQ(links.Count(), 4);
    bars::TCustomuxBarControl& toolbar = *links.At(0)->GetBarControl();
    for (int i = 0; i < links.Count(); ++i) {
        auto& button = dynamic_cast<bars::TuxBarLargeButton&>(*links.At(i)->Item());
        SCOPED_TRACE(button.Name());
        gui::TBitmap& picture = *button.LargeGlyph();
        ASSERT_EQ(picture.Width(), 32);
        const win::RECT item = links.At(i)->ItemRect();
        const testsupport::Surface idle(toolbar.Width(), toolbar.Height(), 0);
        toolbar.PaintTo(idle.DC(), 0, 0);
        driver.MouseMove(toolbar.Handle(), (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        driver.Pump();
        const testsupport::Surface hot(toolbar.Width(), toolbar.Height(), 0);
        toolbar.PaintTo(hot.DC(), 0, 0);
        const std::optional<win::POINT> place = PictureAt(hot, item, picture);
        ASSERT_TRUE(place) << "no picture under the mouse";
        EXPECT_TRUE(ShowsChangedPicture(idle, *place, picture)) << "no paled picture away from the mouse";
    }
}

}  // namespace
}  // namespace mainwindowtest

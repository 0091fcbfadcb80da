// The main window's command pictures as its stored data holds them: one 16 x 16 picture per command,
// each command pointing at its own, and the menus drawing them.

#include "bars/uxBarButtonItems.h"
#include "bars/uxBarControl.h"
#include "bars/uxBarItemLinks.h"
#include "bars/uxBarManager.h"
#include "bars/uxBarSubItems.h"
#include "bars/uxBars.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/ImageList.h"
#include "tests/shell/windows/MainWindowFixture.h"
#include "tests/support/DrawingSurface.h"

#include <map>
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

// The picture's pixels, white where it is transparent.
std::vector<gui::TColor> Pixels(gui::TCustomImageList& images, int index)
{
    gui::TBitmap picture;
    EXPECT_TRUE(images.GetBitmap(index, &picture));
    std::vector<gui::TColor> pixels;
    for (int y = 0; y < images.Height(); ++y)
        for (int x = 0; x < images.Width(); ++x)
            pixels.push_back(picture.Canvas()->Pixels(x, y));
    return pixels;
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

// The toolbar's large buttons take their pictures from large images, which the window has none of: its
// command pictures show where the buttons are drawn small, in the menus.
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

}  // namespace
}  // namespace mainwindowtest

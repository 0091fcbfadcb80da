// Popup menu links and the manager's other small parts: a linked control's context menu (keyboard or
// mouse) reaching the link's action and popping the menu at the control's point, controls outside the
// manager's window refused, the control given back its own handling; the backgrounds; and the image
// options with their glyph size, the lists that go and the options that assigning leaves alone.

#include "bars/controls/uxBarPainter.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/drawing/uxBarImageOptions.h"
#include "bars/model/drawing/uxBarPainterStyles.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "tests/bars/ItemTestSupport.h"

#include "platform/gui/controls/Panel.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/wintypes/Messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace barstest {
namespace {

struct Action {
    int x;
    int y;
    bool byMouse;
};

class ActionLog {
public:
    void Act(bars::TuxBarPopupMenuLink*, int& x, int& y, bool clickedByMouse, bool& allowPopup)
    {
        actions.push_back({x, y, clickedByMouse});
        allowPopup = allowPopup && allow;
    }
    void ContextPopup(classes::TObject*, win::POINT, bool&) { ++ownHandler; }

    std::vector<Action> actions;
    bool allow = true;
    int ownHandler = 0;
};

class BarPopupMenuLinksTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        panel = new gui::TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(20, 30, 100, 60);
        menu = new TestPopupMenu(form);
        link = manager->PopupMenuLinks()->Add();
        link->SetControl(panel);
        link->SetPopupMenu(menu);
        link->OnAction = bars::TuxBarPopupMenuLinkActionEvent::Of<&ActionLog::Act>(&log);
        panel->OnContextPopup = gui::TContextPopupEvent::Of<&ActionLog::ContextPopup>(&log);
        driver.Pump();
    }

    gui::TPanel* panel = nullptr;
    TestPopupMenu* menu = nullptr;
    bars::TuxBarPopupMenuLink* link = nullptr;
    ActionLog log;
};

TEST_F(BarPopupMenuLinksTest, AKeyboardContextMenuPopsAtTheControlsPoint)
{
    panel->Perform(win::WM_CONTEXTMENU, win::WPARAM(panel->Handle()), win::MAKELPARAM(win::WORD(0xFFFF), win::WORD(0xFFFF)));
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_EQ(log.actions[0].x, -1);
    EXPECT_EQ(log.actions[0].y, -1);
    EXPECT_FALSE(log.actions[0].byMouse);
    // The control's own handler ran first, and has its place back.
    EXPECT_EQ(log.ownHandler, 1);
    EXPECT_EQ(panel->OnContextPopup, gui::TContextPopupEvent::Of<&ActionLog::ContextPopup>(&log));
    ASSERT_EQ(menu->poppedAt.size(), 1u);
    const win::POINT expected = panel->ClientToScreen({-1, -1});
    EXPECT_EQ(menu->poppedAt[0].x, expected.x);
    EXPECT_EQ(menu->poppedAt[0].y, expected.y);
}

TEST_F(BarPopupMenuLinksTest, AMouseContextMenuPopsUnlessTheActionRefuses)
{
    const win::POINT screen = panel->ClientToScreen({10, 12});
    panel->Perform(win::WM_CONTEXTMENU, win::WPARAM(panel->Handle()), win::MAKELPARAM(win::WORD(screen.x), win::WORD(screen.y)));
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_TRUE(log.actions[0].byMouse);
    EXPECT_EQ(log.actions[0].x, 10);
    EXPECT_EQ(log.actions[0].y, 12);
    ASSERT_EQ(menu->poppedAt.size(), 1u);
    EXPECT_EQ(menu->poppedAt[0].x, screen.x);
    log.allow = false;
    panel->Perform(win::WM_CONTEXTMENU, win::WPARAM(panel->Handle()), win::MAKELPARAM(win::WORD(screen.x), win::WORD(screen.y)));
    EXPECT_EQ(menu->poppedAt.size(), 1u);
}

TEST_F(BarPopupMenuLinksTest, ALinkLetsGoOfItsControlAndRefusesStrangers)
{
    auto* stranger = new gui::TForm(nullptr);
    auto* elsewhere = new gui::TPanel(stranger);
    elsewhere->SetParent(stranger);
    link->SetControl(elsewhere);
    EXPECT_EQ(link->Control(), nullptr);
    delete stranger;
    link->SetControl(panel);
    // Freeing the link gives the control its own window handling back.
    delete link;
    panel->Perform(win::WM_CONTEXTMENU, win::WPARAM(panel->Handle()), win::MAKELPARAM(win::WORD(0xFFFF), win::WORD(0xFFFF)));
    EXPECT_TRUE(log.actions.empty());
    EXPECT_TRUE(menu->poppedAt.empty());
}

TEST_F(BarPopupMenuLinksTest, ComponentsThatGoLeaveTheLinks)
{
    delete menu;
    EXPECT_EQ(link->PopupMenu(), nullptr);
    delete panel;
    EXPECT_EQ(link->Control(), nullptr);
}

TEST_F(BarPopupMenuLinksTest, AShortcutOfALinkedControlReachesItsMenusLinks)
{
    auto* item = new bars::TuxBarButton(form);
    item->SetShortCut(gui::scCtrl | 'P');
    menu->links.Add(item);
    EXPECT_TRUE(manager->PopupMenuLinks()->ExecuteShortCut(panel, gui::scCtrl | 'P'));
    ASSERT_EQ(log.actions.size(), 1u);
    EXPECT_FALSE(log.actions[0].byMouse);
    EXPECT_EQ(menu->links.offered.size(), 1u);
    log.allow = false;
    EXPECT_FALSE(manager->PopupMenuLinks()->ExecuteShortCut(panel, gui::scCtrl | 'P'));
    EXPECT_FALSE(manager->PopupMenuLinks()->ExecuteShortCut(form, gui::scCtrl | 'P'));
}

TEST_F(BarPopupMenuLinksTest, APopupMenuTakesTheManagersNewFontUnlessItHasItsOwn)
{
    auto* shared = new bars::TuxBarPopupMenu(form);
    auto* own = new bars::TuxBarPopupMenu(form);
    own->Font()->SetName("Verdana");
    ASSERT_TRUE(own->UseOwnFont());
    manager->Font()->SetName("Courier New");
    EXPECT_EQ(shared->Font()->Name(), "Courier New");
    EXPECT_FALSE(shared->UseOwnFont());
    EXPECT_EQ(own->Font()->Name(), "Verdana");
}

// The enhanced style's painter, counting the painters made of it.
class CountingPainter : public bars::TuxBarPainter {
public:
    std::unique_ptr<bars::TuxBarPainter> Create(controls::TclCustomLookAndFeelPainterClass) const override
    {
        ++made;
        return std::make_unique<CountingPainter>();
    }
    static inline int made = 0;
};

TEST_F(BarPopupMenuLinksTest, ASubMenuBackgroundChangeRepaintsNothing)
{
    // Painters are counted, not compared: a new painter may take the place of the one freed.
    const CountingPainter counting;
    const bars::TuxBarPainterClass enhanced = bars::uxBarStylePainterClass(bars::TuxBarPainterStyle::Enhanced);
    bars::uxBarSetStylePainterClass(bars::TuxBarPainterStyle::Enhanced, &counting);
    manager->SetStyle(bars::bmsEnhanced);
    manager->StyleChanged();
    const int made = CountingPainter::made;
    gui::TBitmap picture;
    picture.SetSize(4, 4);
    manager->Backgrounds()->SetSubMenu(&picture);
    EXPECT_EQ(CountingPainter::made, made);
    EXPECT_EQ(manager->Backgrounds()->SubMenu()->Width(), 4);
    // The bars' own background re-applies the style, which makes the painter anew.
    manager->Backgrounds()->SetBar(&picture);
    EXPECT_EQ(CountingPainter::made, made + 1);
    bars::uxBarSetStylePainterClass(bars::TuxBarPainterStyle::Enhanced, enhanced);
    manager->StyleChanged();
}

using BarImageOptionsTest = ItemTest;

// A list of one 16 x 16 picture, owned by the owner given (none: a list of the program's own).
gui::TImageList* OnePictureList(classes::TComponent* owner)
{
    auto* images = new gui::TImageList(owner);
    images->SetWidth(16);
    images->SetHeight(16);
    gui::TBitmap picture;
    picture.SetSize(16, 16);
    images->Add(&picture, nullptr);
    return images;
}

TEST_F(BarImageOptionsTest, TheGlyphSizeFollowsTheLargeIcons)
{
    auto* large = new gui::TImageList(form);
    large->SetWidth(24);
    large->SetHeight(24);
    const struct {
        bool largeIcons;
        bool useLargeImages;
        gui::TCustomImageList* largeImages;
        int size;
    } cases[] = {
        {false, false, nullptr, 16},
        {true, false, nullptr, 32},
        {true, true, nullptr, 32},
        {true, true, large, 24},
        {false, true, large, 16},
    };
    for (const auto& c : cases) {
        manager->SetLargeImages(c.largeImages);
        manager->SetUseLargeImagesForLargeIcons(c.useLargeImages);
        manager->SetLargeIcons(c.largeIcons);
        EXPECT_EQ(manager->ButtonGlyphSize(), c.size) << c.largeIcons << c.useLargeImages << (c.largeImages != nullptr);
    }
}

TEST_F(BarImageOptionsTest, AFreedListLeavesEveryPropertyAndTheItemsHearOfIt)
{
    auto* images = OnePictureList(form);
    manager->SetImages(images);
    manager->SetHotImages(images);
    bars::TuxBarItem* item = AddItem("Open", 0);
    item->SetImageIndex(0);
    EXPECT_TRUE(item->HasImageListGlyph());
    item->SetImageIndex(1000000);
    EXPECT_FALSE(item->HasImageListGlyph());
    item->SetImageIndex(0);
    delete images;
    EXPECT_EQ(manager->Images(), nullptr);
    EXPECT_EQ(manager->HotImages(), nullptr);
    EXPECT_FALSE(item->HasImageListGlyph());
}

// A list two properties hold stays watched while one of them lets go of it: freed, it leaves the other. The
// list lives apart from the manager's window (a shared list of the program's), which hears nothing of it.
TEST_F(BarImageOptionsTest, AListOnePropertyLetGoOfStillLeavesTheOtherWhenFreed)
{
    auto* images = OnePictureList(nullptr);
    manager->SetImages(images);
    manager->SetHotImages(images);
    manager->SetHotImages(nullptr);
    bars::TuxBarItem* item = AddItem("Open", 0);
    item->SetImageIndex(0);
    ASSERT_TRUE(item->HasImageListGlyph());
    delete images;
    EXPECT_EQ(manager->Images(), nullptr);
    EXPECT_FALSE(item->HasImageListGlyph()) << "the item looks at no freed list";
}

TEST_F(BarImageOptionsTest, AssigningLeavesTheGlyphCacheSetting)
{
    bars::TuxBarImageOptions other(manager);
    other.SetCacheGlyphs(false);
    other.SetLargeIcons(true);
    other.SetStretchGlyphs(false);
    manager->ImageOptions()->Assign(&other);
    EXPECT_TRUE(manager->ImageOptions()->CacheGlyphs());
    EXPECT_TRUE(manager->LargeIcons());
    EXPECT_FALSE(manager->StretchGlyphs());
}

}  // namespace
}  // namespace barstest

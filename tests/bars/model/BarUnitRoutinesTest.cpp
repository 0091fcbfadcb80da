// The unit routines the menus, the customising windows and the design selection lean on, on the main
// window's bars: the chain of open menus and the accessors between items, links and their controls, the
// popup window a control is hosted in, the selectable and link-owning objects, the manager's font, the
// root of the keyboard tree, the clip of a frame and the fields and links that are freed and cleared.

#include "tests/bars/support/MainBarsFixture.h"
#include "tests/bars/support/SurfaceCanvas.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/uxBarRoutines.h"
#include "bars/model/items/uxBarSubItems.h"
#include "controls/clObjectLinks.h"
#include "editors/container/clPopupWindow.h"

#include "platform/gui/controls/Panel.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// Runs the unit routines against a live main window whose bars come from the base fixture, so each
// answer is compared with a control, item or link reached through the objects' own accessors.
// Tests that need an open menu go through OpenMenu, which clicks a title and pumps the queue
// before it asks for the menu's control. Null arguments are passed beside real ones, since callers
// count on a null, a false or no effect in return. The chain of active menus and the provider hook
// are shared by the whole library, so TearDown resets both after each test.
class UnitRoutinesTest : public MainBarsFixture {
protected:
    // The hook and any open menu are undone before the base fixture takes its turn. A test that
    // stops at a failed ASSERT would otherwise leave ProvidedRoot or an open chain behind for the
    // tests after it.
    void TearDown() override
    {
        bars::uxBarRootAccessibleObjectProc = nullptr;
        bars::uxBarCloseActiveBarControls();
        MainBarsFixture::TearDown();
    }

    // Opens the title's menu with a click on its link and answers the menu's control.
    bars::TuxBarSubMenuControl* OpenMenu(const char* name)
    {
        // The click goes to the middle of the link's rectangle: one that runs from 10 to 50 is hit
        // at x = 30.
        const win::RECT rect = TitleLink(name)->ItemRect();
        driver.Click(mainMenu->Handle(), win::TestDriver::Button::Left, (rect.left + rect.right) / 2,
                     (rect.top + rect.bottom) / 2);
        // What the click queued has to be handled before the links are asked for their control.
        // The cast gives null when there is no control or one of another kind, so callers check
        // the answer before they use it.
        driver.Pump();
        return dynamic_cast<bars::TuxBarSubMenuControl*>(Title(name)->ItemLinks()->BarControl());
    }
    // Checks from left to right: null counts as not showing, and the handle is read only once one
    // is allocated.
    static bool Showing(bars::TCustomuxBarControl* control)
    {
        return control && control->HandleAllocated() && win::IsWindowVisible(control->Handle());
    }
};

// Looks along the chain from both ends while a menu is open, from the title's control on the bar
// and from an entry inside the menu, then closes everything with one call and asks the same global
// questions again.
TEST_F(UnitRoutinesTest, AnOpenMenuChainLeadsToItsMainMenuAndClosesAsAWhole)
{
    EXPECT_EQ(bars::uxBarTopParentToolbar(mainMenu), mainMenu) << "a toolbar is its own top";
    bars::uxBarCloseActiveBarControls();  // nothing is active: nothing happens

    bars::TuxBarSubMenuControl* menu = OpenMenu("uxBarSubItem1");
    // The lines below dereference the menu, so the test stops here if the click did not open it.
    ASSERT_TRUE(Showing(menu));
    EXPECT_EQ(bars::uxBarTopParentToolbar(menu), mainMenu);
    EXPECT_EQ(bars::uxBarItemControlOfLink(TitleLink("uxBarSubItem1")), TitleLink("uxBarSubItem1")->Control());
    EXPECT_NE(bars::uxBarItemControlOfLink(TitleLink("uxBarSubItem1")), nullptr) << "the title shows on the bar";
    EXPECT_EQ(bars::uxBarItemControlOfLink(nullptr), nullptr);
    bars::TuxBarItemControl* titleControl = TitleLink("uxBarSubItem1")->Control();
    EXPECT_EQ(bars::uxBarLinkOfItemControl(titleControl), TitleLink("uxBarSubItem1"));
    EXPECT_EQ(bars::uxBarItemOfItemControl(titleControl), Title("uxBarSubItem1"));
    EXPECT_EQ(bars::uxBarItemOfLink(TitleLink("uxBarSubItem1")), Title("uxBarSubItem1"));
    EXPECT_EQ(bars::uxBarLinkOfItemControl(nullptr), nullptr);
    EXPECT_EQ(bars::uxBarItemOfItemControl(nullptr), nullptr);
    EXPECT_EQ(bars::uxBarItemOfLink(nullptr), nullptr);
    // The entry sits in the drop-down, yet its parent is given as the main menu: the walk goes on
    // through the sub-menu to the bar at the top. The popup menu test shows what comes out when
    // there is no such bar.
    bars::TuxBarItemControl* entry = menu->ItemLinks()->At(0)->Control();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(bars::uxBarParentBarOrSubMenu(entry), mainMenu) << "a menu's entry leads to the bar it opened from";
    EXPECT_EQ(bars::uxBarParentBar(entry), mainMenu);
    EXPECT_EQ(bars::uxBarParentBar(titleControl), mainMenu);
    EXPECT_EQ(bars::uxBarParentBar(nullptr), nullptr);
    EXPECT_EQ(bars::uxBarManagerOfActiveBarControl(), manager);
    EXPECT_TRUE(bars::uxBarActiveBarControlEnabled());
    bars::uxBarRepaintItemControl(nullptr);  // nothing to repaint: nothing happens
    EXPECT_EQ(bars::uxBarHostPopupWindow(menu, true), nullptr) << "the chain ends in a form, not a popup window";
    EXPECT_FALSE(bars::uxBarAnyPopupMenuOpen()) << "a main menu's drop-down is no popup menu";

    bars::uxBarCloseActiveBarControls();
    driver.Pump();
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
    EXPECT_EQ(bars::uxBarManagerOfActiveBarControl(), nullptr);
    EXPECT_FALSE(bars::uxBarActiveBarControlEnabled());
    // The control is fetched again through the item, so the check does not rely on the earlier
    // pointer having outlived the close. Both the cast and Showing accept null.
    EXPECT_FALSE(Showing(dynamic_cast<bars::TCustomuxBarControl*>(Title("uxBarSubItem1")->ItemLinks()->BarControl())));
}

// A popup menu has no bar above it, so its drop-down is the top of its own chain. Routines that
// accept a sub-menu answer that drop-down, while those that want a toolbar or a bar answer null.
TEST_F(UnitRoutinesTest, APopupMenuIsOpenWhileItsDropDownShows)
{
    // The window is named as the owner, so the test does not delete the popup.
    auto* popup = new bars::TuxBarPopupMenu(window.get());
    popup->SetBarManager(manager);
    // One link is enough, but it is needed: the entry read with At(0) further down is this one.
    popup->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("NewProject")));
    EXPECT_FALSE(bars::uxBarAnyPopupMenuOpen());

    popup->PopupEx(150, 120, 0, 20, false, nullptr, false, nullptr);
    driver.Pump();
    ASSERT_TRUE(popup->PopupVisible());
    EXPECT_TRUE(bars::uxBarAnyPopupMenuOpen());
    // The menu's control and the entry's control are read only now that the drop-down shows.
    auto* menu = dynamic_cast<bars::TCustomuxBarControl*>(popup->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(bars::uxBarTopParentBar(menu), menu);
    EXPECT_EQ(bars::uxBarTopParentToolbar(menu), nullptr) << "a chain topped by a sub-menu has no toolbar";
    bars::TuxBarItemControl* entry = popup->ItemLinks()->At(0)->Control();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(bars::uxBarParentBarOrSubMenu(entry), menu);
    EXPECT_EQ(bars::uxBarParentBar(entry), nullptr) << "a chain topped by a sub-menu has no bar";

    bars::uxBarCloseActiveBarControls();
    driver.Pump();
    EXPECT_FALSE(popup->PopupVisible());
    EXPECT_FALSE(bars::uxBarAnyPopupMenuOpen());
}

// Two chains are built: popup, hosted, deeper, and window, onForm. Going up from deeper passes
// hosted and ends at the popup, which is the answer; going up from onForm ends at a form, so the
// answer is null. The popup itself is the top of its chain but does not host itself.
TEST_F(UnitRoutinesTest, AControlsHostPopupWindowIsTheTopWindowWhenItIsAPopupOtherThanItself)
{
    auto* popup = new editors::TclCustomPopupWindow(window.get());
    auto* hosted = new gui::TPanel(popup);
    hosted->SetParent(popup);
    auto* deeper = new gui::TPanel(popup);
    deeper->SetParent(hosted);
    // A child window cannot exist without its parent's window, so asking for the deepest handle
    // brings up the whole chain.
    deeper->HandleNeeded();
    auto* onForm = new gui::TPanel(window.get());
    onForm->SetParent(window.get());
    onForm->HandleNeeded();

    const struct {
        const char* what;
        gui::TWinControl* control;
        editors::TclCustomPopupWindow* host;
    } cases[] = {
        {"a panel in the popup", hosted, popup},
        {"a panel two levels down", deeper, popup},
        {"the popup itself", popup, nullptr},
        {"a panel on a form", onForm, nullptr},
        {"no control", nullptr, nullptr},
    };
    // None of these controls sits in a bar, so crossing to parent bars must make no difference and
    // both calls expect the same host.
    for (const auto& c : cases) {
        EXPECT_EQ(bars::uxBarHostPopupWindow(c.control, false), c.host) << c.what;
        EXPECT_EQ(bars::uxBarHostPopupWindow(c.control, true), c.host) << c.what << ", crossing to parent bars";
    }
    // The two panels name the popup as their owner and go with it, so the pointers in the table
    // are dead from here on.
    delete popup;
}

// The two questions are independent of each other: a bar is selectable and owns links, an item
// link is only selectable, and a sub-item or popup menu only owns links.
TEST_F(UnitRoutinesTest, BarsAndLinksAreSelectableAndOnlyTheyStayInACleanedListAndBarsSubItemsAndPopupMenusOwnLinks)
{
    auto* popup = new bars::TuxBarPopupMenu(window.get());
    bars::TuxBar* bar = manager->Bars()->GetBarAt(0);
    bars::TuxBarSubItem* title = Title("uxBarSubItem1");
    bars::TuxBarItemLink* link = TitleLink("uxBarSubItem1");
    // The links field carries two expectations: the exact links to be answered, and, by being null
    // or not, whether the object counts as an owner at all.
    const struct {
        const char* what;
        classes::TPersistent* object;
        bool selectable;
        bars::TuxBarItemLinks* links;
    } cases[] = {
        {"a bar", bar, true, bar->ItemLinks()},
        {"an item link", link, true, nullptr},
        {"a sub-item", title, false, title->ItemLinks()},
        {"a popup menu", popup, false, popup->ItemLinks()},
        {"a button", window->FindComponent("NewProject"), false, nullptr},
        {"the manager", manager, false, nullptr},
        {"the window", window.get(), false, nullptr},
        {"nothing", nullptr, false, nullptr},
    };
    std::vector<classes::TPersistent*> list;
    std::vector<classes::TPersistent*> selectable;
    for (const auto& c : cases) {
        EXPECT_EQ(bars::uxBarIsSelectableItem(c.object), c.selectable) << c.what;
        EXPECT_EQ(bars::uxBarSelectableItemOf(c.object) != nullptr, c.selectable) << c.what;
        // A round trip from the object to its selectable side and back has to end at the same
        // instance. For the other cases the inner call gives null, which the outer one must
        // accept.
        EXPECT_EQ(bars::uxBarSelectableItemInstance(bars::uxBarSelectableItemOf(c.object)), c.selectable ? c.object : nullptr)
            << c.what;
        EXPECT_EQ(bars::uxBarLinksOwnerOf(c.object) != nullptr, c.links != nullptr) << c.what;
        EXPECT_EQ(bars::uxBarLinksOfOwner(c.object), c.links) << c.what;
        list.push_back(c.object);
        if (c.selectable) {
            selectable.push_back(c.object);
        }
    }
    // All eight objects went in, the null one included, and the list is changed in place: only the
    // bar and the link are left, in that order.
    bars::uxBarCleanSelectableItems(list);
    EXPECT_EQ(list, selectable) << "the selectable ones stay, in their order";
}

// A field that is freed is cleared, and a weak link to the object names nothing once it went and is
// cleared when released.
TEST_F(UnitRoutinesTest, AFreedFieldAndAReleasedObjectLinkAreCleared)
{
    auto* button = new bars::TuxBarButton(window.get());
    controls::TclObjectLink* link = controls::clCreateObjectLink(button);
    EXPECT_EQ(bars::uxBarObjectOfLink(link), button);
    // The pointer variable itself is cleared, so it plays the part of a field here. The link is a
    // separate object that outlives the button and still has to be released on its own.
    bars::uxBarFreeObjectField(button);
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(bars::uxBarObjectOfLink(link), nullptr) << "the link learnt that its object went";
    bars::uxBarReleaseObjectLink(link);
    EXPECT_EQ(link, nullptr);
    bars::uxBarReleaseObjectLink(link);  // nothing left to release
    EXPECT_EQ(bars::uxBarObjectOfLink(nullptr), nullptr);
    bars::TuxBarButton* none = nullptr;
    bars::uxBarFreeObjectField(none);
    EXPECT_EQ(none, nullptr);
}

// The two sizes differ, 20 against 9, and the target is made bold, so copying the whole font
// instead of its name and charset would fail on the size.
TEST_F(UnitRoutinesTest, TheManagersFontGivesItsNameAndCharsetButNotItsSize)
{
    manager->Font()->SetName("Courier New");
    manager->Font()->SetCharset(161);
    manager->Font()->SetSize(20);
    gui::TFont font;
    font.SetName("Arial");
    font.SetSize(9);
    font.SetStyle(gui::TFontStyles(1 << gui::fsBold));

    // This comes before the real call, while the name is still Arial, so that any change can be
    // put down to the missing manager.
    bars::uxBarAssignManagerFont(&font, nullptr);
    EXPECT_EQ(font.Name(), "Arial") << "without a manager the font stays";

    bars::uxBarAssignManagerFont(&font, manager);
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Charset(), 161);
    EXPECT_EQ(font.Size(), 9);
    EXPECT_EQ(font.Style(), gui::TFontStyles(1 << gui::fsBold));
}

// The provider is a free function without state of its own, so the test sets its next answer here.
bars::IuxBarAccessibilityHelper* providedRoot = nullptr;
// Ignoring the window is what lets the test ask about a form that has no manager and still get an
// answer.
bars::IuxBarAccessibilityHelper* ProvidedRoot(win::HWND) { return providedRoot; }

TEST_F(UnitRoutinesTest, TheRootOfTheKeyboardTreeIsTheProvidersElseTheMainMenuBars)
{
    bars::IuxBarAccessibilityHelper* mainMenuHelper = mainMenu->IAccessibilityHelper();
    ASSERT_NE(mainMenuHelper, nullptr);
    EXPECT_EQ(bars::uxBarRootAccessibleObject(window->Handle()), mainMenuHelper);

    auto* other = new gui::TForm(window.get());
    other->HandleNeeded();
    EXPECT_EQ(bars::uxBarRootAccessibleObject(other->Handle()), nullptr) << "a window without a manager";

    bars::TuxBarItemControl* title = TitleLink("uxBarSubItem1")->Control();
    ASSERT_NE(title, nullptr);
    // A title's helper is used instead of the main menu's, so that the provider's answer can be
    // told from the default one.
    providedRoot = title->IAccessibilityHelper();
    bars::uxBarRootAccessibleObjectProc = &ProvidedRoot;
    EXPECT_EQ(bars::uxBarRootAccessibleObject(window->Handle()), providedRoot);
    EXPECT_EQ(bars::uxBarRootAccessibleObject(other->Handle()), providedRoot) << "the provider answers for any window";
    // A null from the provider is final and does not fall back to the main menu. The hook stays
    // installed until TearDown.
    providedRoot = nullptr;
    EXPECT_EQ(bars::uxBarRootAccessibleObject(window->Handle()), nullptr) << "the provider's nil stands";
}

// Right and bottom edges are exclusive, so the outer rectangle covers 2 to 17 and the inner one 5
// to 14. Column 17 therefore belongs to the frame and column 18 lies outside it.
TEST_F(UnitRoutinesTest, OnlyTheFrameBetweenTheTwoRectanglesLeavesTheClip)
{
    // A COLORREF holds blue, green and red from the high byte to the low one, so these are white
    // and pure red.
    constexpr win::COLORREF kGround = 0x00FFFFFF;
    constexpr win::COLORREF kPaint = 0x000000FF;
    testsupport::Surface surface(20, 20, kGround);
    {
        testsupport::SurfaceCanvas canvas(surface.DC());
        bars::uxBarExcludeFrameFromClip(&canvas, win::RECT{2, 2, 18, 18}, win::RECT{5, 5, 15, 15});
        // The fill covers the whole surface, so a pixel that still has the ground colour can only
        // have been kept out by the clip.
        const win::RECT all{0, 0, 20, 20};
        win::HBRUSH brush = win::CreateSolidBrush(kPaint);
        win::FillRect(surface.DC(), &all, brush);
        win::DeleteObject(brush);
        win::SelectClipRgn(surface.DC(), nullptr);  // pixels outside the clip cannot be read back
        canvas.Release();
    }
    const struct {
        int x, y;
        win::COLORREF color;
    } cases[] = {
        {0, 0, kPaint},   {1, 10, kPaint},  {19, 19, kPaint}, {18, 10, kPaint},  // outside the frame
        {2, 2, kGround},  {4, 10, kGround}, {10, 15, kGround}, {17, 17, kGround},  // the frame
        {5, 5, kPaint},   {10, 10, kPaint}, {14, 14, kPaint},                          // the content
    };
    const std::vector<win::COLORREF> pixels = surface.Pixels();
    for (const auto& c : cases) {
        // The pixels lie row by row, 20 to a row: the point (10, 15) is found at 15 * 20 + 10 =
        // 310.
        EXPECT_EQ(pixels[std::size_t(c.y * 20 + c.x)], c.color) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace barstest

#pragma once
// Menus of real sub-items and buttons on a form with a bar manager, on the virtual clock: a sub-item
// whose links are the given buttons, and menu windows of its links, either the real one or one whose
// content has a fixed size.

#include "tests/bars/BarsFixture.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"

#include "platform/win/WindowPos.h"

#include <string>
#include <vector>

namespace barstest {

// A menu whose items take a fixed room, so that its outer size is known beforehand.
class SizedMenu : public bars::TuxBarSubMenuControl {
public:
    SizedMenu(bars::TuxBarManager* manager, win::SIZE content) : TuxBarSubMenuControl(manager), content_(content) {}
    void GetContentSize(win::SIZE& size) override { size = content_; }

private:
    win::SIZE content_;
};

class SubMenuTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        MakeForm(400, 300);
        manager = new bars::TuxBarManager(form);
        subItem = new bars::TuxBarSubItem(form);
        subItem->SetCaption("Menu");
    }
    void TearDown() override
    {
        // A test that freed the form freed the sub-item and its menu with it.
        if (bars::TCustomuxBarControl* menu = form ? subItem->ItemLinks()->BarControl() : nullptr;
            menu && bars::uxBarControlExists(menu)) {
            delete menu;
        }
        BarsTest::TearDown();
    }

    // Buttons of the form linked into the sub-item, one per caption; "/" before a caption begins a group.
    void AddButtons(const std::vector<std::string>& captions)
    {
        for (const std::string& caption : captions) {
            auto* button = new bars::TuxBarButton(form);
            const bool group = !caption.empty() && caption[0] == '/';
            button->SetCaption(group ? caption.substr(1) : caption);
            bars::TuxBarItemLink* link = subItem->ItemLinks()->AddItemLink(button);
            link->SetBeginGroup(group);
            buttons.push_back(button);
        }
    }

    // The sub-item's own menu window, anchored at a screen point beside an owner of the given size.
    bars::TuxBarSubMenuControl* MakeMenu(win::POINT anchor, int ownerWidth = 0, int ownerHeight = 0)
    {
        auto* menu = static_cast<bars::TuxBarSubMenuControl*>(subItem->ItemLinks()->CreateBarControl());
        Prepare(menu, anchor, ownerWidth, ownerHeight);
        return menu;
    }

    // The sub-item's own menu, drawn by the base painter, shown at (10, 10).
    bars::TuxBarSubMenuControl* ShowMenu()
    {
        bars::TuxBarSubMenuControl* menu = MakeMenu({10, 10});
        menu->SetPainter(&basePainter);
        menu->Show();
        driver.Pump();
        return menu;
    }
    // A menu of the sub-item's links whose content is of the given size, drawn by the base painter.
    SizedMenu* MakeSizedMenu(win::SIZE content, win::POINT anchor, int ownerWidth = 0, int ownerHeight = 0)
    {
        auto* menu = new SizedMenu(manager, content);
        menu->SetItemLinks(subItem->ItemLinks());
        subItem->ItemLinks()->SetBarControl(menu);
        menu->SetPainter(&basePainter);
        Prepare(menu, anchor, ownerWidth, ownerHeight);
        return menu;
    }

    // Five entries of which "Two" and "Four" were used often enough to be recent, in a menu of the flat style
    // drawn by the base painter at (10, 10). Each call starts anew: the sub-item's links go, and menus are
    // no longer fully shown.
    bars::TuxBarSubMenuControl* ShowPersonalisedMenu(bool recentFirst, bool fullAfterDelay)
    {
        buttons.clear();
        subItem->ItemLinks()->Clear();
        bars::uxBarSetMenusFullyShown(false);
        manager->SetStyle(bars::bmsFlat);
        manager->SetShowFullMenusAfterDelay(fullAfterDelay);
        manager->SetMenusShowRecentItemsFirst(recentFirst);
        AddButtons({"One", "Two", "Three", "Four", "Five"});
        bars::TuxBarItemLinks* links = subItem->ItemLinks();
        for (int i : {3, 1}) {
            links->At(i)->MarkRecentlyUsed(false);
            links->At(i)->SetUseCount(20);
        }
        for (int i : {0, 2, 4}) {
            links->At(i)->SetUseCount(0);
        }
        return ShowMenu();
    }

    static win::RECT WindowRect(bars::TCustomuxBarControl* control)
    {
        win::RECT rect{};
        win::GetWindowRect(control->Handle(), &rect);
        return rect;
    }

    bars::TuxBarManager* manager = nullptr;
    bars::TuxBarSubItem* subItem = nullptr;
    std::vector<bars::TuxBarButton*> buttons;
    bars::TuxBarPainter basePainter;

private:
    static void Prepare(bars::TuxBarSubMenuControl* menu, win::POINT anchor, int ownerWidth, int ownerHeight)
    {
        menu->SetBounds(anchor.x, anchor.y, menu->Width(), menu->Height());
        menu->SetOwnerSize(ownerWidth, ownerHeight);
    }
};

}  // namespace barstest

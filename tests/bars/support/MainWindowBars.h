/*
 * Builds the model in code on a form the caller supplies, and turns it into text that can be
 * compared. The constructor sets up the manager and dock, makes the items, links the menus and
 * then adds the two bars. Links are resolved by name through the items map, so each item has to
 * exist before anything links to it. Menus() serves both the building and Describe(), which keeps
 * the two in step.
 */
#pragma once
// The main window's menus and toolbar as its stored data designs them: on the form "Form1" the manager
// "BarManager" with 25 items (the sub-items uxBarSubItem1, uxBarSubItem2, trTools, trHelp and 21 buttons)
// and the bars "Menubar" and "Rududo Dedaridod", docked at a test dock at the top. Describe() tells the
// model apart from any other as far as a stored layout keeps it.

#include "tests/bars/support/TestDocks.h"

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "controls/lookandfeel/clLookAndFeels.h"
#include "platform/gui/core/Form.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace barstest {

// Holds plain pointers and frees nothing: the manager and items are made with the form as their
// owner, so an object of this class is usable only as long as that form lives.
class MainWindowBars {
public:
    // A name in a menu list that starts with "/" begins a group.
    struct Menu {
        const char* subItem;
        std::vector<const char*> links;
    };

    explicit MainWindowBars(gui::TForm* form)
    {
        form->SetName("Form1");
        manager = new bars::TuxBarManager(form);
        manager->SetName("BarManager");
        manager->SetStyle(bars::bmsUseLookAndFeel);
        manager->LookAndFeel()->SetKind(controls::lfUltraFlat);
        manager->LookAndFeel()->SetNativeStyle(false);
        manager->SetRegistryPath("\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\");
        manager->SetStoreInRegistry(true);
        manager->SetUseFullReset(true);
        // The dock has to exist before the bars, because AddBar() hands it to each of them.
        dock = new TestDock(form, manager, bars::dsTop);
        dock->SetName("TopDock");
        manager->AddDockControl(dock);

        // Sub-items and buttons are both made before the first link. The menu uxBarSubItem1 alone
        // links eleven buttons, and these exist only after the second loop; linking earlier would
        // make the lookup in Link() throw.
        for (const Menu& menu : Menus()) {
            auto* subItem = new bars::TuxBarSubItem(form);
            subItem->SetName(menu.subItem);
            items[menu.subItem] = subItem;
        }
        for (const char* name : ButtonNames()) {
            auto* button = new bars::TuxBarButton(form);
            button->SetName(name);
            items[name] = button;
        }
        for (const Menu& menu : Menus()) {
            Link(SubItem(menu.subItem)->ItemLinks(), menu.links);
        }
        // These four stay linked in uxBarSubItem1 although hidden, so Describe() still lists them.
        // The names must be among ButtonNames(): the map's [] would insert a null item for an
        // unknown one, and the call would go through it.
        for (const char* recent : {"HIS1", "HIS2", "HIS3", "HIS4"}) {
            items[recent]->SetVisible(bars::ivNever);
        }

        // Made first, yet placed on row 1 at top 26, below the main menu on row 0 at top 0.
        // NewProject, OpenProject and SaveLargeButton are also in a menu, so each is one item with
        // two links; ActiveLargeButton1 is on this bar only.
        menubar = AddBar("Menubar", false, 1, 26, {"NewProject", "OpenProject", "SaveLargeButton", "ActiveLargeButton1"});
        menubar->SetAllowClose(false);
        mainMenu = AddBar("Rududo Dedaridod", true, 0, 0, {"uxBarSubItem1", "uxBarSubItem2", "trTools", "trHelp"});
    }

    // The order here is the order in which sub-items are made and in which Describe() prints the
    // menus. A name added to a list also has to be in ButtonNames(), there without the slash.
    static std::vector<Menu> Menus()
    {
        return {
            {"uxBarSubItem1",
             {"NewProject", "/OpenProject", "SaveLargeButton", "SaveAsLargeButton1", "/uxBarButton1",
              "/PropertiesLargeButton1", "/HIS1", "HIS2", "HIS3", "HIS4", "/uxBarButton7"}},
            {"uxBarSubItem2", {"FanApplication", "PumpApplication"}},
            {"trTools", {"BtnCalc", "/Formulas", "formulas2"}},
            {"trHelp", {"HelpLargeButton1", "/btnHomePage", "uxBarButton2", "/btnAboutUs"}},
        };
    }
    static std::vector<const char*> ButtonNames()
    {
        return {"NewProject",   "OpenProject",    "SaveLargeButton",  "SaveAsLargeButton1", "uxBarButton1",
                "PropertiesLargeButton1", "HIS1", "HIS2",             "HIS3",               "HIS4",
                "uxBarButton7", "FanApplication", "PumpApplication",  "ActiveLargeButton1", "BtnCalc",
                "Formulas",     "formulas2",      "HelpLargeButton1", "btnHomePage",        "uxBarButton2",
                "btnAboutUs"};
    }

    bars::TuxBarSubItem* SubItem(const std::string& name) const
    {
        // An unknown name throws std::out_of_range, while the name of a button, such as "HIS1",
        // gives null.
        return dynamic_cast<bars::TuxBarSubItem*>(items.at(name));
    }

    // Bars in order, each with its place and visibility, then its links; the sub-items' links after them.
    std::string Describe() const
    {
        std::ostringstream out;
        bars::TuxBars* all = manager->Bars();
        for (int i = 0; i < all->Count(); ++i) {
            bars::TuxBar* bar = all->GetBarAt(i);
            // A bar without a dock control prints "-" for the dock's name instead of going through
            // a null pointer.
            out << "bar '" << bar->Caption() << "' visible " << bar->Visible() << " style " << bar->DockingStyle()
                << " dock " << (bar->DockControl() ? bar->DockControl()->Name() : "-") << " row " << bar->Row()
                << " docked " << bar->DockedDockingStyle() << ' ' << bar->DockedLeft() << ',' << bar->DockedTop()
                << " float " << bar->FloatLeft() << ',' << bar->FloatTop() << ' ' << bar->FloatClientWidth() << 'x'
                << bar->FloatClientHeight() << " oneOnRow " << bar->OneOnRow() << '\n';
            DescribeLinks(out, bar->ItemLinks(), true);
        }
        // Walks Menus() and not the items map, which would sort by name and mix in the buttons. A
        // sub-item missing from Menus() is not described.
        for (const Menu& menu : Menus()) {
            out << "menu " << menu.subItem << '\n';
            DescribeLinks(out, SubItem(menu.subItem)->ItemLinks(), false);
        }
        return out.str();
    }

    bars::TuxBarManager* manager = nullptr;
    TestDock* dock = nullptr;
    // Despite its name this is the plain toolbar; the bar marked as main menu is the one below.
    bars::TuxBar* menubar = nullptr;
    bars::TuxBar* mainMenu = nullptr;
    // Keyed by component name, without the group slash; 4 sub-items and 21 buttons.
    std::map<std::string, bars::TuxBarItem*> items;

private:
    void Link(bars::TuxBarItemLinks* links, const std::vector<const char*>& names)
    {
        // Each name is copied into a std::string so the slash can be cut off: "/HIS1" finds the
        // item HIS1 and begins a group, "HIS2" is looked up as it stands and begins none.
        for (std::string name : names) {
            const bool group = name[0] == '/';
            bars::TuxBarItemLink* link = links->AddItemLink(items.at(group ? name.substr(1) : name));
            link->SetBeginGroup(group);
        }
    }

    bars::TuxBar* AddBar(const char* caption, bool mainMenu, int row, int dockedTop, const std::vector<const char*>& links)
    {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetCaption(caption);
        bar->SetOldName(caption);
        bar->SetNotDocking(bars::AllDockingStyles);
        bar->SetAllowQuickCustomizing(false);
        bar->SetUseRestSpace(true);
        bar->SetOneOnRow(true);
        // Both bars get the same floating place and size. They are docked below, but Describe()
        // prints these values, so changing them changes its text.
        bar->SetFloatLeft(724);
        bar->SetFloatTop(429);
        bar->SetFloatClientWidth(24);
        bar->SetFloatClientHeight(24);
        bar->SetDockedDockingStyle(bars::dsTop);
        bar->SetDockedLeft(0);
        bar->SetDockedTop(dockedTop);
        if (mainMenu) {
            bar->SetIsMainMenu(true);
            bar->SetWholeRow(true);
            bar->SetMultiLine(true);
        }
        bar->SetRow(row);
        Link(bar->ItemLinks(), links);
        // Docking and showing come last, so that any layout they set off finds the row, place and
        // links already set.
        bar->SetDockControl(dock);
        bar->SetVisible(true);
        return bar;
    }

    // Writes one line per link, in link order. With ofBar false the line leaves out button group,
    // position, view levels and visibility, so a difference in those goes unnoticed for a menu.
    static void DescribeLinks(std::ostringstream& out, bars::TuxBarItemLinks* links, bool ofBar)
    {
        for (int i = 0; i < links->Count(); ++i) {
            bars::TuxBarItemLink* link = links->At(i);
            // A link without an item prints "?". The casts to int make values print as numbers,
            // since a stream writes a byte-sized type as a character.
            out << "  " << (link->Item() ? link->Item()->Name() : "?") << " group " << link->OwnBeginGroup()
                << " user " << int(link->UserDefine()) << " '" << link->UserCaption() << "' "
                << link->UserPaintStyle() << ' ' << link->UserWidth();
            if (ofBar) {
                out << " buttonGroup " << int(link->ButtonGroup()) << " position " << link->Position() << " levels "
                    << int(link->ViewLevels()) << " visible " << link->Visible();
            }
            // Use counts are part of the text, so two models that are otherwise equal differ here
            // once an item was used in only one of them.
            out << " recent " << link->GetRecentIndex() << " uses " << link->UseCount() << '\n';
        }
    }
};

}  // namespace barstest

// Bars in stored window data: a manager's bars with their links and the heights of its edge docks written
// and read back alike, links bound to their items once the window has loaded, and the bars of older data
// read from the manager's own "Bars" list.

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarDockControl.h"
#include "bars/model/toolbars/uxBarCaptionButtons.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "tests/bars/BarsFixture.h"
#include "tests/editors/StoredText.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// The stored text names these item classes, and text can only name a class that the registry
// knows, so both are registered before a read. SetUp registers this array and TearDown unregisters
// the same one, which keeps the two in step when a class is added. From there each test turns text
// into a live form with Read, checks the bars through Manager, and in the round-trip tests writes
// the form back to text.
const classes::TClassInfo* const kBarClasses[] = {&bars::TuxBarButton::StaticClass(), &bars::TuxBarSubItem::StaticClass()};

// Two bars docked at the top, as the main window has them, over a menu and two buttons.
const char* const kBarsWindow = R"(object BarsForm: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  object BarManager: TuxBarManager
    DockControlHeights = (
      0
      0
      86
      0)
    object BarManagerBar2: TuxBar
      Caption = 'Rududo Dedaridod'
      DockedDockingStyle = dsTop
      DockedLeft = 0
      DockedTop = 0
      DockingStyle = dsTop
      FloatLeft = 724
      FloatTop = 429
      FloatClientWidth = 24
      FloatClientHeight = 24
      IsMainMenu = True
      ItemLinks = <
        item
          ItemName = 'uxBarSubItem1'
          Visible = True
        end>
      MultiLine = True
      NotDocking = [dsNone, dsLeft, dsTop, dsRight, dsBottom]
      OldName = 'Rududo Dedaridod'
      OneOnRow = True
      Row = 0
      UseOwnFont = False
      UseRestSpace = True
      Visible = True
      WholeRow = True
    end
    object BarManagerBar1: TuxBar
      AllowClose = False
      Caption = 'Menubar'
      DockedDockingStyle = dsTop
      DockedLeft = 0
      DockedTop = 26
      DockingStyle = dsTop
      FloatLeft = 724
      FloatTop = 429
      FloatClientWidth = 24
      FloatClientHeight = 24
      ItemLinks = <
        item
          ItemName = 'NewProject'
          Visible = True
        end
        item
          BeginGroup = True
          ItemName = 'OpenProject'
          UserCaption = 'Open'
          UserDefine = [udCaption]
          Visible = False
        end>
      NotDocking = [dsNone, dsLeft, dsTop, dsRight, dsBottom]
      OldName = 'Menubar'
      OneOnRow = True
      Row = 1
      UseOwnFont = False
      UseRestSpace = True
      Visible = True
      WholeRow = False
    end
    object uxBarSubItem1: TuxBarSubItem
      Caption = '&File'
      Category = 0
      ItemLinks = <
        item
          ItemName = 'OpenProject'
          Visible = True
        end>
    end
    object NewProject: TuxBarButton
      Caption = 'New Project'
      Category = 0
    end
    object OpenProject: TuxBarButton
      Caption = 'Open Project'
      Category = 0
    end
  end
end
)";

// Owns one form at a time, in stored. Bars, links and items that a test fetches belong to that
// form's object tree, so pointers to them end with the next Read or with TearDown.
class BarStoredBarsTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        for (const classes::TClassInfo* cls : kBarClasses) {
            classes::RegisterClass(*cls);
        }
    }
    void TearDown() override
    {
        // The form goes while its item classes are still registered and before the base fixture is
        // torn down. A test that read nothing leaves null here, and deleting null does nothing.
        delete stored;
        for (const classes::TClassInfo* cls : kBarClasses) {
            classes::UnRegisterClass(*cls);
        }
        BarsTest::TearDown();
    }

    gui::TForm* Read(const std::string& text)
    {
        // Frees the previous form, so a test can read several texts in a row, but must fetch its
        // manager, bars and items again after each one.
        delete stored;
        // Stored before the text is parsed: when reading throws, the half-loaded form still has an
        // owner and is freed by the next Read or by TearDown.
        stored = new gui::TForm(nullptr);
        editorstest::ReadStoredText(*stored, text);
        return stored;
    }
    // Looked up from the current form on each call rather than kept, so it follows every Read.
    bars::TuxBarManager* Manager() const { return bars::uxBarManagerOwnedBy(stored); }
    // Changes only the first occurrence, so the text to find must be long enough to single out its
    // place: "DockedTop = 26" meets the toolbar alone, while "DockedTop = 0" would meet the menu
    // bar.
    static std::string Replaced(const std::string& line, const std::string& by)
    {
        std::string text = kBarsWindow;
        const auto at = text.find(line);
        // Reports which text was not found. The check does not stop the function, and replace then
        // throws std::out_of_range for npos, so a stale search text cannot pass as an unchanged
        // window.
        EXPECT_NE(at, std::string::npos) << line;
        return text.replace(at, line.size(), by);
    }
    static std::vector<std::string> LinkedNames(const bars::TuxBarItemLinks* links)
    {
        std::vector<std::string> names;
        for (int i = 0; i < links->Count(); ++i) {
            // A link without an item keeps its place in the list as "(none)", so a comparison
            // shows both the number of links and which one is unbound.
            names.push_back(links->At(i)->Item() ? links->At(i)->Item()->Name() : std::string("(none)"));
        }
        return names;
    }

    gui::TForm* stored = nullptr;
};

TEST_F(BarStoredBarsTest, TheBarsLoadWithTheirPlacesAndTheirLinksBoundToTheItems)
{
    Read(kBarsWindow);
    bars::TuxBarManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Bars()->Count(), 2);
    bars::TuxBar* menu = manager->Bars()->GetBarAt(0);
    bars::TuxBar* toolbar = manager->Bars()->GetBarAt(1);
    EXPECT_EQ(menu->Caption(), "Rududo Dedaridod");
    EXPECT_TRUE(menu->IsMainMenu());
    EXPECT_EQ(manager->FindMainMenuBar(), menu);
    // Nothing in the stored text sets this; it comes from the bar having been loaded.
    EXPECT_TRUE(menu->Predefined());
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(menu->DockingStyle(), bars::dsTop);
    // Both bars list all five docking styles under NotDocking, which leaves no other place to
    // dock.
    EXPECT_FALSE(menu->CanChangeDocking());
    EXPECT_EQ(toolbar->Caption(), "Menubar");
    EXPECT_FALSE(toolbar->AllowClose());
    // Stops the test on null, because the control is dereferenced just below and again for the
    // dock heights.
    ASSERT_NE(toolbar->Control(), nullptr);
    EXPECT_EQ(toolbar->DockedTop(), toolbar->Control()->Top()) << "stored 26, then written back from its row's place";
    EXPECT_EQ(toolbar->FloatLeft(), 724);
    EXPECT_EQ(LinkedNames(toolbar->ItemLinks()), (std::vector<std::string>{"NewProject", "OpenProject"}));
    bars::TuxBarItemLink* open = toolbar->ItemLinks()->At(1);
    EXPECT_FALSE(open->Visible());
    EXPECT_TRUE(open->OwnBeginGroup());
    // The link's UserCaption, which udCaption in UserDefine brings into force, wins over the
    // item's own 'Open Project'.
    EXPECT_EQ(open->EffectiveCaption(), "Open");
    // Two links lead to OpenProject: one on the toolbar and one in the uxBarSubItem1 menu.
    EXPECT_EQ(open->Item()->LinkCount(), 2);
    auto* file = dynamic_cast<bars::TuxBarSubItem*>(stored->FindComponent("uxBarSubItem1"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(LinkedNames(file->ItemLinks()), std::vector<std::string>{"OpenProject"});
    // The stored heights stand until the docks take their rows' extents.
    EXPECT_EQ(manager->DockControlHeights(), (std::vector<int>{0, 0, int(toolbar->Control()->BoundsRect().bottom), 0}));
}

TEST_F(BarStoredBarsTest, AnItemStoredHiddenIsHiddenOnceTheWindowHasLoaded)
{
    Read(Replaced("      Caption = 'New Project'\n", "      Caption = 'New Project'\n      Visible = ivNever\n"));
    auto* item = dynamic_cast<bars::TuxBarItem*>(stored->FindComponent("NewProject"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Visible(), bars::ivNever);
    const bars::TuxBarItemLinks* links = Manager()->Bars()->GetBarAt(1)->ItemLinks();
    // The toolbar has two links and the hidden item takes one away. The OpenProject link still
    // counts although it is stored with Visible = False, so the count follows the item's
    // visibility here, not the link's.
    EXPECT_EQ(links->UsableLinkCount(), 1) << "its link shows nothing";
    EXPECT_NE(editorstest::WriteStoredText(*stored).find("Visible = ivNever"), std::string::npos);
}

// The items load after their manager, each taking its stored state then; the bars wait for the last of
// them and are built once. Whatever the items hold, nothing is left waiting and every bar shows its items.
TEST_F(BarStoredBarsTest, OnceTheLastItemHasLoadedTheBarsShowEveryItemAsStored)
{
    // The first and last toolbar items are hidden in turn, so an item's stored state is tried both
    // early and late in loading. With the last one hidden, one usable link remains but NewProject,
    // at link 0, still has its control.
    const struct {
        const char* name;
        std::string text;
        int usableToolbarLinks;
        bool newProjectShown;
    } cases[] = {
        {"as stored", kBarsWindow, 2, true},
        {"the first item hidden",
         Replaced("      Caption = 'New Project'\n", "      Caption = 'New Project'\n      Visible = ivNever\n"), 1, false},
        {"the last item hidden",
         Replaced("      Caption = 'Open Project'\n", "      Caption = 'Open Project'\n      Visible = ivNever\n"), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Read(c.text);
        bars::TuxBarManager* manager = Manager();
        EXPECT_FALSE(manager->IsUpdateLocked());
        bars::TuxBar* toolbar = manager->Bars()->GetBarAt(1);
        EXPECT_EQ(toolbar->ItemLinks()->UsableLinkCount(), c.usableToolbarLinks);
        ASSERT_NE(toolbar->Control(), nullptr);
        EXPECT_EQ(toolbar->ItemLinks()->At(0)->Control() != nullptr, c.newProjectShown)
            << "a shown item has its control on the bar";
        // Later changes reach the bars at once again.
        auto* added = dynamic_cast<bars::TuxBarItem*>(stored->FindComponent("NewProject"));
        // In the case where NewProject was stored hidden, this takes link 0 from no control to
        // having one, without another read.
        added->SetVisible(bars::ivAlways);
        EXPECT_NE(toolbar->ItemLinks()->At(0)->Control(), nullptr);
    }
}

TEST_F(BarStoredBarsTest, WhatLoadsIsWrittenAndReadAgainAlike)
{
    Read(kBarsWindow);
    const std::string first = editorstest::WriteStoredText(*stored);
    // Taken from the live dock, since the stored 86 does not survive loading. It has to be read
    // before the second Read frees this form.
    const int top = Manager()->Bars()->DefaultDockControl(bars::dsTop)->Height();
    EXPECT_GT(top, 0);
    // The top dock's height is the third of the four entries; the other three docks hold no bars
    // and stay at 0.
    EXPECT_NE(first.find("DockControlHeights = (\n      0\n      0\n      " + std::to_string(top) + "\n      0)"),
              std::string::npos)
        << first;
    Read(first);
    // Compared with the first written text and not with kBarsWindow, because loading recomputes
    // places and heights. What must hold is that a second round changes nothing more.
    EXPECT_EQ(editorstest::WriteStoredText(*stored), first);
    EXPECT_EQ(Manager()->Bars()->Count(), 2);
    EXPECT_EQ(LinkedNames(Manager()->Bars()->GetBarAt(1)->ItemLinks()),
              (std::vector<std::string>{"NewProject", "OpenProject"}));
}

// The toolbar stored in a row past the menu's is loaded into the row below it: rows made to reach a stored
// row that no bar fills go once the window has loaded, so what is written is what shows and reads alike.
TEST_F(BarStoredBarsTest, RowsNoBarFillsGoOnceTheWindowHasLoaded)
{
    // "Row = 1" leaves the text as it is and gives the result the other two must match. With the
    // menu in row 0, a toolbar stored in row 7 also ends in row 1, and the dock keeps two rows.
    for (const char* row : {"Row = 1", "Row = 2", "Row = 7"}) {
        SCOPED_TRACE(row);
        Read(Replaced("      Row = 1\n", std::string("      ") + row + "\n"));
        bars::TuxBar* toolbar = Manager()->Bars()->GetBarAt(1);
        EXPECT_EQ(toolbar->Row(), 1);
        EXPECT_EQ(Manager()->Bars()->DefaultDockControl(bars::dsTop)->GetRowCount(), 2);
        const std::string first = editorstest::WriteStoredText(*stored);
        EXPECT_NE(first.find("      Row = 1\n"), std::string::npos);
        Read(first);
        EXPECT_EQ(editorstest::WriteStoredText(*stored), first);
    }
}

TEST_F(BarStoredBarsTest, ABarsCaptionButtonsAreItsOwnAndStoredWithIt)
{
    Read(Replaced("      Caption = 'Menubar'\n", "      Caption = 'Menubar'\n"
                                                   "      CaptionButtons = <\n"
                                                   "        item\n"
                                                   "          Hint = 'Pin'\n"
                                                   "        end>\n"));
    bars::TuxBar* toolbar = Manager()->Bars()->GetBarAt(1);
    ASSERT_EQ(toolbar->CaptionButtons()->Count(), 1);
    // The collection points back at the bar that owns it.
    EXPECT_EQ(toolbar->CaptionButtons()->GetBar(), toolbar);
    EXPECT_EQ(toolbar->CaptionButtons()->GetButtonAt(0)->Hint(), "Pin");
    EXPECT_EQ(Manager()->Bars()->GetBarAt(0)->CaptionButtons()->Count(), 0);
    const std::string written = editorstest::WriteStoredText(*stored);
    EXPECT_NE(written.find("Hint = 'Pin'"), std::string::npos) << written;
    // Equal first and last positions mean the word occurs no more than once, and the hint found
    // above shows that the toolbar's collection was written. The menu bar's empty one would have
    // added a second.
    EXPECT_EQ(written.find("CaptionButtons"), written.rfind("CaptionButtons")) << "an empty collection is not written";
}

TEST_F(BarStoredBarsTest, DamagedBarDataIsTamedOrRefusedAlone)
{
    // The docking style's search text runs on to ItemLinks for a reason: "DockingStyle = dsTop"
    // alone also matches inside DockedDockingStyle, and in the menu bar IsMainMenu stands before
    // ItemLinks, so only the toolbar fits.
    const struct {
        const char* what;
        const char* line;
        const char* by;
        bool fails;
    } cases[] = {
        {"a link naming no item", "ItemName = 'NewProject'", "ItemName = 'Nothing'", false},
        {"a negative offset", "DockedTop = 26", "DockedTop = -26", false},
        {"three dock heights", "      86\n      0)", "      86)", true},
        {"a docking style out of range", "DockingStyle = dsTop\n      FloatLeft = 724\n      FloatTop = 429\n"
                                         "      FloatClientWidth = 24\n      FloatClientHeight = 24\n      ItemLinks",
         "DockingStyle = 9\n      ItemLinks", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built outside the throw check, so that the check covers the reading alone.
        const std::string text = Replaced(c.line, c.by);
        if (c.fails) {
            EXPECT_THROW(Read(text), rtl::EReadError);
            continue;
        }
        ASSERT_NO_THROW(Read(text));
        // Tamed damage stays within its own property: both bars load, and the toolbar keeps both
        // links.
        ASSERT_EQ(Manager()->Bars()->Count(), 2);
        bars::TuxBar* toolbar = Manager()->Bars()->GetBarAt(1);
        // The stored -26 must not come through as a negative offset.
        EXPECT_GE(toolbar->DockedTop(), 0);
        EXPECT_EQ(toolbar->ItemLinks()->Count(), 2);
    }
    // The loop only counted links. Reading this case again shows that the link to a missing item
    // stays first in the list, with no item, and that its neighbour is still bound.
    Read(Replaced("ItemName = 'NewProject'", "ItemName = 'Nothing'"));
    EXPECT_EQ(LinkedNames(Manager()->Bars()->GetBarAt(1)->ItemLinks()), (std::vector<std::string>{"(none)", "OpenProject"}));
}

TEST_F(BarStoredBarsTest, OlderDataListsItsBarsOnTheManagerAndKeepsTheirNamesAsOldNames)
{
    Read(R"(object BarsForm: TForm
  object BarManager: TuxBarManager
    Bars = <
      item
        Caption = 'First'
        Name = 'StoredFirst'
      end
      item
        Caption = 'Second'
      end>
  end
end
)");
    bars::TuxBars* bars = Manager()->Bars();
    ASSERT_EQ(bars->Count(), 2);
    EXPECT_EQ(bars->GetBarAt(0)->Caption(), "First");
    // The stored Name becomes the old name, while the component gets a fresh one made from the
    // manager's name and a number, such as BarManagerBar1.
    EXPECT_EQ(bars->GetBarAt(0)->OldName(), "StoredFirst");
    EXPECT_EQ(bars->GetBarAt(0)->Name(), "BarManagerBar1");
    EXPECT_EQ(bars->GetBarAt(1)->Caption(), "Second");
    EXPECT_EQ(bars->GetBarAt(1)->Name(), "BarManagerBar2");
    EXPECT_EQ(editorstest::WriteStoredText(*stored).find("Bars = <"), std::string::npos) << "only read";
}

}  // namespace
}  // namespace barstest

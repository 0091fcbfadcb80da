// A manager with its items and groups in stored window data: written and read back alike, with each
// damaged value refused or tamed on its own while the rest of the window loads.

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarGroup.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/editors/StoredText.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace barstest {
namespace {

// The window the stored data is read into, with the handler its buttons name.
class TBarsForm : public gui::TForm {
public:
    using TForm::TForm;
    // The lambda publishes the three handlers by name. The stored text gives only names such as
    // OpenClick, so a handler that is not listed here could not be tied to its event when the
    // window is read.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TBarsForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<TBarsForm>(c)
                .Method<&TBarsForm::OpenClick>("OpenClick")
                .Method<&TBarsForm::UnitsDrawItem>("UnitsDrawItem")
                .Method<&TBarsForm::UnitsMeasureItem>("UnitsMeasureItem");
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void OpenClick(classes::TObject*) { ++opened; }
    void UnitsDrawItem(bars::TuxBarCustomCombo*, int index, const win::RECT&, gui::TOwnerDrawState) { drawn = index; }
    // The height depends on the index, so the caller can tell that its own index arrived: entry 3
    // gives 20 + 3 = 23.
    void UnitsMeasureItem(bars::TuxBarCustomCombo*, int index, int& height) { height = 20 + index; }

    int opened = 0;
    // Starts at -1, which is no entry's index, so a drawing call for entry 0 would show as well.
    int drawn = -1;
};

// An item that holds its manager's update lock from its reading on, as a window's code may do while the
// window loads.
class TLockingItem : public bars::TuxBarButton {
public:
    using TuxBarButton::TuxBarButton;
    // Publishes nothing of its own. The parent class info is what lets the text stored for a
    // TuxBarButton be read into this class unchanged.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TLockingItem", &bars::TuxBarButton::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<TLockingItem>{c}; });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // The inherited reading comes first, then the lock is taken and left held. Nothing in this
    // class releases it, so the test that loads such an item has to call UnlockUpdate once itself.
    // The item must already belong to a manager here, as the pointer is used unchecked.
    void ReadState(classes::TReader& reader) override
    {
        TuxBarButton::ReadState(reader);
        OwningBarManager()->LockUpdate();
    }
};

// The classes the fixture registers so that the reader can make objects from the class names in
// the text. The manager and the group are left out on purpose of no test: the library is expected
// to have registered those, which a test below checks.
const classes::TClassInfo* const kStoredClasses[] = {
    &TLockingItem::StaticClass(),
    &TBarsForm::StaticClass(),       &bars::TuxBarButton::StaticClass(),    &bars::TuxBarSubItem::StaticClass(),
    &bars::TuxBarCombo::StaticClass(), &bars::TuxBarSeparator::StaticClass(), &bars::TuxBarListItem::StaticClass(),
    &bars::TuxBarPopupMenu::StaticClass(),
};

// The main window's manager, much reduced: two categories, a recent-files list, a sub-item, a button with a
// shortcut and a click, a combo and a group.
const char* const kWindow = R"(object BarsForm: TBarsForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Caption = 'Bars'
  object BarManager: TuxBarManager
    Categories.Strings = (
      'File'
      'Menu')
    Categories.ItemsVisibles = (
      0
      2)
    Categories.Visibles = (
      True
      False)
    RegistryPath = '\SOFTWARE\PELLAWINSBRY\ZEL\MENU\'
    ShowShortCutInHint = True
    Style = bmsUseLookAndFeel
    UseSystemFont = False
    object btnOpen: TuxBarButton
      Caption = '&Open Project...'
      Category = 0
      Hint = 'Open Project'
      MergeOrder = 2
      ShortCut = 16463
      OnClick = OpenClick
    end
    object trFile: TuxBarSubItem
      Caption = '&File'
      Category = 1
      DetachingBar = 99
    end
    object lstRecent: TuxBarListItem
      Category = 0
      Items.Strings = (
        'Report 1'
        'Report 2'
        'Report 3'
        'Report 4')
      ItemIndex = 2
    end
    object cbUnits: TuxBarCombo
      Category = 1
      Items.Strings = (
        'kW'
        'hp'
        'BTU/h')
      ItemIndex = 1
      OnDrawItem = UnitsDrawItem
      OnMeasureItem = UnitsMeasureItem
    end
    object sepTools: TuxBarSeparator
      Category = 1
    end
    object grpRecent: TuxBarGroup
      Items = (
        'lstRecent'
        'sepTools')
    end
  end
end
)";

// Holds at most one window at a time. A test calls Read with the whole or a damaged text, then
// reaches the loaded objects through Manager and Find, both of which look in the window read last.
class BarStoredDataTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        for (const classes::TClassInfo* cls : kStoredClasses) {
            classes::RegisterClass(*cls);
        }
    }
    // The window goes first, while its classes are still registered and the base fixture still
    // stands. Deleting is harmless when a test never read a window, since the pointer is then
    // null.
    void TearDown() override
    {
        delete stored;
        for (const classes::TClassInfo* cls : kStoredClasses) {
            classes::UnRegisterClass(*cls);
        }
        BarsTest::TearDown();
    }

    // Each call frees the window before it, so pointers taken from Manager or Find earlier must
    // not be used afterwards. The new window is stored before the reading starts: if the reading
    // throws, the half-loaded window is still owned here and is freed by the next Read or by
    // TearDown.
    TBarsForm* Read(const std::string& text)
    {
        delete stored;
        stored = new TBarsForm(nullptr);
        editorstest::ReadStoredText(*stored, text);
        return stored;
    }
    bars::TuxBarManager* Manager() const { return bars::uxBarManagerOwnedBy(stored); }
    // Gives null both for a name the window does not have and for a component of another class.
    // Items are looked up in the window itself, although the text nests them inside the manager.
    template <class T>
    T* Find(const char* name) const
    {
        return dynamic_cast<T*>(stored->FindComponent(name));
    }

    // The window with one line replaced.
    static std::string Damaged(const std::string& line, const std::string& by)
    {
        std::string text = kWindow;
        // Only the first match is replaced, so a text that occurs more than once needs a
        // neighbouring line to single it out. "Category = 1" alone occurs three times; with the
        // DetachingBar line after it, it can only be the sub-item's.
        const auto at = text.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        return text.replace(at, line.size(), by);
    }

    TBarsForm* stored = nullptr;
};

TEST_F(BarStoredDataTest, TheManagerAndItsItemsLoadAndRunTheirHandlers)
{
    Read(kWindow);
    bars::TuxBarManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    // The button, the sub-item, the list, the combo and the separator. The group stands inside the
    // manager too but is not counted as an item.
    EXPECT_EQ(manager->GetItemCount(), 5);
    EXPECT_EQ(manager->Categories()->Count(), 2);
    EXPECT_EQ(manager->RegistryPath(), "\\SOFTWARE\\PELLAWINSBRY\\ZEL\\MENU\\");
    EXPECT_FALSE(manager->UseSystemFont());
    EXPECT_TRUE(manager->CanResetBars());
    auto* open = Find<bars::TuxBarButton>("btnOpen");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->OwningBarManager(), manager);
    // The stored 16463 is 16384 + 79, and 79 is the code of the letter O, which leaves 16384 for
    // the Ctrl flag.
    EXPECT_EQ(open->ShortCut(), gui::scCtrl | 'O');
    EXPECT_EQ(open->MergeOrder(), 2);
    // Passing the item its own shortcut has to run OnClick, which raises the window's counter from
    // 0 to 1.
    EXPECT_TRUE(open->HandleEnabledAction(gui::scCtrl | 'O'));
    EXPECT_EQ(stored->opened, 1);
    // The text is not stored for the combo: it follows from ItemIndex 1 in the list kW, hp, BTU/h.
    // This needs the list to be in place by the time the index takes effect.
    EXPECT_EQ(Find<bars::TuxBarCombo>("cbUnits")->Text(), "hp");
    EXPECT_EQ(Find<bars::TuxBarCombo>("cbUnits")->ItemIndex(), 1);
    // The combo's list drawing handlers are the window's.
    auto* units = Find<bars::TuxBarCombo>("cbUnits");
    // Both events are checked before they are called below, since calling an unassigned one would
    // end the test run instead of failing this test.
    ASSERT_TRUE(units->OnDrawItem && units->OnMeasureItem);
    units->OnDrawItem(units, 2, {0, 0, 50, 16}, 0);
    EXPECT_EQ(stored->drawn, 2);
    int height = 0;
    units->OnMeasureItem(units, 3, height);
    EXPECT_EQ(height, 23);
    EXPECT_EQ(Find<bars::TuxBarListItem>("lstRecent")->DataIndex(), 2);
    auto* group = Find<bars::TuxBarGroup>("grpRecent");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Count(), 2);
    // The group's parent is the manager, which is what makes the writer nest it there again.
    EXPECT_EQ(group->GetParentComponent(), manager);
    EXPECT_EQ(manager->GroupList()->Count(), 1);
}

// The second writing is compared with the first, not with kWindow. The two could not match:
// kWindow holds DetachingBar 99, which names no bar and is read as -1.
TEST_F(BarStoredDataTest, WhatLoadsIsWrittenAndReadAgainAlike)
{
    Read(kWindow);
    const std::string first = editorstest::WriteStoredText(*stored);
    EXPECT_NE(first.find("OnDrawItem = UnitsDrawItem"), std::string::npos);
    EXPECT_NE(first.find("OnMeasureItem = UnitsMeasureItem"), std::string::npos);
    // The text is a string of its own, so it outlives the window it was written from, which this
    // call frees.
    Read(first);
    EXPECT_EQ(editorstest::WriteStoredText(*stored), first);
    EXPECT_EQ(Manager()->GetItemCount(), 5);
    EXPECT_EQ(Find<bars::TuxBarGroup>("grpRecent")->Count(), 2);
}

// None of these names is in kStoredClasses, so finding them cannot be the work of this fixture's
// SetUp.
TEST_F(BarStoredDataTest, TheLibraryKnowsTheClassesOfItsStoredPartsOnceItStarts)
{
    for (const char* name : {"TuxBarManager", "TuxBar", "TuxBarGroup", "TuxBarScreenTip", "TuxBarScreenTipBand",
                             "TuxBarScreenTipCollection", "TuxBarApplicationMenuButtons",
                             "TuxBarApplicationMenuButton", "TuxBarDockControl"}) {
        EXPECT_NE(classes::GetClass(name), nullptr) << name;
    }
}

TEST_F(BarStoredDataTest, APopupMenuNamingItsManagerLoadsWithIt)
{
    // The menu stands beside the manager, not inside it, so the link between them rests only on
    // the stored reference. In that line the left side is the property and the right side is the
    // name of a component.
    Read(R"(object BarsForm: TBarsForm
  object BarManager: TuxBarManager
  end
  object pmProject: TuxBarPopupMenu
    BarManager = BarManager
    BarSize = 12
  end
end
)");
    auto* menu = Find<bars::TuxBarPopupMenu>("pmProject");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->BarManager(), Manager());
    EXPECT_EQ(menu->BarSize(), 12);
    EXPECT_NE(editorstest::WriteStoredText(*stored).find("BarManager = BarManager"), std::string::npos);
}

TEST_F(BarStoredDataTest, DamagedValuesAreTamedOrRefusedAlone)
{
    // Each row damages a fresh copy of the window. The detaching bar's row replaces the text by
    // itself because kWindow already holds the bad value. In the rows that end in true the value
    // lies outside its enumeration, and the reading must throw; the others must load.
    const struct {
        const char* what;
        const char* line;
        const char* by;
        bool fails;
    } cases[] = {
        {"negative merge order", "MergeOrder = 2", "MergeOrder = -3", false},
        {"unknown detaching bar", "DetachingBar = 99", "DetachingBar = 99", false},
        {"entry past the combo's list", "      ItemIndex = 1", "      ItemIndex = 50", false},
        {"category the manager lacks", "Category = 0\n      Hint", "Category = 9\n      Hint", false},
        {"group member of no item", "'sepTools')", "'nothing')", false},
        {"visible out of range", "Caption = '&File'", "Caption = '&File'\n      Visible = 7", true},
        {"button style out of range", "MergeOrder = 2", "ButtonStyle = 9", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = Damaged(c.line, c.by);
        if (c.fails) {
            // The throw leaves a partly read window in the fixture, which the next row's Read
            // frees.
            EXPECT_THROW(Read(text), rtl::EReadError);
            continue;
        }
        ASSERT_NO_THROW(Read(text));
        ASSERT_NE(Manager(), nullptr);
        // These checks run for every row that loads, whichever value was damaged, so they also
        // show that one bad value does not disturb the others.
        EXPECT_EQ(Manager()->GetItemCount(), 5);
        EXPECT_GE(Find<bars::TuxBarButton>("btnOpen")->MergeOrder(), 0);
        EXPECT_EQ(Find<bars::TuxBarSubItem>("trFile")->DetachingBar(), -1);
        // The combo has three entries, so a valid index runs from 0 to 2, with -1 for no entry.
        // The stored 50 has to end up inside that range.
        EXPECT_GE(Find<bars::TuxBarCombo>("cbUnits")->ItemIndex(), -1);
        EXPECT_LE(Find<bars::TuxBarCombo>("cbUnits")->ItemIndex(), 2);
    }
}

TEST_F(BarStoredDataTest, CategorySettingsAreAppliedOnceTheManagerHasLoaded)
{
    Read(kWindow);
    bars::TuxBarManager* manager = Manager();
    // The stored numbers are the values of the enumeration: 0 is ivNever and 2 is ivAlways. The
    // lists go by position, so the first entry belongs to 'File' and the second to 'Menu'.
    EXPECT_EQ(manager->GetCategoryItemsVisible(0), bars::ivNever);
    EXPECT_EQ(manager->GetCategoryItemsVisible(1), bars::ivAlways);
    EXPECT_TRUE(manager->GetCategoryVisible(0));
    EXPECT_FALSE(manager->GetCategoryVisible(1));
    // The items of the hidden category keep the value for the bars to apply.
    EXPECT_EQ(Find<bars::TuxBarButton>("btnOpen")->LoadedVisible(), bars::ivNever);
    EXPECT_EQ(Find<bars::TuxBarSubItem>("trFile")->LoadedVisible(), bars::ivAlways);
    const std::string written = editorstest::WriteStoredText(*stored);
    // The item settings are written as numbers and the category settings as True and False, one
    // entry per category. The indentation is part of the text searched for.
    EXPECT_NE(written.find("Categories.ItemsVisibles = (\n      0\n      2)"), std::string::npos) << written;
    EXPECT_NE(written.find("Categories.Visibles = (\n      True\n      False)"), std::string::npos) << written;
}

TEST_F(BarStoredDataTest, AnItemsOwnStoredVisibilityOutlastsItsCategorysSetting)
{
    // The sub-item's category shows its items; the sub-item itself was stored hidden.
    Read(Damaged("Category = 1\n      DetachingBar = 99", "Category = 1\n      DetachingBar = 99\n      Visible = ivNever"));
    // The item's own ivNever must not spread to its category, and the combo in the same category
    // must not take it over either.
    EXPECT_EQ(Manager()->GetCategoryItemsVisible(1), bars::ivAlways);
    EXPECT_EQ(Find<bars::TuxBarSubItem>("trFile")->LoadedVisible(), bars::ivNever);
    EXPECT_EQ(Find<bars::TuxBarCombo>("cbUnits")->LoadedVisible(), bars::ivAlways) << "its neighbour keeps its own";
}

TEST_F(BarStoredDataTest, StoredCategorySettingsKeepToTheCategories)
{
    // An entry outside the enumeration, such as 7 or -1, counts as ivAlways, and the entry after
    // it is still read in its own place. Entries beyond the two categories are dropped, and a
    // category without an entry stays at ivAlways.
    const struct {
        const char* what;
        const char* itemsVisibles;
        bars::TuxBarItemVisible first;
        bars::TuxBarItemVisible second;
    } cases[] = {
        {"value out of range", "(\n      7\n      1)", bars::ivAlways, bars::ivInCustomizing},
        {"negative value", "(\n      -1\n      0)", bars::ivAlways, bars::ivNever},
        {"longer than the categories", "(\n      1\n      1\n      0\n      0)", bars::ivInCustomizing,
         bars::ivInCustomizing},
        {"shorter", "(\n      0)", bars::ivNever, bars::ivAlways},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_THROW(Read(Damaged("ItemsVisibles = (\n      0\n      2)", std::string("ItemsVisibles = ") + c.itemsVisibles)));
        EXPECT_EQ(Manager()->GetCategoryItemsVisible(0), c.first);
        EXPECT_EQ(Manager()->GetCategoryItemsVisible(1), c.second);
    }
}

TEST_F(BarStoredDataTest, AnUpdateLockHeldWhileLoadingLeavesTheCategorySettingsPending)
{
    // Only the class name changes, so the button keeps its name and values but takes the lock
    // while the manager is still loading.
    Read(Damaged("object btnOpen: TuxBarButton", "object btnOpen: TLockingItem"));
    bars::TuxBarManager* manager = Manager();
    EXPECT_TRUE(manager->IsUpdateLocked());
    // The text stores 0, ivNever, for this category. Reading ivAlways here shows that the stored
    // value has not been applied while the lock is held.
    EXPECT_EQ(manager->GetCategoryItemsVisible(0), bars::ivAlways);
    // Balances the single LockUpdate made in ReadState.
    manager->UnlockUpdate();
}

TEST_F(BarStoredDataTest, ACategoryTheManagerLacksIsKeptWhileLoadingAndIgnoredAfter)
{
    Read(Damaged("Category = 0\n      Hint", "Category = 9\n      Hint"));
    auto* open = Find<bars::TuxBarButton>("btnOpen");
    // The manager has categories 0 and 1 only, yet 9 survives the loading. After that a category
    // it lacks, 7, leaves the old value standing, while the existing 1 is taken.
    EXPECT_EQ(open->Category(), 9);
    open->SetCategory(7);
    EXPECT_EQ(open->Category(), 9);
    open->SetCategory(1);
    EXPECT_EQ(open->Category(), 1);
}

}  // namespace
}  // namespace barstest

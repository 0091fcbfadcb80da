// The customising window as the manager's editor (its owner form in design state): the design-only pages
// and buttons, the block moves and deletions of its lists, categories edited with the items following,
// the all-commands columns and the groups with their members.

#include "tests/bars/support/CustomizingFixture.h"
#include "tests/bars/support/SelectionDesigner.h"

#include "bars/controls/uxBarToolbarControl.h"
#include "bars/customizing/uxBarAddGroupItemsEd.h"

#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/items/uxBarGroup.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarPopupMenu.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarCustomizingPainters.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Menus.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/core/Frame.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/wintypes/ControlMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Drives the customising window with simulated mouse and key input, with its actions and with its
// menu items, then compares the manager, the window's lists and the designer's selection. The
// set-up puts the owner form in design state and attaches the designer before the test body opens
// the editor. Where a test sets a list's choice through Select, it calls the list's OnClick
// itself, so that the form reacts before an action runs. Answers to questions and name dialogs are
// queued before the command that asks, and drag steps are scheduled on the virtual clock before
// the button is pressed.
class CustomizingDesignTest : public CustomizingFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the lines below already use the window and the
        // manager. Both changes are made before any editor opens, so every test in this class
        // starts in design state with a designer attached.
        CustomizingFixture::SetUp();
        window->SetDesigning(true);
        manager->SetDesigner(&designer);
    }
    void TearDown() override
    {
        // The editor is closed while the designer is still attached, because closing hands the
        // designer its earlier selection back. Only after the messages are pumped is the designer
        // detached, and the base tear-down comes last because the manager is needed until then. A
        // test that closed its editor already passes through here as well.
        bars::ShowCustomizingForm(manager, false);
        driver.Pump();
        manager->SetDesigner(nullptr);
        CustomizingFixture::TearDown();
    }
    // Opens the editor for the fixture's manager and lets the pending messages run before asking
    // for the active window. The result can be null when nothing opened, which is why the tests
    // assert it before they use it.
    bars::TuxBarCustomizingForm* OpenEditor()
    {
        bars::ShowCustomizingForm(manager, true);
        driver.Pump();
        return bars::uxBarActiveCustomizingForm();
    }
    // Groups named g1 .. gN, in that order.
    std::vector<bars::TuxBarGroup*> AddGroups(int count)
    {
        std::vector<bars::TuxBarGroup*> groups;
        for (int i = 1; i <= count; ++i) {
            groups.push_back(manager->AddGroup());
            groups.back()->SetName("g" + std::to_string(i));
        }
        return groups;
    }
    // Gives every entry its state, so a choice left from an earlier step is cleared too, and then
    // makes the lowest chosen entry current, or none for an empty set. For {1, 3} the entries 1
    // and 3 are selected and the item index becomes 1. Tests that need the form to follow the new
    // choice call the list's OnClick afterwards.
    static void Select(gui::TListBox* list, const std::set<int>& entries)
    {
        for (int i = 0; i < list->Items()->Count(); ++i) {
            list->SetSelected(i, entries.count(i) != 0);
        }
        list->SetItemIndex(entries.empty() ? -1 : *entries.begin());
    }
    // Reads the selection back as a sorted set of entry indexes, so it can be compared directly
    // with the set given to Select.
    static std::set<int> SelectedEntries(gui::TListBox* list)
    {
        std::set<int> selected;
        for (int i = 0; i < list->Items()->Count(); ++i) {
            if (list->Selected(i)) {
                selected.insert(i);
            }
        }
        return selected;
    }
    std::vector<std::string> GroupNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < manager->GroupList()->Count(); ++i) {
            names.push_back(manager->GroupList()->Items(i)->Name());
        }
        return names;
    }
    // Prepares the answer to a name dialog that is not open yet, so it must be called before the
    // menu item that opens the dialog is clicked. The step checks the caption, types the name and
    // presses OK.
    void AnswerNameDialog(const std::string& expectedCaption, const std::string& name)
    {
        // The strings are captured by copy because the step runs after this function has returned,
        // when the temporaries passed by the caller are gone. A missing dialog ends the step at
        // the first assertion, before anything is typed or clicked.
        Then([=, this] {
            ASSERT_NE(NameDialog(), nullptr);
            EXPECT_EQ(NameDialog()->Caption(), expectedCaption);
            Type(name);
            ClickOn(NameDialog()->BOK);
        });
    }

    // The manager is given the address of this member, so it has to be detached in TearDown,
    // before the fixture object is destroyed.
    SelectionDesigner designer;
};

// Checks what the window shows when it is opened as an editor: five pages, lists that allow
// several entries to be chosen, no reset button, and the two menu buttons beside their labels.
TEST_F(CustomizingDesignTest, TheEditorShowsTheDesignPagesAndTheMenuButtons)
{
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    // The captions are compared with their spaces: four of them have one on either side, the
    // groups page has none.
    EXPECT_EQ(Tabs(form->PageControl),
              (std::vector<std::string>{" Toolbars ", " Commands ", " Options ", " All commands ", "Groups"}));
    EXPECT_TRUE(form->lbBarsList->MultiSelect());
    EXPECT_TRUE(form->lbItems->MultiSelect());
    EXPECT_FALSE(form->BBarReset->Visible());
    const struct {
        bars::TCheckableButton* button;
        gui::TLabel* label;
        bars::TuxBarPopupMenu* menu;
    } buttons[] = {{form->CategoriesPopupButton, form->LabelCategories, form->CategoriesPopupMenu},
                   {form->CommandsPopupButton, form->LabelCommands, form->CommandsPopupMenu}};
    for (const auto& b : buttons) {
        ASSERT_NE(b.button, nullptr);
        EXPECT_EQ(b.button->Caption(), "... modify");
        // The button stands 5 pixels after its label's end, so it depends on the label's measured
        // width: a label at 10 that is 70 wide puts the button at 85.
        EXPECT_EQ(b.button->Left(), b.label->Left() + b.label->Width() + 5);
        EXPECT_EQ(b.button->Menu(), b.menu);
    }
    EXPECT_EQ(form->FindComponent("CategoriesPopupButtonPlace"), nullptr) << "the placeholders are gone";
    // The group tool bars' glyphs: add, delete, move up, move down.
    EXPECT_EQ(form->imgGroups->Count(), 4);
    EXPECT_EQ(form->imgGroups->Width(), 16);
    EXPECT_EQ(form->imgGroups->Height(), 16);
    // Image indexes count from zero, so 3 is the last of the four glyphs.
    EXPECT_EQ(form->aMoveDownGroupItem->ImageIndex(), 3);
    EXPECT_EQ(form->CategoriesAdd->Caption(), "Add...");
    EXPECT_EQ(form->CommandsSubMenuEditor->Caption(), "SubMenu Editor...");
}

// At design time a click on a toolbar beside its buttons selects the toolbar in the designer, which frames the
// toolbar's client area: the two outer rings of pixels in the window text colour, alone selected.
TEST_F(CustomizingDesignTest, AToolbarSelectedInTheDesignerIsFramed)
{
    bars::TuxBar* bar = manager->Bars()->GetBarAt(1);
    bars::TuxBarControl* toolbar = bar->GetBarControl();
    ASSERT_NE(toolbar, nullptr);
    const win::RECT client = toolbar->ClientRect();
    // The pixels of the two outer rings of the client area.
    const auto rings = [&] {
        // Collects the pixels ring by ring, with 1 taken off the right and bottom because a
        // rectangle's far edges lie outside it. A client area of 100 by 30 gives 2 * 100 + 2 * 30
        // = 260 pixels for the outer ring and 2 * 98 + 2 * 28 = 252 for the inner one. Corners are
        // taken twice, which does no harm, since the count of matching pixels and the total both
        // include them.
        std::vector<win::DWORD> pixels;
        for (int ring = 0; ring < 2; ++ring) {
            const int left = client.left + ring;
            const int top = client.top + ring;
            const int right = client.right - 1 - ring;
            const int bottom = client.bottom - 1 - ring;
            for (int x = left; x <= right; ++x) {
                pixels.push_back(win::TestDriver::PixelAt(toolbar->Handle(), x, top));
                pixels.push_back(win::TestDriver::PixelAt(toolbar->Handle(), x, bottom));
            }
            for (int y = top; y <= bottom; ++y) {
                pixels.push_back(win::TestDriver::PixelAt(toolbar->Handle(), left, y));
                pixels.push_back(win::TestDriver::PixelAt(toolbar->Handle(), right, y));
            }
        }
        return pixels;
    };
    const win::DWORD text = win::GetSysColor(win::COLOR_WINDOWTEXT);
    // Without this check the test could pass on a toolbar whose edge already has the text colour
    // throughout. Single pixels of that colour are allowed here; only a complete frame is not.
    ASSERT_NE(std::ranges::count(rings(), text), std::ptrdiff_t(rings().size())) << "framed before it is selected";

    // A point 20 pixels in from the right edge at half height. The next assertion makes sure that
    // no button lies there, since a click on a button would not test the selection of the toolbar
    // itself.
    const win::POINT beside{client.right - 20, (client.top + client.bottom) / 2};
    ASSERT_EQ(toolbar->GetItemControlAtPos(beside), nullptr) << "no button there";
    UserClick(toolbar->Handle(), beside);
    ASSERT_EQ(designer.selected, std::vector<classes::TPersistent*>{bar}) << "the click selects the toolbar";
    // The pixels are read again after the click, and the frame counts as drawn only if every one
    // of them has the text colour.
    const std::vector<win::DWORD> framed = rings();
    EXPECT_EQ(std::ranges::count(framed, text), std::ptrdiff_t(framed.size())) << "the selection frame";
}

// A frame designed inside a form is given neither toolbars nor commands by its editor.
TEST_F(CustomizingDesignTest, AFramesEditorAddsNoToolbarsOrCommands)
{
    const struct {
        const char* what;
        bool frame;
    } cases[] = {{"the form's manager", false}, {"a frame's manager", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bars::TuxBarManager* edited = manager;
        gui::TFrame* frame = nullptr;
        if (c.frame) {
            // The frame lives inside the fixture's window and gets a manager of its own, so the
            // second case edits that manager and not the form's. The design state is set on the
            // frame here, as SetUp did it for the window.
            frame = new gui::TFrame(window.get());
            frame->SetParent(window.get());
            edited = new bars::TuxBarManager(frame);
            frame->SetDesigning(true);
        }
        bars::ShowCustomizingForm(edited, true);
        driver.Pump();
        bars::TuxBarCustomizingForm* form = bars::uxBarActiveCustomizingForm();
        ASSERT_NE(form, nullptr);
        // The form's manager is the control case: the same two actions must be enabled there,
        // which shows that the frame is what turns them off.
        EXPECT_EQ(form->aNewToolBar->Enabled(), !c.frame);
        form->PageControl->SetActivePage(form->tsItems);
        EXPECT_EQ(form->aAddItem->Enabled(), !c.frame);
        bars::ShowCustomizingForm(edited, false);
        driver.Pump();
        // The editor is closed and the messages are pumped first, so that it no longer works on
        // the frame's manager when the frame goes. In the first case the pointer is null and the
        // deletion does nothing.
        delete frame;
    }
}

// What the designer had selected when the editor opened is selected again when it closes.
TEST_F(CustomizingDesignTest, ClosingTheEditorGivesTheDesignerItsSelectionBack)
{
    std::vector<bars::TuxBarGroup*> groups = AddGroups(2);
    // The selection is set before the editor opens, because that is the moment whose selection has
    // to come back. Choosing g2 in the list then replaces it, so the final check cannot pass
    // merely because nothing ever changed.
    designer.selected = {groups[0]};
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    Select(form->lbGroups, {1});
    form->lbGroups->OnClick(form->lbGroups);
    ASSERT_EQ(designer.selected, (std::vector<classes::TPersistent*>{groups[1]}));
    bars::ShowCustomizingForm(manager, false);
    driver.Pump();
    EXPECT_EQ(designer.selected, (std::vector<classes::TPersistent*>{groups[0]}));
}

// The block rule on the groups list: move up is off for the first k entries selected, move down for the last
// k; the selected entries, however far apart, close up into one block one step above the first or below
// the last of them, and stay selected.
TEST_F(CustomizingDesignTest, SelectedEntriesMoveAsOneBlock)
{
    AddGroups(7);
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    gui::TListBox* list = form->lbGroups;
    ASSERT_EQ(Texts(list), (std::vector<std::string>{"g1", "g2", "g3", "g4", "g5", "g6", "g7"}));
    // The number of chosen entries decides, not just whether one of them touches an end. {0, 1}
    // are the first two of two, so they cannot go up, while {0, 6} can go both ways: entry 6 can
    // close up to entry 0, or entry 0 to entry 6. With nothing chosen, or with all seven, both
    // actions are off.
    const struct {
        std::set<int> selected;
        bool up, down;
    } states[] = {{{}, false, false},   {{0}, false, true},   {{0, 1}, false, true},
                  {{5, 6}, true, false}, {{1, 3}, true, true}, {{0, 6}, true, true},
                  {{0, 1, 2, 3, 4, 5, 6}, false, false}, {{2}, true, true}};
    for (const auto& s : states) {
        SCOPED_TRACE(::testing::PrintToString(s.selected));
        Select(list, s.selected);
        form->lbGroups->OnClick(list);
        EXPECT_EQ(form->aMoveUpGroup->Enabled(), s.up);
        EXPECT_EQ(form->aMoveDownGroup->Enabled(), s.down);
    }

    // Moving {1, 3} up starts the block at 0, one above entry 1, which gives g2 g4 and then the
    // rest in their old order. Moving {1, 3} down ends it at 4, one below entry 3, so it fills 3
    // and 4 behind g1 g3 g5. Moving {0, 2, 4} down ends at 5 and fills 3 to 5, with g7 left behind
    // the block.
    const struct {
        gui::TAction* action;
        std::set<int> chosen;
        std::vector<std::string> order;
        std::set<int> selected;
    } moves[] = {
        {form->aMoveUpGroup, {1, 3}, {"g2", "g4", "g1", "g3", "g5", "g6", "g7"}, {0, 1}},
        {form->aMoveDownGroup, {1, 3}, {"g1", "g3", "g5", "g2", "g4", "g6", "g7"}, {3, 4}},
        {form->aMoveDownGroup, {0, 2, 4}, {"g2", "g4", "g6", "g1", "g3", "g5", "g7"}, {3, 4, 5}},
        {form->aMoveUpGroup, {2, 4, 6}, {"g1", "g3", "g5", "g7", "g2", "g4", "g6"}, {1, 2, 3}},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.action->Name() + " " + ::testing::PrintToString(m.chosen));
        // Back to g1 .. g7.
        for (int i = 0; i < 7; ++i) {
            // Works from the front: when g(i+1) is moved to place i, the places before it are
            // already right and stay so. After the seventh move the order is restored whatever the
            // previous case left.
            manager->GroupList()->Move(manager->GroupList()->IndexOf(window->FindComponent("g" + std::to_string(i + 1))), i);
        }
        // The groups were moved in the manager directly, so the window is refreshed before entries
        // are chosen by index; otherwise an index could mean another group than the table intends.
        form->RefreshAll();
        Select(list, m.chosen);
        form->lbGroups->OnClick(list);
        m.action->Execute();
        driver.Pump();
        // The order is checked in the manager and in the list separately, since an action has to
        // change both, and the selection must have followed the moved entries to their new
        // indexes.
        EXPECT_EQ(GroupNames(), m.order);
        EXPECT_EQ(Texts(list), m.order);
        EXPECT_EQ(SelectedEntries(list), m.selected);
    }
}

// Ctrl and Shift presses in the commands list add to the chosen commands as in the other lists, and the
// designer selects what the list shows.
TEST_F(CustomizingDesignTest, CtrlAndShiftPressesAddCommandsToTheChosenOnes)
{
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    // The first category is chosen when the page shows: a press on it would start dragging it.
    form->PageControl->SetActivePage(form->tsItems);
    driver.Pump();
    gui::TListBox* list = form->lbItems;
    ASSERT_GE(list->Items()->Count(), 4);
    // Holds the key down around a complete click on the entry, then releases it so that the next
    // press starts without it.
    const auto pressWith = [&](win::UINT held, int entry) {
        const win::RECT rect = list->ItemRect(entry);
        driver.KeyDown(held);
        UserClick(list->Handle(), {rect.left + 30, rect.top + 5});
        driver.KeyUp(held);
        driver.Pump();
    };
    const win::RECT first = list->ItemRect(0);
    Press(list, first.left + 30, first.top + 5);
    ASSERT_EQ(SelectedEntries(list), (std::set<int>{0}));
    // Ctrl adds entry 2 and keeps entry 0. It also makes 2 the starting point for a following
    // Shift press.
    pressWith(win::VK_CONTROL, 2);
    EXPECT_EQ(SelectedEntries(list), (std::set<int>{0, 2}));
    // Shift takes the range from the last starting point, entry 2, to the pressed entry 3 and
    // drops what lies outside it, so entry 0 is no longer chosen.
    pressWith(win::VK_SHIFT, 3);
    EXPECT_EQ(SelectedEntries(list), (std::set<int>{2, 3}));
    std::vector<std::string> chosen;
    for (classes::TPersistent* object : designer.selected) {
        // An object that is not a command adds a marker text to the list, so the comparison fails
        // readably and no null pointer is followed. The order counts too: the designer must hold
        // the commands in list order.
        auto* item = dynamic_cast<bars::TuxBarItem*>(object);
        chosen.push_back(item ? item->Caption() : "(not an item)");
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{list->Items()->Strings(2), list->Items()->Strings(3)}));
}

// Several toolbars selected are deleted after one question for them all; cancelling it keeps them.
TEST_F(CustomizingDesignTest, SeveralToolbarsAreDeletedAfterOneQuestion)
{
    const int count = manager->Bars()->Count();
    for (const char* caption : {"Custom 1", "Custom 2"}) {
        manager->Bars()->AddBar()->SetCaption(caption);
    }
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    gui::TListBox* list = form->lbBarsList;
    // Cancelling has to come first, because confirming removes the toolbars that both passes
    // choose.
    for (const int answer : {win::IDCANCEL, win::IDOK}) {
        SCOPED_TRACE(answer == win::IDOK ? "confirmed" : "cancelled");
        // The entries are looked up by caption in each pass, since the places of the new toolbars
        // among the existing ones are not assumed here.
        Select(list, {list->Items()->IndexOf("Custom 1"), list->Items()->IndexOf("Custom 2")});
        list->OnClick(list);
        ASSERT_TRUE(form->aDeleteToolBar->Enabled());
        // The answer is set before the action runs, because the question is asked while Execute is
        // still under way.
        dialogs.Answer(answer);
        form->aDeleteToolBar->Execute();
        driver.Pump();
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.Asked().back().text, "Are you sure you want to delete selected toolbars?");
        EXPECT_EQ(manager->Bars()->Count(), answer == win::IDOK ? count : count + 2);
    }
    EXPECT_EQ(dialogs.Asked().size(), 2u) << "one question each time";
    EXPECT_EQ(list->Items()->IndexOf("Custom 1"), -1);
    EXPECT_EQ(list->Items()->IndexOf("Custom 2"), -1);
}

// Covers the three outcomes for the selection after a deletion: the last entry was deleted, one in
// the middle was, or everything was. The designer's selection has to follow the list.
TEST_F(CustomizingDesignTest, DeletingSelectsTheNextEntryOrNone)
{
    AddGroups(5);
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    gui::TListBox* list = form->lbGroups;

    // Entry 4 is g5, the last one. Four groups remain, so index 4 no longer exists and the
    // selection falls back to index 3, g4.
    Select(list, {4});
    form->lbGroups->OnClick(list);
    form->aDeleteGroup->Execute();
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"g1", "g2", "g3", "g4"}));
    EXPECT_EQ(SelectedEntries(list), (std::set<int>{3})) << "the new last entry";

    // Entry 1 is g2. After its deletion g3 has moved up to index 1, so the selected index stays
    // the same while the group behind it changes.
    Select(list, {1});
    form->lbGroups->OnClick(list);
    form->aDeleteGroup->Execute();
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"g1", "g3", "g4"}));
    EXPECT_EQ(SelectedEntries(list), (std::set<int>{1})) << "the entry after it";
    EXPECT_EQ(designer.selected, (std::vector<classes::TPersistent*>{window->FindComponent("g3")}));

    Select(list, {0, 1, 2});
    form->lbGroups->OnClick(list);
    form->aDeleteGroup->Execute();
    EXPECT_TRUE(GroupNames().empty());
    EXPECT_TRUE(SelectedEntries(list).empty());
    EXPECT_EQ(designer.selected, (std::vector<classes::TPersistent*>{manager})) << "nothing left: the manager";
}

// Categories are added, inserted, renamed and deleted in the manager and the list; deleting or clearing one
// asks first, deleting frees its commands and renumbers those of the later categories.
TEST_F(CustomizingDesignTest, CategoriesAreEditedAndTheCommandsFollow)
{
    // The steps build on one another: with the categories counted at the start, one is appended,
    // one inserted at 1 and renamed, and the one at 2 deleted. The indexes used further down hold
    // only in this order.
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    form->PageControl->SetActivePage(form->tsItems);
    gui::TListBox* categories = form->lbCategories;
    const int count = manager->Categories()->Count();
    ASSERT_GE(count, 3);
    EXPECT_EQ(Texts(categories).size(), std::size_t(count)) << "every category at design time";

    AnswerNameDialog("Add Category", "Tools");
    form->CategoriesAdd->Click();
    ASSERT_EQ(manager->Categories()->Count(), count + 1);
    EXPECT_EQ(manager->Categories()->Strings(count), "Tools");
    EXPECT_EQ(categories->ItemIndex(), count);

    categories->SetItemIndex(1);
    // The commands are collected before the insertion, so the same objects can be checked
    // afterwards. The new category takes place 1, the old one moves to 2, and its commands must
    // then report 2.
    std::vector<bars::TuxBarItem*> secondItems;
    manager->GetItemsOfCategory(1, secondItems);
    ASSERT_FALSE(secondItems.empty());
    AnswerNameDialog("Insert Category", "Extra");
    form->CategoriesInsert->Click();
    EXPECT_EQ(manager->Categories()->Strings(1), "Extra");
    EXPECT_EQ(Texts(categories)[1], "Extra");
    EXPECT_EQ(secondItems.front()->Category(), 2) << "the later categories' commands follow";

    // No entry is chosen again before renaming: the inserted category is still the current one, so
    // the rename must hit index 1.
    AnswerNameDialog("Rename Category", "Spare");
    form->CategoriesRename->Click();
    EXPECT_EQ(manager->Categories()->Strings(1), "Spare");
    EXPECT_EQ(Texts(categories)[1], "Spare");

    // Deleting: cancelled, then confirmed; the commands of the category after it move down one.
    categories->SetItemIndex(2);
    // The handler is called by hand because the menu is never popped up here, and the state of the
    // delete item is read right after it.
    form->CategoriesPopupMenu->OnPopup(form->CategoriesPopupMenu);
    EXPECT_TRUE(form->CategoriesDelete->Enabled());
    std::vector<bars::TuxBarItem*> deleted;
    manager->GetItemsOfCategory(2, deleted);
    // Keeps each later command together with its category number from before the deletion. A
    // command in category 4, for example, must be in 3 afterwards.
    std::vector<std::pair<bars::TuxBarItem*, int>> following;
    for (int i = 0; i < manager->GetItemCount(); ++i) {
        if (manager->GetItemAt(i)->Category() > 2) {
            following.emplace_back(manager->GetItemAt(i), manager->GetItemAt(i)->Category());
        }
    }
    ASSERT_FALSE(deleted.empty());
    ASSERT_FALSE(following.empty());
    // The name is read before the deletion, because afterwards index 2 belongs to the category
    // that followed.
    const std::string name = manager->Categories()->Strings(2);
    for (int answer : {win::IDCANCEL, win::IDOK}) {
        dialogs.Answer(answer);
        form->CategoriesDelete->Click();
        driver.Pump();
    }
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    EXPECT_EQ(dialogs.Asked()[0].text, "Are you sure you want to delete the '" + name + "' category?");
    // One was appended, one inserted and one deleted, while the cancelled question changed
    // nothing: starting from 5 categories, 5 + 1 + 1 - 1 leaves 6.
    EXPECT_EQ(manager->Categories()->Count(), count + 1);
    EXPECT_EQ(Texts(categories)[2], manager->Categories()->Strings(2));
    for (const auto& [item, category] : following) {
        EXPECT_EQ(item->Category(), category - 1) << item->Name();
    }
    for (bars::TuxBarItem* item : deleted) {
        // The deleted commands are looked up by address to see that the manager's list has let go
        // of them.
        EXPECT_EQ(manager->ItemList()->IndexOf(static_cast<classes::TComponent*>(item)), -1);
    }

    // Clearing asks, then deletes every command of the category.
    int cleared = 0;
    std::vector<bars::TuxBarItem*> shown;
    // Looks for the first category that shows any command; the call returns their number and fills
    // the vector, which holds that category's commands when the loop stops. If every category is
    // empty the index reaches the count, and the assertion below ends the test.
    while (cleared < manager->Categories()->Count() && manager->GetShownItemsOfCategory(cleared, shown) == 0) {
        ++cleared;
    }
    ASSERT_LT(cleared, manager->Categories()->Count());
    // The manager's category index serves as the list entry here, which works because the list
    // holds every category at design time. The click handler then makes the command list show that
    // category.
    categories->SetItemIndex(cleared);
    categories->OnClick(categories);
    ASSERT_EQ(form->lbItems->Items()->Count(), int(shown.size()));
    dialogs.Answer(win::IDOK);
    form->aClearItemList->Execute();
    driver.Pump();
    // The questions add up over the whole test: entries 0 and 1 came from the two deletions, so
    // the clearing question is entry 2.
    ASSERT_EQ(dialogs.Asked().size(), 3u);
    EXPECT_EQ(dialogs.Asked()[2].text,
              "Are you sure you want to delete all commands in the '" + manager->Categories()->Strings(cleared)
                  + "' category?");
    EXPECT_EQ(manager->GetShownItemsOfCategory(cleared, shown), 0);
    EXPECT_EQ(form->lbItems->Items()->Count(), 0);
}

// A category dragged over the list moves to the entry under the cursor, in the manager too.
TEST_F(CustomizingDesignTest, ACategoryIsDraggedToAnotherPlace)
{
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    form->PageControl->SetActivePage(form->tsItems);
    driver.Pump();
    gui::TListBox* list = form->lbCategories;
    const std::vector<std::string> before = Texts(list);
    ASSERT_GE(before.size(), 3u);
    const win::RECT from = list->ItemRect(0);
    const win::RECT to = list->ItemRect(2);
    const win::HWND handle = list->Handle();
    // The moves and the release are scheduled 50 ms apart before the button goes down, so that
    // they fall into the drag which the press starts.
    std::uint64_t at = clock.TickCount64();
    driver.At(at += 50, [&] { driver.MouseMove(handle, from.left + 10, from.top + 12); });
    driver.At(at += 50, [&] { driver.MouseMove(handle, to.left + 10, (to.top + to.bottom) / 2); });
    driver.At(at += 50, [&] { driver.MouseMove(handle, to.left + 11, (to.top + to.bottom) / 2); });
    driver.At(at += 50, [&] { driver.MouseUp(handle, win::TestDriver::Button::Left, to.left + 11, (to.top + to.bottom) / 2); });
    driver.MouseDown(handle, win::TestDriver::Button::Left, from.left + 10, from.top + 3);
    driver.Pump();
    // The drag follows the messages (no loop of its own): the virtual clock passes the steps above.
    driver.AdvanceBy(at - clock.TickCount64() + 50);
    driver.Pump();
    std::vector<std::string> after = before;
    // Taking entry 0 to place 2 moves the two entries between up by one: A B C D becomes B C A D.
    // Entries from index 3 on keep their places.
    std::rotate(after.begin(), after.begin() + 1, after.begin() + 3);
    EXPECT_EQ(Texts(list), after);
    std::vector<std::string> categories;
    for (int i = 0; i < manager->Categories()->Count(); ++i) {
        categories.push_back(manager->Categories()->Strings(i));
    }
    EXPECT_EQ(categories, after);
    EXPECT_EQ(list->DragMode(), gui::dmManual) << "the drag ended";
    EXPECT_EQ(win::GetCapture(), nullptr);
}

// At design time a command dragged from the command list onto another entry of the categories list goes to
// that category; released below the entries it stays in its own. The list is no bar: Ctrl pressed or
// released over it after the drag crossed a toolbar sends nothing to that toolbar. The command list
// shows the commands of the category the categories list highlights, during the drag and after the drop.
TEST_F(CustomizingDesignTest, ACommandDroppedOnACategoryGoesToItAndTheListsStayInStep)
{
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    form->PageControl->SetActivePage(form->tsItems);
    driver.Pump();
    gui::TListBox* categories = form->lbCategories;
    gui::TListBox* commands = form->lbItems;
    ASSERT_GE(categories->Items()->Count(), 2);
    // The same command is used in all four cases and stays where the previous case put it. Each
    // case therefore reads its current category afresh.
    auto* command = dynamic_cast<bars::TuxBarItem*>(window->FindComponent("BtnCalc"));
    ASSERT_NE(command, nullptr);
    bars::TCustomuxBarControl* toolbar = manager->Bars()->GetBarAt(1)->GetBarControl();
    ASSERT_NE(toolbar, nullptr);
    const int designedLinks = toolbar->ItemLinks()->Count();
    const win::RECT onToolbar = toolbar->ItemLinks()->At(0)->ItemRect();
    const win::RECT last = categories->ItemRect(categories->Items()->Count() - 1);
    const win::RECT client = categories->ClientRect();
    // The first case drops 2 pixels above the client's bottom edge, so that point has to lie below
    // the last entry.
    ASSERT_LT(last.bottom, client.bottom - 3) << "room below the entries";
    // The captions of the commands of the category the categories list highlights.
    const auto highlightedCaptions = [&] {
        // Asks the manager for the commands of the highlighted entry, translating the list entry
        // into the manager's category index first. It is evaluated at the moment of the call, so
        // it serves during the drag and after it.
        std::vector<bars::TuxBarItem*> items;
        manager->GetShownItemsOfCategory(manager->VisibleCategoryIndex(categories->ItemIndex()), items);
        std::vector<std::string> captions;
        for (bars::TuxBarItem* item : items) {
            captions.push_back(item->Caption());
        }
        return captions;
    };
    enum class Ctrl { None, PressedOverTheList, ReleasedOverTheList };
    const struct {
        const char* what;
        bool onAnotherCategory;
        Ctrl ctrl;
    } cases[] = {
        {"below the entries", false, Ctrl::None},
        {"on another category", true, Ctrl::None},
        {"Ctrl pressed over the list", true, Ctrl::PressedOverTheList},
        {"Ctrl released over the list", true, Ctrl::ReleasedOverTheList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each press a press of its own, no double click.
        driver.AdvanceBy(1000);
        const int own = command->Category();
        // Picks a category that differs from the present one: 1 when the command is in 0,
        // otherwise 0. A command starting in 0 stays there in the first case, then goes to 1, back
        // to 0 and to 1 again. Released below the entries, its target is its own category.
        const int target = c.onAnotherCategory ? (own == 0 ? 1 : 0) : own;
        const win::RECT entry = categories->ItemRect(target);
        const win::POINT at = c.onAnotherCategory ? win::POINT{entry.left + 5, entry.top + 3}
                                                  : win::POINT{5, client.bottom - 2};
        // The command's own category is shown first, because otherwise its entry could not be
        // found in the command list and pressed.
        form->ShowCategoryEntry(own);
        const int index = commands->Items()->IndexOfObject(static_cast<classes::TPersistent*>(command));
        ASSERT_GE(index, 0) << "the command is listed in its own category";
        const win::RECT pressed = commands->ItemRect(index);
        // Both start with values that fail the checks below, so a drag step that never ran cannot
        // go unnoticed.
        int shown = -1;
        bool listInStep = false;
        std::uint64_t time = clock.TickCount64();
        driver.At(time += 10, [&] { driver.MouseMove(commands->Handle(), pressed.left + 10, pressed.bottom + 10); });
        driver.At(time += 10, [&] {
            // The drag crosses a toolbar button on its way to the categories, which is what could
            // leave the toolbar as the place for a later key press. For the release case Ctrl goes
            // down here, so that only its release happens over the list.
            driver.MouseMove(toolbar->Handle(), onToolbar.left + 3, (onToolbar.top + onToolbar.bottom) / 2);
            if (c.ctrl == Ctrl::ReleasedOverTheList) {
                driver.KeyDown(win::VK_CONTROL);
            }
        });
        driver.At(time += 10, [&] { driver.MouseMove(categories->Handle(), at.x, at.y); });
        driver.At(time += 10, [&] {
            if (c.ctrl == Ctrl::PressedOverTheList) {
                driver.KeyDown(win::VK_CONTROL);
            } else if (c.ctrl == Ctrl::ReleasedOverTheList) {
                driver.KeyUp(win::VK_CONTROL);
            }
        });
        driver.At(time += 10, [&] {
            // The highlighted entry and the command list are read just before the button is
            // released, while the drag is still on; after the release they would show the result
            // of the drop.
            shown = categories->ItemIndex();
            listInStep = Texts(commands) == highlightedCaptions();
            driver.MouseUp(categories->Handle(), win::TestDriver::Button::Left, at.x, at.y);
        });
        driver.At(time += 10, [&] {
            // Lets Ctrl go only after the drop in the case that pressed it over the list, so the
            // next case starts with the key up.
            if (c.ctrl == Ctrl::PressedOverTheList) {
                driver.KeyUp(win::VK_CONTROL);
            }
        });
        driver.MouseDown(commands->Handle(), win::TestDriver::Button::Left, pressed.left + 10, pressed.top + 5);
        driver.Pump();
        EXPECT_EQ(shown, target) << "the category the command would go to is current";
        EXPECT_TRUE(listInStep) << "during the drag the command list shows the highlighted category's commands";
        EXPECT_EQ(command->Category(), target);
        EXPECT_EQ(categories->ItemIndex(), target);
        EXPECT_EQ(Texts(commands), highlightedCaptions()) << "after the drop as well";
        EXPECT_EQ(toolbar->ItemLinks()->Count(), designedLinks) << "nothing was dropped on the toolbar";
        EXPECT_FALSE(manager->IsDragging());
    }
}

// Every categorised command that may have a shortcut, in name, caption and shortcut columns; the list
// scrolls sideways over the three widest texts and 30 pixels.
TEST_F(CustomizingDesignTest, TheAllCommandsListHasThreeColumnsAndScrollsOverTheirWidths)
{
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    gui::TListBox* list = form->LAllCommands;
    for (const bool withShortCutOnly : {true, false}) {
        SCOPED_TRACE(withShortCutOnly);
        // The box is clicked only when its state differs from the wanted one, so the loop does not
        // depend on how the window starts. Its page is made active first, since the click needs
        // the box on screen.
        if (form->CBShowCommandsWithShortCut->Checked() != withShortCutOnly) {
            form->PageControl->SetActivePage(form->tsCommands);
            driver.Pump();
            ClickOn(form->CBShowCommandsWithShortCut);
        }
        std::vector<bars::TuxBarItem*> expected;
        for (int i = 0; i < manager->GetItemCount(); ++i) {
            bars::TuxBarItem* item = manager->GetItemAt(i);
            // Builds the expected entries in the manager's own order, which the list must keep.
            // Commands with a negative category are left out, and with the box checked also those
            // whose class has no ShortCut property.
            if (item->Category() >= 0 && (!withShortCutOnly || item->ClassType().FindProperty("ShortCut"))) {
                expected.push_back(item);
            }
        }
        ASSERT_EQ(list->Items()->Count(), int(expected.size()));
        gui::TCanvas* canvas = form->Canvas();
        // The widths are measured on the form's canvas, so it needs the list's font first; with
        // another font the sum would not match the list's scroll width.
        canvas->Font()->Assign(list->Font());
        int names = 0, captions = 0, shortCuts = 0;
        for (int i = 0; i < int(expected.size()); ++i) {
            // The entries have no text of their own and refer to their command through the
            // attached object, so the column texts are measured from the commands.
            EXPECT_EQ(list->Items()->Strings(i), "");
            EXPECT_EQ(list->Items()->Objects(i), static_cast<classes::TPersistent*>(expected[std::size_t(i)]));
            names = std::max(names, canvas->TextWidth(expected[std::size_t(i)]->Name()));
            captions = std::max(captions, canvas->TextWidth(expected[std::size_t(i)]->Caption()));
            shortCuts = std::max(shortCuts, canvas->TextWidth(gui::ShortCutToText(expected[std::size_t(i)]->ShortCut())));
        }
        // The widest text is taken for each column by itself, and the three may come from
        // different commands: widths of 80, 120 and 40 give an extent of 80 + 120 + 40 + 30 = 270.
        EXPECT_EQ(int(win::SendMessage(list->Handle(), win::LB_GETHORIZONTALEXTENT, 0, 0)),
                  names + captions + shortCuts + 30);
    }
}

// Groups are added (named by the designer) and selected; members are added through the dialog and removed
// without being freed.
TEST_F(CustomizingDesignTest, GroupsAndTheirMembersAreEdited)
{
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    form->aAddGroup->Execute();
    ASSERT_EQ(manager->GroupList()->Count(), 1);
    auto* group = dynamic_cast<bars::TuxBarGroup*>(manager->GroupList()->Items(0));
    EXPECT_EQ(group->Name(), "uxBarGroup");
    EXPECT_EQ(Texts(form->lbGroups), (std::vector<std::string>{"uxBarGroup"}));
    EXPECT_EQ(SelectedEntries(form->lbGroups), (std::set<int>{0}));
    // Members can be added straight away because the new group is already the chosen one.
    EXPECT_TRUE(form->aAddGroupItem->Enabled());

    // The only group: the dialog starts with a category heading and its first command.
    Then([&] {
        auto* dialog = dynamic_cast<bars::TfrmAddGroupItems*>(gui::Screen()->ActiveForm());
        ASSERT_NE(dialog, nullptr);
        // Entries 1 and 2 are chosen below, so there must be at least three with the heading at 0,
        // which is not chosen.
        ASSERT_GT(dialog->lbGroupItems->Items()->Count(), 2);
        EXPECT_EQ(dialog->lbGroupItems->Items()->Strings(0).substr(0, 1), "~") << "no groups heading";
        dialog->lbGroupItems->SetSelected(1, true);
        dialog->lbGroupItems->SetSelected(2, true);
        ClickOn(dialog->btnOk);
    });
    // The step queued above answers the dialog while this call is under way, so the members can be
    // checked right after it returns.
    form->aAddGroupItem->Execute();
    ASSERT_EQ(group->Count(), 2);
    EXPECT_EQ(Texts(form->lbGroupItems), (std::vector<std::string>{group->Items(0)->Name(), group->Items(1)->Name()}));
    EXPECT_EQ(SelectedEntries(form->lbGroupItems), (std::set<int>{0, 1})) << "the added members are chosen";

    bars::TuxBarComponent* kept = group->Items(0);
    bars::TuxBarComponent* removed = group->Items(1);
    // Both members are still chosen after the dialog, so the choice is narrowed to the second one.
    // The first must then survive in the group as the same object.
    Select(form->lbGroupItems, {1});
    form->lbGroupItems->OnClick(form->lbGroupItems);
    form->aDeleteGroupItem->Execute();
    EXPECT_EQ(group->Count(), 1);
    EXPECT_EQ(group->Items(0), kept);
    EXPECT_GE(manager->ItemList()->IndexOf(removed), 0) << "a removed member is not freed";
    EXPECT_EQ(Texts(form->lbGroupItems), (std::vector<std::string>{kept->Name()}));
}

// A group or a member freed by code while its entry is chosen leaves no entry behind.
TEST_F(CustomizingDesignTest, AGroupOrMemberFreedByCodeLeavesItsList)
{
    std::vector<bars::TuxBarGroup*> groups = AddGroups(2);
    auto* member = new bars::TuxBarButton(window.get());
    member->SetName("btnMember");
    // The member joins the group before the editor opens, so the member list can show it as soon
    // as the group is chosen.
    groups[0]->Add(member);
    bars::TuxBarCustomizingForm* form = OpenEditor();
    ASSERT_NE(form, nullptr);
    form->PageControl->SetActivePage(form->tsGroups);
    Select(form->lbGroups, {0});
    form->lbGroups->OnClick(form->lbGroups);
    ASSERT_EQ(Texts(form->lbGroupItems), (std::vector<std::string>{"btnMember"}));
    Select(form->lbGroupItems, {0});
    form->lbGroupItems->OnClick(form->lbGroupItems);

    // The member is freed directly, without the editor's delete action, while its entry is chosen
    // and the editor is open.
    delete member;
    driver.Pump();
    EXPECT_TRUE(Texts(form->lbGroupItems).empty());
    // Draws the list again at once, so that an entry still pointing to the freed object would come
    // to light here.
    form->lbGroupItems->Repaint();

    delete groups[0];
    driver.Pump();
    EXPECT_EQ(Texts(form->lbGroups), (std::vector<std::string>{"g2"}));
    form->lbGroups->Repaint();
    // The freed group was the chosen one and g2 has not been chosen in its place, so there is no
    // group to add a member to.
    EXPECT_FALSE(form->aAddGroupItem->Enabled());
}

}  // namespace
}  // namespace barstest

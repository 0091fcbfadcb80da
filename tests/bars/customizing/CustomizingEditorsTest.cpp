// The customisation's small dialogs on the main window's bars: the add-item dialog (its choices, and a
// refused name that costs nothing), the sub-menu editor (fixed size, gone with the sub-item it edits) and
// the add-group-items dialog (its headings and what OK hands back).

#include "tests/bars/support/CustomizingFixture.h"

#include "bars/customizing/uxBarAddGroupItemsEd.h"
#include "bars/customizing/uxBarItemEd.h"
#include "bars/customizing/uxBarPopupMenuEd.h"

#include "bars/controls/uxBarControl.h"
#include "bars/model/items/uxBarGroup.h"
#include "bars/model/items/uxBarItem.h"
#include "bars/model/items/uxBarItemClassRegistry.h"
#include "bars/model/items/uxBarSubItems.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/win/Activation.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

using CustomizingEditorsTest = CustomizingFixture;

// The dialog is found through the screen's active form, so it can be reached only while it is up.
// That is why the callers are steps queued with Then. The cast gives null when another form or
// none is active, and each caller asserts on that before it touches a control.
bars::TuxBarItemAddEditor* AddItemDialog()
{
    return dynamic_cast<bars::TuxBarItemAddEditor*>(gui::Screen()->ActiveForm());
}

// The texts are copied in list order, so one comparison with a vector catches a missing entry, an
// extra one and a wrong order alike. Being copies, they also outlive the list, which the listed
// lambda further down relies on, as its dialog is a local.
std::vector<std::string> Entries(rtl::TStrings* strings)
{
    std::vector<std::string> texts;
    for (int i = 0; i < strings->Count(); ++i) {
        texts.push_back(strings->Strings(i));
    }
    return texts;
}

TEST_F(CustomizingEditorsTest, TheAddItemDialogOffersTheClassesAndPreselectsAValidCategory)
{
    std::vector<std::string> classes;
    // The expected choices come from the registry itself, in its own order, so registering another
    // class does not break the test. Entry 0 matters again below, where it is the class whose
    // proposed name the dialog must show.
    for (int i = 0; i < bars::uxBarItemClassRegistry()->CountVisible(); ++i) {
        classes.push_back(bars::uxBarItemClassRegistry()->VisibleClassAt(i)->Name());
    }
    ASSERT_FALSE(classes.empty());
    const int categories = manager->Categories()->Count();
    // Each row gives the category index passed in and the one the dialog must preselect. Outside 0
    // to categories - 1 the choice falls back to 0: with 4 categories, -1, 4 and 9 give 0, while 1
    // and 3 stand. The row {1, 1} needs at least two categories.
    const struct {
        int index;
        int preselected;
    } cases[] = {{-1, 0}, {categories, 0}, {categories + 5, 0}, {1, 1}, {categories - 1, categories - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The step has to be queued before the dialog is opened, because the call that opens it
        // returns only once the dialog is closed. The step runs inside that call, so the captured
        // references are still alive, and its click on Cancel is what lets the call return.
        Then([&] {
            bars::TuxBarItemAddEditor* dialog = AddItemDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->Caption(), "Add New uxBar Item");
            EXPECT_EQ(Entries(dialog->ComboBox1->Items()), classes);
            EXPECT_EQ(dialog->ComboBox1->ItemIndex(), 0);
            EXPECT_EQ(dialog->ComboBox2->Items()->Count(), categories);
            EXPECT_EQ(dialog->ComboBox2->ItemIndex(), c.preselected);
            EXPECT_EQ(dialog->Edit1->Text(),
                      manager->UniqueItemName(*bars::uxBarItemClassRegistry()->VisibleClassAt(0)));
            EXPECT_EQ(dialog->Edit2->Text(), "New Item");
            ClickOn(dialog->BCancel);
        });
        const int components = window->ComponentCount();
        EXPECT_EQ(bars::uxBarShowAddItemDialog(manager, c.index), nullptr) << "cancelled";
        EXPECT_EQ(window->ComponentCount(), components);
    }
}

// A name the item refuses leaves no item behind, proposes a fresh one and keeps the dialog open without a
// message; a good name then makes the item in the chosen category.
TEST_F(CustomizingEditorsTest, ARefusedNameFreesTheItemAndTheDialogStaysWithAFreshName)
{
    const int components = window->ComponentCount();
    const int items = manager->GetItemCount();
    std::string proposed;
    // The first name is no identifier, since it starts with a digit and holds spaces; the second
    // is already taken by a component of the window. The loop only queues steps, two for each
    // name, and no dialog is open yet.
    for (const char* bad : {"1 not a name", "btnAboutUs"}) {
        // The name is captured by value, as the loop variable has moved on by the time the step
        // runs. The proposed name is shared by reference: this step notes it before overwriting
        // the edit, and the next step compares with it.
        Then([&, bad] {
            bars::TuxBarItemAddEditor* dialog = AddItemDialog();
            ASSERT_NE(dialog, nullptr) << "the dialog stays after a refused name";
            proposed = dialog->Edit1->Text();
            dialog->Edit1->SetText(bad);
            ClickOn(dialog->BOk);
        });
        // This is a step of its own so that it looks at the dialog after the refusal has been
        // dealt with. The same proposal is expected again because the refused item is freed, which
        // leaves its unique name free too.
        Then([&, bad] {
            SCOPED_TRACE(bad);
            bars::TuxBarItemAddEditor* dialog = AddItemDialog();
            ASSERT_NE(dialog, nullptr) << "the dialog stays after a refused name";
            EXPECT_EQ(dialog->Edit1->Text(), proposed) << "a fresh name is proposed";
            EXPECT_EQ(window->ComponentCount(), components) << "the refused item is gone";
            EXPECT_EQ(manager->GetItemCount(), items);
        });
    }
    Then([&] {
        bars::TuxBarItemAddEditor* dialog = AddItemDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->Edit1->SetText("btnNewCommand");
        dialog->Edit2->SetText("New &Command");
        ClickOn(dialog->BOk);
    });
    // All five queued steps run inside this one call: refuse and check, twice, then accept. Only
    // the last step lets the dialog close, so the item returned is the one named btnNewCommand, in
    // the category 1 passed here.
    bars::TuxBarItem* item = bars::uxBarShowAddItemDialog(manager, 1);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(dialogs.Asked().empty()) << "a refused name shows no message";
    EXPECT_EQ(item->Name(), "btnNewCommand");
    EXPECT_EQ(item->Caption(), "New &Command");
    EXPECT_EQ(item->Category(), 1);
    // No step touches the class combo, so the item must be of the class preselected there, the
    // first visible one.
    EXPECT_EQ(item->ClassType().Name(), bars::uxBarItemClassRegistry()->VisibleClassAt(0)->Name());
    EXPECT_EQ(manager->GetItemCount(), items + 1);
    EXPECT_EQ(window->FindComponent("btnNewCommand"), item);
}

TEST_F(CustomizingEditorsTest, TheSubMenuEditorShowsTheMenuCannotBeResizedAndGoesWithItsSubItem)
{
    // The window owns the sub-item, yet the test deletes it by hand further down, since what its
    // going does to the open editor is the last thing checked.
    auto* subItem = new bars::TuxBarSubItem(window.get());
    subItem->SetCaption("Tools");
    subItem->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("btnAboutUs")));
    subItem->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("BtnCalc")));

    bars::uxBarShowSubMenuEditor(subItem->ItemLinks());
    driver.Pump();
    EXPECT_TRUE(manager->IsCustomizing());
    bars::TuxBarCustomizingForm* form = bars::uxBarActiveCustomizingForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->PageControl->ActivePage(), form->tsItems);
    bars::TuxBarSubMenuEditor* editor = bars::uxBarActiveSubMenuEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Caption(), "uxBar SubMenu Editor");
    EXPECT_TRUE(win::IsWindowVisible(editor->Handle()));

    // The menu belongs to the editor's active state, so the editor is activated and the queue
    // emptied before the menu's control is asked for. The positions compared next need both
    // windows to exist.
    win::SetActiveWindow(editor->Handle());
    driver.Pump();
    bars::TCustomuxBarControl* menu = subItem->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr) << "the menu opens below the editor";
    ASSERT_TRUE(menu->HandleAllocated());
    win::RECT editorBounds{}, menuBounds{};
    win::GetWindowRect(editor->Handle(), &editorBounds);
    win::GetWindowRect(menu->Handle(), &menuBounds);
    EXPECT_EQ(menuBounds.left, editorBounds.left);
    EXPECT_EQ(menuBounds.top, editorBounds.bottom);
    EXPECT_EQ(editorBounds.right - editorBounds.left, menuBounds.right - menuBounds.left) << "as wide as the menu";

    win::MINMAXINFO info{};
    // The window procedure fills in the limits for sizing by the user; equal minimum and maximum
    // leave no range to drag. A structure left at its zeros would pass both equalities, so the
    // last check ties the height to the editor's real one.
    win::SendMessage(editor->Handle(), win::WM_GETMINMAXINFO, 0, win::LPARAM(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, info.ptMaxTrackSize.x) << "not resizable";
    EXPECT_EQ(info.ptMinTrackSize.y, info.ptMaxTrackSize.y) << "not resizable";
    EXPECT_EQ(info.ptMaxTrackSize.y, editor->Height());

    // Moved, the menu follows.
    win::SetWindowPos(editor->Handle(), nullptr, editorBounds.left + 30, editorBounds.top + 20, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    driver.Pump();
    // A window rectangle is a snapshot, so both are read again after the move. Comparing the menu
    // with the stale values would only show that it had not moved.
    win::GetWindowRect(editor->Handle(), &editorBounds);
    win::GetWindowRect(menu->Handle(), &menuBounds);
    EXPECT_EQ(menuBounds.left, editorBounds.left);
    EXPECT_EQ(menuBounds.top, editorBounds.bottom);

    delete subItem;
    driver.Pump();
    EXPECT_EQ(bars::uxBarActiveSubMenuEditor(), nullptr) << "the editor goes with the links' owner";
    EXPECT_NE(bars::uxBarActiveCustomizingForm(), nullptr);
}

// A command dragged over the sub-menu editor opens the editor's menu to be dropped into; the sub-item
// itself, which its own menu may not hold, opens nothing.
TEST_F(CustomizingEditorsTest, ADragOverTheSubMenuEditorOpensItsMenuWhenItMayTakeTheItem)
{
    auto* command = dynamic_cast<bars::TuxBarItem*>(window->FindComponent("BtnCalc"));
    ASSERT_NE(command, nullptr);
    const struct {
        const char* what;
        bool itself;
        bool opens;
    } cases[] = {{"the sub-item itself", true, false}, {"a command", false, true}};
    // Each turn makes a sub-item and an editor of its own and deletes the sub-item at the end,
    // which closes the editor, so the second case does not start with a menu left from the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* subItem = new bars::TuxBarSubItem(window.get());
        subItem->SetCaption("Tools");
        subItem->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("btnAboutUs")));
        bars::uxBarShowSubMenuEditor(subItem->ItemLinks());
        driver.Pump();
        bars::TuxBarSubMenuEditor* editor = bars::uxBarActiveSubMenuEditor();
        ASSERT_NE(editor, nullptr);
        // The menu the editor opened when it showed closes, as a click elsewhere closes it.
        if (bars::TCustomuxBarControl* menu = subItem->ItemLinks()->BarControl()) {
            // With the menu closed beforehand, only the drag can be what opens it, and the value
            // noted in opened means something.
            menu->CloseControl();
            driver.Pump();
        }
        ASSERT_EQ(subItem->ItemLinks()->BarControl(), nullptr);
        win::RECT frame{};
        win::GetWindowRect(editor->Handle(), &frame);
        // The driver takes client coordinates, so the point 20 right and 5 down from the window's
        // corner is converted. It lies on the caption, above the client area, so its y comes out
        // below zero.
        const win::POINT caption = editor->ScreenToClient({frame.left + 20, frame.top + 5});
        bool opened = false;
        const std::uint64_t at = clock.TickCount64();
        // From the customising window, where the drag starts, onto the editor's caption.
        driver.At(at + 10, [&] { driver.MouseMove(bars::uxBarActiveCustomizingForm()->Handle(), 20, 20); });
        driver.At(at + 20, [&] { driver.MouseMove(editor->Handle(), caption.x, caption.y); });
        // The menu's state is read before Escape ends the drag, as it need not outlast it. The
        // three steps are timed beforehand because RunItemDrag returns only when the drag is over.
        driver.At(at + 30, [&] {
            opened = subItem->ItemLinks()->BarControl() != nullptr;
            driver.PressKey(win::VK_ESCAPE);
        });
        manager->RunItemDrag(c.itself ? subItem : command, nullptr);
        driver.Pump();
        EXPECT_EQ(opened, c.opens);
        delete subItem;
        driver.Pump();
        EXPECT_EQ(bars::uxBarActiveSubMenuEditor(), nullptr);
    }
}

// The main window hidden and shown again while the sub-menu editor is open: the editor shows again with
// it and takes no activation.
TEST_F(CustomizingEditorsTest, TheSubMenuEditorShowsAgainWithTheWindowWithoutTheActivation)
{
    auto* subItem = dynamic_cast<bars::TuxBarSubItem*>(window->FindComponent("uxBarSubItem1"));
    ASSERT_NE(subItem, nullptr);
    bars::uxBarShowSubMenuEditor(subItem->ItemLinks());
    driver.Pump();
    bars::TuxBarSubMenuEditor* editor = bars::uxBarActiveSubMenuEditor();
    ASSERT_NE(editor, nullptr);
    bars::TuxBarCustomizingForm* form = bars::uxBarActiveCustomizingForm();
    ASSERT_NE(form, nullptr);
    win::ShowWindow(window->Handle(), win::SW_HIDE);
    driver.Pump();
    EXPECT_FALSE(win::IsWindowVisible(editor->Handle()));
    // The customising window is made active first, and SW_SHOWNA then shows the main window
    // without activating it. If the editor is active at the end, it can only have taken the
    // activation itself.
    win::SetActiveWindow(form->Handle());
    driver.Pump();
    win::ShowWindow(window->Handle(), win::SW_SHOWNA);
    driver.Pump();
    EXPECT_TRUE(win::IsWindowVisible(editor->Handle()));
    EXPECT_NE(win::GetActiveWindow(), editor->Handle());
}

TEST_F(CustomizingEditorsTest, EndingCustomisingClosesTheSubMenuEditor)
{
    auto* subItem = dynamic_cast<bars::TuxBarSubItem*>(window->FindComponent("uxBarSubItem1"));
    ASSERT_NE(subItem, nullptr);
    bars::uxBarShowSubMenuEditor(subItem->ItemLinks());
    driver.Pump();
    ASSERT_NE(bars::uxBarActiveSubMenuEditor(), nullptr);
    // Asking again for links whose editor is already open must not stack up a second one; a
    // leftover editor would also show in the last check, after customising ends.
    bars::uxBarShowSubMenuEditor(subItem->ItemLinks());
    driver.Pump();
    EXPECT_NE(bars::uxBarActiveSubMenuEditor(), nullptr) << "one editor at most";
    manager->SetCustomizing(false);
    driver.Pump();
    EXPECT_EQ(bars::uxBarActiveSubMenuEditor(), nullptr);
}

// The entries of the add-group-items dialog: "< Groups >" only when there are other groups, a heading per
// category with shown commands; OK hands back the chosen entries' objects, a heading as null.
TEST_F(CustomizingEditorsTest, TheAddGroupItemsDialogListsOtherGroupsAndShownCommandsUnderHeadings)
{
    bars::TuxBarGroup* group = manager->AddGroup();
    group->SetName("grpFirst");
    // Entry i of expected and entry i of objects describe the same list line. A category with
    // commands a and b adds its heading, a, b with null and the two items beside them; a category
    // without shown commands adds nothing, not even its heading.
    std::vector<std::string> expected;
    std::vector<void*> objects;
    std::vector<bars::TuxBarItem*> shown;
    for (int category = 0; category < manager->Categories()->Count(); ++category) {
        manager->GetShownItemsOfCategory(category, shown);
        if (shown.empty()) {
            continue;
        }
        expected.push_back("~" + manager->Categories()->Strings(category));
        objects.push_back(nullptr);
        for (bars::TuxBarItem* item : shown) {
            expected.push_back(item->Caption());
            // The pointer goes through the base class before it becomes a void pointer, because it
            // is later read back as a TuxBarComponent. Under multiple inheritance the item's own
            // address could be a different one.
            objects.push_back(static_cast<bars::TuxBarComponent*>(item));
        }
    }
    // The dialog is filled but not shown, and it goes at the end of the call; only the copied
    // texts leave the lambda.
    const auto listed = [&](bars::TuxBarGroup* edited) {
        bars::TfrmAddGroupItems dialog(nullptr);
        dialog.FillList(edited);
        return Entries(dialog.lbGroupItems->Items());
    };
    EXPECT_EQ(listed(group), expected) << "one group: no groups heading";

    bars::TuxBarGroup* second = manager->AddGroup();
    second->SetName("grpSecond");
    std::vector<std::string> withGroups{"~< Groups >", "grpSecond"};
    withGroups.insert(withGroups.end(), expected.begin(), expected.end());
    EXPECT_EQ(listed(group), withGroups);

    // OK with the second group, the first heading and the first command chosen.
    const int firstCommand = 3;
    Then([&] {
        auto* dialog = dynamic_cast<bars::TfrmAddGroupItems*>(gui::Screen()->ActiveForm());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Caption(), "Add Group Items");
        for (int index : {1, 2, firstCommand}) {
            dialog->lbGroupItems->SetSelected(index, true);
        }
        ClickOn(dialog->btnOk);
    });
    std::vector<bars::TuxBarComponent*> chosen;
    ASSERT_TRUE(bars::uxBarShowAddGroupItemsDialog(group, chosen));
    EXPECT_EQ(chosen, (std::vector<bars::TuxBarComponent*>{second, nullptr,
                                                           static_cast<bars::TuxBarComponent*>(objects[1])}));

    Then([&] { ClickOn(dynamic_cast<bars::TfrmAddGroupItems*>(gui::Screen()->ActiveForm())->btnCancel); });
    std::vector<bars::TuxBarComponent*> cancelled;
    EXPECT_FALSE(bars::uxBarShowAddGroupItemsDialog(group, cancelled));
    EXPECT_TRUE(cancelled.empty());
}

}  // namespace
}  // namespace barstest

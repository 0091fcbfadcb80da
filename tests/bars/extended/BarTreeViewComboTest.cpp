// The tree-view combo: the node its text names, before and after loading; the smallest drop-down; choosing
// a node in the drop-down by one click or by a double click as the combo says and as its handler allows;
// the drop-down in the colours and font of the bar's edits; the grip and the close button of the
// drop-down's frame.

#include "tests/bars/support/EditItemFixture.h"

#include "bars/controls/uxBarDropDownFrame.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/extended/uxBarDateTreeCombos.h"

#include "platform/gui/core/Form.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace barstest {
namespace {

// A combo that is read as stored window data reads it: its text comes before the nodes it names.
class LoadingTreeViewCombo : public bars::TuxBarTreeViewCombo {
public:
    using TuxBarTreeViewCombo::TuxBarTreeViewCombo;
    // Until EndLoading the component state says that the combo is being read, so a text set
    // meanwhile may name a node that is yet to come.
    void BeginLoading() { SetState(classes::csLoading); }
    // The flag goes before Loaded runs, as after a real read. When this returns, the text set
    // earlier has been matched with the nodes added since.
    void EndLoading()
    {
        ClearState(classes::csLoading);
        Loaded();
    }
};

// Gives an answer fixed beforehand and counts the questions, so that a refusal can be told from a
// handler that was never called.
struct NodeGuard {
    bool allow = true;
    int asked = 0;
    // The answer goes back through the reference; the node asked about plays no part in it.
    void CanSelect(bars::TuxBarTreeViewCombo*, gui::TTreeNode*, bool& canSelect)
    {
        ++asked;
        canSelect = allow;
    }
};

// Tests that need the open tree follow one order: make the combo, add its nodes, show it on a
// toolbar, then click its button. TreeComboAt and DropDown work only after the third step, since
// the control belongs to the link on the toolbar.
class TreeViewComboTest : public EditItemTest {
protected:
    LoadingTreeViewCombo* NewTreeCombo()
    {
        auto* combo = new LoadingTreeViewCombo(form);
        combo->SetWidth(140);
        return combo;
    }
    // Pump and Fan are children of Drives, so finding them by text proves that the search goes
    // below the top level. Motors is at the top level, so it can be clicked without expanding
    // anything.
    static void AddNodes(bars::TuxBarTreeViewCombo* combo)
    {
        gui::TTreeNodes* nodes = combo->Items();
        gui::TTreeNode* drives = nodes->Add(nullptr, "Drives");
        nodes->AddChild(drives, "Pump");
        nodes->AddChild(drives, "Fan");
        nodes->Add(nullptr, "Motors");
    }
    // Steps that run one after the other while the dialog shows.
    void Then(std::function<void()> step)
    {
        // A step is due 100 ms after the later of the last queued step and the present tick, which
        // keeps the steps in order and out of the past. With the clock at 1000 and nothing queued,
        // two calls give 1100 and 1200.
        nextStep_ = std::max(nextStep_, clock.TickCount64()) + 100;
        driver.At(nextStep_, std::move(step));
    }
    bars::TuxBarTreeViewComboControl* TreeComboAt(int index) const
    {
        return dynamic_cast<bars::TuxBarTreeViewComboControl*>(links->Link(index)->Control());
    }
    // Drops the combo's tree down with a click on its button.
    bars::TuxBarTreeView* DropDown(bars::TuxBarTreeViewComboControl* control)
    {
        // The button is a part drawn on the bar, so the mouse input goes to the bar's window.
        const win::POINT onButton = ButtonCenter(control);
        driver.MouseMove(bar->Handle(), onButton.x, onButton.y);
        driver.Click(bar->Handle(), win::TestDriver::Button::Left, onButton.x, onButton.y);
        driver.Pump();
        // The tree is handed back whether or not the click opened it; a test that needs it open
        // checks DroppedDown itself.
        return dynamic_cast<bars::TuxBarTreeViewCombo*>(control->GetItem())->TreeView();
    }
    // The centre of a node's label in the tree's client coordinates.
    static win::POINT LabelOf(gui::TTreeNode* node)
    {
        // The argument limits the rectangle to the node's text, so that a click at its centre
        // misses the indent and the expand button.
        const win::RECT label = node->DisplayRect(true);
        return {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    }
    // The tree's answer to a hit test at a point of its window rectangle.
    static win::LRESULT HitAt(bars::TuxBarTreeView* tree, const win::RECT& inWindow)
    {
        win::RECT window{};
        win::GetWindowRect(tree->Handle(), &window);
        // The hit test takes screen coordinates, while the given rectangle counts from the
        // window's top left corner, frame included. Hence the window's origin is added rather than
        // the client area's.
        const win::POINT point{window.left + (inWindow.left + inWindow.right) / 2,
                               window.top + (inWindow.top + inWindow.bottom) / 2};
        return win::SendMessage(tree->Handle(), win::WM_NCHITTEST, 0, win::MAKELPARAM(point.x, point.y));
    }

private:
    // The tick of the step queued last, 0 before the first one.
    std::uint64_t nextStep_ = 0;
};

// Freed on its own, as a window reader undoing a failed read frees what it made, while its owner stays.
TEST_F(TreeViewComboTest, FreedOnItsOwnItLetsItsTreeViewGoWithoutReadingIt)
{
    LoadingTreeViewCombo* combo = NewTreeCombo();
    AddNodes(combo);
    // Counted with the combo and its nodes in place. Exactly one component may leave the form with
    // the delete, the combo itself.
    const int owned = form->ComponentCount();
    delete combo;
    EXPECT_EQ(form->ComponentCount(), owned - 1);
}

TEST_F(TreeViewComboTest, TheTextChoosesTheNodeItNamesAlsoWhenReadBeforeTheNodes)
{
    LoadingTreeViewCombo* combo = NewTreeCombo();
    AddNodes(combo);
    // Case is ignored in the match, yet the text stays as typed: "motors" finds Motors and still
    // reads "motors". A text that names no node is kept as well and clears the current node, as
    // "Blower" does after Motors.
    const struct {
        const char* text;
        const char* node;
    } cases[] = {{"Fan", "Fan"}, {"motors", "Motors"}, {"Blower", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        combo->SetText(c.text);
        EXPECT_EQ(combo->Text(), c.text);
        // Asserted rather than expected, because the next check reads the node through this
        // pointer.
        ASSERT_EQ(combo->CurrentNode() != nullptr, c.node != nullptr) << c.text;
        if (c.node) {
            EXPECT_EQ(combo->CurrentNode()->Text(), c.node);
        }
    }
    LoadingTreeViewCombo* loaded = NewTreeCombo();
    loaded->BeginLoading();
    // There are no nodes yet, so the name cannot be resolved here and has to be remembered until
    // loading ends.
    loaded->SetText("Pump");
    AddNodes(loaded);
    loaded->EndLoading();
    ASSERT_NE(loaded->CurrentNode(), nullptr);
    EXPECT_EQ(loaded->CurrentNode()->Text(), "Pump");
    // The combo holds a pointer to this node, so it has to let go of it when the node is deleted
    // from the tree's own list.
    loaded->Items()->Delete(loaded->CurrentNode());
    EXPECT_EQ(loaded->CurrentNode(), nullptr) << "a deleted node is no longer current";
}

TEST_F(TreeViewComboTest, RenamingTheCurrentNodeRenamesTheText)
{
    LoadingTreeViewCombo* combo = NewTreeCombo();
    AddNodes(combo);
    ShowOnToolbar({combo});
    DropDown(TreeComboAt(0));
    // The renames below are to be made on a tree that has its window, so the test stops here
    // without one.
    ASSERT_TRUE(combo->TreeView()->HandleAllocated());
    combo->SetText("Fan");
    combo->TreeView()->FindNode("Motors")->SetText("Engines");
    EXPECT_EQ(combo->Text(), "Fan") << "another node";
    // The text follows the node that is current. It is not looked up again by the old name "Fan",
    // which no node has any more.
    combo->CurrentNode()->SetText("Blower");
    EXPECT_EQ(combo->Text(), "Blower");
    EXPECT_EQ(combo->CurrentNode()->Text(), "Blower");
}

// Edit colours no painter has, so that a window that takes them shows it.
class EditColoursPainter : public bars::TuxBarPainter {
public:
    // The two colours differ from each other, so a window that swapped text and background would
    // fail as well.
    static constexpr gui::TColor kText = 0x203040;
    static constexpr gui::TColor kBack = 0xC0D0E0;
    void GetEditColors(bars::TuxBarItemControl*, gui::TColor& text, gui::TColor& back) const override
    {
        text = kText;
        back = kBack;
    }
};

TEST_F(TreeViewComboTest, TheDropDownShowsTheColoursAndFontOfTheBarsEdits)
{
    UseToolbarPainter<EditColoursPainter>();
    // Set before the combo is shown and dropped down. The checks below compare with the bar's edit
    // font instead of these literals, so they hold for the font the bar's edits really get.
    manager->Font()->SetName("DejaVu Serif");
    manager->Font()->SetHeight(-17);
    LoadingTreeViewCombo* combo = NewTreeCombo();
    AddNodes(combo);
    ShowOnToolbar({combo});
    bars::TuxBarTreeView* tree = DropDown(TreeComboAt(0));
    ASSERT_TRUE(TreeComboAt(0)->DroppedDown());
    EXPECT_EQ(tree->Color(), EditColoursPainter::kBack);
    EXPECT_EQ(tree->Font()->Color(), EditColoursPainter::kText);
    gui::TFont* editFont = bar->GetEditFont();
    EXPECT_EQ(tree->Font()->Name(), editFont->Name());
    EXPECT_EQ(tree->Font()->Height(), editFont->Height());
}

TEST_F(TreeViewComboTest, TheDropDownIsNeverSmallerThan100By100)
{
    bars::TuxBarTreeViewCombo* combo = NewTreeCombo();
    // The sizes before either setter is used. Smaller ones are raised when set, not refused: 50
    // and 99 both become 100, the second from just below the bound.
    EXPECT_EQ(combo->DropDownWidth(), 150);
    EXPECT_EQ(combo->DropDownHeight(), 200);
    combo->SetDropDownWidth(50);
    combo->SetDropDownHeight(99);
    EXPECT_EQ(combo->DropDownWidth(), 100);
    EXPECT_EQ(combo->DropDownHeight(), 100);
}

TEST_F(TreeViewComboTest, OneClickOrADoubleClickChoosesANodeAsTheComboSaysAndTheHandlerAllows)
{
    // In the first row one click chooses and closes, so the result after two is the same. In the
    // second the first click leaves the list open and the next one chooses. In the third the
    // handler refuses both, and the list stays open.
    const struct {
        bool byDoubleClick;
        bool allowed;
        bool chosenByOneClick;
        bool chosenByTwo;
    } cases[] = {{false, true, true, true}, {true, true, false, true}, {false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "double click " << c.byDoubleClick << ", allowed " << c.allowed);
        LoadingTreeViewCombo* combo = NewTreeCombo();
        AddNodes(combo);
        combo->SetChooseByDblClick(c.byDoubleClick);
        // Only the answer is given; the count starts at 0 from its initialiser. The guard lives
        // for this row alone, as does the use of the handler bound to it.
        NodeGuard guard{c.allowed};
        combo->OnCanSelectNode = bars::TuxBarTreeViewComboCanSelectNodeEvent::Of<&NodeGuard::CanSelect>(&guard);
        ShowOnToolbar({combo});
        bars::TuxBarTreeViewComboControl* control = TreeComboAt(0);
        bars::TuxBarTreeView* tree = DropDown(control);
        ASSERT_TRUE(control->DroppedDown());
        ASSERT_TRUE(win::IsWindowVisible(tree->Handle()));
        gui::TTreeNode* motors = tree->FindNode("Motors");
        const win::POINT onMotors = LabelOf(motors);
        driver.MouseMove(tree->Handle(), onMotors.x, onMotors.y);
        driver.Click(tree->Handle(), win::TestDriver::Button::Left, onMotors.x, onMotors.y);
        driver.Pump();
        EXPECT_EQ(combo->Text() == "Motors", c.chosenByOneClick);
        // The second click is sent without advancing the clock and at the same point, so the two
        // make a double click. It is left out after a choice, because the tree is closed by then.
        if (!c.chosenByOneClick) {
            EXPECT_TRUE(control->DroppedDown()) << "still open";
            driver.Click(tree->Handle(), win::TestDriver::Button::Left, onMotors.x, onMotors.y);
            driver.Pump();
        }
        EXPECT_EQ(combo->Text() == "Motors", c.chosenByTwo);
        EXPECT_EQ(combo->CurrentNode() == motors, c.chosenByTwo);
        EXPECT_EQ(control->DroppedDown(), !c.chosenByTwo);
        EXPECT_GT(guard.asked, 0);
        // Puts a second of virtual time between the rows, so that the first click of the next one
        // is not paired with the last click of this one.
        driver.AdvanceBy(1000);
    }
}

TEST_F(TreeViewComboTest, TheGripSizesFromItsCornerAndTheCloseButtonClosesTheMenus)
{
    UseToolbarPainter<bars::TuxBarPainter>();
    LoadingTreeViewCombo* combo = NewTreeCombo();
    AddNodes(combo);
    ShowOnToolbar({combo});
    bars::TuxBarTreeViewComboControl* control = TreeComboAt(0);
    bars::TuxBarTreeView* tree = DropDown(control);
    ASSERT_TRUE(control->DroppedDown());
    // The frame gets its paint message before the grip is asked for, so the rectangle is that of a
    // painted frame.
    win::SendMessage(tree->Handle(), win::WM_NCPAINT, 1, 0);
    const win::RECT grip = tree->GripBounds();
    ASSERT_GT(grip.right, grip.left) << "a resizable drop-down has a grip";
    EXPECT_EQ(HitAt(tree, grip), bars::HitTestOfCorner(3)) << "below the combo, the grip takes the corner away from it";
    win::MINMAXINFO sizes{};
    // The tree fills in the least size it may be dragged to: the same 100 by 100 that the setters
    // keep.
    win::SendMessage(tree->Handle(), win::WM_GETMINMAXINFO, 0, reinterpret_cast<win::LPARAM>(&sizes));
    EXPECT_EQ(sizes.ptMinTrackSize.x, 100);
    EXPECT_EQ(sizes.ptMinTrackSize.y, 100);

    const win::RECT close = tree->CloseBoxRect();
    ASSERT_GT(close.right, close.left);
    EXPECT_EQ(HitAt(tree, close), 18) << "the close button is part of the border";
    // The mouse stands on the close button, in the tree's client coordinates.
    win::RECT window{};
    win::GetWindowRect(tree->Handle(), &window);
    // Built in screen coordinates and then converted, since the driver moves the mouse in client
    // coordinates. The button lies in the frame, so the converted point may fall outside the
    // client area.
    win::POINT onClose{window.left + (close.left + close.right) / 2, window.top + (close.top + close.bottom) / 2};
    win::ScreenToClient(tree->Handle(), &onClose);
    // The release below carries the point 0, 0, so it is the position of the mouse that has to put
    // it over the close button.
    driver.MouseMove(tree->Handle(), onClose.x, onClose.y);
    driver.Pump();
    // The press carries the code 18 that the hit test gave. It must take the capture, or a release
    // outside the client area would not reach the tree.
    win::SendMessage(tree->Handle(), win::WM_NCLBUTTONDOWN, 18, 0);
    EXPECT_EQ(win::GetCapture(), tree->Handle());
    win::SendMessage(tree->Handle(), win::WM_LBUTTONUP, 0, 0);
    driver.Pump();
    EXPECT_FALSE(control->DroppedDown()) << "released over the close button";
}

TEST_F(TreeViewComboTest, TheDialogChoosesANodeAndItsSizeCarriesOverToTheDropDown)
{
    LoadingTreeViewCombo* combo = NewTreeCombo();
    AddNodes(combo);
    combo->SetText("Fan");
    // A failed assertion inside the step leaves only the step, not the test, so this flag tells
    // whether the step got as far as choosing.
    bool checked = false;
    // Queued before DoClick, which returns only when the dialog has closed; the step runs inside
    // that call.
    Then([&] {
        gui::TForm* dialog = combo->DialogForm();
        bars::TuxBarTreeView* tree = combo->DialogTreeView();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(dialog->Caption(), "Select item");
        ASSERT_NE(tree->Selected(), nullptr);
        EXPECT_EQ(tree->Selected()->Text(), "Fan") << "the node of the text";
        const int gap = tree->Left();
        EXPECT_EQ(tree->Top(), gap);
        EXPECT_EQ(dialog->ClientHeight(), tree->Height() + 2 * gap);
        // Resizing the dialog resizes the tree and keeps the gaps.
        dialog->SetClientWidth(dialog->ClientWidth() + 60);
        dialog->SetClientHeight(dialog->ClientHeight() + 40);
        // Left stands for the top gap, found equal to it above. With a gap of 8 and a tree 200
        // high, the dialog is 216 high; 40 more makes the tree 240 and the sum 8 + 240 + 8 = 256.
        EXPECT_EQ(tree->Left() + tree->Height() + gap, dialog->ClientHeight());
        tree->SetSelected(tree->FindNode("Motors"));
        checked = true;
        // Comes after the selection, because it ends the dialog and has it taken as accepted.
        dialog->SetModalResult(gui::mrOk);
    });
    // Read before the dialog shows, as the base for the 60 and 40 that the step adds.
    const int width = combo->TreeView()->ClientWidth();
    const int height = combo->TreeView()->ClientHeight();
    combo->DoClick();
    EXPECT_TRUE(checked);
    EXPECT_EQ(combo->Text(), "Motors");
    // The dialog has a tree of its own, so the node selected there cannot be the current one; the
    // choice has to be carried over to the node of the same name in the drop-down's tree.
    ASSERT_NE(combo->CurrentNode(), nullptr);
    EXPECT_EQ(combo->CurrentNode()->Text(), "Motors") << "the drop-down tree's node";
    EXPECT_EQ(combo->TreeView()->ClientWidth(), width + 60) << "the dialog's size carries over";
    EXPECT_EQ(combo->TreeView()->ClientHeight(), height + 40);
    EXPECT_EQ(combo->DialogForm(), nullptr);
}

}  // namespace
}  // namespace barstest

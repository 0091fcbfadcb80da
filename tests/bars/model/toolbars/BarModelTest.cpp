// The bar model: captions unique among a manager's bars, rows in a dock, the one main menu bar, docking
// refused by NotDocking, a bar control made when the bar shows and its place kept when it hides, merging
// one bar into another and back, copying a bar, and a new toolbar beside the owner.

#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/toolbars/uxBarCaptionButtons.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/toolbars/uxBarMergeData.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/TestDocks.h"

#include "bars/model/uxBarRoutines.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// Adds a top dock to the item fixture, together with helpers that make bars and items in one line.
// The dock records every control inserted into it, which lets tests check how often and where a
// bar's control was made.
class BarModelTest : public ItemTest {
protected:
    // The manager comes from the base fixture, so that has to be set up first. The dock is placed
    // on the form with a size of 300 by 60 before the manager learns of it.
    void SetUp() override
    {
        ItemTest::SetUp();
        dock = new TestDock(form, manager, bars::dsTop);
        dock->SetParent(form);
        dock->SetBounds(0, 0, 300, 60);
        manager->AddDockControl(dock);
    }

    // The bar has no dock and is not shown. A caption that another bar of the manager already has
    // would be ignored, so tests give each bar its own.
    bars::TuxBar* AddBar(const std::string& caption)
    {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetCaption(caption);
        return bar;
    }
    bars::TuxBar* DockedBar(const std::string& caption)
    {
        bars::TuxBar* bar = AddBar(caption);
        bar->SetDockControl(dock);
        return bar;
    }
    // The form is passed as the owner. Without a caption the name serves as one, which matters for
    // items that merge by caption.
    bars::TuxBarItem* Button(const std::string& name, const std::string& caption = {})
    {
        auto* item = new bars::TuxBarButton(form);
        item->SetName(name);
        item->SetCaption(caption.empty() ? name : caption);
        return item;
    }
    // Joins the item names in link order with single spaces, so that one comparison checks the
    // count, the order and the members together. An empty list gives an empty string.
    static std::string Names(const bars::TuxBarItemLinks* links)
    {
        std::string text;
        for (int i = 0; i < links->Count(); ++i) {
            text += (text.empty() ? "" : " ") + links->At(i)->Item()->Name();
        }
        return text;
    }
    // An empty result means that nothing was raised, which can never equal an expected text.
    // Exceptions not derived from rtl::Exception pass through and fail the test.
    static std::string RaisedBy(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const rtl::Exception& error) {
            return error.what();
        }
        return {};
    }

    TestDock* dock = nullptr;
};

TEST_F(BarModelTest, ANewBarIsNamedAfterItsManagerAndACaptionAnotherBarHasIsIgnored)
{
    // The name has to be set before the bars are added, because each bar builds its own name from
    // it on being added: "BarManager", then "Bar", then a number.
    manager->SetName("BarManager");
    bars::TuxBar* first = AddBar("Menubar");
    bars::TuxBar* second = AddBar("Tools");
    EXPECT_EQ(first->Name(), "BarManagerBar1");
    EXPECT_EQ(second->Name(), "BarManagerBar2");
    EXPECT_EQ(first->ItemLinks()->OwningBarManager(), manager);

    // The duplicate is dropped without an exception, and the bar keeps the caption it had.
    second->SetCaption("Menubar");
    EXPECT_EQ(second->Caption(), "Tools");
    second->SetCaption("menubar");
    EXPECT_EQ(second->Caption(), "menubar") << "captions are compared with their case";
}

TEST_F(BarModelTest, ARowBeyondTheDockMakesOneRowOutsideALockAndAllUpToItInside)
{
    DockedBar("a")->SetRow(0);
    DockedBar("b")->SetRow(1);
    // Two rows are the starting point for every case below, and the expected numbers count from
    // it.
    ASSERT_EQ(dock->GetRowCount(), 2);

    // Each bar leaves its row again; the empty rows a locked setting made go when the lock is released.
    struct Case {
        // Row 7 outside a lock appends a single row, so the dock has 3 and the bar reads 2. Inside
        // a lock rows up to 7 are made, 8 in all. For 100000 the count stops at 256, so the bar
        // reads 255. A negative row becomes row 0, which exists already, so the count stays at 2.
        bool locked;
        int row;
        int rows;
        int reads;
        int rowsAfter;
        int readsAfter;
    } cases[] = {
        {false, 7, 3, 2, 3, 2},
        {true, 7, 8, 7, 3, 2},
        {true, 100000, 256, 255, 3, 2},
        {false, -4, 2, 0, 2, 0},
    };
    for (const Case& c : cases) {
        bars::TuxBar* bar = DockedBar("row " + std::to_string(c.row) + (c.locked ? " locked" : ""));
        if (c.locked) {
            manager->LockUpdate();
        }
        bar->SetRow(c.row);
        EXPECT_EQ(dock->GetRowCount(), c.rows) << c.row;
        EXPECT_EQ(bar->Row(), c.reads) << c.row;
        if (c.locked) {
            // Releasing the lock removes the empty rows between, so the bar moves from row 7 or
            // 255 down to row 2, where the unlocked setting would have put it.
            manager->UnlockUpdate();
        }
        EXPECT_EQ(dock->GetRowCount(), c.rowsAfter) << c.row;
        EXPECT_EQ(bar->Row(), c.readsAfter) << c.row;
        // Frees the row the bar had, so that the next case starts from two rows again.
        delete bar;
    }
}

TEST_F(BarModelTest, OnlyOneBarIsTheMainMenuAndItKeepsMultiLine)
{
    bars::TuxBar* first = AddBar("first");
    bars::TuxBar* second = AddBar("second");
    first->SetIsMainMenu(true);
    EXPECT_TRUE(first->MultiLine());
    EXPECT_TRUE(first->WholeRow());
    second->SetIsMainMenu(true);
    // Naming a second main menu takes the role from the first, and with it the MultiLine setting
    // that came with the role.
    EXPECT_FALSE(first->IsMainMenu());
    EXPECT_FALSE(first->MultiLine());
    EXPECT_EQ(manager->FindMainMenuBar(), second);
    // For the main menu bar, switching MultiLine off has no effect.
    second->SetMultiLine(false);
    EXPECT_TRUE(second->MultiLine());
}

TEST_F(BarModelTest, DockingCannotChangeWhenTheBarOrItsManagerRefusesEveryStyle)
{
    bars::TuxBar* bar = AddBar("bar");
    EXPECT_TRUE(bar->CanChangeDocking());
    // Every style but floating is refused. One remaining style is enough for the docking to count
    // as changeable.
    bar->SetNotDocking(bars::AllDockingStyles & ~bars::DockingStyleBit(bars::dsNone));
    EXPECT_TRUE(bar->CanChangeDocking());
    bar->SetNotDocking(bars::AllDockingStyles);
    EXPECT_FALSE(bar->CanChangeDocking());
    bar->SetNotDocking(0);
    // The bar itself refuses nothing at this point, so the manager's setting alone has to decide.
    manager->SetNotDocking(bars::AllDockingStyles);
    EXPECT_FALSE(bar->CanChangeDocking());
}

TEST_F(BarModelTest, ShowingMakesTheDocksControlAtTheBarsPlaceAndHidingStoresItsPlaceFirst)
{
    bars::TuxBar* bar = DockedBar("bar");
    bar->SetDockedLeft(12);
    bar->SetDockedTop(-5);
    // A negative top is raised to 0, which is why the insertion point checked below is (12, 0) and
    // not (12, -5).
    EXPECT_EQ(bar->DockedTop(), 0);
    bar->SetVisible(true);
    auto* control = dynamic_cast<RecordingBarControl*>(bar->Control());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Bar(), bar);
    EXPECT_EQ(control->DockingStyle(), bars::dsTop);
    ASSERT_EQ(dock->inserted.size(), 1u);
    // The dock is given screen coordinates, so the stored place inside the dock has to be
    // converted before comparing.
    EXPECT_EQ(dock->inserted[0].point, dock->ClientToScreen(win::POINT{12, 0}));
    // Any docking lock taken on the control while it was being inserted must have been released
    // again.
    EXPECT_EQ(control->dockingLock, 0);

    std::vector<std::string> log;
    control->log = &log;
    bar->SetVisible(false);
    EXPECT_EQ(bar->Control(), nullptr);
    // The order matters: the place is read from the living control, so storing it after the
    // destruction would be too late.
    EXPECT_EQ(log, (std::vector<std::string>{"StorePosition", "destroyed"}));
}

TEST_F(BarModelTest, AFloatingBarIsShownByAToolbarOfItsOwnThatGoesWhenItIsHidden)
{
    bars::TuxBar* bar = AddBar("floating");
    bar->SetVisible(true);
    EXPECT_TRUE(bar->Visible());
    bars::TuxBarControl* control = bar->GetBarControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Bar(), bar);
    // The holder turns false when the control is destroyed. The bare pointer could not show that,
    // since it keeps its value after the object is gone.
    const controls::TclObjectLinkHolder controlAlive(control);
    EXPECT_EQ(control->DockingStyle(), bars::dsNone);
    bar->SetVisible(false);
    EXPECT_EQ(bar->Control(), nullptr);
    EXPECT_FALSE(controlAlive);
}

TEST_F(BarModelTest, MergingHidesTheBarAndCopiesItsLinksUnmergingTakesExactlyThoseOut)
{
    bars::TuxBar* target = DockedBar("target");
    bars::TuxBar* merged = DockedBar("merged");
    auto* file = new bars::TuxBarSubItem(form);
    file->SetName("file");
    file->SetCaption("&File");
    // Both sub-items carry the caption &File and merge by caption, so the merge joins their
    // contents instead of adding a second File to the target.
    file->SetMergeKind(bars::mkMergeByCaption);
    auto* childFile = new bars::TuxBarSubItem(form);
    childFile->SetName("childFile");
    childFile->SetCaption("&File");
    childFile->SetMergeKind(bars::mkMergeByCaption);
    file->ItemLinks()->AddItemLink(Button("open"));
    childFile->ItemLinks()->AddItemLink(Button("print"));
    target->ItemLinks()->AddItemLink(file);
    target->ItemLinks()->AddItemLink(Button("help"));
    merged->ItemLinks()->AddItemLink(childFile);
    merged->ItemLinks()->AddItemLink(Button("zoom"));
    // Shown before the merge, so that unmerging has a visible state to bring back.
    merged->SetVisible(true);
    target->SetVisible(true);

    target->MergeBar(merged);
    EXPECT_FALSE(merged->Visible());
    EXPECT_EQ(merged->MergedInto(), target);
    // The merged bar's childFile is not added here, as its content went into file. Only zoom,
    // which has no counterpart, is appended.
    EXPECT_EQ(Names(target->ItemLinks()), "file help zoom");
    EXPECT_EQ(Names(file->ItemLinks()), "open print");
    // Each link that came in with a merge remembers its bar. Unmerging needs this to tell zoom
    // from the target's own links.
    EXPECT_EQ(target->ItemLinks()->At(2)->MergedFromBar(), merged);

    target->UnmergeBar(merged);
    EXPECT_TRUE(merged->Visible());
    EXPECT_EQ(merged->MergedInto(), nullptr);
    EXPECT_EQ(Names(target->ItemLinks()), "file help");
    EXPECT_EQ(Names(file->ItemLinks()), "open");
    // The merge worked on copies, so the merged bar still has its own two links.
    EXPECT_EQ(Names(merged->ItemLinks()), "childFile zoom");
}

TEST_F(BarModelTest, MergesThatCannotBeRaiseTheirTexts)
{
    bars::TuxBar* a = AddBar("A");
    bars::TuxBar* b = AddBar("B");
    bars::TuxBar* c = AddBar("C");
    bars::TuxBar* d = AddBar("D");
    // Two finished merges are the ground for all the cases: B is in A, and D is in C.
    a->MergeBar(b);
    c->MergeBar(d);
    struct Case {
        std::function<void()> action;
        std::string text;
    } cases[] = {
        {[&] { b->MergeBar(c); }, "You cannot merge a toolbar with a toolbar that is already merged"},
        {[&] { a->MergeBar(nullptr); }, "You cannot merge with the specified toolbar"},
        {[&] { a->MergeBar(a); }, "You cannot merge with the specified toolbar"},
        {[&] { a->MergeBar(b); }, "The 'B' toolbar is already merged with the 'A' toolbar"},
        {[&] { a->MergeBar(c); }, "The 'C' toolbar has merged toolbars"},
        {[&] { a->UnmergeBar(a); }, "You cannot unmerge the specified toolbar"},
        {[&] { a->UnmergeBar(d); }, "The 'D' toolbar is not merged with the 'A' toolbar"},
    };
    // Inside this loop c is the case and hides the bar of that name. The lambdas were made earlier
    // and still refer to the bar.
    for (const Case& c : cases) {
        EXPECT_EQ(RaisedBy(c.action), c.text);
    }
    // A refused call must leave the existing merges as they were.
    EXPECT_EQ(b->MergedInto(), a);
    EXPECT_EQ(d->MergedInto(), c);
}

TEST_F(BarModelTest, ABarMergedElsewhereMovesToItsNewTarget)
{
    bars::TuxBar* a = AddBar("A");
    bars::TuxBar* b = AddBar("B");
    bars::TuxBar* moving = AddBar("moving");
    moving->ItemLinks()->AddItemLink(Button("m"));
    moving->SetVisible(true);
    a->MergeBar(moving);
    // The bar is still merged into A at this point. It has to be taken out there first, or its
    // link would remain in both bars.
    b->MergeBar(moving);
    EXPECT_EQ(a->ItemLinks()->Count(), 0);
    EXPECT_EQ(Names(b->ItemLinks()), "m");
    // No bar is named, and the one merged into B is released all the same.
    b->UnmergeBar(nullptr);
    // During the second merge the bar was already hidden by the first. Had that state been stored
    // as its visibility, it would stay hidden now.
    EXPECT_TRUE(moving->Visible()) << "its visibility from before the first merge";
}

TEST_F(BarModelTest, CopyingABarTakesEveryValueAndMakesTheControlOnceLast)
{
    bars::TuxBar* source = DockedBar("source");
    source->SetRow(0);
    source->SetDockedLeft(30);
    source->SetFloatLeft(724);
    source->SetFloatClientWidth(24);
    source->SetAllowClose(false);
    source->SetOneOnRow(true);
    source->SetNotDocking(bars::AllDockingStyles);
    source->ItemLinks()->AddItemLink(Button("one"));
    source->CaptionButtons()->Add()->SetHint("Pin");
    source->SetVisible(true);

    bars::TuxBar* copy = AddBar("copy");
    // The source's own control was inserted already, so only the growth of the count tells what
    // copying did.
    const std::size_t insertions = dock->inserted.size();
    copy->Assign(source);
    EXPECT_EQ(dock->inserted.size(), insertions + 1) << "one control, made once";
    EXPECT_EQ(copy->Caption(), "copy") << "the source's caption belongs to the source";
    EXPECT_EQ(copy->DockControl(), dock);
    EXPECT_EQ(copy->DockedLeft(), 30);
    EXPECT_EQ(copy->FloatLeft(), 724);
    EXPECT_EQ(copy->FloatClientWidth(), 24);
    EXPECT_FALSE(copy->AllowClose());
    EXPECT_TRUE(copy->OneOnRow());
    // The source refuses every docking style, yet its copy still ends up in the dock: the refusal
    // is copied as a value and does not block the copying.
    EXPECT_EQ(copy->NotDocking(), bars::AllDockingStyles);
    EXPECT_EQ(Names(copy->ItemLinks()), "one");
    ASSERT_EQ(copy->CaptionButtons()->Count(), 1) << "the buttons are copied into the copy's own collection";
    // The collection must belong to the new bar. Had the source's been shared, this would name the
    // source.
    EXPECT_EQ(copy->CaptionButtons()->GetBar(), copy);
    EXPECT_EQ(copy->CaptionButtons()->GetButtonAt(0)->Hint(), "Pin");
    EXPECT_TRUE(copy->Visible());
    ASSERT_NE(copy->Control(), nullptr);
    EXPECT_EQ(copy->Control()->DockControl(), dock);
}

TEST_F(BarModelTest, TheFirstToolbarAddedIsCustomOneFloatingBesideTheOwner)
{
    // With the owner at 400 the bar floats at 400 - 50 = 350. With the owner at 20 that would be
    // -30, so the place becomes 20 + 300 + 10 = 330, past the owner's right edge.
    struct Case {
        int ownerLeft;
        int floatLeft;
    } cases[] = {
        {400, 350},
        // 50 pixels left of the owner would leave the work area: 10 pixels right of it instead.
        {20, 20 + 300 + 10},
    };
    int added = 0;
    for (const Case& c : cases) {
        form->SetBounds(c.ownerLeft, 100, 300, 200);
        bars::TuxBar* bar = manager->AddToolbar(false);
        ++added;
        // The bar from the first round is not deleted, so the second one gets the next number.
        EXPECT_EQ(bar->Caption(), "Custom " + std::to_string(added));
        EXPECT_EQ(bar->FloatLeft(), c.floatLeft);
        EXPECT_EQ(bar->FloatTop(), 100);
        EXPECT_EQ(bar->DockingStyle(), bars::dsTop);
        EXPECT_TRUE(bar->Visible());
        // On a new last row of the top dock: alone there, as its control's docked place writes back.
        EXPECT_EQ(bar->Row(), added - 1);
        EXPECT_TRUE(bar->OneOnRow());
        EXPECT_TRUE(bars::uxBarDesignControllerInstance()->IsLastSelected(bar)) << "chosen for customising";
    }
}

TEST_F(BarModelTest, AResettableBarIsPredefinedAndAllowsReset)
{
    bars::TuxBar* bar = AddBar("bar");
    // Only Predefined is missing at first: setting it is enough, so AllowReset must be on from the
    // start.
    EXPECT_FALSE(bar->IsResettable());
    bar->SetPredefined(true);
    EXPECT_TRUE(bar->IsResettable());
    bar->SetAllowReset(false);
    EXPECT_FALSE(bar->IsResettable());
}

TEST_F(BarModelTest, SuspendedMergesComeBackWhenResumed)
{
    bars::TuxBar* a = AddBar("A");
    bars::TuxBar* b = AddBar("B");
    b->ItemLinks()->AddItemLink(Button("x"));
    b->SetVisible(true);
    a->MergeBar(b);
    manager->SuspendMerges();
    // Suspending really undoes the merge: the bar is visible again and its link is gone from A.
    // Resuming then has to redo the merge from what was remembered.
    EXPECT_EQ(b->MergedInto(), nullptr);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(a->ItemLinks()->Count(), 0);
    manager->ResumeMerges();
    EXPECT_EQ(b->MergedInto(), a);
    EXPECT_FALSE(b->Visible());
    EXPECT_EQ(Names(a->ItemLinks()), "x");
}

TEST_F(BarModelTest, SuspendingMergesShowsAMenuMergedBarAsItWasBeforeTheMerge)
{
    // As an MDI child's menu merge whose handler did the merging leaves them.
    bars::TuxBar* mainMenu = AddBar("Main");
    for (bool shownBefore : {true, false}) {
        bars::TuxBar* child = AddBar("Child");
        child->SetVisible(shownBefore);
        // A reference into the child, usable until the child is deleted at the end of the round.
        bars::TuxBarMergeData& data = child->MergeData();
        // The state is written by hand on both sides, the child's link to the main menu and the
        // main menu's list of bars, because no MergeBar call takes place here.
        data.menuMergedWith = mainMenu;
        data.visibleBeforeMenuMerge = shownBefore;
        mainMenu->MergeData().MergedBars().push_back(child);
        // Hidden in both rounds, as a merged bar is. Only visibleBeforeMenuMerge then tells the
        // rounds apart, so the result below has to come from it.
        child->SetVisible(false);
        manager->SuspendMerges();
        EXPECT_EQ(child->Visible(), shownBefore);
        EXPECT_EQ(data.menuMergedWith, nullptr);
        EXPECT_TRUE(mainMenu->MergeData().MergedBars().empty());
        manager->ResumeMerges();
        // Deleted so that the next round can use the caption "Child" again, as a caption in use
        // would be ignored.
        delete child;
    }
}

}  // namespace
}  // namespace barstest

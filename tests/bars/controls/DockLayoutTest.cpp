// Rows of real toolbars in a placed dock: toolbars too wide for the dock shrink from the last one, a
// whole-row bar keeps its row to itself at the dock's width, a bar asking for the rest of the row
// stretches to its end; a toolbar shown or hidden lays its dock out once and, hidden from a row it shared,
// comes back to it; the last release of the manager's update lock lays out and repaints only what changed
// under it; and stored rows and places out of all measure.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/DockedBarsFixture.h"
#include "tests/editors/StoredText.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/manager/uxBarManager.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TempFiles.h"
#include "platform/win/Paint.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace barstest {
namespace {

using DockLayoutTest = DockedBarsTest;

TEST_F(DockLayoutTest, TwoToolbarsTooWideForTheDockTheLaterShrinksToItsLeastTheFirstTakesTheRest)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 8}, {0, 1000, 6}});
    bars::TuxBarControl* first = Control(bars[0]);
    bars::TuxBarControl* second = Control(bars[1]);
    ASSERT_GT(first->FullLength() + second->FullLength(), dock->ClientWidth()) << "the case needs toolbars too wide";
    EXPECT_EQ(second->Width(), second->MinimumLength());
    EXPECT_TRUE(second->ItemsHidden());
    EXPECT_TRUE(second->IsMarkVisible());
    EXPECT_EQ(second->BoundsRect().right, dock->ClientWidth());
    EXPECT_EQ(first->Left(), 0);
    EXPECT_EQ(first->Width(), dock->ClientWidth() - second->Width()) << "the first takes what remains";
    EXPECT_EQ(first->Height(), second->Height()) << "one thickness for the row";
}

TEST_F(DockLayoutTest, AWholeRowBarSitsAloneAtFullWidthAndAToolbarDroppedIntoItsRowOpensANewOne)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2, true}, {1, 0, 2}});
    bars::TuxBarControl* whole = Control(bars[0]);
    EXPECT_EQ(whole->BoundsRect().left, 0);
    EXPECT_EQ(whole->Width(), dock->ClientWidth());
    ASSERT_EQ(dock->GetRowCount(), 2);

    bars::TuxBarControl* dropped = Control(bars[1]);
    dock->RemoveBarControl(dropped, dropped->FindDockCol(), true);
    dock->InsertBarControl(dropped, dock->ClientToScreen({150, 2}), true);
    ASSERT_EQ(dock->GetRowCount(), 2);
    EXPECT_EQ(bars[0]->DockRow()->GetColCount(), 1) << "alone in its row";
    EXPECT_NE(bars[1]->DockRow(), bars[0]->DockRow());
    EXPECT_EQ(whole->Width(), dock->ClientWidth());
}

// A shown toolbar whose mark comes, by quick customising allowed or by the mark shown, makes room for it beside
// its buttons; when the mark goes, the toolbar gives that room up again.
class ToolbarMarkRoomTest : public DockedBarsTest {
protected:
    void CheckTheMarkComesBesideTheButtons(const std::function<void(bars::TuxBar*, bool)>& offerMark)
    {
        manager->SetStyle(bars::bmsFlat);
        const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 3}});
        bars::TuxBar* bar = bars[0];
        offerMark(bar, false);
        driver.Pump();
        bars::TuxBarControl* toolbar = Control(bar);
        ASSERT_FALSE(toolbar->IsMarkVisible());
        const int designedWidth = toolbar->Width();
        const auto buttonsEnd = [&] { return int(bar->ItemLinks()->At(2)->ItemRect().right); };

        offerMark(bar, true);
        driver.Pump();
        ASSERT_TRUE(toolbar->IsMarkVisible());
        EXPECT_FALSE(toolbar->ItemsHidden());
        win::RECT mark{};
        toolbar->GetPainter()->CalcMarkRectInClient(toolbar, mark);
        EXPECT_GT(mark.right, mark.left);
        EXPECT_LE(buttonsEnd(), mark.left) << "the mark beside the buttons, not over the last one";
        EXPECT_LE(mark.right, toolbar->ClientWidth());

        offerMark(bar, false);
        driver.Pump();
        EXPECT_FALSE(toolbar->IsMarkVisible());
        EXPECT_EQ(toolbar->Width(), designedWidth);
    }
};

TEST_F(ToolbarMarkRoomTest, AllowingQuickCustomizingOnAShownToolbarPutsTheMarkBesideItsButtons)
{
    CheckTheMarkComesBesideTheButtons([](bars::TuxBar* bar, bool allow) { bar->SetAllowQuickCustomizing(allow); });
}

TEST_F(ToolbarMarkRoomTest, ShowingTheMarkOfAShownToolbarPutsItBesideItsButtons)
{
    CheckTheMarkComesBesideTheButtons([](bars::TuxBar* bar, bool show) {
        bar->SetShowMark(show);
        bar->SetAllowQuickCustomizing(true);
    });
}

TEST_F(DockLayoutTest, ABarAskingForTheRestOfTheRowStretchesToItsEnd)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 1}, {0, 120, 1, false, true}});
    bars::TuxBarControl* first = Control(bars[0]);
    bars::TuxBarControl* rest = Control(bars[1]);
    EXPECT_EQ(first->Width(), first->FullLength());
    EXPECT_EQ(rest->Left(), first->BoundsRect().right) << "closed up to the one before";
    EXPECT_EQ(rest->BoundsRect().right, dock->ClientWidth());
}

// A window with a placed dock and bars of one button each, the bars' lines given.
std::string StoredWindow(const std::vector<std::string>& barLines)
{
    std::string text = "object DockForm: TForm\n  Width = 400\n  Height = 300\n"
                       "  object TopDock: TuxBarDockControl\n    BarManager = BarManager\n  end\n"
                       "  object BarManager: TuxBarManager\n";
    for (std::size_t i = 0; i < barLines.size(); ++i) {
        text += "    object Bar" + std::to_string(i) + ": TuxBar\n      Caption = 'Bar " + std::to_string(i) +
                "'\n      DockControl = TopDock\n      ItemLinks = <\n        item\n          ItemName = 'Button'\n"
                "          Visible = True\n        end>\n" +
                barLines[i] + "      Visible = True\n    end\n";
    }
    text += "    object Button: TuxBarButton\n      Caption = 'Button'\n    end\n  end\nend\n";
    return text;
}

class StoredDockLayoutTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        classes::RegisterClass(bars::TuxBarButton::StaticClass());
    }
    void TearDown() override
    {
        delete stored;
        classes::UnRegisterClass(bars::TuxBarButton::StaticClass());
        BarsTest::TearDown();
    }
    void Read(const std::vector<std::string>& barLines)
    {
        stored = new gui::TForm(nullptr);
        stored->Show();
        editorstest::ReadStoredText(*stored, StoredWindow(barLines));
        driver.Pump();
        dock = dynamic_cast<bars::TuxBarDockControl*>(stored->FindComponent("TopDock"));
        ASSERT_NE(dock, nullptr);
        manager = bars::uxBarManagerOwnedBy(stored);
    }
    bars::TuxBarControl* Control(int index) const { return manager->Bars()->GetBarAt(index)->GetBarControl(); }

    gui::TForm* stored = nullptr;
    bars::TuxBarDockControl* dock = nullptr;
    bars::TuxBarManager* manager = nullptr;
};

TEST_F(StoredDockLayoutTest, AStoredRowFarPastTheBarsMakesNoMoreRowsThanBarsCanHold)
{
    Read({"      Row = 0\n", "      Row = 2000000000\n      OneOnRow = True\n"});
    EXPECT_LE(dock->GetRowCount(), manager->Bars()->Count() + 1);
    bars::TuxBarControl* far = Control(1);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(far->FindDockCol(), nullptr);
    EXPECT_GT(far->Height(), 0);
    EXPECT_GE(far->Top(), Control(0)->BoundsRect().bottom) << "below the first bar's row";
}

TEST_F(StoredDockLayoutTest, AStoredPlaceFarPastTheDockLaysOutAtTheRowsEnd)
{
    Read({"      Row = 0\n", "      Row = 0\n      DockedLeft = 1000000\n"});
    bars::TuxBarControl* far = Control(1);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->Top(), Control(0)->Top()) << "in the same row";
    EXPECT_EQ(far->BoundsRect().right, dock->ClientWidth());
}

// A placed dock that counts its layout passes.
class CountingDock : public bars::TuxBarDockControl {
public:
    using TuxBarDockControl::TuxBarDockControl;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TCountingDock", &bars::TuxBarDockControl::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<CountingDock>{c}; });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void LayoutRows() override
    {
        ++passes;
        TuxBarDockControl::LayoutRows();
    }
    int passes = 0;
};

// A counting dock of the manager, placed on the form at the given side.
CountingDock* AddCountingDock(bars::TuxBarManager* manager, gui::TForm* form, bars::TuxBarDockAlign align)
{
    auto* made = new CountingDock(form);
    made->SetAlign(align);
    made->SetParent(form);
    made->WriteBarManager(manager);
    return made;
}

TEST_F(StoredDockLayoutTest, TwoHundredBarsEachAloneOnItsRowLayOutInOnePass)
{
    classes::RegisterClass(CountingDock::StaticClass());
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) {
        lines.push_back("      Row = " + std::to_string(i) + "\n      OneOnRow = True\n");
    }
    std::string text = StoredWindow(lines);
    text.replace(text.find("TuxBarDockControl"), 17, "TCountingDock");
    stored = new gui::TForm(nullptr);
    stored->Show();
    editorstest::ReadStoredText(*stored, text);
    auto* counting = dynamic_cast<CountingDock*>(stored->FindComponent("TopDock"));
    ASSERT_NE(counting, nullptr);
    EXPECT_LE(counting->passes, 2) << "no pass while the bars load, not one per bar after";
    manager = bars::uxBarManagerOwnedBy(stored);
    ASSERT_EQ(counting->GetRowCount(), 200);
    int bottom = 0;
    for (int i = 0; i < 200; ++i) {
        bars::TuxBarControl* control = counting->GetRow(i)->GetCol(0)->BarControl();
        EXPECT_EQ(control->Top(), bottom) << "row " << i;
        bottom = control->BoundsRect().bottom;
    }
    delete std::exchange(stored, nullptr);
    classes::UnRegisterClass(CountingDock::StaticClass());
}

// Releasing the manager's update lock lays out and paints again what changed under it: the dock of a bar
// whose button went or came, and that bar; a dock and a bar the lock did not touch keep their layout and
// their picture (every Open and Save of the program locks the bars to change a few menu items).
TEST_F(DockLayoutTest, TheLastReleaseOfTheLockLaysOutAndRepaintsOnlyWhatChangedUnderIt)
{
    CountingDock* changedDock = AddCountingDock(manager, form, bars::dalTop);
    CountingDock* stillDock = AddCountingDock(manager, form, bars::dalBottom);
    manager->LockUpdate();
    bars::TuxBar* changed = AddBar({.row = 0, .dockedLeft = 0, .buttons = 3, .in = changedDock}, "Changed");
    bars::TuxBar* still = AddBar({.row = 0, .dockedLeft = 0, .buttons = 3, .in = stillDock}, "Still");
    manager->UnlockUpdate();
    driver.Pump();
    auto* toggled = static_cast<bars::TuxBarButton*>(changed->ItemLinks()->At(1)->Item());
    const auto repaintPending = [](bars::TuxBar* bar) {
        win::RECT rect{};
        return win::GetUpdateRect(Control(bar)->Handle(), &rect, false) != 0;
    };

    for (const bool updateDeferred : {false, true}) {
        SCOPED_TRACE(updateDeferred ? "a deferred release" : "a plain release");
        for (const bars::TuxBarItemVisible visible : {bars::ivNever, bars::ivAlways}) {
            driver.Pump();
            ASSERT_FALSE(repaintPending(changed));
            ASSERT_FALSE(repaintPending(still));
            changedDock->passes = 0;
            stillDock->passes = 0;
            const win::RECT stillBounds = Control(still)->BoundsRect();

            manager->LockUpdate();
            toggled->SetVisible(visible);
            manager->UnlockUpdate(updateDeferred);
            EXPECT_GT(changedDock->passes, 0) << "the changed bar's dock is laid out";
            EXPECT_TRUE(repaintPending(changed)) << "the changed bar is painted again";
            EXPECT_EQ(stillDock->passes, 0) << "the other dock keeps its layout";
            EXPECT_FALSE(repaintPending(still)) << "the other bar keeps its picture";
            EXPECT_EQ(Control(still)->BoundsRect(), stillBounds);
        }
        driver.Pump();
        EXPECT_EQ(Control(changed)->Width(), Control(changed)->FullLength()) << "at its length with the button back";
    }
}

// A dock that gains or loses a row takes the rows' thickness, which their layout does not depend on: it lays
// the rows out once, at either side of the window, and the bars stand row after row from its near edge.
TEST_F(DockLayoutTest, ADockThatGainsOrLosesARowLaysItOutOnce)
{
    for (const bars::TuxBarDockAlign align : {bars::dalTop, bars::dalBottom, bars::dalLeft, bars::dalRight}) {
        SCOPED_TRACE("dock align " + std::to_string(int(align)));
        CountingDock* counting = AddCountingDock(manager, form, align);
        const bool vertical = align == bars::dalLeft || align == bars::dalRight;
        // Across the rows: the dock's thickness, and where a bar's row starts and ends.
        const auto thickness = [&] { return vertical ? counting->Width() : counting->Height(); };
        const auto rowStart = [&](const win::RECT& r) { return vertical ? r.left : r.top; };
        const auto rowEnd = [&](const win::RECT& r) { return vertical ? r.right : r.bottom; };
        const auto addBar = [&](int row) {
            return AddBar({.row = row, .dockedLeft = 0, .buttons = 1, .in = counting}, "Bar " + std::to_string(row));
        };
        bars::TuxBar* first = addBar(0);
        driver.Pump();
        const int oneRow = thickness();

        counting->passes = 0;
        manager->LockUpdate();
        bars::TuxBar* second = addBar(1);
        manager->UnlockUpdate();
        ASSERT_EQ(counting->GetRowCount(), 2);
        EXPECT_EQ(counting->passes, 1);
        const win::RECT near = Control(first)->BoundsRect();
        const win::RECT far = Control(second)->BoundsRect();
        EXPECT_EQ(rowStart(far), rowEnd(near)) << "the second row after the first";
        EXPECT_EQ(thickness(), rowEnd(far));
        EXPECT_GT(thickness(), oneRow);

        counting->passes = 0;
        manager->LockUpdate();
        delete second;
        manager->UnlockUpdate();
        EXPECT_EQ(counting->GetRowCount(), 1);
        EXPECT_EQ(counting->passes, 1);
        EXPECT_EQ(thickness(), oneRow);
        EXPECT_EQ(Control(first)->BoundsRect(), near);

        delete first;
        delete counting;
    }
}

// A counting dock at the top with two toolbars sharing its first row and one alone on the second.
class SharedRowTest : public DockLayoutTest {
protected:
    void SetUp() override
    {
        DockLayoutTest::SetUp();
        counting = AddCountingDock(manager, form, bars::dalTop);
        counting->SetName("CountingDock");  // a stored layout names its bars' dock
        first = AddBar({.row = 0, .dockedLeft = 0, .buttons = 1, .in = counting}, "First");
        sharing = AddBar({.row = 0, .dockedLeft = 0, .buttons = 1, .in = counting}, "Sharing");
        alone = AddBar({.row = 1, .dockedLeft = 0, .buttons = 1, .in = counting}, "Alone");
        driver.Pump();
        ASSERT_EQ(counting->GetRowCount(), 2);
        ASSERT_EQ(Control(sharing)->Top(), Control(first)->Top());
    }

    CountingDock* counting = nullptr;
    bars::TuxBar* first = nullptr;
    bars::TuxBar* sharing = nullptr;
    bars::TuxBar* alone = nullptr;
};

// Showing or hiding a toolbar asks its dock for a layout at each stage of placing or taking it: the dock lays
// its rows out once, after the last, whether the toolbar shares a row or has one of its own (the dock grows
// or shrinks), and the toolbars stand where one more layout puts them.
TEST_F(SharedRowTest, AToolbarShownOrHiddenLaysItsDockOutOnce)
{
    const auto placed = [&] {
        std::vector<win::RECT> bounds;
        for (bars::TuxBar* bar : {first, sharing, alone}) {
            bounds.push_back(bar->Visible() ? Control(bar)->BoundsRect() : win::RECT{});
        }
        return bounds;
    };
    for (bars::TuxBar* bar : {sharing, alone}) {
        for (const bool visible : {false, true}) {
            SCOPED_TRACE((bar == sharing ? "sharing a row, " : "alone on its row, ")
                         + std::string(visible ? "shown" : "hidden"));
            const int height = counting->Height();
            counting->passes = 0;
            bar->SetVisible(visible);
            EXPECT_EQ(counting->passes, 1);
            if (bar == alone) {
                EXPECT_EQ(counting->Height() > height, visible);
            }
            const std::vector<win::RECT> shown = placed();
            counting->UpdateDock();
            EXPECT_TRUE(placed() == shown) << "the dock laid out once more moves its toolbars";
            driver.Pump();
        }
    }
}

// A toolbar hidden from a row it shared keeps its place: shown again, or hidden, stored, read back (the program
// ended and started again) and shown, it comes back to that row, not into a row of its own.
TEST_F(SharedRowTest, AHiddenToolbarComesBackToTheRowItShared)
{
    for (const bool readBack : {false, true}) {
        SCOPED_TRACE(readBack ? "stored and read back" : "hidden and shown");
        sharing->SetVisible(false);
        EXPECT_FALSE(sharing->OneOnRow());
        if (readBack) {
            const std::string stored = rtl::CreateTempFileName("docklayout", rtl::PrivateTempFolder());
            manager->StoreLayoutToIniFile(stored);
            manager->RestoreLayoutFromIniFile(stored);
            rtl::DeleteFile(stored);
            ASSERT_FALSE(sharing->Visible());
        }
        sharing->SetVisible(true);
        driver.Pump();
        EXPECT_EQ(Control(sharing)->Top(), Control(first)->Top());
        EXPECT_GT(Control(alone)->Top(), Control(first)->Top());
        EXPECT_EQ(counting->GetRowCount(), 2);
    }
}

}  // namespace
}  // namespace barstest

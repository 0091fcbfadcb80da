// Dock controls: which row a dropped toolbar lands in (the bands of the rows), the point that gives a
// toolbar its own row back, the column order, far docks keeping their rows at the form's edge during a
// drag, the dock's size with and without rows and with its sunken border, its background, its side by
// alignment, painting held back under the manager's update lock, menus closed when it resizes, the
// toolbars popup of a right click, and damaged stored docks.

#include "tests/bars/support/CustomizingWindowStub.h"
#include "tests/bars/support/BarControlFixture.h"
#include "tests/editors/StoredText.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/manager/uxBarHooks.h"
#include "bars/model/manager/uxBarManager.h"
#include "editors/container/clPopupWindow.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Activation.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

class DockControlTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        // The form's client width of 400 is what the expected row rectangles and the pixel
        // positions near x = 390 rest on.
        MakeManagedForm(400, 300);
    }
    void TearDown() override
    {
        // A toolbar leaves its dock before it goes, as a real one does.
        for (TestBarControl* control : toolbars_) {
            // A toolbar may already be gone by now, so the pointer is looked up before it is used;
            // otherwise it would be read or deleted a second time.
            if (bars::uxBarControlExists(control)) {
                if (bars::TuxDockControl* dock = control->DockControl()) {
                    dock->RemoveBarControl(control, nullptr, false);
                }
                delete control;
            }
        }
        // The base comes last because the loop above still needs the docks standing.
        BarControlTest::TearDown();
    }

    // Makes an empty dock of the form, tied to the fixture's manager. The window handle is created
    // at once, so a test can convert points and send messages before anything is pumped.
    bars::TuxBarDockControl* MakeDock(bars::TuxBarDockAlign align)
    {
        auto* dock = new bars::TuxBarDockControl(form);
        dock->SetAlign(align);
        dock->SetParent(form);
        dock->WriteBarManager(manager);
        dock->HandleNeeded();
        return dock;
    }

    // A toolbar docked in the dock with one item of the given thickness, standing for the bar.
    TestBarControl* Toolbar(bars::TuxDockControl* dock, int length, int thickness, bars::TuxBar* bar = nullptr)
    {
        // The length runs along the dock and the thickness across it, whichever side the dock is
        // on.
        TestItemLinks* links = MakeLinks(manager, {{"item", length, thickness}});
        auto* control = new TestBarControl(manager, links, &recording);
        // Recorded here so that TearDown finds it, also when the test stops at a failed assertion.
        toolbars_.push_back(control);
        control->bar = bar;
        control->SetParent(dock);
        control->ChangeDockingStyle(dock->GetDockingStyle(), dock);
        control->vertical = dock->IsVertical();
        // On an upright dock width and height change places: length 50 and thickness 26 give 50 by
        // 26 at the top and 26 by 50 at the left. The toolbar is in no row yet; the caller adds it
        // with AddCol.
        control->SetBounds(0, 0, dock->IsVertical() ? thickness : length, dock->IsVertical() ? length : thickness);
        return control;
    }

    // Rows of one toolbar each, of the given thicknesses.
    void FillRows(bars::TuxDockControl* dock, const std::vector<int>& thicknesses)
    {
        for (int thickness : thicknesses) {
            // The first thickness becomes row 0, next to the dock's start. Tests that read the
            // finished size call UpdateDock afterwards.
            dock->AppendRow()->AddCol(Toolbar(dock, 50, thickness));
        }
    }

    // FindRowAt and FindColIndex take screen points, while the tests think in the dock's client
    // coordinates.
    win::POINT OnScreen(bars::TuxDockControl* dock, int x, int y) const { return dock->ClientToScreen({x, y}); }

private:
    // May hold pointers to toolbars that no longer exist, so check with uxBarControlExists before
    // using one.
    std::vector<TestBarControl*> toolbars_;
};

// A band of five pixels, starting nine below a row's top, opens a new row after that row. Row 0
// starts at 0, so 9 to 13 give a new row 1; row 1 starts at 26, so 14 to 34 join it and from 35 on
// a new row 2 opens. Above the dock the same pattern holds once more: -14 to -10 open a new row 0
// and -9 joins the present one, while -15 answers -1. Far above, at -400, it is a new row 0 again.
TEST_F(DockControlTest, ADropIntoTheBandOfARowOpensANewRowAfterItAndElsewhereJoinsARow)
{
    bars::TuxBarDockControl* dock = MakeDock(bars::dalTop);
    // Higher than the 56 pixels of the two rows, so points such as 56 and 64 lie on the dock but
    // below its last row.
    dock->SetHeight(100);
    FillRows(dock, {26, 30});
    struct Case {
        int y;
        int row;
        bool newRow;
    } cases[] = {
        {-23, -1, false}, {-15, -1, false}, {-14, 0, true},  {-10, 0, true},  {-9, 0, false}, {-1, 0, false},
        {0, 0, false},    {8, 0, false},    {9, 1, true},    {13, 1, true},   {14, 1, false}, {25, 1, false},
        {26, 1, false},   {34, 1, false},   {35, 2, true},   {39, 2, true},   {40, 2, true},  {55, 2, true},
        {56, 2, true},    {64, 2, true},    {65, 2, true},   {200, 2, true},  {-400, 0, true},
    };
    for (const Case& c : cases) {
        bool newRow = false;
        EXPECT_EQ(dock->FindRowAt(OnScreen(dock, 5, c.y), newRow), c.row) << c.y;
        EXPECT_EQ(newRow, c.newRow) << c.y;
    }
    // Starts as false, so the expectation below can only hold if the call sets it.
    bool newRow = false;
    bars::TuxBarDockControl* empty = MakeDock(bars::dalBottom);
    EXPECT_EQ(empty->FindRowAt(OnScreen(empty, 5, 5), newRow), 0);
    EXPECT_TRUE(newRow) << "a dock without rows opens its first";
}

// CalcNewRowPoint and FindRowAt have to agree with each other: a point made for a row, shared or
// new, must be found as that same row. The differing thicknesses show up an offset taken from the
// wrong row.
TEST_F(DockControlTest, TheNewRowPointOfARowFindsThatRowAgain)
{
    for (bars::TuxBarDockAlign align : {bars::dalTop, bars::dalLeft, bars::dalBottom, bars::dalRight}) {
        bars::TuxBarDockControl* dock = MakeDock(align);
        FillRows(dock, {26, 22, 40});
        dock->UpdateDock();
        // Runs one past the last row on purpose. With three rows, row 3 stands for the free space
        // behind them, where the answer is a new row even if oneOnRow is false.
        for (int row = 0; row <= dock->GetRowCount(); ++row) {
            for (bool oneOnRow : {false, true}) {
                // Both coordinates start at 7, so the one along the dock can be checked for
                // staying put, which is x on a level dock and y on an upright one.
                win::POINT point = OnScreen(dock, 7, 7);
                dock->CalcNewRowPoint(row, oneOnRow, point);
                const win::POINT client = dock->ScreenToClient(point);
                EXPECT_EQ(dock->IsVertical() ? client.y : client.x, 7) << "only the coordinate across moves";
                bool newRow = false;
                EXPECT_EQ(dock->FindRowAt(point, newRow), row) << align << ' ' << oneOnRow;
                EXPECT_EQ(newRow, oneOnRow || row == dock->GetRowCount()) << align << ' ' << row;
            }
        }
    }
}

// The index is the number of bars stored before the point. With bars at 0, 100 and 200, x = 100
// gives 1 because an equal position counts as beyond, x = 150 gives 2, and x = 201 gives 3, the
// end of the row.
TEST_F(DockControlTest, AColumnGoesBeforeTheFirstBarStoredAtOrBeyondThePoint)
{
    bars::TuxBarDockControl* dock = MakeDock(bars::dalTop);
    bars::TuxDockRow* row = dock->AppendRow();
    for (int left : {0, 100, 200}) {
        bars::TuxBar* bar = manager->Bars()->AddBar();
        bar->SetDockedLeft(left);
        row->AddCol(Toolbar(dock, 50, 26, bar));
    }
    const struct {
        int x;
        int index;
    } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {100, 1}, {150, 2}, {201, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(dock->FindColIndex(0, OnScreen(dock, c.x, 3)), c.index) << c.x;
    }
    EXPECT_EQ(dock->FindColIndex(5, OnScreen(dock, 150, 3)), 0) << "a missing row";
}

// The rows take 26 + 20 = 46 of the 80 pixels. At rest they are counted from the top, so row 1
// spans 26 to 46. While a toolbar is moving, the spare 34 pixels go before the first row, which
// gives 34 to 60 and 60 to 80.
TEST_F(DockControlTest, AFarDockGrowingDuringADragKeepsItsRowsAtTheFormsEdge)
{
    bars::TuxBarDockControl* dock = MakeDock(bars::dalBottom);
    FillRows(dock, {26, 20});
    // Held at a height its rows do not fill yet, as while a drag makes it grow.
    manager->LockUpdate();
    dock->SetHeight(80);
    win::RECT rect{};
    dock->GetRowRect(1, rect);
    EXPECT_EQ(rect, (win::RECT{0, 26, 400, 46}));
    // Any toolbar being moved switches the layout over; here it is the one in row 0 of this same
    // dock.
    manager->Bars()->SetMovingBarControl(dock->GetRow(0)->GetCol(0)->BarControl());
    dock->GetRowRect(0, rect);
    EXPECT_EQ(rect, (win::RECT{0, 34, 400, 60}));
    dock->GetRowRect(1, rect);
    EXPECT_EQ(rect, (win::RECT{0, 60, 400, 80}));
    // The move ends before the lock is released, so the update that follows lays out a dock at
    // rest and brings it back to 46.
    manager->Bars()->SetMovingBarControl(nullptr);
    manager->UnlockUpdate();
    EXPECT_EQ(dock->Height(), 46);
    EXPECT_EQ(dock->Top() + dock->Height(), form->ClientHeight()) << "its far edge stays";
}

// A dock that counts the times it paints its background.
class PaintCountingDock : public bars::TuxBarDockControl {
public:
    using TuxBarDockControl::TuxBarDockControl;
    // Counts and then passes everything on, so the dock still looks as it would without the
    // counter.
    void PaintBackground(win::HDC dc, const win::RECT& rect, gui::TColor color, win::HBRUSH brush,
                         const win::RECT& clipRect) override
    {
        ++paints;
        TuxBarDockControl::PaintBackground(dc, rect, color, brush, clipRect);
    }
    // Tests set it back to 0 before the step they want to measure.
    int paints = 0;
};

TEST_F(DockControlTest, AVisibleDockPaintsNothingUnderTheManagersUpdateLockAndRepaintsOnItsLastRelease)
{
    // Built by hand because MakeDock creates the plain dock class, which does not count.
    auto* dock = new PaintCountingDock(form);
    dock->SetAlign(bars::dalTop);
    dock->SetParent(form);
    dock->WriteBarManager(manager);
    FillRows(dock, {26});
    dock->UpdateDock();
    driver.Pump();
    // Shows that the counter works at all; without it the zeros expected below would prove
    // nothing.
    ASSERT_GT(dock->paints, 0);

    // Locks are counted: after two of them one release must still hold painting back.
    manager->LockUpdate();
    manager->LockUpdate();
    dock->paints = 0;
    // The only request to paint in this part. The paint seen after the last release must come from
    // the release itself or from this request kept waiting.
    dock->Invalidate();
    driver.Pump();
    EXPECT_EQ(dock->paints, 0) << "locked";
    manager->UnlockUpdate();
    driver.Pump();
    EXPECT_EQ(dock->paints, 0) << "still locked once";
    manager->UnlockUpdate();
    driver.Pump();
    EXPECT_GT(dock->paints, 0) << "what waited is painted";

    // A hidden dock is left alone by the lock and keeps painting once shown.
    dock->SetVisible(false);
    // The lock is taken while the dock is hidden and the dock is shown under it, so it is the
    // state at the time of locking that counts.
    manager->LockUpdate();
    dock->SetVisible(true);
    dock->paints = 0;
    dock->Invalidate();
    driver.Pump();
    EXPECT_GT(dock->paints, 0);
    manager->UnlockUpdate();
}

// The dock starts at 40 in each case, so the expected height must come from UpdateDock. The three
// pixels at design time give way to zero when the dock allows it.
TEST_F(DockControlTest, AnEmptyPlacedDockIsZeroAtRunTimeAndThreeAtDesignTime)
{
    const struct {
        bool designing;
        bool allowZero;
        int height;
    } cases[] = {{false, false, 0}, {true, false, 3}, {true, true, 0}};
    for (const auto& c : cases) {
        bars::TuxBarDockControl* dock = MakeDock(bars::dalTop);
        dock->SetDesigning(c.designing, false);
        dock->SetAllowZeroSizeInDesignTime(c.allowZero);
        dock->SetHeight(40);
        dock->UpdateDock();
        EXPECT_EQ(dock->Height(), c.height) << c.designing << c.allowZero;
        // Removed at once so that the next case has the top of the form to itself.
        delete dock;
    }
}

// The border takes one pixel on each side: 26 + 30 + 2 = 58 outside, 56 by 398 inside.
TEST_F(DockControlTest, TheDockTakesItsRowsExtentsPlusTwoForASunkenBorderDrawnInTheOuterPixels)
{
    manager->SetSunkenBorder(true);
    bars::TuxBarDockControl* dock = MakeDock(bars::dalTop);
    FillRows(dock, {26, 30});
    dock->UpdateDock();
    EXPECT_EQ(dock->Height(), 26 + 30 + 2);
    EXPECT_EQ(dock->ClientHeight(), 26 + 30);
    EXPECT_EQ(dock->ClientWidth(), 400 - 2);
    driver.Pump();
    const win::HWND wnd = dock->Handle();
    // Positions are relative to the client area, so -1 is the border above or to the left, and 398
    // and 56 are the first pixels past its right and bottom edges. Shadow lies above and left,
    // highlight below and right, which makes the dock look sunken.
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, -1, -1), win::GetSysColor(win::COLOR_BTNSHADOW));
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, 100, -1), win::GetSysColor(win::COLOR_BTNSHADOW));
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, -1, 20), win::GetSysColor(win::COLOR_BTNSHADOW));
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, 398, 56), win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, 100, 56), win::GetSysColor(win::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(win::TestDriver::PixelAt(wnd, 398, 20), win::GetSysColor(win::COLOR_BTNHIGHLIGHT));

    // Setting the dock's own value also marks it as its own, so the manager's border, still on, no
    // longer applies. The height follows without a call to UpdateDock.
    dock->SetSunkenBorder(false);
    EXPECT_TRUE(dock->UseOwnSunkenBorder());
    EXPECT_EQ(dock->Height(), 26 + 30);
    EXPECT_EQ(dock->ClientWidth(), 400);
}

TEST_F(DockControlTest, TheBackgroundIsTheDocksBitmapElseTheManagersElseThePaintersFill)
{
    bars::TuxBarDockControl* dock = MakeDock(bars::dalTop);
    FillRows(dock, {26});
    dock->UpdateDock();
    // The bitmap made here lives only until the end of the statement that passes it on, yet the
    // painting happens later, so it must not depend on this object.
    const auto bitmapOf = [](gui::TColor color) {
        auto bitmap = std::make_unique<gui::TBitmap>();
        bitmap->SetSize(8, 8);
        bitmap->Canvas()->Brush()->SetColor(color);
        bitmap->Canvas()->FillRect({0, 0, 8, 8});
        return bitmap;
    };
    // Reads a spot to the right of the toolbar, which is 50 long, and within the row's 26 pixels,
    // so what it sees is bare dock.
    const auto pixel = [&] {
        dock->Invalidate();
        driver.Pump();
        return win::TestDriver::PixelAt(dock->Handle(), 390, 20);
    };
    EXPECT_EQ(pixel(), gui::ColorToRGB(dock->Color())) << "the painter fills with the dock's colour";
    manager->Backgrounds()->SetBar(bitmapOf(gui::clBlue).get());
    EXPECT_EQ(pixel(), win::RGB(0, 0, 255));
    dock->SetBackgroundBitmap(bitmapOf(gui::clRed).get());
    EXPECT_TRUE(dock->UseBufferedBackground());
    EXPECT_EQ(pixel(), win::RGB(255, 0, 0));
    // Taking the dock's bitmap away must bring back the manager's blue, not the plain colour.
    dock->SetBackgroundBitmap(nullptr);
    EXPECT_FALSE(dock->HasBackgroundBitmap());
    EXPECT_EQ(pixel(), win::RGB(0, 0, 255));
}

// The list starts at the left and ends at the top, so each step is a real change from the
// alignment before. A dock without alignment counts as a top one.
TEST_F(DockControlTest, APlacedDocksSideFollowsItsAlignmentAndItsToolbarsFollowIt)
{
    bars::TuxBarDockControl* dock = MakeDock(bars::dalTop);
    TestBarControl* toolbar = Toolbar(dock, 50, 26);
    dock->AppendRow()->AddCol(toolbar);
    const struct {
        bars::TuxBarDockAlign align;
        bars::TuxBarDockingStyle side;
    } cases[] = {{bars::dalLeft, bars::dsLeft}, {bars::dalRight, bars::dsRight}, {bars::dalBottom, bars::dsBottom},
                 {bars::dalNone, bars::dsTop},  {bars::dalTop, bars::dsTop}};
    for (const auto& c : cases) {
        dock->SetAlign(c.align);
        EXPECT_EQ(dock->Align(), c.align);
        EXPECT_EQ(dock->GetDockingStyle(), c.side);
        EXPECT_EQ(toolbar->DockingStyle(), c.side);
        // Changing sides must not leave an update lock behind, or the manager's docks would stop
        // painting.
        EXPECT_FALSE(manager->IsUpdateLocked());
    }
    // A value outside the enumeration is refused before anything changes, so the alignment of the
    // last case stays.
    EXPECT_THROW(dock->SetAlign(bars::TuxBarDockAlign(7)), rtl::Exception);
    EXPECT_EQ(dock->Align(), bars::dalTop);
}

TEST_F(DockControlTest, ResizingADockClosesTheOpenMenuOfItsToolbar)
{
    bars::TuxBarDockControl* dock = MakeDock(bars::dalTop);
    TestBarControl* toolbar = Toolbar(dock, 50, 26);
    dock->AppendRow()->AddCol(toolbar);
    dock->UpdateDock();
    driver.Pump();
    toolbar->SetActive(true);
    ASSERT_EQ(bars::uxBarActiveBarControl(), toolbar);
    // The toolbar's new height alone is not the trigger looked for; UpdateDock carries it over to
    // the dock, from 26 to 30, and that resizing closes the menu.
    toolbar->SetHeight(30);
    dock->UpdateDock();
    EXPECT_EQ(dock->Height(), 30);
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
}

// What customisation is asked from the docks.
class ToolbarsPopupServices : public bars::IuxBarToolbarServices {
public:
    bars::TuxBarControl* ShowQuickCustomization(bars::TuxBarControl*, const win::RECT&) override { return nullptr; }
    // Records who asked instead of opening a popup, so the test can check both the number of
    // requests and the manager they came with.
    void ShowToolbarsPopup(bars::TuxBarManager* manager, bars::TuxBarPainter*) override { popups.push_back(manager); }
    void ShowLinkCustomizingPopup(bars::TCustomuxBarControl*, bars::TuxBarItemLink*) override {}
    std::vector<bars::TuxBarManager*> popups;
};

TEST_F(DockControlTest, ARightClickOnADockAsksForTheToolbarsPopupAndAClickNeverActivatesIt)
{
    ToolbarsPopupServices services;
    // The services are registered globally but live on this test's stack, so they have to be
    // unregistered before the test ends.
    bars::uxBarSetToolbarServices(&services);
    bars::TuxBarDockControl* dock = MakeDock(bars::dalTop);
    FillRows(dock, {26});
    dock->UpdateDock();
    driver.Pump();
    driver.Click(dock->Handle(), win::TestDriver::Button::Right, 390, 10);
    driver.Pump();
    EXPECT_EQ(services.popups, std::vector<bars::TuxBarManager*>{manager});
    // Sent directly, because the answer itself is what matters: MA_NOACTIVATE leaves the active
    // window alone but still lets the click through.
    EXPECT_EQ(win::SendMessage(dock->Handle(), win::WM_MOUSEACTIVATE, win::WPARAM(form->Handle()), 0),
              win::LRESULT(win::MA_NOACTIVATE));
    manager->SetCustomizing(true);
    driver.Click(dock->Handle(), win::TestDriver::Button::Right, 390, 10);
    driver.Pump();
    // Still the one request from before, as the list is not emptied between the two clicks.
    EXPECT_EQ(services.popups.size(), 1u) << "not while customising";
    manager->SetCustomizing(false);
    bars::uxBarSetToolbarServices(nullptr);
}

// A dock inside an editor's popup window leaves a click's activation to that window and keeps the main
// form where it is; a dock on a form is never activated by a click.
TEST_F(DockControlTest, OnlyADockInsideAnEditorsPopupWindowLetsAClickActivate)
{
    bars::TuxBarDockControl* onForm = MakeDock(bars::dalTop);
    auto* popup = new editors::TclCustomPopupWindow(form);
    popup->SetBounds(60, 60, 300, 80);
    // Owned by the popup window and not the form, so it goes when the popup is deleted at the end.
    auto* inPopup = new bars::TuxBarDockControl(popup);
    inPopup->SetAlign(bars::dalTop);
    inPopup->SetParent(popup);
    inPopup->WriteBarManager(manager);
    inPopup->HandleNeeded();
    const struct {
        const char* what;
        bars::TuxBarDockControl* dock;
        // WM_MOUSEACTIVATE carries the top-level window above the clicked one in its WPARAM, so
        // each case passes its own.
        win::HWND top;
        bool activates;
    } cases[] = {
        {"on the form", onForm, form->Handle(), false},
        {"in the popup window", inPopup, popup->Handle(), true},
    };
    for (const auto& c : cases) {
        const win::LRESULT answer = win::SendMessage(c.dock->Handle(), win::WM_MOUSEACTIVATE, win::WPARAM(c.top), 0);
        // Any answer other than MA_NOACTIVATE counts as letting the click activate, since the
        // popup window chooses which one.
        EXPECT_EQ(answer != win::LRESULT(win::MA_NOACTIVATE), c.activates) << c.what;
    }
    delete popup;
}

TEST_F(DockControlTest, ADoubleClickOnFreeDockSpaceCustomisesOnlyWhereAWindowCanEndIt)
{
    // Customising is left through its window; without one the program would stay in it for good.
    bars::TuxBarDockControl* dock = MakeDock(bars::dalTop);
    FillRows(dock, {26});
    dock->UpdateDock();
    driver.Pump();
    // Rules out that customising fails to start merely because the manager does not permit it.
    ASSERT_TRUE(manager->CanCustomize());
    // Lives outside the loop, so its list covers both passes: empty after the first, one entry
    // after the second.
    CustomizingWindowStub customizingWindow;
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "a customising window" : "no customising window");
        ScopedCustomizingWindow window(installed ? &customizingWindow : nullptr);
        driver.Click(dock->Handle(), win::TestDriver::Button::Left, 390, 10);
        // The double click is sent as its own message after an ordinary click, so it does not
        // depend on how two quick clicks are timed.
        win::SendMessage(dock->Handle(), win::WM_LBUTTONDBLCLK, win::MK_LBUTTON, win::MAKELPARAM(390, 10));
        driver.Pump();
        EXPECT_EQ(manager->IsCustomizing(), installed);
        EXPECT_EQ(customizingWindow.shown.size(), installed ? 1u : 0u);
        manager->SetCustomizing(false);
        // Keeps the click of the next pass from pairing up with this one.
        driver.AdvanceBy(1000);  // past the double-click time
    }
}

// A placed dock in stored window data.
const char* const kDockWindow = R"(object DockForm: TForm
  Width = 300
  Height = 200
  object BarManager: TuxBarManager
  end
  object TopDock: TuxBarDockControl
    Align = dalTop
    BarManager = BarManager
    SunkenBorder = True
    UseOwnSunkenBorder = True
  end
end
)";

TEST_F(DockControlTest, StoredDocksAreReadWithTheirSettingsAndDamagedValuesAreErrorsOfTheirProperty)
{
    gui::TForm stored(nullptr);
    editorstest::ReadStoredText(stored, kDockWindow);
    auto* dock = dynamic_cast<bars::TuxBarDockControl*>(stored.FindComponent("TopDock"));
    ASSERT_NE(dock, nullptr);
    // The stored name must be resolved to the manager read with the same form.
    EXPECT_EQ(dock->BarManager(), bars::uxBarManagerOwnedBy(&stored));
    EXPECT_TRUE(dock->ReadSunkenBorder());
    EXPECT_FALSE(dock->UseOwnColor());
    const std::string written = editorstest::WriteStoredText(stored);
    EXPECT_NE(written.find("SunkenBorder = True"), std::string::npos) << written;
    const std::size_t dockStart = written.find("object TopDock");
    // Cuts out the dock's own part, up to the first end indented by two spaces, so that a colour
    // written for the form does not count.
    const std::string dockText = written.substr(dockStart, written.find("\n  end", dockStart) - dockStart);
    EXPECT_EQ(dockText.find("Color"), std::string::npos) << "the colour is the manager's: " << dockText;

    const struct {
        const char* what;
        const char* line;
        const char* message;
    } cases[] = {
        {"an alignment out of range", "    Align = dalClient\n", "Align"},
        {"a damaged bitmap", "    BackgroundBitmap.Data = {0A00000042}\n", "BackgroundBitmap"},
    };
    for (const auto& c : cases) {
        std::string text = kDockWindow;
        // The search text occurs only inside the dock, so the bad line lands among its properties.
        // The added Align follows the valid one, and reading must still fail on it.
        text.insert(text.find("    BarManager = BarManager"), c.line);
        gui::TForm damaged(nullptr);
        try {
            editorstest::ReadStoredText(damaged, text);
            // Reached only if the damaged text was accepted, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.what << " was read";
        } catch (const rtl::EReadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
        }
        // A failed read must not leave a half-read dock on the form.
        EXPECT_EQ(damaged.FindComponent("TopDock"), nullptr) << c.what;
    }
}

}  // namespace
}  // namespace barstest

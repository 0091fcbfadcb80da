// The bar control's structure: creation and freeing, its metrics, the layout of a menu's stack, the
// painter it takes, and painting in display order with each item clipped and then cut out.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/TestDocks.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarPainter.h"
#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clTextFitting.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Messages.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/text/TextMetrics.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/testing/TestDriver.h"
#include "platform/win/Window.h"

#include <stdexcept>

namespace barstest {
namespace {

using BarStructureTest = BarControlTest;

// A painter whose text line height and scaling base the test chooses.
class MetricPainter : public bars::TuxBarPainter {
public:
    MetricPainter(int textSize, int base) : textSize_(textSize), base_(base) {}
    // The canvas is ignored, so the measured height is exactly the number the test passed in,
    // whatever font is set.
    int CalcTextLineHeight(controls::TclCanvas*) const override { return textSize_; }
    int ScalingBaseTextSize() const override { return base_; }

private:
    int textSize_;
    int base_;
};

TEST_F(BarStructureTest, ANewControlIsHiddenInTheListAndFreeingItLeavesNothing)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"&One", 30, 20}});
    // Created directly rather than through MakeBar, so that its state can be checked before it has
    // a parent or is shown.
    auto* bar = new TestBarControl(manager, links, &recording);
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(bar->BoundsRect(), (win::RECT{100, 100, 150, 130}));
    EXPECT_EQ(bar->Color(), gui::clBtnFace);
    EXPECT_TRUE(bars::uxBarControlExists(bar));
    EXPECT_EQ(bar->ControlStyle() & gui::csCaptureMouse, 0u);
    EXPECT_EQ(bar->LastMousePosition(), (win::POINT{-1, -1}));

    bar->SetParent(form);
    bar->SetVisible(true);
    driver.Pump();
    bar->InvalidateAll();
    ASSERT_NE(links->Control(0), nullptr);
    // Gives the manager a reference to one of the bar's item controls, which freeing the bar must
    // clear.
    manager->SetSelectedItemControl(links->Control(0));
    // The link is an object apart from the bar and outlives it: freeing the bar sets its Ref to
    // null, and the test has to release the link itself at the end.
    controls::TclObjectLink* weak = controls::clCreateObjectLink(bar);
    delete bar;
    EXPECT_FALSE(bars::uxBarControlExists(bar));
    EXPECT_EQ(manager->SelectedItemControl(), nullptr);
    EXPECT_EQ(weak->Ref, nullptr);
    EXPECT_EQ(links->BarControl(), nullptr);
    EXPECT_EQ(links->Control(0), nullptr) << "item controls go with the window";
    controls::clReleaseObjectLink(weak);
}

TEST_F(BarStructureTest, DoubleClicksOnlyForNonStandardStylesOrWhileCustomizing)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {});
    const struct {
        bars::TuxBarManagerStyle style;
        bool customizing;
        bool doubleClicks;
    } cases[] = {
        {bars::bmsStandard, false, false},
        {bars::bmsEnhanced, false, true},
        {bars::bmsFlat, false, true},
        {bars::bmsStandard, true, true},
    };
    for (const auto& c : cases) {
        manager->SetStyle(c.style);
        manager->SetCustomizing(c.customizing);
        // A fresh bar per case, made after the manager is set up, because the style is checked as
        // the constructor leaves it.
        auto bar = std::make_unique<TestBarControl>(manager, links, &recording);
        EXPECT_EQ((bar->ControlStyle() & gui::csDoubleClicks) != 0, c.doubleClicks) << c.style << c.customizing;
        manager->SetCustomizing(false);
    }
}

TEST_F(BarStructureTest, AnOwnerThatIsNoManagerIsRefusedAndLeavesNothingRegistered)
{
    MakeForm(100, 100);
    TestItemLinks links(nullptr);
    // A form is passed off as a manager, so the constructor has to check the real class of its
    // owner and throw before it uses the object as one.
    EXPECT_THROW(TestBarControl(reinterpret_cast<bars::TuxBarManager*>(form), &links, &recording), rtl::Exception);
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
    // The links exist before the failed construction and survive it, so a reference left in them
    // would point to a bar that never came to be.
    EXPECT_EQ(links.BarControl(), nullptr);
}

TEST_F(BarStructureTest, MetricsFollowTheTextSize)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {});
    const struct {
        int textSize;
        int base;
        bars::TuxBarMenuItemSize itemSize;
        // The text size divided by the base, but not below 1: 25 / 20 gives 1.25, while 12 / 19
        // gives 1.0.
        double ratio;
        // Does not simply scale by the ratio: 4 at ratio 1.0 becomes 7 at 2.0, not 8.
        int arrowHeight;
        // Equals the text size for normal items and twice that for large ones, so 25 gives 25 or
        // 50. The lower limit of the ratio does not apply here: a text size of 12 gives 12.
        int glyphArea;
    } cases[] = {
        {19, 19, bars::misNormal, 1.0, 4, 19},
        {38, 19, bars::misNormal, 2.0, 7, 38},
        {12, 19, bars::misNormal, 1.0, 4, 12},
        {25, 20, bars::misLarge, 1.25, 5, 50},
        {25, 20, bars::misNormal, 1.25, 5, 25},
    };
    for (const auto& c : cases) {
        MetricPainter painter(c.textSize, c.base);
        links->itemSize = c.itemSize;
        TestBarControl* bar = MakeBar(links, {0, 0, 100, 30}, &painter);
        bar->MeasureMetrics();
        EXPECT_EQ(bar->TextSize(), c.textSize);
        EXPECT_DOUBLE_EQ(bar->Ratio(), c.ratio) << c.textSize;
        EXPECT_EQ(bar->MenuArrowHeight(), c.arrowHeight) << c.textSize;
        EXPECT_EQ(bar->IconAreaSize(), c.glyphArea) << c.textSize;
        // The bar refers to the painter, which lives for one pass of the loop, so the bar has to
        // go first.
        delete bar;
    }
}

TEST_F(BarStructureTest, TheEditFontSetsTheEditHeightAndComboArrowWidth)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {});
    TestBarControl* bar = MakeBar(links, {0, 0, 100, 30}, &recording);
    int previousHeight = 0;
    int previousWidth = 0;
    for (int height : {8, 13, 24, 40}) {
        // By the Windows convention a negative height asks for the height of the characters rather
        // than of the whole cell.
        manager->EditFont()->SetHeight(-height);
        bar->MeasureMetrics();
        const win::SIZE digit = controls::clMeasureTextInFont(manager->EditFont(), "0");
        // Frame 2 + 2, vertical text offsets 2 + 2, less the 1 those replace.
        EXPECT_EQ(bar->EditTextSize(), digit.cy + 7) << height;
        // Two digit widths less one pixel: a digit 7 pixels wide gives an arrow 13 wide.
        EXPECT_EQ(bar->ComboArrowWidth(), 2 * digit.cx - 1) << height;
        EXPECT_GT(bar->EditTextSize(), previousHeight);
        // The width may stay the same between two sizes, since digit widths are whole pixels,
        // whereas the height has to grow.
        EXPECT_GE(bar->ComboArrowWidth(), previousWidth);
        previousHeight = bar->EditTextSize();
        previousWidth = bar->ComboArrowWidth();
    }
}

TEST_F(BarStructureTest, ExtremeFontsMeasureWithoutFailing)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {});
    TestBarControl* bar = MakeBar(links, {0, 0, 100, 30}, &recording);
    for (int height : {1, 500}) {
        bar->Font()->SetHeight(-height);
        bar->UpdateFont();
        bar->MeasureMetrics();
        // Even a font one pixel high does not take the arrow below 4 or the ratio below 1.0.
        EXPECT_GE(bar->MenuArrowHeight(), 4) << height;
        EXPECT_GE(bar->Ratio(), 1.0) << height;
    }
}

TEST_F(BarStructureTest, AMenuStacksItsLinksAndPlacesOnlyWhatFits)
{
    MakeManagedForm(300, 200);
    // C starts a group, which puts 6 pixels of separator above it in a menu. The items ask for a
    // width of 50 but are given the full 80 of the bar.
    TestItemLinks* links = MakeLinks(manager, {{"A", 50, 20}, {"B", 50, 20}, {"C", 50, 20, true}});
    TestBarControl* bar = MakeBar(links, {0, 0, 80, 60}, &recording);
    // Set after MakeBar has already laid the bar out as a toolbar, so the loop below runs the
    // layout steps again itself.
    bar->menu = true;
    const struct {
        bool partial;
        int firstIndex;
        std::vector<win::RECT> rects;
        // The bar is 60 high and C would take 46 to 66. Without partial items it is left out and
        // the bottom is 40; with them it keeps its full rectangle and the bottom is cut to 60.
        // Starting at B moves all up: B ends at 20, C at 46. A start past the last link places
        // nothing and gives 0.
        int bottom;
    } cases[] = {
        {false, 0, {{0, 0, 80, 20}, {0, 20, 80, 40}, {}}, 40},
        {true, 0, {{0, 0, 80, 20}, {0, 20, 80, 40}, {0, 46, 80, 66}}, 60},
        {false, 3, {{}, {}, {}}, 0},
        {false, 1, {{}, {0, 0, 80, 20}, {0, 26, 80, 46}}, 46},
    };
    for (const auto& c : cases) {
        bar->showsPartialItem = c.partial;
        bar->CalcItemsRect();
        bar->LayoutItemControls(bars::ipkMenu, 0);
        // Links that are not placed have to read as empty, so the rectangles of the case before
        // are wiped first.
        links->ClearLinkRects();
        // A value the layout cannot give, so the check also shows that the result is written when
        // nothing is placed.
        int bottom = -1;
        bar->CalcVisibleItemsRect(c.firstIndex, bottom);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(links->Link(i)->ItemRect(), c.rects[std::size_t(i)]) << c.partial << c.firstIndex << " link " << i;
        }
        EXPECT_EQ(bottom, c.bottom) << c.partial << c.firstIndex;
    }
}

TEST_F(BarStructureTest, ALinkWithoutControlIsLaidOutHitAndPaintedAsHidden)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}, {"B", 30, 20}, {"C", 30, 20}});
    // Set before the bar is made, so that its first layout already meets a link without a control.
    links->Link(1)->withoutControl = true;
    TestBarControl* bar = MakeBar(links, {0, 0, 120, 60}, &recording);
    EXPECT_EQ(links->Link(1)->Control(), nullptr);
    // C follows A directly at x = 30: the link without a control takes no room between them.
    EXPECT_EQ(links->Link(2)->ItemRect(), (win::RECT{30, 0, 60, 20}));
    EXPECT_EQ(bar->GetItemControlAtPos({35, 10}), links->Control(2));
    EXPECT_EQ(bar->GetItemControlAtPos({70, 10}), nullptr);

    bar->menu = true;
    bar->InvalidateAll();
    EXPECT_EQ(links->Link(2)->ItemRect(), (win::RECT{0, 20, 120, 40}));
    bars::TuxBarItemLink* link = nullptr;
    bool vertical = false;
    bool before = false;
    bool onSeparator = false;
    // C now covers y = 20 to 40 with its middle at 30, so y = 25 is in its upper half and the
    // answer is "before". The search passes over the link without a control on its way there.
    bar->FindLinkAtPoint({10, 25}, link, vertical, before, onSeparator);
    EXPECT_EQ(link, links->Link(2));
    EXPECT_TRUE(before);
}

TEST_F(BarStructureTest, TenThousandLinksAreStackedWithOneQueryEach)
{
    MakeManagedForm(300, 200);
    // One item on every link: the layout is about links.
    TestItemLinks* links = MakeLinks(manager, {{"X", 50, 2}});
    bars::TuxBarItem* item = links->Link(0)->Item();
    for (int i = 1; i < 10000; ++i) {
        links->Add(item, 50, 2, true);
    }
    TestBarControl* bar = MakeBar(links, {0, 0, 80, 30000}, &recording);
    bar->menu = true;
    for (int i = 0; i < links->Count(); ++i) {
        // MakeBar has already laid the links out once, so the counts start again just before the
        // layout being measured.
        links->Control(i)->heightQueries = 0;
    }
    bar->InvalidateAll();
    int queries = 0;
    for (int i = 0; i < links->Count(); ++i) {
        queries += links->Control(i)->heightQueries;
    }
    // At most 10000 queries for 10000 links. A layout that measured the earlier links again for
    // each new one would need many millions.
    EXPECT_LE(queries, links->Count());
    // Each link but the first starts a group: 2 pixels of item after 6 of separator.
    EXPECT_EQ(links->Link(3749)->ItemRect(), (win::RECT{0, 3749 * 8, 80, 3749 * 8 + 2}));
    // Link 3749 starts at 29992 and ends at 29994, inside the height of 30000. The next would
    // start at 30000, just past the edge, and is not placed.
    EXPECT_EQ(links->Link(3750)->ItemRect(), (win::RECT{}));
}

TEST_F(BarStructureTest, EditColoursOfOtherWindowsAreTheClassLibrarysDefault)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}});
    TestBarControl* bar = MakeBar(links, {0, 0, 100, 20}, &recording);
    // A control with no bar behaviour, whose answer serves as the reference for what the class
    // library does by default.
    auto* plain = new gui::TCustomControl(form);
    plain->SetParent(form);
    plain->SetBounds(0, 50, 100, 20);
    driver.Pump();
    const win::HDC dc = win::GetDC(form->Handle());
    for (win::UINT message : {win::UINT(win::WM_CTLCOLOREDIT), win::UINT(win::WM_CTLCOLORSTATIC)}) {
        // Neither handle is an edit window belonging to the bar: one is the form itself, the other
        // is no window at all.
        for (win::HWND stranger : {form->Handle(), win::HWND(nullptr)}) {
            win::SetTextColor(dc, 0x123456);
            win::SetBkColor(dc, 0x654321);
            const win::LRESULT expected = win::SendMessage(plain->Handle(), message, win::WPARAM(dc), win::LPARAM(stranger));
            const win::COLORREF text = win::GetTextColor(dc);
            const win::COLORREF back = win::GetBkColor(dc);
            // The same two starting colours are set before both messages, so a difference
            // afterwards comes from the handler and not from what the other one left in the DC.
            win::SetTextColor(dc, 0x123456);
            win::SetBkColor(dc, 0x654321);
            EXPECT_EQ(win::SendMessage(bar->Handle(), message, win::WPARAM(dc), win::LPARAM(stranger)), expected);
            EXPECT_EQ(win::GetTextColor(dc), text);
            EXPECT_EQ(win::GetBkColor(dc), back);
        }
    }
    win::ReleaseDC(form->Handle(), dc);
}

// A toolbar whose text runs top to bottom.
class RotatedBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    bool RotatesText() override { return rotated; }
    bool rotated = true;
};

TEST_F(BarStructureTest, ARotatingBarsCanvasFontRunsTopToBottom)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {});
    auto* bar = new RotatedBar(manager, links, &recording);
    bar->SetParent(form);
    bar->SetVisible(true);
    driver.Pump();
    for (bool rotated : {true, false}) {
        bar->rotated = rotated;
        // The canvas font does not follow the flag by itself in this test; it is asked to refresh
        // after each change.
        bar->RefreshCanvasFont();
        win::LOGFONT canvasFont{};
        win::GetObject(bar->GetCanvas()->GetCanvasFont()->Handle(), sizeof(canvasFont), &canvasFont);
        win::LOGFONT controlFont{};
        win::GetObject(bar->Font()->Handle(), sizeof(controlFont), &controlFont);
        // Angles are in tenths of a degree counted anticlockwise, so -900 is a quarter turn
        // clockwise and the text reads downwards.
        EXPECT_EQ(canvasFont.lfEscapement, rotated ? -900 : controlFont.lfEscapement);
        EXPECT_EQ(canvasFont.lfOrientation, rotated ? -900 : controlFont.lfOrientation);
        if (rotated) {
            // Restricts the choice to TrueType fonts, because Windows cannot turn raster fonts to
            // an angle.
            EXPECT_EQ(canvasFont.lfOutPrecision, win::OUT_TT_ONLY_PRECIS);
        }
        // Turning the text changes neither its size nor its typeface.
        EXPECT_EQ(canvasFont.lfHeight, controlFont.lfHeight);
        EXPECT_EQ(canvasFont.lfFaceName.Str(), controlFont.lfFaceName.Str());
    }
    delete bar;
}

TEST_F(BarStructureTest, TheFocusGoesOnToTheOwnerAndLosingItToNoWindowCloses)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}});
    TestBarControl* bar = MakeBar(links, {0, 0, 100, 20}, &recording);
    win::SetFocus(bar->Handle());
    driver.Pump();
    EXPECT_EQ(win::GetFocus(), form->Handle());

    bar->SelectItemControl(links->Control(0));
    ASSERT_TRUE(bar->Active());
    // The first parameter names the window that receives the focus. Here it is the form, so the
    // bar stays in menu mode; with 0 the focus has left for no window and menu mode ends.
    win::SendMessage(bar->Handle(), win::WM_KILLFOCUS, win::WPARAM(form->Handle()), 0);
    EXPECT_TRUE(bar->Active()) << "the focus went to a window";
    win::SendMessage(bar->Handle(), win::WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(bar->Active());
    EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr);
}

TEST_F(BarStructureTest, TheJointWithTheOpenerIsTheOnePixelLineOfTheTouchingEdge)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {});
    TestBarControl* bar = MakeBar(links, {10, 40, 110, 80}, &recording);
    const struct {
        // The line covers the shared stretch less one pixel at both ends. For "above" that stretch
        // is x = 20 to 60 in the parent, so 21 to 59, or 11 to 49 in the bar, which starts at 10.
        // In the bar's coordinates the line is the bar's own edge row; in the parent's it is the
        // opener's, so y = 39 above and 80 below. An opener wider than the bar is first cut to the
        // bar's width.
        const char* name;
        win::RECT owner;
        bool inParent;
        win::RECT expected;
    } cases[] = {
        {"above", {20, 20, 60, 40}, false, {11, 0, 49, 1}},
        {"above, in the parent", {20, 20, 60, 40}, true, {21, 39, 59, 40}},
        {"below", {20, 80, 60, 100}, false, {11, 39, 49, 40}},
        {"below, in the parent", {20, 80, 60, 100}, true, {21, 80, 59, 81}},
        {"wider than the control", {0, 20, 200, 40}, false, {1, 0, 99, 1}},
        {"left", {0, 50, 10, 70}, false, {0, 11, 1, 29}},
        {"apart", {200, 200, 210, 210}, false, {}},
        {"none", {}, false, {}},
    };
    for (const auto& c : cases) {
        bar->SetOwnerBounds(c.owner);
        // Filled with junk so that the cases without a joint show the rectangle really being
        // emptied.
        win::RECT joint{1, 2, 3, 4};
        bar->GetOwnerJointRect(c.inParent, joint);
        EXPECT_EQ(joint, c.expected) << c.name;
    }

    // The painter fills that line, and nothing else, with the manager's bar brush.
    bar->SetOwnerBounds({20, 20, 60, 40});
    // As large as the bar, 100 by 40, and filled with a known ground colour, so that a stray pixel
    // shows up.
    testsupport::Surface surface(100, 40, controlstest::kGround);
    recording.FillNonClientArea(bar, surface.DC());
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool onJoint = y == 0 && x >= 11 && x < 49;
            // An ASSERT stops at the first wrong pixel instead of reporting up to 4000 of them.
            ASSERT_EQ(win::GetPixel(surface.DC(), x, y), onJoint ? face : controlstest::kGround) << x << ", " << y;
        }
    }
}

TEST_F(BarStructureTest, FarAwayPointsHitNothing)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}});
    TestBarControl* bar = MakeBar(links, {0, 0, 120, 20}, &recording);
    // The far ends of the signed 16-bit range that mouse messages carry. The last point has an x
    // inside the item and fails on y alone.
    for (const win::POINT point : {win::POINT{32767, 32767}, win::POINT{-32767, -32767}, win::POINT{5, -32767}}) {
        EXPECT_EQ(bar->GetItemControlAtPos(point), nullptr);
    }
}

// A toolbar that counts its rebuilds and, when asked, asks for another from inside one.
class CountingBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    void Rebuild(bool recreate) override
    {
        // Counted on entry, before the nested request, so a rebuild started from inside would be
        // counted too.
        ++rebuilds;
        if (nested) {
            RebuildBar(true);
        }
        TestBarControl::Rebuild(recreate);
    }
    int rebuilds = 0;
    bool nested = false;
};

TEST_F(BarStructureTest, RebuildsWaitForTheUpdateLockAndDoNotNest)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}});
    auto* bar = new CountingBar(manager, links, &recording);
    bar->SetParent(form);
    bar->SetVisible(true);
    driver.Pump();
    // Showing the bar may already have rebuilt it, so the count starts here.
    bar->rebuilds = 0;

    manager->LockUpdate();
    bar->RebuildBar(true);
    EXPECT_EQ(bar->rebuilds, 0);
    manager->UnlockUpdate();

    bar->nested = true;
    bar->RebuildBar(true);
    // One direct call, one rebuild. The request made inside Rebuild has to be dropped: each
    // rebuild asks for another, so without that guard they would recurse without end.
    EXPECT_EQ(bar->rebuilds, 1);
    delete bar;
}

TEST_F(BarStructureTest, APopupTooTallForTheSpaceBelowOpensAboveTheControl)
{
    MakeManagedForm(300, 200);
    SetWorkArea({0, 0, 800, 600});
    TestItemLinks* links = MakeLinks(manager, {});
    TestBarControl* bar = MakeBar(links, {0, 0, 100, 30}, &recording);
    win::POINT origin{};
    // The position of the bar on the screen depends on where the form stands, so the expected
    // point above it is worked out at run time.
    win::ClientToScreen(bar->Handle(), &origin);
    const struct {
        win::POINT point;
        int height;
        // The work area ends at 600. From 500 a height of 150 would reach 650, so the popup moves
        // up until its bottom meets the top of the bar. A height of 100 ends exactly at 600 and
        // still fits.
        win::POINT expected;
    } cases[] = {
        {{10, 500}, 150, {10, origin.y - 150}},
        {{10, 500}, 100, {10, 500}},
        {{10, 100}, 300, {10, 100}},
    };
    for (const auto& c : cases) {
        win::POINT point = c.point;
        bar->AdjustPopupPoint(point, c.height);
        EXPECT_EQ(point, c.expected) << c.height;
    }
}

// A dock that only answers its painter.
class PaintersDock : public TestDock {
public:
    PaintersDock(classes::TComponent* owner, bars::TuxBarPainter* painter)
        : TestDock(owner, nullptr, bars::dsTop), painter_(painter)
    {
    }
    bars::TuxBarPainter* GetPainter() override { return painter_; }

private:
    bars::TuxBarPainter* painter_;
};

TEST_F(BarStructureTest, APainterComesFromTheControlItsParentsItsDockOrItsManager)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {});
    auto root = std::make_unique<TestBarControl>(manager, links, &recording);
    // With no painter of its own, this bar has to find one through its parent; the submenu below
    // has to go two levels up.
    auto menu = std::make_unique<TestBarControl>(manager, links, nullptr);
    auto subMenu = std::make_unique<TestBarControl>(manager, links, nullptr);
    menu->SetParentBar(root.get());
    subMenu->SetParentBar(menu.get());
    EXPECT_EQ(menu->ChildBarControl(), subMenu.get());
    EXPECT_EQ(subMenu->GetPainter(), &recording);

    // Taking the painter from the top of the chain moves the search on to the dock, and once that
    // is gone too, to the manager's default.
    root->SetPainter(nullptr);
    PaintersDock dock(form, &colors);
    root->SetDockControl(&dock);
    EXPECT_EQ(subMenu->GetPainter(), &colors);
    // Also detaches the bar before the dock is destroyed: the dock is declared later than root, so
    // it goes first at the end of the test.
    root->SetDockControl(nullptr);
    EXPECT_EQ(subMenu->GetPainter(), manager->DefaultPainter());
    // Unlinks the lowest bar in both directions before the locals are destroyed in reverse order,
    // submenu first.
    subMenu->SetParentBar(nullptr);
    menu->SetChildBar(nullptr);
}

TEST_F(BarStructureTest, ItemsArePaintedInDisplayOrderEachInItsOwnRectangle)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}, {"B", 40, 20, true}, {"C", 20, 20}});
    TestBarControl* bar = MakeBar(links, {0, 0, 150, 20}, &recording);
    recording.calls.clear();
    win::UpdateWindow(bar->Handle());
    win::InvalidateRect(bar->Handle(), nullptr, false);
    driver.Pump();
    // Each item's place is first filled with the bar's background (the item may draw less than its
    // place), then the item draws itself; the rest of the bar comes last.
    ASSERT_GE(recording.calls.size(), 7u);
    // B starts a group, which on a horizontal bar leaves 6 pixels before it: A ends at 30 and B
    // begins at 36.
    const win::RECT expected[] = {{0, 0, 30, 20}, {36, 0, 76, 20}, {76, 0, 96, 20}};
    for (int i = 0; i < 3; ++i) {
        // Calls come in pairs, so item i has its fill at 2i and its drawing at 2i + 1; for C those
        // are calls 4 and 5, and call 6 is the bar's own background.
        const auto& fill = recording.calls[std::size_t(2 * i)];
        const auto& draw = recording.calls[std::size_t(2 * i + 1)];
        EXPECT_EQ(fill.operation, "FillBarBackground") << i;
        EXPECT_EQ(fill.control, bar) << i;
        EXPECT_EQ(fill.rect, links->Control(i)->ViewInfo().Bounds) << i;
        EXPECT_EQ(draw.operation, "DrawButtonControl") << i;
        EXPECT_EQ(draw.control, links->Control(i)) << i;
        EXPECT_EQ(draw.rect, expected[i]) << i;
    }
    EXPECT_EQ(recording.calls[6].operation, "FillBarBackground");
    // The last fill names the whole client area, items included. They survive because their places
    // were cut out of the drawing area beforehand, which the next test checks by pixels.
    EXPECT_EQ(recording.calls[6].rect, bar->ClientRect());
}

TEST_F(BarStructureTest, TheBackgroundNeverCoversAnItem)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}, {"B", 40, 16, true}, {"C", 20, 20}});
    TestBarControl* bar = MakeBar(links, {10, 10, 160, 30}, &colors);
    win::InvalidateRect(bar->Handle(), nullptr, false);
    driver.Pump();
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 150; ++x) {
            win::COLORREF expected = ColorPainter::kBackground;
            for (int i = 0; i < 3; ++i) {
                // Read from the link rather than written out, so the test holds whatever place the
                // layout gives the lower B.
                const win::RECT rect = links->Link(i)->ItemRect();
                if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
                    expected = ColorPainter::kNormal;
                }
            }
            ASSERT_EQ(win::TestDriver::PixelAt(bar->Handle(), x, y), expected) << x << ", " << y;
        }
    }
}

TEST_F(BarStructureTest, AControlBeingDrawnIsNotDrawnAgainFromItsOwnDrawing)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}});
    TestBarControl* bar = MakeBar(links, {0, 0, 100, 20}, &recording);
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(bar->CanDrawItemControl(control));
    // Starts as true so that the check below fails if the paint handler is never called.
    bool drawableInside = true;
    control->onPaint = [&] {
        drawableInside = bar->CanDrawItemControl(control);
        // Asks for the items to be painted from inside the drawing of one. Without the guard this
        // would call the handler again, and so on without end.
        bar->PaintItemControls();
    };
    control->calls.clear();
    bar->DrawItemControl(bar->GetCanvas(), control);
    EXPECT_FALSE(drawableInside);
    EXPECT_EQ(control->CountOf("Paint"), 1);
    EXPECT_TRUE(bar->CanDrawItemControl(control)) << "the state bit is cleared afterwards";
}

TEST_F(BarStructureTest, ErasingAnswersOneAndPaintsNothing)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}});
    TestBarControl* bar = MakeBar(links, {0, 0, 100, 20}, &colors);
    driver.Pump();
    // The point x = 50 is to the right of the item, which ends at 30, so this is a pixel of the
    // background.
    const win::COLORREF before = win::TestDriver::PixelAt(bar->Handle(), 50, 10);
    const win::HDC dc = win::GetDC(bar->Handle());
    // A nonzero answer tells Windows that erasing is taken care of. The background is filled while
    // painting, so erasing here as well would make the bar flicker.
    EXPECT_EQ(win::SendMessage(bar->Handle(), win::WM_ERASEBKGND, win::WPARAM(dc), 0), 1);
    win::ReleaseDC(bar->Handle(), dc);
    EXPECT_EQ(win::TestDriver::PixelAt(bar->Handle(), 50, 10), before);
}

// A toolbar that counts the window DCs it takes and gives back, and may fail while drawing its frame.
class FrameBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    win::HDC GetWindowDC(win::WPARAM wParam) override
    {
        ++taken;
        return TestBarControl::GetWindowDC(wParam);
    }
    void ReleaseWindowDC(win::HDC dc) override
    {
        ++released;
        TestBarControl::ReleaseWindowDC(dc);
    }
    void DrawNonClient(win::HDC) override
    {
        // Thrown while the window DC is already taken, the moment at which it could be lost.
        if (failing) {
            throw std::runtime_error("frame");
        }
    }
    bool HasNonClientArea() override { return nonClient; }
    int taken = 0;
    int released = 0;
    bool failing = false;
    bool nonClient = true;
};

TEST_F(BarStructureTest, NonClientPaintingGivesItsWindowDCBack)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {});
    auto* bar = new FrameBar(manager, links, &recording);
    bar->SetParent(form);
    bar->SetVisible(true);
    driver.Pump();
    const struct {
        bool nonClient;
        bool failing;
        // A bar without a non-client area should not take a DC at all, hence 0.
        int taken;
    } cases[] = {{true, false, 1}, {true, true, 1}, {false, false, 0}};
    for (const auto& c : cases) {
        bar->nonClient = c.nonClient;
        bar->failing = c.failing;
        bar->taken = bar->released = 0;
        // The window system reports what a window procedure raises and goes on.
        win::SendMessage(bar->Handle(), win::WM_NCPAINT, 1, 0);
        EXPECT_EQ(bar->taken, c.taken);
        // Compared with the number taken, so the DC has to come back in the failing case too.
        EXPECT_EQ(bar->released, c.taken);
    }
    delete bar;
}

TEST_F(BarStructureTest, TheInvalidateAllMessageRebuilds)
{
    MakeManagedForm(300, 200);
    TestItemLinks* links = MakeLinks(manager, {{"A", 30, 20}});
    auto* bar = new CountingBar(manager, links, &recording);
    bar->SetParent(form);
    bar->SetVisible(true);
    driver.Pump();
    bar->rebuilds = 0;
    // Posted, not sent, so the rebuild happens when the queue is pumped.
    win::PostMessage(bar->Handle(), bars::UXBAR_INVALIDATEALL, 0, 0);
    driver.Pump();
    EXPECT_EQ(bar->rebuilds, 1);
    // Kept because the bar can no longer be asked for its handle once it is freed.
    const win::HWND handle = bar->Handle();
    delete bar;
    EXPECT_FALSE(win::PostMessage(handle, bars::UXBAR_INVALIDATEALL, 0, 0)) << "a destroyed window takes no message";
    driver.Pump();
}

}  // namespace
}  // namespace barstest

// The toolbar's window: sizing a floating toolbar by its edges, hit testing, keeping it on screen, the
// hot mark's polling, the floating close button, docking and floating by a double click and dragging by
// the grip or the floating caption, with one docked and one floating window kept through a drag.

#include "tests/bars/support/ShadowParts.h"
#include "tests/bars/support/ToolbarFixture.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/classes/ResourceStrings.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/ControlTypes.h"
#include "platform/gui/core/Screen.h"
#include "platform/rtl/StringList.h"
#include "platform/win/Activation.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace barstest {
namespace {

using ToolbarWindowTest = ToolbarTest;

// Sizing by an edge snaps to whole rows of four 30 x 22 links; a corner keeps the bounds. The rows are
// counted in the client area: the window adds its frame (h across, v up and down).
TEST_F(ToolbarWindowTest, SizingByAnEdgeSnapsToWholeRowsAndACornerSizesNothing)
{
    MakeToolbar({{"a", 30, 22}, {"b", 30, 22}, {"c", 30, 22}, {"d", 30, 22}}, bars::dsNone, 120, 22);
    toolbar->SetBounds(200, 300, 120, 22);
    const int h = bar->HorzBorderSize(bars::dsNone);
    const int v = bar->VertBorderSize(bars::dsNone);
    ASSERT_GT(h, 0) << "the plain painter frames a floating toolbar";
    struct Case {
        const char* name;
        win::WPARAM edge;
        win::RECT proposed;
        win::RECT expected;
    };
    const std::vector<Case> cases = {
        // 70 client pixels hold two links a row: two rows of 60.
        {"left keeps the right edge", win::WMSZ_LEFT, {250 - h, 300, 320, 322}, {260 - h, 300, 320, 344 + v}},
        // 95 hold three: two rows of 90.
        {"right keeps the left edge", win::WMSZ_RIGHT, {200, 300, 295 + h, 322}, {200, 300, 290 + h, 344 + v}},
        // 100 high hold four rows of one link, as wide as a floating toolbar is at least.
        {"bottom narrows to whole rows", win::WMSZ_BOTTOM, {200, 300, 320, 400 + v}, {200, 300, 251 + h, 388 + v}},
        {"corner", win::WMSZ_BOTTOMRIGHT, {200, 300, 400, 500}, {200, 300, 320, 322}},
        {"above the screen", win::WMSZ_RIGHT, {200, -40, 320 + h, -18}, {200, -15, 320 + h, 7 + v}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win::RECT rect = c.proposed;
        win::SendMessage(toolbar->Handle(), win::WM_SIZING, c.edge, win::LPARAM(&rect));
        EXPECT_EQ(rect, c.expected);
    }
}

TEST_F(ToolbarWindowTest, HitTestingRemembersTheCaptionOverFreeSpaceAndFarOutsideAnswersTheDefault)
{
    MakeToolbar({{"a", 30, 22}}, bars::dsTop, 200, 22);
    const win::HWND wnd = toolbar->Handle();
    win::RECT window{};
    win::GetWindowRect(wnd, &window);
    struct Case {
        const char* name;
        win::POINT screen;
        win::LRESULT answer;
        int remembered;
    };
    const std::vector<Case> cases = {
        {"item", {window.left + 10, window.top + 10}, win::HTCLIENT, win::HTCLIENT},
        {"free space", {window.left + 100, window.top + 10}, win::HTCLIENT, win::HTCAPTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win::SendMessage(wnd, win::WM_NCHITTEST, 0, win::MAKELPARAM(c.screen.x, c.screen.y)), c.answer);
        EXPECT_EQ(toolbar->HitCode(), c.remembered);
    }
    const win::LPARAM far = win::MAKELPARAM(5000, 5000);
    EXPECT_EQ(win::SendMessage(wnd, win::WM_NCHITTEST, 0, far), win::DefWindowProc(wnd, win::WM_NCHITTEST, 0, far));
}

// Moved entirely off the work area (1280 x 994 at the origin), a floating toolbar comes back against the
// nearest edge of the monitor under the cursor.
TEST_F(ToolbarWindowTest, AFloatingToolbarMovedOffTheScreenComesBackAgainstTheNearestEdge)
{
    MakeToolbar({{"a", 30, 22}}, bars::dsNone, 60, 22);
    driver.MouseMove(form->Handle(), 10, 10);
    win::MONITORINFO info{};
    info.cbSize = sizeof(info);
    win::GetMonitorInfo(win::MonitorFromPoint({0, 0}, 0), &info);
    const win::RECT work = info.rcWork;
    const int width = toolbar->Width();
    const int height = toolbar->Height();
    struct Case {
        const char* name;
        win::POINT to;
        win::POINT expected;
    };
    const std::vector<Case> cases = {
        {"left", {-500, 100}, {work.left, 100}},
        {"right", {work.right + 300, 100}, {work.right - width, 100}},
        {"above", {100, -400}, {100, work.top}},
        {"below", {100, work.bottom + 10}, {100, work.bottom - height}},
        {"partly on screen", {-30, 100}, {-30, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win::SetWindowPos(toolbar->Handle(), nullptr, c.to.x, c.to.y, 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        win::RECT rect{};
        win::GetWindowRect(toolbar->Handle(), &rect);
        EXPECT_EQ(rect.left, c.expected.x);
        EXPECT_EQ(rect.top, c.expected.y);
    }
}

// A painter whose floating toolbars cast shadows, as the flat painters' do.
class ShadowCastingPainter : public bars::TuxBarPainter {
public:
    bool DrawsFlat() const override { return true; }
};

std::vector<win::RECT> Sorted(std::vector<win::RECT> rects)
{
    std::ranges::sort(rects, {}, [](const win::RECT& r) { return std::tuple(r.left, r.top, r.right, r.bottom); });
    return rects;
}

// The shadow parts on the screen, where they show.
std::vector<win::RECT> ShownShadowParts()
{
    std::vector<win::RECT> parts;
    win::EnumWindows(
        [](win::HWND window, win::LPARAM found) -> win::BOOL {
            if (dynamic_cast<bars::TuxBarShadowPart*>(gui::FindControl(window)) && win::IsWindowVisible(window)) {
                win::RECT rect{};
                win::GetWindowRect(window, &rect);
                reinterpret_cast<std::vector<win::RECT>*>(found)->push_back(rect);
            }
            return win::TRUE;
        },
        win::LPARAM(&parts));
    return Sorted(std::move(parts));
}

// The parts a shadow has for a control standing at bounds, opened from nothing.
std::vector<win::RECT> ShadowPartsAt(gui::TWinControl* owner, const win::RECT& bounds)
{
    bars::TuxBarShadow shadow(owner);
    shadow.SetBounds({}, bounds);
    return Sorted(PartRects(shadow));
}

// A toolbar's shadow is placed when it shows: moved while hidden, the toolbar casts it where it shows again.
TEST_F(ToolbarWindowTest, AFloatingToolbarMovedWhileHiddenCastsItsShadowWhereItShowsAgain)
{
    ShadowCastingPainter flat;
    MakeToolbar({{"a", 30, 22}, {"b", 30, 22}}, bars::dsNone, 60, 22);
    toolbar->SetPainter(&flat);
    toolbar->SetBounds(200, 150, toolbar->Width(), toolbar->Height());
    driver.Pump();
    ASSERT_FALSE(ShownShadowParts().empty());
    EXPECT_EQ(ShownShadowParts(), ShadowPartsAt(form, toolbar->BoundsRect()));

    toolbar->SetVisible(false);
    driver.Pump();
    EXPECT_TRUE(ShownShadowParts().empty());
    toolbar->SetBounds(320, 240, toolbar->Width(), toolbar->Height());
    toolbar->SetBounds(340, 260, toolbar->Width() + 30, toolbar->Height());
    toolbar->SetVisible(true);
    driver.Pump();
    EXPECT_EQ(ShownShadowParts(), ShadowPartsAt(form, toolbar->BoundsRect()));
    toolbar->SetPainter(&painter);
}

// A painter that gives floating toolbars a frame and a caption, as the styled painters do.
class FramedPainter : public bars::TuxBarPainter {
public:
    void CalcBarNonClientBorders(bars::TuxBar*, bars::TuxBarDockingStyle style, win::RECT& borders, bool) const override
    {
        if (style != bars::dsNone) {
            borders = {};
            return;
        }
        borders = {FloatingBorderWidth(), FloatingBorderHeight() + FloatingCaptionHeight(), FloatingBorderWidth(),
                   FloatingBorderHeight()};
    }
};

struct BarCloseLog {
    std::vector<std::string> closed;
    void Closed(bars::TuxBarManager*, bars::TuxBar* bar) { closed.push_back(bar->Caption()); }
};

class FloatingBarTest : public BarControlTest {
protected:
    void SetUp() override
    {
        BarControlTest::SetUp();
        MakeManagedForm(600, 400);
        dock = manager->Bars()->DefaultDockControl(bars::dsTop);
        bar = manager->Bars()->AddBar();
        bar->SetCaption("Tools");
        bar->SetFloatLeft(300);
        bar->SetFloatTop(200);
        bar->SetFloatClientWidth(80);
    }
    // Shows the bar floating with a frame and a caption.
    bars::TuxBarControl* ShowFloating()
    {
        bar->SetVisible(true);
        bars::TuxBarControl* toolbar = bar->GetBarControl();
        toolbar->SetPainter(&framed);
        const win::SIZE size = toolbar->CalcSizeForDockingStyle(bars::dsNone);
        toolbar->SetBounds(bar->FloatLeft(), bar->FloatTop(), size.cx, size.cy);
        toolbar->NotifyFrameChanged();
        win::ShowWindow(toolbar->Handle(), win::SW_SHOWNOACTIVATE);
        driver.Pump();
        return toolbar;
    }
    // A window point of the toolbar in its client coordinates, as the driver takes them.
    win::POINT ClientPoint(bars::TuxBarControl* toolbar, win::POINT windowPoint)
    {
        win::POINT origin{};
        toolbar->ClientOriginInWindow(origin);
        return {windowPoint.x - origin.x, windowPoint.y - origin.y};
    }
    void DoubleClick(bars::TuxBarControl* toolbar, win::POINT client)
    {
        driver.Click(toolbar->Handle(), win::TestDriver::Button::Left, client.x, client.y);
        driver.Pump();
        driver.Click(toolbar->Handle(), win::TestDriver::Button::Left, client.x, client.y);
        driver.Pump();
    }
    // Double-clicks the start of a floating toolbar's caption.
    void DoubleClickCaption(bars::TuxBarControl* toolbar)
    {
        win::RECT window{};
        toolbar->GetWindowRectLocal(window);
        win::RECT caption{};
        toolbar->GetPainter()->CalcFloatingCaptionRect(window, caption);
        DoubleClick(toolbar, ClientPoint(toolbar, {caption.left + 2, (caption.top + caption.bottom) / 2}));
    }
    // The bar docked at the top: its toolbar, shown.
    bars::TuxBarControl* DockBar()
    {
        bar->SetDockingStyle(bars::dsTop);
        bar->SetVisible(true);
        driver.Pump();
        return bar->GetBarControl();
    }
    // A second toolbar, "Other", docked at the top; in the given row when one is given.
    bars::TuxBar* DockOther(int row = -1)
    {
        bars::TuxBar* other = manager->Bars()->AddBar();
        other->SetCaption("Other");
        other->SetDockingStyle(bars::dsTop);
        if (row >= 0) {
            other->SetRow(row);
        }
        other->SetVisible(true);
        return other;
    }

    FramedPainter framed;
    bars::TuxDockControl* dock = nullptr;
    bars::TuxBar* bar = nullptr;
};

TEST_F(FloatingBarTest, TheCloseButtonHidesTheBarAndTellsTheManager)
{
    BarCloseLog log;
    manager->OnBarClose = bars::TuxBarEvent::Of<&BarCloseLog::Closed>(&log);
    bars::TuxBarControl* toolbar = ShowFloating();
    const controls::TclObjectLinkHolder toolbarAlive(toolbar);
    ASSERT_TRUE(toolbar->ShowsCloseButton());
    win::RECT close{};
    toolbar->GetCloseButtonRect(close);
    const win::POINT at = ClientPoint(toolbar, {(close.left + close.right) / 2, (close.top + close.bottom) / 2});

    driver.MouseDown(toolbar->Handle(), win::TestDriver::Button::Left, at.x, at.y);
    driver.MouseUp(toolbar->Handle(), win::TestDriver::Button::Left, at.x, at.y);
    driver.Pump();
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(log.closed, (std::vector<std::string>{"Tools"}));
    EXPECT_FALSE(toolbarAlive);
    manager->OnBarClose = {};
}

TEST_F(FloatingBarTest, AHotMarkOfAFloatingToolbarGoesBackToNormalOnceTheCursorLeftIt)
{
    bars::TuxBarControl* toolbar = ShowFloating();
    ASSERT_TRUE(toolbar->IsMarkVisible());
    win::RECT mark{};
    toolbar->GetMarkRect(mark);
    // The mark lies in the caption, where the window gets no client mouse moves: only the pointer goes there.
    const win::POINT over = toolbar->ClientToScreen(
        ClientPoint(toolbar, {(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2}));
    win::SetCursorPos(over.x, over.y);
    driver.Pump();
    toolbar->SetMarkState(1);
    driver.AdvanceBy(200);
    EXPECT_EQ(toolbar->GetMarkState(), 1);

    driver.MouseMove(form->Handle(), 500, 350);
    driver.AdvanceBy(bars::TuxBarToolbarMark::PollInterval);
    EXPECT_EQ(toolbar->GetMarkState(), 0);
}

std::string TranslatingLoader(const classes::TResStringRec& rec)
{
    return rec.name == "SuxBarMoreButtons" ? "Weitere Schaltflaechen" : classes::DefaultLoadResString(rec);
}

// The mark of a floating toolbar lies in its caption, in window coordinates: the pointer over it makes it
// hot, and a click on it opens the quick popup below it.
TEST_F(FloatingBarTest, TheMarkOfAFloatingToolbarTurnsHotUnderThePointerAndAClickOpensTheQuickPopup)
{
    bars::TuxBarControl* toolbar = ShowFloating();
    ASSERT_TRUE(toolbar->IsMarkVisible());
    win::RECT mark{};
    toolbar->GetMarkRect(mark);
    const win::POINT over = ClientPoint(toolbar, {(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2});
    driver.MouseMove(toolbar->Handle(), over.x, over.y);
    driver.Pump();
    EXPECT_EQ(toolbar->GetMarkState(), 1) << "hot under the pointer";

    UserClick(toolbar->Handle(), over);
    bars::TuxBarControl* popup = toolbar->QuickPopup();
    ASSERT_NE(popup, nullptr) << "the click opened no quick popup";
    EXPECT_TRUE(win::IsWindowVisible(popup->Handle()));
    EXPECT_EQ(toolbar->GetMarkState(), 2);
    win::RECT shown{};
    win::GetWindowRect(popup->Handle(), &shown);
    const win::POINT markBottom = toolbar->ClientToScreen(ClientPoint(toolbar, {mark.left, mark.bottom}));
    EXPECT_GE(shown.top, markBottom.y) << "the popup hangs below the mark";
    toolbar->SetMarkState(0);
    driver.Pump();
}

// The hint of a hot mark is the resource string, so a translation shows in the user's language.
TEST_F(FloatingBarTest, TheHintOfAHotMarkIsTheTranslatedResourceString)
{
    bars::TuxBarControl* toolbar = ShowFloating();
    ASSERT_TRUE(toolbar->IsMarkVisible());
    win::RECT mark{};
    toolbar->GetMarkRect(mark);
    const win::POINT over = toolbar->ClientToScreen(
        ClientPoint(toolbar, {(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2}));
    const classes::TResStringLoader previous = classes::SetResStringLoader(&TranslatingLoader);
    win::SetCursorPos(over.x, over.y);
    driver.Pump();
    classes::SetResStringLoader(previous);
    ASSERT_EQ(toolbar->GetMarkState(), 1) << "the pointer makes the mark hot";
    driver.AdvanceBy(1000);
    bars::TuxBarHintWindow* hint = bars::uxBarHintWindow();
    ASSERT_TRUE(hint && hint->HandleAllocated() && win::IsWindowVisible(hint->Handle()));
    auto* look = dynamic_cast<bars::TuxBarHintViewInfo*>(hint->ViewInfo());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->Text(), "Weitere Schaltflaechen");
    EXPECT_EQ(toolbar->GetMarkHintText(), "More Buttons") << "untranslated";
}

TEST_F(FloatingBarTest, DoubleClickingTheCaptionOfANeverDockedToolbarDocksItAtTheTopOnANewLastRow)
{
    DockOther();
    driver.Pump();
    ASSERT_EQ(dock->GetRowCount(), 1);
    bars::TuxBarControl* toolbar = ShowFloating();
    DoubleClickCaption(toolbar);

    EXPECT_EQ(bar->DockingStyle(), bars::dsTop);
    EXPECT_EQ(bar->GetBarControl(), toolbar);
    EXPECT_EQ(toolbar->DockingStyle(), bars::dsTop);
    EXPECT_TRUE(bar->OneOnRow());
    EXPECT_EQ(dock->GetRowCount(), 2);
    EXPECT_EQ(bar->DockRow(), dock->GetRow(1));
    EXPECT_EQ(toolbar->Parent(), dock);
}

TEST_F(FloatingBarTest, DoubleClickingTheGripOfADockedToolbarFloatsItWhereItLastFloated)
{
    bars::TuxBarControl* toolbar = DockBar();
    ASSERT_NE(toolbar, nullptr);
    // Free space at the start of the row: the docked toolbar's grip for the mouse.
    DoubleClick(toolbar, {2, toolbar->ClientHeight() / 2});

    EXPECT_EQ(bar->DockingStyle(), bars::dsNone);
    EXPECT_EQ(bar->GetBarControl(), toolbar);
    win::RECT rect{};
    win::GetWindowRect(toolbar->Handle(), &rect);
    EXPECT_EQ(rect.left, 300);
    EXPECT_EQ(rect.top, 200);
    EXPECT_EQ(dock->GetRowCount(), 0);
}

TEST_F(FloatingBarTest, AToolbarThatFloatedFromTheFirstPlaceOfTheDockDocksBackThereNotOnANewRow)
{
    // Row 0 at offsets 0, 0: the place a never docked bar would also read as its docked place.
    bars::TuxBar* other = DockOther();
    bars::TuxBarControl* toolbar = DockBar();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(dock->GetRowCount(), 1);
    ASSERT_EQ(toolbar->Left(), 0);
    ASSERT_EQ(bar->Row(), 0);
    DoubleClick(toolbar, {2, toolbar->ClientHeight() / 2});
    ASSERT_EQ(bar->DockingStyle(), bars::dsNone);
    ASSERT_TRUE(bar->HasDockedPlace());

    toolbar->SetPainter(&framed);
    toolbar->NotifyFrameChanged();
    driver.Pump();
    DoubleClickCaption(toolbar);

    EXPECT_EQ(bar->DockingStyle(), bars::dsTop);
    EXPECT_EQ(dock->GetRowCount(), 1) << "back into its own row";
    EXPECT_EQ(bar->DockRow(), other->DockRow());
    EXPECT_EQ(toolbar->Left(), 0);
}

TEST_F(FloatingBarTest, AToolbarAloneInItsRowThatFloatsTakesItsRowAlong)
{
    bars::TuxBar* other = DockOther();
    bar->SetDockingStyle(bars::dsTop);
    bar->SetRow(1);
    bar->SetVisible(true);
    driver.Pump();
    ASSERT_EQ(dock->GetRowCount(), 2);
    ASSERT_EQ(bar->DockRow(), dock->GetRow(1));
    const int twoRows = dock->Height();

    bar->SetDockingStyle(bars::dsNone);
    driver.Pump();
    EXPECT_EQ(bar->GetBarControl()->DockingStyle(), bars::dsNone);
    EXPECT_EQ(dock->GetRowCount(), 1);
    EXPECT_EQ(other->DockRow(), dock->GetRow(0));
    EXPECT_LT(dock->Height(), twoRows) << "the dock gives the row's room back";
}

TEST_F(FloatingBarTest, AToolbarWhoseWindowIsDestroyedFromOutsideIsHiddenAndShownAgainWithItsDock)
{
    bars::TuxBarControl* toolbar = DockBar();
    ASSERT_NE(toolbar, nullptr);
    manager->BeginBarRestoring();
    win::DestroyWindow(toolbar->Handle());
    driver.Pump();
    EXPECT_FALSE(toolbar->Visible());
    EXPECT_TRUE(bar->Visible());
    EXPECT_GE(manager->RestoringBarIndex(bar), 0);

    manager->ShowRestoringBars(dock);
    driver.Pump();
    bars::TuxBarControl* shown = bar->GetBarControl();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsWindowShown());
    EXPECT_EQ(manager->RestoringBarIndex(bar), -1);
    manager->EndBarRestoring();
}

// The owner's window made anew takes its bars' windows with it: each bar shows again, docked or floating,
// and once none waits any more the manager stops restoring.
TEST_F(FloatingBarTest, BarsShowAgainWhenTheOwnersWindowIsMadeAnewAndTheRestoringEnds)
{
    manager->SetHideFloatingBarsWhenInactive(false);
    bar->SetDockingStyle(bars::dsTop);
    bar->SetVisible(true);
    bars::TuxBar* floating = manager->Bars()->AddBar();
    floating->SetCaption("Floating");
    floating->SetFloatLeft(320);
    floating->SetFloatTop(240);
    floating->SetVisible(true);
    driver.Pump();
    ASSERT_TRUE(bar->GetBarControl()->IsWindowShown());
    ASSERT_TRUE(floating->GetBarControl()->IsWindowShown());

    form->RecreateWnd();
    driver.Pump();
    for (bars::TuxBar* shown : {bar, floating}) {
        SCOPED_TRACE(shown->Caption());
        EXPECT_TRUE(shown->Visible());
        ASSERT_NE(shown->GetBarControl(), nullptr);
        EXPECT_TRUE(shown->GetBarControl()->IsWindowShown());
        EXPECT_EQ(manager->RestoringBarIndex(shown), -1);
    }
    EXPECT_EQ(bar->DockControl(), nullptr) << "the edge dock stands for the style";
    EXPECT_EQ(bar->DockingStyle(), bars::dsTop);
    EXPECT_EQ(dock->GetRowCount(), 1);
    EXPECT_FALSE(manager->IsRestoringBars());
}

// A floating toolbar follows its owner: hidden while the program is inactive when the manager asks for it,
// always hidden while the owner is minimised, and shown again without taking the activation.
TEST_F(FloatingBarTest, FloatingToolbarsFollowTheOwnersActivationAndMinimising)
{
    const auto send = [&](win::UINT message, win::WPARAM wParam) {
        manager->OwnerWindowMessage(form->Handle(), message, wParam, 0);
        driver.Pump();
    };
    struct Step {
        win::UINT message;
        win::WPARAM wParam;
        bool shown;
    };
    const struct {
        bool hideWhenInactive;
        std::vector<Step> steps;
    } cases[] = {
        {true,
         {{win::WM_ACTIVATE, win::WA_ACTIVE, true},
          {win::WM_ACTIVATEAPP, 0, false},
          {win::WM_ACTIVATEAPP, 1, true},
          {win::WM_SYSCOMMAND, win::SC_MINIMIZE, false},
          {win::WM_SYSCOMMAND, win::SC_RESTORE, true}}},
        {false,
         {{win::WM_ACTIVATE, win::WA_ACTIVE, true},
          {win::WM_ACTIVATEAPP, 0, true},
          {win::WM_SYSCOMMAND, win::SC_MINIMIZE, false},
          {win::WM_SYSCOMMAND, win::SC_RESTORE, true},
          {win::WM_ACTIVATEAPP, 1, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hideWhenInactive);
        manager->SetHideFloatingBarsWhenInactive(c.hideWhenInactive);
        send(win::WM_ACTIVATEAPP, 0);
        bar->SetVisible(true);
        bars::TuxBarControl* toolbar = bar->GetBarControl();
        ASSERT_NE(toolbar, nullptr);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(testing::Message() << step.message << " " << step.wParam);
            send(step.message, step.wParam);
            EXPECT_EQ(toolbar->IsWindowShown(), step.shown);
            EXPECT_NE(win::GetActiveWindow(), toolbar->Handle());
        }
        bar->SetVisible(false);
    }
}

// Hiding a floating toolbar keeps the place and client size it was moved and sized to, and showing it again
// puts it back there.
TEST_F(FloatingBarTest, AFloatingToolbarHiddenAndShownAgainKeepsItsPlace)
{
    manager->SetHideFloatingBarsWhenInactive(false);
    bars::TuxBarControl* toolbar = ShowFloating();
    win::SetWindowPos(toolbar->Handle(), nullptr, 350, 260, 0, 0,
                      win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    driver.Pump();
    const int clientWidth = toolbar->ClientWidth();

    bar->SetVisible(false);
    EXPECT_EQ(bar->FloatLeft(), 350);
    EXPECT_EQ(bar->FloatTop(), 260);
    EXPECT_EQ(bar->FloatClientWidth(), clientWidth);
    bar->SetVisible(true);
    driver.Pump();
    win::RECT rect{};
    win::GetWindowRect(bar->GetBarControl()->Handle(), &rect);
    EXPECT_EQ(rect.left, 350);
    EXPECT_EQ(rect.top, 260);
}

// A layout setting of a floating toolbar's bar, changed, shows the bar again, laid out anew in a window of
// its own at the place it floats at.
TEST_F(FloatingBarTest, AFloatingToolbarWhoseLayoutSettingChangesShowsAgainInItsPlace)
{
    manager->SetHideFloatingBarsWhenInactive(false);
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"multi-line", [&] { bar->SetMultiLine(!bar->MultiLine()); }},
        {"rest space", [&] { bar->SetUseRestSpace(!bar->UseRestSpace()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bars::TuxBarControl* toolbar = ShowFloating();
        win::SetWindowPos(toolbar->Handle(), nullptr, 350, 260, 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
        driver.Pump();
        c.change();
        driver.Pump();
        bars::TuxBarControl* shown = bar->GetBarControl();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->IsWindowShown());
        win::RECT rect{};
        win::GetWindowRect(shown->Handle(), &rect);
        EXPECT_EQ(rect.left, 350);
        EXPECT_EQ(rect.top, 260);
    }
}

TEST_F(FloatingBarTest, TheCursorOverTheGripOfADockedToolbarShowsItCanBeMoved)
{
    bars::TuxBarControl* toolbar = DockBar();
    ASSERT_NE(toolbar, nullptr);
    win::RECT grip{};
    toolbar->GetBorderRect(grip);
    ASSERT_LT(grip.left, grip.right) << "a docked toolbar with a border has a grip";
    const int middle = toolbar->ClientHeight() / 2;
    const struct {
        const char* where;
        win::POINT client;
        gui::TCursor cursor;
    } cases[] = {
        {"the grip", {-3, middle}, gui::crSizeAll},
        {"the free space of the row", {2, middle}, gui::crDefault},
        {"the grip again", {-1, middle}, gui::crSizeAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        driver.MouseMove(toolbar->Handle(), c.client.x, c.client.y);
        driver.Pump();
        win::SendMessage(toolbar->Handle(), win::WM_SETCURSOR, win::WPARAM(toolbar->Handle()),
                         win::MAKELPARAM(win::WORD(win::HTCLIENT), win::WORD(win::WM_MOUSEMOVE)));
        EXPECT_EQ(toolbar->Cursor(), c.cursor);
        EXPECT_EQ(win::GetCursor(), gui::Screen()->Cursors(c.cursor));
    }
}

// Notes what the toolbars ask of customisation.
struct RecordingServices : bars::IuxBarToolbarServices {
    bars::TuxBarControl* ShowQuickCustomization(bars::TuxBarControl* toolbar, const win::RECT& markScreenRect) override
    {
        quickPopups.push_back(toolbar);
        markRects.push_back(markScreenRect);
        return nullptr;
    }
    void ShowToolbarsPopup(bars::TuxBarManager* manager, bars::TuxBarPainter*) override { toolbarsPopups.push_back(manager); }
    void ShowLinkCustomizingPopup(bars::TCustomuxBarControl*, bars::TuxBarItemLink*) override {}

    std::vector<bars::TuxBarControl*> quickPopups;
    std::vector<win::RECT> markRects;
    std::vector<bars::TuxBarManager*> toolbarsPopups;
};

// Installs services for a test's duration, also when it fails.
struct InstalledServices {
    explicit InstalledServices(bars::IuxBarToolbarServices* services) { bars::uxBarSetToolbarServices(services); }
    ~InstalledServices() { bars::uxBarSetToolbarServices(nullptr); }
};

TEST_F(FloatingBarTest, TheDroppedMarkAsksForTheQuickPopupAndARightClickForTheToolbarsPopup)
{
    RecordingServices services;
    const InstalledServices installed(&services);
    bars::TuxBarControl* toolbar = DockBar();
    ASSERT_NE(toolbar, nullptr);

    ASSERT_TRUE(toolbar->IsMarkVisible());
    toolbar->SetMarkState(2);
    // The popup hangs from the mark, the end of the docked toolbar's client, not from the whole toolbar.
    win::RECT mark{};
    toolbar->GetMarkRect(mark);
    win::POINT client{0, 0};
    win::ClientToScreen(toolbar->Handle(), &client);
    win::OffsetRect(&mark, client.x, client.y);
    EXPECT_EQ(services.quickPopups, (std::vector<bars::TuxBarControl*>{toolbar}));
    ASSERT_EQ(services.markRects.size(), 1u);
    EXPECT_EQ(services.markRects[0], mark);
    toolbar->SetMarkState(0);

    driver.Click(toolbar->Handle(), win::TestDriver::Button::Right, 2, toolbar->ClientHeight() / 2);
    driver.Pump();
    EXPECT_EQ(services.toolbarsPopups, (std::vector<bars::TuxBarManager*>{manager}));
}

// Dragging by the grip or the floating caption: the press runs the bars' drag loop, whose own wait for
// messages reaches the steps the test schedules.
class GripDragTest : public FloatingBarTest {
protected:
    struct Step {
        // Milliseconds after the step before.
        int after;
        std::function<void()> action;
    };
    void PressAndDrag(bars::TuxBarControl* toolbar, win::POINT client, const std::vector<Step>& steps)
    {
        std::uint64_t at = clock.TickCount64();
        for (const Step& step : steps) {
            at += std::uint64_t(step.after);
            driver.At(at, step.action);
        }
        driver.MouseDown(toolbar->Handle(), win::TestDriver::Button::Left, client.x, client.y);
        driver.Pump();
    }
    win::POINT Cursor()
    {
        win::POINT cursor{};
        win::GetCursorPos(&cursor);
        return cursor;
    }
    // A point of the floating caption past the mark (which the caption holds too), in client coordinates.
    win::POINT CaptionGrab(bars::TuxBarControl* toolbar)
    {
        win::RECT window{};
        toolbar->GetWindowRectLocal(window);
        win::RECT caption{};
        toolbar->GetPainter()->CalcFloatingCaptionRect(window, caption);
        win::RECT mark{};
        toolbar->GetMarkRect(mark);
        return ClientPoint(toolbar, {mark.right + 2, (caption.top + caption.bottom) / 2});
    }
    bool Contains(bars::TuxBarControl* toolbar, win::POINT screen)
    {
        win::RECT rect{};
        win::GetWindowRect(toolbar->Handle(), &rect);
        return win::PtInRect(&rect, screen);
    }
};

TEST_F(GripDragTest, TheGripDragsADockedToolbarOutAndItsCaptionDragsItBackIntoANewRow)
{
    bars::TuxBar* other = DockOther();
    for (int i = 0; i < 4; ++i) {
        auto* button = new bars::TuxBarButton(form);
        button->SetCaption("B" + std::to_string(i));
        bar->ItemLinks()->AddItemLink(button);
    }
    bars::TuxBarControl* toolbar = DockBar();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(dock->GetRowCount(), 1);
    ASSERT_EQ(bar->DockRow(), other->DockRow()) << "side by side in the first row";
    win::POINT clientOrigin{};
    toolbar->ClientOriginInWindow(clientOrigin);
    const int dockedWidth = toolbar->Width();

    bool moving = false;
    win::POINT outside{};
    // The grip lies before the client area.
    PressAndDrag(toolbar, {-2, toolbar->ClientHeight() / 2},
                 {{10,
                   [&] {
                       moving = manager->Bars()->MovingBarControl() == toolbar && win::GetCapture() != nullptr;
                       driver.MouseMove(form->Handle(), 300, 250);
                   }},
                  {10,
                   [&] {
                       outside = Cursor();
                       driver.MouseUp(form->Handle(), win::TestDriver::Button::Left, 300, 250);
                   }}});
    EXPECT_TRUE(moving);
    EXPECT_EQ(bar->DockingStyle(), bars::dsNone);
    EXPECT_EQ(bar->GetBarControl(), toolbar);
    EXPECT_EQ(toolbar->Parent(), nullptr);
    EXPECT_TRUE(win::IsWindowVisible(toolbar->Handle()));
    EXPECT_TRUE(Contains(toolbar, outside)) << "the toolbar floats under the cursor";
    EXPECT_EQ(dock->GetRowCount(), 1);
    EXPECT_EQ(manager->Bars()->MovingBarControl(), nullptr);
    EXPECT_EQ(win::GetCapture(), nullptr);
    win::RECT floating{};
    win::GetWindowRect(toolbar->Handle(), &floating);
    EXPECT_EQ(bar->FloatLeft(), floating.left) << "the floating place is remembered when the drag ends";
    EXPECT_EQ(bar->FloatTop(), floating.top);
    // Grabbed 2 pixels before the docked client area: a shape of another size keeps the cursor at the same
    // relative place.
    win::POINT offset{};
    toolbar->GetDragOffset(bars::dsNone, offset);
    EXPECT_EQ(offset.x, win::MulDiv(toolbar->CalcSizeForDockingStyle(bars::dsNone).cx, clientOrigin.x - 2, dockedWidth));

    // Back by the floating caption over the other toolbar's row: once at rest it docks where it stood in
    // the dock, beside the other toolbar; moved on towards the row's lower edge it opens a row of its own.
    const win::POINT grab = CaptionGrab(toolbar);
    const int below = dock->Height() - 2;
    bool draggedByCaption = false;
    bars::TuxBarDockingStyle atRest = bars::dsNone;
    bool besideTheOther = false;
    PressAndDrag(toolbar, grab,
                 {{10,
                   [&] {
                       draggedByCaption = manager->Bars()->DragLoopRunning();
                       driver.MouseMove(dock->Handle(), 100, 2);
                   }},
                  {manager->WaitForDockingTime() + 10,
                   [&] {
                       atRest = bar->DockingStyle();
                       besideTheOther = bar->DockRow() && bar->DockRow() == other->DockRow();
                       driver.MouseMove(dock->Handle(), 100, below);
                   }},
                  {10, [&] { driver.MouseUp(dock->Handle(), win::TestDriver::Button::Left, 100, below); }}});
    EXPECT_TRUE(draggedByCaption);
    EXPECT_EQ(atRest, bars::dsTop);
    EXPECT_TRUE(besideTheOther);
    EXPECT_EQ(bar->DockingStyle(), bars::dsTop);
    EXPECT_EQ(toolbar->Parent(), dock);
    EXPECT_EQ(dock->GetRowCount(), 2);
    EXPECT_EQ(bar->DockRow(), dock->GetRow(1));
    EXPECT_EQ(other->DockRow(), dock->GetRow(0));
    EXPECT_EQ(win::GetCapture(), nullptr);
}

// Where the dragged bar and the other one stand while the cursor rests.
struct RestingPlace {
    int barRow;
    int otherRow;
    int rowCount;
    int left;
    bool operator==(const RestingPlace&) const = default;
};

TEST_F(GripDragTest, AToolbarAloneInTheFirstRowDraggedByItsGripSettlesWhereTheCursorRests)
{
    bars::TuxBarControl* toolbar = DockBar();
    ASSERT_NE(toolbar, nullptr);
    bars::TuxBar* other = DockOther(1);
    driver.Pump();
    ASSERT_EQ(dock->GetRowCount(), 2);
    ASSERT_EQ(bar->Row(), 0);
    ASSERT_EQ(other->Row(), 1);

    // Along its own row, down into the other's row and up again; at each place the cursor rests a while
    // and the bars must stand still meanwhile.
    const int middle = toolbar->ClientHeight() / 2;
    const win::POINT start = toolbar->ClientToScreen(win::POINT{-2, middle});
    const win::POINT along = dock->ScreenToClient(win::POINT{start.x + 40, start.y});
    win::RECT lowerRow{};
    dock->GetRowRect(1, lowerRow);
    const int lowerY = (lowerRow.top + lowerRow.bottom) / 2;
    std::vector<RestingPlace> places;
    const auto rest = [&] {
        places.push_back({bar->Row(), other->Row(), dock->GetRowCount(), toolbar->Left()});
    };
    const auto moveTo = [&](int y) { return [&, y] { driver.MouseMove(dock->Handle(), along.x, y); }; };
    PressAndDrag(toolbar, {-2, middle},
                 {{10, moveTo(along.y)},
                  {30, rest},
                  {30, rest},
                  {10, moveTo(lowerY)},
                  {30, rest},
                  {30, rest},
                  {10, moveTo(along.y)},
                  {30, rest},
                  {30, rest},
                  {10, [&] { driver.MouseUp(dock->Handle(), win::TestDriver::Button::Left, along.x, along.y); }}});
    ASSERT_EQ(places.size(), 6u);
    for (std::size_t i = 0; i < places.size(); i += 2) {
        EXPECT_EQ(places[i], places[i + 1]) << "rest " << i / 2 << ": the bars keep still while the cursor does";
    }
    EXPECT_EQ(places[0], (RestingPlace{0, 1, 2, 40})) << "moved along its own row by the cursor's way";
    // The middle of the other's row is its new-row band: the bar opens a row below it, and its own emptied
    // row goes.
    EXPECT_EQ(places[2], (RestingPlace{1, 0, 2, 40}));
    EXPECT_EQ(manager->Bars()->MovingBarControl(), nullptr);
    EXPECT_EQ(win::GetCapture(), nullptr);
}

// One drag out of the dock, back in and out again: the toolbar swaps between the docked window it had and
// one floating window made for the drag; the inner windows of an edit and a combo go along, without their
// subclassing while the bar moves. The drop keeps the floating window only, and the edit works in it.
TEST_F(GripDragTest, ADragAcrossTheDockSwapsTwoKeptWindowsAndTheDropKeepsTheOneInUse)
{
    auto* edit = new bars::TuxBarEdit(form);
    edit->SetWidth(80);
    edit->SetText("start");
    bar->ItemLinks()->AddItemLink(edit);
    auto* combo = new bars::TuxBarCombo(form);
    combo->Items()->Add("one");
    combo->SetWidth(80);
    bar->ItemLinks()->AddItemLink(combo);
    bars::TuxBarControl* toolbar = DockBar();
    ASSERT_NE(toolbar, nullptr);
    std::vector<bars::TuxBarEditControl*> windowed;
    std::vector<win::HWND> inners;
    for (int i = 0; i < 2; ++i) {
        windowed.push_back(dynamic_cast<bars::TuxBarEditControl*>(bar->ItemLinks()->At(i)->Control()));
        ASSERT_NE(windowed.back(), nullptr);
        inners.push_back(windowed.back()->InnerEditWindow());
        ASSERT_NE(inners.back(), nullptr);
    }
    bars::TuxBarEditControl* editControl = windowed[0];
    const win::HWND inner = inners[0];
    const win::HWND docked = toolbar->Handle();
    win::WNDCLASS editClass{};
    ASSERT_TRUE(win::GetClassInfo(nullptr, "EDIT", &editClass));
    const auto editProc = reinterpret_cast<win::LONG_PTR>(editClass.lpfnWndProc);
    const auto subclassed = [&](win::HWND window) { return win::GetWindowLongPtr(window, win::GWLP_WNDPROC) != editProc; };
    ASSERT_TRUE(subclassed(inners[0]) && subclassed(inners[1])) << "subclassed before the drag";

    struct Seen {
        bars::TuxBarDockingStyle style;
        win::HWND window;
        bool innersInIt;
        bool anySubclassed;
        bool sameControls;
        gui::TCursor cursor;
    };
    std::vector<Seen> seen;
    const auto note = [&] {
        const win::HWND window = toolbar->Handle();
        Seen step{bar->DockingStyle(), window, true, false, true, toolbar->Cursor()};
        for (int i = 0; i < 2; ++i) {
            step.innersInIt = step.innersInIt && win::GetParent(inners[std::size_t(i)]) == window;
            step.anySubclassed = step.anySubclassed || subclassed(inners[std::size_t(i)]);
            step.sameControls = step.sameControls && bar->ItemLinks()->At(i)->Control() == windowed[std::size_t(i)];
        }
        seen.push_back(step);
    };
    const auto out = [&] { driver.MouseMove(form->Handle(), 300, 250); };
    const auto in = [&] { driver.MouseMove(dock->Handle(), 100, 2); };
    PressAndDrag(toolbar, {-2, toolbar->ClientHeight() / 2},
                 {{10, out},
                  {10, note},
                  {10, in},
                  {manager->WaitForDockingTime() + 10, note},
                  {10, out},
                  {10, note},
                  {10, [&] { driver.MouseUp(form->Handle(), win::TestDriver::Button::Left, 300, 250); }}});
    ASSERT_EQ(seen.size(), 3u);
    const win::HWND floating = seen[0].window;
    EXPECT_NE(floating, docked);
    const bars::TuxBarDockingStyle styles[] = {bars::dsNone, bars::dsTop, bars::dsNone};
    const win::HWND windows[] = {floating, docked, floating};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(seen[i].style, styles[i]);
        EXPECT_EQ(seen[i].window, windows[i]) << "no third window";
        EXPECT_TRUE(seen[i].innersInIt);
        EXPECT_FALSE(seen[i].anySubclassed);
        EXPECT_TRUE(seen[i].sameControls) << "the item controls live through the drag";
        EXPECT_EQ(seen[i].cursor, gui::crSizeAll);
    }
    EXPECT_EQ(toolbar->Cursor(), gui::crDefault) << "the drag cursor goes with the drop";
    EXPECT_EQ(win::GetCursor(), gui::Screen()->Cursors(gui::crDefault));

    EXPECT_EQ(bar->DockingStyle(), bars::dsNone);
    EXPECT_EQ(toolbar->Handle(), floating);
    EXPECT_FALSE(win::IsWindow(docked)) << "the window not in use goes with the drop";
    EXPECT_NE(win::GetWindowLongPtr(floating, win::GWL_STYLE) & win::WS_POPUP, 0);
    for (std::size_t i = 0; i < windowed.size(); ++i) {
        EXPECT_EQ(windowed[i]->InnerEditWindow(), inners[i]);
        EXPECT_EQ(win::GetParent(inners[i]), floating);
        EXPECT_TRUE(subclassed(inners[i])) << "subclassed again";
    }

    // Typed into after the drop, the edit's keys reach its item: Enter stores the text.
    win::RECT box{};
    editControl->GetEditAreaRectEx(box);
    const win::POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    driver.MouseMove(floating, middle.x, middle.y);
    driver.Pump();
    driver.Click(floating, win::TestDriver::Button::Left, middle.x, middle.y);
    driver.Pump();
    ASSERT_TRUE(editControl->IsEditing());
    ASSERT_EQ(win::GetFocus(), inner);
    driver.TypeText("42");
    driver.PressKey(win::VK_RETURN);
    driver.Pump();
    EXPECT_EQ(edit->Text(), "42");
    EXPECT_FALSE(editControl->IsEditing());
}

// Begun floating, the drag makes the docked window when the bar first docks and takes it up again later;
// while the bar floats that window waits in no dock. Dropped docked, the floating window goes.
TEST_F(GripDragTest, ADragBegunFloatingKeepsItsWindowAndMakesOneDockedWindowOnly)
{
    DockOther();
    for (const char* caption : {"B0", "B1"}) {
        auto* button = new bars::TuxBarButton(form);
        button->SetCaption(caption);
        bar->ItemLinks()->AddItemLink(button);
    }
    bars::TuxBarControl* toolbar = DockBar();
    ASSERT_NE(toolbar, nullptr);
    PressAndDrag(toolbar, {-2, toolbar->ClientHeight() / 2},
                 {{10, [&] { driver.MouseMove(form->Handle(), 300, 250); }},
                  {10, [&] { driver.MouseUp(form->Handle(), win::TestDriver::Button::Left, 300, 250); }}});
    ASSERT_EQ(bar->DockingStyle(), bars::dsNone);
    const win::HWND floating = toolbar->Handle();
    const win::POINT grab = CaptionGrab(toolbar);

    struct Seen {
        bars::TuxBarDockingStyle style;
        win::HWND window;
    };
    std::vector<Seen> seen;
    win::HWND dockedWhileFloating = nullptr;
    bool waitsInNoDock = false;
    const auto note = [&] { seen.push_back({bar->DockingStyle(), toolbar->Handle()}); };
    const auto in = [&] { driver.MouseMove(dock->Handle(), 100, 2); };
    const int rest = manager->WaitForDockingTime() + 10;
    PressAndDrag(toolbar, grab,
                 {{10, in},
                  {rest, note},
                  {10, [&] { driver.MouseMove(form->Handle(), 300, 250); }},
                  {10,
                   [&] {
                       note();
                       dockedWhileFloating = seen[0].window;
                       waitsInNoDock = win::IsWindow(dockedWhileFloating)
                                       && win::GetParent(dockedWhileFloating) != dock->Handle();
                   }},
                  {10, in},
                  {rest, note},
                  {10, [&] { driver.MouseUp(dock->Handle(), win::TestDriver::Button::Left, 100, 2); }}});
    ASSERT_EQ(seen.size(), 3u);
    const win::HWND docked = seen[0].window;
    EXPECT_EQ(seen[0].style, bars::dsTop);
    EXPECT_NE(docked, floating);
    EXPECT_EQ(seen[1].style, bars::dsNone);
    EXPECT_EQ(seen[1].window, floating);
    EXPECT_TRUE(waitsInNoDock);
    EXPECT_EQ(seen[2].style, bars::dsTop);
    EXPECT_EQ(seen[2].window, docked);

    EXPECT_EQ(toolbar->Handle(), docked);
    EXPECT_EQ(win::GetParent(docked), dock->Handle());
    EXPECT_TRUE(win::IsWindowVisible(docked));
    EXPECT_FALSE(win::IsWindow(floating));
    EXPECT_EQ(manager->Bars()->MovingBarControl(), nullptr);
}

}  // namespace
}  // namespace barstest

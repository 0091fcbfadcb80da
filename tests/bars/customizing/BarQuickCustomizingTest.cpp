// The quick popup at a toolbar's mark: a toolbar whose links all fit offers only "&Add or Remove Buttons",
// whose menu lists every link of the toolbar checked while it shows; a click shows or hides the link at
// once and leaves the menu open; "&Customize..." comes last, for a manager that may be customised.

#include "tests/bars/support/ClickCounter.h"
#include "tests/bars/support/CustomizingWindowStub.h"
#include "tests/bars/support/MainBarsFixture.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/customizing/uxBarCustomizingPopups.h"
#include "bars/customizing/uxBarQuickCust.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/manager/uxBarComponents.h"
#include "bars/model/manager/uxBarControllers.h"
#include "bars/model/items/uxBarGroup.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarSkinPainter.h"
#include "controls/clObjectLinkHolder.h"
#include "controls/skins/uxSkinInfo.h"
#include "controls/skins/uxSkinsCore.h"

#include "platform/gui/core/Form.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/TempFiles.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/Activation.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// Fills the strip where a popup's frame meets its owner in a colour of its own.
struct JointPainter : bars::TuxBarPainter {
    static constexpr win::COLORREF kJoint = 0x00FF00FF;
    void FillNonClientArea(bars::TCustomuxBarControl* barControl, win::HDC dc) const override
    {
        win::RECT joint{};
        barControl->GetOwnerJointRect(false, joint);
        const win::HBRUSH brush = win::CreateSolidBrush(kJoint);
        win::FillRect(dc, &joint, brush);
        win::DeleteObject(brush);
    }
};

// Quick popups in a look of their own: a background brush, and opening to the right at a floating toolbar
// or not.
struct QuickLookPainter : bars::TuxBarPainter {
    static constexpr win::COLORREF kBackground = 0x00563412;
    QuickLookPainter() : brush(win::CreateSolidBrush(kBackground)) {}
    ~QuickLookPainter() override { win::DeleteObject(brush); }
    QuickLookPainter(const QuickLookPainter&) = delete;
    QuickLookPainter& operator=(const QuickLookPainter&) = delete;
    win::HBRUSH QuickCustomizeBrush(bars::TCustomuxBarControl*) const override { return brush; }
    bool QuickPopupOpensRight() const override { return opensRight; }

    win::HBRUSH brush;
    bool opensRight = false;
};

// Draws a down glyph as a block of a colour of its own, so that where a down glyph stands shows on screen.
struct DownGlyphPainter : bars::TuxBarPainter {
    static constexpr win::COLORREF kDownGlyph = 0x0000C0FF;
    void DrawItemControlGlyph(bars::TuxBarItemControl* itemControl, win::HDC dc, const win::RECT& glyphRect,
                              const bars::TuxBarItemGlyphState& state, win::HBRUSH background) const override
    {
        if (!state.Down) {
            bars::TuxBarPainter::DrawItemControlGlyph(itemControl, dc, glyphRect, state, background);
            return;
        }
        const win::HBRUSH brush = win::CreateSolidBrush(kDownGlyph);
        win::FillRect(dc, &glyphRect, brush);
        win::DeleteObject(brush);
    }
};

class BarQuickCustomizingTest : public MainBarsFixture {
protected:
    void SetUp() override
    {
        MainBarsFixture::SetUp();
        installed = std::make_unique<ScopedCustomizingWindow>(&customizingWindow);
        bar = AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc"});
        toolbar = dynamic_cast<bars::TuxBarControl*>(bar->GetBarControl());
    }
    void TearDown() override
    {
        if (toolbar && bars::uxBarControlExists(toolbar)) {
            toolbar->SetMarkState(0);
        }
        driver.Pump();
        installed.reset();
        MainBarsFixture::TearDown();
    }

    // The entries of the links as their controls show them, "-" before one that begins a group, "[x]"
    // before one whose check column is checked and "(off)" after a disabled one.
    static std::vector<std::string> Entries(bars::TuxBarItemLinks* links)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < links->Count(); ++i) {
            bars::TuxBarItemLink* link = links->At(i);
            bars::TuxBarItemControl* control = link->Control();
            auto* entry = dynamic_cast<bars::TuxCustomQuickCustItemControl*>(control);
            const std::string caption = control ? control->GetCaption() : link->Item()->Caption();
            entries.push_back(std::string(link->OwnBeginGroup() && i ? "-" : "") + (entry && entry->IsChecked() ? "[x]" : "")
                              + caption + (link->Item()->Enabled() ? "" : " (off)"));
        }
        return entries;
    }
    // Opens "&Add or Remove Buttons", the popup's last entry, and answers its links.
    bars::TuxBarItemLinks* OpenAddOrRemove(bars::TuxBarControl* popup)
    {
        bars::TuxBarItemLink* last = popup->ItemLinks()->At(popup->ItemLinks()->Count() - 1);
        auto* entry = dynamic_cast<bars::TuxBarSubItem*>(last->Item());
        if (!entry) {
            ADD_FAILURE() << "no \"Add or Remove Buttons\" entry";
            return nullptr;
        }
        ClickOn(last);
        return entry->ItemLinks();
    }
    // Docks the toolbar on a window too narrow for all its links and answers those that did not fit.
    std::vector<bars::TuxBarItemLink*> DockOnANarrowWindow()
    {
        bar->SetDockingStyle(bars::dsTop);
        driver.Pump();
        toolbar = dynamic_cast<bars::TuxBarControl*>(bar->GetBarControl());
        window->SetClientWidth(120);
        driver.Pump();
        std::vector<bars::TuxBarItemLink*> hidden;
        for (int i = 0; toolbar && i < bar->ItemLinks()->Count(); ++i) {
            const win::RECT rect = bar->ItemLinks()->At(i)->ItemRect();
            if (rect.right <= rect.left || rect.bottom <= rect.top) {
                hidden.push_back(bar->ItemLinks()->At(i));
            }
        }
        return hidden;
    }
    bars::TuxBarControl* OpenQuickPopup()
    {
        toolbar->SetMarkState(2);
        driver.Pump();
        return toolbar->QuickPopup();
    }
    void ClickOn(bars::TuxBarItemLink* link)
    {
        bars::TuxBarItemControl* control = link->Control();
        ASSERT_NE(control, nullptr) << link->Item()->Caption() << " is not shown";
        const win::RECT rect = link->ItemRect();
        UserClick(control->ParentBarControl()->Handle(), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }

    CustomizingWindowStub customizingWindow;
    std::unique_ptr<ScopedCustomizingWindow> installed;
    bars::TuxBar* bar = nullptr;
    bars::TuxBarControl* toolbar = nullptr;
};

TEST_F(BarQuickCustomizingTest, AddOrRemoveButtonsListsTheLinksCheckedAndShowsOrHidesOneWithTheMenuOpen)
{
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->IsMarkVisible());
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    const controls::TclObjectLinkHolder popupAlive(popup);
    EXPECT_TRUE(win::IsWindowVisible(popup->Handle()));
    ASSERT_EQ(Entries(popup->ItemLinks()), (std::vector<std::string>{"&Add or Remove Buttons"}))
        << "every link fits: none is offered again";
    bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
    ASSERT_NE(entries, nullptr);
    // Not predefined: no "&Reset Toolbar".
    EXPECT_EQ(Entries(entries),
              (std::vector<std::string>{"[x]Visit us on the web", "[x]Calculator", "-&Customize..."}));

    bars::TuxBarItemLink* calculator = entries->At(1);
    ASSERT_NE(calculator->Control(), nullptr);
    const win::HWND menu = calculator->Control()->ParentBarControl()->Handle();
    const win::RECT row = calculator->ItemRect();
    // The square at the entry's left, as high as the entry.
    const auto checkColumn = [&] {
        std::vector<win::DWORD> pixels;
        for (int y = row.top; y < row.bottom; ++y) {
            for (int x = row.left; x < row.left + (row.bottom - row.top); ++x) {
                pixels.push_back(win::TestDriver::PixelAt(menu, x, y));
            }
        }
        return pixels;
    };
    const std::vector<win::DWORD> checked = checkColumn();
    ClickOn(calculator);
    EXPECT_FALSE(bar->ItemLinks()->At(1)->Visible()) << "unchecking hides the link at once";
    EXPECT_EQ(bar->ItemLinks()->ShownLinkCount(), 1);
    EXPECT_EQ(bar->ItemLinks()->At(1)->Control(), nullptr) << "the toolbar lays out without it";
    ASSERT_NE(calculator->Control(), nullptr) << "the menu stays open";
    EXPECT_TRUE(win::IsWindowVisible(menu));
    EXPECT_EQ(Entries(entries)[1], "Calculator");
    const std::vector<win::DWORD> unchecked = checkColumn();
    EXPECT_NE(unchecked, checked) << "the check column shows the change";
    EXPECT_EQ(std::count(unchecked.begin(), unchecked.end(), win::DWORD(0)), 0) << "the column is painted";

    ClickOn(calculator);
    EXPECT_TRUE(bar->ItemLinks()->At(1)->Visible()) << "checking shows it again";
    EXPECT_EQ(Entries(entries)[1], "[x]Calculator");
    EXPECT_NE(bar->ItemLinks()->At(1)->Control(), nullptr);
    EXPECT_EQ(checkColumn(), checked);

    toolbar->SetMarkState(0);
    driver.Pump();
    EXPECT_EQ(toolbar->QuickPopup(), nullptr);
    EXPECT_FALSE(popupAlive);
}

// The toolbar lays out anew at each click: unchecked, its first button leaves no gap, the second taking
// its place; checked again, it comes back in its old place and the toolbar looks as before.
TEST_F(BarQuickCustomizingTest, AddOrRemoveButtonsLaysTheToolbarOutAndAButtonCheckedAgainComesBackInItsPlace)
{
    ASSERT_NE(toolbar, nullptr);
    const auto clientPixels = [&] {
        std::vector<win::DWORD> pixels;
        for (int y = 0; y < toolbar->ClientHeight(); ++y) {
            for (int x = 0; x < toolbar->ClientWidth(); ++x) {
                pixels.push_back(win::TestDriver::PixelAt(toolbar->Handle(), x, y));
            }
        }
        return pixels;
    };
    bars::TuxBarItemLinks* links = bar->ItemLinks();
    const win::RECT first = links->At(0)->ItemRect();
    const win::RECT second = links->At(1)->ItemRect();
    ASSERT_FALSE(first.left == second.left && first.top == second.top);
    const std::vector<win::DWORD> before = clientPixels();
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
    ASSERT_NE(entries, nullptr);

    ClickOn(entries->At(0));
    ASSERT_FALSE(links->At(0)->Visible());
    const win::RECT moved = links->At(1)->ItemRect();
    EXPECT_TRUE(moved.left == first.left && moved.top == first.top) << "the second button takes the first one's place";
    EXPECT_NE(clientPixels(), before);
    ClickOn(entries->At(0));
    ASSERT_TRUE(links->At(0)->Visible());
    ASSERT_NE(links->At(0)->Control(), nullptr) << "the button shows again";
    EXPECT_EQ(links->At(0)->ItemRect(), first) << "in its old place";
    EXPECT_EQ(links->At(1)->ItemRect(), second);
    EXPECT_EQ(clientPixels(), before) << "the toolbar looks as before";
}

// The check column is the painter's: a checked entry's square shows the painter's down glyph, an unchecked
// one's does not, and the entry's picture beside it is drawn as it is, not as down.
TEST_F(BarQuickCustomizingTest, TheCheckColumnShowsThePaintersDownGlyphWhileTheLinkShows)
{
    ASSERT_NE(toolbar, nullptr);
    DownGlyphPainter painter;
    toolbar->SetPainter(&painter);
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
    ASSERT_NE(entries, nullptr);
    bars::TuxBarItemLink* calculator = entries->At(1);
    ASSERT_NE(calculator->Control(), nullptr);
    ASSERT_EQ(calculator->Control()->GetPainter(), &painter);
    const win::HWND menu = calculator->Control()->ParentBarControl()->Handle();
    // The down glyph's pixels of the entry, in the square at its left and right of it.
    struct Count {
        int square = 0;
        int beside = 0;
    };
    const auto downGlyph = [&] {
        const win::RECT row = calculator->ItemRect();
        const int squareRight = row.left + (row.bottom - row.top);
        Count count;
        for (int y = row.top; y < row.bottom; ++y) {
            for (int x = row.left; x < row.right; ++x) {
                if (win::TestDriver::PixelAt(menu, x, y) == DownGlyphPainter::kDownGlyph) {
                    ++(x < squareRight ? count.square : count.beside);
                }
            }
        }
        return count;
    };
    const Count checked = downGlyph();
    EXPECT_GT(checked.square, 0) << "a checked entry's square shows the painter's down glyph";
    EXPECT_EQ(checked.beside, 0);
    ClickOn(calculator);
    ASSERT_FALSE(bar->ItemLinks()->At(1)->Visible());
    const Count unchecked = downGlyph();
    EXPECT_EQ(unchecked.square, 0) << "an unchecked entry's square shows no down glyph";
    EXPECT_EQ(unchecked.beside, 0);
    ClickOn(calculator);
    EXPECT_EQ(downGlyph().square, checked.square);
    toolbar->SetMarkState(0);
    driver.Pump();
    toolbar->SetPainter(nullptr);
}

TEST_F(BarQuickCustomizingTest, CustomizeIsOfferedOnlyForAManagerThatMayBeCustomised)
{
    ASSERT_NE(toolbar, nullptr);
    const struct {
        const char* what;
        bool canCustomize;
        std::vector<std::string> entries;
    } cases[] = {
        {"offered", true, {"[x]Visit us on the web", "[x]Calculator", "-&Customize..."}},
        {"not customisable", false, {"[x]Visit us on the web", "[x]Calculator"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetCanCustomize(c.canCustomize);
        bars::TuxBarControl* popup = OpenQuickPopup();
        ASSERT_NE(popup, nullptr);
        bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
        ASSERT_NE(entries, nullptr);
        EXPECT_EQ(Entries(entries), c.entries);
        toolbar->SetMarkState(0);
        driver.Pump();
    }
}

// The popup is painted on the painter's quick customising background.
TEST_F(BarQuickCustomizingTest, ThePopupTakesThePaintersBackground)
{
    ASSERT_NE(toolbar, nullptr);
    QuickLookPainter painter;
    toolbar->SetPainter(&painter);
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    driver.Pump();
    const win::RECT client = popup->ClientRect();
    int painted = 0;
    for (int y = client.top; y < client.bottom; ++y) {
        for (int x = client.left; x < client.right; ++x) {
            painted += win::TestDriver::PixelAt(popup->Handle(), x, y) == QuickLookPainter::kBackground ? 1 : 0;
        }
    }
    EXPECT_GT(painted, 0) << "the popup shows the painter's background";
    toolbar->SetMarkState(0);
    driver.Pump();
    toolbar->SetPainter(nullptr);
}

// A click on the mark opens the popup hanging from the mark, not from the whole toolbar: below it and
// left-aligned with it, or beside it at a floating toolbar where the painter opens quick popups to the
// right; the strip where the popup's frame stays open to the mark is as long as the mark's side, less
// its corners.
TEST_F(BarQuickCustomizingTest, ThePopupHangsFromTheMarkItWasOpenedAt)
{
    ASSERT_NE(toolbar, nullptr);
    QuickLookPainter painter;
    const struct {
        const char* what;
        bars::TuxBarDockingStyle style;
        bool opensRight;
    } cases[] = {
        {"docked at the top", bars::dsTop, false},
        {"floating", bars::dsNone, false},
        {"floating, the painter opening to the right", bars::dsNone, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar->SetDockingStyle(c.style);
        driver.Pump();
        toolbar = dynamic_cast<bars::TuxBarControl*>(bar->GetBarControl());
        ASSERT_NE(toolbar, nullptr);
        painter.opensRight = c.opensRight;
        toolbar->SetPainter(&painter);
        toolbar->NotifyFrameChanged();
        driver.Pump();
        ASSERT_TRUE(toolbar->IsMarkVisible());
        // The mark where the toolbar shows it: at the end of a docked toolbar's client, in a floating
        // toolbar's caption.
        win::RECT mark{};
        toolbar->GetMarkRect(mark);
        win::RECT frame{};
        win::GetWindowRect(toolbar->Handle(), &frame);
        win::POINT origin{frame.left, frame.top};
        if (c.style != bars::dsNone) {
            origin = {0, 0};
            win::ClientToScreen(toolbar->Handle(), &origin);
        }
        win::OffsetRect(&mark, origin.x, origin.y);
        ASSERT_LT(mark.right - mark.left, frame.right - frame.left) << "the mark is no whole toolbar";
        win::POINT onMark{(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2};
        win::ScreenToClient(toolbar->Handle(), &onMark);
        UserClick(toolbar->Handle(), onMark);
        bars::TuxBarControl* popup = toolbar->QuickPopup();
        ASSERT_NE(popup, nullptr) << "the click on the mark opened no popup";
        win::RECT hung{};
        win::GetWindowRect(popup->Handle(), &hung);
        win::RECT joint{};
        popup->GetOwnerJointRect(false, joint);
        if (c.opensRight) {
            EXPECT_EQ(hung.left, mark.right);
            EXPECT_EQ(hung.top, mark.top);
            EXPECT_EQ(joint.bottom - joint.top, mark.bottom - mark.top - 2);
        } else {
            EXPECT_EQ(hung.left, mark.left);
            EXPECT_EQ(hung.top, mark.bottom);
            EXPECT_EQ(joint.right - joint.left, mark.right - mark.left - 2);
        }
        toolbar->SetMarkState(0);
        toolbar->SetPainter(nullptr);
        driver.Pump();
    }
}

// "&Add or Remove Buttons" offers the links of the user's commands: a link to an item the bars made for
// themselves is none of the user's to show or hide.
TEST_F(BarQuickCustomizingTest, AddOrRemoveButtonsLeavesOutTheBarsOwnItems)
{
    ASSERT_NE(toolbar, nullptr);
    bars::TuxBarComponentList own;
    auto* internal = new bars::TuxBarButton(window.get());
    internal->SetCaption("Internal");
    bars::uxBarDesignControllerInstance()->AdoptInternalItem(internal, &own);
    bar->ItemLinks()->AddItemLink(internal);
    driver.Pump();
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(Entries(entries),
              (std::vector<std::string>{"[x]Visit us on the web", "[x]Calculator", "-&Customize..."}));
    toolbar->SetMarkState(0);
    driver.Pump();
    delete internal;
}

// The list offers the links a user may drag while customising: those of an ancestor's manager (the
// manager of a form this one inherits from) among them, those of any other manager not.
TEST_F(BarQuickCustomizingTest, AddOrRemoveButtonsOffersTheItemsOfAnAncestorsManager)
{
    ASSERT_NE(toolbar, nullptr);
    const struct {
        const char* what;
        bool ancestor;
        std::vector<std::string> entries;
    } cases[] = {
        {"an ancestor's manager", true,
         {"[x]Visit us on the web", "[x]Calculator", "[x]Inherited", "-&Customize..."}},
        {"another manager", false, {"[x]Visit us on the web", "[x]Calculator", "-&Customize..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gui::TForm other(nullptr);
        auto* otherManager = new bars::TuxBarManager(&other);
        otherManager->SetAncestor(c.ancestor);
        auto* inherited = new bars::TuxBarButton(&other);
        inherited->SetCaption("Inherited");
        ASSERT_EQ(inherited->OwningBarManager(), otherManager);
        bar->ItemLinks()->AddItemLink(inherited);
        driver.Pump();
        bars::TuxBarControl* popup = OpenQuickPopup();
        ASSERT_NE(popup, nullptr);
        bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
        ASSERT_NE(entries, nullptr);
        EXPECT_EQ(Entries(entries), c.entries);
        toolbar->SetMarkState(0);
        driver.Pump();
        delete inherited;
        driver.Pump();
    }
}

// A button that notes whether its manager's update was locked when its enabled state changed.
class LockNotingButton : public bars::TuxBarButton {
public:
    using TuxBarButton::TuxBarButton;
    void SetEnabled(bool value) override
    {
        TuxBarButton::SetEnabled(value);
        lockedAtChange = OwningBarManager() && OwningBarManager()->UpdateLockCount() > 0;
    }
    bool lockedAtChange = false;
};

// A group's commands enabled or disabled together lay the bars out once, under the manager's update lock,
// but not while the quick popup shows: the bars laid out anew would close it under the user's hand.
TEST_F(BarQuickCustomizingTest, AGroupEnabledWhileThePopupShowsLeavesTheBarsAsTheyAre)
{
    ASSERT_NE(toolbar, nullptr);
    auto* member = new LockNotingButton(window.get());
    bars::TuxBarGroup* group = manager->AddGroup();
    group->Add(member);
    group->SetEnabled(false);
    EXPECT_TRUE(member->lockedAtChange) << "without a popup, under the lock";
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    const controls::TclObjectLinkHolder popupAlive(popup);
    group->SetEnabled(true);
    EXPECT_FALSE(member->lockedAtChange) << "with the popup shown, no lock";
    EXPECT_TRUE(popupAlive);
    EXPECT_EQ(toolbar->QuickPopup(), popup);
    toolbar->SetMarkState(0);
    driver.Pump();
}

// "&Add or Remove Buttons" makes its menu when it opens, for the toolbar and the manager as they are then,
// in a menu that is internal whatever opened it; its links are kept out of the manager's notice.
TEST_F(BarQuickCustomizingTest, AddOrRemoveButtonsMakesItsMenuWhenItOpens)
{
    ASSERT_NE(toolbar, nullptr);
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    auto* entry = dynamic_cast<bars::TuxBarQuickAccessItem*>(popup->ItemLinks()->At(0)->Item());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Internal());
    EXPECT_TRUE(entry->ItemLinks()->IsInternal());
    EXPECT_EQ(entry->ToolbarControl(), toolbar);
    EXPECT_EQ(entry->ItemLinks()->Count(), 0) << "nothing is made before the menu opens";

    manager->SetCanCustomize(false);
    bar->ItemLinks()->At(1)->SetVisible(false);
    driver.Pump();
    bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(Entries(entries), (std::vector<std::string>{"[x]Visit us on the web", "Calculator"}));
    auto* menu = dynamic_cast<bars::TuxBarQuickAccessSubControl*>(entries->BarControl());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsInternalPopup());
}

// A toolbar too narrow for its links offers the ones that did not fit, in their order, and then, when
// the bar allows quick customising, "&Add or Remove Buttons" after a group line.
TEST_F(BarQuickCustomizingTest, ThePopupOffersTheLinksThatDidNotFitBeforeAddOrRemoveButtons)
{
    ASSERT_NE(toolbar, nullptr);
    const std::vector<bars::TuxBarItemLink*> hiddenLinks = DockOnANarrowWindow();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->ItemsHidden());
    ASSERT_FALSE(hiddenLinks.empty());
    std::vector<std::string> hidden;
    for (bars::TuxBarItemLink* link : hiddenLinks) {
        hidden.push_back(link->Item()->Caption());
    }
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "quick customising allowed" : "no quick customising");
        bar->SetAllowQuickCustomizing(allowed);
        driver.Pump();
        bars::TuxBarControl* popup = OpenQuickPopup();
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> expected = hidden;
        if (allowed) {
            expected.push_back("-&Add or Remove Buttons");
        }
        EXPECT_EQ(Entries(popup->ItemLinks()), expected);
        for (int i = 0; i < int(hidden.size()); ++i) {
            EXPECT_EQ(popup->ItemLinks()->At(i)->OriginLink(), hiddenLinks[std::size_t(i)])
                << "an entry stands for the toolbar's link";
        }
        toolbar->SetMarkState(0);
        driver.Pump();
    }
}

// The popup hangs from the toolbar's mark as it is: its whole frame is plain border (no edge to size it
// by, no caption to drag it by), and the press it remembers is the answer it gave.
TEST_F(BarQuickCustomizingTest, ThePopupCanBeNeitherMovedNorSized)
{
    ASSERT_NE(toolbar, nullptr);
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    const win::HWND handle = popup->Handle();
    win::RECT frame{};
    win::GetWindowRect(handle, &frame);
    const int midX = (frame.left + frame.right) / 2;
    const int midY = (frame.top + frame.bottom) / 2;
    const win::RECT entry = popup->ItemLinks()->At(0)->ItemRect();
    win::POINT onEntry{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2};
    win::ClientToScreen(handle, &onEntry);
    const struct {
        const char* where;
        win::POINT at;
        win::LRESULT answer;
    } cases[] = {
        {"top edge", {midX, frame.top}, win::HTBORDER},
        {"left edge", {frame.left, midY}, win::HTBORDER},
        {"right edge", {frame.right - 1, midY}, win::HTBORDER},
        {"bottom edge", {midX, frame.bottom - 1}, win::HTBORDER},
        {"top left corner", {frame.left, frame.top}, win::HTBORDER},
        {"bottom right corner", {frame.right - 1, frame.bottom - 1}, win::HTBORDER},
        {"entry", onEntry, win::HTCLIENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(win::SendMessage(handle, win::WM_NCHITTEST, 0, win::MAKELPARAM(c.at.x, c.at.y)), c.answer);
        EXPECT_EQ(popup->HitCode(), int(c.answer));
    }
}

// The painter fills the strip where the popup's frame meets the mark, over the frame drawn before.
TEST_F(BarQuickCustomizingTest, ThePopupsFrameJoinsTheMark)
{
    ASSERT_NE(toolbar, nullptr);
    JointPainter painter;
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    popup->SetPainter(&painter);
    win::RECT joint{};
    popup->GetOwnerJointRect(false, joint);
    ASSERT_FALSE(win::IsRectEmpty(&joint)) << "the popup hangs from the mark";
    const win::HWND handle = popup->Handle();
    win::SendMessage(handle, win::WM_NCPAINT, 1, 0);
    // Window coordinates to client ones.
    win::RECT frame{};
    win::GetWindowRect(handle, &frame);
    win::POINT client{0, 0};
    win::ClientToScreen(handle, &client);
    const auto pixel = [&](int x, int y) { return win::TestDriver::PixelAt(handle, x + frame.left - client.x, y + frame.top - client.y); };
    int joined = 0;
    for (int x = joint.left; x < joint.right; ++x) {
        joined += pixel(x, joint.top) == JointPainter::kJoint ? 1 : 0;
    }
    EXPECT_EQ(joined, joint.right - joint.left);
    EXPECT_NE(pixel(joint.left - 1, joint.top), JointPainter::kJoint) << "the rest of the frame stays";
    toolbar->SetMarkState(0);
    driver.Pump();
}

// A right press on the popup is the window's own: with the menu of "&Add or Remove Buttons" open, a right
// press on another entry neither ends the menu nor opens a customising popup.
TEST_F(BarQuickCustomizingTest, ARightPressOnThePopupLeavesItsMenuOpen)
{
    ASSERT_NE(toolbar, nullptr);
    ASSERT_FALSE(DockOnANarrowWindow().empty());
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
    ASSERT_NE(entries, nullptr);
    ASSERT_NE(entries->BarControl(), nullptr);
    const win::HWND menu = entries->BarControl()->Handle();
    const win::RECT rect = popup->ItemLinks()->At(0)->ItemRect();
    driver.MouseDown(popup->Handle(), win::TestDriver::Button::Right, (rect.left + rect.right) / 2,
                     (rect.top + rect.bottom) / 2);
    driver.Pump();
    EXPECT_EQ(toolbar->QuickPopup(), popup);
    ASSERT_NE(entries->BarControl(), nullptr) << "the menu stays open";
    EXPECT_TRUE(win::IsWindowVisible(menu));
    EXPECT_EQ(bars::uxBarCustomizingPopups()->ShownPopup(), nullptr);
}

// A command of the popup closes the menus and the popup with them (the toolbar's mark lets go of it on
// the way) before it runs.
TEST_F(BarQuickCustomizingTest, CustomizeClosesThePopupAndOpensTheCustomisingWindow)
{
    ASSERT_NE(toolbar, nullptr);
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
    ASSERT_NE(entries, nullptr);
    ClickOn(entries->At(entries->Count() - 1));
    EXPECT_EQ(toolbar->QuickPopup(), nullptr);
    EXPECT_EQ(toolbar->GetMarkState(), 0);
    EXPECT_EQ(customizingWindow.shown, (std::vector<bars::TuxBarManager*>{manager}));
    manager->SetCustomizing(false);
}

// The main window freed while the popup is open, its menu open too, takes the popup and the popup's own
// bar with it and leaves nothing that reads either.
TEST_F(BarQuickCustomizingTest, TheMainWindowFreedWithThePopupOpenTakesThePopupWithIt)
{
    ASSERT_NE(toolbar, nullptr);
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(OpenAddOrRemove(popup), nullptr);
    toolbar = nullptr;
    window.reset();
    driver.Pump();
}

// The popup's own bar freed while the popup is open (as a fuzzed customising sequence did) takes the
// popup with it, is freed once, leaves the toolbar holding no popup, and leaves the mark able to open a
// new popup.
TEST_F(BarQuickCustomizingTest, ThePopupsOwnBarFreedWithThePopupOpenTakesThePopupWithIt)
{
    ASSERT_NE(toolbar, nullptr);
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Bar(), nullptr);
    const int bars = manager->Bars()->Count();
    delete popup->Bar();
    driver.Pump();
    EXPECT_EQ(manager->Bars()->Count(), bars - 1);
    EXPECT_EQ(toolbar->QuickPopup(), nullptr) << "the toolbar still hands out the popup that went";
    toolbar->SetMarkState(0);
    driver.Pump();
    EXPECT_NE(OpenQuickPopup(), nullptr);
}

// The popup's own bar is no bar of a layout: a layout stored while the popup is open counts the user's bars
// alone, and one stored before it opened reads back with the popup open (reading hides the toolbars, which
// closes the popup and frees its bar among the bars being read).
TEST_F(BarQuickCustomizingTest, ALayoutStoredOrReadWithThePopupOpenLeavesThePopupsOwnBarOut)
{
    ASSERT_NE(toolbar, nullptr);
    const int bars = manager->Bars()->Count();
    const std::string before = rtl::CreateTempFileName("quick", rtl::PrivateTempFolder());
    const std::string during = rtl::CreateTempFileName("quick", rtl::PrivateTempFolder());
    manager->StoreLayoutToIniFile(before);
    ASSERT_NE(OpenQuickPopup(), nullptr);
    ASSERT_EQ(manager->Bars()->Count(), bars + 1) << "the popup's own bar";
    manager->StoreLayoutToIniFile(during);
    EXPECT_EQ(rtl::TMemIniFile(during).ReadInteger(manager->LayoutSectionBase() + "Main", "BarCount", -1), bars);
    manager->RestoreLayoutFromIniFile(before);
    driver.Pump();
    EXPECT_EQ(manager->Bars()->Count(), toolbar->QuickPopup() ? bars + 1 : bars);
    rtl::DeleteFile(before);
    rtl::DeleteFile(during);
}

// The popup closes a moment after the mouse selected a command of another bar (its toolbar's: the other
// bars take no input while it is open), not while it rests on the popup's own entries or on those of its
// menu.
TEST_F(BarQuickCustomizingTest, SelectingOnAnotherBarClosesThePopupAfterTheCloseCheck)
{
    ASSERT_NE(toolbar, nullptr);
    auto* popup = dynamic_cast<bars::TuxBarQuickControl*>(OpenQuickPopup());
    ASSERT_NE(popup, nullptr);
    const auto hover = [&](bars::TuxBarItemLink* link) {
        const win::RECT rect = link->ItemRect();
        driver.MouseMove(link->Control()->ParentBarControl()->Handle(), (rect.left + rect.right) / 2,
                         (rect.top + rect.bottom) / 2);
        driver.Pump();
    };
    hover(popup->ItemLinks()->At(0));
    driver.AdvanceBy(400);
    ASSERT_EQ(toolbar->QuickPopup(), popup) << "a selection in the popup keeps it";
    EXPECT_FALSE(popup->CloseCheckPending());
    bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
    ASSERT_NE(entries, nullptr);
    ASSERT_NE(entries->At(1)->Control(), nullptr);
    hover(entries->At(1));
    driver.AdvanceBy(400);
    ASSERT_EQ(toolbar->QuickPopup(), popup) << "a selection in its menu keeps it";
    toolbar->SetMarkState(0);
    driver.Pump();
    popup = dynamic_cast<bars::TuxBarQuickControl*>(OpenQuickPopup());
    ASSERT_NE(popup, nullptr);
    const controls::TclObjectLinkHolder popupAlive(popup);

    bars::TuxBarItemLink* other = bar->ItemLinks()->At(0);
    ASSERT_NE(other->Control(), nullptr);
    hover(other);
    EXPECT_TRUE(popup->CloseCheckPending());
    driver.AdvanceBy(150);
    EXPECT_EQ(toolbar->QuickPopup(), popup) << "the check waits its moment";
    driver.AdvanceBy(100);
    EXPECT_EQ(toolbar->QuickPopup(), nullptr);
    EXPECT_EQ(toolbar->GetMarkState(), 0);
    EXPECT_FALSE(popupAlive);
}

// While the popup is open the other bars take no input, as while a menu is open: a button of another
// toolbar under the pointer does not light up and the popup stays; once the popup closed, it lights up.
TEST_F(BarQuickCustomizingTest, AnotherToolbarsButtonDoesNotLightUnderThePointerWhileThePopupIsOpen)
{
    ASSERT_NE(toolbar, nullptr);
    bars::TuxBarItemLink* other = ToolbarLink("NewProject");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->Control(), nullptr);
    const win::HWND otherBar = other->Control()->ParentBarControl()->Handle();
    const win::RECT rect = other->ItemRect();
    const auto button = [&] {
        std::vector<win::DWORD> pixels;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                pixels.push_back(win::TestDriver::PixelAt(otherBar, x, y));
            }
        }
        return pixels;
    };
    // The pointer away from the button, then on it.
    const auto pointAt = [&] {
        driver.MouseMove(window->Handle(), 300, 200);
        driver.Pump();
        driver.MouseMove(otherBar, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        driver.Pump();
    };
    driver.MouseMove(window->Handle(), 300, 200);
    driver.Pump();
    const std::vector<win::DWORD> unlit = button();
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    pointAt();
    EXPECT_EQ(button(), unlit) << "the button lit up with the popup open";
    driver.AdvanceBy(400);
    EXPECT_EQ(toolbar->QuickPopup(), popup) << "the popup closed";
    toolbar->SetMarkState(0);
    driver.Pump();
    pointAt();
    EXPECT_NE(button(), unlit) << "the button does not light up at all";
}

// A press outside the popup closes it, a right press even on the toolbar's mark; a press on the mark
// leaves the closing to the mark.
TEST_F(BarQuickCustomizingTest, APressOutsideThePopupClosesIt)
{
    ASSERT_NE(toolbar, nullptr);
    const struct {
        const char* what;
        win::TestDriver::Button button;
        bool onMark;
    } cases[] = {
        {"left press on the form", win::TestDriver::Button::Left, false},
        {"right press on the form", win::TestDriver::Button::Right, false},
        {"right press on the mark", win::TestDriver::Button::Right, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bars::TuxBarControl* popup = OpenQuickPopup();
        ASSERT_NE(popup, nullptr);
        const controls::TclObjectLinkHolder popupAlive(popup);
        win::HWND target = window->Handle();
        win::POINT at{300, 200};
        if (c.onMark) {
            win::RECT mark{};
            toolbar->GetMarkRect(mark);
            win::RECT frame{};
            win::GetWindowRect(toolbar->Handle(), &frame);
            at = {frame.left + (mark.left + mark.right) / 2, frame.top + (mark.top + mark.bottom) / 2};
            win::ScreenToClient(toolbar->Handle(), &at);
            target = toolbar->Handle();
        }
        driver.MouseDown(target, c.button, at.x, at.y);
        driver.MouseUp(target, c.button, at.x, at.y);
        driver.Pump();
        EXPECT_EQ(toolbar->QuickPopup(), nullptr);
        EXPECT_FALSE(popupAlive);
        toolbar->SetMarkState(0);
        driver.Pump();
    }
}

// The popup and the menus opened from it are a chain of their own, apart from the toolbar: with the
// popup open, and with its "&Add or Remove Buttons" menu open too, a click on the toolbar closes them and
// is the toolbar's. On the mark it leaves the popup closed (the same click does not open it again); on a
// button it runs the button's command.
TEST_F(BarQuickCustomizingTest, AClickOnTheToolbarClosesThePopupAndIsTheToolbars)
{
    ASSERT_NE(toolbar, nullptr);
    ClickCounter clicks;
    auto* calculator = dynamic_cast<bars::TuxBarItem*>(window->FindComponent("BtnCalc"));
    ASSERT_NE(calculator, nullptr);
    calculator->OnClick = classes::TNotifyEvent::Of<&ClickCounter::Clicked>(&clicks);
    const struct {
        const char* what;
        bars::TuxBarDockingStyle style;
        bool menuOpen;
        bool onMark;
    } cases[] = {
        {"docked, menu open, on the mark", bars::dsTop, true, true},
        {"docked, menu open, on a button", bars::dsTop, true, false},
        {"floating, menu open, on the mark", bars::dsNone, true, true},
        {"floating, menu open, on a button", bars::dsNone, true, false},
        {"docked, popup alone, on the mark", bars::dsTop, false, true},
        {"docked, popup alone, on a button", bars::dsTop, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bar->SetDockingStyle(c.style);
        driver.Pump();
        toolbar = dynamic_cast<bars::TuxBarControl*>(bar->GetBarControl());
        ASSERT_NE(toolbar, nullptr);
        win::RECT mark{};
        toolbar->GetMarkScreenRect(mark);
        win::POINT onMark{(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2};
        win::ScreenToClient(toolbar->Handle(), &onMark);
        UserClick(toolbar->Handle(), onMark);
        bars::TuxBarControl* popup = toolbar->QuickPopup();
        ASSERT_NE(popup, nullptr) << "the mark opened no popup";
        const controls::TclObjectLinkHolder popupAlive(popup);
        if (c.menuOpen) {
            bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
            ASSERT_NE(entries, nullptr);
            ASSERT_NE(entries->BarControl(), nullptr) << "the menu is open";
        }
        const int before = clicks.count;
        if (c.onMark) {
            UserClick(toolbar->Handle(), onMark);
        } else {
            ClickOn(bar->ItemLinks()->At(1));
        }
        EXPECT_FALSE(popupAlive) << "the popup stays open";
        EXPECT_EQ(toolbar->QuickPopup(), nullptr);
        EXPECT_EQ(bars::uxBarActiveBarControl(), nullptr) << "a menu stays open";
        EXPECT_NE(toolbar->GetMarkState(), 2) << "the mark shows dropped";
        EXPECT_EQ(clicks.count, before + (c.onMark ? 0 : 1)) << "the button's command";
        toolbar->SetMarkState(0);
        driver.Pump();
    }
}

// The popup a click on a docked toolbar's mark opens is where the arrow keys go next.
TEST_F(BarQuickCustomizingTest, TheArrowKeysWalkThePopupTheMarkOpened)
{
    bar->SetDockingStyle(bars::dsTop);
    driver.Pump();
    toolbar = dynamic_cast<bars::TuxBarControl*>(bar->GetBarControl());
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->IsMarkVisible());
    win::RECT mark{};
    toolbar->GetMarkRect(mark);
    UserClick(toolbar->Handle(), {(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2});
    bars::TuxBarControl* popup = toolbar->QuickPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetSelectedControl(), nullptr);
    driver.PressKey(win::VK_DOWN);
    driver.Pump();
    ASSERT_NE(toolbar->QuickPopup(), nullptr) << "the key leaves the popup open";
    EXPECT_EQ(popup->GetSelectedControl(), popup->ItemLinks()->At(0)->Control()) << "\"&Add or Remove Buttons\"";
}

// A modal window taking the activation from the disabled form closes the popup, whether or not the
// floating bars stay shown.
TEST_F(BarQuickCustomizingTest, AModalWindowActivatedClosesThePopup)
{
    ASSERT_NE(toolbar, nullptr);
    gui::TForm other(nullptr);
    other.SetBounds(600, 100, 200, 100);
    other.Show();
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "floating bars hidden" : "floating bars kept");
        manager->SetHideFloatingBarsWhenInactive(hide);
        win::SetActiveWindow(window->Handle());
        driver.Pump();
        bars::TuxBarControl* popup = OpenQuickPopup();
        ASSERT_NE(popup, nullptr);
        const controls::TclObjectLinkHolder popupAlive(popup);
        win::EnableWindow(window->Handle(), false);
        win::SetActiveWindow(other.Handle());
        driver.Pump();
        EXPECT_EQ(toolbar->QuickPopup(), nullptr);
        EXPECT_FALSE(popupAlive);
        win::EnableWindow(window->Handle(), true);
        toolbar->SetMarkState(0);
        driver.Pump();
    }
}

// The popup in the program's skin "Black".
class BarQuickCustomizingSkinTest : public BarQuickCustomizingTest {
protected:
    // The program's skins are loaded, as the program loads them.
    void BeforeStart() override {}
};

// The popup hangs from the mark as a menu does: its window is framed by the floating border alone, with
// no caption strip above its entries and no close button in one.
TEST_F(BarQuickCustomizingSkinTest, ThePopupHasNoCaption)
{
    ASSERT_NE(toolbar, nullptr);
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ShowsCloseButton());
    const win::HWND handle = popup->Handle();
    win::RECT frame{};
    win::GetWindowRect(handle, &frame);
    win::POINT client{0, 0};
    win::ClientToScreen(handle, &client);
    bars::TuxBarPainter* painter = popup->GetPainter();
    EXPECT_EQ(client.x - frame.left, painter->FloatingBorderWidth());
    EXPECT_EQ(client.y - frame.top, painter->FloatingBorderHeight()) << "a caption strip lies above the entries";
    EXPECT_EQ(frame.right - client.x - popup->ClientWidth(), painter->FloatingBorderWidth());
    EXPECT_EQ(frame.bottom - client.y - popup->ClientHeight(), painter->FloatingBorderHeight());
    // Below the top border, where the skin's caption would be black, the popup shows its first entry.
    int black = 0;
    const int below = frame.top + painter->FloatingBorderHeight();
    const int side = painter->FloatingBorderWidth();
    for (int y = below; y < below + painter->FloatingCaptionHeight(); ++y) {
        for (int x = frame.left + side; x < frame.right - side; ++x) {
            black += win::TestDriver::PixelAt(handle, x - client.x, y - client.y) == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(black, 0);
}

// "&Customize..." is written in the menu's text colour, as the entries above it, while it may be used, and
// in the skin's disabled text colour only while it may not.
TEST_F(BarQuickCustomizingSkinTest, CustomizeIsWrittenAsDisabledOnlyWhenItIs)
{
    ASSERT_NE(toolbar, nullptr);
    auto* skin = dynamic_cast<bars::TuxBarSkinPainter*>(toolbar->GetPainter());
    ASSERT_NE(skin, nullptr) << "the bars are skinned";
    controls::TuxSkinInfo* info = skin->GetSkinInfo();
    ASSERT_NE(info->BarsPopupMenu, nullptr);
    ASSERT_NE(info->BarsDisabledTextColor, nullptr);
    const win::COLORREF enabledText = gui::ColorToRGB(info->BarsPopupMenu->TextColor());
    const win::COLORREF disabledText = gui::ColorToRGB(info->BarsDisabledTextColor->Value());
    ASSERT_NE(enabledText, disabledText);
    bars::TuxBarControl* popup = OpenQuickPopup();
    ASSERT_NE(popup, nullptr);
    bars::TuxBarItemLinks* entries = OpenAddOrRemove(popup);
    ASSERT_NE(entries, nullptr);
    ASSERT_NE(entries->BarControl(), nullptr);
    const win::HWND menu = entries->BarControl()->Handle();
    const auto distance = [](win::COLORREF a, win::COLORREF b) {
        return std::abs(int(win::GetRValue(a)) - int(win::GetRValue(b))) +
               std::abs(int(win::GetGValue(a)) - int(win::GetGValue(b))) +
               std::abs(int(win::GetBValue(a)) - int(win::GetBValue(b)));
    };
    // The entry's text colour: of the pixels right of its check column and picture, the one farthest from
    // its background; smoothed edges only lie between the two.
    const auto textColour = [&](bars::TuxBarItemLink* link) {
        const win::RECT rect = link->ItemRect();
        const win::COLORREF background = win::TestDriver::PixelAt(menu, rect.right - 2, rect.top + 1);
        win::COLORREF text = background;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left + 2 * (rect.bottom - rect.top); x < rect.right; ++x) {
                const win::COLORREF pixel = win::TestDriver::PixelAt(menu, x, y);
                if (distance(pixel, background) > distance(text, background)) {
                    text = pixel;
                }
            }
        }
        return text;
    };
    bars::TuxBarItemLink* customize = entries->At(entries->Count() - 1);
    ASSERT_EQ(customize->Item()->Caption(), "&Customize...");
    for (int i = 0; i < entries->Count(); ++i) {
        SCOPED_TRACE(entries->At(i)->Item()->Caption());
        const win::COLORREF text = textColour(entries->At(i));
        EXPECT_LT(distance(text, enabledText), distance(text, disabledText));
    }
    customize->Item()->SetEnabled(false);
    win::UpdateWindow(menu);
    driver.Pump();
    const win::COLORREF text = textColour(customize);
    EXPECT_LT(distance(text, disabledText), distance(text, enabledText));
}

}  // namespace
}  // namespace barstest

// The main window's bars in the skin "Black" as they reach the screen: the "Menubar" toolbar at rest, a
// button hovered and pressed, and the open "&File" menu. Expected pixels are what the skin library draws
// for the element, state and rectangle, read against the window's surface.

#include "tests/bars/support/MainBarsFixture.h"
#include "tests/controls/skins/SkinFixtures.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarSubItems.h"
#include "bars/painters/uxBarSkinPainter.h"
#include "controls/skins/uxSkinInfo.h"
#include "controls/skins/uxSkinsCore.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/win/Activation.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace barstest {
namespace {

constexpr win::COLORREF kRoadGround = win::RGB(1, 2, 3);

class MainBarsSkinRoadTest : public MainBarsFixture {
protected:
    // The program's skins are loaded, as the program loads them.
    void BeforeStart() override {}
    void SetUp() override
    {
        MainBarsFixture::SetUp();
        win::SetForegroundWindow(window->Handle());
        driver.Pump();
        skin = dynamic_cast<bars::TuxBarSkinPainter*>(mainMenu->GetPainter());
        ASSERT_NE(skin, nullptr) << "the manager draws with the skin painter";
        info = skin->GetSkinInfo();
        ASSERT_NE(info, nullptr);
        toolbar = manager->Bars()->GetBarAt(1)->GetBarControl();
        ASSERT_NE(toolbar, nullptr);
    }

    // A window's rectangle in the client coordinates of another window.
    static win::RECT WindowRectIn(win::HWND hwnd, win::HWND in)
    {
        win::RECT rect{};
        win::GetWindowRect(hwnd, &rect);
        win::POINT corner{rect.left, rect.top};
        win::ScreenToClient(in, &corner);
        return {corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top};
    }
    // The first pixel of a window's surface (its area given in the client coordinates of hwnd) that
    // differs from the reference, among the points the filter takes; empty when none does.
    static std::string Mismatch(win::HWND hwnd, const win::RECT& area, const testsupport::Surface& expected,
                                const std::function<bool(int, int)>& taken)
    {
        for (int y = 0; y < area.bottom - area.top; ++y) {
            for (int x = 0; x < area.right - area.left; ++x) {
                if (!taken(x, y)) {
                    continue;
                }
                const win::DWORD shown = win::TestDriver::PixelAt(hwnd, area.left + x, area.top + y);
                const win::COLORREF wanted = win::GetPixel(expected.DC(), x, y);
                if (shown != wanted) {
                    return "at " + std::to_string(x) + ", " + std::to_string(y) + ": " + std::to_string(shown) +
                           " for " + std::to_string(wanted);
                }
            }
        }
        return {};
    }
    static bool Inside(const win::RECT& rect, int x, int y)
    {
        return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
    }
    controls::TuxSkinElementState Drawn(controls::TuxSkinElement* element, controls::TuxSkinElementState state) const
    {
        return element->Image().States().Contains(state) ? state : controls::esNormal;
    }
    // How many pixels of a client rectangle of the window are strongly red: the tests give the text they look
    // for a pure red that nothing else on the bars comes near, and its smoothed edges stay red enough.
    static int Reddish(win::HWND hwnd, const win::RECT& rect)
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                const win::COLORREF c = win::TestDriver::PixelAt(hwnd, x, y);
                count += win::GetRValue(c) > win::GetGValue(c) + 100 && win::GetRValue(c) > win::GetBValue(c) + 100;
            }
        }
        return count;
    }
    win::POINT ClientOrigin(bars::TCustomuxBarControl* control) const
    {
        const win::RECT frame = WindowRectIn(control->Handle(), control->Handle());
        return {-frame.left, -frame.top};
    }

    // The first pixel of the toolbar's window, outside its items or inside the client rectangle also, that is
    // not the skin's bar with its grip.
    std::string BackgroundMismatch(const win::RECT& also)
    {
        const win::HWND hwnd = toolbar->Handle();
        const win::RECT frame = WindowRectIn(hwnd, hwnd);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        const win::RECT whole{0, 0, width, height};
        testsupport::Surface expected(width, height, kRoadGround);
        win::FillRect(expected.DC(), &whole, toolbar->DefaultBarBrush());
        info->BarsBar->DrawElement(expected.DC(), whole, 0, controls::esNormal);
        const int grip = skin->GripAreaSize(toolbar);
        if (grip > 0) {
            info->BarsBarDragGrip->DrawElement(expected.DC(), {0, 0, grip, height}, 0, controls::esNormal);
        }
        const win::POINT origin = ClientOrigin(toolbar);
        bars::TuxBarItemLinks* links = toolbar->ItemLinks();
        const auto outsideItems = [&](int x, int y) {
            if (Inside(also, x - origin.x, y - origin.y)) {
                return true;
            }
            for (int i = 0; i < links->Count(); ++i) {
                if (links->At(i)->Control() && Inside(links->At(i)->ItemRect(), x - origin.x, y - origin.y)) {
                    return false;
                }
            }
            return true;
        };
        return Mismatch(hwnd, frame, expected, outsideItems);
    }

    // A command dropped last on the toolbar lands as a small button, lower than the large ones, that takes
    // the rest of the row: rest is the part of its place right of the button.
    void AddSmallButtonLast(win::RECT& rest)
    {
        toolbar->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("FanApplication")));
        driver.Pump();
        bars::TuxBarItemLink* added = ToolbarLink("FanApplication");
        ASSERT_NE(added, nullptr);
        ASSERT_NE(added->Control(), nullptr);
        // The toolbar takes the rest of its row; the button, its own width.
        const win::RECT item = added->ItemRect();
        rest = {item.right, item.top, item.right + 100, item.bottom};
        ASSERT_LE(rest.right, toolbar->ClientWidth()) << "the toolbar does not reach past the button";
    }

    // A menu's background over a rectangle of its client, as the skin composes it: the popup menu's
    // element reaching past the rectangle by the menu's inner indent, cut at it, and the side strip over
    // the glyph column.
    void ComposeMenuBackground(const testsupport::Surface& surface, bars::TuxBarSubMenuControl* menu,
                               const win::RECT& rect) const
    {
        const win::HDC dc = surface.DC();
        const int saved = win::SaveDC(dc);
        win::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        win::RECT grown = rect;
        win::InflateRect(&grown, skin->SubMenuInnerIndent(), skin->SubMenuInnerIndent());
        info->BarsPopupMenu->DrawElement(dc, grown, 0, controls::esNormal);
        const int left = menu->BandOffset();
        info->BarsPopupMenuSideStrip->DrawElement(
            dc, {left, rect.top, left + menu->GlyphColumnWidth() + 2, rect.bottom}, 0, controls::esNormal);
        win::RestoreDC(dc, saved);
    }

    bars::TuxBarSkinPainter* skin = nullptr;
    controls::TuxSkinInfo* info = nullptr;
    bars::TCustomuxBarControl* toolbar = nullptr;
};

TEST_F(MainBarsSkinRoadTest, AtRestTheToolbarIsTheSkinsBarWithItsGripAroundItsItems)
{
    EXPECT_EQ(BackgroundMismatch({}), "");
}

// A command dropped on the toolbar while customising lands last as a small button, lower than the large
// ones; the toolbar takes the rest of the row, and the bar's background fills it right of the button.
TEST_F(MainBarsSkinRoadTest, ASmallButtonAddedLastLeavesTheSkinsBarRightOfIt)
{
    win::RECT rest{};
    ASSERT_NO_FATAL_FAILURE(AddSmallButtonLast(rest));
    EXPECT_EQ(BackgroundMismatch(rest), "");
}

// The bar's look changing along the toolbar (a gradient across it): what the client shows of the bar's
// background (here right of a small button last on the toolbar, which takes the rest of its row) is the
// look at the same place of the toolbar's window, not the look moved left by the grip's width.
TEST_F(MainBarsSkinRoadTest, TheClientShowsTheLookOfItsOwnPlaceInTheToolbar)
{
    controls::TuxSkin pattern("Pattern");
    controls::TuxSkinElement* gradient = pattern.AddGroup("Bars")->AddElement("Bar");
    gradient->Image().SetStates({controls::esNormal});
    skinstest::SetTexture(gradient->Image(), 256, 4,
                          [](int x, int) { return skinstest::Opaque(win::RGB(x, 255 - x, 128)); });
    struct Swap {
        controls::TuxSkinElement*& slot;
        controls::TuxSkinElement* const bound;
        ~Swap() { slot = bound; }
    } swap{info->BarsBar, info->BarsBar};
    info->BarsBar = gradient;
    ASSERT_GT(skin->GripAreaSize(toolbar), 0) << "the client lies right of the grip";
    win::RECT rest{};
    ASSERT_NO_FATAL_FAILURE(AddSmallButtonLast(rest));
    win::RedrawWindow(toolbar->Handle(), nullptr, nullptr,
                      win::RDW_INVALIDATE | win::RDW_FRAME | win::RDW_UPDATENOW | win::RDW_ALLCHILDREN);
    driver.Pump();
    EXPECT_EQ(BackgroundMismatch(rest), "");
}

TEST_F(MainBarsSkinRoadTest, AHoveredButtonStandsOnTheSelectedLinkAndAPressedOneOnItsPressedState)
{
    bars::TuxBarItemLink* open = ToolbarLink("OpenProject");
    ASSERT_NE(open, nullptr);
    const win::RECT item = open->ItemRect();
    const win::HWND hwnd = toolbar->Handle();
    const int width = item.right - item.left;
    const int height = item.bottom - item.top;
    controls::TuxSkinElement* selected = info->BarsLinkSelected;
    // A large button's look covers its content, the item less a pixel all round, over the bar.
    ASSERT_EQ(open->Control()->DrawParams().SizeClass, bars::ivsLarge);
    // The look's edges: the part of the item that neither the glyph nor the caption covers.
    const auto edges = [&](int x, int y) { return x < 3 || y < 3 || x >= width - 3 || y >= height - 3; };
    // The item at rest: the bar's background under the look.
    testsupport::Surface rest(width, height, kRoadGround);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            win::SetPixel(rest.DC(), x, y, win::TestDriver::PixelAt(hwnd, item.left + x, item.top + y));
        }
    }
    const auto look = [&](controls::TuxSkinElementState state) {
        testsupport::Surface expected(width, height, kRoadGround);
        win::BitBlt(expected.DC(), 0, 0, width, height, rest.DC(), 0, 0, win::SRCCOPY);
        selected->DrawElement(expected.DC(), {1, 1, width - 1, height - 1}, 0, Drawn(selected, state));
        return Mismatch(hwnd, item, expected, edges);
    };

    driver.MouseMove(hwnd, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    driver.Pump();
    ASSERT_EQ(toolbar->GetSelectedControl(), open->Control()) << "the pointer selects the button";
    EXPECT_EQ(look(controls::esHot), "") << "hovered";

    // A hot caption takes the text element's hot colour. The skin defines none for its bars, so the
    // test gives it one no other colour of the bar comes near: pure red.
    controls::TuxSkinElement* text = skin->TextElement(toolbar);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(open->Control()->DrawParams().ContentParts & bars::icpText) << "the button shows its caption";
    const auto reddish = [&] { return Reddish(hwnd, item); };
    auto* hot = dynamic_cast<controls::TuxSkinColor*>(text->LookupProperty("TextColorHot"));
    if (!hot) {
        controls::TuxSkinProperty* added = text->AddProperty("TextColorHot", &controls::TuxSkinColor::StaticClass());
        hot = dynamic_cast<controls::TuxSkinColor*>(added);
    }
    ASSERT_NE(hot, nullptr);
    hot->SetValue(gui::clRed);
    driver.MouseMove(hwnd, item.left - 2, (item.top + item.bottom) / 2);
    driver.Pump();
    EXPECT_EQ(reddish(), 0) << "at rest the caption keeps the text colour";
    driver.MouseMove(hwnd, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    driver.Pump();
    EXPECT_GT(reddish(), 10) << "hovered, the caption shows in the hot text colour";

    driver.MouseDown(hwnd, win::TestDriver::Button::Left, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    driver.Pump();
    EXPECT_EQ(look(controls::esPressed), "") << "pressed";
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    driver.Pump();
}

// The mark of a user's docked toolbar hot or pressed repaints the mark alone: the buttons and the bar
// around it stay as they were, and the mark at rest again looks as before.
TEST_F(MainBarsSkinRoadTest, TheMarkHotOrPressedRepaintsItselfAndLeavesTheButtons)
{
    bars::TuxBar* bar = AddFloatingToolbar("Custom 1", {"btnHomePage", "BtnCalc"});
    bar->SetDockingStyle(bars::dsTop);
    driver.Pump();
    bars::TCustomuxBarControl* custom = bar->GetBarControl();
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(custom->IsMarkVisible());
    const win::HWND hwnd = custom->Handle();
    const win::RECT frame = WindowRectIn(hwnd, hwnd);
    win::RECT mark{};
    custom->GetMarkRect(mark);
    // The window's pixels inside the mark, or those outside it.
    const auto pixels = [&](bool ofMark) {
        std::vector<win::DWORD> taken;
        for (int y = frame.top; y < frame.bottom; ++y) {
            for (int x = frame.left; x < frame.right; ++x) {
                if (Inside(mark, x, y) == ofMark) {
                    taken.push_back(win::TestDriver::PixelAt(hwnd, x, y));
                }
            }
        }
        return taken;
    };
    const std::vector<win::DWORD> around = pixels(false);
    const std::vector<win::DWORD> atRest = pixels(true);
    for (const std::uint8_t state : {std::uint8_t(1), std::uint8_t(2)}) {
        SCOPED_TRACE(state == 1 ? "hot" : "pressed");
        custom->SetMarkState(state);
        driver.Pump();
        EXPECT_EQ(pixels(false), around) << "the buttons and the bar around the mark stay";
        EXPECT_NE(pixels(true), atRest) << "the mark shows its state";
        custom->SetMarkState(0);
        driver.Pump();
        EXPECT_EQ(pixels(false), around);
        EXPECT_EQ(pixels(true), atRest) << "the mark at rest again";
    }
}

TEST_F(MainBarsSkinRoadTest, TheOpenFileMenuIsThePopupMenuWithItsSideStripAndItsSelectedEntry)
{
    auto* file = dynamic_cast<bars::TuxBarSubItem*>(window->FindComponent("uxBarSubItem1"));
    ASSERT_NE(file, nullptr);
    const win::RECT title = mainMenu->ItemLinks()->At(0)->ItemRect();
    driver.Click(mainMenu->Handle(), win::TestDriver::Button::Left, (title.left + title.right) / 2,
                 (title.top + title.bottom) / 2);
    driver.Pump();
    auto* menu = dynamic_cast<bars::TuxBarSubMenuControl*>(file->ItemLinks()->BarControl());
    ASSERT_TRUE(menu && menu->HandleAllocated() && win::IsWindowVisible(menu->Handle())) << "the menu opened";
    driver.PressKey(win::VK_DOWN);
    driver.Pump();
    bars::TuxBarItemControl* chosen = menu->GetSelectedControl();
    ASSERT_NE(chosen, nullptr) << "Down selects an entry";

    const win::HWND hwnd = menu->Handle();
    const win::RECT item = chosen->GetItemRect();
    const int width = item.right - item.left;
    const int height = item.bottom - item.top;
    controls::TuxSkinElement* selected = info->BarsPopupMenuLinkSelected;
    // The selected entry: the element over the entry's edges, where neither glyph nor caption lies.
    const win::RECT entry{0, 0, width, height};
    testsupport::Surface entryLook(width, height, kRoadGround);
    selected->DrawElement(entryLook.DC(), entry, 0, Drawn(selected, controls::esHot));
    const auto edges = [&](int x, int y) {
        return (y == 0 || y == height - 1) && x > 2 && x < width - 3;
    };
    EXPECT_EQ(Mismatch(hwnd, item, entryLook, edges), "");

    // The menu's window: the popup menu over its frame, where no entry lies.
    const win::RECT frame = WindowRectIn(hwnd, hwnd);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    testsupport::Surface window(frameWidth, frameHeight, kRoadGround);
    info->BarsPopupMenu->DrawElement(window.DC(), {0, 0, frameWidth, frameHeight}, 0, controls::esNormal);
    const auto border = [&](int x, int y) { return x == 0 || y == 0 || x == frameWidth - 1 || y == frameHeight - 1; };
    EXPECT_EQ(Mismatch(hwnd, frame, window, border), "");

    // The other entries stand on the popup menu with the side strip over the glyph column: its first
    // columns and the entry's last ones hold neither glyph nor text.
    const win::RECT client = menu->ClientRect();
    testsupport::Surface background(client.right, client.bottom, kRoadGround);
    bars::TuxBarItemLinks* links = menu->ItemLinks();
    int entries = 0;
    for (int i = 0; i < links->Count(); ++i) {
        bars::TuxBarItemControl* control = links->At(i)->Control();
        if (!control || control == chosen) {
            continue;
        }
        const win::RECT rect = links->At(i)->ItemRect();
        ComposeMenuBackground(background, menu, rect);
        const int strip = std::max(0, menu->BandOffset() - rect.left);
        const int entryWidth = rect.right - rect.left;
        const int entryHeight = rect.bottom - rect.top;
        const auto free = [&](int x, int y) {
            return y > 0 && y < entryHeight - 1 && ((x >= strip && x < strip + 2) || x >= entryWidth - 2);
        };
        testsupport::Surface entryBackground(entryWidth, entryHeight, kRoadGround);
        win::BitBlt(entryBackground.DC(), 0, 0, entryWidth, entryHeight, background.DC(), rect.left, rect.top,
                    win::SRCCOPY);
        EXPECT_EQ(Mismatch(hwnd, rect, entryBackground, free), "") << "entry " << i;
        ++entries;
    }
    EXPECT_GT(entries, 3);

    // A group begins under the separator line.
    bars::TCustomuxBarControlViewInfo& view = menu->ViewInfo();
    ASSERT_GT(view.SeparatorCount(), 0) << "the File menu has groups";
    for (int i = 0; i < view.SeparatorCount(); ++i) {
        const bars::TuxBarSeparatorRecord& separator = view.SeparatorAt(i);
        const win::RECT rect = separator.Bounds;
        testsupport::Surface expectedLine(client.right, client.bottom, kRoadGround);
        ComposeMenuBackground(expectedLine, menu, rect);
        win::RECT line = rect;
        line.left += skin->SubMenuSeparatorIndent() + separator.ItemControl->GetGlyphStripWidth();
        line.top = line.bottom - skin->SeparatorLineThickness();
        info->BarsPopupMenuSeparator->DrawElement(expectedLine.DC(), line, 0, controls::esNormal);
        const int lineWidth = rect.right - rect.left;
        const int lineHeight = rect.bottom - rect.top;
        testsupport::Surface part(lineWidth, lineHeight, kRoadGround);
        win::BitBlt(part.DC(), 0, 0, lineWidth, lineHeight, expectedLine.DC(), rect.left, rect.top, win::SRCCOPY);
        EXPECT_EQ(Mismatch(hwnd, rect, part, [](int, int) { return true; }), "") << "separator " << i;
    }

    // The skin draws menus flat, so the menu casts its shadow.
    EXPECT_TRUE(menu->IsShadowVisible());
}


TEST_F(MainBarsSkinRoadTest, AToolbarButtonsHintIsTheScreenTipWindowWithItsTextInTheScreenTipItemColour)
{
    bars::TuxBarItemLink* open = ToolbarLink("OpenProject");
    ASSERT_NE(open, nullptr);
    open->Item()->SetHint("Open Project|Opens a saved estimate");
    // The text colour the test looks for is one nothing else of the window comes near: pure red.
    controls::TuxSkinColor* textColor = info->BarsScreenTipWindowScreenTipItem;
    ASSERT_NE(textColor, nullptr) << "the skin names its screen tips' text colour";
    // The skin is the process's: later tests see it as loaded.
    struct Restore {
        controls::TuxSkinColor* color;
        gui::TColor value;
        ~Restore() { color->SetValue(value); }
    } restore{textColor, textColor->Value()};
    textColor->SetValue(gui::clRed);
    const win::RECT item = open->ItemRect();
    driver.MouseMove(toolbar->Handle(), (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    driver.Pump();
    bars::TuxBarHintWindow* hint = bars::uxBarHintWindow();
    ASSERT_NE(hint, nullptr);
    driver.AdvanceBy(std::uint64_t(hint->HintPause()));
    ASSERT_TRUE(hint->IsHintShowing());
    auto* look = dynamic_cast<bars::TuxBarLikeHintScreenTipViewInfo*>(hint->ViewInfo());
    ASSERT_NE(look, nullptr) << "a plain hint in the screen-tip look";
    EXPECT_EQ(look->Text(), "Open Project");

    const win::RECT bounds = look->Bounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    testsupport::Surface expected(width, height, kRoadGround);
    info->BarsScreenTipWindow->DrawElement(expected.DC(), {0, 0, width, height}, 0, controls::esNormal);
    // The ground: all but the text and the corners the window's rounded region cuts off.
    const win::RECT text{5, 6, width - 6, height - 5};
    const auto ground = [&](int x, int y) {
        const bool corner = (x < 2 || x >= width - 2) && (y < 2 || y >= height - 2);
        return !corner && !Inside(text, x, y);
    };
    const win::HWND hwnd = hint->Handle();
    EXPECT_EQ(Mismatch(hwnd, bounds, expected, ground), "");
    EXPECT_GT(Reddish(hwnd, text), 10) << "the text is drawn in the skin's screen-tip text colour";
    driver.MouseMove(window->Handle(), 5, window->ClientHeight() - 5);
    driver.Pump();
    manager->CancelHint();
}

}  // namespace
}  // namespace barstest

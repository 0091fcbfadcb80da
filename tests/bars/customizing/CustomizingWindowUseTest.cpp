// The customising window used as a user uses it: the toolbar list's check boxes as drawn, a toolbar put
// back through the window's own button and question, and the command list walked with the keyboard.

#include "tests/bars/support/CustomizingFixture.h"

#include "bars/customizing/uxBarCustForm.h"

#include "bars/model/items/uxBarItem.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarCustomizingPainters.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/PageControl.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/win/Cursor.h"
#include "platform/win/Window.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace barstest {
namespace {

using CustomizingWindowUseTest = CustomizingFixture;

// The pixels of a square of the given side, drawn by the check box of that state as the list draws it:
// inside the square one pixel in from every side.
std::vector<win::DWORD> CheckBoxPixels(int side, win::UINT state)
{
    gui::TBitmap bitmap;
    bitmap.SetSize(side, side);
    win::RECT box{1, 1, side - 1, side - 1};
    win::DrawFrameControl(bitmap.Canvas()->Handle(), &box, win::DFC_BUTTON, win::DFCS_BUTTONCHECK | state);
    std::vector<win::DWORD> pixels;
    for (int y = 1; y < side - 1; ++y) {
        for (int x = 1; x < side - 1; ++x) {
            pixels.push_back(gui::ColorToRGB(bitmap.Canvas()->Pixels(x, y)));
        }
    }
    return pixels;
}

// A bar that may not be closed shows its box greyed; the boxes of the others are plain, checked while
// the bar shows.
TEST_F(CustomizingWindowUseTest, TheBoxOfABarThatMayNotBeClosedIsGreyed)
{
    bars::TuxBar* shown = manager->Bars()->AddBar();
    shown->SetCaption("Shown");
    shown->SetVisible(true);
    bars::TuxBar* off = manager->Bars()->AddBar();
    off->SetCaption("Off");
    off->SetVisible(false);
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    gui::TListBox* list = form->lbBarsList;
    ASSERT_FALSE(manager->Bars()->GetBarAt(1)->IsClosable());
    const int side = list->ItemHeight();
    ASSERT_NE(CheckBoxPixels(side, win::DFCS_CHECKED | win::DFCS_INACTIVE), CheckBoxPixels(side, win::DFCS_CHECKED))
        << "a greyed box looks like no plain one";
    const struct {
        const char* caption;
        win::UINT state;
    } cases[] = {
        {"Menubar", win::DFCS_CHECKED | win::DFCS_INACTIVE},
        {"Shown", win::DFCS_CHECKED},
        {"Off", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const int index = list->Items()->IndexOf(c.caption);
        ASSERT_GE(index, 0);
        const win::RECT entry = list->ItemRect(index);
        std::vector<win::DWORD> drawn;
        for (int y = 1; y < side - 1; ++y) {
            for (int x = 1; x < side - 1; ++x) {
                drawn.push_back(win::TestDriver::PixelAt(list->Handle(), entry.left + x, entry.top + y));
            }
        }
        EXPECT_EQ(drawn, CheckBoxPixels(side, c.state));
    }
}

// "&Reset..." asks with the toolbar's caption; cancelled it changes nothing, confirmed the toolbar has its
// designed links again, and the window stays open with the toolbar listed and chosen.
TEST_F(CustomizingWindowUseTest, ResetAsksAndPutsTheToolbarBackAsDesigned)
{
    bars::TuxBar* bar = manager->Bars()->GetBarAt(1);
    ASSERT_EQ(bar->Caption(), "Menubar");
    const auto links = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
            names.push_back(bar->ItemLinks()->At(i)->Item()->Name() + (bar->ItemLinks()->At(i)->Visible() ? "" : " (off)"));
        }
        return names;
    };
    const std::vector<std::string> designed = links();
    ASSERT_EQ(designed, (std::vector<std::string>{"NewProject", "OpenProject", "SaveLargeButton", "ActiveLargeButton1"}));
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->BBarReset->Visible());
    const int index = form->lbBarsList->Items()->IndexOf("Menubar");
    ASSERT_GE(index, 0);
    const win::RECT entry = form->lbBarsList->ItemRect(index);
    Press(form->lbBarsList, entry.left + 40, entry.top + 3);
    ASSERT_TRUE(form->aResetToolBar->Enabled());

    bar->ItemLinks()->AddItemLink(dynamic_cast<bars::TuxBarItem*>(window->FindComponent("BtnCalc")));
    bar->ItemLinks()->MoveLink(3, 0);
    bar->ItemLinks()->At(2)->SetVisible(false);
    driver.Pump();
    const std::vector<std::string> changed = links();
    ASSERT_NE(changed, designed);
    const struct {
        int answer;
        const std::vector<std::string>& links;
    } cases[] = {{win::IDCANCEL, changed}, {win::IDOK, designed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs.Answer(c.answer);
        ClickOn(form->BBarReset);
        driver.Pump();
        ASSERT_FALSE(dialogs.Asked().empty());
        EXPECT_EQ(dialogs.Asked().back().text, "Are you sure you want to reset the changes made to the 'Menubar' toolbar?");
        EXPECT_EQ(dialogs.Asked().back().type, unsigned(win::MB_OKCANCEL | win::MB_ICONEXCLAMATION));
        EXPECT_EQ(links(), c.links);
        ASSERT_EQ(bars::uxBarActiveCustomizingForm(), form) << "the window stays open";
        EXPECT_EQ(form->lbBarsList->ItemIndex(), form->lbBarsList->Items()->IndexOf("Menubar"));
    }
    EXPECT_EQ(dialogs.Asked().size(), 2u);
}

// The arrow keys in the command list choose the next command as a click does: it is described below the
// list and is the selection's one command.
TEST_F(CustomizingWindowUseTest, TheArrowKeysChooseAndDescribeACommand)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    ChooseCategory(form, "Window and Help");
    gui::TListBox* list = form->lbItems;
    ASSERT_GE(list->Items()->Count(), 3);
    const auto command = [&](int index) { return static_cast<bars::TuxBarItem*>(list->Items()->Objects(index)); };
    for (int i = 0; i < list->Items()->Count(); ++i) {
        command(i)->SetDescription("What " + command(i)->Name() + " does");
    }
    const win::RECT first = list->ItemRect(0);
    Press(list, first.left + 10, first.top + 10);
    ASSERT_EQ(list->ItemIndex(), 0);
    ASSERT_EQ(form->DescriptionLabel->Caption(), command(0)->Description());

    const struct {
        const char* what;
        win::UINT key;
        int index;
    } cases[] = {{"down", win::VK_DOWN, 1}, {"down again", win::VK_DOWN, 2}, {"up", win::VK_UP, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = list->ItemIndex();
        driver.PressKey(c.key);
        driver.Pump();
        ASSERT_EQ(list->ItemIndex(), c.index);
        EXPECT_EQ(form->DescriptionLabel->Caption(), command(c.index)->Description());
        EXPECT_TRUE(manager->Designer()->HasSelected(command(c.index))) << "the chosen command is selected";
        EXPECT_FALSE(manager->Designer()->HasSelected(command(before))) << "one command at a time";
    }
}

// A click that activates the window chooses the command under the cursor, described below the list, before
// the press itself is handled.
TEST_F(CustomizingWindowUseTest, AMouseActivationChoosesTheCommandUnderTheCursor)
{
    bars::TuxBarCustomizingForm* form = Open();
    ASSERT_NE(form, nullptr);
    ChooseCategory(form, "Window and Help");
    gui::TListBox* list = form->lbItems;
    ASSERT_GE(list->Items()->Count(), 2);
    auto* second = static_cast<bars::TuxBarItem*>(list->Items()->Objects(1));
    second->SetDescription("The second command");
    ASSERT_NE(list->ItemIndex(), 1);
    const win::RECT entry = list->ItemRect(1);
    const win::POINT at = list->ClientToScreen({entry.left + 30, entry.top + 10});
    win::SetCursorPos(at.x, at.y);
    win::SendMessage(list->Handle(), win::WM_MOUSEACTIVATE, win::WPARAM(form->Handle()),
                     win::MAKELPARAM(win::WORD(win::HTCLIENT), win::WORD(win::WM_LBUTTONDOWN)));
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(form->DescriptionLabel->Caption(), "The second command");
}

// The command list in the painter's look: the focused entry's frame is the painter's (the standard one
// two pixels in, none in the flat and Office 2003 looks) and never the list's own at the entry's edge, and
// below the last entry the list shows the colour of the painter's unselected entries (white in the flat
// look, whose list colour is grey).
TEST_F(CustomizingWindowUseTest, TheCommandListShowsThePaintersFocusFrameAndEntryColourBelowTheEntries)
{
    const struct {
        bars::TuxBarManagerStyle style;
        bool frameTwoIn;
    } cases[] = {{bars::bmsStandard, true}, {bars::bmsFlat, false}, {bars::bmsOffice11, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        manager->SetStyle(c.style);
        bars::TuxBarCustomizingForm* form = Open();
        ASSERT_NE(form, nullptr);
        form->PageControl->SetActivePage(form->tsItems);
        // The category of the fewest commands leaves room below its last entry.
        gui::TListBox* list = form->lbItems;
        std::string fewest;
        int fewestCount = 0;
        for (int i = 0; i < form->lbCategories->Items()->Count(); ++i) {
            ChooseCategory(form, form->lbCategories->Items()->Strings(i));
            if (list->Items()->Count() > 0 && (fewest.empty() || list->Items()->Count() < fewestCount)) {
                fewest = form->lbCategories->Items()->Strings(i);
                fewestCount = list->Items()->Count();
            }
        }
        ChooseCategory(form, fewest);
        const int count = list->Items()->Count();
        ASSERT_GE(count, 1);
        const win::RECT entry = list->ItemRect(0);
        Press(list, entry.left + 30, entry.top + 10);
        ASSERT_TRUE(list->Focused());
        ASSERT_EQ(list->ItemIndex(), 0);
        driver.Pump();
        const win::HWND handle = list->Handle();
        const auto row = [&](int y) {
            std::vector<win::DWORD> pixels;
            for (int x = entry.left + 30; x < entry.right - 4; ++x) {
                pixels.push_back(win::TestDriver::PixelAt(handle, x, y));
            }
            return pixels;
        };
        const std::vector<win::DWORD> top = row(entry.top);
        EXPECT_EQ(std::count(top.begin(), top.end(), top.front()), std::ptrdiff_t(top.size()))
            << "no focus frame at the entry's edge";
        const std::vector<win::DWORD> twoIn = row(entry.top + 2);
        const bool framed = std::count(twoIn.begin(), twoIn.end(), twoIn.front()) != std::ptrdiff_t(twoIn.size());
        EXPECT_EQ(framed, c.frameTwoIn) << "the painter's frame two pixels in";

        const win::RECT last = list->ItemRect(count - 1);
        const win::RECT client = list->ClientRect();
        ASSERT_LT(last.bottom, client.bottom - 2) << "room below the last entry";
        bars::TuxBarCustomizingFormPainterClass painter =
            bars::TuxBarCustomizingForm::PainterClassForManager(manager->GetPainterClass());
        const win::COLORREF entryColour = gui::ColorToRGB(painter->ItemBackColor(false, nullptr));
        EXPECT_EQ(win::TestDriver::PixelAt(handle, 3, client.bottom - 2), entryColour);
        EXPECT_EQ(win::TestDriver::PixelAt(handle, client.right - 3, last.bottom), entryColour);
        manager->SetCustomizing(false);
        driver.Pump();
    }
}

}  // namespace
}  // namespace barstest

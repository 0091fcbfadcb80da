// The report windows' flat controls: the scrolling model of the scroll window and its bars, the flat
// combo box's list and its drawing read from the window surface, the tool-bar panel, and the colour mix.

#include "report/preview/rptCtrls.h"
#include "report/preview/rptScrollWin.h"
#include "report/preview/rptDock.h"

#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/Panel.h"
#include "platform/win/WindowPos.h"

#include "platform/gui/core/Form.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Numbers.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"
#include "platform/wintypes/Messages.h"
#include "tests/report/ReportWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using report::TrptScrollWin;

// These tests drive the flat controls in shown windows and compare what a user would see with the
// model behind it. Scroll tests set a range, then move through setters or window messages, and
// check the position together with the number of change hooks called, which the subclass here
// counts. Combo tests put the box into one state after another and read pixels and window
// rectangles back. Both fixtures show their form and pump messages before a test starts, because
// handles and painting must exist first. The blend and tool-bar panel tests need no shown window.
class CountingScrollWin : public TrptScrollWin {
public:
    using TrptScrollWin::TrptScrollWin;
    int horzChanges = 0;
    int vertChanges = 0;

protected:
    void HorzPositionChanged() override { ++horzChanges; }
    void VertPositionChanged() override { ++vertChanges; }
};

class FlatControlsTest : public report_test::ReportWindowTest {
protected:
    // The form is passed as owner, so the fixture keeps only a raw pointer to the scroll window
    // and does not delete it.
    FlatControlsTest() : ReportWindowTest({})
    {
        form.SetBounds(0, 0, 400, 300);
        scroll = new CountingScrollWin(&form);
        scroll->SetParent(&form);
        scroll->SetBounds(0, 0, 200, 150);
        form.Show();
        driver.Pump();
    }

    // Element 0 of rgstate describes the bar as a whole, the later ones its arrows and track. A
    // value other than SB_HORZ is read as the vertical bar.
    bool BarDisabled(int bar)
    {
        win::SCROLLBARINFO info;
        win::GetScrollBarInfo(scroll->Handle(), bar == win::SB_HORZ ? win::OBJID_HSCROLL : win::OBJID_VSCROLL, &info);
        return info.rgstate[0] & win::STATE_SYSTEM_UNAVAILABLE;
    }
    // SendMessage returns after the window has handled the message, so callers can check the
    // position at once without pumping. The scroll code goes in the low word and the position in
    // the high word, which leaves the position 16 bits.
    void Scroll(win::UINT message, win::WORD code, int position = 0)
    {
        win::SendMessage(scroll->Handle(), message, win::MAKEWPARAM(code, win::WORD(position)), 0);
    }

    gui::TForm form{nullptr};
    CountingScrollWin* scroll = nullptr;
};

TEST_F(FlatControlsTest, APageLargerThanTheRangeKeepsEveryPositionAtZeroAndTheBarDisabled)
{
    scroll->SetVExtent(500);
    scroll->SetVPageSize(600);
    // The largest position is extent minus page, here 500 - 600, which is below zero and so counts
    // as 0. The values try just above it, well inside the extent, the extent itself and a negative
    // number.
    for (int position : {1, 100, 500, -5}) {
        scroll->SetVPos(position);
        EXPECT_EQ(scroll->VPos(), 0) << position;
    }
    for (win::WORD code : {win::SB_LINEDOWN, win::SB_PAGEDOWN, win::SB_BOTTOM}) {
        Scroll(win::WM_VSCROLL, code);
        EXPECT_EQ(scroll->VPos(), 0) << code;
    }
    // A request that is clamped back to the current position must not call the change hook,
    // whether it came from a setter or a message.
    EXPECT_EQ(scroll->vertChanges, 0);
    EXPECT_TRUE(BarDisabled(win::SB_VERT));
    EXPECT_TRUE(scroll->HandleAllocated() && (win::GetWindowLong(scroll->Handle(), win::GWL_STYLE) & win::WS_VSCROLL))
        << "shown, not hidden";

    // With 1000 over a page of 600 there are 400 positions to scroll, so the bar has to come back
    // to life.
    scroll->SetVExtent(1000);
    EXPECT_FALSE(BarDisabled(win::SB_VERT));
}

TEST_F(FlatControlsTest, ScrollMessagesMoveByTheStepsWithinTheRange)
{
    scroll->SetVExtent(1000);
    scroll->SetVPageSize(100);
    scroll->SetSmallChange(8);
    scroll->SetLargeChange(300);
    struct Case {
        win::WORD code;
        int position;  // for the thumb
        int expected;
    };
    // The rows form one sequence, each starting where the last one ended, so their order matters.
    // From 0 a line gives 8, a page 308, a line back 300 and a page back 0. The bottom is 1000 -
    // 100 = 900, and the second page up and the last page down stop at the ends.
    const Case cases[] = {
        {win::SB_LINEDOWN, 0, 8},  {win::SB_PAGEDOWN, 0, 308}, {win::SB_LINEUP, 0, 300},
        {win::SB_PAGEUP, 0, 0},    {win::SB_PAGEUP, 0, 0},     {win::SB_BOTTOM, 0, 900},
        {win::SB_TOP, 0, 0},       {win::SB_ENDSCROLL, 0, 0},  {win::SB_PAGEDOWN, 0, 300},
        {win::SB_PAGEDOWN, 0, 600}, {win::SB_PAGEDOWN, 0, 900}, {win::SB_PAGEDOWN, 0, 900},
    };
    int changes = 0, previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " to " << c.expected);
        Scroll(win::WM_VSCROLL, c.code, c.position);
        EXPECT_EQ(scroll->VPos(), c.expected);
        // Adds one only when the row really moves the position, so the clamped rows and
        // SB_ENDSCROLL expect no further hook call.
        changes += c.expected != previous;
        previous = c.expected;
        EXPECT_EQ(scroll->vertChanges, changes);
        win::SCROLLINFO info;
        info.fMask = win::SIF_POS;
        // The bar's own position is read as well, since the model and the bar the user sees could
        // otherwise drift apart.
        win::GetScrollInfo(scroll->Handle(), win::SB_VERT, &info);
        EXPECT_EQ(info.nPos, c.expected);
    }
    EXPECT_EQ(scroll->horzChanges, 0);
}

TEST_F(FlatControlsTest, TheThumbUsesTheBarsFullTrackPosition)
{
    scroll->SetHExtent(200000);
    scroll->SetHPageSize(100);
    // The thumb dragged past 65,535: the message's 16 bits cannot say where.
    scroll->SetHPos(70000);
    EXPECT_EQ(scroll->HPos(), 70000);
    // The message carries 70000 & 0xFFFF = 4464. A handler that believed it would jump there, so
    // staying at 70000 shows that the position comes from the bar, where the SetHPos above left
    // it.
    Scroll(win::WM_HSCROLL, win::SB_THUMBPOSITION, 70000 & 0xFFFF);
    EXPECT_EQ(scroll->HPos(), 70000);
}

TEST_F(FlatControlsTest, ThePositionSetTwiceIsReportedOnce)
{
    scroll->SetVExtent(1000);
    scroll->SetVPageSize(100);
    scroll->SetVPos(50);
    scroll->SetVPos(50);
    EXPECT_EQ(scroll->vertChanges, 1);
    scroll->SetHExtent(1000);
    scroll->SetHPageSize(100);
    // 2000 is clamped to 1000 - 100 = 900, so the following call with 900 changes nothing and one
    // report remains.
    scroll->SetHPos(2000);
    scroll->SetHPos(900);
    EXPECT_EQ(scroll->HPos(), 900);
    EXPECT_EQ(scroll->horzChanges, 1);
}

TEST_F(FlatControlsTest, BlendMixesByHundredthsOrThousandths)
{
    struct Case {
        gui::TColor c1, c2;
        int w;
        gui::TColor expected;
    };
    // The weight is the share of the first colour: below 100 it counts in hundredths, from 100 on
    // in thousandths. White over black at 30 gives 76.5, expected as 77, while 100 gives only
    // 25.5, expected as 26. A weight of 1000 returns the first colour whole.
    const Case cases[] = {
        {gui::clWhite, gui::clBlack, 30, win::RGB(77, 77, 77)},
        {gui::clWhite, gui::clBlack, 0, win::RGB(0, 0, 0)},
        {gui::clWhite, gui::clBlack, 100, win::RGB(26, 26, 26)},  // thousandths: 100/1000 of 255
        {win::RGB(200, 100, 0), win::RGB(0, 100, 200), 50, win::RGB(100, 100, 100)},
        {win::RGB(10, 20, 30), win::RGB(40, 50, 60), 1000, win::RGB(10, 20, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::Blend(c.c1, c.c2, c.w), c.expected) << c.w;
    // System colours are resolved first.
    EXPECT_EQ(report::Blend(gui::clWindow, gui::clWindow, 30), gui::TColor(gui::ColorToRGB(gui::clWindow)));
}

class FlatComboTest : public report_test::ReportWindowTest {
protected:
    FlatComboTest() : ReportWindowTest({})
    {
        form.SetBounds(0, 0, 300, 200);
        combo = new report::TrptComboBox(&form);
        combo->SetBounds(20, 20, 120, 21);
        combo->SetParent(&form);
        other = new gui::TPanel(&form);
        other->SetBounds(20, 100, 100, 40);
        other->SetParent(&form);
        form.Show();
        // The form gives its first control the focus; the box starts without it.
        other->SetFocus();
        driver.Pump();
    }

    win::COLORREF Pixel(int x, int y) { return win::TestDriver::PixelAt(combo->Handle(), x, y); }
    // The cl constants may name system colours, which must be resolved to RGB before they can
    // equal a pixel.
    static win::COLORREF Rgb(gui::TColor colour) { return gui::ColorToRGB(colour); }

    gui::TForm form{nullptr};
    report::TrptComboBox* combo = nullptr;
    gui::TPanel* other = nullptr;
};

TEST_F(FlatComboTest, ADefaultBoxIsAHundredWideWithItemsAtItsFontsTextHeight)
{
    report::TrptComboBox box(nullptr);
    EXPECT_EQ(box.Width(), 100);
    gui::TBitmap bitmap;
    // The expected height is measured with the box's own font, so the test does not depend on
    // which font the machine supplies.
    bitmap.Canvas()->SetFont(box.Font());
    EXPECT_EQ(box.ItemHeight(), bitmap.Canvas()->TextHeight("Wg"));
    EXPECT_EQ(box.ButtonWidth(), 11);
}

TEST_F(FlatComboTest, TheListIsAsHighAsItsShownItemsAndOpensUpwardNearTheWorkAreasBottom)
{
    win::RECT work{};
    win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        int formTop;
        bool upward;
    };
    // At the top of the work area the list has room below the box. With the 80-pixel form at the
    // bottom edge, fewer than 80 pixels remain under the box for a list of 106, so it must open
    // upward.
    for (const Case& c : {Case{int(work.top), false}, Case{int(work.bottom) - 80, true}}) {
        SCOPED_TRACE(c.formTop);
        gui::TForm window(nullptr);
        window.SetBounds(0, c.formTop, 300, 80);
        auto* box = new report::TrptComboBox(&window);
        box->SetItemHeight(13);
        box->SetDropDownCount(8);
        for (int i = 0; i < 20; ++i)
            box->Items()->Add("Item " + std::to_string(i));
        box->SetBounds(10, 10, 120, 21);
        box->SetListWidth(200);
        box->SetParent(&window);
        window.Show();
        driver.Pump();
        // Eight shown items of 13 pixels make 104, and 2 more pixels give 106. The 20 items added
        // exceed the drop-down count, so the count sets the height.
        EXPECT_EQ(box->ListHeight(), 106);
        box->SetDroppedDown(true);
        driver.Pump();
        win::RECT list{}, field{};
        win::GetWindowRect(box->ListHandle(), &list);
        win::GetWindowRect(box->Handle(), &field);
        EXPECT_EQ(list.bottom - list.top, 106);
        EXPECT_EQ(list.right - list.left, 200) << "the list's own width";
        EXPECT_EQ(box->ListOpensUpward(), c.upward);
        // The list must touch the field: its bottom meets the field's top when it opens upward,
        // otherwise its top meets the field's bottom.
        EXPECT_EQ(c.upward ? list.bottom : list.top, c.upward ? field.top : field.bottom);
        box->SetDroppedDown(false);
        driver.Pump();
    }
}

TEST_F(FlatComboTest, FrameButtonAndArrowShowTheBoxsState)
{
    const int w = combo->Width(), h = combo->Height();
    const int x = 6 + w - 11 - 4;  // Round(11 / 2) rounds the half to even
    // For the box of 120 by 21, x is 111, and 17 / 2 = 8.5 rounds to 8, so y is 9. The arrow then
    // covers columns 111 to 115 in row 9, narrowing to column 113 in row 11.
    const int y = int(rtl::Round((h - 4) / 2.0)) + 1;
    struct Case {
        const char* state;
        std::function<void()> enter;
        gui::TColor outer, face, separator, arrow;
    };
    // Each step starts from the state the previous one left, so rows cannot be reordered freely.
    // The mouse has moved to the other panel before the focus step, so that highlight comes from
    // focus alone, and the box is still focused when it drops.
    const Case cases[] = {
        {"normal", [] {}, gui::clBtnFace, gui::clBtnFace, gui::clWindow, gui::clBtnText},
        {"hovered",
         [&] {
             driver.MouseMove(combo->Handle(), w - 5, h / 2);
             driver.Pump();
         },
         gui::clHighlight, report::Blend(gui::clHighlight, gui::clWindow, 30), gui::clHighlight, gui::clBtnText},
        {"left",
         [&] {
             driver.MouseMove(other->Handle(), 5, 5);
             driver.Pump();
         },
         gui::clBtnFace, gui::clBtnFace, gui::clWindow, gui::clBtnText},
        {"focused",
         [&] {
             combo->SetFocus();
             driver.Pump();
         },
         gui::clHighlight, report::Blend(gui::clHighlight, gui::clWindow, 30), gui::clHighlight, gui::clBtnText},
        {"dropped",
         [&] {
             combo->SetDroppedDown(true);
             driver.Pump();
         },
         gui::clHighlight, report::Blend(gui::clHighlight, gui::clWindow, 50), gui::clHighlight, gui::clCaptionText},
        {"disabled",
         [&] {
             // The list is closed and the focus moved away first, so the disabled look is checked
             // without either of them.
             combo->SetDroppedDown(false);
             other->SetFocus();
             combo->SetEnabled(false);
             driver.Pump();
         },
         gui::clBtnShadow, gui::clBtnFace, gui::clBtnFace, gui::clGrayText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.enter();
        EXPECT_EQ(Pixel(0, 0), Rgb(c.outer));
        EXPECT_EQ(Pixel(w - 1, h / 2), Rgb(c.outer));
        EXPECT_EQ(Pixel(w - 4, 2), Rgb(c.face));
        EXPECT_EQ(Pixel(w - 15, h / 2), Rgb(c.separator));
        // Rows of 5, 3 and 1 pixels.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Pixel(x + i, y), Rgb(c.arrow)) << i;
        // The pixels just outside each arrow row must show the button face, which catches an arrow
        // drawn too wide or shifted.
        EXPECT_EQ(Pixel(x + 5, y), Rgb(c.face));
        EXPECT_EQ(Pixel(x, y + 1), Rgb(c.face));
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(Pixel(x + i, y + 1), Rgb(c.arrow)) << i;
        EXPECT_EQ(Pixel(x + 4, y + 1), Rgb(c.face));
        EXPECT_EQ(Pixel(x + 1, y + 2), Rgb(c.face));
        EXPECT_EQ(Pixel(x + 2, y + 2), Rgb(c.arrow));
        EXPECT_EQ(Pixel(x + 3, y + 2), Rgb(c.face));
    }
}

TEST_F(FlatComboTest, ReadOnlyReachesTheEditAlsoAfterTheWindowIsMadeAgain)
{
    combo->SetReadOnly(true);
    EXPECT_TRUE(win::GetWindowLong(combo->EditHandle(), win::GWL_STYLE) & win::ES_READONLY);
    combo->Font()->SetSize(14);  // a new font makes the window again
    driver.Pump();
    // The edit's handle is asked for again because the earlier one belonged to the window that was
    // replaced.
    ASSERT_NE(combo->EditHandle(), nullptr);
    EXPECT_TRUE(win::GetWindowLong(combo->EditHandle(), win::GWL_STYLE) & win::ES_READONLY);
    gui::TBitmap bitmap;
    bitmap.Canvas()->SetFont(combo->Font());
    EXPECT_EQ(combo->ItemHeight(), bitmap.Canvas()->TextHeight("Wg"));
    // The edit sits inside the frame, left of the button.
    win::RECT edit{};
    win::GetWindowRect(combo->EditHandle(), &edit);
    win::POINT origin{0, 0};
    // GetWindowRect answers in screen coordinates, so the box's client origin is converted to them
    // before the offsets are taken.
    win::ClientToScreen(combo->Handle(), &origin);
    EXPECT_EQ(edit.left - origin.x, 3);
    EXPECT_EQ(edit.top - origin.y, 3);
    // At a width of 120 this is 120 - 11 - 8 = 101, where 11 is the button.
    EXPECT_EQ(edit.right - edit.left, combo->Width() - 11 - 8);
    EXPECT_EQ(edit.bottom - edit.top, combo->Height() - 6);
}

TEST_F(FlatComboTest, AToolBarPanelOnAPanelLinesUpAcrossThatPanelsRun)
{
    struct Case {
        gui::TAlign outer;
        gui::TAlign expected;
    };
    // A panel docked left or right runs vertically, so its content stacks from the top. One docked
    // at the top, or not docked, fills from the left.
    for (const Case& c : {Case{gui::alLeft, gui::alTop}, Case{gui::alRight, gui::alTop}, Case{gui::alTop, gui::alLeft},
                          Case{gui::alNone, gui::alLeft}}) {
        SCOPED_TRACE(int(c.outer));
        gui::TForm window(nullptr);
        auto* dock = new gui::TPanel(&window);
        dock->SetParent(&window);
        dock->SetAlign(c.outer);
        auto* bar = new gui::TPanel(&window);
        bar->SetParent(dock);
        auto* holder = new report::TrptTBPanel(&window);
        EXPECT_EQ(holder->Width(), 8);
        EXPECT_EQ(holder->BevelOuter(), gui::bvNone);
        // The holder looks past its direct parent to the dock, so the dock's alignment and the
        // bar's parent are set before this call. The result is checked straight away, without
        // showing the window.
        holder->SetParent(bar);
        EXPECT_EQ(holder->Align(), c.expected);
    }
}

}  // namespace

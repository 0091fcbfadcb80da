// The main window's "Menubar" toolbar docked at a side by code (the program's bars forbid the user to dock
// them there, a program need not): every caption is drawn turned, running top to bottom, at the first
// paint and at every repaint. Each item saves and restores the canvas around its drawing, so a saved state
// that forgot the font's turn leaves every caption after the first level, cut to the toolbar's width.

#include "tests/bars/support/MainBarsFixture.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/text/TextOut.h"
#include "platform/win/Paint.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace barstest {
namespace {

// The smallest rectangle holding the points of an area that the test takes for ink.
win::RECT InkBox(const win::RECT& area, const std::function<bool(int, int)>& ink)
{
    win::RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (ink(x, y)) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

bool Dark(win::COLORREF color)
{
    return win::GetRValue(color) + win::GetGValue(color) + win::GetBValue(color) < 3 * 128;
}

class BarTurnedCaptionsTest : public MainBarsFixture {
protected:
    // The ink of a text written in the font turned a quarter clockwise, black on white, on its own.
    static win::SIZE TurnedTextInk(const gui::TFont& font, const std::string& text)
    {
        win::LOGFONT record = font.LogFont();
        record.lfEscapement = -900;
        record.lfOrientation = -900;
        testsupport::Surface surface(120, 400, win::RGB(255, 255, 255));
        const win::HFONT turned = win::CreateFontIndirect(&record);
        const win::HGDIOBJ old = win::SelectObject(surface.DC(), turned);
        win::SetTextColor(surface.DC(), win::RGB(0, 0, 0));
        win::SetBkMode(surface.DC(), win::TRANSPARENT);
        win::TextOutA(surface.DC(), 60, 20, text.c_str(), int(text.size()));
        win::SelectObject(surface.DC(), old);
        win::DeleteObject(turned);
        const win::RECT box = InkBox({0, 0, surface.Width(), surface.Height()},
                                     [&](int x, int y) { return Dark(win::GetPixel(surface.DC(), x, y)); });
        return {box.right - box.left, box.bottom - box.top};
    }
};

TEST_F(BarTurnedCaptionsTest, EveryCaptionOfAToolbarDockedAtASideRunsTopToBottomAlsoAfterARepaint)
{
    // The standard style writes the captions dark on the light button face.
    manager->SetStyle(bars::bmsStandard);
    bars::TuxBar* menubar = manager->Bars()->GetBarAt(1);
    ASSERT_EQ(menubar->Caption(), "Menubar");
    menubar->SetDockingStyle(bars::dsLeft);
    driver.Pump();
    bars::TuxBarControl* toolbar = menubar->GetBarControl();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->DockingStyle(), bars::dsLeft);
    ASSERT_TRUE(toolbar->RotatesText());
    const win::HWND hwnd = toolbar->Handle();
    bars::TuxBarItemLinks* links = toolbar->ItemLinks();
    const std::string captions[] = {"New Project", "Open Project", "Save Project", "Active Project"};
    ASSERT_EQ(links->Count(), int(std::size(captions)));
    for (const char* paint : {"first paint", "repaint"}) {
        SCOPED_TRACE(paint);
        for (int i = 0; i < links->Count(); ++i) {
            SCOPED_TRACE(captions[i]);
            const win::SIZE text = TurnedTextInk(*toolbar->Font(), captions[i]);
            ASSERT_GT(text.cy, 3 * text.cx) << "the turned text is long and narrow";
            const win::RECT place = links->At(i)->ItemRect();
            const win::RECT ink = InkBox(place, [&](int x, int y) { return Dark(win::TestDriver::PixelAt(hwnd, x, y)); });
            // Along the toolbar the caption is as long as the text; across it no wider than the text's
            // height and the hand-drawn line under the accelerator beside it.
            EXPECT_NEAR(ink.bottom - ink.top, text.cy, 2);
            EXPECT_LE(ink.right - ink.left, text.cx + 3);
            EXPECT_GE(ink.right - ink.left, text.cx - 1);
        }
        win::InvalidateRect(hwnd, nullptr, false);
        driver.Pump();
    }
}

}  // namespace
}  // namespace barstest

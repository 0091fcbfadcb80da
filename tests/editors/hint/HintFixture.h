#pragma once
// Hints on a shown form with one hinted button: controllers made in code and loaded as a stored window
// would load them, the hint the application shows, and the sizes and regions the tests compare with.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/RegionHandle.h"

#include "editors/hint/clHint.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/text/DrawText.h"
#include "platform/win/Cursor.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <memory>
#include <string>

namespace editorstest {

class HintTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        gui::Application()->SetShowHint(true);
        MakeForm(400, 200);
        button = new gui::TButton(form);
        button->SetParent(form);
        button->SetBounds(20, 20, 120, 30);
        button->SetHint("Start a New Fan Application Estimation");
        button->SetShowHint(true);
        driver.Pump();
    }

    // A controller as a stored window makes it: created, then told it is loaded.
    editors::TclHintStyleController* MakeController(classes::TComponent* owner, bool rounded = true)
    {
        auto* controller = new editors::TclHintStyleController(owner);
        controller->HintStyle()->SetRounded(rounded);
        controller->HintStyle()->Font()->SetName("Tahoma");
        controller->HintStyle()->Font()->SetHeight(-11);
        controller->Loaded();
        return controller;
    }
    // Rests the mouse on the button for the hint pause; the hint window shown, or null.
    gui::THintWindow* RestOnButton(int x = 30, int y = 10)
    {
        driver.MouseMove(button->Handle(), x, y);
        driver.Pump();
        driver.AdvanceBy(gui::Application()->HintPause());
        gui::THintWindow* window = gui::Application()->HintWindow();
        return window && window->HandleAllocated() && win::IsWindowVisible(window->Handle()) ? window : nullptr;
    }
    void MoveAway()
    {
        driver.MouseMove(form->Handle(), 390, 190);
        driver.Pump();
    }
    static win::RECT WindowRect(gui::THintWindow* window)
    {
        win::RECT rect;
        win::GetWindowRect(window->Handle(), &rect);
        return rect;
    }
    // The size DrawText gives the text at most width wide, in the font.
    static win::SIZE Measured(const std::string& text, gui::TFont* font, int width = 0)
    {
        const win::HDC dc = win::CreateCompatibleDC(nullptr);
        const win::HGDIOBJ old = win::SelectObject(dc, font->Handle());
        win::RECT rect{0, 0, width > 0 ? width : 1 << 30, 1};
        win::DrawTextA(dc, text.c_str(), -1, &rect, win::DT_CALCRECT | win::DT_WORDBREAK | win::DT_NOPREFIX);
        win::SelectObject(dc, old);
        win::DeleteDC(dc);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
    // A Tahoma -11 font, the program's hint font.
    static std::unique_ptr<gui::TFont> HintFont()
    {
        auto font = std::make_unique<gui::TFont>();
        font->SetName("Tahoma");
        font->SetHeight(-11);
        return font;
    }
    static bool HasRegion(gui::THintWindow* window)
    {
        Region region;
        return win::GetWindowRgn(window->Handle(), region.Handle()) != win::ERROR;
    }

    gui::TButton* button = nullptr;
};

}  // namespace editorstest

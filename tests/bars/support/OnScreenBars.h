#pragma once
// Bars on a real screen: a private Xvfb with the sdl display, the libraries up to the bars started on it,
// a form with a bar manager, the pointer moved and keys typed by xdotool, the screen read back through the
// test process's own connection to its server.

#include "tests/bars/support/RecordingPainters.h"
#include "tests/bars/support/TestBars.h"

#include "bars/Bars.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/navigation/BarNavigation.h"
#include "bars/painters/BarPainters.h"
#include "controls/Controls.h"
#include "controls/graphics/uxGdiPlus.h"
#include "editors/Editors.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/win/testing/TestDriver.h"
#include "tests/support/OnScreenGui.h"
#include "tests/support/RunTool.h"
#include "tests/support/ScreenPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace barstest {

// Hands the keys the form gets to the bar in menu mode, as the bars' keyboard hook does. The bar is a
// child of the form, so the key comes back through the form's preview once: that one is the bar's.
class KeysToActiveBar {
public:
    void KeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
    {
        bars::TCustomuxBarControl* bar = bars::uxBarActiveBarControl();
        if (!bar || forwarding_) {
            return;
        }
        forwarding_ = true;
        win::SendMessage(bar->Handle(), win::WM_KEYDOWN, key, 1);
        forwarding_ = false;
        key = 0;
    }

private:
    bool forwarding_ = false;
};

class OnScreenBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!screen_.SkipReason().empty()) {
            GTEST_SKIP() << screen_.SkipReason();
        }
        screen_.Start();
        BeforeStart();
        controls::initialize();
        editors::initialize();
        bars::initialize();
        bars::painters::initialize();
        bars::navigation::initialize();
    }
    void TearDown() override
    {
        if (!screen_.Started()) {
            return;
        }
        for (TestBarControl* bar : bars_) {
            delete bar;
        }
        links_.clear();
        delete form_;
        bars::navigation::finalize();
        bars::painters::finalize();
        bars::finalize();
        editors::finalize();
        controls::finalize();
        screen_.End();
    }

    // What a test changes before the control foundation starts: by default the skins wait, as the
    // headless bar tests have them.
    virtual void BeforeStart() { controls::uxUnitsLoader().SetDeferred(true); }
    static bool PumpUntil(const std::function<bool()>& done) { return testsupport::OnScreenGui::PumpUntil(done); }
    // Moves the pointer to a client point of a window and clicks the left button there.
    static void ClickAt(win::HWND hwnd, win::POINT point)
    {
        win::ClientToScreen(hwnd, &point);
        testsupport::RunTool({"xdotool", "mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
    }
    static win::POINT Middle(const win::RECT& rect)
    {
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // The X window with the title: its id, or empty when none appears in time.
    static std::string XWindowTitled(const std::string& title)
    {
        std::string id;
        PumpUntil([&] {
            id = testsupport::RunTool({"xdotool", "search", "--name", "^" + title + "$"}).output;
            return !id.empty();
        });
        return id.substr(0, id.find('\n'));
    }
    // Shows the window and waits until the X server has mapped it; false when it never does.
    static bool ShowOnScreen(gui::TForm* form)
    {
        form->Show();
        const std::string id = XWindowTitled(form->Caption());
        return !id.empty() && PumpUntil([&] {
            return testsupport::RunTool({"xwininfo", "-id", id}).output.find("IsViewable") != std::string::npos;
        });
    }
    // Whether a child window of the screen's root has this place on the screen.
    static bool RootHasChildAt(const win::RECT& rect)
    {
        const std::string geometry = std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top)
                                     + "+" + std::to_string(rect.left) + "+" + std::to_string(rect.top);
        return testsupport::RunTool({"xwininfo", "-root", "-children"}).output.find(geometry) != std::string::npos;
    }
    static win::RECT ScreenRect(win::HWND hwnd)
    {
        win::RECT rect{};
        win::GetWindowRect(hwnd, &rect);
        return rect;
    }
    static std::uint32_t Rgb(win::COLORREF c)
    {
        return (std::uint32_t(win::GetRValue(c)) << 16) | (std::uint32_t(win::GetGValue(c)) << 8) | win::GetBValue(c);
    }
    // The first screen point of the area whose colour on the screen is not the one in the surface of the
    // window's top-level window; empty when they agree. Points inside skipped are not compared.
    static std::string ScreenDiffers(win::HWND hwnd, const win::RECT& area, const win::RECT& skipped)
    {
        const std::vector<std::uint32_t> shown = testsupport::ScreenPixels(area);
        const int width = area.right - area.left;
        if (shown.size() != std::size_t(width * (area.bottom - area.top))) {
            return "the screen could not be read";
        }
        win::POINT origin{0, 0};
        win::ClientToScreen(hwnd, &origin);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int x = area.left + int(i) % width;
            const int y = area.top + int(i) / width;
            if (x >= skipped.left && x < skipped.right && y >= skipped.top && y < skipped.bottom) {
                continue;
            }
            const win::DWORD surface = win::TestDriver::PixelAt(hwnd, x - origin.x, y - origin.y);
            if (shown[i] != Rgb(surface)) {
                return "at " + std::to_string(x) + ", " + std::to_string(y);
            }
        }
        return {};
    }
    // Whether the screen shows the bar's items in the normal colour except the selected one, and the
    // background colour everywhere else.
    bool ScreenShows(TestBarControl* bar, TestItemLinks* links, int selected)
    {
        win::RECT client = bar->ClientRect();
        const win::POINT origin = bar->ClientToScreen({0, 0});
        win::OffsetRect(&client, origin.x, origin.y);
        const std::vector<std::uint32_t> pixels = testsupport::ScreenPixels(client);
        const int width = client.right - client.left;
        if (pixels.size() != std::size_t(width * (client.bottom - client.top))) {
            return false;
        }
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const win::POINT p{int(i) % width, int(i) / width};
            win::COLORREF expected = ColorPainter::kBackground;
            for (int n = 0; n < links->Count(); ++n) {
                const win::RECT r = links->Link(n)->ItemRect();
                if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
                    expected = n == selected ? ColorPainter::kSelected : ColorPainter::kNormal;
                }
            }
            if (pixels[i] != Rgb(expected)) {
                return false;
            }
        }
        return true;
    }

    TestBarControl* MakeBar(TestItemLinks* links, const win::RECT& bounds)
    {
        auto* bar = new TestBarControl(manager_, links, &painter_);
        bars_.push_back(bar);
        bar->SetParent(form_);
        bar->SetBoundsRect(bounds);
        bar->SetVisible(true);
        PumpUntil([&] { return bar->HandleAllocated(); });
        bar->InvalidateAll();
        return bar;
    }
    TestItemLinks* MakeLinks(const std::vector<std::pair<std::string, int>>& items)
    {
        links_.push_back(std::make_unique<TestItemLinks>(manager_));
        for (const auto& [caption, width] : items) {
            auto* item = new bars::TuxBarItem(form_);
            item->SetCaption(caption);
            links_.back()->Add(item, width, 20);
        }
        return links_.back().get();
    }

    testsupport::OnScreenGui screen_{"xdotool"};
    gui::TForm* form_ = nullptr;
    bars::TuxBarManager* manager_ = nullptr;
    ColorPainter painter_;
    KeysToActiveBar keys_;
    std::vector<TestBarControl*> bars_;
    std::vector<std::unique_ptr<TestItemLinks>> links_;
};

}  // namespace barstest

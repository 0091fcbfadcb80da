#pragma once
// The program's start windows as the program makes them, headless and driven on the virtual clock: the
// libraries started as the tools start them, a scratch registry, scripted dialogs and the end of the
// program recorded. A window of class W is made with Make<W>() and freed with the fixture, or earlier by
// Free.

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/ProgramEnd.h"
#include "platform/services/DialogService.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/testing/TestDriver.h"
#include "tests/support/ControlClicks.h"
#include "tests/support/DialogLog.h"
#include "tests/support/KeyPresses.h"
#include "tests/support/ScratchRegistry.h"
#include "tools/common/ProgramLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace starttest {

// The program's settings in the registry.
inline constexpr const char* kSettingsKey = "SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP";

class StartWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        libraries_.emplace(tools::ProgramLibraries::Reach::Windows);
        registry.emplace();
        dialogService.emplace(dialogs);
        driver.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
    }
    void TearDown() override
    {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
            delete *it;
        windows_.clear();
        EXPECT_TRUE(driver.Stalls().empty()) << driver.Stalls().front();
        dialogService.reset();
        registry.reset();
        libraries_.reset();
    }

    template <class W>
    W* Make()
    {
        auto* window = new W(gui::Application());
        windows_.push_back(window);
        return window;
    }

    // Frees a window made by Make before the fixture ends, so another of its class (and name) can be made.
    void Free(gui::TForm* window)
    {
        windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
        delete window;
    }

    // Steps that run one after the other while a modal window shows.
    void Then(std::function<void()> step)
    {
        nextStep_ = std::max(nextStep_, clock.TickCount64()) + 100;
        driver.At(nextStep_, std::move(step));
    }

    // Clicks the middle of a visible control.
    void ClickOn(gui::TControl& control)
    {
        testsupport::ClickOn(driver, control);
    }
    void Press(win::UINT vk)
    {
        driver.PressKey(vk);
        driver.Pump();
    }
    void PressAlt(win::UINT vk) { testsupport::PressWith(driver, {win::VK_MENU}, vk); }
    // The title bar's close box, as the window system sends it.
    void CloseBox(gui::TForm& window)
    {
        win::PostMessage(window.Handle(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
        driver.Pump();
    }

    // A value of the program's settings as text, "<none>" when it is missing; and one stored as text.
    static std::string Setting(const std::string& section, const std::string& name)
    {
        win::TRegIniFile settings(kSettingsKey);
        return settings.ReadString(section, name, "<none>");
    }
    static void Store(const std::string& section, const std::string& name, const std::string& value)
    {
        win::TRegIniFile settings(kSettingsKey);
        settings.WriteString(section, name, value);
    }

    std::vector<std::string> Messages() const
    {
        return testsupport::MessageTexts(dialogs);
    }

    std::optional<testsupport::ScratchRegistry> registry;
    win::ScriptedDialogs dialogs;
    std::optional<win::ScopedDialogService> dialogService;
    std::vector<int> endCodes;
    rtl::ScopedProgramEndHandler programEnd{[this](int code) { endCodes.push_back(code); }};
    rtl::VirtualClock clock{0.0, 10000};
    rtl::ScopedClock installedClock{clock};
    win::TestDriver driver{clock};

private:
    std::optional<tools::ProgramLibraries> libraries_;
    std::vector<gui::TForm*> windows_;
    std::uint64_t nextStep_ = 0;
};

}  // namespace starttest

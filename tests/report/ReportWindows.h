#pragma once
// The report library's windows under test: printers of the memory back end installed before the library
// starts, scripted dialogs, and the windows driven headless on the virtual clock.

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Control.h"
#include "platform/printing/testing/MemoryPrintBackend.h"
#include "platform/rtl/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/win/testing/TestDriver.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/ControlClicks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace report_test {

// Papers with margins of 5 mm (hundredths of a millimetre).
inline win::Paper A3() { return {"iso_a3_297x420mm", "A3", 29700, 42000, win::RECT{500, 500, 500, 500}}; }
inline win::Paper A4() { return {"iso_a4_210x297mm", "A4", 21000, 29700, win::RECT{500, 500, 500, 500}}; }
inline win::Paper A5() { return {"iso_a5_148x210mm", "A5", 14800, 21000, win::RECT{500, 500, 500, 500}}; }
inline win::Paper Letter() { return {"na_letter_8.5x11in", "Letter", 21590, 27940, win::RECT{500, 500, 500, 500}}; }

class ReportWindowTest : public ::testing::Test {
protected:
    // The printers: the first is the default.
    explicit ReportWindowTest(std::vector<win::MemoryPrintBackend::Printer> printers)
        : installedClock(clock), library_([this, printers] {
              auto installed = std::make_unique<win::MemoryPrintBackend>();
              backend = installed.get();
              for (const auto& printer : printers)
                  backend->AddPrinter(printer);
              win::SetPrintBackend(std::move(installed));
          })
    {
        driver.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
    }
    ~ReportWindowTest() override { EXPECT_TRUE(driver.Stalls().empty()) << driver.Stalls().front(); }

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
    // Steps that run one after the other while a modal window shows.
    void Then(std::function<void()> step)
    {
        nextStep_ = std::max(nextStep_, clock.TickCount64()) + 100;
        driver.At(nextStep_, std::move(step));
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const win::AskedMessageBox& asked : dialogs.Asked())
            texts.push_back(asked.text);
        return texts;
    }

    win::MemoryPrintBackend* backend = nullptr;
    rtl::VirtualClock clock{0.0, 10000};
    rtl::ScopedClock installedClock;

private:
    ReportLibrary library_;

protected:
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService dialogService{dialogs};
    win::TestDriver driver{clock};

private:
    std::uint64_t nextStep_ = 0;
};

}  // namespace report_test

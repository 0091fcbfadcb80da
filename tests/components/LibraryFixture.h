#pragma once
// The component library started as the program starts it: the GUI libraries, the program's string
// resources, a registry file of the test's own, a fixed English (United States) locale and a virtual
// clock standing on 2024-03-05 at noon.

#include "components/Components.h"

#include "platform/gui/core/Application.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/testing/TestDriver.h"
#include "tools/rescomp/ProgramResources.h"

#include "tests/support/GuiLibraries.h"
#include "tests/support/ScratchRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace components_test {

class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
        testsupport::StartGuiLibraries();
        resources::initialize();
        components::initialize();
        driver.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
    }
    void TearDown() override
    {
        EXPECT_TRUE(driver.Stalls().empty());
        components::finalize();
        resources::finalize();
        testsupport::EndGuiLibraries();
        rtl::SetLocaleSource(nullptr);
    }

    // Starts the library again, so that what it reads at start is read from the locale, registry and
    // clock as they are now.
    static void Restart()
    {
        components::finalize();
        components::initialize();
    }

    testsupport::ScratchRegistry registry;
    rtl::VirtualClock clock{rtl::EncodeDate(2024, 3, 5) + 0.5, 10000};
    rtl::ScopedClock installed{clock};
    win::TestDriver driver{clock};
};

}  // namespace components_test

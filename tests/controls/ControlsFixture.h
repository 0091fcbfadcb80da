#pragma once
// A fresh platform, GUI class library, program resources and control foundation for each test; a test may give the control
// foundation its own table of optional system functions.

#include "controls/Controls.h"
#include "controls/graphics/uxGdiPlus.h"
#include "platform/wintypes/GdiTypes.h"
#include "tests/support/GuiLibraries.h"
#include "tools/rescomp/ProgramResources.h"

#include <gtest/gtest.h>

namespace controlstest {

// The grounds the drawing tests paint on: a colour no painter draws with, and a mid blue.
inline constexpr win::COLORREF kGround = win::RGB(1, 2, 3);
inline constexpr win::COLORREF kBlueGround = win::RGB(0x33, 0x66, 0x99);

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::StartGuiLibraries();
        resources::initialize();
        BeforeStart();
        controls::initialize(EntryPoints());
    }
    void TearDown() override
    {
        controls::finalize();
        resources::finalize();
        testsupport::EndGuiLibraries();
    }
    // What a test changes in the platform before the library starts. By default the units that draw
    // through GDI+ (GDI+ itself, PNG pictures, the skins and the program's twenty-one skins) wait, as in a
    // library that defers them: reading the program's skins would add a quarter of a second to every
    // test. Tests of those units start them (tests/controls/skins/SkinsFixture.h).
    virtual void BeforeStart() { controls::uxUnitsLoader().SetDeferred(true); }
    // The table the library starts with.
    virtual controls::TclEntryPoints EntryPoints() const { return controls::PlatformEntryPoints(); }
};

}  // namespace controlstest

#pragma once
// The control foundation started as the program starts it: GDI+, PNG pictures, the skins and the
// program's skins registered.

#include "tests/controls/ControlsFixture.h"

namespace skinstest {

class SkinsTest : public controlstest::ControlsTest {
protected:
    void BeforeStart() override {}
};

}  // namespace skinstest

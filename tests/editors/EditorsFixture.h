#pragma once
// The control foundation and the editors library on the virtual clock, with a form to place controls on.

#include "editors/Editors.h"

#include "tests/controls/DrivenFixture.h"

namespace editorstest {

class EditorsTest : public controlstest::DrivenFormTest {
protected:
    void SetUp() override
    {
        DrivenFormTest::SetUp();
        editors::initialize();
    }
    void TearDown() override
    {
        DeleteForm();
        editors::finalize();
        DrivenFormTest::TearDown();
    }
};

}  // namespace editorstest

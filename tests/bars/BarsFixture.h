#pragma once
// The control foundation, the editors library and the bars library on the virtual clock, with a form to
// place bars on.

#include "bars/Bars.h"
#include "bars/navigation/BarNavigation.h"
#include "bars/painters/BarPainters.h"
#include "editors/Editors.h"

#include "tests/controls/DrivenFixture.h"

namespace barstest {

class BarsTest : public controlstest::DrivenFormTest {
protected:
    void SetUp() override
    {
        DrivenFormTest::SetUp();
        editors::initialize();
        bars::initialize();
        bars::painters::initialize();
        bars::navigation::initialize();
    }
    void TearDown() override
    {
        DeleteForm();
        bars::navigation::finalize();
        bars::painters::finalize();
        bars::finalize();
        editors::finalize();
        DrivenFormTest::TearDown();
    }
};

}  // namespace barstest

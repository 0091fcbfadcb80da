#pragma once
// The control foundation, the editors library and the bars library on the virtual clock, with a form to
// place bars on.

#include "bars/Bars.h"
#include "bars/navigation/BarNavigation.h"
#include "bars/painters/BarPainters.h"
#include "editors/Editors.h"

#include "platform/gui/core/Form.h"
#include "tests/controls/DrivenFixture.h"

namespace barstest {

class BarsTest : public controlstest::DrivenTest {
protected:
    void SetUp() override
    {
        DrivenTest::SetUp();
        editors::initialize();
        bars::initialize();
        bars::painters::initialize();
        bars::navigation::initialize();
    }
    void TearDown() override
    {
        delete form;
        form = nullptr;
        bars::navigation::finalize();
        bars::painters::finalize();
        bars::finalize();
        editors::finalize();
        DrivenTest::TearDown();
    }

    // A shown borderless form of the given client size at (100, 100).
    gui::TForm* MakeForm(int width, int height)
    {
        form = new gui::TForm(nullptr);
        form->SetBorderStyle(gui::bsNone);
        form->SetBounds(100, 100, width, height);
        form->Show();
        driver.Pump();
        return form;
    }

    gui::TForm* form = nullptr;
};

}  // namespace barstest

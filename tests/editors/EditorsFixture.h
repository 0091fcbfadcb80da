#pragma once
// The control foundation and the editors library on the virtual clock, with a form to place controls on.

#include "editors/Editors.h"

#include "platform/gui/core/Form.h"
#include "tests/controls/DrivenFixture.h"

namespace editorstest {

class EditorsTest : public controlstest::DrivenTest {
protected:
    void SetUp() override
    {
        DrivenTest::SetUp();
        editors::initialize();
    }
    void TearDown() override
    {
        delete form;
        form = nullptr;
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

}  // namespace editorstest

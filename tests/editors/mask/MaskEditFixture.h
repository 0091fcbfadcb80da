/*
 * SetUp puts both controls on a fresh form; a test then picks a mask with UseMask, moves the
 * focus, sends keys and reads text and selection back from the editor. Focus, Leave, Type and
 * Press each pump the driver before they return, so a check may follow at once.
 */
#pragma once
// A mask editor on a form with a plain edit to move the focus to, typed into through the test driver.

#include "tests/editors/EditorsFixture.h"
#include "tests/support/KeyPresses.h"

#include "editors/mask/clMaskEdit.h"

#include "platform/gui/controls/Edit.h"

#include <string>

namespace editorstest {

class MaskEditTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 100);
        edit = new editors::TclMaskEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 200, 21);
        next = new gui::TEdit(form);
        next->SetParent(form);
        next->SetBounds(10, 50, 100, 21);
        driver.Pump();
    }

    editors::TclMaskEditProperties* Props() const { return edit->Properties(); }
    void UseMask(editors::TclEditMaskKind kind, const std::string& mask)
    {
        // The kind goes first, since a switch between picture and expression syntax clears a mask
        // that is already set.
        Props()->SetMaskKind(kind);
        Props()->SetEditMask(mask);
    }
    void Focus()
    {
        edit->SetFocus();
        driver.Pump();
    }
    void Leave()
    {
        next->SetFocus();
        driver.Pump();
    }
    void Type(const std::string& text)
    {
        driver.TypeText(text);
        driver.Pump();
    }
    void Press(win::UINT key, std::initializer_list<win::UINT> held = {})
    {
        testsupport::PressWith(driver, held, key);
        driver.Pump();
    }

    editors::TclMaskEdit* edit = nullptr;
    gui::TEdit* next = nullptr;
};

}  // namespace editorstest

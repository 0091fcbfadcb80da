// What an editor's text looks like once the user moves into it: entered by the keyboard, its whole text is
// selected for replacing, as a plain edit's is; entered by a mouse press, the caret lands where the press was.

#include "tests/editors/EditorsFixture.h"
#include "tests/support/KeyPresses.h"

#include "editors/dropdown/clComboBox.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clTextEdit.h"

#include "platform/gui/controls/Edit.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "platform/wintypes/Messages.h"

#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

const std::string kText = "hello";

class EditFocusSelectionTest : public EditorsTest {
protected:
    struct Editor {
        const char* name;
        TclCustomTextEdit* edit;
    };

    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 200);
        plain = new gui::TEdit(form);
        plain->SetParent(form);
        plain->SetBounds(10, 10, 120, 21);
        plain->SetText(kText);
        Add("text editor", new TclTextEdit(form));
        Add("mask editor", new TclMaskEdit(form));
        auto* masked = new TclMaskEdit(form);
        masked->Properties()->SetMaskKind(emkRegExpr);
        masked->Properties()->SetEditMask("[a-z]+");
        Add("masked editor", masked);
        auto* combo = new TclComboBox(form);
        combo->Properties()->LookupItems()->Add(kText);
        Add("combo box", combo);
        driver.Pump();
    }
    void Add(const char* name, TclCustomTextEdit* edit)
    {
        edit->SetParent(form);
        edit->SetBounds(10, 40 + 30 * int(editors_.size()), 120, 21);
        edit->SetEditValue(rtl::Variant(kText));
        editors_.push_back({name, edit});
    }
    void FocusPlain()
    {
        plain->SetFocus();
        driver.Pump();
        plain->SetSelStart(0);
        plain->SetSelLength(0);
    }

    gui::TEdit* plain = nullptr;
    std::vector<Editor> editors_;
};

TEST_F(EditFocusSelectionTest, TabIntoAnEditorSelectsItsWholeTextAsIntoAPlainEdit)
{
    FocusPlain();
    for (const Editor& e : editors_) {
        SCOPED_TRACE(e.name);
        driver.PressKey(win::VK_TAB);
        driver.Pump();
        ASSERT_TRUE(e.edit->HasFocusState());
        EXPECT_EQ(e.edit->SelStart(), 0);
        EXPECT_EQ(e.edit->SelLength(), int(kText.size()));
    }
    driver.PressKey(win::VK_TAB);
    driver.Pump();
    ASSERT_TRUE(plain->Focused()) << "the tab order wraps to the plain edit";
    EXPECT_EQ(plain->SelLength(), int(kText.size())) << "as the plain edit does";
    for (auto it = editors_.rbegin(); it != editors_.rend(); ++it) {
        SCOPED_TRACE(it->name);
        testsupport::PressWith(driver, {win::VK_SHIFT}, win::VK_TAB);
        driver.Pump();
        ASSERT_TRUE(it->edit->HasFocusState());
        EXPECT_EQ(it->edit->SelLength(), int(kText.size())) << "backwards too";
    }
}

TEST_F(EditFocusSelectionTest, AMousePressIntoAnEditorPlacesTheCaretWhereItWas)
{
    for (const Editor& e : editors_) {
        SCOPED_TRACE(e.name);
        // Right of the text, inside the editor's text area: the caret lands after the last character.
        FocusPlain();
        const win::HWND inner = e.edit->InnerControl()->Handle();
        win::RECT r{};
        win::GetClientRect(inner, &r);
        driver.Click(inner, win::TestDriver::Button::Left, r.right - 2, (r.top + r.bottom) / 2);
        driver.Pump();
        ASSERT_TRUE(e.edit->HasFocusState());
        EXPECT_EQ(e.edit->SelLength(), 0);
        EXPECT_EQ(e.edit->SelStart(), int(kText.size()));

        // On the editor's frame, outside its text area: the focus moves in and selects nothing.
        FocusPlain();
        e.edit->SetSelStart(2);
        driver.Click(e.edit->Handle(), win::TestDriver::Button::Left, 0, e.edit->Height() / 2);
        driver.Pump();
        ASSERT_TRUE(e.edit->HasFocusState());
        EXPECT_EQ(e.edit->SelLength(), 0);
    }
}

}  // namespace
}  // namespace editorstest

// Editors on a form take its font as its other controls do: shown in it when placed, and following a
// later change of it; a style that gave one its own font and is reset gives it back to the form's.

#include "tests/editors/EditorsFixture.h"

#include "editors/checkbox/clCheckBox.h"
#include "editors/dropdown/clComboBox.h"
#include "editors/dropdown/clPopupEdit.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clTextEdit.h"

#include "platform/gui/controls/Edit.h"

#include <functional>
#include <string>

namespace editorstest {
namespace {

using namespace editors;

struct EditorKind {
    const char* name;
    std::function<TclCustomEdit*(classes::TComponent*)> make;
};
const EditorKind editorKinds[] = {
    {"text edit", [](classes::TComponent* o) { return new TclTextEdit(o); }},
    {"mask edit", [](classes::TComponent* o) { return new TclMaskEdit(o); }},
    {"combo box", [](classes::TComponent* o) { return new TclComboBox(o); }},
    {"popup edit", [](classes::TComponent* o) { return new TclPopupEdit(o); }},
    {"check box", [](classes::TComponent* o) { return new TclCheckBox(o); }},
};

class EditorFontTest : public EditorsTest {
protected:
    // A form in Courier New of the size with a plain edit and an editor of the kind on it.
    void MakeEditors(const EditorKind& kind, int size)
    {
        MakeForm(300, 200);
        form->Font()->SetName("Courier New");
        form->Font()->SetSize(size);
        plain = new gui::TEdit(form);
        plain->SetParent(form);
        edit = kind.make(form);
        edit->SetParent(form);
        edit->SetBounds(10, 40, 150, 21);
        driver.Pump();
    }
    // The font the editor draws its content with, and the inner control's that shows the text.
    void ExpectEditorFont(const char* name, int size)
    {
        EXPECT_EQ(edit->EditViewInfo()->font->Name(), name);
        EXPECT_EQ(edit->EditViewInfo()->font->Size(), size);
        if (gui::TWinControl* inner = edit->InnerControl()) {
            EXPECT_EQ(inner->Font()->Name(), name);
            EXPECT_EQ(inner->Font()->Size(), size);
        }
    }

    gui::TEdit* plain = nullptr;
    TclCustomEdit* edit = nullptr;
};

TEST_F(EditorFontTest, AnEditorShowsItsFormsFontAndFollowsItsChange)
{
    for (const EditorKind& kind : editorKinds) {
        SCOPED_TRACE(kind.name);
        MakeEditors(kind, 10);
        EXPECT_EQ(plain->Font()->Name(), "Courier New");
        ExpectEditorFont("Courier New", 10);
        EXPECT_TRUE(edit->ParentFont());
        form->Font()->SetName("Times New Roman");
        form->Font()->SetSize(12);
        driver.Pump();
        EXPECT_EQ(plain->Font()->Name(), "Times New Roman");
        ExpectEditorFont("Times New Roman", 12);
        EXPECT_TRUE(edit->ParentFont());
        DeleteForm();
    }
}

// A font the program gives an editor is its own, as a plain edit's is: a later change of the form's font
// leaves it.
TEST_F(EditorFontTest, AFontGivenToAnEditorStaysWhenItsFormsFontChanges)
{
    for (const EditorKind& kind : editorKinds) {
        SCOPED_TRACE(kind.name);
        MakeEditors(kind, 10);
        for (gui::TControl* control : {static_cast<gui::TControl*>(plain), static_cast<gui::TControl*>(edit)}) {
            control->Font()->SetName("Times New Roman");
            control->Font()->SetSize(16);
        }
        driver.Pump();
        form->Font()->SetName("Tahoma");
        form->Font()->SetSize(9);
        driver.Pump();
        ASSERT_EQ(plain->Font()->Name(), "Times New Roman");
        ASSERT_EQ(plain->Font()->Size(), 16);
        EXPECT_FALSE(edit->ParentFont());
        ExpectEditorFont("Times New Roman", 16);
        DeleteForm();
    }
}

TEST_F(EditorFontTest, AResetStyleGivesTheEditorItsFormsFontAgain)
{
    MakeForm(300, 200);
    form->Font()->SetName("Courier New");
    auto* edit = new TclTextEdit(form);
    edit->SetParent(form);
    driver.Pump();
    edit->Style()->Font()->SetName("Liberation Serif");
    driver.Pump();
    ASSERT_EQ(edit->InnerControl()->Font()->Name(), "Liberation Serif");
    ASSERT_FALSE(edit->ParentFont()) << "a font of its style's own";

    edit->Style()->ResetStyle();
    driver.Pump();
    EXPECT_TRUE(edit->ParentFont());
    EXPECT_EQ(edit->InnerControl()->Font()->Name(), "Courier New");
    form->Font()->SetName("Times New Roman");
    driver.Pump();
    EXPECT_EQ(edit->InnerControl()->Font()->Name(), "Times New Roman");
    EXPECT_EQ(edit->EditViewInfo()->font->Name(), "Times New Roman");
}

}  // namespace
}  // namespace editorstest

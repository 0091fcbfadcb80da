// Mask editors as stored window data holds them: the settings survive writing and reading in either
// kind, and damaged masks and kinds are errors of their property around which the rest of the window loads.


#include "tests/editors/StoredEditorFixture.h"

#include "editors/mask/clMaskEdit.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// A window class of the test's own, whose name is the one the stored text gives for the outer
// object.
class TStoredMaskEditsForm : public gui::TForm {
public:
    using TForm::TForm;
    // The class info is a function-local static, built on the first call and shared from then on.
    // Its callback opens a builder and adds nothing to it, so this class declares no properties
    // beyond those of its parent class.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TStoredMaskEditsForm", &gui::TForm::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<TStoredMaskEditsForm>{c}; });
        return info;
    }
    // Virtual, so asking through a reference to the base form still answers this class.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class MaskEditStoredDataTest : public StoredEditorTest<TStoredMaskEditsForm, TclMaskEdit> {
protected:
    // The tests name their first editor the same way, and the expected error messages begin with
    // that name.
    MaskEditStoredDataTest() : StoredEditorTest("MaskEdit1") {}
};

TEST_F(MaskEditStoredDataTest, SettingsSurviveWritingAndReading)
{
    // The standard mask has 0 in its middle field, so its value is the bare digits, and the loaded
    // editor, which is not focused here, shows them without the picture.
    const struct {
        TclEditMaskKind kind;
        const char* mask;
        const char* value;
        const char* shown;
    } cases[] = {
        {emkStandard, "(999) 000-0000;0;_", "5551234567", "5551234567"},
        {emkRegExpr, "\\d+", "123", "123"},
        {emkRegExprEx, "\\d\\d-\\d\\d", "12-34", "12-34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        auto* form = new TStoredMaskEditsForm(nullptr);
        form->SetName("StoredMaskEditsForm");
        auto* edit = new TclMaskEdit(form);
        edit->SetName("MaskEdit1");
        edit->SetParent(form);
        edit->Properties()->SetMaskKind(c.kind);
        edit->Properties()->SetEditMask(c.mask);
        edit->Properties()->SetIgnoreMaskBlank(true);
        edit->SetEditValue(rtl::Variant(std::string(c.value)));
        const std::string written = WriteStoredText(*form);
        // The editor was made with the form as its owner and is not deleted separately. With the
        // source gone before loading, the checks below can't be met by the original objects.
        delete form;
        TclMaskEdit* loaded = Load(written);
        ASSERT_NE(loaded, nullptr) << written;
        EXPECT_EQ(loaded->Properties()->MaskKind(), c.kind) << written;
        EXPECT_EQ(loaded->Properties()->EditMask(), c.mask) << written;
        EXPECT_TRUE(loaded->Properties()->IgnoreMaskBlank());
        // The property and the mode are checked apart: the mode must have been given the loaded
        // mask too, or the editor would hold a setting it doesn't apply.
        EXPECT_EQ(loaded->Mode()->Mask(), c.mask);
        EXPECT_EQ(loaded->Text(), c.shown) << written;
    }
}

TEST_F(MaskEditStoredDataTest, DamagedMasksAndKindsAreErrorsOfTheirPropertyAndTheRestOfTheWindowLoads)
{
    // The lines in the order the writer puts them: the settings by name.
    const std::string ignoreBlank = "    Properties.IgnoreMaskBlank = True\n";
    // Stands after the damaged editor in the text, so finding it with its mask shows that reading
    // went on past the error.
    const std::string secondEdit = "  object MaskEdit2: TclMaskEdit\n"
                                   "    Left = 10\n"
                                   "    Top = 40\n"
                                   "    Properties.EditMask = '\\d+'\n"
                                   "    Properties.MaskKind = emkRegExpr\n"
                                   "  end\n";
    // In "ab**" the fourth character is the second "*", which has another quantifier before it and
    // nothing to repeat.
    const std::string refused = "Error reading MaskEdit1.Properties.EditMask: Regular expression errors:\r\n"
                                "Line1, Char4: The '*' quantifier cannot be applied here";
    // In the first row the mask is read before its kind and still fails as a regular expression,
    // so it is judged together with the kind that follows. The second row reverses the two lines
    // and must end the same way. The last two give a number and a name that are no kind, and both
    // get the same message.
    const struct {
        std::string lines;
        std::string message;
        TclEditMaskKind kind;  // what the editor reads afterwards: a refused mask takes its kind back
    } cases[] = {
        {"    Properties.EditMask = 'ab**'\n" + ignoreBlank + "    Properties.MaskKind = emkRegExpr\n", refused,
         emkStandard},
        // A hand-made text may name the kind first.
        {"    Properties.MaskKind = emkRegExpr\n    Properties.EditMask = 'ab**'\n" + ignoreBlank, refused, emkStandard},
        {ignoreBlank + "    Properties.MaskKind = 99\n",
         "Error reading MaskEdit1.Properties.MaskKind: Invalid property value", emkStandard},
        {ignoreBlank + "    Properties.MaskKind = emkWhatever\n",
         "Error reading MaskEdit1.Properties.MaskKind: Invalid property value", emkStandard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::string text = FormText(c.lines, secondEdit);
        TclMaskEdit* edit = LoadDamaged(text, c.message);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->Properties()->MaskKind(), c.kind);
        EXPECT_EQ(edit->Properties()->EditMask(), "") << "the mask it had";
        EXPECT_TRUE(edit->Properties()->IgnoreMaskBlank()) << "the properties after the damaged one load";
        // The cast gives null both when the component is absent and when it has another class, so
        // one assertion covers the two.
        auto* second = dynamic_cast<TclMaskEdit*>(stored->FindComponent("MaskEdit2"));
        ASSERT_NE(second, nullptr) << "the editor after it loads";
        EXPECT_EQ(second->Properties()->EditMask(), "\\d+");
    }
    // The counterpart of the first damaged row: the same order of lines with a mask that is valid
    // as a regular expression loads without trouble.
    TclMaskEdit* edit = Load(FormText("    Properties.EditMask = '\\d+'\n    Properties.MaskKind = emkRegExpr\n"));
    ASSERT_NE(edit, nullptr) << "the window itself loads";
    EXPECT_EQ(edit->Properties()->EditMask(), "\\d+");
}

// Stored data read into a window that already holds the editor: a mask that fails leaves the one it had,
// working.
TEST_F(MaskEditStoredDataTest, AFailingStoredMaskKeepsTheMaskTheEditorHad)
{
    // The form in the inherited pointer is replaced by one that already holds an editor with a
    // working mask, so there is an earlier mask to fall back on.
    delete stored;
    stored = new TStoredMaskEditsForm(nullptr);
    auto* edit = new TclMaskEdit(stored);
    edit->SetName("MaskEdit1");
    edit->SetParent(stored);
    edit->Properties()->SetMaskKind(emkRegExpr);
    edit->Properties()->SetEditMask("\\d+");
    std::vector<std::string> damaged;
    // The word "inherited" makes the reader look up the existing MaskEdit1 instead of creating
    // another. The group in "(a" is not closed, which makes the mask fail.
    ReadStoredText(*stored,
                   "object StoredMaskEditsForm: TStoredMaskEditsForm\n"
                   "  inherited MaskEdit1: TclMaskEdit\n"
                   "    Properties.EditMask = '(a'\n"
                   "    Properties.IgnoreMaskBlank = True\n"
                   "  end\n"
                   "end\n",
                   &damaged);
    ASSERT_EQ(damaged.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this compares the
    // beginning of the message and leaves the detail after it open.
    EXPECT_EQ(damaged[0].rfind("Error reading MaskEdit1.Properties.EditMask: Regular expression errors:\r\n", 0), 0u)
        << damaged[0];
    EXPECT_EQ(edit->Properties()->EditMask(), "\\d+");
    EXPECT_EQ(edit->Mode()->Mask(), "\\d+");
    EXPECT_TRUE(edit->Properties()->IgnoreMaskBlank());
}

}  // namespace
}  // namespace editorstest

// Mask editors as stored window data holds them: the settings survive writing and reading in either
// kind, and damaged masks and kinds are errors of their property.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/StoredText.h"

#include "editors/clMaskEdit.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace editorstest {
namespace {

using namespace editors;

class TStoredMaskEditsForm : public gui::TForm {
public:
    using TForm::TForm;
    static const classes::TClassInfo& StaticClass()
    {
        // Built on the first call and kept, so SetUp and TearDown register and unregister the same
        // object; the builder adds no properties of its own to those of TForm.
        static const classes::TClassInfo info("TStoredMaskEditsForm", &gui::TForm::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<TStoredMaskEditsForm>{c}; });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// editLines lands inside the MaskEdit1 block as it stands, so it must be whole lines, each ending
// in a newline; an empty string leaves an edit with only its position.
std::string FormText(const std::string& editLines)
{
    return "object StoredMaskEditsForm: TStoredMaskEditsForm\n"
           "  object MaskEdit1: TclMaskEdit\n"
           "    Left = 10\n"
           "    Top = 10\n" +
           editLines +
           "  end\n"
           "end\n";
}

class MaskEditStoredDataTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        classes::RegisterClasses({&TStoredMaskEditsForm::StaticClass()});
    }
    void TearDown() override
    {
        // The form goes while its class is still registered and the base fixture is still up.
        delete stored;
        stored = nullptr;
        classes::UnRegisterClass(TStoredMaskEditsForm::StaticClass());
        EditorsTest::TearDown();
    }
    // Each call frees the form of the call before, so an edit returned earlier must not be used
    // afterwards. The result is null if MaskEdit1 is absent or of another class.
    TclMaskEdit* Load(const std::string& text)
    {
        delete stored;
        // Held in stored before the read, so when the read throws, the next Load or TearDown still
        // frees the form.
        stored = new TStoredMaskEditsForm(nullptr);
        ReadStoredText(*stored, text);
        return dynamic_cast<TclMaskEdit*>(stored->FindComponent("MaskEdit1"));
    }

    TStoredMaskEditsForm* stored = nullptr;
};

TEST_F(MaskEditStoredDataTest, SettingsSurviveWritingAndReading)
{
    // The standard mask's text is the ten digits without its brackets and hyphen, while the hyphen
    // in 12-34 is part of the value itself.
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
        // Frees the edit too, as the form owns it; what is checked below can only have come from
        // the written text.
        delete form;
        TclMaskEdit* loaded = Load(written);
        ASSERT_NE(loaded, nullptr) << written;
        EXPECT_EQ(loaded->Properties()->MaskKind(), c.kind) << written;
        EXPECT_EQ(loaded->Properties()->EditMask(), c.mask) << written;
        EXPECT_TRUE(loaded->Properties()->IgnoreMaskBlank());
        // The mode must hold the mask as well, not just the property.
        EXPECT_EQ(loaded->Mode()->Mask(), c.mask);
        EXPECT_EQ(loaded->Text(), c.shown) << written;
    }
}

TEST_F(MaskEditStoredDataTest, DamagedMasksAndKindsAreErrorsOfTheirProperty)
{
    // In ab** the first star is Char3 and repeats b; the second, Char4, has nothing to repeat. A
    // number outside the kinds and an unknown name give the same message.
    const struct {
        std::string lines;
        std::string message;
    } cases[] = {
        {"    Properties.MaskKind = emkRegExpr\n    Properties.EditMask = 'ab**'\n",
         "Error reading MaskEdit1.Properties.EditMask: Regular expression errors:\r\n"
         "Line1, Char4: The '*' quantifier cannot be applied here"},
        {"    Properties.MaskKind = 99\n", "Error reading MaskEdit1.Properties.MaskKind: Invalid property value"},
        {"    Properties.MaskKind = emkWhatever\n", "Error reading MaskEdit1.Properties.MaskKind: Invalid property value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        try {
            Load(FormText(c.lines));
            // Reached only when Load did not throw; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error";
        } catch (const rtl::EReadError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // A sound mask loads after the three failed reads.
    TclMaskEdit* edit = Load(FormText("    Properties.MaskKind = emkRegExpr\n    Properties.EditMask = '\\d+'\n"));
    ASSERT_NE(edit, nullptr) << "the window itself loads";
    EXPECT_EQ(edit->Properties()->EditMask(), "\\d+");
}

}  // namespace
}  // namespace editorstest

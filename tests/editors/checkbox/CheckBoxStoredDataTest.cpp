// Check boxes as stored window data holds them: the state applied after the rest has loaded and without
// a change event, the caption older data keeps with the settings, values stored equal, damaged settings.


#include "tests/editors/StoredEditorFixture.h"

#include "editors/checkbox/clCheckBox.h"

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

// A form with a published change handler, as a window's stored data names one.
class TStoredCheckBoxForm : public gui::TForm {
public:
    using TForm::TForm;
    // The class information is built once, on the first call. Registering BoxChange under its name
    // is what lets the line "Properties.OnChange = BoxChange" in the stored data find the method.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TStoredCheckBoxForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<TStoredCheckBoxForm>(c).Method<&TStoredCheckBoxForm::BoxChange>("BoxChange");
        });
        return info;
    }
    // Without this override the form would report the inherited class, whose information does not
    // list BoxChange.
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    void BoxChange(classes::TObject*) { ++changes; }
    int changes = 0;
};

class CheckBoxStoredDataTest : public StoredEditorTest<TStoredCheckBoxForm, TclCheckBox> {
protected:
    // The name has to agree with the stored text and with the "Error reading CheckBox1." messages
    // expected below.
    CheckBoxStoredDataTest() : StoredEditorTest("CheckBox1") {}
};

TEST_F(CheckBoxStoredDataTest, TheStoredStateIsAppliedAfterTheRestWithoutAChange)
{
    // The values come after the state in the stored order; the state means the loaded values.
    TclCheckBox* box = Load(FormText("    Properties.ValueChecked = 'Y'\n"
                                     "    Properties.ValueUnchecked = 'N'\n"
                                     "    Properties.OnChange = BoxChange\n"
                                     "    State = cbsChecked\n"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->State(), cbsChecked);
    // Reading "Y" shows that the state was turned into a value after ValueChecked had loaded;
    // applied earlier, it would have given the default checked value.
    EXPECT_EQ(rtl::VarToStr(box->EditValue()), "Y");
    EXPECT_EQ(stored->changes, 0);
    const std::string written = WriteStoredText(*stored);
    EXPECT_NE(written.find("State = cbsChecked"), std::string::npos) << written;
    EXPECT_NE(written.find("Properties.ValueChecked = 'Y'"), std::string::npos) << written;
    // A real change must count. Without it the zero above could also mean that the handler was
    // never connected.
    box->SetChecked(false);
    EXPECT_EQ(stored->changes, 1) << "the handler is bound";
}

TEST_F(CheckBoxStoredDataTest, OlderDataKeepsTheCaptionWithTheSettingsAndItIsNeverWritten)
{
    TclCheckBox* box = Load(FormText("    Properties.Caption = '&Old caption'\n"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), "&Old caption");
    const std::string written = WriteStoredText(*stored);
    // This has to hold for the next search to mean anything, because "Caption = '&Old caption'" is
    // also the tail of a line that starts with Properties.Caption.
    EXPECT_EQ(written.find("Properties.Caption"), std::string::npos) << written;
    EXPECT_NE(written.find("Caption = '&Old caption'"), std::string::npos) << written;
}

TEST_F(CheckBoxStoredDataTest, ACheckedValueStoredEqualToTheUncheckedIsKeptAndReadsChecked)
{
    TclCheckBox* box = Load(FormText("    Properties.ValueChecked = 'X'\n"
                                     "    Properties.ValueUnchecked = 'X'\n"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(rtl::VarToStr(box->Properties()->ValueChecked()), "X");
    EXPECT_EQ(rtl::VarToStr(box->Properties()->ValueUnchecked()), "X");
    // The value fits both states, and checked wins. Set from code, a checked value equal to the
    // unchecked one is ignored; stored data may hold such a pair and must keep it.
    box->SetEditValue(rtl::Variant(std::string("X")));
    EXPECT_EQ(box->State(), cbsChecked);
}

TEST_F(CheckBoxStoredDataTest, GlyphCountsOfNoImageLoad)
{
    // The setting keeps the number as stored, however odd. Painting deals with it later: 0 and -2
    // give the classic box, 1000 draws nothing.
    for (const int count : {0, -2, 1000}) {
        TclCheckBox* box = Load(FormText("    Properties.GlyphCount = " + std::to_string(count) + "\n"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Properties()->GlyphCount(), count);
    }
}

TEST_F(CheckBoxStoredDataTest, OutOfRangeSettingsAreErrorsOfTheirPropertyAndTheRestOfTheWindowLoads)
{
    // Valid lines behind the damaged one, and a second box behind the first, show that reading
    // goes on both within the component and after it.
    const std::string after = "    Properties.GlyphCount = 4\n"
                              "    Caption = 'after'\n";
    const std::string secondBox = "  object CheckBox2: TclCheckBox\n"
                                  "    Top = 40\n"
                                  "    State = cbsChecked\n"
                                  "  end\n";
    // Covers numbers outside the enumeration on either side and names it does not have.
    const struct {
        std::string property, value;
    } cases[] = {
        {"Properties.NullStyle", "99"}, {"Properties.NullStyle", "-1"}, {"Properties.NullStyle", "nssWhatever"},
        {"State", "7"},                 {"State", "cbsMaybe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property + " = " + c.value);
        const std::string text = FormText("    " + c.property + " = " + c.value + "\n" + after, secondBox);
        // For the first case this gives "Error reading CheckBox1.Properties.NullStyle: Invalid
        // property value".
        const std::string message = "Error reading CheckBox1." + c.property + ": Invalid property value";
        TclCheckBox* box = LoadDamaged(text, message);
        ASSERT_NE(box, nullptr);
        // A refused value leaves the default in place, so both settings are checked whichever of
        // them was damaged.
        EXPECT_EQ(box->Properties()->NullStyle(), nssGrayedChecked);
        EXPECT_EQ(box->State(), cbsUnchecked);
        EXPECT_EQ(box->Properties()->GlyphCount(), 4) << "the properties after the damaged one load";
        EXPECT_EQ(box->Caption(), "after");
        // The cast gives null both for a missing component and for one of another class, so the
        // assertion below covers the two.
        auto* second = dynamic_cast<TclCheckBox*>(stored->FindComponent("CheckBox2"));
        ASSERT_NE(second, nullptr) << "the check box after it loads";
        EXPECT_EQ(second->State(), cbsChecked);
    }
}

}  // namespace
}  // namespace editorstest

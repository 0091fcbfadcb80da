// Check boxes as stored window data holds them: the state applied after the rest has loaded and without
// a change event, the caption older data keeps with the settings, values stored equal, damaged settings.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/StoredText.h"

#include "editors/clCheckBox.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace editorstest {
namespace {

using namespace editors;

// A form with a published change handler, as a window's stored data names one.
class TStoredCheckBoxForm : public gui::TForm {
public:
    using TForm::TForm;
    // The class info is a local static, built on the first call. Its method entry is what lets the
    // stored line "Properties.OnChange = BoxChange" be resolved from text to this method.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TStoredCheckBoxForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<TStoredCheckBoxForm>(c).Method<&TStoredCheckBoxForm::BoxChange>("BoxChange");
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // The handler does nothing but count, so a test can tell no call from one call.
    void BoxChange(classes::TObject*) { ++changes; }
    int changes = 0;
};

// The given lines land inside CheckBox1 just before its "end", so each needs four spaces of indent
// and its own line break. With an empty string the box has its position alone.
std::string FormText(const std::string& boxLines)
{
    return "object StoredCheckBoxForm: TStoredCheckBoxForm\n"
           "  object CheckBox1: TclCheckBox\n"
           "    Left = 10\n"
           "    Top = 10\n" +
           boxLines +
           "  end\n"
           "end\n";
}

class CheckBoxStoredDataTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // Registered after the base set-up and taken back before the base tear-down, so the class
        // is known to the registry for the length of one test.
        classes::RegisterClasses({&TStoredCheckBoxForm::StaticClass()});
    }
    void TearDown() override
    {
        // The form goes first, while its class is still registered and the base fixture still
        // stands.
        delete stored;
        stored = nullptr;
        classes::UnRegisterClass(TStoredCheckBoxForm::StaticClass());
        EditorsTest::TearDown();
    }
    // Each call frees the form of the call before, so a box returned earlier must not be used
    // after it. The result is null when there is no CheckBox1 or it is of another class.
    TclCheckBox* Load(const std::string& text)
    {
        delete stored;
        // Kept in the member before reading starts: if the reading throws, the half-loaded form is
        // still freed by the next Load or by TearDown.
        stored = new TStoredCheckBoxForm(nullptr);
        ReadStoredText(*stored, text);
        return dynamic_cast<TclCheckBox*>(stored->FindComponent("CheckBox1"));
    }

    // Made without an owner, so the fixture has to delete it.
    TStoredCheckBoxForm* stored = nullptr;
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
    // The value is 'Y' and not a default, which shows that the state was turned into a value with
    // the loaded ValueChecked.
    EXPECT_EQ(rtl::VarToStr(box->EditValue()), "Y");
    // Zero alone could also mean that no handler was bound; the count of one after SetChecked
    // below rules that out.
    EXPECT_EQ(stored->changes, 0);
    const std::string written = WriteStoredText(*stored);
    EXPECT_NE(written.find("State = cbsChecked"), std::string::npos) << written;
    EXPECT_NE(written.find("Properties.ValueChecked = 'Y'"), std::string::npos) << written;
    box->SetChecked(false);
    EXPECT_EQ(stored->changes, 1) << "the handler is bound";
}

TEST_F(CheckBoxStoredDataTest, OlderDataKeepsTheCaptionWithTheSettingsAndItIsNeverWritten)
{
    TclCheckBox* box = Load(FormText("    Properties.Caption = '&Old caption'\n"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), "&Old caption");
    const std::string written = WriteStoredText(*stored);
    // This must hold for the next check to mean anything: "Caption = '&Old caption'" is also the
    // tail of a "Properties.Caption" line and would be found there too.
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
    // "X" matches both values, so the result shows which one is preferred: the checked one.
    box->SetEditValue(rtl::Variant(std::string("X")));
    EXPECT_EQ(box->State(), cbsChecked);
}

TEST_F(CheckBoxStoredDataTest, GlyphCountsOfNoImageLoad)
{
    // Zero, a negative count and a large one are read back as stored, neither refused nor clamped,
    // with no glyph set in the data.
    for (const int count : {0, -2, 1000}) {
        TclCheckBox* box = Load(FormText("    Properties.GlyphCount = " + std::to_string(count) + "\n"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Properties()->GlyphCount(), count);
    }
}

TEST_F(CheckBoxStoredDataTest, OutOfRangeSettingsAreErrorsOfTheirProperty)
{
    const struct {
        std::string line, error;
    } cases[] = {
        {"    Properties.NullStyle = 99\n", "Error reading CheckBox1.Properties.NullStyle: Invalid property value"},
        {"    Properties.NullStyle = nssWhatever\n", "Error reading CheckBox1.Properties.NullStyle: Invalid property value"},
        {"    State = 7\n", "Error reading CheckBox1.State: Invalid property value"},
    };
    // The cases cover a number and a name that the setting does not know, and a number outside the
    // states. Each is loaded into a new form, so one failure leaves nothing for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            Load(FormText(c.line));
            // Reached only when Load did not throw. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error";
        } catch (const rtl::EReadError& error) {
            // The whole message is compared, so the component's name and the full property path
            // have to be in it.
            EXPECT_EQ(error.Message(), c.error);
        }
    }
    // The same form text with a known name loads, so the errors above come from the values and not
    // from the text around them.
    EXPECT_NE(Load(FormText("    Properties.NullStyle = nssInactive\n")), nullptr) << "the window itself loads";
}

}  // namespace
}  // namespace editorstest

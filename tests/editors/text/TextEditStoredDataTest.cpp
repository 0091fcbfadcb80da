// Text editors as stored window data holds them: their settings, the flag older data stores for an
// assigned display format, damaged values, and a long list of lookup items.


#include "tests/editors/StoredEditorFixture.h"

#include "editors/text/clTextEdit.h"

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

// Builds form text from property lines, loads it through the fixture and checks the editor that
// comes back. This form class is the window type the fixture is instantiated with, beside the
// editor type. Each test passes its lines through FormText to Load or LoadDamaged, which return
// the editor; the window itself is then reached through stored, so a load has to come first.
class TStoredTextEditsForm : public gui::TForm {
public:
    using TForm::TForm;
    static const classes::TClassInfo& StaticClass()
    {
        // Built on the first call and shared by later ones, so the returned reference stays valid.
        // The second argument links it under gui::TForm's class info.
        static const classes::TClassInfo info("TStoredTextEditsForm", &gui::TForm::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<TStoredTextEditsForm>{c}; });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

class TextEditStoredDataTest : public StoredEditorTest<TStoredTextEditsForm, TclTextEdit> {
protected:
    // The damaged-value test spells this name out in its expected error messages, so the two
    // change together.
    TextEditStoredDataTest() : StoredEditorTest("TextEdit1") {}
};

TEST_F(TextEditStoredDataTest, SettingsLoadAndTheDisplayFormatFlagIsReadButNeverWritten)
{
    // Running both values keeps a fixed default from passing the flag check below.
    for (const std::string flag : {"True", "False"}) {
        SCOPED_TRACE(flag);
        TclTextEdit* edit = Load(FormText("    Properties.CharCase = ecUpperCase\n"
                                          "    Properties.EchoMode = eemPassword\n"
                                          "    Properties.MaxLength = -5\n"
                                          "    Properties.IsDisplayFormatAssigned = " +
                                          flag +
                                          "\n"
                                          "    Properties.LookupItems.Strings = (\n"
                                          "      'one'\n"
                                          "      'two')\n"
                                          "    Text = 'abc'\n"));
        ASSERT_NE(edit, nullptr);
        TclTextEditProperties* properties = edit->Properties();
        EXPECT_EQ(properties->CharCase(), gui::ecUpperCase);
        EXPECT_EQ(properties->EchoMode(), eemPassword);
        EXPECT_EQ(properties->MaxLength(), 0) << "a negative length is no limit";
        EXPECT_EQ(properties->AssignedValues()->DisplayFormat(), flag == "True");
        ASSERT_EQ(properties->LookupItems()->Count(), 2);
        EXPECT_EQ(properties->LookupItems()->Strings(1), "two");
        // The stored text is lower case, so ABC shows that the case setting also applies to text
        // that comes from stored data.
        EXPECT_EQ(edit->Text(), "ABC");
        const std::string written = WriteStoredText(*stored);
        EXPECT_EQ(written.find("IsDisplayFormatAssigned"), std::string::npos) << written;
        // Finding a setting that must be written keeps the check above from passing on empty
        // output.
        EXPECT_NE(written.find("Properties.CharCase = ecUpperCase"), std::string::npos) << written;
    }
}

TEST_F(TextEditStoredDataTest, OutOfRangeSettingsAreErrorsOfTheirPropertyAndTheRestOfTheWindowLoads)
{
    const std::string after = "    Properties.MaxLength = 7\n"
                              "    Text = 'after'\n";
    const std::string secondEdit = "  object TextEdit2: TclTextEdit\n"
                                   "    Left = 10\n"
                                   "    Top = 40\n"
                                   "    Text = 'second'\n"
                                   "  end\n";
    for (const std::string property : {"CharCase", "EchoMode", "ImeMode"}) {
        // A number beyond each end of the enumerations and an unknown identifier: with three
        // properties, nine damaged loads.
        for (const std::string value : {"99", "-1", "ecSideways"}) {
            SCOPED_TRACE(property + " = " + value);
            const std::string text = FormText("    Properties." + property + " = " + value + "\n" + after, secondEdit);
            const std::string message = "Error reading TextEdit1.Properties." + property + ": Invalid property value";
            TclTextEdit* edit = LoadDamaged(text, message);
            ASSERT_NE(edit, nullptr);
            TclTextEditProperties* properties = edit->Properties();
            // The damaged property must keep its default, and the other two, absent from the text,
            // must not be disturbed.
            EXPECT_EQ(properties->CharCase(), gui::ecNormal);
            EXPECT_EQ(properties->EchoMode(), eemNormal);
            EXPECT_EQ(properties->ImeMode(), gui::imDontCare);
            EXPECT_EQ(properties->MaxLength(), 7) << "the properties after the damaged one load";
            EXPECT_EQ(edit->Text(), "after");
            // The cast gives null both for a missing component and for one of another class, so
            // one assertion covers both.
            auto* second = dynamic_cast<TclTextEdit*>(stored->FindComponent("TextEdit2"));
            ASSERT_NE(second, nullptr) << "the editor after it loads";
            EXPECT_EQ(second->Text(), "second");
        }
    }
    EXPECT_NE(Load(FormText("    Properties.CharCase = ecLowerCase\n")), nullptr) << "the window itself loads";
}

TEST_F(TextEditStoredDataTest, AHundredThousandLookupItemsLoadAndTheLastIsFound)
{
    constexpr int kCount = 100000;
    std::string lines = "    Properties.LookupItems.Strings = (\n";
    for (int i = 0; i < kCount; ++i) {
        // The last item also closes the list: i = 0 adds 'item0', i = 99999 adds 'item99999'
        // followed by the parenthesis.
        lines += "      'item" + std::to_string(i) + (i + 1 == kCount ? "')\n" : "'\n");
    }
    TclTextEdit* edit = Load(FormText(lines));
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->Properties()->LookupItems()->Count(), kCount);
    std::string text = "ITEM99999";
    std::string tail;
    // The search ignores case, selects the item and rewrites text in the item's own spelling,
    // which the next two checks rely on. No other item starts with item99999, so the match is
    // unique.
    EXPECT_TRUE(edit->LookupData()->LocatePrefix(text, tail, false));
    EXPECT_EQ(edit->ItemIndex(), kCount - 1);
    EXPECT_EQ(text, "item99999");
}

}  // namespace
}  // namespace editorstest

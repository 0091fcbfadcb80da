// The text editor's numeric branch, which only properties that hold numbers take: regrouping while
// typing, numbers the conversion refuses, and values outside the bounds.

#include "tests/editors/EditorsFixture.h"

#include "editors/text/clTextEdit.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace editorstest {
namespace {

using namespace editors;

// Drives a text editor whose properties report numeric values and thousand separators, so that
// typing, display conversion and bounds checks can be tested for numbers. The properties class
// reaches the editor through the class record its constructor hands to the base, and the fixture
// puts a new editor on a form for each test. One test types through the driver and reads the
// editor back; the others call the regrouping functions or the properties directly, without
// keystrokes.
class TNumericTextEditProperties : public TclCustomTextEditProperties {
public:
    using TclCustomTextEditProperties::TclCustomTextEditProperties;
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new TNumericTextEditProperties(owner)); }
    // Pairs the base's class identity with this class's own factory, so properties created from
    // the record carry the numeric overrides.
    static TclCustomEditPropertiesClass Class() { return {&TclCustomTextEditProperties::StaticClass(), &Create}; }
    bool HasNumericValue() const override { return true; }
    bool UsesThousandSeparators(bool) override { return true; }
};

class TNumericTextEdit : public TclCustomTextEdit {
public:
    explicit TNumericTextEdit(classes::TComponent* owner) : TclCustomTextEdit(owner, false, TNumericTextEditProperties::Class()) {}
};

class TextEditNumericTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 100);
        edit = new TNumericTextEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 21);
        driver.Pump();
    }

    TNumericTextEdit* edit = nullptr;
};

TEST_F(TextEditNumericTest, TypedDigitsAreRegroupedWithTheCaretAfterTheLastTyped)
{
    edit->SetFocus();
    driver.Pump();
    driver.TypeText("1234567");
    driver.Pump();
    EXPECT_EQ(edit->Text(), "1,234,567");
    // Seven digits plus two separators make nine: the caret counts the inserted commas too.
    EXPECT_EQ(edit->SelStart(), 9);
}

TEST_F(TextEditNumericTest, RegroupingKeepsBlanksExponentAndFraction)
{
    struct Case {
        std::string text;
        std::string regrouped;
    };
    // Separators already present are not kept: 12,34567 is taken as 1234567 and grouped afresh
    // from the right. Outer blanks, the fraction and the digits after E stay as given.
    for (const Case& c : {Case{"1234567", "1,234,567"}, Case{" 12,34567.891 ", " 1,234,567.891 "},
                          Case{"-1234E5678", "-1,234E5678"}, Case{"123", "123"}, Case{"", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(clRegroupNumericText(c.text), c.regrouped);
    }
    EXPECT_TRUE(clIsNumericText("1,234.5"));
    EXPECT_FALSE(clIsNumericText("12a"));
}

TEST_F(TextEditNumericTest, AValueThatIsNeitherNumberNorTextIsRefused)
{
    rtl::Variant shown;
    try {
        edit->Properties()->PrepareDisplayValue(rtl::VarArrayOf({rtl::Variant(1), rtl::Variant(2)}), shown, true);
        // Reached only if the call returns; without it, a missing exception would go unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const rtl::EConvertError& error) {
        EXPECT_EQ(error.Message(), "Could not convert to numeric value");
    }
    // Null is not refused like the array: it shows as empty text.
    edit->Properties()->PrepareDisplayValue(rtl::Variant::Null(), shown, true);
    EXPECT_EQ(rtl::VarToStr(shown), "");
}

TEST_F(TextEditNumericTest, AValueOutsideTheBoundsIsAnError)
{
    TclCustomTextEditProperties* properties = edit->Properties();
    properties->SetMinValue(0);
    properties->SetMaxValue(100);
    struct Case {
        int value;
        bool error;
    };
    for (const Case& c : {Case{150, true}, Case{-1, true}, Case{50, false}}) {
        SCOPED_TRACE(c.value);
        rtl::Variant value(c.value);
        // Fresh for each value, so the error of 150 or -1 cannot carry over to 50.
        std::string errorText;
        bool error = false;
        properties->ValidateDisplayValue(value, errorText, error, edit);
        EXPECT_EQ(error, c.error);
        if (c.error) {
            EXPECT_EQ(errorText, "Value out of bounds");
        }
    }
}

}  // namespace
}  // namespace editorstest

// Popup editors as stored window data holds them: the class and its settings registered, the lent control
// named by reference, the published defaults left unwritten, damaged settings.


#include "tests/editors/StoredEditorFixture.h"

#include "editors/base/clEditProperties.h"
#include "editors/dropdown/clPopupEdit.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// PopupEdit1 with editLines, beside Panel1 that it may name.
std::string PopupFormText(const std::string& editLines)
{
    // editLines is spliced into PopupEdit1's block right after Top, so each line in it must bring
    // its own indentation and newline; an empty string leaves that editor with its defaults.
    // PopupEdit2 comes last with a width of 300, which shows whether reading got past whatever
    // PopupEdit1 held.
    return "object StoredPopupForm: TForm\n"
           "  object Panel1: TPanel\n"
           "    Left = 200\n"
           "    Width = 160\n"
           "    Height = 90\n"
           "  end\n"
           "  object PopupEdit1: TclPopupEdit\n"
           "    Left = 10\n"
           "    Top = 10\n" +
           editLines +
           "  end\n"
           "  object PopupEdit2: TclPopupEdit\n"
           "    Top = 40\n"
           "    Properties.PopupWidth = 300\n"
           "  end\n"
           "end\n";
}

class PopupEditStoredDataTest : public StoredEditorTest<gui::TForm, TclPopupEdit> {
protected:
    // The name must match the object in PopupFormText whose settings the tests then check.
    PopupEditStoredDataTest() : StoredEditorTest("PopupEdit1") {}
};

TEST_F(PopupEditStoredDataTest, TheEditorAndItsSettingsAreRegisteredWithTheirDescription)
{
    // The addresses are compared, so the registry has to return the same class object, not merely
    // one with that name.
    EXPECT_EQ(classes::GetClass("TclPopupEdit"), &TclPopupEdit::StaticClass());
    controls::TclRegisteredClasses& registered = clGetRegisteredEditProperties();
    const int index = registered.IndexOf(TclPopupEditProperties::StaticClass());
    // An unregistered class would give a negative index, so the test stops here rather than ask
    // for the description at that index.
    ASSERT_GE(index, 0);
    EXPECT_EQ(registered.Descriptions(index), "PopupEdit|Represents an edit control with a dropdown list");
}

TEST_F(PopupEditStoredDataTest, TheLentControlIsNamedByReferenceAndDefaultsAreNotWritten)
{
    TclPopupEdit* edit = Load(PopupFormText("    Properties.PopupControl = Panel1\n"
                                       "    Properties.PopupMinWidth = 120\n"
                                       "    Properties.PopupAlignment = taRightJustify\n"));
    ASSERT_NE(edit, nullptr);
    TclPopupEditProperties* p = edit->Properties();
    // The text holds only the name Panel1; comparing pointers shows that it was resolved to the
    // component of this loaded form.
    EXPECT_EQ(p->PopupControl(), stored->FindComponent("Panel1"));
    EXPECT_EQ(p->PopupMinWidth(), 120);
    EXPECT_EQ(p->PopupAlignment(), gui::taRightJustify);
    // PopupEdit1's text names none of these four settings, so the values seen from here on are the
    // defaults.
    EXPECT_EQ(p->PopupWidth(), 250);
    EXPECT_EQ(p->PopupHeight(), 200);
    EXPECT_TRUE(p->ImmediatePopup());
    EXPECT_TRUE(p->PopupSizeable());

    const std::string written = WriteStoredText(*stored);
    // The whole form is written, so the search covers both editors. PopupWidth = 300 can come only
    // from PopupEdit2, since PopupEdit1 still has 250.
    EXPECT_NE(written.find("Properties.PopupControl = Panel1"), std::string::npos) << written;
    EXPECT_NE(written.find("Properties.PopupWidth = 300"), std::string::npos) << written;
    // A name must be missing from the text of both editors to pass. PopupWidth, PopupMinWidth and
    // PopupAlignment are not listed because the form does set them.
    for (const char* unwritten : {"PopupHeight", "PopupMinHeight", "ImmediatePopup", "ImmediateDropDown",
                                  "PopupSizeable", "PopupAutoSize"}) {
        EXPECT_EQ(written.find(unwritten), std::string::npos) << unwritten << " in\n" << written;
    }
    // The text is already written and the editor stays alive, so p remains valid while the control
    // it names goes away.
    delete stored->FindComponent("Panel1");
    EXPECT_EQ(p->PopupControl(), nullptr) << "a freed control is forgotten";
}

TEST_F(PopupEditStoredDataTest, OutOfRangeSettingsAreErrorsOfTheirPropertyAndTheRestOfTheWindowLoads)
{
    // The values cover a number above the range, a negative number and an unknown enum name, for
    // properties under both Properties and Style.
    const struct {
        std::string property, value;
    } cases[] = {
        {"Properties.PopupAlignment", "7"},
        {"Properties.PopupAlignment", "taSideways"},
        {"Properties.CharCase", "-1"},
        {"Style.PopupBorderStyle", "9"},
        {"Style.PopupBorderStyle", "epbsRound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property + " = " + c.value);
        // The damaged line goes first so that the two good lines after it prove that reading
        // resumes within the same object.
        const std::string text = PopupFormText("    " + c.property + " = " + c.value + "\n" +
                                          "    Properties.PopupControl = Panel1\n"
                                          "    Properties.PopupHeight = 150\n");
        // For the CharCase case this gives "Error reading PopupEdit1.Properties.CharCase: Invalid
        // property value".
        const std::string message = "Error reading PopupEdit1." + c.property + ": Invalid property value";
        TclPopupEdit* edit = LoadDamaged(text, message);
        ASSERT_NE(edit, nullptr);
        // Both defaults are checked in each case: the damaged property must keep its default, and
        // the other must not be disturbed.
        EXPECT_EQ(edit->Properties()->PopupAlignment(), gui::taLeftJustify);
        EXPECT_EQ(edit->EditStyle()->PopupBorderStyle(), epbsDefault);
        EXPECT_EQ(edit->Properties()->PopupHeight(), 150) << "the settings after the damaged one load";
        EXPECT_EQ(edit->Properties()->PopupControl(), stored->FindComponent("Panel1"));
        auto* second = dynamic_cast<TclPopupEdit*>(stored->FindComponent("PopupEdit2"));
        ASSERT_NE(second, nullptr) << "the editor after it loads";
        EXPECT_EQ(second->Properties()->PopupWidth(), 300);
    }
}

}  // namespace
}  // namespace editorstest

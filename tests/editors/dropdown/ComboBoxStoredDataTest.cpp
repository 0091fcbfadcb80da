// Combo boxes as stored window data holds them: the settings written and read back, row counts and item
// heights out of their range, and damaged list styles that lose nothing else.

#include "tests/editors/StoredEditorFixture.h"

#include "editors/dropdown/clComboBox.h"

#include "controls/graphics/clTextFitting.h"

#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// ComboBox1 with comboLines, then the window's other components.
std::string ComboFormText(const std::string& comboLines, const std::string& others = "")
{
    // The extra lines land after the items and before the combo's end, so a Text among them is
    // read when the items are already there. Both arguments have to bring their own indentation
    // and a line break at the end of each line, since they are pasted in as they are.
    return "object StoredComboForm: TForm\n"
           "  Left = 0\n"
           "  Top = 0\n"
           "  Width = 300\n"
           "  Height = 200\n"
           "  object ComboBox1: TclComboBox\n"
           "    Left = 10\n"
           "    Top = 10\n"
           "    Properties.Items.Strings = (\n"
           "      'apple'\n"
           "      'banana'\n"
           "      'cherry')\n" +
           comboLines +
           "  end\n" +
           others +
           "end\n";
}

// The name given to the base has to match the object name in ComboFormText, because it selects the
// component under test.
class ComboBoxStoredDataTest : public StoredEditorTest<gui::TForm, TclComboBox> {
protected:
    ComboBoxStoredDataTest() : StoredEditorTest("ComboBox1") {}
};

TEST_F(ComboBoxStoredDataTest, TheSettingsAreWrittenAndReadBackButNotTheItemIndex)
{
    TclComboBox* combo = Load(ComboFormText("    Properties.DropDownListStyle = lsFixedList\n"
                                       "    Properties.DropDownRows = 3\n"
                                       "    Properties.ItemHeight = 18\n"
                                       "    Properties.Revertable = True\n"
                                       "    Text = 'banana'\n"));
    ASSERT_NE(combo, nullptr);
    TclComboBoxProperties* p = combo->Properties();
    EXPECT_EQ(p->DropDownListStyle(), lsFixedList);
    EXPECT_EQ(p->DropDownRows(), 3);
    EXPECT_EQ(p->ItemHeight(), 18);
    EXPECT_TRUE(p->Revertable());
    EXPECT_EQ(p->LookupItems()->Count(), 3);
    // The stored text holds no index. It follows from the text: banana is the second of the three
    // items, so the index is 1.
    EXPECT_EQ(combo->ItemIndex(), 1);
    const std::string written = WriteStoredText(*stored);
    // The last item stands for the whole list here; finding it shows that the items were written
    // along with the settings.
    for (const char* line : {"Properties.DropDownListStyle = lsFixedList", "Properties.DropDownRows = 3",
                             "Properties.ItemHeight = 18", "Properties.Revertable = True", "'cherry'"}) {
        EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
    }
    // The search covers the whole written window, so the name may not turn up under any component
    // or as part of a longer property name.
    EXPECT_EQ(written.find("ItemIndex"), std::string::npos) << written;
}

TEST_F(ComboBoxStoredDataTest, RowCountsAndItemHeightsOutOfRange)
{
    for (const int rows : {0, -3}) {
        TclComboBox* combo = Load(ComboFormText("    Properties.DropDownRows = " + std::to_string(rows) + "\n"));
        ASSERT_NE(combo, nullptr);
        // The stored text sets the rows only once, so 8 is what the combo had before reading.
        // Neither 0 nor -3 is raised to the nearest usable count; the assignment has no effect.
        EXPECT_EQ(combo->Properties()->DropDownRows(), 8) << rows << " keeps the old value";
    }

    TclComboBox* combo = Load(ComboFormText("    Properties.ItemHeight = -5\n"));
    ASSERT_NE(combo, nullptr);
    // Unlike a row count, a negative height is kept as it was stored. It is only passed over when
    // the list works out its rows, as the check at the end shows.
    EXPECT_EQ(combo->Properties()->ItemHeight(), -5);
    // The window is shown and the list opened first, because the row height is asked of the list
    // itself.
    stored->Show();
    driver.Pump();
    combo->SwitchDropDown(true);
    driver.Pump();
    ASSERT_TRUE(combo->DroppedDown());
    TclComboBoxListBox* list = combo->ComboLookupData()->List();
    EXPECT_EQ(list->RowHeight(0), controls::clMeasureTextInFont(list->Font(), "Wg").cy) << "the text's height";
}

TEST_F(ComboBoxStoredDataTest, AMillionRowsOpenWithinTheWorkArea)
{
    // A known, small work area gives the popup fixed limits to be checked against below.
    SetWorkArea({0, 0, 640, 480});
    std::string items;
    for (int i = 0; i < 200; ++i) {
        // Each pass adds one quoted line. The last line break is cut off below so that the closing
        // parenthesis directly follows the last string.
        items += "      'item " + std::to_string(i) + "'\n";
    }
    TclComboBox* combo = Load(ComboFormText("    Properties.DropDownRows = 1000000\n",
                                       "  object ComboBox2: TclComboBox\n"
                                       "    Top = 40\n"
                                       "    Properties.DropDownRows = 1000000\n"
                                       "    Properties.Items.Strings = (\n" +
                                           items.substr(0, items.size() - 1) + ")\n"
                                                                                "  end\n"));
    ASSERT_NE(combo, nullptr);
    auto* many = dynamic_cast<TclComboBox*>(stored->FindComponent("ComboBox2"));
    ASSERT_NE(many, nullptr);
    // The setting keeps the full million; the limit applies to the opened window, not to the
    // stored number.
    EXPECT_EQ(many->Properties()->DropDownRows(), 1000000);
    stored->Show();
    driver.Pump();
    many->SwitchDropDown(true);
    driver.Pump();
    ASSERT_TRUE(many->DroppedDown());
    // The 200 items cannot all fit: even at 3 pixels a row they would need 600 of the 480
    // available. The popup therefore has to be cut to the work area, whatever the font's height.
    const win::RECT popup = many->PopupWindow()->BoundsRect();
    EXPECT_GE(popup.top, 0);
    EXPECT_LE(popup.bottom, 480);
    EXPECT_LE(popup.right, 640);
}

TEST_F(ComboBoxStoredDataTest, AnOutOfRangeListStyleIsAnErrorOfItsPropertyAndTheRestOfTheWindowLoads)
{
    // This line follows the damaged one inside the same combo and the second combo follows as a
    // component of its own, so the test sees whether reading goes on at both levels.
    const std::string after = "    Properties.DropDownRows = 4\n";
    const std::string secondCombo = "  object ComboBox2: TclComboBox\n"
                                    "    Top = 40\n"
                                    "    Properties.DropDownListStyle = lsFixedList\n"
                                    "  end\n";
    // Two numbers outside the list styles, one on either side, and a name that is none of them;
    // all three have to end in the same message.
    for (const std::string value : {"3", "-1", "lsWhatever"}) {
        SCOPED_TRACE(value);
        const std::string text = ComboFormText("    Properties.DropDownListStyle = " + value + "\n" + after, secondCombo);
        const std::string message = "Error reading ComboBox1.Properties.DropDownListStyle: Invalid property value";
        TclComboBox* combo = LoadDamaged(text, message);
        ASSERT_NE(combo, nullptr);
        // The damaged value leaves the style at lsEditList, which the second combo's lsFixedList
        // is distinct from, so the two checks cannot pass by the same default.
        EXPECT_EQ(combo->Properties()->DropDownListStyle(), lsEditList);
        EXPECT_EQ(combo->Properties()->DropDownRows(), 4) << "the properties after the damaged one load";
        auto* second = dynamic_cast<TclComboBox*>(stored->FindComponent("ComboBox2"));
        ASSERT_NE(second, nullptr) << "the combo box after it loads";
        EXPECT_EQ(second->Properties()->DropDownListStyle(), lsFixedList);
    }
}

}  // namespace
}  // namespace editorstest

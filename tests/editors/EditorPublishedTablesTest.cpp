// The editors' published tables: each lists exactly the entries, defaults and stored order that stored
// windows were written with before the tables shared their common groups, and a window holding every
// editor reads and writes back the same text.

#include "tests/editors/StoredEditorFixture.h"

#include "editors/checkbox/clCheckBox.h"
#include "editors/dropdown/clComboBox.h"
#include "editors/dropdown/clPopupEdit.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clTextEdit.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gui/core/Form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// An entry as "Name", "Name=default" or, with a stored predicate, "Name?" (both: "Name=default?").
std::string Entry(const classes::TPropInfo& p)
{
    // The name goes first and unadorned, so the inheritance test below can get it back by cutting
    // an entry at its first '=' or '?'.
    std::string entry = p.name;
    // What counts is whether a default is declared, not its value: a declared default of zero
    // still prints, as in "CharCase=0", while an entry without one stays a bare name, as "Items"
    // does. Flags and enumerations appear as their ordinals, so a flag that is on by default reads
    // "AutoSelect=1".
    if (p.defaultValue)
        entry += "=" + std::to_string(*p.defaultValue);
    // The predicate is only tested for presence and never called, since no object exists here to
    // ask. The mark comes after any default, which fixes the form "Name=default?" for an entry
    // with both.
    if (p.stored)
        entry += "?";
    return entry;
}

// With the default start this lists the whole table, inherited entries included. Given the
// parent's entry count, it lists only what the class adds at the end; a start at or past the end
// gives an empty list.
std::vector<std::string> Entries(const classes::TClassInfo& c, std::size_t from = 0)
{
    std::vector<std::string> entries;
    // Entries are taken by index and never sorted, because their order is part of what the tests
    // compare.
    for (std::size_t i = from; i < c.Properties().size(); ++i)
        entries.push_back(Entry(c.Properties()[i]));
    return entries;
}

// Whole lists are compared, so an entry that is missing, extra, moved, given another default, or
// that gains or loses its stored predicate fails the test.
TEST(EditorPublishedTablesTest, EachSettingsClassPublishesItsEntriesInTheirStoredOrder)
{
    // In each row the properties stand in alphabetical order and the events follow them, also
    // alphabetically. Classes that share a group can still differ in a default: ValidateOnEnter is
    // 0 for the text editor and 1 for the mask, combo and popup editors. The combo box has Items
    // and Sorted where the other text-like editors have LookupItems and LookupItemsSorted.
    const struct {
        const classes::TClassInfo* cls;
        std::vector<std::string> entries;
    } cases[] = {
        {&TclTextEditProperties::StaticClass(),
         {"Alignment?", "AssignedValues", "AutoSelect=1", "BeepOnError=0", "CharCase=0", "ClearKey=0", "EchoMode=0",
          "HideSelection=1", "ImeMode=3", "ImeName", "IncrementalSearch=1", "LookupItems", "LookupItemsSorted=0",
          "MaxLength?", "OEMConvert=0", "PasswordChar=0", "ReadOnly?", "UseLeftAlignmentOnEditing?",
          "ValidateOnEnter=0", "OnChange", "OnEditValueChanged", "OnNewLookupDisplayText", "OnValidate"}},
        {&TclMaskEditProperties::StaticClass(),
         {"Alignment?", "AlwaysShowBlanksAndLiterals=0", "AssignedValues", "AutoSelect=1", "BeepOnError=0",
          "CaseInsensitive=1", "CharCase=0", "ClearKey=0", "EchoMode=0", "EditMask", "HideSelection=1",
          "IgnoreMaskBlank=0", "ImeMode=3", "ImeName", "IncrementalSearch=1", "LookupItems", "LookupItemsSorted=0",
          "MaskKind=0", "MaxLength?", "OEMConvert=0", "PasswordChar=0", "ReadOnly?", "UseLeftAlignmentOnEditing?",
          "ValidateOnEnter=1", "OnChange", "OnEditValueChanged", "OnNewLookupDisplayText", "OnValidate"}},
        {&TclComboBoxProperties::StaticClass(),
         {"Alignment?", "AssignedValues", "AutoSelect=1", "BeepOnError=0", "ButtonGlyph", "CaseInsensitive=1",
          "CharCase=0", "ClearKey=0", "DropDownAutoWidth=1", "DropDownListStyle=1", "DropDownRows=8",
          "DropDownSizeable=0", "DropDownWidth=0", "EditMask", "HideSelection=1", "IgnoreMaskBlank=0", "ImeMode=3",
          "ImeName", "ImmediateDropDown=1", "ImmediatePost=0", "ImmediateUpdateText=0", "IncrementalSearch=1",
          "ItemHeight=0", "Items", "MaskKind=0", "MaxLength?", "OEMConvert=0", "PopupAlignment=0",
          "PostPopupValueOnTab=0", "ReadOnly?", "Revertable=0", "Sorted=0", "UseLeftAlignmentOnEditing?",
          "ValidateOnEnter=1", "OnChange", "OnCloseUp", "OnDrawItem", "OnEditValueChanged", "OnInitPopup",
          "OnMeasureItem", "OnNewLookupDisplayText", "OnPopup", "OnValidate"}},
        {&TclPopupEditProperties::StaticClass(),
         {"Alignment?", "AssignedValues", "AutoSelect=1", "BeepOnError=0", "ButtonGlyph", "CaseInsensitive=1",
          "CharCase=0", "ClearKey=0", "EchoMode=0", "EditMask", "HideSelection=1", "IgnoreMaskBlank=0", "ImeMode=3",
          "ImeName", "ImmediateDropDown=1", "ImmediatePopup=1", "IncrementalSearch=1", "LookupItems",
          "LookupItemsSorted=0", "MaskKind=0", "MaxLength?", "OEMConvert=0", "PasswordChar=0", "PopupAlignment=0",
          "PopupAutoSize=1", "PopupClientEdge=0", "PopupControl", "PopupHeight=200", "PopupMinHeight=100",
          "PopupMinWidth=100", "PopupSizeable=1", "PopupSysPanelStyle=0", "PopupWidth=250", "ReadOnly?",
          "UseLeftAlignmentOnEditing?", "ValidateOnEnter=1", "OnChange", "OnCloseQuery", "OnCloseUp",
          "OnEditValueChanged", "OnInitPopup", "OnPopup", "OnValidate"}},
        {&TclCheckBoxProperties::StaticClass(),
         {"Alignment?", "AllowGrayed=0", "AssignedValues", "ClearKey=0", "DisplayChecked?", "DisplayGrayed?",
          "DisplayUnchecked?", "FullFocusRect=0", "Glyph?", "GlyphCount=6", "ImmediatePost=0", "MultiLine=0",
          "NullStyle=2", "ReadOnly?", "UseAlignmentWhenInplace=0", "ValueChecked?", "ValueGrayed?", "ValueUnchecked?",
          "OnChange", "OnEditValueChanged", "OnValidate"}}
    };
    // A mismatch is reported without ending the loop, so one run shows every class that differs.
    // The class name is added because the lists themselves don't tell whose they are.
    for (const auto& c : cases)
        EXPECT_EQ(Entries(*c.cls), c.entries) << c.cls->Name();
}

// A class's table starts with its parent's entries and continues with its own. The two parts are
// checked separately, so the long inherited part needn't be spelled out here.
TEST(EditorPublishedTablesTest, EachEditorAddsItsOwnEntriesAfterThoseItInherits)
{
    // Shared by the text, mask and popup editors. The combo box needs a list of its own because
    // its ItemIndex falls between BeepOnEnter and Properties.
    const std::vector<std::string> textEditor{"AutoSize=1", "BeepOnEnter=1", "Properties", "Style", "StyleDisabled",
                                              "StyleFocused", "StyleHot", "Text", "OnMouseEnter", "OnMouseLeave"};
    const struct {
        const classes::TClassInfo* cls;
        std::vector<std::string> added;
        // Published again in its inherited place with a default of its own.
        std::vector<std::string> again;
    } cases[] = {
        {&TclTextEdit::StaticClass(), textEditor, {}},
        {&TclMaskEdit::StaticClass(), textEditor, {}},
        {&TclComboBox::StaticClass(),
         {"AutoSize=1", "BeepOnEnter=1", "ItemIndex?", "Properties", "Style", "StyleDisabled", "StyleFocused", "StyleHot",
          "Text", "OnMouseEnter", "OnMouseLeave"},
         {}},
        {&TclPopupEdit::StaticClass(), textEditor, {}},
        {&TclCheckBox::StaticClass(),
         {"AutoSize=1", "Caption", "Checked=0", "Properties", "State?", "Style", "StyleDisabled", "StyleFocused",
          "StyleHot", "Transparent=0", "OnMouseEnter", "OnMouseLeave"},
         {"ParentBackground=1"}},
    };
    for (const auto& c : cases) {
        // The parent is dereferenced unchecked, so a row may only name a class that has one.
        const classes::TClassInfo& parent = *c.cls->Parent();
        // The parent's count is also the index of the first added entry. For the text editor, the
        // ten entries of textEditor must fill the table from this index to its end.
        const std::size_t inherited = parent.Properties().size();
        EXPECT_EQ(Entries(*c.cls, inherited), c.added) << c.cls->Name();
        const std::vector<std::string> all = Entries(*c.cls);
        // The expectation starts as the parent's current table, so a change there carries over to
        // this check without an edit to the rows.
        std::vector<std::string> expected = Entries(parent);
        for (const std::string& entry : c.again) {
            // For "ParentBackground=1" the cut falls at index 16 and leaves "ParentBackground".
            // Entries listed in again carry a default, so there is an '=' to cut at.
            const std::string name = entry.substr(0, entry.find('='));
            for (std::string& place : expected) {
                // The parent's entry may have a default, a predicate, both or neither, hence the
                // cut at whichever sign comes first; with no sign the whole entry is the name.
                // Full names are compared, so "Style" would not match "StyleHot".
                if (place.substr(0, place.find_first_of("=?")) == name) {
                    // Overwriting in place keeps the position, which is the point of the check.
                    // The whole entry is replaced, so a '?' on the parent's entry is expected only
                    // if the row repeats it.
                    place = entry;
                }
            }
        }
        // Only the leading part is compared, as the added entries were checked above. The range
        // relies on the class having at least as many entries as its parent.
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + std::ptrdiff_t(inherited)), expected)
            << c.cls->Name() << " keeps its parent's entries in their places";
    }
}

// An editor of the window as the program writes it: placed, taking the window's font, a text editor's
// colour its own, its settings, then the width it sized itself to.
std::string StoredEditor(const std::string& object, int index, const std::string& settings, bool text = true)
{
    // The index sets both position and tab order: index 2 gives Top = 70 and TabOrder = 2. The
    // settings must bring their own four-space indent and line ends. The parentheses around the
    // choice on text are needed, since + binds tighter than ?: and the text built so far would
    // otherwise become the condition.
    return "  object " + object + "\n"
           "    Left = 10\n"
           "    Top = " + std::to_string(10 + 30 * index) + "\n" +
           (text ? "    Color = clWindow\n"
                   "    ParentColor = False\n"
                 : "") +
           "    TabOrder = " + std::to_string(index) + "\n" +
           settings +
           "    Width = 121\n"
           "  end\n";
}

// As the program wrote it: every editor with settings of its shared groups and of its own, the text
// editor's and the mask editor's ValidateOnEnter each against the other's default.
std::string EveryEditorWindow()
{
    // The text must be exactly what the writer produces, so a setting added here belongs at its
    // published place within its object, and its value should differ from the default.
    // DropDownRows is 3 against 8, PopupHeight 150 against 200, GlyphCount 4 against 6. Indexes 0
    // to 4 follow the order of the objects. The combo box is a fixed list, so its Text is one of
    // its Items.
    return "object StoredEditorsForm: TForm\n"
           "  Left = 0\n"
           "  Top = 0\n"
           "  Width = 400\n"
           "  Height = 300\n"
           "  Color = clBtnFace\n"
           "  Font.Charset = DEFAULT_CHARSET\n"
           "  Font.Color = clWindowText\n"
           "  Font.Height = -11\n"
           "  Font.Name = 'MS Sans Serif'\n"
           "  Font.Style = []\n"
           "  OldCreateOrder = False\n"
           "  PixelsPerInch = 96\n"
           "  TextHeight = 13\n" +
           StoredEditor("TextEdit1: TclTextEdit", 0,
                        "    BeepOnEnter = False\n"
                        "    Properties.Alignment.Horz = taRightJustify\n"
                        "    Properties.AssignedValues.ReadOnly = True\n"
                        "    Properties.AutoSelect = False\n"
                        "    Properties.CharCase = ecUpperCase\n"
                        "    Properties.EchoMode = eemPassword\n"
                        "    Properties.LookupItems.Strings = (\n"
                        "      'one'\n"
                        "      'two')\n"
                        "    Properties.MaxLength = 12\n"
                        "    Properties.ReadOnly = True\n"
                        "    Properties.ValidateOnEnter = True\n"
                        "    Text = 'ONE'\n") +
           StoredEditor("MaskEdit1: TclMaskEdit", 1,
                        "    Properties.AlwaysShowBlanksAndLiterals = True\n"
                        "    Properties.BeepOnError = True\n"
                        "    Properties.CaseInsensitive = False\n"
                        "    Properties.EditMask = '000;1;_'\n"
                        "    Properties.HideSelection = False\n"
                        "    Properties.IgnoreMaskBlank = True\n"
                        "    Properties.ValidateOnEnter = False\n"
                        "    Text = '123'\n") +
           StoredEditor("ComboBox1: TclComboBox", 2,
                        "    Properties.DropDownListStyle = lsFixedList\n"
                        "    Properties.DropDownRows = 3\n"
                        "    Properties.ImmediateDropDown = False\n"
                        "    Properties.IncrementalSearch = False\n"
                        "    Properties.Items.Strings = (\n"
                        "      'apple'\n"
                        "      'banana')\n"
                        "    Properties.PopupAlignment = taRightJustify\n"
                        "    Properties.Revertable = True\n"
                        "    Properties.Sorted = True\n"
                        "    Text = 'banana'\n") +
           StoredEditor("PopupEdit1: TclPopupEdit", 3,
                        "    Properties.ImmediatePopup = False\n"
                        "    Properties.MaskKind = emkRegExpr\n"
                        "    Properties.OEMConvert = True\n"
                        "    Properties.PopupHeight = 150\n"
                        "    Properties.PopupSizeable = False\n"
                        "    Properties.PopupWidth = 300\n"
                        "    Text = 'x'\n") +
           StoredEditor("CheckBox1: TclCheckBox", 4,
                        "    Caption = 'Agree'\n"
                        "    Properties.AllowGrayed = True\n"
                        "    Properties.AssignedValues.ReadOnly = True\n"
                        "    Properties.ClearKey = 46\n"
                        "    Properties.GlyphCount = 4\n"
                        "    Properties.ReadOnly = True\n"
                        "    State = cbsGrayed\n",
                        false) +
           "end\n";
}

class EditorsStoredWindowTest : public StoredEditorTest<gui::TForm, TclTextEdit> {
protected:
    // This is the name of the TclTextEdit in EveryEditorWindow, the class given as the second
    // template argument; the two must be changed together.
    EditorsStoredWindowTest() : StoredEditorTest("TextEdit1") {}
};

TEST_F(EditorsStoredWindowTest, AWindowOfEveryEditorReadsAndWritesBackTheSameText)
{
    const std::string window = EveryEditorWindow();
    // A failed load ends the test here, before the window is written.
    ASSERT_NE(Load(window), nullptr);
    // The window is written whole, so all five editors are compared although the fixture names
    // just one. Comparing text also catches a changed order or a default value written out, which
    // a comparison of values would miss.
    EXPECT_EQ(WriteStoredText(*stored), window);
}

}  // namespace
}  // namespace editorstest

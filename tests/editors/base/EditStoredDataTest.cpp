// Editors as stored window data holds them: buttons, styles, a style controller and a repository.
// Damaged values are errors of their property that leave nothing of the window behind; odd but valid
// ones (a negative width, two default buttons, ten thousand buttons) load as the buttons' rules say.

#include "tests/editors/StoredText.h"
#include "tests/editors/TestEditor.h"

#include "editors/base/clEditRepository.h"
#include "editors/base/clEditStyles.h"
#include "editors/base/clEditViewInfo.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"

#include <string>
#include <tuple>

namespace editorstest {
namespace {

using namespace editors;

// Builds the text of a stored window, reads it into a new form and checks either the loaded
// components or the error that reading raised. EditsText joins the fixed parts with the lines a
// test adds, Load turns the text into a form held by the fixture, and Edit finds the editor on it.
// Writing the form back to text shows which values are stored and under which names. The classes
// named in the text must be registered before loading, which the fixture does for the test
// classes, and the form is deleted before they are unregistered.
class TStoredEditsForm : public gui::TForm {
public:
    using TForm::TForm;
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TStoredEditsForm", &gui::TForm::StaticClass(),
                                              [](classes::TClassInfo& c) { classes::ClassBuilder<TStoredEditsForm>{c}; });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

// Two items of a collection without its opening bracket: EditsText writes the \"<\" and the last
// item here closes it with \">\". Button text passed in its place has to end the same way.
const std::string kButtons = "      item\n"
                             "        Kind = bkEllipsis\n"
                             "      end\n"
                             "      item\n"
                             "        Caption = '&Go'\n"
                             "        Kind = bkText\n"
                             "      end>\n";

// The window's text with buttons and extra lines for the editor, the controller and the repository.
std::string EditsText(const std::string& buttons = kButtons, const std::string& editLines = {},
                      const std::string& controllerLines = {}, const std::string& repositoryLines = {})
{
    // Extra lines are inserted as they are, so they must bring their own indentation and line end.
    // The controller and the editor get different button styles, btsFlat and bts3D, which lets a
    // test see that neither overwrote the other.
    return "object StoredEditsForm: TStoredEditsForm\n"
           "  object EditStyleController1: TclEditStyleController\n"
           "    Style.ButtonStyle = btsFlat\n" +
           controllerLines +
           "  end\n"
           "  object EditRepository1: TclEditRepository\n"
           "    object Item1: TTestRepositoryItem\n"
           "    end\n"
           "    object Item2: TclEditRepositoryItem\n"
           "    end\n" +
           repositoryLines +
           "  end\n"
           "  object Edit1: TTestEdit\n"
           "    Left = 10\n"
           "    Top = 10\n"
           "    Width = 161\n"
           "    Height = 21\n"
           "    Properties.Buttons = <\n" +
           buttons + editLines +
           "    Style.ButtonStyle = bts3D\n"
           "  end\n"
           "end\n";
}

class EditStoredDataTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // The text names its classes as plain words, and the reader can create just those it finds
        // registered under that name.
        classes::RegisterClasses({&TStoredEditsForm::StaticClass(), &TTestEdit::StaticClass(),
                                  &TTestRepositoryItem::StaticClass()});
    }
    void TearDown() override
    {
        // The form and its components go while their classes are still registered. The classes
        // then leave in the reverse order of their registration.
        delete stored;
        stored = nullptr;
        classes::UnRegisterClass(TTestRepositoryItem::StaticClass());
        classes::UnRegisterClass(TTestEdit::StaticClass());
        classes::UnRegisterClass(TStoredEditsForm::StaticClass());
        EditorsTest::TearDown();
    }
    // Replaces the form of an earlier call, so pointers into that form end here. The new form is
    // stored before reading starts: if reading throws, the member still points to the form, the
    // test can look at what is left on it, and TearDown frees it.
    TStoredEditsForm* Load(const std::string& text)
    {
        delete stored;
        stored = new TStoredEditsForm(nullptr);
        ReadStoredText(*stored, text);
        return stored;
    }
    // Answers null when the editor is missing or of another class, so tests check it before use. A
    // form must have been loaded, as the member is followed without a test.
    TTestEdit* Edit() const { return dynamic_cast<TTestEdit*>(stored->FindComponent("Edit1")); }

    // Owned by the fixture and null until the first Load; deleting a null pointer does nothing, so
    // a test that loads nothing is torn down in the same way.
    TStoredEditsForm* stored = nullptr;
};

TEST_F(EditStoredDataTest, TheWindowLoadsAndWritesBackItsEditors)
{
    const std::string text = EditsText();
    Load(text);
    ASSERT_NE(Edit(), nullptr);
    TclEditButtons* buttons = Edit()->Properties()->Buttons();
    ASSERT_EQ(buttons->Count(), 2);
    EXPECT_EQ(buttons->Items(0)->Kind(), bkEllipsis);
    EXPECT_EQ(buttons->Items(1)->VisibleCaption(), "Go");
    EXPECT_EQ(Edit()->EditStyle()->ButtonStyle(), bts3D);
    auto* controller = dynamic_cast<TclEditStyleController*>(stored->FindComponent("EditStyleController1"));
    ASSERT_NE(controller, nullptr);
    // Read back from the same text as the editor's bts3D: the editor keeps its own value, and the
    // controller keeps its btsFlat.
    EXPECT_EQ(controller->Style()->ButtonStyle(), btsFlat);
    const std::string written = WriteStoredText(*stored);
    EXPECT_NE(written.find("Properties.Buttons = <"), std::string::npos) << written;
    EXPECT_NE(written.find("Caption = '&Go'"), std::string::npos) << written;
    // The size is the editor's own stored data: the width once, the height not at all while it sizes itself.
    const std::size_t width = written.find("Width = 161\n");
    EXPECT_NE(width, std::string::npos) << written;
    EXPECT_EQ(written.find("Width = 161\n", width + 1), std::string::npos) << written;
    // The missing height holds under this condition alone, so it is made certain before the text
    // is searched.
    ASSERT_TRUE(Edit()->AutoSize());
    EXPECT_EQ(written.find("Height = 21\n"), std::string::npos) << written;
}

// An edit style's border styles go by the edit names; data written under the container's names reads the
// same and is written back under the edit names.
TEST_F(EditStoredDataTest, EditBorderStylesReadBothNamesAndWriteTheirOwn)
{
    // Each entry gives the name in the text, the value it must read as and the name expected when
    // written. The second pairs cbsThick with ebsThick, so a name that was merely passed through
    // would fail.
    for (const auto& [name, value, written] :
         {std::tuple{"ebsThick", ebsThick, "ebsThick"}, std::tuple{"cbsThick", ebsThick, "ebsThick"},
          std::tuple{"cbsOffice11", ebsOffice11, "ebsOffice11"}}) {
        SCOPED_TRACE(name);
        Load(EditsText(kButtons, std::string("    Style.BorderStyle = ") + name + "\n"));
        ASSERT_NE(Edit(), nullptr);
        EXPECT_EQ(Edit()->EditStyle()->BorderStyle(), value);
        const std::string text = WriteStoredText(*stored);
        // The line break belongs to the search text, so a longer name that starts in the same way
        // would not match.
        EXPECT_NE(text.find(std::string("Style.BorderStyle = ") + written + "\n"), std::string::npos) << text;
    }
}

TEST_F(EditStoredDataTest, OutOfRangeValuesAndUnfitItemsAreErrorsOfTheirPropertyAndLeaveNothingBehind)
{
    struct Case {
        std::string text;
        std::string message;
    };
    // A whole button list with a single item, used in place of the default one.
    const std::string kindOf99 = "      item\n        Kind = 99\n      end>\n";
    // Each message names the component and the full path of the property. A fault inside a button
    // is reported twice over: the error for Kind is wrapped in the one for the Buttons collection
    // that holds it.
    const Case cases[] = {
        {EditsText(kindOf99), "Error reading Edit1.Properties.Buttons: Error reading Edit1.Kind: Invalid property value"},
        {EditsText(kButtons, "    Style.ButtonStyle = 99\n"), "Error reading Edit1.Style.ButtonStyle: Invalid property value"},
        {EditsText(kButtons, {}, "    Style.BorderStyle = 99\n"),
         "Error reading EditStyleController1.Style.BorderStyle: Invalid property value"},
        {EditsText(kButtons, {}, "    StyleHot.GradientDirection = 99\n"),
         "Error reading EditStyleController1.StyleHot.GradientDirection: Invalid property value"},
        {EditsText(kButtons, {}, "    Style.PopupBorderStyle = 99\n"),
         "Error reading EditStyleController1.Style.PopupBorderStyle: Invalid property value"},
        {EditsText(kButtons, "    RepositoryItem = Item2\n"),
         "Error reading Edit1.RepositoryItem: The repository item is not acceptable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            Load(c.text);
            // Reached when loading succeeds. It records a failure without ending the test, so the
            // checks below and the other cases still run.
            ADD_FAILURE() << "no error";
        } catch (const rtl::EReadError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        // The form itself is still there, because Load keeps it even when reading throws; what
        // must be gone are the components that had been created before the error.
        EXPECT_EQ(stored->ComponentCount(), 0) << "nothing of the window is left";
        // An editor listens to the default style controller, so one that was left over would still
        // be counted here.
        EXPECT_EQ(clDefaultEditStyleController()->ListenerCount(), 0) << "no editor outlives a refused window";
    }
    // The window itself still loads, with the item that fits.
    Load(EditsText(kButtons, "    RepositoryItem = Item1\n"));
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->RepositoryItem(), stored->FindComponent("Item1"));
}

TEST_F(EditStoredDataTest, AnItemUnderAParentThatIsNoRepositoryIsAnErrorNamingThem)
{
    const std::string stray = "  object Panel1: TPanel\n"
                              "    object Stray: TTestRepositoryItem\n"
                              "    end\n"
                              "  end\n";
    std::string text = EditsText();
    // The last \"end\" line closes the form itself, so inserting before it makes the panel a child
    // of the form, with the stray item inside the panel.
    text.insert(text.rfind("end\n"), stray);
    try {
        Load(text);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& error) {
        // Just the two names are looked for, so the wording of the message is free to change as
        // long as it says which item and which parent are meant.
        EXPECT_NE(error.Message().find("Stray"), std::string::npos) << error.Message();
        EXPECT_NE(error.Message().find("Panel1"), std::string::npos) << error.Message();
    }
    EXPECT_EQ(stored->ComponentCount(), 0);
}

TEST_F(EditStoredDataTest, ANegativeWidthStaysAndTheLastOfTwoDefaultsIsTheDefault)
{
    // Both items ask to be the default. They are read in order, so the second takes the mark from
    // the first, just as it does when the setters are called by hand.
    const std::string buttons = "      item\n"
                                "        Default = True\n"
                                "        Width = -5\n"
                                "      end\n"
                                "      item\n"
                                "        Default = True\n"
                                "        Kind = bkEllipsis\n"
                                "      end>\n";
    Load(EditsText(buttons));
    ASSERT_NE(Edit(), nullptr);
    TclEditButtons* read = Edit()->Properties()->Buttons();
    EXPECT_EQ(read->Items(0)->Width(), -5);
    EXPECT_FALSE(read->Items(0)->Default());
    EXPECT_EQ(read->DefaultIndex(), 1);
    const std::string written = WriteStoredText(*stored);
    EXPECT_NE(written.find("Width = -5"), std::string::npos) << "the negative width is written back";
    // The first and the last match are at the same place, so the text does not occur twice.
    EXPECT_EQ(written.find("Default = True"), written.rfind("Default = True")) << "one default";
}

// Ten thousand stored buttons: those that fit are laid out side by side, the rest get nothing.
TEST_F(EditStoredDataTest, TenThousandButtonsLayOutAndTheLaterOnesAreEmpty)
{
    const int kCount = 10000;
    std::string buttons;
    for (int i = 0; i < kCount; ++i) {
        buttons += "      item\n        Kind = bkEllipsis\n      end\n";
    }
    // The text ends in \"end\" and a line break. That last character is overwritten with \">\" to
    // close the collection, and the next line adds the break again.
    buttons.back() = '>';
    buttons += "\n";
    Load(EditsText(buttons));
    ASSERT_NE(Edit(), nullptr);
    // The base editor has no text: auto-sized it would be its frame alone, with no room for buttons.
    Edit()->SetAutoSize(false);
    // Comes after automatic sizing is switched off, or the editor would set the height again
    // itself.
    Edit()->SetHeight(21);
    stored->Show();
    driver.Pump();
    const TclCustomEditViewInfo* info = Edit()->EditViewInfo();
    // Buttons without room still have an entry, so the count equals the number stored and an index
    // means the same button in both lists.
    ASSERT_EQ(info->buttons.size(), std::size_t(kCount));
    const win::RECT client = info->bounds;
    int shown = 0;
    for (const std::unique_ptr<TclEditButtonViewInfo>& button : info->buttons) {
        const win::RECT& visible = button->visibleBounds;
        // An empty visible rectangle marks a button that found no room. Its position means
        // nothing, so it is left out of the range checks.
        if (win::IsRectEmpty(&visible)) {
            continue;
        }
        ++shown;
        EXPECT_GE(visible.left, client.left);
        EXPECT_LE(visible.right, client.right);
    }
    EXPECT_GT(shown, 0);
    // The editor is 161 pixels wide, so 20 buttons side by side would have to be about 8 pixels
    // each.
    EXPECT_LT(shown, 20) << "no more than the editor's width holds";
    // The buttons are laid out from the last one inwards: the first ones find no room.
    EXPECT_FALSE(win::IsRectEmpty(&info->buttons.back()->visibleBounds));
    EXPECT_TRUE(win::IsRectEmpty(&info->buttons.front()->visibleBounds));
}

}  // namespace
}  // namespace editorstest

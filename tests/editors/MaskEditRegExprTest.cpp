// The regular-expression masks as a user types: refused characters beep and change nothing, the text
// right of the caret stays while it still fits, pasted text keeps what the expression takes, and the
// extended mode types and removes the characters the expression forces.

#include "tests/editors/MaskEditFixture.h"
#include "tests/support/DialogLog.h"

#include "editors/clFormats.h"

#include "platform/gui/core/Clipboard.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace editorstest {
namespace {

using editors::emkRegExpr;
using editors::emkRegExprEx;

TEST_F(MaskEditTest, RegExprRefusesWithABeepAndKeepsATailThatStillFits)
{
    UseMask(emkRegExpr, "\\d+");
    Props()->SetBeepOnError(true);
    Focus();
    Type("123");
    // Counted after the accepted digits, so the difference below belongs to the "a" alone.
    const int beeps = testsupport::BeepCount();
    Type("a");
    EXPECT_EQ(edit->Text(), "123");
    EXPECT_EQ(testsupport::BeepCount(), beeps + 1);
    // The caret goes between 2 and 3, and Backspace takes the 2. The tail "3" still fits after
    // "1", so it stays and the caret ends at 1.
    Press(win::VK_LEFT);
    Press(win::VK_BACK);
    EXPECT_EQ(edit->Text(), "13");
    EXPECT_EQ(edit->SelStart(), 1);
    Press(win::VK_DELETE);
    EXPECT_EQ(edit->Text(), "1");
}

TEST_F(MaskEditTest, RegExprDropsTheTailThatNoLongerFits)
{
    UseMask(emkRegExpr, "a\\d|b");
    Focus();
    // Takes the first branch. Deleting the "a" leaves a "1" that neither branch can start with, so
    // it goes too.
    Type("a1");
    Press(win::VK_HOME);
    Press(win::VK_DELETE);
    EXPECT_EQ(edit->Text(), "") << "\"1\" alone is no prefix the expression takes";
    // The second branch is complete after "b", so the "1" that follows is refused.
    Type("b");
    Type("1");
    EXPECT_EQ(edit->Text(), "b");
}

TEST_F(MaskEditTest, PastingKeepsWhatTheExpressionTakes)
{
    UseMask(emkRegExpr, "\\d+");
    Focus();
    // The "a" is skipped without ending the paste, so the 3 behind it still arrives.
    gui::Clipboard()->SetAsText("12a3");
    Press('V', {win::VK_CONTROL});
    EXPECT_EQ(edit->Text(), "123");
    Type("4");
    EXPECT_EQ(edit->Text(), "1234") << "the mode follows the pasted text";
}

TEST_F(MaskEditTest, ExtendedModeTypesAndRemovesForcedCharacters)
{
    UseMask(emkRegExprEx, "\\d\\d-\\d\\d");
    Focus();
    Type("1");
    EXPECT_EQ(edit->Text(), "1");
    // After the second digit only "-" can follow, so it is typed along and the caret lands behind
    // it. After the first digit there was still a choice, so nothing was added.
    Type("2");
    EXPECT_EQ(edit->Text(), "12-");
    EXPECT_EQ(edit->SelStart(), 3);
    Press(win::VK_LEFT);
    EXPECT_EQ(edit->SelStart(), 1) << "Left jumps over the forced separator";
    Press(win::VK_END);
    // One Backspace removes the hyphen and the 2 together, since "12" would force the hyphen
    // again.
    Press(win::VK_BACK);
    EXPECT_EQ(edit->Text(), "1");
    Type("2");
    Type("34");
    EXPECT_EQ(edit->Text(), "12-34");
}

TEST_F(MaskEditTest, ExtendedModeStartsWithTheForcedText)
{
    UseMask(emkRegExprEx, "'ID'\\d\\d");
    EXPECT_EQ(Props()->BlankText(), "ID");
    // The forced text alone counts as complete although both digits are missing; once a digit is
    // there, the second is needed as well.
    EXPECT_TRUE(edit->Mode()->IsTextComplete("ID"));
    EXPECT_FALSE(edit->Mode()->IsTextComplete("ID1"));
    EXPECT_TRUE(edit->Mode()->IsTextComplete("ID12"));
    Focus();
    EXPECT_EQ(edit->Text(), "ID");
    Press(win::VK_END);
    Type("12");
    EXPECT_EQ(edit->Text(), "ID12");
}

TEST_F(MaskEditTest, TheFormatControllersDateMaskTakesDatesAndWords)
{
    // Set before the controller is made and asked for its mask, so the outcome does not hang on
    // the machine's own locale.
    rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
    editors::TclFormatController controller;
    UseMask(emkRegExpr, controller.RegExprDateEditMask());
    Props()->SetBeepOnError(true);
    Focus();
    const struct {
        const char* typed;
        const char* text;
        bool beeps;
    } cases[] = {{"2/10/2008", "2/10/2008", false}, {"today+3", "today+3", false}, {"2/x", "2/", true}};
    for (const auto& c : cases) {
        edit->SelectAll();
        Press(win::VK_DELETE);
        // Taken after the field is emptied, so only the typing counts. In "2/x" the "2/" is
        // accepted and the "x" beeps.
        const int beeps = testsupport::BeepCount();
        Type(c.typed);
        EXPECT_EQ(edit->Text(), c.text) << c.typed;
        EXPECT_EQ(testsupport::BeepCount() > beeps, c.beeps) << c.typed;
    }
    // The checks above are EXPECTs, so a failed one still gets here and the fixed locale does not
    // leak into later tests.
    rtl::SetLocaleSource(nullptr);
}

TEST_F(MaskEditTest, WhateverAKeyDoesTheTextStaysAPrefixTheExpressionTakes)
{
    const struct {
        editors::TclEditMaskKind kind;
        const char* mask;
        std::function<void()> keys;
        const char* text;
    } cases[] = {
        // Forced characters are not deleted one by one.
        {emkRegExprEx, "'ABC'", [&] { Press(win::VK_HOME); Press(win::VK_RIGHT); Press(win::VK_DELETE); }, "ABC"},
        // The inner edit cuts by itself on Shift+Delete; the masked cut keeps the rest matching.
        {emkRegExpr, "a\\d", [&] { Type("a1"); Press(win::VK_HOME); Press(win::VK_RIGHT, {win::VK_SHIFT});
                                     // Shift+Right selects the "a". Cutting it would leave "1",
                                     // which the expression cannot start with, so the text ends
                                     // empty.
                                     Press(win::VK_DELETE, {win::VK_SHIFT}); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        UseMask(c.kind, c.mask);
        // Clears what the row before left, under the new mask and before the editor is entered.
        edit->SetEditValue(rtl::Variant::Null());
        Focus();
        c.keys();
        EXPECT_EQ(edit->Text(), c.text);
        // Leaves the editor so that the next row enters it afresh with its own mask.
        Leave();
    }
}

}  // namespace
}  // namespace editorstest

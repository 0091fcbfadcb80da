// The picture mask as a user types into it: the caret as a one-character selection, literals skipped,
// refused characters dropped, the stored value and validation.

#include "tests/editors/mask/MaskEditFixture.h"
#include "tests/support/DialogLog.h"

#include "platform/services/DialogService.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace editorstest {
namespace {

using editors::emkStandard;

// Zero-based, the literals stand at 0, 4, 5 and 9, so typed characters go to 1-3, 6-8 and 10-13. A
// caret at 14 is past the end, where no character is left to select.
constexpr const char* kPhone = "(999) 000-0000";

TEST_F(MaskEditTest, TypingOverThePictureMovesOverLiterals)
{
    UseMask(emkStandard, kPhone);
    Focus();
    // Taken before the first step, so the check at the end compares against this count and not
    // against zero.
    const int beeps = testsupport::BeepCount();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string text;
        int selStart;
        int selLength;
    };
    // The rows form one session: each starts from the text and caret the row before it left, so
    // they can't be reordered or run singly. The digit typed at 3 fills the last place of the
    // first group, and the caret then jumps over ")" and the space to 6. Backspace takes the same
    // way back to 3 and blanks that place.
    const std::vector<Step> steps = {
        {"Home", [&] { Press(win::VK_HOME); }, "(___) ___-____", 1, 1},
        {"Right", [&] { Press(win::VK_RIGHT); }, "(___) ___-____", 2, 1},
        {"Right", [&] { Press(win::VK_RIGHT); }, "(___) ___-____", 3, 1},
        {"digit at 3", [&] { Type("7"); }, "(__7) ___-____", 6, 1},
        {"Backspace at 6", [&] { Press(win::VK_BACK); }, "(___) ___-____", 3, 1},
        {"letter refused", [&] { Type("x"); }, "(___) ___-____", 3, 1},
        {"Left", [&] { Press(win::VK_LEFT); }, "(___) ___-____", 2, 1},
        {"End", [&] { Press(win::VK_END); }, "(___) ___-____", 14, 0},
        {"Left from the end", [&] { Press(win::VK_LEFT); }, "(___) ___-____", 13, 1},
        {"Home again", [&] { Press(win::VK_HOME); }, "(___) ___-____", 1, 1},
        {"ten digits", [&] { Type("5551234567"); }, "(555) 123-4567", 14, 0},
        {"Delete blanks", [&] { Press(win::VK_HOME); Press(win::VK_DELETE); }, "(_55) 123-4567", 1, 1},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(edit->Text(), step.text) << step.what;
        EXPECT_EQ(edit->SelStart(), step.selStart) << step.what;
        EXPECT_EQ(edit->SelLength(), step.selLength) << step.what;
    }
    EXPECT_EQ(testsupport::BeepCount(), beeps) << "a refused character is dropped silently";
}

TEST_F(MaskEditTest, ADigitTypedOnALiteralLandsOnTheNextTypedPosition)
{
    UseMask(emkStandard, kPhone);
    Focus();
    Press(win::VK_HOME);
    Type("555");
    // Position 4 is the ")", which the caret keys would have skipped. The digit goes to 6, the
    // next place that takes one, and the caret moves on to 7.
    edit->SetSelStart(4);
    edit->SetSelLength(1);
    Type("1");
    EXPECT_EQ(edit->Text(), "(555) 1__-____");
    EXPECT_EQ(edit->SelStart(), 7);
}

TEST_F(MaskEditTest, TheValueOnLeavingKeepsLiteralsOnlyWhenTheMaskSavesThem)
{
    // The masks differ in their middle field alone: 1 keeps the brackets, space and dash in the
    // value, 0 leaves the ten digits.
    const struct {
        const char* mask;
        const char* value;
    } cases[] = {
        {"(999) 000-0000;1;_", "(555) 123-4567"},
        {"(999) 000-0000;0;_", "5551234567"},
    };
    for (const auto& c : cases) {
        UseMask(emkStandard, c.mask);
        // Both rounds use the same editor, so the number left by the first is cleared before the
        // second types its own.
        edit->SetEditValue(rtl::Variant::Null());
        Focus();
        Press(win::VK_HOME);
        Type("5551234567");
        EXPECT_EQ(edit->Text(), "(555) 123-4567") << c.mask;
        Leave();
        EXPECT_EQ(rtl::VarToStr(edit->EditValue()), c.value) << c.mask;
    }
}

TEST_F(MaskEditTest, EnterOnAnIncompleteTextShowsOneMessageAndKeepsTextAndFocus)
{
    win::ScriptedDialogs dialogs;
    // Declared after the dialogs it refers to, so it is destroyed before them.
    win::ScopedDialogService scoped(dialogs);
    UseMask(emkStandard, kPhone);
    Focus();
    Press(win::VK_HOME);
    Type("555");
    Press(win::VK_RETURN);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked().front().text, "The edit value is invalid.");
    EXPECT_EQ(edit->Text(), "(555) ___-____");
    EXPECT_TRUE(edit->HasFocusState());
}

TEST_F(MaskEditTest, IgnoreMaskBlankValidatesOnlyAnEntirelyBlankPicture)
{
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService scoped(dialogs);
    UseMask(emkStandard, kPhone);
    Props()->SetIgnoreMaskBlank(true);
    Focus();
    // The log of dialogs is not emptied between rounds, so the counts are running totals and the
    // blank case has to come first.
    const struct {
        const char* typed;
        size_t messages;
    } cases[] = {{"", 0}, {"5", 1}};
    for (const auto& c : cases) {
        Press(win::VK_HOME);
        Type(c.typed);
        Press(win::VK_RETURN);
        EXPECT_EQ(dialogs.Asked().size(), c.messages) << c.typed;
    }
}

}  // namespace
}  // namespace editorstest

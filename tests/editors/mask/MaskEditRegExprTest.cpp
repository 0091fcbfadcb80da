// The regular-expression masks as a user types: refused characters beep and change nothing, the text
// right of the caret stays while it still fits, pasted text keeps what the expression takes, and the
// extended mode types and removes the characters the expression forces.

#include "tests/editors/mask/MaskEditFixture.h"
#include "tests/support/DialogLog.h"

#include "editors/values/clFormatController.h"

#include "platform/gui/core/Clipboard.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace editorstest {
namespace {

using editors::emkRegExpr;
using editors::emkRegExprEx;
using editors::emkStandard;

TEST_F(MaskEditTest, RegExprRefusesWithABeepAndKeepsATailThatStillFits)
{
    UseMask(emkRegExpr, "\\d+");
    Props()->SetBeepOnError(true);
    Focus();
    Type("123");
    const int beeps = testsupport::BeepCount();
    Type("a");
    EXPECT_EQ(edit->Text(), "123");
    EXPECT_EQ(testsupport::BeepCount(), beeps + 1);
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
    Type("a1");
    Press(win::VK_HOME);
    Press(win::VK_DELETE);
    EXPECT_EQ(edit->Text(), "") << "\"1\" alone is no prefix the expression takes";
    Type("b");
    Type("1");
    EXPECT_EQ(edit->Text(), "b");
}

// Backspace or Delete over a selection: the text after it stays while it still fits the text before it;
// one that no longer does goes with the selection, with a beep.
TEST_F(MaskEditTest, RegExprRemovingASelectionDropsATailThatNoLongerFits)
{
    struct Case {
        const char* mask;
        const char* typed;
        int selected;  // characters selected from the start
        win::UINT key;
        const char* expected;
        int beeps;
    };
    const Case cases[] = {
        {"\\d+", "123", 2, win::VK_BACK, "3", 0},
        {"\\d+", "123", 2, win::VK_DELETE, "3", 0},
        {"a\\d|b", "a1", 1, win::VK_BACK, "", 1},
        {"a\\d|b", "a1", 1, win::VK_DELETE, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + (c.key == win::VK_BACK ? ", Backspace" : ", Delete"));
        UseMask(emkRegExpr, c.mask);
        Props()->SetBeepOnError(true);
        Focus();
        Type(c.typed);
        Press(win::VK_HOME);
        for (int i = 0; i < c.selected; ++i) {
            Press(win::VK_RIGHT, {win::VK_SHIFT});
        }
        ASSERT_EQ(edit->SelLength(), c.selected);
        const int beeps = testsupport::BeepCount();
        Press(c.key);
        EXPECT_EQ(edit->Text(), c.expected);
        EXPECT_EQ(testsupport::BeepCount(), beeps + c.beeps);
        edit->SetText("");
    }
}

TEST_F(MaskEditTest, PastingKeepsWhatTheExpressionTakes)
{
    UseMask(emkRegExpr, "\\d+");
    Focus();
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
    Type("2");
    EXPECT_EQ(edit->Text(), "12-");
    EXPECT_EQ(edit->SelStart(), 3);
    Press(win::VK_LEFT);
    EXPECT_EQ(edit->SelStart(), 1) << "Left jumps over the forced separator";
    Press(win::VK_END);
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
        const int beeps = testsupport::BeepCount();
        Type(c.typed);
        EXPECT_EQ(edit->Text(), c.text) << c.typed;
        EXPECT_EQ(testsupport::BeepCount() > beeps, c.beeps) << c.typed;
    }
    rtl::SetLocaleSource(nullptr);
}

TEST_F(MaskEditTest, WhateverAKeyDoesTheTextStaysAPrefixTheExpressionTakes)
{
    // The whole text selected from either end with the keyboard, or by a double click, which has the mode
    // take the whole text in before the inner edit selects it.
    const auto selectBackwards = [&] { Press(win::VK_END); Press(win::VK_HOME, {win::VK_SHIFT}); };
    const auto selectForwards = [&] { Press(win::VK_HOME); Press(win::VK_END, {win::VK_SHIFT}); };
    const auto doubleClick = [&] {
        const win::HWND inner = edit->InnerControl()->Handle();
        driver.Click(inner, win::TestDriver::Button::Left, 2, 5);
        driver.Click(inner, win::TestDriver::Button::Left, 2, 5);
        driver.Pump();
    };
    const auto deleteSecond = [&] { Press(win::VK_HOME); Press(win::VK_RIGHT); Press(win::VK_DELETE); };
    const auto deleteFirst = [&] { Press(win::VK_HOME); Press(win::VK_DELETE); };
    const struct {
        editors::TclEditMaskKind kind;
        const char* mask;
        const char* typed;
        std::function<void()> keys;
        const char* text;
    } cases[] = {
        // Forced characters are not deleted one by one, with or without a selection before.
        {emkRegExprEx, "'ABC'", "", deleteSecond, "ABC"},
        {emkRegExprEx, "'ABC'", "", [&] { selectBackwards(); deleteSecond(); }, "ABC"},
        {emkRegExprEx, "'ABC'", "", [&] { selectForwards(); deleteSecond(); }, "ABC"},
        {emkRegExprEx, "'ABC'", "", [&] { doubleClick(); deleteSecond(); }, "ABC"},
        // Stepping back over the forced start or to the expression's start keeps each character once.
        {emkRegExprEx, "'ID'\\d\\d", "12", [&] { selectBackwards(); deleteSecond(); }, "ID2"},
        {emkRegExprEx, "\\d\\d", "12", [&] { selectBackwards(); deleteFirst(); }, "2"},
        {emkRegExprEx, "'ID'\\d\\d", "12", [&] { doubleClick(); deleteSecond(); }, "ID2"},
        {emkRegExprEx, "\\d\\d", "12", [&] { doubleClick(); deleteFirst(); }, "2"},
        {emkRegExprEx, "\\d'-'\\d", "12", [&] { doubleClick(); deleteFirst(); }, "2"},
        {emkRegExprEx, "\\d'-'\\d", "12", [&] { selectBackwards(); deleteFirst(); }, "2"},
        // Without forced characters a tail that no longer fits goes.
        {emkRegExpr, "'ABC'", "ABC", [&] { selectBackwards(); deleteSecond(); }, "A"},
        {emkRegExpr, "'ABC'", "ABC", [&] { doubleClick(); deleteSecond(); }, "A"},
        {emkRegExpr, "\\d+", "123", [&] { doubleClick(); deleteSecond(); }, "13"},
        {emkRegExpr, "\\d+", "123", [&] { selectForwards(); deleteSecond(); }, "13"},
        // The inner edit cuts by itself on Shift+Delete; the masked cut keeps the rest matching.
        {emkRegExpr, "a\\d", "a1", [&] { Press(win::VK_HOME); Press(win::VK_RIGHT, {win::VK_SHIFT});
                                     Press(win::VK_DELETE, {win::VK_SHIFT}); }, ""},
        // Shift+Delete with nothing selected steps back as Backspace does.
        {emkRegExpr, "a\\db", "a1", [&] { Press(win::VK_DELETE, {win::VK_SHIFT}); Type("2b"); }, "a2b"},
        // A picture mask blanks the deleted position and keeps its literals.
        {emkStandard, "(999) 000-0000", "5551234567", [&] { selectBackwards(); deleteFirst(); }, "(_55) 123-4567"},
        {emkStandard, "(999) 000-0000", "5551234567", [&] { doubleClick(); deleteFirst(); }, "(_55) 123-4567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
        UseMask(c.kind, c.mask);
        edit->SetEditValue(rtl::Variant::Null());
        Focus();
        Type(c.typed);
        c.keys();
        EXPECT_EQ(edit->Text(), c.text);
        Leave();
    }
}

}  // namespace
}  // namespace editorstest

// The font-name combo: the families the screen offers, marked TrueType, a typed name that is no family
// ignored, and the font dialog a click opens.

#include "tests/bars/support/EditItemFixture.h"

#include "bars/extended/uxBarExtCombos.h"

#include "platform/services/DialogService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace barstest {
namespace {

using FontNameComboTest = EditItemTest;

// The tests cover three ways a family name reaches the combo: from the list it fills when built,
// from text typed into its editor, and from the font dialog. Each test builds a combo of its own
// on the fixture's form. The typed test also puts the combo on a toolbar and starts an edit before
// it writes text; the other two call the item directly, with no bar shown.
TEST_F(FontNameComboTest, TheListHoldsTheInstalledFamiliesMarkedTrueType)
{
    auto* combo = new bars::TuxBarFontNameCombo(form);
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans"}) {
        // The assert below ends the test on -1, so Objects is not asked for an entry that is
        // absent.
        const int index = combo->Items()->IndexOf(family);
        ASSERT_GE(index, 0) << family;
        // The object slot carries the plain integer 1 as the TrueType mark. It is not a pointer to
        // anything, so it is cast back and must not be dereferenced.
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(combo->Items()->Objects(index)), 1) << family;
    }
    for (int i = 1; i < combo->Items()->Count(); ++i) {
        EXPECT_LT(combo->Items()->Strings(i - 1), combo->Items()->Strings(i)) << "sorted, each family once";
    }
    EXPECT_EQ(combo->DropDownCount(), 12);
    EXPECT_EQ(combo->GetItemWidth(), 160);
    EXPECT_FALSE(combo->ShowEditor());
}

TEST_F(FontNameComboTest, ATypedNameTakesTheListsSpellingAndOneNotListedIsIgnored)
{
    auto* combo = new bars::TuxBarFontNameCombo(form);
    combo->SetShowEditor(true);
    combo->SetText("DejaVu Sans");
    ShowOnToolbar({combo});
    StartEditing(ComboAt(0));
    // Both rows run on one combo in this order: the second expects the text the first one left,
    // which shows that the unknown name changed nothing.
    const struct {
        const char* typed;
        std::string text;
    } cases[] = {
        {"liberation mono", "Liberation Mono"},
        {"Comic Paper", "Liberation Mono"},
    };
    for (const auto& c : cases) {
        combo->WriteText(c.typed);
        EXPECT_EQ(combo->Text(), c.text) << c.typed;
    }
}

TEST_F(FontNameComboTest, AClickOpensTheFontDialogOnTheItemsFontAndOkTakesTheChosenName)
{
    win::ScriptedDialogs dialogs;
    const win::ScopedDialogService service(dialogs);
    // The scripted answer writes the face into the request and then returns OK, as a user's choice
    // would.
    dialogs.Answer<win::FontRequest>(win::IDOK, [](win::FontRequest& request) { request.face = "Liberation Serif"; });
    auto* combo = new bars::TuxBarFontNameCombo(form);
    combo->SetText("DejaVu Sans");
    combo->Click();
    ASSERT_EQ(dialogs.Asked<win::FontRequest>().size(), 1u);
    EXPECT_EQ(dialogs.Asked<win::FontRequest>()[0].face, "DejaVu Sans");
    EXPECT_EQ(combo->Text(), "Liberation Serif");
    // The requests asked so far add up, so a count still at 1 after this second click means that
    // no new dialog came.
    combo->SetReadOnly(true);
    combo->Click();
    EXPECT_EQ(dialogs.Asked<win::FontRequest>().size(), 1u) << "a read-only combo opens none";
}

}  // namespace
}  // namespace barstest

// Labels, separators, edits and combos: where a separator may go, what an edit accepts, and a combo whose
// chosen entry, text and entry order keep in step.

#include "bars/model/items/uxBarComboItems.h"
#include "bars/model/items/uxBarStaticItems.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "tests/bars/ItemTestSupport.h"

#include "editors/container/clStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// Counts the notifications and ignores their sender, which is enough where a test has a single
// item reporting.
class Changes {
public:
    void Changed(classes::TObject*) { ++count; }
    int count = 0;
};

using BarWindowItemsTest = ItemTest;

// Of the three bar kinds tried, the separator accepts kind 1 alone and explains each refusal,
// while the label goes on all of them. The error text starts out stale, so acceptance must also
// empty it.
TEST_F(BarWindowItemsTest, ASeparatorGoesOnlyOnMenus)
{
    auto* separator = new bars::TuxBarSeparator(form);
    auto* label = new bars::TuxBarLabel(form);
    for (int kind : {0, 1, 2}) {
        std::string error = "stale";
        EXPECT_EQ(separator->CanBePlacedOn(kind, error), kind == 1) << kind;
        EXPECT_EQ(error, kind == 1 ? "" : "A separator item cannot be placed on the specified toolbar") << kind;
        EXPECT_TRUE(label->CanBePlacedOn(kind, error));
        EXPECT_EQ(error, "");
    }
    EXPECT_EQ(separator->DefaultCaption(), "New Separator");
    EXPECT_TRUE(label->ShowCaption());
    EXPECT_EQ(separator->ImageKind() & 2048, 0);
}

// The rows run on the same edit, so a refused width shows as the one before it: 0 and -5 both
// leave the 40 of the first row. A maximum length of 0 is a valid setting, unlike a width of 0,
// and -3 ends up as 0 too.
TEST_F(BarWindowItemsTest, AnEditKeepsToItsOwnRanges)
{
    auto* edit = new bars::TuxBarEdit(form);
    EXPECT_EQ(edit->Width(), 100);
    EXPECT_FALSE(edit->ShowCaption());
    EXPECT_FALSE(edit->AcceptsDirectClick());
    const struct {
        int width;
        int maxLength;
        int widthAfter;
        int maxLengthAfter;
    } cases[] = {{40, 10, 40, 10}, {0, 0, 40, 0}, {-5, -3, 40, 0}, {120, 7, 120, 7}};
    for (const auto& c : cases) {
        edit->SetWidth(c.width);
        edit->SetMaxLength(c.maxLength);
        EXPECT_EQ(edit->Width(), c.widthAfter) << c.width;
        EXPECT_EQ(edit->MaxLength(), c.maxLengthAfter) << c.maxLength;
    }
    // The second style slot is the edit's own.
    auto* style = new editors::TclStyle(form);
    edit->SetStyleEdit(style);
    EXPECT_EQ(edit->StyleEdit(), style);
    // The general style stays empty, which shows that the two slots are kept apart.
    EXPECT_EQ(edit->Style(), nullptr);
}

TEST_F(BarWindowItemsTest, AWindowItemsTextChangeIsReportedOnce)
{
    Changes changes;
    auto* edit = new bars::TuxBarEdit(form);
    edit->OnChange = classes::TNotifyEvent::Of<&Changes::Changed>(&changes);
    edit->SetText("Fan");
    edit->SetText("Fan");
    edit->SetText("Pump");
    // Three calls but two changes: setting "Fan" again is no change and is not reported.
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(edit->Text(), "Pump");
}

// Choosing an entry sets the text and setting a text looks up its entry. An index out of range
// clears both, while a text without an entry is kept with index -1. A row with a text goes through
// SetText, and the -2 in its index column is not used.
TEST_F(BarWindowItemsTest, AComboKeepsItsEntryAndTextInStep)
{
    Changes changes;
    auto* combo = new bars::TuxBarCombo(form);
    combo->OnChange = classes::TNotifyEvent::Of<&Changes::Changed>(&changes);
    combo->Items()->Add("Pump");
    combo->Items()->Add("Fan");
    combo->Items()->Add("Compressor");
    const struct {
        const char* what;
        int itemIndex;
        const char* text;
        int expectedIndex;
        const char* expectedText;
    } cases[] = {
        {"entry by index", 1, nullptr, 1, "Fan"},
        {"index past the entries", 50, nullptr, -1, ""},
        {"negative index", -7, nullptr, -1, ""},
        {"text of an entry", -2, "Compressor", 2, "Compressor"},
        {"text of no entry", -2, "Blower", -1, "Blower"},
    };
    for (const auto& c : cases) {
        if (c.text) {
            combo->SetText(c.text);
        } else {
            combo->SetItemIndex(c.itemIndex);
        }
        EXPECT_EQ(combo->ItemIndex(), c.expectedIndex) << c.what;
        EXPECT_EQ(combo->Text(), c.expectedText) << c.what;
    }
    combo->SetText("Fan");
    const int before = changes.count;
    // The same entry again: nothing new to show, but the change is told.
    combo->SetItemIndex(1);
    // SetItemIndex reports even when the entry is already chosen, unlike setting an equal text on
    // an edit.
    EXPECT_EQ(changes.count, before + 1);

    // Sorting gives Compressor, Fan, Pump. Fan keeps index 1, and Pump moves from 0 to 2, where
    // the next lookup by text must find it.
    combo->SetSorted(true);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Items()->Strings(1), "Fan");
    combo->SetText("Pump");
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->Items()->Delete(2);
    // Deleting the chosen entry leaves nothing chosen. A kept index of 2 would point past the two
    // entries that remain.
    EXPECT_EQ(combo->ItemIndex(), -1);
}

// The editor is shown by default, so only the setting that differs from the default needs storing.
TEST_F(BarWindowItemsTest, ShowEditorIsStoredOnlyWhenOff)
{
    auto* combo = new bars::TuxBarCombo(form);
    EXPECT_TRUE(combo->ShowEditor());
    EXPECT_FALSE(combo->IsShowEditorStored());
    combo->SetShowEditor(false);
    EXPECT_FALSE(combo->ShowEditor());
    EXPECT_TRUE(combo->IsShowEditorStored());
    EXPECT_EQ(combo->DropDownCount(), 8);
}

}  // namespace
}  // namespace barstest

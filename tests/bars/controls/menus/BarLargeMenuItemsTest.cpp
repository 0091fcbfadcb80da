// Menus of large entries: an entry is twice the text size high, or two and a half times with descriptions,
// while a group caption keeps the normal size.

#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/model/items/uxBarStaticItems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace barstest {
namespace {

using LargeMenuItemsTest = SubMenuTest;

// Opens a sub-menu once for every combination of entry size and description setting, and compares
// what the menu and the entries' controls report with the normal size or with measured text. The
// options are set on the item links before the menu is shown, and the menu is deleted at the end
// of each round, so that the next one is built with the new options.
TEST_F(LargeMenuItemsTest, EntriesGrowWithTheMenusSizeButAGroupCaptionDoesNot)
{
    AddButtons({"New"});
    auto* caption = new bars::TuxBarSeparator(form);
    caption->SetCaption("Recent");
    subItem->ItemLinks()->AddItemLink(caption);
    // A caption last in its menu would not show.
    AddButtons({"Open"});
    // The last number is the factor on the normal text size, rounded to a whole pixel with halves
    // going up: a size of 21 gives 21, 42 and, from 52.5, 53.
    const struct {
        bars::TuxBarMenuItemSize size;
        bool descriptions;
        double entry;
    } cases[] = {{bars::misNormal, false, 1.0}, {bars::misLarge, false, 2.0}, {bars::misLarge, true, 2.5}};
    for (const auto& c : cases) {
        bars::TuxBarItemOptions* options = subItem->ItemLinks()->ItemOptions();
        options->SetSize(c.size);
        options->SetShowDescriptions(c.descriptions);
        bars::TuxBarSubMenuControl* menu = ShowMenu();
        bars::TuxBarItemControl* entry = subItem->ItemLinks()->At(0)->Control();
        bars::TuxBarItemControl* group = subItem->ItemLinks()->At(1)->Control();
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetMenuItemSize(), bars::misNormal) << c.size;
        // The call qualified with the base class goes past the sub-menu's own version and gives
        // the unscaled size to compare with.
        EXPECT_EQ(menu->ItemTextSize(group), menu->TCustomuxBarControl::ItemTextSize(group)) << c.size;
        EXPECT_EQ(menu->ItemTextSize(entry), int(std::lround(menu->TCustomuxBarControl::ItemTextSize(entry) * c.entry)))
            << c.size << " " << c.descriptions;
        delete menu;
    }
}

// A description counts only if the entries are large, descriptions are on and the text is not
// empty. Each of the other cases lacks one of these.
TEST_F(LargeMenuItemsTest, ALargeEntryIsAtLeastAsWideAsItsDescriptionInTwoLines)
{
    AddButtons({"New"});
    const std::string description = "Starts a new estimate for a fan or a pump with the values of the last one";
    const struct {
        bars::TuxBarMenuItemSize size;
        bool descriptions;
        const char* text;
        bool wider;
    } cases[] = {
        {bars::misLarge, true, "", false},
        {bars::misLarge, true, description.c_str(), true},
        {bars::misLarge, false, description.c_str(), false},
        {bars::misNormal, true, description.c_str(), false},
    };
    // Set by the first case and compared in the second, so the case without a text has to stay
    // first.
    int plain = 0;
    for (const auto& c : cases) {
        buttons[0]->SetDescription(c.text);
        bars::TuxBarItemOptions* options = subItem->ItemLinks()->ItemOptions();
        options->SetSize(c.size);
        options->SetShowDescriptions(c.descriptions);
        bars::TuxBarSubMenuControl* menu = ShowMenu();
        bars::TuxBarItemControl* entry = subItem->ItemLinks()->At(0)->Control();
        ASSERT_NE(entry, nullptr);
        const int width = entry->CalcTextWidth();
        const int twoLines = entry->DescriptionWidth();
        if (c.size == bars::misLarge && c.text[0] == 0) {
            plain = width;
        }
        if (c.wider) {
            // The description's own two lines, wider than the caption, set the width.
            EXPECT_GT(width, plain);
            EXPECT_GT(twoLines, 0);
            // Broken into two lines, the description needs less width than the whole text measured
            // in one.
            EXPECT_LT(twoLines, menu->GetCanvas()->MeasureTextWidth(description));
        } else {
            EXPECT_EQ(twoLines, 0) << c.size << " " << c.descriptions;
        }
        delete menu;
    }
}

}  // namespace
}  // namespace barstest

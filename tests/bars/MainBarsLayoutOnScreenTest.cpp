// The main window's stored layout read over its bars on a real screen, where the docks lay their rows out:
// a layout that gives the bars what they have leaves them standing, and one that changes a single value of
// a bar places the bars exactly as it does when read over bars arranged otherwise, which are all hidden
// and shown again.

#include "tests/bars/support/MainBarsOnScreen.h"
#include "tests/bars/support/StoredLayout.h"

#include "bars/controls/uxBarControl.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/rtl/IniFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace barstest {
namespace {

using MainBarsLayoutOnScreenTest = MainBarsOnScreenTest;

TEST_F(MainBarsLayoutOnScreenTest, ALayoutChangingOneValueOfABarPlacesTheBarsAsOverAnyOthers)
{
    ASSERT_NO_FATAL_FAILURE(ShowMainWindow());
    ASSERT_NE(manager->DesignSnapshot(), nullptr);
    const std::string base = manager->LayoutSectionBase();
    // The toolbar takes only its own width, need not be alone on its row and stands further along, so that
    // its place is its own.
    bars::TuxBar* toolbar = manager->Bars()->GetBarAt(1);
    manager->LockUpdate();
    toolbar->SetUseRestSpace(false);
    toolbar->SetOneOnRow(false);
    toolbar->SetDockedLeft(120);
    manager->UnlockUpdate(true);
    rtl::TMemIniFile arranged("");
    manager->WriteLayout(&arranged, base, bars::skIniFile);
    const std::string standing = BarPlaces(manager);
    ASSERT_NE(standing.find("docked at 120,"), std::string::npos) << standing;

    const struct {
        const char* name;
        const char* bar;
        const char* key;
        const char* value;
        bool moves;  // whether the bars stand otherwise after the read
    } cases[] = {
        {"as stored", "Bar1", nullptr, nullptr, false},
        {"the toolbar further along", "Bar1", "DockedLeft", "40", true},
        {"the toolbar on the main menu's row", "Bar1", "Row", "0", true},
        {"the toolbar alone on its row, as it is", "Bar1", "OneOnRow", "1", false},
        {"the toolbar hidden", "Bar1", "Visible", "0", true},
        {"the toolbar floating", "Bar1", "DockingStyle", "0", true},
        {"the main menu hidden", "Bar0", "Visible", "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ReadLayout(&arranged, base, bars::skIniFile);
        ASSERT_EQ(BarPlaces(manager), standing);
        rtl::TMemIniFile edited("");
        CopyInto(arranged, edited);
        if (c.key) {
            edited.WriteString(base + c.bar, c.key, c.value);
        }
        manager->ReadLayout(&edited, base, bars::skIniFile);
        const std::string over = BarPlaces(manager);
        EXPECT_EQ(over != standing, c.moves) << over;

        manager->ReadLayout(manager->DesignSnapshot(), base, bars::skIniFile);
        manager->Bars()->GetBarAt(0)->SetVisible(false);
        toolbar->SetVisible(false);
        manager->ReadLayout(&edited, base, bars::skIniFile);
        EXPECT_EQ(BarPlaces(manager), over);
    }
}

}  // namespace
}  // namespace barstest

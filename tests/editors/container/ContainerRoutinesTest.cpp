// The container unit's small routines the editors and the bar system share: text comparison, the first
// window that is no child, and windows disabled for a while and enabled again when they still exist.

#include "tests/editors/EditorsFixture.h"

#include "editors/container/clContainer.h"
#include "editors/container/clContainerRoutines.h"

#include "platform/gui/controls/Edit.h"
#include "platform/win/Window.h"

#include <vector>

namespace editorstest {
namespace {

using RoutinesTest = EditorsTest;

TEST_F(RoutinesTest, TextsCompareWithOrWithoutCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool caseSensitive;
        bool equal;
    };
    // The last two plain pairs cover lengths: "Fan" against "Fans" shares a prefix and must still
    // differ, and two empty texts are equal. In the accented pair a comparison that folds only
    // ASCII letters would match t with T but keep 0xE9 and 0xC9 apart, so that row needs folding
    // by code page.
    const Case cases[] = {
        {"Fan", "Fan", true, true},   {"Fan", "FAN", true, false}, {"Fan", "FAN", false, true},
        {"\xE9t\xE9", "\xC9T\xC9", false, true},  // accented letters of the code page
        {"Fan", "Fans", false, false}, {"", "", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editors::clTextsEqual(c.a, c.b, c.caseSensitive), c.equal) << c.a << " " << c.b;
    }
}

TEST_F(RoutinesTest, TheFirstWindowWithoutTheChildStyleIsTheForm)
{
    MakeForm(200, 100);
    auto* edit = new gui::TEdit(form);
    edit->SetParent(form);
    driver.Pump();
    // The walk starts at the window passed in: from the edit it climbs to the form, from the form
    // it stops at once and answers the form itself, and a null handle gives null back.
    EXPECT_EQ(editors::clGetNonChildAncestorWindow(edit->Handle()), form->Handle());
    EXPECT_EQ(editors::clGetNonChildAncestorWindow(form->Handle()), form->Handle());
    EXPECT_EQ(editors::clGetNonChildAncestorWindow(nullptr), nullptr);
}

TEST_F(RoutinesTest, RememberedWindowsAreEnabledAgainWhenTheyStillExist)
{
    MakeForm(200, 100);
    auto* first = new gui::TEdit(form);
    first->SetParent(form);
    auto* second = new gui::TEdit(form);
    second->SetParent(form);
    auto* disabled = new gui::TEdit(form);
    disabled->SetParent(form);
    driver.Pump();
    // Disabled before the loop, so the routine meets a window that somebody else has already
    // switched off.
    win::EnableWindow(disabled->Handle(), win::FALSE);
    std::vector<win::HWND> list;
    for (gui::TEdit* edit : {first, second, disabled}) {
        editors::clDisableWindowAndRemember(list, edit->Handle());
    }
    EXPECT_EQ(list, (std::vector<win::HWND>{first->Handle(), second->Handle()})) << "a disabled window is not remembered";
    EXPECT_FALSE(win::IsWindowEnabled(first->Handle()));
    // The list still holds the handle of the deleted edit, so enabling has to pass over a window
    // that is gone and still reach the others.
    delete second;
    editors::clEnableRememberedWindows(&list);
    EXPECT_TRUE(win::IsWindowEnabled(first->Handle()));
    // It never entered the list, so enabling the remembered windows leaves it as it was found.
    EXPECT_FALSE(win::IsWindowEnabled(disabled->Handle()));
    // A null list is accepted and does nothing.
    editors::clEnableRememberedWindows(nullptr);
    EXPECT_FALSE(editors::clGetSuppressBarCancelMode());
}

}  // namespace
}  // namespace editorstest

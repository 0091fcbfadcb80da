// Colours of bar edits and toolbars: the visual style's where a style is in use and says, the classic
// system colours otherwise.

#include "tests/bars/BarsFixture.h"

#include "bars/model/uxBarRoutines.h"

#include "controls/clEntryPoints.h"

#include "platform/gdi/SystemInfo.h"
#include "tests/support/ThemeEntryPoints.h"

#include <cstdint>
#include <string>
#include <vector>

namespace barstest {
namespace {

using controls::HRESULT;
using controls::HTHEME;

// A visual style whose edits say their colours (fill blue by state, text green by state) and whose
// toolbar fill is a fixed grey. Handles are 1 + the index of the class list opened.
std::vector<std::u16string> openedClasses;

// The list position is the handle minus one. A null handle wraps round to the largest index, falls
// outside the list and gives an empty name, which Colour answers with failure.
std::u16string ClassOf(HTHEME handle)
{
    const auto index = std::size_t(reinterpret_cast<std::uintptr_t>(handle)) - 1;
    return index < openedClasses.size() ? openedClasses[index] : u"";
}

// Appends before it takes the size, so the first handle is 1 and none is null. A class opened
// twice gets two handles that name the same class.
HTHEME Open(win::HWND, const char16_t* list)
{
    openedClasses.emplace_back(list);
    return reinterpret_cast<HTHEME>(std::uintptr_t(openedClasses.size()));
}

HRESULT Close(HTHEME) { return controls::S_OK; }
win::BOOL Active() { return win::TRUE; }

// The state goes into the colour, so a result shows which property and state were asked for: an
// edit in state 4 gives RGB(0, 0, 104) for 3802. The toolbar answer ignores part and state. On
// failure the output colour stays untouched.
HRESULT Colour(HTHEME handle, int part, int state, int property, win::COLORREF* color)
{
    const std::u16string cls = ClassOf(handle);
    if (cls == u"Edit" && part == 1 && property == 3802) {
        *color = win::RGB(0, 0, 100 + state);
    } else if (cls == u"Edit" && part == 1 && property == 3803) {
        *color = win::RGB(0, 100 + state, 0);
    } else if (cls == u"ToolBar" && property == 3802) {
        *color = win::RGB(77, 77, 77);
    } else {
        return controls::E_FAIL;
    }
    return controls::S_OK;
}

class ThemedColorsTest : public BarsTest {
protected:
    void SetUp() override
    {
        // The list is shared by the whole file, so it is emptied for handles to count from 1 again
        // in each test.
        openedClasses.clear();
        library_.OpenThemeData = &Open;
        library_.CloseThemeData = &Close;
        library_.IsThemeActive = &Active;
        library_.GetThemeColor = &Colour;
        BarsTest::SetUp();
    }
    controls::TclEntryPoints EntryPoints() const override
    {
        return testsupport::EntryPointsWithTheme(&library_);
    }

    // EntryPoints passes on the address of this member, so it is filled before the base SetUp
    // runs.
    controls::TuxThemeLibrary library_;
};

TEST_F(ThemedColorsTest, TheStyleFillsOnlyDisabledEditsAndColoursEveryEditText)
{
    const int enabled = bars::uxBarThemedEditStateOf(true);
    const int disabled = bars::uxBarThemedEditStateOf(false);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 4);
    // The style would answer RGB(0, 0, 101) for state 1, so the window colour here shows that its
    // fill is passed over for an enabled edit.
    EXPECT_EQ(bars::uxBarThemedEditColor(enabled), win::GetSysColor(win::COLOR_WINDOW));
    EXPECT_EQ(bars::uxBarThemedEditColor(disabled), win::RGB(0, 0, 104));
    EXPECT_EQ(bars::uxBarThemedEditTextColor(enabled), win::RGB(0, 101, 0));
    EXPECT_EQ(bars::uxBarThemedEditTextColor(disabled), win::RGB(0, 104, 0));
    EXPECT_EQ(bars::uxBarThemedToolbarColor(), win::RGB(77, 77, 77));
}

using ClassicColorsTest = BarsTest;

// 1 and 4 are the enabled and disabled states checked above. Without a style the fill is the same
// for both, and only the text turns grey.
TEST_F(ClassicColorsTest, WithoutAStyleTheSystemColoursByState)
{
    EXPECT_EQ(bars::uxBarThemedEditColor(1), win::GetSysColor(win::COLOR_WINDOW));
    EXPECT_EQ(bars::uxBarThemedEditColor(4), win::GetSysColor(win::COLOR_WINDOW));
    EXPECT_EQ(bars::uxBarThemedEditTextColor(1), win::GetSysColor(win::COLOR_WINDOWTEXT));
    EXPECT_EQ(bars::uxBarThemedEditTextColor(4), win::GetSysColor(win::COLOR_GRAYTEXT));
    EXPECT_EQ(bars::uxBarThemedToolbarColor(), win::GetSysColor(win::COLOR_BTNFACE));
}

}  // namespace
}  // namespace barstest

// The theme binding without the visual-styles library (as this system is) and with a fake library that
// records what it is asked and answers handles, sizes and theme names.

#include "controls/painters/uxTheme.h"

#include "platform/win/MessageQueue.h"
#include "platform/wintypes/Messages.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/CaughtExceptions.h"
#include "tests/support/ThemeEntryPoints.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The fake library's state: what was opened and closed, and what it answers.
struct FakeTheme {
    // Class lists are kept in the order they were opened, so a test can tell a cached handle from
    // a new opening by the length of this list.
    std::vector<std::u16string> opened;
    std::vector<controls::HTHEME> closed;
    bool active = true;
    std::u16string fileName = u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    // Counting starts at 1 because a handle of 0 would be null, which the tests read as \"no
    // theme\".
    int nextHandle = 1;
};
// The library is a table of plain function pointers that carry no object, so the fake functions
// reach their state through this global. The fixture resets it before each test.
FakeTheme fake;

controls::HTHEME FakeOpen(win::HWND, const char16_t* classList)
{
    fake.opened.emplace_back(classList);
    // Each opening gets a new number, so a handle opened again differs from the one closed before.
    return reinterpret_cast<controls::HTHEME>(std::uintptr_t(fake.nextHandle++));
}

controls::HRESULT FakeClose(controls::HTHEME theme)
{
    fake.closed.push_back(theme);
    return controls::S_OK;
}

win::BOOL FakeActive()
{
    return fake.active;
}

controls::HRESULT FakeThemeName(char16_t* file, int fileLength, char16_t* color, int, char16_t* size, int)
{
    // The name is cut to leave room for the terminating zero: a buffer of 10 gets at most 9
    // characters.
    const std::u16string name = fake.fileName.substr(0, std::size_t(fileLength - 1));
    std::copy(name.begin(), name.end(), file);
    file[name.size()] = 0;
    // Colour and size come back as empty strings, so their buffer lengths play no part.
    color[0] = 0;
    size[0] = 0;
    return controls::S_OK;
}

controls::TuxThemeLibrary FakeLibrary()
{
    controls::TuxThemeLibrary library;
    // Opening, closing, the active flag and the theme name are the calls that the tests with this
    // library need answered.
    library.OpenThemeData = &FakeOpen;
    library.CloseThemeData = &FakeClose;
    library.IsThemeActive = &FakeActive;
    library.GetCurrentThemeName = &FakeThemeName;
    return library;
}

class NoThemeLibrary : public controlstest::ControlsTest {};

TEST_F(NoThemeLibrary, EveryTestIsFalseAndWrappersLeaveTheirOutValues)
{
    EXPECT_TRUE(controls::uxIsThemeCapableOS());
    EXPECT_FALSE(controls::IsUxThemeLoaded());
    // A mask of 0 names no kind, so the answer depends only on whether themes can be used at all.
    EXPECT_FALSE(controls::AreThemeTypesAvailable(0));
    EXPECT_FALSE(controls::IsThemeTypeAvailable(controls::totButton));
    EXPECT_EQ(controls::AcquireThemeHandle(controls::totButton), nullptr);
    // Releasing a kind that holds no handle still counts as success.
    EXPECT_TRUE(controls::ReleaseThemeHandle(controls::totButton));
    EXPECT_FALSE(controls::IsBuiltInWindowsTheme());
    EXPECT_FALSE(controls::uxUxIsThemeActive());

    controls::TuxThemeChangedNotificator notificator;
    // Without the library the notificator can be created but does not join the list of listeners.
    EXPECT_FALSE(notificator.Listed());

    // A missing entry point answers failure instead of jumping to nothing.
    win::SIZE size{7, 8};
    EXPECT_NE(controls::uxUxGetThemePartSizeNoRect(nullptr, nullptr, 1, 1, 0, size), controls::S_OK);
    EXPECT_EQ(size.cx, 7);
    EXPECT_EQ(size.cy, 8);
    win::COLORREF color = 0x123456;
    EXPECT_NE(controls::uxUxGetThemeColor(nullptr, 1, 1, 3803, color), controls::S_OK);
    EXPECT_EQ(color, 0x123456u);
    win::RECT content{1, 2, 3, 4};
    EXPECT_NE(controls::uxUxGetThemeBackgroundContentRect(nullptr, nullptr, 1, 1, win::RECT{0, 0, 9, 9}, content),
              controls::S_OK);
    EXPECT_EQ(content.right, 3);
    EXPECT_EQ(controls::uxUxOpenThemeData(nullptr, "Button"), nullptr);
}

class FakeThemeLibrary : public controlstest::ControlsTest {
protected:
    void SetUp() override
    {
        // State and function table are filled before the base set-up, because the entry points
        // refer to this table by address.
        fake = FakeTheme{};
        library_ = FakeLibrary();
        ControlsTest::SetUp();
    }
    controls::TclEntryPoints EntryPoints() const override
    {
        return testsupport::EntryPointsWithTheme(&library_);
    }

    // A member rather than a local, because the entry points keep only a pointer to it and it has
    // to last as long as the test.
    controls::TuxThemeLibrary library_;
};

TEST_F(FakeThemeLibrary, HandlesAreCachedPerKindAndClassList)
{
    ASSERT_TRUE(controls::IsUxThemeLoaded());
    EXPECT_TRUE(controls::AreThemeTypesAvailable(0));
    controls::HTHEME button = controls::AcquireThemeHandle(controls::totButton);
    ASSERT_NE(button, nullptr);
    // The second request returns the same handle, and the list of openings still holds a single
    // entry.
    EXPECT_EQ(controls::AcquireThemeHandle(controls::totButton), button);
    EXPECT_EQ(fake.opened, std::vector<std::u16string>{u"Button"});

    // Another class list closes the handle and opens anew; the same list in other case does not.
    controls::HTHEME other = controls::AcquireThemeHandle(controls::totButton, "Button;Explorer");
    EXPECT_NE(other, button);
    EXPECT_EQ(fake.closed, std::vector<controls::HTHEME>{button});
    EXPECT_EQ(controls::AcquireThemeHandle(controls::totButton, "BUTTON;explorer"), other);
    EXPECT_EQ(fake.opened.size(), 2u);

    // A mask asks each kind.
    EXPECT_TRUE(controls::AreThemeTypesAvailable((1u << controls::totHeader) | (1u << controls::totTab)));
    EXPECT_EQ(fake.opened.size(), 4u);
    EXPECT_TRUE(controls::IsBuiltInWindowsTheme());
}

struct Hearing {
    std::vector<int>* heard = nullptr;
    int id = 0;
    controls::TuxThemeChangedNotificator* self = nullptr;
    bool leave = false;
    void Changed()
    {
        heard->push_back(id);
        if (leave) {
            // The notificator is deleted from inside its own call, which the code sending the
            // notices has to survive without losing the listeners after it.
            delete self;
            self = nullptr;
        }
    }
};

TEST_F(FakeThemeLibrary, ThemeChangeReleasesHandlesAndTellsNotificatorsInOrder)
{
    controls::HTHEME first = controls::AcquireThemeHandle(controls::totButton);
    controls::AcquireThemeHandle(controls::totTab);

    std::vector<int> heard;
    Hearing hearings[3];
    for (int i = 0; i < 3; ++i) {
        // Only the first listener leaves, so two others come after it in the list. The array does
        // not move, which keeps the addresses given to the handlers valid.
        hearings[i] = Hearing{&heard, i, new controls::TuxThemeChangedNotificator, i == 0};
        hearings[i].self->OnThemeChanged = rtl::MethodOf<&Hearing::Changed>(&hearings[i]);
        EXPECT_TRUE(hearings[i].self->Listed());
    }

    fake.active = false;
    win::SendMessage(win::HWND_BROADCAST, win::WM_THEMECHANGED, 0, 0);
    // All three hear the first change although the first deletes itself on the way, and both
    // handles, button and tab, are closed.
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(fake.closed.size(), 2u);
    // The flag was read again: visual styles are off now.
    EXPECT_FALSE(controls::AreThemeTypesAvailable(0));
    EXPECT_EQ(controls::AcquireThemeHandle(controls::totButton), nullptr);

    fake.active = true;
    win::SendMessage(win::HWND_BROADCAST, win::WM_THEMECHANGED, 0, 0);
    // The second change adds only 1 and 2, since the first listener is gone.
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 1, 2}));
    controls::HTHEME again = controls::AcquireThemeHandle(controls::totButton);
    // The old handle was closed at the first change, so a new one has to be opened; the fake's
    // rising numbers make the two differ.
    EXPECT_NE(again, first);
    // The first notificator already deleted itself, so only these two are left to free.
    delete hearings[1].self;
    delete hearings[2].self;
}

// Whatever a notificator raises goes to the application's handler, not on through the broadcast.
TEST_F(FakeThemeLibrary, WhatANotificatorRaisesReachesTheApplication)
{
    struct Raiser {
        void Raise() { throw std::runtime_error("theme listener failed"); }
    } raiser;
    controls::TuxThemeChangedNotificator notificator;
    notificator.OnThemeChanged = rtl::MethodOf<&Raiser::Raise>(&raiser);
    testsupport::CaughtExceptions catcher;
    // SendMessage returns after the listeners have run, so the caught message can be compared
    // right away without pumping a queue.
    EXPECT_NO_THROW(win::SendMessage(win::HWND_BROADCAST, win::WM_THEMECHANGED, 0, 0));
    EXPECT_EQ(catcher.messages, (std::vector<std::string>{"theme listener failed"}));
}

}  // namespace

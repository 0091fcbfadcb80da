// The program's hints as its main window stores them: two rounded controllers, the first of which styles the
// window's hints; the pauses they give the application, the window's size, region and pixels, the events,
// and stored data that is damaged or odd.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/hint/MainHintsForm.h"

#include "editors/hint/clHint.h"

#include "controls/base/clControls.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/text/DrawText.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

#include <string>
#include <vector>

namespace editorstest {
namespace {

using editors::TclCustomHintWindow;
using editors::TclHintStyleController;

// The fixture with one line replaced.
std::string ReadFixture() { return ReadMainHintsText(); }

// Replaces the first occurrence alone. Text that both controllers might share is therefore passed
// together with a neighbouring line that pins the place.
std::string Edited(const std::string& from, const std::string& to)
{
    std::string text = ReadFixture();
    const auto at = text.find(from);
    if (at == std::string::npos) {
        // Records the failure without leaving the function, which has a value to return; the
        // caller goes on with the unedited text.
        ADD_FAILURE() << "no " << from;
        return text;
    }
    text.replace(at, from.size(), to);
    return text;
}

class HintStoredWindowTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        classes::RegisterClass(TMainHintsForm::StaticClass());
        gui::Application()->SetShowHint(true);
    }
    void TearDown() override
    {
        // The window goes first, and its controllers with it, while its class is still registered
        // and the base fixture still stands.
        delete stored;
        stored = nullptr;
        classes::UnRegisterClass(TMainHintsForm::StaticClass());
        EditorsTest::TearDown();
    }
    TMainHintsForm* Load(const std::string& text)
    {
        // The earlier window's controllers give back the hint class and handler before the new
        // ones install theirs, so two loads never overlap.
        delete stored;
        // Stored before the reading starts: if that throws, the half-read window can still be
        // examined by the test and is freed by TearDown or the next Load.
        stored = new TMainHintsForm(nullptr);
        ReadStoredText(*stored, text);
        return stored;
    }
    static std::string Write(classes::TComponent& root) { return WriteStoredText(root); }
    gui::TButton* Button() const { return dynamic_cast<gui::TButton*>(stored->FindComponent("NewButton")); }
    TclHintStyleController* Controller(const char* name) const
    {
        return dynamic_cast<TclHintStyleController*>(stored->FindComponent(name));
    }
    // A hint window that the application keeps but has hidden counts as none, so null means that
    // no hint is visible.
    static TclCustomHintWindow* ShownHint()
    {
        auto* window = dynamic_cast<TclCustomHintWindow*>(gui::Application()->HintWindow());
        return window && window->HandleAllocated() && win::IsWindowVisible(window->Handle()) ? window : nullptr;
    }
    // The size DrawText gives the text, word-broken at the screen's width, in a font of that name and height.
    static win::SIZE Measured(const std::string& text, const char* face, int height)
    {
        win::LOGFONT logFont{};
        logFont.lfHeight = height;
        logFont.lfFaceName = face;
        const win::HFONT font = win::CreateFontIndirect(&logFont);
        const win::HDC dc = win::CreateCompatibleDC(nullptr);
        const win::HGDIOBJ old = win::SelectObject(dc, font);
        // The 20 is what the hint adds to the width of its text, two margins of 7 and 6 more, so
        // the text has that much less than the screen.
        win::RECT rect{0, 0, win::GetSystemMetrics(win::SM_CXSCREEN) - 20, 1};
        win::DrawTextA(dc, text.c_str(), -1, &rect, win::DT_CALCRECT | win::DT_WORDBREAK | win::DT_NOPREFIX);
        // The font must be out of the device context before it is deleted, since GDI does not
        // delete an object that is still selected.
        win::SelectObject(dc, old);
        win::DeleteObject(font);
        win::DeleteDC(dc);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
    // Leaves the clock alone, so that tests can step through the hint pause themselves. Needs a
    // loaded window.
    void RestOnButton()
    {
        stored->Show();
        driver.Pump();
        driver.MouseMove(Button()->Handle(), 30, 10);
        driver.Pump();
    }

    TMainHintsForm* stored = nullptr;
};

TEST_F(HintStoredWindowTest, TheMainWindowsHintIsRoundedByItsFirstControllerAndHidesAfterTheHidePause)
{
    TMainHintsForm* window = Load(ReadFixture());
    // These pauses come with the stored controllers; nothing in the test sets them on the
    // application.
    EXPECT_EQ(gui::Application()->HintPause(), 500);
    EXPECT_EQ(gui::Application()->HintShortPause(), 50);
    EXPECT_EQ(gui::Application()->HintHidePause(), 2500);
    // Neither controller is Global, so the hint below gets its style through the button's owner,
    // the window itself.
    EXPECT_FALSE(Controller("HintStyleController1")->Global());
    EXPECT_FALSE(Controller("HintStyleController2")->Global());
    EXPECT_EQ(gui::HintWindowClass(), &TclCustomHintWindow::StaticClass());

    RestOnButton();
    // 499 and then 1 make up the pause of 500, which pins the moment of showing to the
    // millisecond.
    driver.AdvanceBy(499);
    EXPECT_EQ(ShownHint(), nullptr) << "no hint before the pause";
    driver.AdvanceBy(1);
    TclCustomHintWindow* hint = ShownHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(&hint->ClassType(), &TclCustomHintWindow::StaticClass());
    EXPECT_EQ(window->fired, (std::vector<int>{1})) << "only the first controller styles the window's hints";
    EXPECT_EQ(editors::HintedControlController()->HintedControl(), Button());

    const win::SIZE text = Measured(kNewProjectHint, "Tahoma", -11);
    const win::RECT calculated = hint->CalcHintRect(win::GetSystemMetrics(win::SM_CXSCREEN), kNewProjectHint, nullptr);
    EXPECT_EQ(calculated, (win::RECT{0, 0, text.cx + 20, text.cy + 14}));
    win::RECT frame;
    win::GetWindowRect(hint->Handle(), &frame);
    EXPECT_EQ(frame.right - frame.left, text.cx + 20);
    EXPECT_EQ(frame.bottom - frame.top, text.cy + 18) << "ActivateHint adds 4";

    const win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(win::GetWindowRgn(hint->Handle(), region), win::ERROR);
    // The window is text.cx + 20 by text.cy + 18. Its client area is one pixel in on each side, so
    // in window coordinates it runs from 1, 1 to text.cx + 19, text.cy + 17.
    const win::HRGN expected = win::CreateRoundRectRgn(1, 1, text.cx + 19, text.cy + 17, 11, 11);
    EXPECT_TRUE(win::EqualRgn(region, expected));
    win::DeleteObject(region);
    win::DeleteObject(expected);

    hint->Repaint();
    driver.Pump();
    // Half the client height, which is the window's text.cy + 18 less a border pixel at top and
    // bottom. That is well away from the rounded corners, so column 0 shows the frame.
    const int middle = (text.cy + 16) / 2;
    EXPECT_EQ(win::TestDriver::PixelAt(hint->Handle(), 0, middle), gui::ColorToRGB(gui::clWindowFrame));
    // Between "Start" and "a": the word's width past the left margin, and a little more.
    const int afterFirstWord = 7 + Measured("Start", "Tahoma", -11).cx + 1;
    EXPECT_EQ(win::TestDriver::PixelAt(hint->Handle(), afterFirstWord, 7 + text.cy / 2), gui::ColorToRGB(gui::clInfoBk));
    // Columns 1 to 6 lie between the frame at 0 and the text, which starts at the margin of 7.
    for (int x = 1; x < 7; ++x) {
        for (int y = 7; y < 7 + text.cy; ++y) {
            ASSERT_EQ(win::TestDriver::PixelAt(hint->Handle(), x, y), gui::ColorToRGB(gui::clInfoBk))
                << "ink left of the margin at " << x << ", " << y;
        }
    }

    // Again one millisecond short and then the last one: 2499 + 1 is the hide pause of 2500.
    driver.AdvanceBy(2499);
    EXPECT_EQ(ShownHint(), hint);
    driver.AdvanceBy(1);
    EXPECT_EQ(ShownHint(), nullptr) << "hidden after the hide pause";
    // Hiding the hint also forgets the hinted control, even though the mouse still rests on the
    // button.
    EXPECT_EQ(editors::HintedControlController()->HintedControl(), nullptr);
}

TEST_F(HintStoredWindowTest, TheControllersWriteBackWhatTheyRead)
{
    // The form's own properties come back in the class library's order; the controllers' in theirs.
    const auto controllers = [](const std::string& text) {
        // Cuts away all that stands before the first controller and keeps the rest to the end, so
        // both controllers are compared as text.
        return text.substr(text.find("  object HintStyleController1"));
    };
    TMainHintsForm* window = Load(ReadFixture());
    EXPECT_EQ(controllers(Write(*window)), controllers(ReadFixture()));
}

TEST_F(HintStoredWindowTest, OutOfRangeValuesAreErrorsOfTheirPropertyAndLeaveNothingBehind)
{
    struct Case {
        std::string from;
        std::string to;
        std::string message;
    };
    // The event line names the first controller's handler, which makes these two lines unique to
    // it. Each case puts its bad property in front of them and keeps them unchanged.
    const std::string rounded = "    HintStyle.Rounded = True\n    OnShowHint = HintStyleController1ShowHint\n";
    const Case cases[] = {
        {rounded, "    HintStyle.AnimationDelay = 1001\n" + rounded,
         "Error reading HintStyleController1.HintStyle.AnimationDelay: Invalid property value"},
        {rounded, "    HintStyle.AnimationDelay = -1\n" + rounded,
         "Error reading HintStyleController1.HintStyle.AnimationDelay: Invalid property value"},
        {rounded, "    HintStyle.CallOutPosition = 12\n" + rounded,
         "Error reading HintStyleController1.HintStyle.CallOutPosition: Invalid property value"},
        {rounded, "    HintStyle.IconType = 20\n" + rounded,
         "Error reading HintStyleController1.HintStyle.IconType: Invalid property value"},
    };
    for (const Case& c : cases) {
        try {
            Load(Edited(c.from, c.to));
            // Reached only when the load did not throw, so a value accepted without an error
            // counts as a failure.
            ADD_FAILURE() << "no error for " << c.to;
        } catch (const rtl::EReadError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        // Load has already stored the new window when the reading throws, so this looks at the
        // refused window and not at an earlier one.
        EXPECT_EQ(stored->ComponentCount(), 0) << "nothing of the window is left: " << c.to;
        EXPECT_TRUE(editors::HintStyleControllerList().empty()) << "no controller outlives a refused window";
        EXPECT_EQ(gui::HintWindowClass(), &gui::THintWindow::StaticClass());
        // The handler must be empty again as well: a hook left behind would belong to a controller
        // that no longer exists.
        EXPECT_FALSE(gui::Application()->OnShowHint) << c.to;
    }
    // The window itself still loads.
    Load(ReadFixture());
    EXPECT_EQ(editors::HintStyleControllerList().size(), 2u);
}

TEST_F(HintStoredWindowTest, OddRadiiFontsAndTextsAreLaidOutInsideTheWorkAreaAndDrawn)
{
    struct Case {
        std::string from;
        std::string to;
        std::string hint;
    };
    const std::string radius = "    HintStyle.Rounded = True\n    OnShowHint = HintStyleController1ShowHint\n";
    const std::string height = "    HintStyle.Font.Height = -11\n    HintStyle.Font.Name = 'Tahoma'\n";
    std::string crowded;
    // The piece is 8 characters long and is repeated 12800 times, which makes 100 KiB. It mixes
    // ampersands with both kinds of line end.
    for (int i = 0; i < 100 * 1024 / 8; ++i) {
        crowded += "a&b\r\n&&\n";
    }
    const Case cases[] = {
        {radius, "    HintStyle.RoundRadius = -5\n" + radius, kNewProjectHint},
        {radius, "    HintStyle.RoundRadius = 1000000\n" + radius, kNewProjectHint},
        {height, "    HintStyle.Font.Height = 0\n    HintStyle.Font.Name = 'Tahoma'\n", kNewProjectHint},
        {height, "    HintStyle.Font.Height = 5000\n    HintStyle.Font.Name = 'Tahoma'\n", kNewProjectHint},
        {radius, radius, std::string(100 * 1024, 'x')},
        {radius, radius, crowded},
    };
    // The hint has to stay within this rectangle however large its font, radius or text makes it.
    const win::RECT work = controls::clGetWorkAreaAtPoint({0, 0});
    for (const Case& c : cases) {
        Load(Edited(c.from, c.to));
        // Set after loading, since the hint in the stored text would otherwise stand, and before
        // the mouse rests on the button.
        Button()->SetHint(c.hint);
        RestOnButton();
        driver.AdvanceBy(500);
        TclCustomHintWindow* hint = ShownHint();
        ASSERT_NE(hint, nullptr) << c.to;
        win::RECT frame;
        win::GetWindowRect(hint->Handle(), &frame);
        EXPECT_GE(frame.left, work.left) << c.to;
        EXPECT_GE(frame.top, work.top) << c.to;
        EXPECT_LE(frame.right, work.right) << c.to;
        EXPECT_LE(frame.bottom, work.bottom) << c.to;
        hint->Repaint();
        driver.Pump();
        // The left frame line at half height must be drawn even when the text or the radius is far
        // larger than the window.
        EXPECT_EQ(win::TestDriver::PixelAt(hint->Handle(), 0, (frame.bottom - frame.top) / 2),
                  gui::ColorToRGB(gui::clWindowFrame))
            << c.to;
        // Takes the mouse off the button so that the hint goes before the next case replaces the
        // window.
        driver.MouseMove(stored->Handle(), 390, 190);
        driver.Pump();
    }
    // A square corner for a negative radius: the region is the client rectangle itself.
    Load(Edited(radius, "    HintStyle.RoundRadius = -5\n" + radius));
    RestOnButton();
    driver.AdvanceBy(500);
    TclCustomHintWindow* hint = ShownHint();
    ASSERT_NE(hint, nullptr);
    // A radius of -5 gives the margin of radius 0, which is 2; half of -5 does not enter into it.
    EXPECT_EQ(hint->MarginX(), 2);
    const win::RECT client = hint->ClientRect();
    const win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(win::GetWindowRgn(hint->Handle(), region), win::ERROR);
    const win::HRGN square = win::CreateRoundRectRgn(0, 0, client.right, client.bottom, 0, 0);
    // The region is held in window coordinates, so the client rectangle is shifted by the
    // one-pixel border before the two are compared.
    win::OffsetRgn(square, 1, 1);
    EXPECT_TRUE(win::EqualRgn(region, square));
    win::DeleteObject(region);
    win::DeleteObject(square);
}

}  // namespace
}  // namespace editorstest

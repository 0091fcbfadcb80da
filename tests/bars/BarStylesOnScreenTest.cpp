// The main window's bars in the standard, enhanced, flat and Office 2003 styles on a real screen, four
// windows with a manager each: what the X server shows of each window is, pixel for pixel, what its
// surface holds.

#include "tests/bars/support/MainBarsForm.h"
#include "tests/bars/support/OnScreenBars.h"

#include "bars/uxBarManager.h"
#include "bars/uxBarPainter.h"
#include "bars/uxBars.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace barstest {
namespace {

// The stored window with another bar style, size and place.
std::string StyledText(const std::string& style, int left, int top)
{
    // The stored text comes as a fresh copy, and each step below edits it in place.
    std::string text = MainBarsText();
    // Swaps the first occurrence of a piece of the text. A piece that isn't found fails the test
    // by name and leaves the text as it was, since replace at npos would throw.
    const auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
    };
    replace("Style = bmsUseLookAndFeel", "Style = " + style);
    // The line break and two spaces before Top pin the match to the form's own place and not that
    // of a control nested deeper. For 640 and 300 the text reads Left = 640, then Top = 300.
    replace("  Left = 0\n  Top = 0\n", "  Left = " + std::to_string(left) + "\n  Top = " + std::to_string(top) + "\n");
    // At 600 by 180 the four windows stay clear of each other: the columns start at 0 and 640, the
    // rows at 0 and 300, which leaves 40 and 120 pixels for borders and caption. An overlap would
    // put one window's pixels in another's place.
    replace("ClientHeight = 700", "ClientHeight = 180");
    replace("ClientWidth = 1000", "ClientWidth = 600");
    return text;
}

class BarStylesOnScreenTest : public OnScreenBarTest {
protected:
    void TearDown() override
    {
        // The forms go before the reader that made them, and both before the base fixture takes
        // down what they stand on.
        windows.clear();
        reader.reset();
        OnScreenBarTest::TearDown();
    }

    std::unique_ptr<MainBarsReader> reader;
    std::vector<std::unique_ptr<TMainBarsForm>> windows;
};

TEST_F(BarStylesOnScreenTest, FourStyledWindowsShowOnTheScreenAsTheirSurfacesHoldThem)
{
    struct Style {
        const char* name;
        const classes::TClassInfo& painter;
        int left;
        int top;
    };
    const Style styles[] = {
        {"bmsStandard", bars::TuxBarStandardPainter::StaticClass(), 0, 0},
        {"bmsEnhanced", bars::TuxBarEnhancedPainter::StaticClass(), 640, 0},
        {"bmsFlat", bars::TuxBarFlatPainter::StaticClass(), 0, 300},
        {"bmsOffice11", bars::TuxBarOffice11Painter::StaticClass(), 640, 300},
    };
    reader = std::make_unique<MainBarsReader>();
    for (const Style& style : styles) {
        windows.push_back(reader->Read(StyledText(style.name, style.left, style.top)));
        windows.back()->Show();
        bars::TuxBarManager* manager = bars::uxBarManagerOwnedBy(windows.back().get());
        ASSERT_NE(manager, nullptr);
        // Comparing the addresses of the class records asks for exactly this painter class; one
        // derived from it would fail.
        EXPECT_EQ(&manager->Bars()->GetBarAt(1)->GetBarControl()->GetPainter()->ClassType(), &style.painter)
            << style.name;
    }
    // The comparison starts only when all four windows are up, so a later window that disturbed an
    // earlier one would be noticed.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        gui::TForm* window = windows[i].get();
        // The client rectangle is moved from the window's own coordinates to the screen's, where
        // the pixels are read.
        win::RECT client = window->ClientRect();
        const win::POINT origin = window->ClientToScreen({0, 0});
        win::OffsetRect(&client, origin.x, origin.y);
        std::string differs;
        // What was drawn may reach the screen a little later, so the comparison is repeated while
        // messages are pumped. Each try overwrites the text, and a failure reports the last
        // difference found.
        EXPECT_TRUE(PumpUntil([&] {
            differs = ScreenDiffers(window->Handle(), client, {});
            return differs.empty();
        })) << styles[i].name << ": " << differs;
    }
}

}  // namespace
}  // namespace barstest

// A menu entry is as high as the menu's text line, twice that for large entries (two and a half times with
// descriptions), with the look's own margin added once, in every look the bars are drawn in. The text line
// is the height of "Wg" in the menu's font and its spacing.

#include "tests/bars/support/RecordingThemeLibrary.h"
#include "tests/bars/support/SubMenuFixture.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/model/drawing/uxBarPainterStyles.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarSkinPainter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "bars/painters/uxBarXPPainter.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"

#include "tests/support/ThemeEntryPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace barstest {
namespace {

class MenuEntryHeightTest : public SubMenuTest {
protected:
    // The program's skins, for the skin look.
    void BeforeStart() override {}
    // A visual style is in use, so that the XP look is the style's.
    controls::TclEntryPoints EntryPoints() const override
    {
        return testsupport::EntryPointsWithTheme(theme.Library());
    }

    // The menu of the sub-item, drawn by the painter, shown at (10, 10).
    bars::TuxBarSubMenuControl* ShowMenuDrawnBy(bars::TuxBarPainter* painter)
    {
        bars::TuxBarSubMenuControl* menu = MakeMenu({10, 10});
        menu->SetPainter(painter);
        menu->Show();
        driver.Pump();
        return menu;
    }

    RecordingThemeLibrary theme;
};

std::unique_ptr<bars::TuxBarPainter> SkinPainter()
{
    controls::TclCustomLookAndFeelPainterClass black = nullptr;
    EXPECT_TRUE(controls::clGetStylePainterRegistry()->PainterOfName("Black", black));
    return bars::uxBarSkinPainterClass()->Create(black);
}

TEST_F(MenuEntryHeightTest, AnEntryIsTheMenusTextLineWithTheLooksMarginOnce)
{
    AddButtons({"New", "Open"});
    const struct {
        const char* look;
        std::function<std::unique_ptr<bars::TuxBarPainter>()> make;
        // What the look adds to the text line of a menu, and to an entry.
        int lineSpacing;
        int margin;
    } looks[] = {
        {"standard", [] { return bars::TuxBarStandardPainter::Class()->Create(nullptr); }, 0, 0},
        {"enhanced", [] { return bars::TuxBarEnhancedPainter::Class()->Create(nullptr); }, 0, 0},
        {"flat", [] { return bars::TuxBarFlatPainter::Class()->Create(nullptr); }, 1, 2},
        {"Office 2003", [] { return bars::TuxBarOffice11Painter::Class()->Create(nullptr); }, 1, 2},
        {"XP", [] { return bars::TuxBarXPPainter::Class()->Create(nullptr); }, 0, 1},
        {"skin", SkinPainter, 0, 5},
    };
    const struct {
        bars::TuxBarMenuItemSize size;
        bool descriptions;
        double lines;
    } sizes[] = {{bars::misNormal, false, 1.0}, {bars::misLarge, false, 2.0}, {bars::misLarge, true, 2.5}};
    for (const auto& look : looks) {
        const std::unique_ptr<bars::TuxBarPainter> painter = look.make();
        ASSERT_NE(painter, nullptr) << look.look;
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(look.look) + (size.size == bars::misLarge ? " large" : " normal")
                         + (size.descriptions ? " with descriptions" : ""));
            bars::TuxBarItemOptions* options = subItem->ItemLinks()->ItemOptions();
            options->SetSize(size.size);
            options->SetShowDescriptions(size.descriptions);
            bars::TuxBarSubMenuControl* menu = ShowMenuDrawnBy(painter.get());
            const int line = menu->GetCanvas()->MeasureTextHeight("Wg") + 6 + look.lineSpacing;
            const int expected = int(std::lround(line * size.lines)) + look.margin;
            for (int i = 0; i < 2; ++i) {
                const win::RECT entry = subItem->ItemLinks()->At(i)->ItemRect();
                EXPECT_EQ(entry.bottom - entry.top, expected) << buttons[std::size_t(i)]->Caption();
            }
            // The entries follow each other without a gap.
            EXPECT_EQ(subItem->ItemLinks()->At(1)->ItemRect().top, subItem->ItemLinks()->At(0)->ItemRect().bottom);
            delete menu;
        }
    }
}

}  // namespace
}  // namespace barstest

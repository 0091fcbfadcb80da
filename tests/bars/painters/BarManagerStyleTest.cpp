// The manager's style: which style is painted for each look-and-feel, which painter class draws it (the
// skin painter only while the skin is registered), the default painter made anew on a change, and the flat
// toolbars' colours from the system colours of the moment.

#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/BrushColor.h"

#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/painters/clOffice11Painter.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace barstest {
namespace {

// The painter of a skin: the bars show it through the skin painter class variable.
class SkinLookPainter : public controls::TclOffice11LookAndFeelPainter {};
// The registry is given this object's address, so it lives at namespace scope and outlasts the
// tests that register it.
const SkinLookPainter skinLook;

// Sets the manager's style or its look-and-feel and checks which style and painter result. Skins
// go into a registry reached through a global function, not through the manager, and the fixture
// has no teardown of its own. A test that calls RegisterSkin therefore unregisters the name itself
// before it ends, or the skin could still be found by later tests in the same process.
class BarManagerStyleTest : public ItemTest {
protected:
    static void RegisterSkin(const char* name)
    {
        std::unique_ptr<classes::TObject> data = std::make_unique<classes::TObject>();
        ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter(name, &skinLook, data));
    }
    // The main window's settings.
    void UseMainWindowStyle()
    {
        manager->LookAndFeel()->SetKind(controls::lfUltraFlat);
        manager->LookAndFeel()->SetNativeStyle(false);
        // Only names the skin. Until a painter is registered under this name, the kind set above
        // decides how the bars are painted.
        manager->LookAndFeel()->SetSkinName("Black");
        manager->SetStyle(bars::bmsUseLookAndFeel);
    }
};

TEST_F(BarManagerStyleTest, TheLookAndFeelsKindGivesThePaintedStyle)
{
    manager->SetStyle(bars::bmsUseLookAndFeel);
    const struct {
        controls::TclLookAndFeelKind kind;
        bars::TuxBarManagerStyle style;
        bars::TuxBarPainterClass painter;
    } cases[] = {
        {controls::lfFlat, bars::bmsEnhanced, bars::TuxBarEnhancedPainter::Class()},
        {controls::lfStandard, bars::bmsStandard, bars::TuxBarStandardPainter::Class()},
        {controls::lfUltraFlat, bars::bmsFlat, bars::TuxBarFlatPainter::Class()},
        {controls::lfOffice11, bars::bmsOffice11, bars::TuxBarOffice11Painter::Class()},
    };
    for (const auto& c : cases) {
        manager->LookAndFeel()->SetKind(c.kind);
        EXPECT_EQ(manager->EffectiveBarStyle(), c.style) << int(c.kind);
        EXPECT_EQ(manager->GetPainterClass(), c.painter) << int(c.kind);
        ASSERT_NE(manager->DefaultPainter(), nullptr);
        // Compares the class of the existing painter object, not just the class the manager would
        // choose, so a default painter left over from the previous kind fails here.
        EXPECT_EQ(&manager->DefaultPainter()->ClassType(), &c.painter->ClassType()) << int(c.kind);
    }
    // Without visual styles the native look cannot be had: the kind decides.
    manager->LookAndFeel()->SetNativeStyle(true);
    // Rests on the loop's last row, which left the kind at lfOffice11; a reordered table needs
    // another expectation here.
    EXPECT_EQ(manager->EffectiveBarStyle(), bars::bmsOffice11);
}

TEST_F(BarManagerStyleTest, TheOwnStylesMapToTheirPainters)
{
    const struct {
        bars::TuxBarManagerStyle style;
        bars::TuxBarPainterClass painter;
    } cases[] = {
        {bars::bmsStandard, bars::TuxBarStandardPainter::Class()},
        {bars::bmsEnhanced, bars::TuxBarEnhancedPainter::Class()},
        {bars::bmsFlat, bars::TuxBarFlatPainter::Class()},
        // No visual styles here: the XP style paints as the enhanced one.
        {bars::bmsXP, bars::TuxBarEnhancedPainter::Class()},
        {bars::bmsOffice11, bars::TuxBarOffice11Painter::Class()},
    };
    for (const auto& c : cases) {
        manager->SetStyle(c.style);
        // The effective style stays the one that was set, even for bmsXP, where only the painter
        // class falls back to the enhanced one.
        EXPECT_EQ(manager->EffectiveBarStyle(), c.style);
        EXPECT_EQ(manager->GetPainterClass(), c.painter) << int(c.style);
        EXPECT_EQ(&manager->DefaultPainter()->ClassType(), &c.painter->ClassType()) << int(c.style);
    }
    // The loop ends with bmsOffice11 in force, which counts as non-standard.
    EXPECT_TRUE(manager->IsNonStandardStyle());
    manager->SetStyle(bars::bmsStandard);
    EXPECT_FALSE(manager->IsNonStandardStyle());
    EXPECT_FALSE(manager->RecentItemsFirstInEffect());
}

TEST_F(BarManagerStyleTest, TheMainWindowPaintsWithTheSkinOnlyWhileItIsRegistered)
{
    UseMainWindowStyle();
    EXPECT_EQ(manager->GetPainterClass(), bars::TuxBarFlatPainter::Class());
    RegisterSkin("Black");
    // The registry changes without the manager taking part, so the test calls StyleChanged after
    // registering and again after unregistering to have the painter chosen anew.
    manager->StyleChanged();
    EXPECT_EQ(manager->GetPainterClass(), bars::uxBarSkinPainterClass());
    EXPECT_EQ(&manager->DefaultPainter()->ClassType(), &bars::uxBarSkinPainterClass()->ClassType());
    controls::clGetStylePainterRegistry()->UnregisterStylePainter("Black");
    manager->StyleChanged();
    EXPECT_EQ(manager->GetPainterClass(), bars::TuxBarFlatPainter::Class());
}

TEST_F(BarManagerStyleTest, ALookAndFeelMirrorsTheBarStyle)
{
    controls::TclLookAndFeel mirror(nullptr);
    const struct {
        bars::TuxBarManagerStyle style;
        controls::TclLookAndFeelKind kind;
    } cases[] = {
        {bars::bmsFlat, controls::lfUltraFlat},
        {bars::bmsOffice11, controls::lfOffice11},
    };
    for (const auto& c : cases) {
        manager->SetStyle(c.style);
        // Gives the mirror a skin name beforehand, so that the empty name expected below shows
        // that ApplyStyleToLookAndFeel cleared it.
        mirror.SetSkinName("Black");
        manager->ApplyStyleToLookAndFeel(&mirror);
        EXPECT_EQ(mirror.Kind(), c.kind);
        EXPECT_EQ(mirror.SkinName(), "");
    }
    // The XP style without themes paints as the enhanced one, and mirrors as it.
    for (bars::TuxBarManagerStyle style : {bars::bmsEnhanced, bars::bmsXP}) {
        manager->SetStyle(style);
        // Starts from a kind and a native style that do not fit the enhanced look. Afterwards the
        // kind must no longer count as assigned at all, which is why the test looks at
        // AssignedValues and not at Kind.
        mirror.SetKind(controls::lfOffice11);
        mirror.SetNativeStyle(true);
        manager->ApplyStyleToLookAndFeel(&mirror);
        EXPECT_EQ(mirror.AssignedValues() & controls::lfvKind, 0) << style;
        EXPECT_FALSE(mirror.NativeStyle()) << style;
        EXPECT_EQ(mirror.SkinName(), "");
    }

    // A skin in force hands the manager's whole look-and-feel on.
    RegisterSkin("Black");
    // With the skin registered first, these settings put it in force. The mirror then receives the
    // skin name together with the kind, whereas the loops above expect the name to be empty.
    UseMainWindowStyle();
    manager->ApplyStyleToLookAndFeel(&mirror);
    EXPECT_EQ(mirror.SkinName(), "Black");
    EXPECT_EQ(mirror.Kind(), controls::lfUltraFlat);
    controls::clGetStylePainterRegistry()->UnregisterStylePainter("Black");
}

// Each channel of a colour through f.
template <class F>
win::COLORREF Channels(win::COLORREF c, F f)
{
    return win::RGB(win::BYTE(f(win::GetRValue(c))), win::BYTE(f(win::GetGValue(c))), win::BYTE(f(win::GetBValue(c))));
}

// Mixes three system colours by percentages, channel by channel. The parts may be negative and
// need not add up to 100: the calls below use sums of 100, 93 and 98.
win::COLORREF Blend(int facePart, int highlightPart, int windowPart)
{
    const win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
    const win::COLORREF highlight = win::GetSysColor(win::COLOR_HIGHLIGHT);
    const win::COLORREF window = win::GetSysColor(win::COLOR_WINDOW);
    const auto mix = [&](int shift) {
        // MulDiv rounds each share to the nearest integer before the sum, so rounding only the
        // total could be off by one. For Blend(-2, 30, 72) with red values of 200, 10 and 250 the
        // shares are -4, 3 and 180, which gives 179.
        const int value = win::MulDiv(int((face >> shift) & 0xFF), facePart, 100)
                          + win::MulDiv(int((highlight >> shift) & 0xFF), highlightPart, 100)
                          + win::MulDiv(int((window >> shift) & 0xFF), windowPart, 100);
        // Shares can add up to more than 255: a black face with white highlight and window gives 0
        // + 77 + 184 = 261 for the same parts. Unclamped, the excess would spill into the next
        // channel.
        return win::COLORREF(std::clamp(value, 0, 255)) << shift;
    };
    return mix(0) | mix(8) | mix(16);
}

TEST_F(BarManagerStyleTest, FlatToolbarColoursFollowTheSystemColours)
{
    // Works out the expected colours from the system colours at the time of the call, so the same
    // check serves both schemes. The three arrays run in the same order: border, toolbar,
    // selection, down, down selection. With the changed scheme the border's red is 90 * 8 / 10 =
    // 72 and the toolbar's 200 + 9 = 209.
    const auto check = [this](const char* scheme) {
        const win::COLORREF expected[] = {
            Channels(win::GetSysColor(win::COLOR_BTNSHADOW), [](int c) { return win::MulDiv(c, 8, 10); }),
            Channels(win::GetSysColor(win::COLOR_BTNFACE), [](int c) { return c + win::MulDiv(255 - c, 16, 100); }),
            Blend(-2, 30, 72),
            Blend(11, 9, 73),
            Blend(14, 44, 40),
        };
        const gui::TColor colors[] = {manager->FlatBorderColor(), manager->FlatToolbarColor(),
                                      manager->FlatSelectionColor(), manager->FlatDownColor(),
                                      manager->FlatDownSelectionColor()};
        const win::HBRUSH brushes[] = {manager->FlatBorderBrush(), manager->FlatToolbarBrush(),
                                       manager->FlatSelectionBrush(), manager->FlatDownBrush(),
                                       manager->FlatDownSelectionBrush()};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(win::COLORREF(colors[i]), expected[i]) << scheme << " colour " << i;
            EXPECT_EQ(BrushColor(brushes[i]), expected[i]) << scheme << " brush " << i;
        }
    };
    check("classic");
    const int indexes[] = {win::COLOR_BTNFACE, win::COLOR_BTNSHADOW, win::COLOR_HIGHLIGHT, win::COLOR_WINDOW};
    const win::COLORREF changed[] = {win::RGB(200, 180, 160), win::RGB(90, 70, 50), win::RGB(10, 100, 200),
                                     win::RGB(250, 250, 240)};
    win::COLORREF saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = win::GetSysColor(indexes[i]);
    }
    ASSERT_TRUE(win::SetSysColors(4, indexes, changed));
    // A solid brush keeps the colour it was created with, so the manager has to renew its brushes
    // before the second check.
    manager->RefreshBrushes();
    check("changed");
    // System colours are shared by the whole session, so they are put back here. The checks in
    // between use EXPECT, which lets the test reach this line even when a colour is wrong.
    win::SetSysColors(4, indexes, saved);
    EXPECT_EQ(manager->ThemedToolbarBrush(), nullptr);
}

}  // namespace
}  // namespace barstest

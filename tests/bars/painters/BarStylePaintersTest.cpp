// The five style painters side by side: the metrics and flags each answers, the styles each is chosen
// for, and the brushes each hands out. A visual style is in use (the recording library), so the XP
// painter answers the style's metrics.

#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/RecordingThemeLibrary.h"
#include "tests/bars/support/TestSubMenu.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "bars/painters/uxBarXPPainter.h"
#include "controls/painters/uxOffice11Colors.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "tests/support/ThemeEntryPoints.h"
#include "tests/bars/support/BrushColor.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace barstest {
namespace {

// Builds one painter of each style for every test and asks all of them the same questions through
// the common base class. The column constants index the fixture's painter array and every
// per-painter table here, so the class list, the expected strings, the grip widths and the names
// must all keep this order, and the last constant gives the arrays their size. Some tests call the
// fixture's painters directly, while the style test goes through the manager and checks which
// painter class it chose. Expected answers are mostly literal strings or numbers, and brushes are
// compared with the handles or colours they should come from.
enum PainterColumn { Standard, Enhanced, Flat, Office11, XP, PainterCount };

// Holds the painters apart from the manager's own, so a test can question any look without first
// switching the manager to that style.
class StylePaintersTest : public ItemTest {
protected:
    // Runs before each test, so no test sees a painter that another one has used.
    void SetUp() override
    {
        ItemTest::SetUp();
        // The order must be that of the column constants: swapping two classes here would check
        // each of them against the other's expected answers.
        const bars::TuxBarPainterClass classes[PainterCount] = {
            bars::TuxBarStandardPainter::Class(), bars::TuxBarEnhancedPainter::Class(),
            bars::TuxBarFlatPainter::Class(), bars::TuxBarOffice11Painter::Class(), bars::TuxBarXPPainter::Class()};
        for (int i = 0; i < PainterCount; ++i) {
            // Each painter is created through its class object, and the fixture's smart pointer
            // takes ownership of it.
            painters[std::size_t(i)] = classes[i]->Create(nullptr);
        }
    }
    // Supplies the entry points with the recording library in them. The library is a member of the
    // fixture, so it already exists when the set-up code runs.
    controls::TclEntryPoints EntryPoints() const override
    {
        return testsupport::EntryPointsWithTheme(theme.Library());
    }

    const bars::TuxBarPainter& Painter(PainterColumn column) const { return *painters[std::size_t(column)]; }

    RecordingThemeLibrary theme;
    // Declared after the theme library, so the painters are destroyed before it.
    std::array<std::unique_ptr<bars::TuxBarPainter>, PainterCount> painters;
};

// These overloads turn each answer into text, so that one table can hold numbers, flags and
// margins alike. A bool picks its own overload and reads as T or F, never as 1 or 0.
std::string Shown(int value) { return std::to_string(value); }
std::string Shown(bool value) { return value ? "T" : "F"; }
std::string Shown(const bars::TuxBarMargins& m)
{
    // Written in the order left, top, right, bottom, which every margin string in the table
    // follows. The casts select the int overload whatever type the fields have.
    return Shown(int(m.left)) + "," + Shown(int(m.top)) + "," + Shown(int(m.right)) + "," + Shown(int(m.bottom));
}

// Each row of the table pairs a question with five expected strings, and the loop at the end puts
// every question to every painter. A new metric needs only a new row.
TEST_F(StylePaintersTest, MetricsAndFlagsByPainter)
{
    TestItemLinks links(manager);
    // Takes the address of the links, so it must be declared after them and is destroyed before
    // them.
    TestSubMenu subMenu(manager, &links, nullptr);
    // The frame sizes are read at run time because four of the painters answer with them. Only the
    // Office 2003 look has a fixed border, 3 by 3.
    const int frameX = win::GetSystemMetrics(win::SM_CXFRAME);
    const int frameY = win::GetSystemMetrics(win::SM_CYFRAME);
    const std::string baseFrame = Shown(frameX) + "," + Shown(frameY);
    using Answer = std::function<std::string(const bars::TuxBarPainter&)>;
    // Adapts an operation that fills margins through a reference to the form the table wants. The
    // operation is captured by value, since the outer parameter is gone by the time the row is
    // run. The margins start at zero, so a side that a painter leaves alone shows as 0.
    auto margins = [](void (bars::TuxBarPainter::*operation)(bars::TuxBarMargins&) const) {
        return [operation](const bars::TuxBarPainter& p) {
            bars::TuxBarMargins m{};
            (p.*operation)(m);
            return Shown(m);
        };
    };
    // Shared by the rows that need draw parameters. Their lambdas capture it by reference, so it
    // must outlive the table.
    const bars::TuxBarItemControlDrawParams noControl(nullptr);
    const struct Row {
        const char* operation;
        // The lambdas take a generic reference, but this signature always passes them the base
        // class, so each row can use only what the base class declares.
        Answer answer;
        std::array<std::string, PainterCount> expected;  // standard, enhanced, flat, Office 2003, XP
    } rows[] = {
        {"SeparatorSize", [](auto& p) { return Shown(p.SeparatorSize()); }, {"6", "6", "5", "5", "8"}},
        {"SeparatorLineOffset", [](auto& p) { return Shown(p.SeparatorLineOffset()); }, {"2", "2", "2", "2", "3"}},
        {"GripIndent", [](auto& p) { return Shown(p.GripIndent()); }, {"2", "1", "1", "3", "0"}},
        {"GripBarSize", [](auto& p) { return Shown(p.GripBarSize()); }, {"3", "3", "3", "3", "5"}},
        {"GripAreaSize", [](auto& p) { return Shown(p.GripAreaSize(nullptr)); }, {"9", "6", "6", "8", "7"}},
        {"FloatingBorderWidth, FloatingBorderHeight",
         [](auto& p) { return Shown(p.FloatingBorderWidth()) + "," + Shown(p.FloatingBorderHeight()); },
         {baseFrame, baseFrame, baseFrame, "3,3", baseFrame}},
        {"FloatingExtraSide/Top/BottomMargin",
         [](auto& p) {
             // Joined as side, top, bottom: "4,2,1" means 4 at the sides, 2 above and 1 below.
             return Shown(p.FloatingExtraSideMargin()) + "," + Shown(p.FloatingExtraTopMargin()) + ","
                    + Shown(p.FloatingExtraBottomMargin());
         },
         {"4,2,1", "4,2,1", "0,0,0", "0,0,0", "0,0,0"}},
        {"DockedBarBorderLine", [](auto& p) { return Shown(p.DockedBarBorderLine()); }, {"1", "1", "1", "1", "0"}},
        {"ChildSubMenuTopShift", [](auto& p) { return Shown(p.ChildSubMenuTopShift()); }, {"2", "2", "1", "1", "0"}},
        {"SubMenuInnerIndent", [](auto& p) { return Shown(p.SubMenuInnerIndent()); }, {"2", "2", "1", "1", "1"}},
        {"SubMenuSeparatorIndent", [](auto& p) { return Shown(p.SubMenuSeparatorIndent()); },
         {"2", "12", "8", "8", "0"}},
        {"SubMenuSeparatorHeight", [](auto& p) { return Shown(p.SubMenuSeparatorHeight()); },
         {"10", "10", "5", "5", "7"}},
        {"SeparatorLineThickness", [](auto& p) { return Shown(p.SeparatorLineThickness()); },
         {"2", "2", "2", "2", "7"}},
        // The test menu's detach caption is 0 high: the answer is what each painter adds.
        {"DetachCaptionHeight", [&](auto& p) { return Shown(p.DetachCaptionHeight(&subMenu)); },
         {"3", "3", "1", "5", "1"}},
        {"EditTextOffsets", margins(&bars::TuxBarPainter::EditTextOffsets),
         {"2,1,2,1", "2,1,2,1", "2,2,2,3", "2,2,2,3", "2,2,2,3"}},
        {"EditVerticalTextOffsets",
         [](auto& p) {
             // Starting from -1 shows that the painter really sets both values. The expected "0,2"
             // of the standard look could not appear if the top were left untouched.
             int top = -1;
             int bottom = -1;
             p.EditVerticalTextOffsets(top, bottom);
             return Shown(top) + "," + Shown(bottom);
         },
         {"0,2", "0,2", "2,2", "2,2", "2,2"}},
        {"EditFrameOffsets",
         [](auto& p) {
             // Written out because this operation also takes a paint kind, which the margins
             // adapter cannot pass.
             bars::TuxBarMargins m{};
             p.EditFrameOffsets(bars::ipkToolbar, m);
             return Shown(m);
         },
         {"2,2,2,2", "2,2,2,2", "1,1,1,1", "1,1,1,1", "1,2,1,3"}},
        // Office 2003: the text indent of the control, which there is none of.
        {"EditCaptionIndentNoGlyph (no control)", [&](auto& p) { return Shown(p.EditCaptionIndentNoGlyph(noControl)); },
         {"2", "2", "6", "0", "6"}},
        {"EditCaptionRightIndent", [](auto& p) { return Shown(p.EditCaptionRightIndent()); },
         {"4", "4", "5", "5", "5"}},
        {"ArrowPartWidth", [&](auto& p) { return Shown(p.ArrowPartWidth(manager)); }, {"11", "11", "10", "10", "14"}},
        {"LargeArrowPartWidth", [&](auto& p) { return Shown(p.LargeArrowPartWidth(manager)); },
         {"13", "13", "12", "12", "16"}},
        {"AdjustHeightForStyle, AdjustWidthForStyle",
         [](auto& p) {
             // Both values go in as 0, so the text shows what the two calls leave there: 2 and 9
             // for the flat look, 1 and 0 for XP.
             int height = 0;
             int width = 0;
             p.AdjustHeightForStyle(height);
             p.AdjustWidthForStyle(width);
             return Shown(height) + "," + Shown(width);
         },
         {"0,0", "0,0", "2,9", "2,9", "1,0"}},
        {"ButtonVerticalPadding", [](auto& p) { return Shown(p.ButtonVerticalPadding()); }, {"6", "6", "6", "6", "9"}},
        {"ComboButtonWidth (digit 7)", [](auto& p) { return Shown(p.ComboButtonWidth(nullptr, 7)); },
         {"13", "13", "13", "13", "17"}},
        {"ComboButtonGap", [](auto& p) { return Shown(p.ComboButtonGap()); }, {"1", "1", "1", "1", "0"}},
        {"PressedGlyphShift", [](auto& p) { return Shown(p.PressedGlyphShift(nullptr)); }, {"1", "1", "0", "0", "1"}},
        {"DownGlyphShift (not pressed, pressed)",
         [](auto& p) { return Shown(p.DownGlyphShift(nullptr, false)) + "," + Shown(p.DownGlyphShift(nullptr, true)); },
         {"1,1", "1,1", "0,0", "0,0", "1,0"}},
        {"LoweredFrameWidth", [](auto& p) { return Shown(p.LoweredFrameWidth()); }, {"1", "1", "1", "1", "0"}},
        {"ScalingBaseTextSize", [](auto& p) { return Shown(p.ScalingBaseTextSize()); },
         {"19", "19", "20", "20", "19"}},
        {"ContainerExtraWidth", [](auto& p) { return Shown(p.ContainerExtraWidth()); }, {"0", "0", "9", "9", "0"}},
        {"DrawsFlat", [](auto& p) { return Shown(p.DrawsFlat()); }, {"F", "F", "T", "T", "F"}},
        {"ButtonArrowsFlat", [](auto& p) { return Shown(p.ButtonArrowsFlat()); }, {"F", "F", "T", "T", "T"}},
        {"AllowsGlyphEffects", [](auto& p) { return Shown(p.AllowsGlyphEffects()); }, {"F", "F", "T", "F", "T"}},
        {"ShadowsHotGlyphs", [](auto& p) { return Shown(p.ShadowsHotGlyphs()); }, {"F", "F", "T", "F", "F"}},
        {"ReportsFlatItems", [](auto& p) { return Shown(p.ReportsFlatItems()); }, {"F", "F", "T", "T", "F"}},
        {"PaintsOwnBackground", [](auto& p) { return Shown(p.PaintsOwnBackground()); }, {"F", "F", "F", "T", "T"}},
        {"SubMenuHasGlyphBand", [](auto& p) { return Shown(p.SubMenuHasGlyphBand()); }, {"F", "F", "F", "T", "F"}},
        {"SupportsQuickCustomizing", [](auto& p) { return Shown(p.SupportsQuickCustomizing()); },
         {"F", "T", "T", "T", "T"}},
        {"HasHotCaptionButtons", [](auto& p) { return Shown(p.HasHotCaptionButtons()); }, {"F", "F", "T", "T", "T"}},
        {"QuickPopupOpensRight", [](auto& p) { return Shown(p.QuickPopupOpensRight()); }, {"F", "F", "T", "T", "T"}},
        {"FlatDateNavigator", [](auto& p) { return Shown(p.FlatDateNavigator()); }, {"F", "F", "T", "T", "T"}},
        {"MenuEditCaptionOffsets (no control)",
         [&](auto& p) {
             // Needs the draw parameters as well as the margins, so it cannot use the adapter
             // either. Only the left margin differs between the looks.
             bars::TuxBarMargins m{};
             p.MenuEditCaptionOffsets(noControl, m);
             return Shown(m);
         },
         {"4,0,0,0", "4,0,0,0", "7,0,0,0", "0,0,0,0", "5,0,0,0"}},
    };
    const char* names[PainterCount] = {"standard", "enhanced", "flat", "Office 2003", "XP"};
    // The checks do not stop at a mismatch, so one run reports every wrong answer with its
    // operation and painter.
    for (const Row& row : rows) {
        for (int column = 0; column < PainterCount; ++column) {
            EXPECT_EQ(row.answer(Painter(PainterColumn(column))), row.expected[std::size_t(column)])
                << row.operation << ", " << names[column] << " painter";
        }
    }
}

// The grip lies at the start of the bar: on the left when docked at the top, on top when docked at
// the left. The other edge keeps the plain offset of 2. For the standard look that gives 2 + 9 =
// 11 on the grip side, for XP 2 + 7 = 9. The widths repeat the GripAreaSize row of the metrics
// table, so the two must change together.
TEST_F(StylePaintersTest, ADockedToolbarReservesItsGripBesideTheBorder)
{
    bars::TuxBar* bar = manager->Bars()->AddBar();
    bar->SetBorderStyle(bars::bbsSingle);
    // The border offset of 2 at the start, then the grip area of each look.
    const int grips[PainterCount] = {9, 6, 6, 8, 7};
    for (int column = 0; column < PainterCount; ++column) {
        const bars::TuxBarPainter& painter = Painter(PainterColumn(column));
        win::RECT borders{};
        painter.CalcBarNonClientBorders(bar, bars::dsTop, borders, false);
        EXPECT_EQ(borders.left, 2 + grips[column]) << column;
        EXPECT_EQ(borders.top, 2) << column;
        // The rectangle still holds the result of the first call, so the check that left is 2 also
        // shows that the wider left border was replaced.
        painter.CalcBarNonClientBorders(bar, bars::dsLeft, borders, false);
        EXPECT_EQ(borders.top, 2 + grips[column]) << column;
        EXPECT_EQ(borders.left, 2) << column;
    }
}

// A named style decides the painter by itself, even when the look-and-feel kind says something
// else: bmsStandard with lfFlat still gives the standard painter. Only bmsUseLookAndFeel follows
// the kind, where lfFlat means the enhanced painter and lfUltraFlat the flat one. In the last case
// the native look wins over the lfOffice11 kind.
TEST_F(StylePaintersTest, EachStyleIsPaintedByItsPainter)
{
    const struct {
        bars::TuxBarManagerStyle style;
        controls::TclLookAndFeelKind kind;
        bool nativeStyle;
        bars::TuxBarPainterClass painter;
    } cases[] = {
        {bars::bmsStandard, controls::lfFlat, false, bars::TuxBarStandardPainter::Class()},
        {bars::bmsUseLookAndFeel, controls::lfStandard, false, bars::TuxBarStandardPainter::Class()},
        {bars::bmsEnhanced, controls::lfFlat, false, bars::TuxBarEnhancedPainter::Class()},
        {bars::bmsUseLookAndFeel, controls::lfFlat, false, bars::TuxBarEnhancedPainter::Class()},
        {bars::bmsFlat, controls::lfFlat, false, bars::TuxBarFlatPainter::Class()},
        {bars::bmsUseLookAndFeel, controls::lfUltraFlat, false, bars::TuxBarFlatPainter::Class()},
        {bars::bmsOffice11, controls::lfFlat, false, bars::TuxBarOffice11Painter::Class()},
        {bars::bmsUseLookAndFeel, controls::lfOffice11, false, bars::TuxBarOffice11Painter::Class()},
        // A visual style is in use: the XP style and the native look are painted by the XP painter.
        {bars::bmsXP, controls::lfFlat, false, bars::TuxBarXPPainter::Class()},
        {bars::bmsUseLookAndFeel, controls::lfOffice11, true, bars::TuxBarXPPainter::Class()},
    };
    for (const auto& c : cases) {
        // All three settings are made for every case, because the same manager is used throughout
        // and would otherwise keep values from the case before.
        manager->LookAndFeel()->SetKind(c.kind);
        manager->LookAndFeel()->SetNativeStyle(c.nativeStyle);
        manager->SetStyle(c.style);
        // Stops the test here, since the next line dereferences the painter.
        ASSERT_NE(manager->DefaultPainter(), nullptr);
        // Compares the addresses of the class objects, so the exact class is required and not just
        // a related one.
        EXPECT_EQ(&manager->DefaultPainter()->ClassType(), &c.painter->ClassType())
            << int(c.style) << " " << int(c.kind) << " " << c.nativeStyle;
    }
}

// Each channel moved part of the way towards white (MulDiv rounds), as the flat toolbars are filled.
win::COLORREF Lightened(win::COLORREF color, int percent)
{
    // Adding 50 before dividing by 100 rounds to the nearest whole number. A channel of 192 moved
    // 16 percent gives 63 * 16 = 1008, plus 50 is 1058, divided is 10, so 202. A channel of 255
    // stays at 255.
    auto channel = [percent](int c) { return c + ((255 - c) * percent + 50) / 100; };
    return win::RGB(channel(win::GetRValue(color)), channel(win::GetGValue(color)), channel(win::GetBValue(color)));
}

// The first four checks compare handles, so the painter must hand out the manager's own brushes
// and not others of the same colour. The last two then check the colours of two of them.
TEST_F(StylePaintersTest, TheFlatPaintersBrushesAreTheManagers)
{
    const bars::TuxBarPainter& flat = Painter(Flat);
    EXPECT_EQ(flat.DefaultBarBrush(manager), manager->FlatToolbarBrush());
    EXPECT_EQ(flat.DownButtonBrush(manager), manager->FlatDownBrush());
    EXPECT_EQ(flat.DownSelectedButtonBrush(manager), manager->FlatDownSelectionBrush());
    EXPECT_EQ(flat.SelectedButtonBrush(manager), manager->FlatSelectionBrush());
    // The toolbar background: the button face moved 16 % towards white.
    EXPECT_EQ(BrushColor(flat.DefaultBarBrush(manager)), Lightened(win::GetSysColor(win::COLOR_BTNFACE), 16));
    // The selection: blend -2, 30, 72 of the classic face, highlight and window colours.
    EXPECT_EQ(BrushColor(flat.SelectedButtonBrush(manager)),
              gui::ColorToRGB(controls::uxOffice11SystemBlendColor(-2, 30, 72)));
}

TEST_F(StylePaintersTest, TheOffice2003PaintersBrushesAndColoursAreTheColourSets)
{
    const bars::TuxBarPainter& office = Painter(Office11);
    // Each row pairs a brush the painter hands out with its entry number in the shared colour set.
    // The menu bar and the sub menu background both use entry 23.
    const struct {
        const char* name;
        win::HBRUSH answer;
        int entry;
    } brushes[] = {
        {"DefaultBarBrush (menu)", office.DefaultBarBrush(manager), 23},
        {"BarBrushFromManager", office.BarBrushFromManager(manager), 40},
        {"DownButtonBrush", office.DownButtonBrush(manager), 38},
        {"DownSelectedButtonBrush", office.DownSelectedButtonBrush(manager), 39},
        {"SelectedButtonBrush", office.SelectedButtonBrush(manager), 31},
        {"SubMenuBackBrush", office.SubMenuBackBrush(), 23},
        {"InPlaceSubItemLineBrush", office.InPlaceSubItemLineBrush(), 44},
    };
    for (const auto& b : brushes) {
        // Without this check a missing brush could pass, because two null handles compare as
        // equal.
        ASSERT_NE(b.answer, nullptr) << b.name;
        EXPECT_EQ(b.answer, controls::uxOffice11Brush(b.entry)) << b.name;
    }
    gui::TColor text = 0;
    gui::TColor shadow = 0;
    // Fills both colours through references, so it has to run before the two checks that read
    // them.
    office.DisabledItemTextColors(nullptr, false, text, shadow, false);
    EXPECT_EQ(text, controls::uxOffice11Color(42));
    EXPECT_EQ(shadow, text) << "disabled captions are not embossed";
    EXPECT_EQ(office.ItemTextColorForState(nullptr, false, false), controls::uxOffice11Color(41));
    // Differs from the check above only in the second argument, which moves the text from entry 41
    // to entry 45.
    EXPECT_EQ(office.ItemTextColorForState(nullptr, true, false), controls::uxOffice11Color(45));
    EXPECT_EQ(office.MarkGlyphColor(nullptr, bars::esHot), controls::uxOffice11Color(21));
    EXPECT_EQ(office.FloatingCaptionBackColor(nullptr, true), controls::uxOffice11Color(16));
    // Outside the visual styles' colour schemes a down button is highlighted.
    EXPECT_TRUE(office.HighlightsDownButtons());
}

TEST_F(StylePaintersTest, FlatGlyphBoxesAndComboArrows)
{
    const bars::TuxBarPainter& flat = Painter(Flat);
    // The heights are chosen around the points where the size changes. Every expected size is
    // even: 12 and 14 both give 4, 16 and 19 both give 6, 20 gives 8, and a height of 4 leaves no
    // room, giving 0.
    const struct {
        int height;
        int expected;
    } boxes[] = {{19, 6}, {12, 4}, {14, 4}, {16, 6}, {20, 8}, {4, 0}};
    for (const auto& b : boxes) {
        EXPECT_EQ(flat.InnerGlyphSizeFromHeight(b.height), b.expected) << b.height;
    }
    // With large icons the arrow part is 22 wide, against the 10 in the metrics table. The setting
    // is put back before the arrow checks below.
    manager->SetLargeIcons(true);
    EXPECT_EQ(flat.ArrowPartWidth(manager), 22);
    manager->SetLargeIcons(false);

    // A disabled combo gets the shadow colour. An enabled one keeps the button text colour whether
    // or not it is selected, and changes to the highlight text colour once it is dropped down.
    const struct {
        bool enabled;
        bool selected;
        bool droppedDown;
        gui::TColor expected;
    } arrows[] = {
        {false, false, false, gui::clBtnShadow},
        {true, false, false, gui::clBtnText},
        {true, true, false, gui::clBtnText},
        {true, true, true, gui::clHighlightText},
    };
    for (const auto& a : arrows) {
        // Made anew for each case with no control behind it, so the three flags set here are the
        // only ones that vary.
        bars::TuxBarItemControlDrawParams params(nullptr);
        params.ShowEnabled = a.enabled;
        params.ShowSelected = a.selected;
        params.ShowDroppedDown = a.droppedDown;
        EXPECT_EQ(flat.ComboDropArrowColor(params), a.expected) << a.enabled << a.selected << a.droppedDown;
    }
}

}  // namespace
}  // namespace barstest

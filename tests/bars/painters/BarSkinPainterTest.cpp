// The skin bar painter with the program's skin "Black": which element, state, image and rectangle it
// draws for toolbars, buttons and menus (the skin library drawing the same into a reference surface
// gives the expected pixels), its metrics, and the base looks it falls back on without the skin.

#include "tests/bars/support/BarControlFixture.h"
#include "tests/bars/support/SurfaceCanvas.h"
#include "tests/bars/support/TestSubMenu.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarExtendedDrawParams.h"
#include "bars/controls/uxBarHintWindow.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/model/toolbars/uxBars.h"
#include "bars/painters/uxBarSkinPainter.h"
#include "bars/painters/uxBarStandardPainter.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/skins/uxSkinInfo.h"
#include "controls/skins/uxSkinsCore.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/rtl/ScopeExit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace barstest {
namespace {

// The colour each surface here starts from. A pixel that still has it was not drawn on, so
// Painted(kGround) above zero shows that a scene drew something, and two untouched surfaces cannot
// pass as a match there.
constexpr win::COLORREF kGround = win::RGB(1, 2, 3);

// A toolbar that may be the main menu.
class SkinnedBar : public TestBarControl {
public:
    using TestBarControl::TestBarControl;
    // Answers from the plain field, so a test can change a finished bar's role between two painter
    // calls. MakeSkinnedBar leaves it false; a test that wants the main menu sets it before it
    // paints or measures.
    bool IsMainMenu() override { return mainMenu; }
    bool mainMenu = false;
};

// A look-and-feel painter no registry entry names.
class Unregistered : public controls::TclCustomLookAndFeelPainter {
public:
    Unregistered() = default;
};

using testsupport::Fill;

// Gives the tests the skin's painter class and ready bars to draw. It keeps the controls and bars
// that MakeSkinnedBar creates, so the tests handle plain pointers that stay valid until TearDown.
class SkinPainterTest : public BarControlTest {
protected:
    // The program's skins are loaded as the program loads them.
    void BeforeStart() override {}

    static controls::TclCustomLookAndFeelPainterClass Black()
    {
        // Stays null when the registry has no such name. The lookup is checked with EXPECT_TRUE
        // because the ASSERT macros return without a value and cannot stand in a function that
        // returns one.
        controls::TclCustomLookAndFeelPainterClass painter = nullptr;
        EXPECT_TRUE(controls::clGetStylePainterRegistry()->PainterOfName("Black", painter));
        return painter;
    }

    // The state the skin draws for a wanted one: a state the image lacks is drawn as the normal one.
    static controls::TuxSkinElementState Drawn(controls::TuxSkinElement* element, controls::TuxSkinElementState state)
    {
        // Expected pictures take their state through here. If an element's image has no
        // esDisabled, for instance, the expected picture is drawn with esNormal, so the tests do
        // not depend on which states the skin's images contain.
        return element->Image().States().Contains(state) ? state : controls::esNormal;
    }

    // Builds a visible bar with one item of 60 by 22 and the wanted docking style, and pumps the
    // messages this causes before returning, so that they do not come in the middle of a test's
    // own drawing. The painter is the caller's and is not stored by the fixture.
    SkinnedBar* MakeSkinnedBar(bars::TuxBarPainter* painter, bars::TuxBarDockingStyle style, const win::RECT& bounds)
    {
        TestItemLinks* links = MakeLinks(manager, {{"Open Project", 60, 22}});
        auto* control = new SkinnedBar(manager, links, painter);
        // The control is handed to the fixture right after it is created, so the steps below may
        // leave early without losing it.
        owned_.push_back(std::unique_ptr<SkinnedBar>(control));
        bars_.push_back(std::make_unique<TestBar>(manager, "Menubar", links));
        control->bar = bars_.back().get();
        control->SetParent(form);
        control->SetBoundsRect(bounds);
        control->SetDockingStyle(style);
        control->SetVisible(true);
        driver.Pump();
        return control;
    }

    // The control of an item on a bar the painter draws, for drawing the item's edit parts.
    TestItemControl* EditItemControl(bars::TuxBarPainter* painter)
    {
        // Makes the form itself, so a test that starts from here does not call MakeManagedForm as
        // well. The control returned belongs to the item links, and callers check it for null.
        MakeManagedForm(400, 300);
        TestItemLinks* links = MakeLinks(manager, {{"Speed", 100, 21}});
        MakeBar(links, {0, 0, 200, 25}, painter);
        return links->Control(0);
    }

    // Takes the bars down in a fixed order: undock, delete the controls, then the TestBars their
    // bar fields point to, and last the form and manager of the base fixture. Left to the
    // destructors, the members would go in reverse order of declaration, the TestBars before the
    // controls that point to them.
    void TearDown() override
    {
        for (auto& control : owned_) {
            control->SetDockingStyle(bars::dsNone);
        }
        owned_.clear();
        bars_.clear();
        BarControlTest::TearDown();
    }

private:
    std::vector<std::unique_ptr<SkinnedBar>> owned_;
    std::vector<std::unique_ptr<TestBar>> bars_;
};

// Follows the class reference through finalizing and initializing the skin part, then creates a
// painter through it. The dynamic_cast proves that Create makes the skin painter itself and not a
// base painter.
TEST_F(SkinPainterTest, TheSkinStylePaintsWithTheSkinPainterWhileTheLibraryRuns)
{
    EXPECT_EQ(bars::uxBarSkinPainterClass(), bars::TuxBarSkinPainter::Class());
    bars::detail::FinalizeSkinBarPainter();
    EXPECT_EQ(bars::uxBarSkinPainterClass(), bars::TuxBarStandardPainter::Class());
    // The class reference is shared by the whole program, so it has to be set back here; otherwise
    // tests that run later in the same process would get the standard painter.
    bars::detail::InitializeSkinBarPainter();
    EXPECT_EQ(bars::uxBarSkinPainterClass(), bars::TuxBarSkinPainter::Class());

    const std::unique_ptr<bars::TuxBarPainter> made = bars::uxBarSkinPainterClass()->Create(Black());
    auto* skin = dynamic_cast<bars::TuxBarSkinPainter*>(made.get());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->SkinPainterClass(), Black());
    ASSERT_NE(skin->GetSkinInfo(), nullptr);
    EXPECT_EQ(skin->GetSkinInfo()->GetSkin()->Name(), "Black");
    // A painter made without a look-and-feel class has no skin to look up, so the info is null and
    // not that of some default skin.
    EXPECT_EQ(bars::TuxBarSkinPainter().GetSkinInfo(), nullptr);
}

// Rebuilds each bar's expected picture in layers: the bar's brush, the background element over the
// whole bar, then the grip at the leading end. The order counts, because a later layer covers or
// blends with the one before it.
TEST_F(SkinPainterTest, ToolbarsAreComposedFromTheirBackgroundAndGripElements)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    controls::TuxSkinInfo* info = painter.GetSkinInfo();
    ASSERT_NE(info, nullptr);
    struct Case {
        const char* name;
        bool mainMenu;
        bars::TuxBarDockingStyle style;
        win::RECT bounds;
        controls::TuxSkinElement* background;
        controls::TuxSkinElement* grip;
    };
    // Each row names the elements expected for one pairing of role and direction. The vertical
    // main menu has no grip element, so its grip area must be zero.
    const Case cases[] = {
        {"toolbar", false, bars::dsTop, {0, 0, 160, 26}, info->BarsBar, info->BarsBarDragGrip},
        {"vertical toolbar", false, bars::dsLeft, {0, 30, 26, 190}, info->BarsBarVertical,
         info->BarsBarDragGripVertical},
        {"main menu", true, bars::dsTop, {0, 200, 160, 224}, info->BarsMainMenu, info->BarsMainMenuDrag},
        {"vertical main menu", true, bars::dsLeft, {200, 30, 224, 190}, info->BarsMainMenuVertical, nullptr},
    };
    for (const Case& c : cases) {
        SkinnedBar* bar = MakeSkinnedBar(&painter, c.style, c.bounds);
        // Set after the bar has been built and shown, which is early enough because the element is
        // chosen from the role when the painter is called.
        bar->mainMenu = c.mainMenu;
        const int width = c.bounds.right - c.bounds.left;
        const int height = c.bounds.bottom - c.bounds.top;
        const win::RECT whole{0, 0, width, height};
        EXPECT_EQ(painter.BackgroundElementFor(bar, bar->IsVertical()), c.background) << c.name;

        testsupport::Surface drawn(width, height, kGround);
        const win::HBRUSH brush = bar->DefaultBarBrush();
        painter.FillDockedBarBackground(bar, drawn.DC(), whole, whole, brush, gui::clNone);

        testsupport::Surface expected(width, height, kGround);
        win::FillRect(expected.DC(), &whole, brush);
        c.background->DrawElement(expected.DC(), whole, 0, controls::esNormal);
        if (c.grip) {
            // The grip's extent is the cx of the horizontal grip element even for a vertical bar,
            // where the same number becomes the height of a strip at the top. A grip of n pixels
            // is therefore {0, 0, n, height} on a horizontal bar and {0, 0, width, n} on a
            // vertical one.
            const int grip = painter.GetElementSize(painter.GripElementFor(c.mainMenu, false)).cx;
            ASSERT_GT(grip, 0) << c.name;
            const win::RECT gripRect =
                bar->IsVertical() ? win::RECT{0, 0, width, grip} : win::RECT{0, 0, grip, height};
            c.grip->DrawElement(expected.DC(), gripRect, 0, controls::esNormal);
            EXPECT_EQ(painter.GripAreaSize(bar), grip) << c.name;
        } else {
            EXPECT_EQ(painter.GripAreaSize(bar), 0) << c.name;
        }
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << c.name << " " << where;
        // A second reference with the brush alone. The drawn bar must differ from it, or the match
        // above would also pass for an element that leaves no visible trace.
        testsupport::Surface plain(width, height, kGround);
        win::FillRect(plain.DC(), &whole, brush);
        EXPECT_GT(drawn.Differences(plain), 0) << c.name << ": the element shows";
    }
    // The first argument stands for the main menu, the second for vertical. Vertical wins: a
    // vertical main menu takes the vertical toolbar's customise element, and the role matters only
    // for horizontal bars.
    EXPECT_EQ(painter.CustomizeElementFor(true, true), info->BarsBarCustomizeVertical);
    EXPECT_EQ(painter.CustomizeElementFor(true, false), info->BarsMainMenuCustomize);
    EXPECT_EQ(painter.CustomizeElementFor(false, false), info->BarsBarCustomize);
}

// Passes a repaint rectangle of 60000 by 60000 pixels, 3.6 billion in all, for a bar of 160 by 26.
// The painter has to cut this down to the bar, both to keep what it composes small and to leave
// the pixels beside the bar alone.
TEST_F(SkinPainterTest, AHugeRepaintIsComposedOnlyOverTheToolbar)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    SkinnedBar* bar = MakeSkinnedBar(&painter, bars::dsTop, {0, 0, 160, 26});
    // Larger than the bar by 40 pixels across and 14 down, which leaves room to probe beyond its
    // right edge (170, 5), below it (5, 30) and past its corner (199, 39).
    testsupport::Surface drawn(200, 40, kGround);
    painter.FillDockedBarBackground(bar, drawn.DC(), {-30000, -30000, 30000, 30000}, {0, 0, 30000, 30000},
                                    bar->DefaultBarBrush(), gui::clNone);
    for (const win::POINT outside : {win::POINT{170, 5}, win::POINT{5, 30}, win::POINT{199, 39}}) {
        EXPECT_EQ(testsupport::At(drawn, outside.x, outside.y), kGround) << outside.x << "," << outside.y;
    }
    // The middle of the bar must have been painted, so drawing nothing at all does not pass.
    EXPECT_NE(testsupport::At(drawn, 80, 13), kGround);
}

// An item's or a border's repaint composes only its own part of the toolbar, which must come out as that
// part of the toolbar's background (the brush, then the background element over the whole toolbar).
TEST_F(SkinPainterTest, APartOfAToolbarIsComposedAsInTheWholeToolbar)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    SkinnedBar* bar = MakeSkinnedBar(&painter, bars::dsTop, {0, 0, 160, 26});
    controls::TuxSkinElement* background = painter.BackgroundElementFor(bar, false);
    ASSERT_NE(background, nullptr);
    const win::RECT whole{0, 0, 160, 26};
    const win::HBRUSH brush = bar->DefaultBarBrush();
    // The picture the parts are cut from: brush and background element over the whole bar, without
    // a grip. An element drawn into the small part alone would be stretched or tiled differently
    // and would not match these pixels.
    testsupport::Surface all(160, 26, kGround);
    win::FillRect(all.DC(), &whole, brush);
    background->DrawElement(all.DC(), whole, 0, controls::esNormal);
    const struct {
        const char* name;
        win::RECT part;
    } parts[] = {
        {"an item", {37, 3, 61, 23}},
        {"the grip's place", {0, 0, 9, 26}},
        {"the right border", {157, 0, 160, 26}},
        {"the bottom row", {0, 25, 160, 26}},
        {"a part reaching past the toolbar", {150, 20, 400, 300}},
    };
    for (const auto& c : parts) {
        // A fresh ground for each part, so pixels painted for an earlier part cannot hide a gap in
        // this one.
        testsupport::Surface drawn(160, 26, kGround);
        painter.FillDockedBarBackground(bar, drawn.DC(), c.part, whole, brush, gui::clNone);
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 160; ++x) {
                // Right and bottom edges are exclusive, as in GDI. The part {150, 20, 400, 300}
                // runs off the surface, so of it only x 150 to 159 and y 20 to 25 are compared.
                const bool inside = x >= c.part.left && x < c.part.right && y >= c.part.top && y < c.part.bottom;
                // Checks both directions: inside the part the whole bar's pixel, outside it the
                // untouched ground. ASSERT stops at the first wrong pixel instead of reporting up
                // to 4160 of them.
                ASSERT_EQ(testsupport::At(drawn, x, y), inside ? testsupport::At(all, x, y) : kGround)
                    << c.name << " at " << x << "," << y;
            }
    }
}

// Runs one table through both ways of getting a state, the plain flags of GlyphFrameState and the
// draw parameters of ButtonStateFor, so that the two cannot drift apart.
TEST_F(SkinPainterTest, ButtonStatesFollowSelectionDownAndPress)
{
    struct Case {
        bool selected;
        bool down;
        bool pressed;
        controls::TuxSkinElementState state;
    };
    // Down chooses the checked family and press outranks selection within it: down alone is
    // esChecked, with selection esHotCheck, with press as well esCheckPressed. Without down, the
    // same steps give esHot and esPressed.
    const Case cases[] = {
        {false, true, false, controls::esChecked},   {true, true, false, controls::esHotCheck},
        {true, true, true, controls::esCheckPressed}, {true, false, false, controls::esHot},
        {true, false, true, controls::esPressed},
    };
    // The states come from static functions and the parameters' flags, so a control without a bar
    // or links is enough to construct the parameters.
    TestItemControl control(nullptr, nullptr, 10, 10);
    for (const Case& c : cases) {
        EXPECT_EQ(bars::TuxBarSkinPainter::GlyphFrameState(c.selected, c.down, c.pressed, false), c.state)
            << c.selected << c.down << c.pressed;
        bars::TuxBarButtonLikeControlDrawParams params(&control);
        params.ShowSelected = c.selected;
        params.ButtonDown = c.down;
        params.ButtonPressed = c.pressed;
        EXPECT_EQ(bars::TuxBarSkinPainter::ButtonStateFor(params), c.state) << c.selected << c.down << c.pressed;
    }
    // The last argument says that the button's menu is open. Selected and pressed would give
    // esPressed, as in the table; with the menu open the result falls back to esHot.
    EXPECT_EQ(bars::TuxBarSkinPainter::GlyphFrameState(true, false, true, true), controls::esHot)
        << "a dropped-down button is not drawn pressed";
    // For menu items ShowEnabled decides here: esHot when enabled, esDisabled when not.
    // ShowSelected is not set in either case.
    bars::TuxBarButtonLikeControlDrawParams menu(&control);
    menu.PaintKind = bars::ipkMenu;
    menu.ShowEnabled = true;
    EXPECT_EQ(bars::TuxBarSkinPainter::ButtonStateFor(menu), controls::esHot);
    menu.ShowEnabled = false;
    EXPECT_EQ(bars::TuxBarSkinPainter::ButtonStateFor(menu), controls::esDisabled);
    // Each state bit is tested alone: 1 disabled, 2 hot, 4 pressed. With no bit set the result is
    // esActive and not esNormal.
    EXPECT_EQ(bars::TuxBarSkinPainter::MDIButtonState(1), controls::esDisabled);
    EXPECT_EQ(bars::TuxBarSkinPainter::MDIButtonState(2), controls::esHot);
    EXPECT_EQ(bars::TuxBarSkinPainter::MDIButtonState(4), controls::esPressed);
    EXPECT_EQ(bars::TuxBarSkinPainter::MDIButtonState(0), controls::esActive);
}

// Draws the frame of a button that is down and compares it with BarsLinkSelected in the state
// GlyphFrameState names. Selected and pressed vary while down stays true.
TEST_F(SkinPainterTest, ADownToolbarButtonShowsLinkSelectedInItsState)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    controls::TuxSkinInfo* info = painter.GetSkinInfo();
    SkinnedBar* bar = MakeSkinnedBar(&painter, bars::dsTop, {0, 0, 160, 26});
    TestItemControl control(bar, nullptr, 24, 22);
    // The control's 24 by 22 pixels placed at (2, 2) on a surface of 30 by 26. The ground left
    // free around it, 2 pixels and on the right 4, makes drawing outside the rectangle show up as
    // a difference.
    const win::RECT rect{2, 2, 26, 24};
    const std::pair<bool, bool> looks[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& [selected, pressed] : looks) {
        testsupport::Surface drawn(30, 26, kGround);
        painter.DrawGlyphFrame(&control, drawn.DC(), false, false, pressed, true, selected, false, bars::ipkToolbar,
                               true, nullptr, rect);
        testsupport::Surface expected(30, 26, kGround);
        // The three looks want esChecked, esHotCheck and esCheckPressed in turn. Drawn then
        // replaces a state that the element's image lacks with esNormal.
        const controls::TuxSkinElementState wanted =
            bars::TuxBarSkinPainter::GlyphFrameState(selected, true, pressed, false);
        info->BarsLinkSelected->DrawElement(expected.DC(), rect, 0, Drawn(info->BarsLinkSelected, wanted));
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << selected << pressed << " " << where;
        // Both surfaces would also match if the element drew nothing in either, so the frame must
        // have left some pixels.
        EXPECT_GT(drawn.Painted(kGround), 0);
    }
}

// A menu title is a caption without glyph: selected by the keyboard, or with its menu open, the whole
// title stands on "MainMenuLinkSelected"; otherwise it leaves the bar's background alone.
TEST_F(SkinPainterTest, ACaptionOnlyMenuTitleStandsOnMainMenuLinkSelectedWhileSelectedOrOpen)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    controls::TuxSkinInfo* info = painter.GetSkinInfo();
    SkinnedBar* bar = MakeSkinnedBar(&painter, bars::dsTop, {0, 0, 160, 26});
    bar->mainMenu = true;
    TestItemControl control(bar, nullptr, 40, 22);
    const win::RECT item{4, 2, 44, 24};
    const struct {
        const char* look;
        bool selected;
        bool open;
    } cases[] = {{"not selected", false, false}, {"selected", true, false}, {"open", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        bars::TuxBarButtonLikeControlDrawParams params(&control);
        // Text without a glyph is what makes the painter treat the button as a caption-only title,
        // where the element goes behind the whole item and not just behind a glyph.
        params.ContentParts = bars::icpText;
        params.ShowEnabled = true;
        params.ShowSelected = c.selected;
        // An open title is both pressed and dropped down. Both flags are set together, because the
        // dropped-down one is what keeps the press from showing.
        params.ButtonPressed = c.open;
        params.ShowDroppedDown = c.open;
        params.NoArrowIndent = true;
        testsupport::Surface drawn(48, 26, kGround);
        testsupport::SurfaceCanvas canvas(drawn.DC());
        params.TargetCanvas = &canvas;
        painter.DrawButtonControl(params, item);
        canvas.Release();

        testsupport::Surface expected(48, 26, kGround);
        // For the title that is not selected nothing is drawn here, so the expected surface stays
        // bare ground and a single pixel touched by the painter fails the case.
        if (c.selected) {
            // The frame brush may be null, in which case there is nothing to lay under the
            // element. When there is one it must come first, since the element is drawn over it.
            if (const win::HBRUSH brush = painter.GlyphFrameBrush(&control, true, false, c.open)) {
                bar->FillBackground(expected.DC(), item, false, gui::clNone, brush);
            }
            // The open flag goes in as both pressed and dropped down. For the open title
            // GlyphFrameState(true, false, true, true) gives esHot, the same state as for the
            // title that is merely selected.
            info->BarsMainMenuLinkSelected->DrawElement(
                expected.DC(), item, 0,
                Drawn(info->BarsMainMenuLinkSelected,
                      bars::TuxBarSkinPainter::GlyphFrameState(true, false, c.open, c.open)));
        }
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << where;
    }
}

// Draws the background of a disabled menu item that was reached with the keyboard. It must be the
// selection element in its disabled state, not the hot one an enabled item gets.
TEST_F(SkinPainterTest, AKeyboardSelectedDisabledMenuItemShowsItsDisabledLookWhenTheSkinHasOne)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    controls::TuxSkinInfo* info = painter.GetSkinInfo();
    TestItemLinks* links = MakeLinks(manager, {{"Export", 150, 22}});
    auto* menu = new TestSubMenu(manager, links, nullptr);
    menu->SetPainter(&painter);
    menu->SetParent(form);
    menu->SetBoundsRect({10, 10, 200, 120});
    menu->SetVisible(true);
    driver.Pump();
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    bars::TuxBarButtonLikeControlDrawParams params(control);
    params.PaintKind = bars::ipkMenu;
    params.ShowSelected = true;
    // Selection by keyboard together with ShowEnabled false is the combination under test.
    params.SelectedByKeyboard = true;
    params.ShowEnabled = false;
    const win::RECT rect{0, 0, 150, 22};
    testsupport::Surface drawn(150, 22, kGround);
    testsupport::SurfaceCanvas canvas(drawn.DC());
    params.TargetCanvas = &canvas;
    painter.DrawSubMenuItemBackground(params, rect);
    canvas.Release();

    controls::TuxSkinElement* selected = info->BarsPopupMenuLinkSelected;
    testsupport::Surface expected(150, 22, kGround);
    // If the image has no esDisabled, the expected picture uses esNormal, so the comparison holds
    // for either kind of skin image.
    selected->DrawElement(expected.DC(), rect, 0, Drawn(selected, controls::esDisabled));
    std::string where;
    EXPECT_EQ(drawn.Differences(expected, &where), 0) << where;
    // Deleted by hand while the painter it was given through SetPainter and the form it stands on
    // still exist. The painter is a local of this test and goes at the closing brace.
    delete menu;
}

// Checks the caption colours against the properties of the toolbar's background element, with the
// hot colour as an optional one and the disabled colour taken from the skin info.
TEST_F(SkinPainterTest, ItemCaptionsTakeTheBackgroundElementsTextColours)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    controls::TuxSkinInfo* info = painter.GetSkinInfo();
    SkinnedBar* bar = MakeSkinnedBar(&painter, bars::dsTop, {0, 0, 160, 26});
    TestItemControl control(bar, nullptr, 24, 22);
    controls::TuxSkinElement* text = info->BarsBar;
    // Null when the element has no such property or when it is not a colour, because dynamic_cast
    // passes a null on. The checks below treat null and clDefault alike, as no hot colour given.
    auto* hot = dynamic_cast<controls::TuxSkinColor*>(text->LookupProperty("TextColorHot"));
    EXPECT_EQ(painter.ItemTextColorForState(&control, false, true), text->TextColor());
    EXPECT_EQ(painter.ItemTextColorForState(&control, true, true),
              hot && hot->Value() != gui::clDefault ? hot->Value() : text->TextColor());
    // The painter may claim to show selection through the caption only if there is a real hot
    // colour. Without one, a selected caption has the same colour as a normal one.
    EXPECT_EQ(painter.ItemDrawnSelectedByPainter(&control), hot && hot->Value() != gui::clDefault);
    // Both results start as clDefault, so the checks below see whether the call has written them.
    gui::TColor disabled = gui::clDefault;
    gui::TColor shadow = gui::clDefault;
    painter.DisabledItemTextColors(&control, false, disabled, shadow, false);
    ASSERT_NE(info->BarsDisabledTextColor, nullptr);
    EXPECT_EQ(disabled, info->BarsDisabledTextColor->Value());
    EXPECT_EQ(shadow, disabled) << "a skinned disabled caption is not embossed";
}

// Draws each edit button through the bar painter and compares it with what the look-and-feel
// painter draws for the same kind and state. This tests how item flags are turned into a button
// kind and state, not the look of the buttons.
TEST_F(SkinPainterTest, EditButtonsAreTheSkinsEditorButtonsInTheirStates)
{
    bars::TuxBarSkinPainter painter(Black());
    TestItemControl* control = EditItemControl(&painter);
    ASSERT_NE(control, nullptr);
    const win::RECT rect{2, 2, 20, 19};
    struct Case {
        const char* name;
        int part;
        bool enabled;
        bool selected;
        bool pressed;
        controls::TclEditorButtonKind kind;
        controls::TclButtonState state;
    };
    // Disabled outranks the rest: the disabled combo is selected and pressed and still expects
    // cxbsDisabled. For spin buttons the hot part counts and not the selection, so "spin up hot"
    // has selected false.
    const Case cases[] = {
        {"combo", 0, true, false, false, controls::clebkDown, controls::cxbsNormal},
        {"combo hot", 0, true, true, false, controls::clebkDown, controls::cxbsHot},
        {"combo dropped", 0, true, true, true, controls::clebkDown, controls::cxbsPressed},
        {"combo disabled", 0, false, true, true, controls::clebkDown, controls::cxbsDisabled},
        {"custom colour pressed", 1, true, true, true, controls::clebkEllipsis, controls::cxbsPressed},
        {"spin up hot", 2, true, false, false, controls::clebkSpinUp, controls::cxbsHot},
        {"spin down pressed", 3, true, false, true, controls::clebkSpinDown, controls::cxbsPressed},
    };
    for (const Case& c : cases) {
        bars::TuxBarSpinEditDrawParams params(control);
        params.ShowEnabled = c.enabled;
        params.ShowSelected = c.selected;
        params.ShowDroppedDown = c.part == 0 && c.pressed;
        params.ShowPressed = c.pressed;
        // Part 2, the up button, is hot part 3, and part 3, the down button, is hot part 4. The
        // active button equals the hot part only while pressed: "spin down pressed" has 4 and 4
        // and expects cxbsPressed, "spin up hot" has 3 and -1 and expects cxbsHot.
        params.HotPart = c.part == 2 ? 3 : c.part == 3 ? 4 : -1;
        params.ActiveButton = c.part >= 2 && c.pressed ? params.HotPart : -1;
        testsupport::Surface drawn(24, 24, kGround);
        testsupport::SurfaceCanvas canvas(drawn.DC());
        params.TargetCanvas = &canvas;
        switch (c.part) {
        case 0:
            painter.DrawComboButton(params, rect);
            break;
        case 1:
            painter.DrawCustomColorButton(params, rect);
            break;
        default:
            painter.DrawSpinButton(params, rect, c.part == 2 ? bars::sbUp : bars::sbDown);
            break;
        }
        canvas.Release();

        testsupport::Surface expected(24, 24, kGround);
        gui::TCanvas reference;
        reference.SetHandle(expected.DC());
        controls::TclCanvas referenceCanvas(&reference);
        // The combo button is expected to fill its rectangle with the edit's background colour
        // first. The other buttons are compared without such a fill, so one drawn by them would
        // show as a difference wherever the button leaves it visible.
        if (c.part == 0) {
            referenceCanvas.FillRectColor(rect, painter.EditBackColor(params));
        }
        Black()->PaintEditorButton(referenceCanvas, rect, c.kind, c.state);
        // Detaches the reference canvas from the surface's device context, which it only borrowed,
        // before the pixels are compared.
        reference.SetHandle(nullptr);
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << c.name << " " << where;
        EXPECT_GT(drawn.Painted(kGround), 0) << c.name;
    }
}

// The combo button, the colour box and the spin buttons fill their edit background with a brush of their
// own: the item's caller goes on drawing with the brush and background colour it had selected.
TEST_F(SkinPainterTest, EditBackgroundFillsLeaveTheCallersBrushAndBackgroundColour)
{
    bars::TuxBarSkinPainter painter(Black());
    TestItemControl* control = EditItemControl(&painter);
    ASSERT_NE(control, nullptr);
    const win::RECT rect{2, 2, 40, 19};
    bars::TuxBarSpinEditDrawParams params(control);
    params.ShowEnabled = true;
    // The lambdas hold params by reference, so each call draws on the canvas that the loop has put
    // into TargetCanvas just before.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"DrawComboButton", [&] { painter.DrawComboButton(params, rect); }},
        {"DrawColorBoxFrame", [&] { painter.DrawColorBoxFrame(params, rect); }},
        {"FillSpinButtonsBack", [&] { painter.FillSpinButtonsBack(params, rect); }},
    };
    for (const auto& [name, call] : calls) {
        testsupport::Surface drawn(48, 24, kGround);
        testsupport::SurfaceCanvas canvas(drawn.DC());
        params.TargetCanvas = &canvas;
        // Gives the canvas a brush and background of the test's own. The colour is an unusual one,
        // so a background colour left behind by a fill would hardly equal it by chance.
        canvas.ApplyBrushColor(gui::TColor(win::RGB(9, 8, 7)));
        const win::HGDIOBJ brush = win::GetCurrentObject(canvas.GetDCHandle(), win::OBJ_BRUSH);
        const win::COLORREF back = win::GetBkColor(canvas.GetDCHandle());
        call();
        // Compares the handle, not the colour: the very brush object that was selected before has
        // to be selected again. A new brush of the same colour would fail.
        EXPECT_EQ(win::GetCurrentObject(canvas.GetDCHandle(), win::OBJ_BRUSH), brush) << name;
        EXPECT_EQ(win::GetBkColor(canvas.GetDCHandle()), back) << name;
        canvas.Release();
        EXPECT_GT(drawn.Painted(kGround), 0) << name;
    }
}

// Compares a menu's background with the popup element and the side strip laid over it. The strip's
// place follows from the glyph column width and band offset set on the menu.
TEST_F(SkinPainterTest, MenusShowPopupMenuWithTheSideStripOverTheGlyphColumn)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    controls::TuxSkinInfo* info = painter.GetSkinInfo();
    TestItemLinks* links = MakeLinks(manager, {{"Open", 150, 22}});
    auto* menu = new TestSubMenu(manager, links, nullptr);
    menu->SetPainter(&painter);
    menu->SetParent(form);
    menu->SetBoundsRect({10, 10, 200, 120});
    menu->SetVisible(true);
    // With an offset of 3 and a column of 24, the strip runs from x = 3 to 3 + 24 + 2 = 29 and so
    // ends two pixels beyond the column.
    menu->glyphColumnWidth = 24;
    menu->bandOffset = 3;
    driver.Pump();
    const win::RECT rect{0, 0, 150, 60};
    testsupport::Surface drawn(160, 64, kGround);
    testsupport::SurfaceCanvas canvas(drawn.DC());
    painter.FillSubMenuBackground(menu, &canvas, rect, menu->BackgroundBrush(), gui::clNone);
    canvas.Release();

    testsupport::Surface expected(160, 64, kGround);
    // The popup element is drawn one pixel larger on each side, so its outermost pixels fall
    // outside the menu. The clip keeps them off the ground around it, as the painter must.
    const win::HRGN clip = win::CreateRectRgnIndirect(&rect);
    win::SelectClipRgn(expected.DC(), clip);
    // SelectClipRgn works on a copy of the region, so the handle can be deleted at once while the
    // clip stays in force.
    win::DeleteObject(clip);
    info->BarsPopupMenu->DrawElement(expected.DC(), {-1, -1, 151, 61}, 0, controls::esNormal);
    info->BarsPopupMenuSideStrip->DrawElement(expected.DC(), {3, 0, 3 + 24 + 2, 60}, 0, controls::esNormal);
    win::SelectClipRgn(expected.DC(), nullptr);
    std::string where;
    EXPECT_EQ(drawn.Differences(expected, &where), 0) << where;
    // x = 10 lies in the strip (3 to 28) and x = 100 beside it. If the two looked the same, the
    // comparison above could not tell whether the strip was drawn.
    EXPECT_NE(testsupport::At(drawn, 10, 30), testsupport::At(drawn, 100, 30)) << "the strip differs from the menu";
    delete menu;
}

// Asks two skin painters for the view of a plain hint, one with the program's skin and one whose
// look-and-feel class has no skin. KindFlag of the result tells which look was chosen.
TEST_F(SkinPainterTest, PlainHintsTakeTheScreenTipLookOnlyWithTheSkin)
{
    MakeManagedForm(400, 300);
    const bars::TuxBarSkinPainter skinned(Black());
    const std::unique_ptr<bars::TuxBarCustomHintViewInfo> hint =
        skinned.CreateHintViewInfo(manager, "Open Project", " (Ctrl+O)", nullptr);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->KindFlag());
    const Unregistered unregistered;
    const bars::TuxBarSkinPainter bare(&unregistered);
    const std::unique_ptr<bars::TuxBarCustomHintViewInfo> plain =
        bare.CreateHintViewInfo(manager, "Open Project", "", nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->KindFlag());
}

// The dock's element is drawn over the full bounds once and parts are copied out of that picture.
// Drawing it anew for each part would stretch it to the part's size and show seams between
// neighbouring parts.
TEST_F(SkinPainterTest, ADockShowsTheSkinsDockElementDrawnOnceOverItsWholeBounds)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    controls::TuxSkinInfo* info = painter.GetSkinInfo();
    ASSERT_NE(info->BarsDock, nullptr);
    auto* dock = new bars::TuxBarDockControl(form);
    dock->WriteBarManager(manager);
    const win::RECT bounds{0, 0, 200, 30};
    testsupport::Surface whole(200, 30, kGround);
    info->BarsDock->DrawElement(whole.DC(), bounds, 0, controls::esNormal);
    // Two parts of the dock, each copied from the one drawing to where the caller wants it.
    const struct {
        win::RECT part;
        // The first part stays in its place. The second moves from x = 150 to 0, target {0, 0, 50,
        // 30}, which catches a painter that takes the source position from the target.
        win::POINT at;
    } cases[] = {{{10, 5, 60, 25}, {10, 5}}, {{150, 0, 200, 30}, {0, 0}}};
    for (const auto& c : cases) {
        const int width = c.part.right - c.part.left;
        const int height = c.part.bottom - c.part.top;
        const win::RECT target{c.at.x, c.at.y, c.at.x + width, c.at.y + height};
        testsupport::Surface drawn(200, 30, kGround);
        painter.FillDockBackground(dock, drawn.DC(), target, c.part, bounds, nullptr, gui::clBtnFace);
        testsupport::Surface expected(200, 30, kGround);
        win::BitBlt(expected.DC(), c.at.x, c.at.y, width, height, whole.DC(), c.part.left, c.part.top, win::SRCCOPY);
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << c.part.left << " " << where;
    }
    // After painting, the dock still holds the composed picture at its full width of 200, ready
    // for the next part. FreeBackgroundBuffer brings it back to an empty one of width 0.
    EXPECT_EQ(dock->SkinBackground()->Width(), 200);
    dock->FreeBackgroundBuffer();
    EXPECT_EQ(dock->SkinBackground()->Width(), 0);
}

// The start position is passed by reference and moves from 10 to 12, while the right end of the
// text stays at 120, so the room for the caption shrinks by two pixels.
TEST_F(SkinPainterTest, TheFloatingCaptionTextStartsTwoPixelsFurtherRight)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    SkinnedBar* bar = MakeSkinnedBar(&painter, bars::dsNone, {0, 0, 160, 40});
    int left = 10;
    win::RECT text{10, 0, 120, 16};
    painter.AdjustFloatingCaptionText(bar, left, text);
    EXPECT_EQ(left, 12);
    EXPECT_EQ(text.right, 120) << "it already ends at the close button";
}

// Compares the close button of a floating bar with a picture of three layers: the floating bar's
// colour, the button element and the glyph on top.
TEST_F(SkinPainterTest, CaptionButtonsAreTheDockWindowButtonWithTheirGlyph)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    controls::TuxSkinInfo* info = painter.GetSkinInfo();
    ASSERT_NE(info->DockingDockWindowButton, nullptr);
    SkinnedBar* bar = MakeSkinnedBar(&painter, bars::dsNone, {0, 0, 160, 40});
    const win::RECT rect{2, 2, 18, 18};
    auto reference = [&](testsupport::Surface& surface, int glyph, controls::TuxSkinElementState state) {
        controls::TuxSkinElement* button = info->DockingDockWindowButton;
        controls::TuxSkinElement* glyphs = info->DockingDockWindowButtonGlyphs;
        button->DrawElement(surface.DC(), rect, 0, Drawn(button, state));
        // The glyph index is held to the last image the element has; with two images, glyph 2
        // becomes index 1. Button and glyphs each choose their state by their own image, since one
        // may have a state that the other lacks.
        glyphs->DrawElement(surface.DC(), rect, std::min(glyph, glyphs->ImageCount() - 1), Drawn(glyphs, state));
    };
    // The two enumerations share names but do not match one to one: the painter's esNormal is
    // drawn as the skin's esActive.
    const std::pair<bars::TuxBarElementState, controls::TuxSkinElementState> states[] = {
        {bars::esNormal, controls::esActive}, {bars::esHot, controls::esHot}, {bars::esPressed, controls::esPressed}};
    for (const auto& [state, skinState] : states) {
        testsupport::Surface drawn(20, 20, kGround);
        painter.DrawFloatingCloseButton(bar, drawn.DC(), rect, state);
        testsupport::Surface expected(20, 20, kGround);
        // The button's rectangle is filled with the floating bar's colour first, which shows
        // wherever the button's picture is transparent.
        Fill(expected.DC(), rect, gui::ColorToRGB(info->BarsFloatBar->Color()));
        reference(expected, 2, skinState);
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << state << " " << where;
    }
}

// Compares the arrow part of a split button with the base painter's arrow part plus, when selected
// and not dropped down, an element of which only the right part shows.
TEST_F(SkinPainterTest, ASelectedSplitButtonsArrowShowsTheRightPartOfItsElement)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    controls::TuxSkinInfo* info = painter.GetSkinInfo();
    SkinnedBar* bar = MakeSkinnedBar(&painter, bars::dsTop, {0, 0, 160, 26});
    TestItemControl control(bar, nullptr, 40, 22);
    // The arrow part is 12 pixels wide, from 28 to 40. The element is drawn from 16 to 40, twice
    // that width, and clipped to the part, so its left border stays hidden and the arrow part
    // joins the button without a line between them.
    const win::RECT part{28, 2, 40, 24};
    struct Case {
        bars::ItemPaintKind kind;
        bool selected;
        bool dropped;
        controls::TuxSkinElement* element;
    };
    // A null element means that the base painter's drawing is all there is: on a toolbar while the
    // menu is open, and when the button is not selected.
    const Case cases[] = {
        {bars::ipkMenu, true, false, info->BarsPopupMenuDropDownButtonArrow},
        {bars::ipkToolbar, true, false, info->BarsLinkSelected},
        {bars::ipkToolbar, true, true, nullptr},
        {bars::ipkToolbar, false, false, nullptr},
    };
    for (const Case& c : cases) {
        bars::TuxBarButtonLikeControlDrawParams params(&control);
        params.PaintKind = c.kind;
        params.ShowSelected = c.selected;
        params.ShowDroppedDown = c.dropped;
        params.ShowEnabled = true;
        testsupport::Surface drawn(44, 26, kGround);
        testsupport::SurfaceCanvas canvas(drawn.DC());
        params.TargetCanvas = &canvas;
        painter.DrawButtonArrowPart(params, part, nullptr);
        canvas.Release();

        testsupport::Surface expected(44, 26, kGround);
        gui::TCanvas reference;
        reference.SetHandle(expected.DC());
        controls::TclCanvas referenceCanvas(&reference);
        // The same parameters are pointed at the reference canvas, so both drawings are made from
        // identical flags.
        params.TargetCanvas = &referenceCanvas;
        // The qualified name calls the base class's version directly and not the skin painter's
        // override, which gives the picture that the skin's element is laid over.
        painter.TuxBarPainter::DrawButtonArrowPart(params, part, nullptr);
        reference.SetHandle(nullptr);
        if (c.element) {
            const win::HRGN clip = win::CreateRectRgnIndirect(&part);
            win::SelectClipRgn(expected.DC(), clip);
            win::DeleteObject(clip);
            // For the two cases that get here the state is esHot: the menu item because it is
            // enabled, the toolbar button because it is selected but neither down nor pressed.
            c.element->DrawElement(expected.DC(), {16, 2, 40, 24}, 0,
                                   Drawn(c.element, bars::TuxBarSkinPainter::ButtonStateFor(params)));
            win::SelectClipRgn(expected.DC(), nullptr);
        }
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << c.kind << c.selected << c.dropped << " " << where;
    }
    win::RECT separator{};
    // The separator of an item stands directly above it: for an item at top 40 it ends at 40 and
    // begins one separator height earlier.
    painter.CalcSubMenuSeparatorRect(nullptr, nullptr, separator, {0, 40, 100, 62});
    EXPECT_EQ(separator.bottom, 40);
    EXPECT_EQ(separator.top, 40 - painter.SubMenuSeparatorHeight());
}

// Checks two results of DrawEditFrame together: the frame it draws, and the rectangle it shrinks
// for the caller, who goes on to draw the edit's contents inside.
TEST_F(SkinPainterTest, EditBoxesAreFramedInTheSkinsContainerColour)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    TestItemLinks* links = MakeLinks(manager, {{"Flow", 100, 21}});
    MakeBar(links, {0, 0, 200, 25}, &painter);
    TestItemControl* control = links->Control(0);
    ASSERT_NE(control, nullptr);
    struct Case {
        bars::ItemPaintKind kind;
        bool selected;
        int inset;
        bool highlighted;
    };
    // Toolbar edits are inset by 1 and menu edits by 4. The highlighted frame colour belongs to a
    // selected toolbar edit; a selected menu edit keeps the plain one.
    const Case cases[] = {{bars::ipkToolbar, false, 1, false},
                          {bars::ipkToolbar, true, 1, true},
                          {bars::ipkMenu, true, 4, false}};
    for (const Case& c : cases) {
        bars::TuxBarItemControlDrawParams params(control);
        params.PaintKind = c.kind;
        params.ShowSelected = c.selected;
        testsupport::Surface drawn(64, 26, kGround);
        testsupport::SurfaceCanvas canvas(drawn.DC());
        params.TargetCanvas = &canvas;
        win::RECT rect{2, 2, 60, 24};
        painter.DrawEditFrame(params, rect);
        canvas.Release();
        EXPECT_EQ(rect.left, 2 + c.inset) << c.kind << c.selected;
        EXPECT_EQ(rect.bottom, 24 - c.inset) << c.kind << c.selected;

        testsupport::Surface expected(64, 26, kGround);
        // The frame is one pixel thick and lies just outside the shrunken rectangle. For inset 1
        // it is {2, 2, 60, 24} around {3, 3, 59, 23}; for inset 4 it is {5, 5, 57, 21} around {6,
        // 6, 56, 20}.
        const win::RECT frame{1 + c.inset, 1 + c.inset, 61 - c.inset, 25 - c.inset};
        const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(Black()->ContainerFrameColor(c.highlighted)));
        win::FrameRect(expected.DC(), &frame, brush);
        win::DeleteObject(brush);
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << c.kind << c.selected << " " << where;
    }
}

// Pins the sizes that the skin painter adds to or sets apart from the base painter's. Item layout
// depends on these numbers, so changing one moves or resizes the items.
TEST_F(SkinPainterTest, SkinMetricsWidenCombosAndGrowMenuItems)
{
    const bars::TuxBarSkinPainter skin(Black());
    const bars::TuxBarPainter base;
    EXPECT_EQ(skin.ComboButtonWidth(nullptr, 7), 18);
    EXPECT_EQ(base.ComboButtonWidth(nullptr, 7), 13);
    // The skin adds 5 to a height and 9 to a width whatever the value is, zero included: 0 gives 5
    // and 9, 40 gives 45 and 49.
    for (const int value : {0, 17, 40}) {
        int height = value;
        int width = value;
        skin.AdjustHeightForStyle(height);
        skin.AdjustWidthForStyle(width);
        EXPECT_EQ(height, value + 5);
        EXPECT_EQ(width, value + 9);
        // The height already enlarged goes through the base painter, which must leave it as it is.
        base.AdjustHeightForStyle(height);
        EXPECT_EQ(height, value + 5);
    }
    EXPECT_EQ(skin.FloatingBorderWidth(), 2);
    EXPECT_EQ(skin.SpinButtonWidth(bars::ipkToolbar, {0, 0, 100, 21}), 17);
    EXPECT_EQ(skin.ProgressBarThickness(), 24);
    EXPECT_EQ(skin.SubMenuSeparatorIndent(), 8);
    bars::TuxBarMargins offsets{};
    skin.EditFrameOffsets(bars::ipkMenu, offsets);
    // The four menu offsets add up to 16, in line with the inset of 4 on each side that a menu
    // edit's frame has.
    EXPECT_EQ(offsets.left + offsets.top + offsets.right + offsets.bottom, 16);
    // The same structure is passed again with the frame offsets still in it, so a left indent of 0
    // has to be written by the call.
    skin.SpinButtonIndents(offsets);
    EXPECT_EQ(offsets.left, 0);
}

// Empty and inverted rectangles draw nothing with the skin, also where an element would be drawn grown
// by its content offsets or cut from a wider picture.
TEST_F(SkinPainterTest, EmptyAndInvertedRectanglesDrawNothing)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    SkinnedBar* bar = MakeSkinnedBar(&painter, bars::dsTop, {0, 0, 160, 26});
    TestItemLinks* links = MakeLinks(manager, {{"Open", 150, 22}});
    auto menu = std::make_unique<TestSubMenu>(manager, links, nullptr);
    menu->SetPainter(&painter);
    menu->SetParent(form);
    menu->SetBoundsRect({10, 40, 200, 160});
    menu->SetVisible(true);
    menu->glyphColumnWidth = 24;
    driver.Pump();
    TestItemControl* item = links->Control(0);
    ASSERT_NE(item, nullptr);

    testsupport::Surface surface(60, 60, kGround);
    const win::HDC dc = surface.DC();
    testsupport::SurfaceCanvas canvas(dc);
    bars::TuxBarButtonLikeControlDrawParams params(item);
    // Menu kind, selected, dropped down and enabled together ask for the more heavily drawn looks,
    // so an untouched surface is due to the rectangle and not to an idle state.
    params.TargetCanvas = &canvas;
    params.PaintKind = bars::ipkMenu;
    params.ShowSelected = true;
    params.ShowDroppedDown = true;
    params.ShowEnabled = true;
    const win::HBRUSH brush = bar->DefaultBarBrush();

    // One rectangle has zero width, one is inverted across, one down, and one both ways. The last
    // matters by itself: its width and height are both -4, so a test on their product, 16, would
    // take it for a filled rectangle.
    const win::RECT empties[] = {{20, 20, 20, 40}, {30, 10, 25, 40}, {10, 30, 40, 27}, {30, 30, 26, 26}};
    for (const win::RECT& empty : empties) {
        // Built anew for each rectangle, because the lambdas refer to the loop's current one.
        const std::pair<const char*, std::function<void()>> calls[] = {
            {"FillDockedBarBackground",
             [&] { painter.FillDockedBarBackground(bar, dc, empty, empty, brush, gui::clNone); }},
            {"FillBarBackground", [&] { painter.FillBarBackground(bar, dc, empty, empty, brush, gui::clNone); }},
            {"DrawBarSeparator across", [&] { painter.DrawBarSeparator(bar, dc, bars::slVertical, brush, empty); }},
            {"DrawBarSeparator along", [&] { painter.DrawBarSeparator(bar, dc, bars::slHorizontal, brush, empty); }},
            {"DrawMarkBackground", [&] { painter.DrawMarkBackground(bar, dc, empty, bars::esHot); }},
            {"DrawMarkGlyphs", [&] { painter.DrawMarkGlyphs(bar, dc, empty); }},
            {"DrawFloatingCloseButton", [&] { painter.DrawFloatingCloseButton(bar, dc, empty, bars::esPressed); }},
            {"DrawGlyphFrame",
             [&] {
                 painter.DrawGlyphFrame(item, dc, false, false, true, true, true, false, bars::ipkToolbar, true, brush,
                                        empty);
             }},
            {"DrawCenteredCheckMark", [&] { painter.DrawCenteredCheckMark(item, dc, true, bars::ipkMenu, empty); }},
            {"DrawSubMenuItemBackground", [&] { painter.DrawSubMenuItemBackground(params, empty); }},
            {"DrawButtonArrowPart", [&] { painter.DrawButtonArrowPart(params, empty, brush); }},
            {"DrawExpandChevrons", [&] { painter.DrawExpandChevrons(menu.get(), dc, true, empty); }},
            {"DrawExpandButtonBackground", [&] { painter.DrawExpandButtonBackground(menu.get(), dc, true, empty); }},
            {"FillSubMenuBackground",
             [&] { painter.FillSubMenuBackground(menu.get(), &canvas, empty, brush, gui::clNone); }},
            {"DrawSubMenuFrame", [&] { painter.DrawSubMenuFrame(menu.get(), dc, empty); }},
            {"DrawDetachCaption", [&] { painter.DrawDetachCaption(menu.get(), dc, empty); }},
            {"DrawEtchedSeparatorLine", [&] { painter.DrawEtchedSeparatorLine(&canvas, empty); }},
            {"FrameSelectedEdit", [&] { painter.FrameSelectedEdit(params, empty); }},
            {"DrawComboButton", [&] { painter.DrawComboButton(params, empty); }},
            {"FillSpinButtonsBack", [&] { painter.FillSpinButtonsBack(params, empty); }},
            {"FillProgressBackground",
             [&] {
                 // This call takes its rectangle by reference and may change it, so it gets a copy
                 // and the remaining calls still see the empty one.
                 win::RECT rect = empty;
                 painter.FillProgressBackground(params, rect);
             }},
            {"DrawScreenTipBackground", [&] { painter.DrawScreenTipBackground(&canvas, empty); }},
            {"DrawScreenTipFooterLine", [&] { painter.DrawScreenTipFooterLine(&canvas, empty); }},
        };
        for (const auto& [name, call] : calls) {
            call();
            std::string where;
            EXPECT_EQ(surface.Differences(testsupport::Surface(60, 60, kGround), &where), 0)
                << name << " on " << empty.left << "," << empty.top << "," << empty.right << "," << empty.bottom
                << ": " << where;
            // Puts the ground back after each call, so that a call that did draw is reported once
            // and not again under the names that follow.
            Fill(dc, {0, 0, 60, 60}, kGround);
        }
    }
    canvas.Release();
}

// A skin painter whose class has no skin must not crash or leave gaps: each scene is drawn by it
// and by a plain base painter, and the pictures must be the same.
TEST_F(SkinPainterTest, WithoutItsSkinRegisteredThePainterDrawsTheBaseWay)
{
    MakeManagedForm(400, 300);
    const bars::TuxBarPainter base;
    const Unregistered unregistered;
    bars::TuxBarSkinPainter skin(&unregistered);
    ASSERT_EQ(skin.GetSkinInfo(), nullptr);
    SkinnedBar* bar = MakeSkinnedBar(&skin, bars::dsTop, {0, 0, 160, 26});
    const win::RECT whole{0, 0, 160, 26};
    const win::HBRUSH brush = bar->DefaultBarBrush();

    using Scene = std::function<void(const bars::TuxBarPainter&, win::HDC)>;
    // A scene takes the painter as its base type, so one lambda serves both painters and the
    // virtual calls decide what is drawn. The menu frame is drawn without a menu, which both
    // painters have to accept.
    const std::pair<const char*, Scene> scenes[] = {
        {"separator",
         [&](const bars::TuxBarPainter& p, win::HDC dc) { p.DrawBarSeparator(bar, dc, bars::slVertical, brush, {10, 0, 16, 26}); }},
        {"toolbar background",
         [&](const bars::TuxBarPainter& p, win::HDC dc) {
             p.FillDockedBarBackground(bar, dc, whole, whole, brush, gui::clNone);
         }},
        {"menu frame",
         [&](const bars::TuxBarPainter& p, win::HDC dc) { p.DrawSubMenuFrame(nullptr, dc, {0, 0, 60, 26}); }},
    };
    for (const auto& [name, scene] : scenes) {
        testsupport::Surface drawn(160, 26, kGround);
        scene(skin, drawn.DC());
        testsupport::Surface expected(160, 26, kGround);
        scene(base, expected.DC());
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << name << " " << where;
        // Matching the base is not enough; the scene must also have drawn something, or two empty
        // pictures would count as a fallback.
        EXPECT_GT(drawn.Painted(kGround), 0) << name;
    }
    EXPECT_EQ(skin.SeparatorSize(), base.SeparatorSize());
    EXPECT_EQ(skin.GripAreaSize(bar), 0);
}

// The mark of the main menu bar is as wide as the main menu's own customise element, a toolbar's as its.
// The program's skins draw both elements equally wide; here the main menu's is made wider.
TEST_F(SkinPainterTest, TheMarkIsAsWideAsTheCustomiseElementOfItsBar)
{
    MakeManagedForm(400, 300);
    bars::TuxBarSkinPainter painter(Black());
    controls::TuxSkinInfo* info = painter.GetSkinInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->BarsMainMenuCustomize, nullptr);
    // A reference into the loaded skin itself, not a copy, so a change here reaches everything
    // that draws with this skin.
    controls::TclSize& minSize = info->BarsMainMenuCustomize->MinSize();
    const win::SIZE before{minSize.Width(), minSize.Height()};
    // Puts the old size back when the test ends, also when it ends early at a failed ASSERT, so
    // that later tests find the skin unchanged. The old size is captured by value, as minSize
    // changes in between.
    const rtl::ScopeExit restore([&minSize, before] { minSize.SetSize(before); });
    const int toolbarMark = painter.GetElementSize(info->BarsBarCustomize).cx;
    // Six pixels wider than the toolbar's mark, so the two elements cannot be mistaken for each
    // other. The height is kept but raised to at least 1, so that the size does not count as
    // empty.
    minSize.SetSize({toolbarMark + 6, std::max(1, int(before.cy))});
    SkinnedBar* bar = MakeSkinnedBar(&painter, bars::dsTop, {0, 0, 160, 26});
    EXPECT_EQ(painter.MarkButtonSize(bar), toolbarMark);
    // The same bar changes its role between the two measurements, so the mark's width has to be
    // worked out from the role at the time of the call.
    bar->mainMenu = true;
    EXPECT_EQ(painter.MarkButtonSize(bar), toolbarMark + 6);
}

// A progress item's blocks stand inside the skin's progress frame: a full bar leaves the frame's margins
// as an empty one shows them.
TEST_F(SkinPainterTest, ProgressBlocksStayInsideTheSkinsProgressFrame)
{
    bars::TuxBarSkinPainter painter(Black());
    TestItemControl* control = EditItemControl(&painter);
    ASSERT_NE(control, nullptr);
    win::RECT margins{};
    Black()->ProgressFrameMargins(false, margins);
    // With margins of zero there would be no ring to compare and the check on it would pass
    // without testing anything.
    ASSERT_GT(margins.left + margins.top + margins.right + margins.bottom, 0);
    const win::RECT rect{4, 2, 84, 22};
    const win::RECT inner{rect.left + margins.left, rect.top + margins.top, rect.right - margins.right,
                          rect.bottom - margins.bottom};
    // Draws one progress bar at the given position on a surface of its own and hands that surface
    // over. The canvas is released before the return, while the surface it draws on is still held
    // here.
    const auto draw = [&](int position) {
        auto surface = std::make_unique<testsupport::Surface>(90, 24, kGround);
        testsupport::SurfaceCanvas canvas(surface->DC());
        bars::TuxBarProgressControlDrawParams params(control);
        params.TargetCanvas = &canvas;
        params.ShowEnabled = true;
        params.Smooth = true;
        params.Position = position;
        painter.DrawProgressBar(params, rect, gui::TColor(win::RGB(0, 200, 0)));
        canvas.Release();
        return surface;
    };
    const auto full = draw(100);
    const auto empty = draw(0);
    int ringDifferences = 0;
    int innerDifferences = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            // Splits the item into the ring of the frame's margins and the inside. A pixel that
            // differs between the full and the empty bar comes from the blocks, so differences may
            // be counted inside but not in the ring.
            const bool inside = x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
            const bool differs = win::GetPixel(full->DC(), x, y) != win::GetPixel(empty->DC(), x, y);
            (inside ? innerDifferences : ringDifferences) += differs ? 1 : 0;
        }
    }
    EXPECT_EQ(ringDifferences, 0) << "the frame's margins show the frame";
    EXPECT_GT(innerDifferences, 0) << "the blocks fill the inside";
}

}  // namespace
}  // namespace barstest

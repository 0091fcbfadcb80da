// The skin tab style with a skin built here: tab headers in a solid colour per state, a pane, navigator
// buttons with an image per button, a current tab that rises two pixels; the page elements when tabs are
// hidden; captions in the skin's colours cut with an ellipsis; and the classic Tabs style, pixel for
// pixel, once the look and feel drops the skin.

#include "tests/controls/pagecontrol/SlantedFixture.h"

#include "controls/graphics/clBitmaps.h"
#include "controls/graphics/clTextFitting.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/pagecontrol/uxSkinsclPCPainter.h"
#include "controls/skins/uxSkinsLookAndFeelPainter.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/text/DrawText.h"
#include "tests/controls/skins/SkinFixtures.h"

#include <string>
#include <vector>

namespace pctest {
namespace {

using namespace pagecontrol;

// Each colour is used for one purpose only, so a single pixel tells which element and which state
// was painted.
constexpr win::COLORREF normalFace = win::RGB(40, 60, 200);
constexpr win::COLORREF hotFace = win::RGB(200, 140, 20);
constexpr win::COLORREF pressedFace = win::RGB(30, 170, 90);
constexpr win::COLORREF disabledFace = win::RGB(120, 110, 100);
constexpr win::COLORREF tabPaneFace = win::RGB(150, 200, 230);
constexpr win::COLORREF groupFace = win::RGB(90, 30, 120);
constexpr win::COLORREF formFace = win::RGB(220, 210, 60);
constexpr win::COLORREF disabledText = win::RGB(250, 120, 160);
// The position in the list is the image index: 0 is expected on the close button, 3 on the
// go-dialog button, and 1 and 2 on the two scroll buttons.
const std::vector<win::COLORREF> buttonFaces = {win::RGB(11, 22, 33), win::RGB(44, 55, 66), win::RGB(77, 88, 99),
                                                win::RGB(100, 20, 40)};
constexpr int buttonFrameWidth = 12;
const char* const skinName = "TabTestSkin";

class SkinTabsTest : public SlantedTest {
protected:
    // The skins are loaded, as the program loads them.
    void BeforeStart() override {}
    void SetUp() override
    {
        SlantedTest::SetUp();
        std::unique_ptr<controls::TuxSkin> skin = skinstest::FullSkin();
        // Group and header are plain pointers into the skin. They stay valid when the skin is
        // handed over below, because only its ownership moves and not the object.
        controls::TuxSkinControlGroup* group = skin->FindGroup("PageControl");
        controls::TuxSkinElement* header = group->FindElement("TabHeader");
        // The order of the states fixes which frame belongs to which state, so the colours in the
        // next call must be listed in the same order.
        header->Image().SetStates({controls::esNormal, controls::esHot, controls::esPressed, controls::esDisabled});
        skinstest::SetFrames(header->Image(), 8, 8, {normalFace, hotFace, pressedFace, disabledFace});
        auto* textColor = header->AddProperty("TextColorDisabled", &controls::TuxSkinColor::StaticClass());
        static_cast<controls::TuxSkinColor*>(textColor)->SetValue(gui::TColor(disabledText));
        skinstest::SetFrames(group->FindElement("TabPane")->Image(), 8, 8, {tabPaneFace});
        for (const char* name : {"TabButtonHorz", "TabButtonVert"}) {
            controls::TuxSkinElement* buttons = group->FindElement(name);
            buttons->SetImageCount(4);
            skinstest::SetFrames(buttons->Image(), buttonFrameWidth, buttonFrameWidth, buttonFaces);
        }
        // Lets the current tab rise by 2 pixels. The tests of the rise and of the gap between rows
        // depend on this number.
        static_cast<controls::TuxSkinIntegerProperty*>(
            group->AddProperty("SelectedHeaderUpGrow", &controls::TuxSkinIntegerProperty::StaticClass()))
            ->SetValue(2);
        skinstest::SetFrames(skin->FindGroup("Common")->FindElement("GroupPanel")->Image(), 8, 8, {groupFace});
        skinstest::SetFrames(skin->FindGroup("Form")->FindElement("FormContent")->Image(), 8, 8, {formFace});
        // Held as a TObject pointer because that is the type the registry call takes. The skin now
        // belongs to the info object.
        std::unique_ptr<classes::TObject> data =
            std::make_unique<controls::TuxSkinLookAndFeelPainterInfo>(std::move(skin));
        ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter(
            skinName, controls::TuxSkinLookAndFeelPainter::Class(), data));
        // Kept so that a test can alter the registered skin directly. Each test registers a new
        // skin, so such changes do not reach the next one.
        pageControlGroup = group;
    }

    // The skin goes while the controls still run, once no control uses it.
    void TearDown() override
    {
        // Deleting the form takes its controls with it, so nothing is using the skin when it is
        // unregistered. The pointer is cleared so that the base does not meet a deleted form.
        delete form;
        form = nullptr;
        controls::clGetStylePainterRegistry()->UnregisterStylePainter(skinName);
        SlantedTest::TearDown();
    }

    TclCustomTabControl* MakeSkinned(int width, int height, const std::vector<std::string>& captions)
    {
        TclCustomTabControl* made = Make(width, height, captions);
        made->LookAndFeel()->SetSkinName(skinName);
        // The skin is named after the control exists, so the change of style and layout it brings
        // is carried out here before the test goes on.
        driver.Pump();
        return made;
    }
    static int MiddleY(const win::RECT& r) { return (r.top + r.bottom) / 2; }
    // The pixels of the caption rectangle of the tab painted last that differ from the caption drawn
    // once, single-line with an end ellipsis, in the control's font and the colour on the face.
    int CaptionDifferences(TclCustomTabControl* control, const std::string& caption, win::COLORREF face,
                           gui::TColor color)
    {
        // The layout holds the text rectangle of the tab painted last, so the caller must arrange
        // for the wanted tab to be that one. An empty rectangle would give 0 differences, which is
        // why the callers check its area first.
        const win::RECT text = control->Painter()->LayoutTextRect();
        const int width = text.right - text.left;
        const int height = text.bottom - text.top;
        controls::TclBitmap expected(width, height);
        gui::TCanvas* canvas = expected.Canvas();
        canvas->Brush()->SetColor(gui::TColor(face));
        canvas->FillRect(win::RECT{0, 0, width, height});
        canvas->SetFont(control->Font());
        // Set after the font, so that the colour under test replaces the one the control's font
        // brings along.
        canvas->Font()->SetColor(color);
        // Without a clear brush the text would be drawn on a filled background instead of on the
        // face.
        canvas->Brush()->SetStyle(gui::bsClear);
        win::RECT bounds{0, 0, width, height};
        controls::clDrawAnsiText(canvas->Handle(), caption, bounds, -1, win::DT_SINGLELINE | win::DT_END_ELLIPSIS);
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Each pixel of the rectangle counts, including those between the letters, so a
                // caption drawn twice with an offset shows up as differences.
                differing += At(text.left + x, text.top + y) != gui::TColor(win::GetPixel(canvas->Handle(), x, y));
            }
        }
        return differing;
    }
    // The index counts visible tabs only, so it differs from the index in Tabs as soon as an
    // earlier tab is hidden.
    static TclTab* Visible(TclCustomTabControl* control, int index) { return control->VisibleTabs().Tab(index); }

    // The registered skin's "PageControl" group, which the skin keeps while it is registered.
    controls::TuxSkinControlGroup* pageControlGroup = nullptr;
};

TEST_F(SkinTabsTest, StyleZeroTakesTheSkinStyleOnlyForARegisteredSkin)
{
    TclCustomTabControl* control = Make(300, 200, {"A"});
    struct Case {
        controls::TclLookAndFeelKind kind;
        std::string skin;
        int style;
    };
    // One control goes through all the cases, so it must also leave the skin style again. A
    // registered skin gives 11 whatever the kind; with an empty or unknown skin name the kind
    // decides, 8 for lfOffice11 and 6 for lfUltraFlat.
    for (const Case& c : {Case{controls::lfStandard, skinName, 11}, Case{controls::lfOffice11, skinName, 11},
                          Case{controls::lfOffice11, "", 8}, Case{controls::lfOffice11, "NoSuchSkin", 8},
                          Case{controls::lfUltraFlat, "", 6}}) {
        control->LookAndFeel()->SetKind(c.kind);
        control->LookAndFeel()->SetSkinName(c.skin);
        driver.Pump();
        EXPECT_EQ(control->PainterClass()->GetStyleID(), c.style) << c.kind << " " << c.skin;
    }
}

TEST_F(SkinTabsTest, TabsTakeTheHeaderOfTheirStateAndTheCurrentOneRisesTwoPixels)
{
    TclCustomTabControl* control = MakeSkinned(400, 200, {"First", "Second", "Third", "Fourth"});
    ASSERT_EQ(control->PainterClass()->GetStyleID(), 11);
    control->Tabs()->Tab(3)->SetEnabled(false);
    control->SetTabIndex(1);
    driver.Pump();
    // The mouse rests on a tab that is neither current nor disabled, so the hot state is not
    // hidden by another one.
    const win::RECT hot = Visible(control, 2)->FullRect();
    driver.MouseMove(control->Handle(), hot.left + 3, MiddleY(hot));
    driver.Pump();
    Paint(control);
    struct Case {
        int index;
        win::COLORREF face;
    };
    for (const Case c : {Case{0, normalFace}, Case{1, pressedFace}, Case{2, hotFace}, Case{3, disabledFace}}) {
        const win::RECT r = Visible(control, c.index)->FullRect();
        // One pixel in from the corner is clear of the caption, so only the header's face can be
        // there.
        EXPECT_EQ(At(r.left + 1, r.top + 1), gui::TColor(c.face)) << c.index;
    }
    const win::RECT other = Visible(control, 0)->NormalRect();
    const win::RECT current = Visible(control, 1)->FullRect();
    // FullRect includes the rise and NormalRect does not. So the current tab's full top is 2 above
    // its neighbour's, while the normal tops of the two are equal.
    EXPECT_EQ(current.top, other.top - 2);
    EXPECT_EQ(Visible(control, 1)->NormalRect().top, other.top);
}

TEST_F(SkinTabsTest, RowsLieTheRiseApartAndTheFocusedTabHasNoFocusRectangle)
{
    // A width of 100 is too narrow for five captions in one row, so several rows form once
    // multi-line is on. The assertion below makes sure of it.
    TclCustomTabControl* control = MakeSkinned(100, 200, {"Alpha", "Bravo", "Charlie", "Delta", "Echo"});
    control->SetMultiLine(true);
    control->SetTabIndex(0);
    control->SetFocus();
    driver.Pump();
    ASSERT_TRUE(control->Focused());
    ASSERT_GE(control->RowCount(), 2);
    int farRowBottom = -1;
    int nearRowTop = -1;
    for (int i = 0; i < control->VisibleTabs().Count(); ++i) {
        TclTab* tab = Visible(control, i);
        // The row with the highest number is the one nearest the page, and the one before it lies
        // farther away. The gap between the two equals the skin's rise of 2, which leaves a risen
        // tab room without covering the row behind.
        if (tab->VisibleRow() == control->RowCount() - 2) {
            farRowBottom = tab->NormalRect().bottom;
        } else if (tab->VisibleRow() == control->RowCount() - 1) {
            nearRowTop = tab->NormalRect().top;
        }
    }
    EXPECT_EQ(nearRowTop - farRowBottom, 2);
    Paint(control);
    const win::RECT current = Visible(control, 0)->FullRect();
    // Walks down a column close to the tab's left edge, where the side of a focus rectangle would
    // break the solid colour. Two pixels are left out at each end.
    for (int y = current.top + 2; y < current.bottom - 2; ++y) {
        EXPECT_EQ(At(current.left + 2, y), gui::TColor(pressedFace)) << y;
    }
}

TEST_F(SkinTabsTest, ALongCaptionEndsWithAnEllipsis)
{
    const std::string caption = "A caption far longer than its tab";
    TclCustomTabControl* control = MakeSkinned(400, 200, {caption, "Two"});
    // A fixed width of 70 is far too small for the caption, so it has to be cut.
    control->SetTabWidth(70);
    control->SetTabIndex(0);
    driver.Pump();
    Paint(control);
    // The current tab is painted last, so the content layout holds its caption.
    const win::RECT text = control->Painter()->LayoutTextRect();
    const win::RECT tab = Visible(control, 0)->FullRect();
    ASSERT_FALSE(controls::clRectHasNoArea(text));
    EXPECT_GE(text.left, tab.left);
    EXPECT_LE(text.right, tab.right);
    // The comparison drawing also uses the end ellipsis, so 0 differences means that the caption
    // was cut at the same letter and drawn in the same place.
    EXPECT_EQ(CaptionDifferences(control, caption, pressedFace, gui::clBtnText), 0);
}

TEST_F(SkinTabsTest, ADisabledCaptionIsDrawnOnceInTheSkinsDisabledColour)
{
    // Without a current tab the last tab is painted last.
    TclCustomTabControl* control = MakeSkinned(400, 200, {"First", "Second"});
    control->Tabs()->Tab(1)->SetEnabled(false);
    control->SetTabIndex(-1);
    driver.Pump();
    Paint(control);
    ASSERT_FALSE(controls::clRectHasNoArea(control->Painter()->LayoutTextRect()));
    // The comparison drawing has the caption once. An embossed disabled caption, drawn as a light
    // and a dark copy, would leave differing pixels.
    EXPECT_EQ(CaptionDifferences(control, "Second", disabledFace, gui::TColor(disabledText)), 0);
}

TEST_F(SkinTabsTest, HiddenTabsShowTheGroupPanelWithAFrameAndTheFormContentWithout)
{
    struct Case {
        bool frame;
        win::COLORREF face;
    };
    // While the tabs are shown the frame makes no difference: the middle of the page is the pane
    // in both cases.
    for (const Case c : {Case{false, tabPaneFace}, Case{true, tabPaneFace}}) {
        TclCustomTabControl* control = MakeSkinned(300, 200, {"One", "Two"});
        control->SetShowFrame(c.frame);
        driver.Pump();
        Paint(control);
        EXPECT_EQ(At(150, 150), gui::TColor(c.face)) << "tabs shown, frame " << c.frame;
        // Deleted before the next round, so the next control does not share the form with this
        // one.
        delete control;
    }
    for (const Case c : {Case{true, groupFace}, Case{false, formFace}}) {
        TclCustomTabControl* control = MakeSkinned(300, 200, {"One", "Two"});
        control->SetShowFrame(c.frame);
        control->SetHideTabs(true);
        driver.Pump();
        Paint(control);
        EXPECT_EQ(At(150, 100), gui::TColor(c.face)) << "frame " << c.frame;
        // A point near the corner, where the tabs would otherwise lie, shows that the panel or
        // form content covers their space too.
        EXPECT_EQ(At(3, 3), gui::TColor(c.face)) << "frame " << c.frame;
        delete control;
    }
}

TEST_F(SkinTabsTest, APageShowsThePaneBehindIt)
{
    auto* pages = new TclPageControl(form);
    pages->SetParent(form);
    pages->SetBounds(0, 0, 300, 200);
    pages->LookAndFeel()->SetSkinName(skinName);
    for (const char* caption : {"Fan", "Pump"}) {
        auto* sheet = new TclTabSheet(form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pages);
    }
    pages->SetActivePageIndex(0);
    driver.Pump();
    // The style was never set here, so 11 must have come from the skin's name alone.
    ASSERT_EQ(pages->PainterClass()->GetStyleID(), 11);
    TclTabSheet* sheet = pages->ActivePage();
    sheet->Repaint();
    // The middle of the sheet is read through the sheet's own window, so the pane must have been
    // drawn as the sheet's background and not just on the page control behind it.
    EXPECT_EQ(gui::TColor(win::TestDriver::PixelAt(sheet->Handle(), sheet->Width() / 2, sheet->Height() / 2)),
              gui::TColor(tabPaneFace));
}

// A current tab whose header lets the page through shows the pane lined up with the pane of the page
// beside it, on every side a row may lie: where the tab reaches into the page, the pane's own edge.
TEST_F(SkinTabsTest, ATranslucentCurrentTabShowsThePaneLinedUpWithThePage)
{
    // The pane's edge rows and columns each in a colour of their own, its middle in one colour.
    controls::TuxSkinElement* pane = pageControlGroup->FindElement("TabPane");
    // Margins of 3 in an 8 x 8 image leave only rows and columns 3 and 4 to be stretched as the
    // middle; the outer three on each side keep their size.
    pane->Image().Margins().SetRect({3, 3, 3, 3});
    skinstest::SetTexture(pane->Image(), 8, 8, [](int x, int y) {
        // Outer rows get a colour by their number, from 10 for row 0 to 220 for row 7 in the red
        // part, and outer columns do the same in green. A pane shifted by a single pixel therefore
        // shows another colour at its edge. The corners take the row's colour.
        if (y < 3 || y > 4) {
            return skinstest::Opaque(win::RGB(10 + 30 * y, 200, 60));
        }
        if (x < 3 || x > 4) {
            return skinstest::Opaque(win::RGB(200, 10 + 30 * x, 120));
        }
        return skinstest::Opaque(tabPaneFace);
    });
    // The current (pressed) header lets everything through.
    controls::TuxSkinElement* header = pageControlGroup->FindElement("TabHeader");
    const std::vector<win::COLORREF> faces = {normalFace, hotFace, pressedFace, disabledFace};
    // The texture is four frames of 8 pixels side by side. Columns 16 to 23 give 16 / 8 = 2, the
    // pressed frame, and are fully transparent; the others stay solid.
    skinstest::SetTexture(header->Image(), 32, 8, [&](int x, int) {
        return x / 8 == 2 ? 0u : skinstest::Opaque(faces[std::size_t(x / 8)]);
    });
    ASSERT_TRUE(header->HasTransparency());
    for (const TclTabPosition position : {tpTop, tpBottom, tpLeft, tpRight}) {
        SCOPED_TRACE(position);
        TclCustomTabControl* control = MakeSkinned(300, 200, {"First", "Second", "Third"});
        control->SetTabPosition(position);
        control->SetTabIndex(1);
        driver.Pump();
        Paint(control);
        // The pane as the page draws it, over the whole control.
        win::RECT frame = control->Painter()->GetPageFrameRect();
        controls::TclBitmap expected(control->Width(), control->Height());
        pane->DrawElement(expected.Canvas()->Handle(), frame, 0, controls::esNormal);
        // The current tab's place reaches one pixel into the page.
        win::RECT place = Visible(control, 1)->FullRect();
        // The side that grows is the one facing the page: the bottom for tabs on top, the left for
        // tabs on the right.
        switch (position) {
        case tpTop: ++place.bottom; break;
        case tpBottom: --place.top; break;
        case tpLeft: ++place.right; break;
        case tpRight: --place.left; break;
        }
        win::RECT behind{};
        // Only the part of the tab's place that lies over the pane is compared. The assertion
        // matters because an empty overlap would pass with 0 differences.
        ASSERT_TRUE(win::IntersectRect(&behind, &place, &frame));
        int differing = 0;
        for (int y = behind.top; y < behind.bottom; ++y) {
            for (int x = behind.left; x < behind.right; ++x) {
                differing += At(x, y) != gui::TColor(win::GetPixel(expected.Canvas()->Handle(), x, y));
            }
        }
        EXPECT_EQ(differing, 0) << "of " << (behind.right - behind.left) * (behind.bottom - behind.top);
        delete control;
    }
}

TEST_F(SkinTabsTest, NavigatorButtonsShowTheirImageAndAreAsWideAsItsFrame)
{
    struct Case {
        TclTabPosition position;
        int backImage;
        int forwardImage;
    };
    // The scroll buttons swap their images with the side: on top the back button has image 1 and
    // the forward button 2, on the left it is the other way round.
    for (const Case c : {Case{tpTop, 1, 2}, Case{tpLeft, 2, 1}}) {
        // Eight tabs do not fit into 200 pixels, so the scroll buttons are needed.
        TclCustomTabControl* control =
            MakeSkinned(200, 200, {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"});
        control->SetTabPosition(c.position);
        control->SetOptions(TclPCOptions(control->Options() | clPCOptionBit(pcoGoDialog)
                                         | clPCOptionBit(pcoAlwaysShowGoDialogButton) | clPCOptionBit(pcoCloseButton)));
        driver.Pump();
        Paint(control);
        // Casting to a reference throws when the painter is of another kind, so the test stops
        // there instead of going on with a null pointer.
        auto& painter = dynamic_cast<TclPCStandardPainter&>(*control->Painter());
        struct Button {
            TclPCNavigatorButton button;
            int image;
        };
        for (const Button b : {Button{nbTopLeft, c.backImage}, Button{nbBottomRight, c.forwardImage},
                               Button{nbGoDialog, 3}, Button{nbClose, 0}}) {
            const win::RECT r = painter.NavigatorButtonBounds(b.button);
            const bool vertical = c.position == tpLeft;
            // The frame's width of 12 is measured along the row of tabs, which is the button's
            // height when the tabs stand on the left.
            EXPECT_EQ(vertical ? r.bottom - r.top : r.right - r.left, buttonFrameWidth)
                << int(c.position) << " " << int(b.button);
            EXPECT_EQ(At((r.left + r.right) / 2, MiddleY(r)), gui::TColor(buttonFaces[std::size_t(b.image)]))
                << int(c.position) << " " << int(b.button);
        }
        delete control;
    }
}

TEST_F(SkinTabsTest, WithoutTheSkinTheStylePaintsAndMeasuresAsTheTabsStyle)
{
    const std::vector<std::string> captions = {"First", "Second", "Third"};
    TclCustomTabControl* skinned = MakeSkinned(300, 120, captions);
    // Set by number, so the control keeps style 11 when the skin goes. Left at style 0 it would
    // take the style of its look and feel's kind instead.
    skinned->SetStyle(11);
    skinned->SetTabIndex(1);
    TclCustomTabControl* classic = Make(300, 120, captions);
    // Moved below the skinned control, which ends at 120, so that neither covers the other. The
    // rectangles compared are relative to each control, so the offset does not matter.
    classic->SetBounds(0, 200, 300, 120);
    classic->SetStyle(1);
    classic->SetTabIndex(1);
    driver.Pump();
    // Makes sure that the skin was really in use, as otherwise dropping it would prove nothing.
    ASSERT_TRUE(dynamic_cast<TclPCSkinPainter&>(*skinned->Painter()).IsSkinned());
    skinned->LookAndFeel()->SetSkinName("");
    driver.Pump();
    ASSERT_EQ(skinned->PainterClass()->GetStyleID(), 11);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Visible(skinned, i)->FullRect(), Visible(classic, i)->FullRect()) << i;
    }
    EXPECT_EQ(skinned->Painter()->GetPageClientRect(), classic->Painter()->GetPageClientRect());
    Paint(classic);
    // The classic control's pixels are kept row by row before the other control is painted, so
    // pixel x, y is found again at y * 300 + x.
    std::vector<gui::TColor> expected;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 300; ++x) {
            expected.push_back(At(x, y));
        }
    }
    Paint(skinned);
    int differing = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 300; ++x) {
            differing += At(x, y) != expected[std::size_t(y * 300 + x)];
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(SkinTabsTest, DoubleBufferingComesBackWhenTheStyleChanges)
{
    // Style 11 turns double buffering on even when the control had it off. Leaving the style must
    // bring back the control's own setting, so both starting values are tried.
    for (bool buffered : {false, true}) {
        TclCustomTabControl* control = Make(300, 120, {"One"});
        control->SetDoubleBuffered(buffered);
        control->SetStyle(11);
        EXPECT_TRUE(control->DoubleBuffered()) << buffered;
        control->SetStyle(1);
        EXPECT_EQ(control->DoubleBuffered(), buffered);
        delete control;
    }
}

TEST_F(SkinTabsTest, TheOldCurrentTabGivesTheSpaceItRoseIntoBack)
{
    TclCustomTabControl* control = MakeSkinned(400, 200, {"First", "Second", "Third"});
    // A colour that none of the skin's elements uses, so the space around the tabs cannot be taken
    // for a header.
    control->SetColor(gui::TColor(win::RGB(0, 128, 64)));
    control->SetTabIndex(1);
    driver.Pump();
    // Remembered while the tab is raised, since its rectangle shrinks when it stops being current.
    const win::RECT risen = Visible(control, 1)->FullRect();
    Paint(control);
    ASSERT_EQ(At(risen.left + 1, risen.top), gui::TColor(pressedFace));
    control->SetTabIndex(0);
    driver.Pump();
    // Nothing is painted on request after the change of tab, so the top row of the old place is
    // cleared only if the change itself repaints the space of the rise.
    EXPECT_NE(At(risen.left + 1, risen.top), gui::TColor(pressedFace));
}

// A skin whose page control integers are far out of range still lays tabs out and paints them inside
// the control.
TEST_F(SkinTabsTest, ExtremeIndentsAndGrowthsStayInsideTheControl)
{
    // One value below zero and one far larger than the control. Each is tried on all four sides,
    // in a single row and in several, which makes 16 layouts.
    for (int value : {-50, 10000}) {
        std::unique_ptr<controls::TuxSkin> skin = skinstest::FullSkin();
        controls::TuxSkinControlGroup* group = skin->FindGroup("PageControl");
        for (const char* name : {"RowIndentFar", "RowIndentNear", "SelectedHeaderDownGrow", "SelectedHeaderHGrow",
                                 "SelectedHeaderUpGrow", "HeaderDownGrow"}) {
            auto* property = group->AddProperty(name, &controls::TuxSkinIntegerProperty::StaticClass());
            static_cast<controls::TuxSkinIntegerProperty*>(property)->SetValue(value);
        }
        // Each value gets a name of its own, so its skin is registered, found and removed apart
        // from the fixture's skin.
        const std::string name = "Extreme" + std::to_string(value);
        std::unique_ptr<classes::TObject> data =
            std::make_unique<controls::TuxSkinLookAndFeelPainterInfo>(std::move(skin));
        ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter(
            name, controls::TuxSkinLookAndFeelPainter::Class(), data));
        for (TclTabPosition position : {tpTop, tpBottom, tpLeft, tpRight}) {
            for (bool multiLine : {false, true}) {
                TclCustomTabControl* control = Make(200, 150, {"One", "Two", "Three", "Four", "Five", "Six"});
                control->LookAndFeel()->SetSkinName(name);
                control->SetTabPosition(position);
                control->SetMultiLine(multiLine);
                control->SetTabIndex(2);
                driver.Pump();
                ASSERT_EQ(control->PainterClass()->GetStyleID(), 11);
                Paint(control);
                const win::RECT client{0, 0, 200, 150};
                for (int i = 0; i < control->VisibleTabs().Count(); ++i) {
                    TclTab* tab = Visible(control, i);
                    // Tabs that are not displayed, for instance because they are scrolled away,
                    // are left out; only those on view have to lie inside the control.
                    if (!tab->IsDisplayed()) {
                        continue;
                    }
                    win::RECT box{};
                    win::GetRgnBox(control->Painter()->GetTabClipRegion(i)->Handle(), &box);
                    // The tab's rectangle and the box around its clip region are both checked, as
                    // the rectangle alone does not tell how far the painting may reach.
                    for (const win::RECT& r : {tab->FullRect(), box}) {
                        EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right
                                    && r.bottom <= client.bottom)
                            << value << " side " << int(position) << " multi " << multiLine << " tab " << i;
                    }
                }
                // The control goes before the skin is unregistered at the end of the round, so no
                // control still uses it then.
                delete control;
            }
        }
        controls::clGetStylePainterRegistry()->UnregisterStylePainter(name);
    }
}

}  // namespace
}  // namespace pctest

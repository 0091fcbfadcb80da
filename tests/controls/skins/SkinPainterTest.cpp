// The skin painter: answers from its skin's binding, and the fallbacks where the skin lacks an item.

#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/painters/clOffice11Painter.h"
#include "controls/skins/uxSkinsLookAndFeelPainter.h"
#include "tests/controls/skins/SkinsFixture.h"
#include "tests/controls/SurfaceCanvas.h"
#include "tests/controls/skins/SkinFixtures.h"
#include "tests/support/DrawingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace controls;
using controlstest::kGround;
using testsupport::At;
using testsupport::Surface;

// Binds a skin built in memory to the skin painter class and checks what the painter then answers
// and draws. The fixture gives every test a new skin; most tests change its elements or colours,
// call Painter() to register it, and compare the painter's metrics and colours, or the pixels left
// on a Surface, with worked-out values. The painter reads the skin at the time of each call, so a
// test can also change an element after binding and see the answer change. Ownership of the skin
// moves to the registry at the first Painter() call, and TearDown depends on knowing whether that
// happened.
constexpr win::COLORREF kFrameRed = win::RGB(255, 0, 0);
constexpr win::COLORREF kFrameBlue = win::RGB(0, 0, 255);
constexpr win::COLORREF kFrameWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kBlack = win::RGB(0, 0, 0);

// Holds one skin per test by raw pointer, because the owner changes midway: the fixture until
// Painter() is called, the registry entry afterwards.
class SkinPainterTest : public skinstest::SkinsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the base tear-down last, so the skin and its registration
        // exist only between the two.
        SkinsTest::SetUp();
        skin_ = skinstest::FullSkin().release();
    }
    void TearDown() override
    {
        // The painter class and the registry outlive a single test, so the entry is removed here;
        // otherwise the next test would start with this test's skin bound. A test that did not
        // register has no entry of that name to remove.
        clGetStylePainterRegistry()->UnregisterStylePainter("TestSkin");
        // After registration the skin belongs to the entry, and deleting it here as well would
        // free it twice.
        if (!registered_) {
            delete skin_;
        }
        SkinsTest::TearDown();
    }
    // Binds the skin and registers it for the skin painter class.
    const TuxSkinLookAndFeelPainter& Painter()
    {
        // Registers at the first call only. A second call must not wrap skin_ in another
        // unique_ptr, which would give the skin two owners.
        if (!registered_) {
            std::unique_ptr<classes::TObject> data = std::make_unique<TuxSkinLookAndFeelPainterInfo>(std::unique_ptr<TuxSkin>(skin_));
            EXPECT_TRUE(clGetStylePainterRegistry()->RegisterStylePainter("TestSkin", TuxSkinLookAndFeelPainter::Class(), data));
            // Set even if the expectation above failed: the unique_ptr took the skin in either
            // case, so the fixture must not delete it.
            registered_ = true;
        }
        return static_cast<const TuxSkinLookAndFeelPainter&>(*TuxSkinLookAndFeelPainter::Class());
    }
    // Both look-ups are dereferenced or returned unchecked, so the group must be one that
    // FullSkin() provides. The pointer stays owned by the skin.
    TuxSkinElement* Element(const char* group, const char* name) { return skin_->FindGroup(group)->FindElement(name); }

    // Owned by the registry entry once registered.
    TuxSkin* skin_ = nullptr;
    bool registered_ = false;
};

// The order matters: the unbound answers have to be read before Painter() registers the skin,
// since both halves ask the same class-wide painter object.
TEST_F(SkinPainterTest, AnswersFromTheBindingOfItsClass)
{
    const auto& unregistered = static_cast<const TuxSkinLookAndFeelPainter&>(*TuxSkinLookAndFeelPainter::Class());
    EXPECT_EQ(unregistered.SkinInfo(), nullptr);
    // With no skin bound the painter still answers, with a system colour and a frame width of 1,
    // instead of failing on the missing binding.
    EXPECT_EQ(unregistered.ContentBackColor(), gui::clWindow);
    EXPECT_EQ(unregistered.ButtonFrameWidth(cxbsNormal), 1);
    EXPECT_EQ(unregistered.PainterStyle(), 4);
    const TuxSkinLookAndFeelPainter& painter = Painter();
    ASSERT_NE(painter.SkinInfo(), nullptr);
    EXPECT_EQ(painter.SkinInfo()->GetSkin(), skin_);
    EXPECT_EQ(painter.SkinUnitName(), "uxSkinsLookAndFeelPainter");
    // Once a skin is bound the frame width drops from 1 to 0 in all five states.
    for (TclButtonState state : {cxbsDefault, cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled}) {
        EXPECT_EQ(painter.ButtonFrameWidth(state), 0) << int(state);
    }
}

// Each source gets its own colour, so an answer taken from the wrong item shows up as the wrong
// colour.
TEST_F(SkinPainterTest, ColoursComeFromTheSkinOrFallBack)
{
    skin_->AddColor("ContentColor", gui::clTeal);
    skin_->AddColor("ContentEvenColor", gui::clDefault);
    skin_->AddColor("ContentOddColor", gui::clYellow);
    // clNone is a real answer for the grid line and is passed on as it is, unlike clDefault above,
    // which sends the painter to its fallback.
    Element("Grid", "GridLine")->SetColor(gui::clNone);
    TuxSkinElement* button = Element("Common", "Button");
    button->SetTextColor(gui::clNavy);
    Element("Scheduler", "Appointment")->SetTextColor(gui::clMaroon);
    skin_->AddColor("SelectionTextColor", gui::clLime);
    const TuxSkinLookAndFeelPainter& painter = Painter();
    EXPECT_EQ(painter.ContentBackColor(), gui::clTeal);
    // An even colour of clDefault falls back to the base, which asks the skin's content colour.
    EXPECT_EQ(painter.EvenRowBackColor(), gui::clTeal);
    EXPECT_EQ(painter.OddRowBackColor(), gui::clYellow);
    EXPECT_EQ(painter.GridLineColor(), gui::clNone);
    EXPECT_EQ(painter.FooterLineColor(), TclOffice11LookAndFeelPainter::Class()->FooterLineColor());
    // The test sets a selection text colour but no selection background, so the background is the
    // system highlight while the text below it is the skin's lime.
    EXPECT_EQ(painter.SelectionBackColor(), gui::clHighlight);
    EXPECT_EQ(painter.SelectionFontColor(), gui::clLime);
    // A selected appointment keeps the appointment's text colour, not the selection's.
    EXPECT_EQ(painter.EventFontColor(), gui::clMaroon);
    EXPECT_EQ(painter.SelectedEventFontColor(), gui::clMaroon);
    // The glyph colour of a skinned button never takes the default given.
    EXPECT_EQ(painter.ButtonGlyphColor(cxbsDisabled, gui::clRed), gui::clNavy);
    EXPECT_EQ(painter.ButtonGlyphColor(cxbsNormal, gui::clRed), gui::clNavy);
    // Added after the painter was bound and already asked once. The disabled answer changes from
    // navy to grey at the next call, so the painter must not cache it; the hot state stays navy.
    static_cast<TuxSkinColor*>(button->AddProperty("DisabledText", &TuxSkinColor::StaticClass()))->SetValue(gui::clGray);
    EXPECT_EQ(painter.ButtonGlyphColor(cxbsDisabled, gui::clRed), gui::clGray);
    EXPECT_EQ(painter.ButtonGlyphColor(cxbsHot, gui::clRed), gui::clNavy);
}

// A disabled button's caption is embossed in the system's greys, as on every painter's buttons, whether or
// not the skin names a disabled text colour; an enabled one is written in the button's text colour.
TEST_F(SkinPainterTest, ADisabledButtonsCaptionIsEmbossedEvenWithTheSkinsDisabledTextColour)
{
    TuxSkinElement* button = Element("Common", "Button");
    skinstest::SetFrames(button->Image(), 4, 4, {kFrameBlue});
    button->SetTextColor(gui::clNavy);
    const TuxSkinLookAndFeelPainter& painter = Painter();
    // The case without the skin's disabled colour has to come first: the property is added to the
    // shared element on the way and stays there for the later cases.
    const struct {
        bool skinDisabledColour;
        TclButtonState state;
        bool embossed;
    } cases[] = {
        {false, cxbsDisabled, true}, {true, cxbsDisabled, true}, {true, cxbsNormal, false}, {true, cxbsHot, false},
    };
    const win::RECT rect{0, 0, 80, 24};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << ", skin's disabled colour " << c.skinDisabledColour);
        if (c.skinDisabledColour && !button->LookupProperty("DisabledText")) {
            // Red occurs nowhere in the expected picture, so a caption written in the skin's
            // disabled colour would show as a difference.
            static_cast<TuxSkinColor*>(button->AddProperty("DisabledText", &TuxSkinColor::StaticClass()))->SetValue(gui::clRed);
        }
        Surface drawn(80, 24, kGround);
        {
            controlstest::SurfaceCanvas canvas(drawn);
            painter.PaintButton(canvas.canvas, rect, "Savings", c.state, true, gui::clDefault, gui::clDefault, false);
        }
        // The face, then the caption in the button's text colour, or embossed in the system's greys.
        Surface expected(80, 24, kFrameBlue);
        {
            controlstest::SurfaceCanvas canvas(expected);
            // Navy is set for the disabled cases too; the last argument of PaintText decides
            // whether the caption is written plainly or embossed.
            canvas.canvas.GetCanvasFont()->SetColor(gui::clNavy);
            canvas.canvas.GetCanvasBrush()->SetStyle(gui::bsClear);
            canvas.canvas.PaintText("Savings", rect, 0x0264, !c.embossed);
        }
        std::string where;
        EXPECT_EQ(drawn.Differences(expected, &where), 0) << where;
        // Painted() counts the pixels that differ from the given colour. Without this check, two
        // bare blue faces would compare equal and the test would pass with no caption at all.
        EXPECT_GT(drawn.Painted(kFrameBlue), 0) << "a caption is written";
    }
}

// A header cell whose top and bottom are not borders is drawn a pixel beyond them, and the clip hides
// the element's top and bottom rows.
TEST_F(SkinPainterTest, HeaderCellsHideTheEdgesThatAreNotBorders)
{
    // A one-pixel blue edge around a red middle, kept unstretched by the margins of 1, so one
    // pixel tells whether an edge is visible or hidden.
    skinstest::SetTexture(Element("Common", "Header")->Image(), 6, 6, [](int x, int y) {
        return skinstest::Opaque(y == 0 || y == 5 || x == 0 || x == 5 ? kFrameBlue : kFrameRed);
    });
    Element("Common", "Header")->Image().Margins().SetRect(win::RECT{1, 1, 1, 1});
    const TuxSkinLookAndFeelPainter& painter = Painter();
    struct Case {
        TclBorders borders;
        win::COLORREF top;
        win::COLORREF left;
    };
    // The cell covers columns 2 to 11 and rows 2 to 9. With only the left and right borders, row 2
    // shows the red middle and column 2 the blue edge; with only the top border it is the other
    // way round.
    for (const Case& c : {Case{clSideLeft | clSideRight, kFrameRed, kFrameBlue}, Case{clAllSides, kFrameBlue, kFrameBlue}, Case{clSideTop, kFrameBlue, kFrameRed}}) {
        Surface surface(14, 12, kGround);
        controlstest::SurfaceCanvas canvas(surface);
        painter.PaintHeaderCell(canvas.canvas, win::RECT{2, 2, 12, 10}, win::RECT{2, 2, 12, 10}, 0, c.borders, cxbsNormal,
                                clhaLeft, clvaTop, false, false, "", nullptr, gui::clBlack, gui::clWhite, {});
        EXPECT_EQ(At(surface, 6, 2), c.top) << int(c.borders);
        // Row 9 is the cell's last row. It is blue only for clAllSides, the one case that includes
        // the bottom border.
        EXPECT_EQ(At(surface, 6, 9), c.top == kFrameBlue && c.borders != clSideTop ? kFrameBlue : kFrameRed) << int(c.borders);
        EXPECT_EQ(At(surface, 2, 5), c.left) << int(c.borders);
        EXPECT_EQ(At(surface, 6, 1), kGround);
        EXPECT_EQ(At(surface, 6, 10), kGround);
        // The cell is 10 by 8 pixels, so exactly 80 may change: the enlarged element must not
        // spill past the clip.
        EXPECT_EQ(surface.Painted(kGround), 80);
    }
}

// Three square dots with gaps of two pixels, centred on the button. The band they fill is 3 * side
// + 4 wide: 7 for dots of one pixel, 10 for dots of two.
TEST_F(SkinPainterTest, EllipsisDotsGrowWithTheButton)
{
    TuxSkinElement* button = Element("Editors", "EditorButton");
    skinstest::SetFrames(button->Image(), 4, 4, {kFrameWhite});
    button->SetTextColor(gui::clBlack);
    const TuxSkinLookAndFeelPainter& painter = Painter();
    struct Case {
        int width;
        int side;
        int band;
    };
    // Widths 11 and 12 lie on either side of the step from one-pixel to two-pixel dots; 20 shows
    // that the dots grow no further by then.
    for (const Case& c : {Case{11, 1, 7}, Case{12, 2, 10}, Case{20, 2, 10}}) {
        Surface surface(24, 9, kGround);
        controlstest::SurfaceCanvas canvas(surface);
        painter.PaintEditorButton(canvas.canvas, win::RECT{0, 0, c.width, 9}, clebkEllipsis, cxbsNormal);
        // Integer division rounds the odd pixel down. Width 11 gives left 2 and top 4; width 12
        // gives left 1 and top 3.
        const int left = (c.width - c.band) / 2;
        const int top = (9 - c.side) / 2;
        int black = 0;
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Position within the band. With side 2 the dots cover 0 to 1, 4 to 5 and 8 to 9,
                // and the columns between them keep the white face.
                const int inBand = x - left;
                const bool dot = y >= top && y < top + c.side && inBand >= 0 && inBand < c.band &&
                                 (inBand < c.side || (inBand >= c.side + 2 && inBand < 2 * c.side + 2) || inBand >= 2 * c.side + 4);
                EXPECT_EQ(At(surface, x, y), dot ? kBlack : kFrameWhite) << c.width << ": " << x << "," << y;
                black += dot;
            }
        }
        // Guards the expectation itself: 3 dots for side 1 and 12 pixels for side 2 mean that no
        // dot was cut off by the loop's bounds.
        EXPECT_EQ(black, 3 * c.side * c.side);
    }
}

TEST_F(SkinPainterTest, ImagesOfIndicatorsAndNavigators)
{
    std::vector<win::COLORREF> indicators;
    // The red part runs from 0 to 80 in steps of 10, so each of the nine frames is recognisable by
    // its colour.
    for (int i = 0; i < 9; ++i) {
        indicators.push_back(win::RGB(10 * i, 100, 200));
    }
    TuxSkinElement* images = Element("Grid", "IndicatorImages");
    images->SetImageCount(9);
    skinstest::SetFrames(images->Image(), 4, 4, indicators);
    TuxSkinElement* navigator = Element("Editors", "Navigator");
    navigator->SetImageCount(2);
    skinstest::SetFrames(navigator->Image(), 4, 4, {kFrameRed, kFrameBlue});
    TuxSkinElement* vertical = Element("Editors", "NavigatorVert");
    vertical->SetImageCount(2);
    skinstest::SetFrames(vertical->Image(), 4, 4, {kFrameWhite, kBlack});
    const TuxSkinLookAndFeelPainter& painter = Painter();
    struct Case {
        TclIndicatorKind kind;
        int image;
    };
    // The kind is mapped to a frame, not used as an index: arrow and multi-dot share frame 0, and
    // the additional 0x80 bit leaves the filter on frame 8.
    for (const Case& c : {Case{clikArrow, 0}, Case{clikEdit, 1}, Case{clikInsert, 2}, Case{clikMultiDot, 0}, Case{clikFilter, 8},
                          Case{TclIndicatorKind(clikFilter | 0x80), 8}}) {
        Surface surface(10, 10, kGround);
        controlstest::SurfaceCanvas canvas(surface);
        painter.PaintIndicatorGlyph(canvas.canvas, win::RECT{0, 0, 10, 10}, c.kind);
        EXPECT_EQ(At(surface, 4, 4), indicators[std::size_t(c.image)]) << int(c.kind);
        // The 4 by 4 frame is drawn at its own size, not stretched over the 10 by 10 cell, so 16
        // pixels change.
        EXPECT_EQ(surface.Painted(kGround), 16);
    }
    Surface none(10, 10, kGround);
    controlstest::SurfaceCanvas noneCanvas(none);
    painter.PaintIndicatorGlyph(noneCanvas.canvas, win::RECT{0, 0, 10, 10}, clikNone);
    // Drawn second on the same surface, so the pixel checked below shows the customize mark: frame
    // 2, the one insert uses, and not the red passed in.
    painter.PaintIndicatorCustomizeMark(noneCanvas.canvas, win::RECT{0, 0, 10, 10}, gui::clRed);
    EXPECT_EQ(At(none, 4, 4), indicators[2]);
    // The index runs on across two elements: 0 and 1 are the frames of Navigator, 2 and 3 those of
    // NavigatorVert, so index 3 is the second vertical frame.
    for (const auto& [index, colour] : std::vector<std::pair<int, win::COLORREF>>{{0, kFrameRed}, {1, kFrameBlue}, {2, kFrameWhite}, {3, kBlack}}) {
        Surface surface(4, 4, kGround);
        controlstest::SurfaceCanvas canvas(surface);
        painter.PaintNavigatorGlyph(canvas.canvas, nullptr, index, 0, win::RECT{0, 0, 4, 4}, true, false);
        EXPECT_EQ(At(surface, 1, 1), colour) << index;
    }
}

// The widths, heights and margins are uneven on purpose, so that an answer built from the wrong
// side gives a different number.
TEST_F(SkinPainterTest, MetricsComeFromElementSizesAndMargins)
{
    skinstest::SetFrames(Element("Editors", "Checkbox")->Image(), 15, 14, {kFrameRed});
    // Nine wide and eleven high: the expand button is described by one number, 11, and the small
    // one gives the same.
    skinstest::SetFrames(Element("Grid", "PlusMinus")->Image(), 9, 11, {kFrameRed});
    skinstest::SetFrames(Element("Common", "ScrollThumbVert")->Image(), 12, 17, {kFrameRed});
    Element("Grid", "FooterCell")->ContentOffset().SetRect(win::RECT{1, 4, 2, 3});
    Element("Editors", "ProgressBorder")->ContentOffset().SetRect(win::RECT{2, 3, 4, 5});
    const TuxSkinLookAndFeelPainter& painter = Painter();
    win::SIZE size{};
    painter.CheckBoxExtent(size);
    EXPECT_EQ(size.cx, 15);
    EXPECT_EQ(size.cy, 14);
    EXPECT_EQ(painter.ExpandButtonExtent(), 11);
    EXPECT_EQ(painter.SmallExpandButtonExtent(), 11);
    EXPECT_EQ(painter.ScrollThumbMinExtent(true), 17);
    EXPECT_EQ(painter.FooterCellFrameWidth(), 4);
    win::RECT margins{};
    painter.ProgressFrameMargins(false, margins);
    EXPECT_TRUE(clRectEquals(margins, win::RECT{2, 3, 4, 5}));
    // The answer is the complement of the sides passed in: left and top give right and bottom.
    EXPECT_EQ(painter.HeaderEdges(clSideLeft | clSideTop), TclBorders(clSideRight | clSideBottom));
    EXPECT_FALSE(painter.HeaderClassicFlag());
    EXPECT_FALSE(painter.FooterCellsCoverBackground());
    EXPECT_EQ(painter.EditorButtonTextIndent(), 1);
}

}  // namespace

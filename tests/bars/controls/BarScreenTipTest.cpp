// Screen tips: their width at the screen's resolution, bands laid out by the indents, picture columns and
// margins (measured with the repository's fonts), the hint standing in for the header, the standard
// footer with its line, the repository's fonts, names that carry the header along, and the hint window
// showing a tip in its own kind.

#include "bars/controls/uxBarHintWindow.h"
#include "tests/bars/ItemTestSupport.h"
#include "tests/bars/support/RecordingPainters.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/text/DrawText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

// An item control whose hint is a screen tip.
class TipSource : public classes::TNonRefCountedObject, public bars::IuxBarHintSource {
public:
    static const classes::TClassInfo& StaticClass()
    {
        // A local static is built once, on the first call, and the interface is declared in the
        // class information at that point.
        static const classes::TClassInfo info("TestTipSource", &TNonRefCountedObject::StaticClass(),
                                              [](classes::TClassInfo& c) {
            classes::ClassBuilder<TipSource>(c).Implements<bars::IuxBarHintSource>();
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::string GetHintText() override { return "Open"; }
    std::string GetShortCutText() override { return ""; }
    bool IsHintEnabled() override { return true; }
    bars::TuxBarCustomHintViewInfo* CreateHintViewInfo(const std::string& hint, const std::string& shortCut) override
    {
        // The view comes from the same factory that the repository test calls directly, so it also
        // decides here which kind of view the tip gets.
        return bars::uxBarCreateHintViewInfo(manager, hint, shortCut, painter, tip);
    }
    bool CalcHintPosition(win::POINT cursor, int, win::POINT& position) override
    {
        // Puts the hint 20 pixels below the cursor, whatever the height passed in the unnamed
        // parameter.
        position = {cursor.x, cursor.y + 20};
        return true;
    }

    // The three pointers are borrowed and start null. A test has to set them before it requests a
    // hint, since CreateHintViewInfo passes them on as they are.
    bars::TuxBarManager* manager = nullptr;
    const bars::TuxBarPainter* painter = nullptr;
    bars::TuxBarScreenTip* tip = nullptr;
};

// Notes where the footer line is drawn.
class FooterLinePainter : public RecordingPainter {
public:
    void DrawScreenTipFooterLine(controls::TclCanvas*, const win::RECT& rect) const override
    {
        // Nothing is drawn. The rectangle is added to the list inherited from the recording
        // painter, where the footer test reads it.
        calls.push_back({"DrawScreenTipFooterLine", nullptr, rect});
    }
};

class BarScreenTipTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        repository = new bars::TuxBarScreenTipRepository(form);
        repository->SetName("Tips");
        // This first tip takes the name "ScreenTip1", which the naming and renaming tests count
        // on.
        tip = repository->Items()->Add();
    }
    // The text's size as the band measures it: in the band's font, at most the given width.
    win::SIZE Measured(bars::TuxBarCustomScreenTipBand* band, const std::string& text, int width, bool wrap)
    {
        gui::TCanvas* canvas = form->Canvas();
        canvas->SetFont(band->GetFont());
        // With DT_CALCRECT nothing is drawn and the rectangle is changed to fit the text. With
        // word breaks the height grows to hold the lines within the width; without them a single
        // line sets the right edge. DT_NOPREFIX makes an ampersand count as an ordinary character.
        win::RECT rect{0, 0, width, 0};
        win::DrawTextA(canvas->Handle(), text.c_str(), -1, &rect,
                       win::DT_CALCRECT | win::DT_NOPREFIX | (wrap ? win::DT_WORDBREAK : 0));
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
    static gui::TBitmap* Picture(int width, int height)
    {
        // All calls share this one bitmap, and each resizes it. A picture has to be handed to its
        // band before the next one is asked for, and the picture test expects the first band to
        // keep its size after that.
        static gui::TBitmap picture;
        picture.SetWidth(width);
        picture.SetHeight(height);
        return &picture;
    }

    bars::TuxBarScreenTipRepository* repository = nullptr;
    bars::TuxBarScreenTip* tip = nullptr;
    FooterLinePainter painter;
};

TEST_F(BarScreenTipTest, ATipIsNamedAfterItsClassAndWideAsItsDescriptionNeeds)
{
    EXPECT_EQ(tip->Name(), "ScreenTip1");
    EXPECT_EQ(repository->Items()->Add()->Name(), "ScreenTip2");
    // The pixel widths in these tests hold at 96 pixels per inch, so this check explains a failure
    // on a screen with another resolution.
    EXPECT_EQ(gui::Screen()->PixelsPerInch(), 96);
    EXPECT_EQ(tip->EffectiveWidth(), 210);
    tip->Description()->SetGlyph(Picture(32, 32));
    // The picture in the description widens the tip by 108, from 210 to 318.
    EXPECT_EQ(tip->EffectiveWidth(), 318);
    // A negative width is stored as 0.
    tip->SetWidth(-5);
    EXPECT_EQ(tip->Width(), 0);
    tip->SetWidth(250);
    // A width that was set wins over the computed one, even with the picture still in the
    // description.
    EXPECT_EQ(tip->EffectiveWidth(), 250);
}

TEST_F(BarScreenTipTest, BandsAreLaidOutByTheirIndentsAndMargins)
{
    tip->Header()->SetText("Open Project");
    tip->Description()->SetText("Opens a saved estimation project with its fans, pumps and their operating hours.");
    tip->Footer()->SetText("Press F1 for more help.");
    bars::TuxBarScreenTipViewInfo view(manager, tip, "", "", &painter);
    view.MeasureBounds(form->Canvas());
    ASSERT_EQ(view.Bands().size(), 3u);
    const int width = 210;
    // The indent applies to the left and right of a band's text and the margin above and below it.
    // The footer's margin is 3 larger, the same 3 pixels that the footer line takes in the
    // standard footer test. The description alone wraps.
    const struct {
        bars::TuxBarCustomScreenTipBand* band;
        int indent;
        int margin;
        bool wrap;
    } expected[] = {
        {tip->Header(), 6, 6, false},
        {tip->Description(), 14, 6, true},
        {tip->Footer(), 6, 3 + 6, false},
    };
    // The running sum of heights. The bands follow one another without a gap, so each must start
    // where the last one ended, and the final sum is the height of the whole tip.
    int top = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& e = expected[i];
        const bars::TuxBarScreenTipBandViewInfo& band = view.Bands()[i];
        // The room for the text is the tip's width less both indents: 210 - 2 * 14 = 182 for the
        // description and 198 for the other two.
        const win::SIZE text = Measured(e.band, e.band->Text(), width - 2 * e.indent, e.wrap);
        EXPECT_EQ(band.top, top) << i;
        EXPECT_EQ(band.height, text.cy + 2 * e.margin) << i;
        EXPECT_EQ(band.textBounds.left, e.indent) << i;
        EXPECT_EQ(band.textBounds.right, width - e.indent) << i;
        EXPECT_EQ(band.textBounds.top, top + e.margin) << i;
        EXPECT_EQ(band.textBounds.bottom, top + e.margin + text.cy) << i;
        top += band.height;
    }
    EXPECT_EQ(view.Bounds().right, width);
    EXPECT_EQ(view.Bounds().bottom, top);
}

TEST_F(BarScreenTipTest, APictureTakesItsColumnAndIsScaledToFitIt)
{
    tip->Description()->SetText("Opens a project.");
    tip->Description()->SetGlyph(Picture(188, 94));
    tip->Header()->SetText("Open");
    tip->Header()->SetGlyph(Picture(12, 10));
    bars::TuxBarScreenTipViewInfo view(manager, tip, "", "", &painter);
    view.MeasureBounds(form->Canvas());
    // The footer has neither text nor picture, so it gets no band and the description is the
    // second one.
    ASSERT_EQ(view.Bands().size(), 2u);
    const int width = 318;
    const bars::TuxBarScreenTipBandViewInfo& header = view.Bands()[0];
    // A small picture keeps its size, centred in the 16-pixel column after the indent.
    EXPECT_EQ(header.glyphBounds.left, 6 + (16 - 12) / 2);
    EXPECT_EQ(header.glyphBounds.right - header.glyphBounds.left, 12);
    EXPECT_EQ(header.glyphBounds.top, (header.height - 10) / 2);
    // The text starts after the whole 16-pixel column, not after the narrower picture: 6 + 16 + 6
    // = 28.
    EXPECT_EQ(header.textBounds.left, 6 + 16 + 6);
    const bars::TuxBarScreenTipBandViewInfo& description = view.Bands()[1];
    // Of the 108 pixels that a picture adds to the tip's width, 14 are the gap before the text,
    // which leaves 94 for the picture.
    const int column = 108 - 14;
    // A wide picture shrinks to the column, keeping its proportions.
    EXPECT_EQ(description.glyphSize.cx, column);
    // 188 pixels shrink to 94, which is half, so the height of 94 becomes 47.
    EXPECT_EQ(description.glyphSize.cy, 47);
    // This picture sits at the top margin of its band, unlike the header's, which is centred in
    // the height.
    EXPECT_EQ(description.glyphBounds.top, description.top + 6);
    EXPECT_EQ(description.textBounds.left, 14 + column + 14);
    EXPECT_EQ(description.textBounds.right, width - 14);
}

TEST_F(BarScreenTipTest, TheHintStandsInForTheHeaderOnlyWhenAsked)
{
    tip->Header()->SetText("Open");
    // The shortcut text brings its own leading space and brackets, and is added after the header
    // whichever of the two texts is used.
    const struct {
        bool useHint;
        const char* header;
    } cases[] = {{true, "Open the project (Ctrl+O)"}, {false, "Open (Ctrl+O)"}};
    for (const auto& c : cases) {
        tip->SetUseHintAsHeader(c.useHint);
        bars::TuxBarScreenTipViewInfo view(manager, tip, "Open the project", " (Ctrl+O)", &painter);
        view.MeasureBounds(form->Canvas());
        ASSERT_EQ(view.Bands().size(), 1u);
        EXPECT_EQ(view.Bands()[0].text, c.header);
    }
    // Nothing in any band: nothing to show.
    tip->Header()->SetText("");
    // A hint is still passed below, but with this switched off and the header empty it makes no
    // band. The width must then be 0 and not the usual 210.
    tip->SetUseHintAsHeader(false);
    bars::TuxBarScreenTipViewInfo empty(manager, tip, "Open the project", "", &painter);
    empty.MeasureBounds(form->Canvas());
    EXPECT_TRUE(empty.Bands().empty());
    EXPECT_EQ(empty.Bounds().right, 0);
}

TEST_F(BarScreenTipTest, TheStandardFooterReplacesTheTipsOwnWithItsLine)
{
    tip->Header()->SetText("Open");
    // The tip gets a footer text of its own so that the check can tell replacing it from merely
    // filling an empty one.
    tip->Footer()->SetText("Own footer");
    repository->StandardFooter()->SetText("Press F1 for help.");
    tip->SetUseStandardFooter(true);
    bars::TuxBarScreenTipViewInfo view(manager, tip, "", "", &painter);
    view.MeasureBounds(form->Canvas());
    ASSERT_EQ(view.Bands().size(), 2u);
    EXPECT_EQ(view.Bands()[1].text, "Press F1 for help.");
    view.Paint(form->Canvas());
    // One call in all: the header band has no line.
    ASSERT_EQ(painter.calls.size(), 1u);
    const int top = view.Bands()[1].top;
    const win::RECT line = painter.calls[0].rect;
    // The line lies at the very top of the footer band, 3 pixels high and 5 in from both sides, so
    // it runs from 5 to 205.
    EXPECT_EQ(line.left, 5);
    EXPECT_EQ(line.top, top);
    EXPECT_EQ(line.right, 210 - 5);
    EXPECT_EQ(line.bottom, top + 3);
}

TEST_F(BarScreenTipTest, UnsetFontsFollowTheHintFontAndASetOneIsMarked)
{
    gui::Screen()->HintFont()->SetName("Tahoma");
    for (auto kind : {bars::stbHeader, bars::stbDescription, bars::stbFooter}) {
        gui::TFont* font = repository->GetFont(kind);
        EXPECT_EQ(font->Name(), "Tahoma") << int(kind);
        EXPECT_EQ(font->Color(), gui::TColor(0x4C4C4C)) << int(kind);
        // Styles are a set of bits, so bold is tested by its own bit. The header and footer are
        // bold and the description is not.
        EXPECT_EQ((font->Style() & gui::TFontStyles(1u << gui::fsBold)) != 0, kind != bars::stbDescription) << int(kind);
    }
    repository->DescriptionFont()->SetName("Arial");
    // The assigned fonts are a set of bits indexed by band kind. Changing a font's name marks that
    // kind, which from then on keeps its own font while the header still follows the hint font.
    EXPECT_EQ(repository->AssignedFonts(), 1u << bars::stbDescription);
    EXPECT_EQ(repository->GetFont(bars::stbDescription)->Name(), "Arial");
    EXPECT_EQ(repository->GetFont(bars::stbHeader)->Name(), "Tahoma");
}

TEST_F(BarScreenTipTest, RenamingATipCarriesAHeaderThatWasItsName)
{
    // The header equals the tip's current name, which is the condition for following a rename.
    // After the header becomes "Open" it differs from "OpenTip", so the second rename leaves it
    // alone.
    tip->Header()->SetText("ScreenTip1");
    tip->SetName("OpenTip");
    EXPECT_EQ(tip->Header()->Text(), "OpenTip");
    tip->Header()->SetText("Open");
    tip->SetName("OpenProjectTip");
    EXPECT_EQ(tip->Header()->Text(), "Open");
    EXPECT_EQ(tip->DisplayText(), "OpenProjectTip - 'Open'");
}

TEST_F(BarScreenTipTest, AnItemForgetsATipThatGoes)
{
    bars::TuxBarItem* item = AddItem("Open", 0);
    item->SetScreenTip(tip);
    EXPECT_EQ(item->ScreenTip(), tip);
    delete tip;
    // The fixture's pointer is cleared too, so it does not point at the deleted tip.
    tip = nullptr;
    EXPECT_EQ(item->ScreenTip(), nullptr);
}

TEST_F(BarScreenTipTest, OnlyARepositoryThatShowsDescriptionsGivesTheTipsView)
{
    tip->Header()->SetText("Open");
    std::unique_ptr<bars::TuxBarCustomHintViewInfo> view(
        bars::uxBarCreateHintViewInfo(manager, "Open", "", &painter, tip));
    EXPECT_NE(dynamic_cast<bars::TuxBarScreenTipViewInfo*>(view.get()), nullptr);
    repository->SetShowDescription(false);
    // Without descriptions the tip's header names the command, unless the tip takes the hint as header.
    tip->Header()->SetText("Open a project");
    // The order matters: the last round takes the hint as header, so the view left afterwards
    // holds "Open (Ctrl+O)", the same text as the plain hint it is measured against below.
    for (const bool hintAsHeader : {false, true}) {
        tip->SetUseHintAsHeader(hintAsHeader);
        view.reset(bars::uxBarCreateHintViewInfo(manager, "Open", " (Ctrl+O)", &painter, tip));
        auto* plain = dynamic_cast<bars::TuxBarLikeHintScreenTipViewInfo*>(view.get());
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->Text(), hintAsHeader ? "Open (Ctrl+O)" : "Open a project (Ctrl+O)");
    }
    // The pointer in the loop is out of scope, so it is taken again from the view that the last
    // round left.
    auto* plain = dynamic_cast<bars::TuxBarLikeHintScreenTipViewInfo*>(view.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->KindFlag());
    // The screen-tip-like hint has 11 more pixels of room each way than a plain one.
    plain->MeasureBounds(form->Canvas());
    // Both views hold the same text, so the 5 pixels expected in each direction come from the kind
    // of hint and not from its contents.
    bars::TuxBarHintViewInfo simple(manager, {0, 0}, "Open (Ctrl+O)");
    simple.MeasureBounds(form->Canvas());
    EXPECT_EQ(plain->Bounds().right, simple.Bounds().right + 5);
    EXPECT_EQ(plain->Bounds().bottom, simple.Bounds().bottom + 5);
}

TEST_F(BarScreenTipTest, TheHintWindowShowsATipInItsOwnKindForItsTime)
{
    tip->Header()->SetText("Open Project");
    tip->Description()->SetText("Opens a saved project.");
    // The source lives on the stack and is used by both requests, so it must outlast the last
    // advance of the clock.
    TipSource source;
    source.manager = manager;
    source.painter = &painter;
    source.tip = tip;
    bars::TuxBarHintWindow* window = bars::uxBarHintWindow();
    manager->RequestHint(true, "", &source);
    driver.AdvanceBy(1000);
    ASSERT_TRUE(window->IsHintShowing());
    EXPECT_TRUE(window->ScreenTipMode());
    EXPECT_EQ(window->Width(), 210);
    EXPECT_EQ(window->HintHidePause(), 200000);
    // The time is counted from the moment the tip appeared. It must still show one step before the
    // 200000 are over and be gone on the last step.
    driver.AdvanceBy(199999);
    EXPECT_TRUE(window->IsHintShowing());
    driver.AdvanceBy(1);
    EXPECT_FALSE(window->IsHintShowing());

    // With the window in its screen-tip kind the next tip waits 900 ms.
    EXPECT_EQ(window->HintPause(), 900);
    manager->RequestHint(true, "", &source);
    driver.AdvanceBy(899);
    EXPECT_FALSE(window->IsHintShowing());
    driver.AdvanceBy(1);
    EXPECT_TRUE(window->IsHintShowing());
}

}  // namespace
}  // namespace barstest

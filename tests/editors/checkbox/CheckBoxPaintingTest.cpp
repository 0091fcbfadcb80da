// One check box as every look draws it: the image of a glyph strip for each state, the classic frame
// control and the flat box with its check mark, the theme's part and a painter's box, against pictures
// the test draws itself.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/MemoryDC.h"
#include "tests/editors/RecordingTheme.h"
#include "tests/support/ThemeEntryPoints.h"

#include "editors/checkbox/clCheckBoxPainting.h"

#include "controls/graphics/clCanvas.h"
#include "controls/lookandfeel/clPainterResources.h"
#include "controls/painters/clClassicPainters.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FrameControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemBitmaps.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// Checks PaintCheckImage and its helpers by drawing into small off-screen pictures and comparing
// pixels with pictures built from DrawFrameControl, from the system's check box bitmap or from a
// painter called directly. Two table tests first cover the plain calculations, the index of a
// glyph and the inset of the box. The painting tests then fill a TclCheckImageParams for one look
// at a time: classic or flat by border style, a glyph strip, a painter, or the native theme, whose
// calls a recording theme lists. Boxes start at (4, 4), which leaves white pixels around them
// where stray paint would show.
constexpr win::RECT kBox{4, 4, 17, 17};
// kBox less two pixels on each side: 4 + 2 = 6 and 17 - 2 = 15. This leaves out the inset of up to
// two pixels and the flat frame, so boxes of different border styles can be compared with one
// frame control drawn over the whole of kBox.
constexpr win::RECT kContent{6, 6, 15, 15};

// A canvas on a white memory context.
class Picture {
public:
    Picture() : dc_(24, 24) { canvas_.SetHandle(dc_.Handle()); }
    // The canvas has only borrowed the handle of dc_, so it gives it up before the members are
    // destroyed.
    ~Picture() { canvas_.SetHandle(nullptr); }
    controls::TclCanvas& Canvas() { return clCanvas_; }
    win::HDC Handle() const { return dc_.Handle(); }
    win::COLORREF Pixel(int x, int y) const { return dc_.Pixel(x, y); }
    // Where the pictures differ inside rect, or "" when they do not.
    std::string DifferenceIn(const Picture& other, const win::RECT& rect) const
    {
        // Goes row by row with right and bottom excluded and stops at the first difference, so a
        // failed expectation names one pixel. Both pictures must cover rect.
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (Pixel(x, y) != other.Pixel(x, y))
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
        return "";
    }

private:
    // The order of the members matters: dc_ is built first and destroyed last, so it outlives the
    // canvases that draw on it, and clCanvas_ takes the address of canvas_ declared before it.
    MemoryDC dc_;
    gui::TCanvas canvas_;
    controls::TclCanvas clCanvas_{&canvas_};
};

TEST(CheckImageIndexTest, GroupsOfTwoOrThreeWithThePressedGroupAfterAndNeverBeyondTheStrip)
{
    // Six images with grayed support are three normal and three pressed ones, so a pressed grayed
    // box is 2 + 3 = 5. Four images without it are two and two, so a pressed checked box is 1 + 2
    // = 3. A hot box uses the image of the normal group.
    const struct {
        TclCheckBoxState state;
        TclCheckBoxCheckState checkState;
        bool supportsGrayed;
        int glyphCount;
        int index;
    } cases[] = {
        {cbsUnchecked, cbcsNormal, false, 6, 0},
        {cbsGrayed, cbcsHot, false, 6, 2},
        {cbsGrayed, cbcsPressed, true, 6, 5},
        {cbsChecked, cbcsPressed, false, 4, 3},
        {cbsChecked, cbcsPressed, false, 2, 1},
        {cbsUnchecked, cbcsPressed, false, 3, 0},
        {cbsChecked, cbcsPressed, false, 5, 4},
        // Fewer images than a group: the index wraps on the strip.
        {cbsGrayed, cbcsNormal, true, 2, 0},
        {cbsChecked, cbcsNormal, false, 1, 0},
        {cbsGrayed, cbcsPressed, true, 1, 0},
        {cbsGrayed, cbcsDisabled, false, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckImageIndex(c.state, c.checkState, c.supportsGrayed, c.glyphCount), c.index)
            << "state " << int(c.state) << ", check state " << int(c.checkState) << ", grayed "
            << c.supportsGrayed << ", " << c.glyphCount << " images";
    }
    // The table pins single results; this sweep of 12 counts, 3 states, 4 check states and both
    // grayed settings, 288 calls, holds the rule that the index stays inside the strip, because a
    // larger one would name an image that does not exist.
    for (int count = 1; count <= 12; ++count) {
        for (TclCheckBoxState state : {cbsUnchecked, cbsChecked, cbsGrayed}) {
            for (TclCheckBoxCheckState checkState : {cbcsNormal, cbcsHot, cbcsPressed, cbcsDisabled}) {
                for (bool grayed : {false, true}) {
                    const int index = CheckImageIndex(state, checkState, grayed, count);
                    EXPECT_TRUE(index >= 0 && index < count) << index << " of " << count;
                }
            }
        }
    }
}

TEST(CheckImageInsetTest, TheRoomLeftByTheBorderOfTheClassicBoxOnly)
{
    const controls::TclCustomLookAndFeelPainterClass painter = controls::TclFlatLookAndFeelPainter::Class();
    // The first seven rows give the inset of the classic box by border style. The last three
    // switch on native style, a glyph and a painter one at a time, and each brings an inset of 2
    // or 1 down to 0.
    const struct {
        TclEditBorderStyle style;
        bool native, glyph;
        controls::TclCustomLookAndFeelPainterClass painter;
        int inset;
    } cases[] = {
        {ebsNone, false, false, nullptr, 2},   {ebsSingle, false, false, nullptr, 1},
        {ebsThick, false, false, nullptr, 0},  {ebsFlat, false, false, nullptr, 0},
        {ebs3D, false, false, nullptr, 0},     {ebsUltraFlat, false, false, nullptr, 1},
        {ebsOffice11, false, false, nullptr, 1}, {ebsNone, true, false, nullptr, 0},
        {ebsNone, false, true, nullptr, 0},    {ebsSingle, false, false, painter, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckImageInset(c.style, c.native, c.glyph, c.painter), c.inset) << int(c.style);
}

// Leaves glyph, painter and nativeStyle at their defaults, so the border style alone picks the
// classic or the flat box. Tests that need focus, a background colour or the native style set it
// on the result.
TclCheckImageParams BoxParams(TclCheckBoxState state, TclCheckBoxNullValueShowingStyle nullStyle,
                              TclCheckBoxCheckState checkState, TclEditBorderStyle borderStyle)
{
    TclCheckImageParams params;
    params.state = state;
    params.nullStyle = nullStyle;
    params.checkState = checkState;
    params.borderStyle = borderStyle;
    return params;
}

class CheckBoxPaintingTest : public EditorsTest {
protected:
    // A strip of count images of size x size, image i filled with colors[i].
    static void MakeStrip(gui::TBitmap& strip, int size, const std::vector<gui::TColor>& colors)
    {
        strip.SetSize(size * int(colors.size()), size);
        for (std::size_t i = 0; i < colors.size(); ++i) {
            strip.Canvas()->Brush()->SetColor(colors[i]);
            // Image i covers the columns from i * size up to, but not including, (i + 1) * size:
            // with size 13, image 1 lies at 13 to 25.
            strip.Canvas()->FillRect(win::RECT{int(i) * size, 0, int(i + 1) * size, size});
        }
        // Fuchsia is in none of the strips these tests make, so no pixel of an image drops out as
        // transparent.
        strip.SetTransparentColor(gui::clFuchsia);
    }
};

TEST_F(CheckBoxPaintingTest, ADisabledMarkedClassicBoxIsTheFlatInactiveCheckedFrameControlInsideItsFrame)
{
    // A disabled box draws both marked states alike when the null style is nssGrayedChecked, hence
    // one expected picture for the two.
    for (TclCheckBoxState state : {cbsChecked, cbsGrayed}) {
        Picture drawn;
        PaintCheckImage(drawn.Canvas(), kBox, BoxParams(state, nssGrayedChecked, cbcsDisabled, ebsNone));
        Picture expected;
        // DrawFrameControl takes a rectangle that is not const, so the constant is copied.
        win::RECT box = kBox;
        win::DrawFrameControl(expected.Handle(), &box, win::DFC_BUTTON, 1544 | 16384);
        EXPECT_EQ(drawn.DifferenceIn(expected, kContent), "") << int(state);
        // The two pixels around the content are the background's.
        EXPECT_EQ(drawn.Pixel(kBox.left, kBox.top), gui::ColorToRGB(gui::clWindow));
        EXPECT_EQ(drawn.Pixel(kBox.left + 1, kBox.top + 1), gui::ColorToRGB(gui::clWindow));
        // One pixel left of the box must still be the picture's white: the background colour is
        // filled inside the rectangle and not beyond it.
        EXPECT_EQ(drawn.Pixel(kBox.left - 1, kBox.top), win::RGB(255, 255, 255));
    }
}

TEST_F(CheckBoxPaintingTest, FrameControlFlagsFollowStateNullStyleAndPress)
{
    // The rows with ebs3D are the ones without 16384. The null style matters for a grayed box
    // only: shown unchecked it has the same flags as an unchecked one, and when disabled with
    // nssInactive it shares 776 with a disabled unchecked box.
    const struct {
        TclCheckBoxState state;
        TclCheckBoxNullValueShowingStyle nullStyle;
        TclCheckBoxCheckState checkState;
        TclEditBorderStyle style;
        win::UINT flags;
    } cases[] = {
        {cbsUnchecked, nssGrayedChecked, cbcsNormal, ebsNone, 0 | 16384},
        {cbsChecked, nssGrayedChecked, cbcsHot, ebsSingle, 1024 | 16384},
        {cbsChecked, nssGrayedChecked, cbcsPressed, ebs3D, 1024 | 512},
        {cbsGrayed, nssInactive, cbcsNormal, ebsThick, 8 | 256 | 16384},
        {cbsGrayed, nssGrayedChecked, cbcsNormal, ebsFlat, 8 | 1024 | 16384},
        // Grayed shown unchecked.
        {cbsGrayed, nssUnchecked, cbcsNormal, ebsNone, 0 | 16384},
        {cbsUnchecked, nssGrayedChecked, cbcsDisabled, ebs3D, 776},
        {cbsGrayed, nssInactive, cbcsDisabled, ebsNone, 776 | 16384},
    };
    for (const auto& c : cases) {
        Picture drawn;
        PaintCheckImage(drawn.Canvas(), kBox, BoxParams(c.state, c.nullStyle, c.checkState, c.style));
        Picture expected;
        win::RECT box = kBox;
        win::DrawFrameControl(expected.Handle(), &box, win::DFC_BUTTON, c.flags);
        EXPECT_EQ(drawn.DifferenceIn(expected, kContent), "") << "flags " << c.flags;
    }
}

// The test's own mask: black where the first two cells of the system's check boxes differ.
std::vector<bool> MarkFromSystemBoxes(win::SIZE size)
{
    // One entry per pixel, row after row, size.cx entries to a row; the caller has to index it in
    // the same way.
    std::vector<bool> mark;
    // A null instance with an OBM_ number loads the system's own bitmap, so the expected mark does
    // not come from the code under test.
    const win::HBITMAP boxes = win::LoadBitmap(nullptr, win::MAKEINTRESOURCE(win::OBM_CHECKBOXES));
    const win::HDC dc = win::CreateCompatibleDC(nullptr);
    const win::HGDIOBJ old = win::SelectObject(dc, boxes);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            mark.push_back(win::GetPixel(dc, x, y) != win::GetPixel(dc, x + size.cx, y));
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    win::SelectObject(dc, old);
    win::DeleteDC(dc);
    win::DeleteObject(boxes);
    return mark;
}

TEST_F(CheckBoxPaintingTest, AFlatBoxShowsTheMarkExactlyWhereTheSystemsCheckedBoxDiffers)
{
    const win::SIZE size = controls::clCheckBoxSize();
    // The mark is indexed by the position inside the box, which is right only while a system cell
    // is as wide as kBox, 13 pixels.
    ASSERT_EQ(size.cx, kBox.right - kBox.left);
    const std::vector<bool> mark = MarkFromSystemBoxes(size);
    // With an empty mark the loop below would compare plain fills and pass without having seen a
    // check mark.
    ASSERT_NE(std::count(mark.begin(), mark.end(), true), 0);
    // Where fill and ink are the same colour, no mark may show: an inactive grayed box and a
    // pressed unchecked one are plain areas.
    const struct {
        TclEditBorderStyle style;
        TclCheckBoxState state;
        TclCheckBoxNullValueShowingStyle nullStyle;
        TclCheckBoxCheckState checkState;
        gui::TColor fill, ink;
    } cases[] = {
        {ebsUltraFlat, cbsChecked, nssGrayedChecked, cbcsNormal, gui::clWindow, gui::clBtnText},
        {ebsOffice11, cbsChecked, nssGrayedChecked, cbcsDisabled, gui::clBtnFace, gui::clBtnShadow},
        {ebsUltraFlat, cbsGrayed, nssGrayedChecked, cbcsNormal, gui::clWindow, gui::clBtnShadow},
        {ebsUltraFlat, cbsGrayed, nssInactive, cbcsNormal, gui::clBtnFace, gui::clBtnFace},
        {ebsUltraFlat, cbsUnchecked, nssGrayedChecked, cbcsPressed, gui::clHighlight, gui::clHighlight},
    };
    for (const auto& c : cases) {
        Picture drawn;
        PaintCheckImage(drawn.Canvas(), kBox, BoxParams(c.state, c.nullStyle, c.checkState, c.style));
        int wrong = 0;
        for (int y = kContent.top; y < kContent.bottom; ++y) {
            for (int x = kContent.left; x < kContent.right; ++x) {
                // The mark counts from the corner of the box, not of the picture: pixel (6, 6) is
                // row 2, column 2, so entry 2 * 13 + 2 = 28.
                const bool ink = mark[std::size_t((y - kBox.top) * size.cx + (x - kBox.left))];
                wrong += drawn.Pixel(x, y) != gui::ColorToRGB(ink ? c.ink : c.fill);
            }
        }
        EXPECT_EQ(wrong, 0) << "style " << int(c.style) << ", state " << int(c.state);
    }
}

TEST_F(CheckBoxPaintingTest, TheFlatFrameIsHighlightedWhenHotPressedOrFocused)
{
    // Focus highlights the frame as the mouse does, but a disabled box keeps the shadow colour
    // even when focused.
    const struct {
        TclEditBorderStyle style;
        TclCheckBoxCheckState checkState;
        bool focused;
        gui::TColor frame;
    } cases[] = {
        {ebsUltraFlat, cbcsNormal, false, gui::clBtnShadow},
        {ebsUltraFlat, cbcsHot, false, gui::clHighlight},
        {ebsUltraFlat, cbcsNormal, true, gui::clHighlight},
        {ebsUltraFlat, cbcsDisabled, true, gui::clBtnShadow},
        {ebsOffice11, cbcsNormal, false, gui::clBtnText},
    };
    for (const auto& c : cases) {
        Picture drawn;
        TclCheckImageParams params = BoxParams(cbsChecked, nssGrayedChecked, c.checkState, c.style);
        params.focused = c.focused;
        // Yellow is neither a frame colour nor the window colour, so the inset column cannot be
        // mistaken for part of the box.
        params.backgroundColor = gui::clYellow;
        PaintCheckImage(drawn.Canvas(), kBox, params);
        // These styles have an inset of 1, so the frame runs in column 5 and column 4 still shows
        // the background. Row 9 is well away from the corners.
        EXPECT_EQ(drawn.Pixel(kBox.left + 1, kBox.top + 5), gui::ColorToRGB(c.frame)) << int(c.checkState);
        EXPECT_EQ(drawn.Pixel(kBox.left, kBox.top + 5), gui::ColorToRGB(gui::clYellow)) << "inset in the background";
    }
}

TEST_F(CheckBoxPaintingTest, AGlyphStripShowsTheImageOfTheStateAndNothingOutsideTheStrip)
{
    const std::vector<gui::TColor> colors{gui::clRed, gui::clLime, gui::clBlue, gui::clYellow};
    // The colour names the image that was drawn: a pressed checked box of four images takes index
    // 3, yellow. In a strip of two, a grayed box would need index 2, which wraps to 0, red.
    const struct {
        int images;
        TclCheckBoxState state;
        TclCheckBoxCheckState checkState;
        int glyphCount;
        gui::TColor shown;
    } cases[] = {
        {4, cbsChecked, cbcsPressed, 4, gui::clYellow},
        {4, cbsChecked, cbcsNormal, 4, gui::clLime},
        {2, cbsChecked, cbcsPressed, 2, gui::clLime},
        {2, cbsGrayed, cbcsNormal, 2, gui::clRed},
        {1, cbsGrayed, cbcsPressed, 1, gui::clRed},
    };
    for (const auto& c : cases) {
        gui::TBitmap strip;
        MakeStrip(strip, 13, std::vector<gui::TColor>(colors.begin(), colors.begin() + c.images));
        Picture drawn;
        TclCheckImageParams params;
        params.state = c.state;
        params.checkState = c.checkState;
        params.glyph = &strip;
        params.glyphCount = c.glyphCount;
        PaintCheckImage(drawn.Canvas(), kBox, params);
        EXPECT_EQ(drawn.Pixel(kBox.left + 6, kBox.top + 6), gui::ColorToRGB(c.shown)) << c.images << " images";
        // The first column right of the box stays white; if more than one image were copied, the
        // neighbour's colour would appear here.
        EXPECT_EQ(drawn.Pixel(kBox.right, kBox.top + 6), win::RGB(255, 255, 255));
    }
}

TEST_F(CheckBoxPaintingTest, AGlyphCountOfNoImageOrOfImagesNarrowerThanAPixelDrawsNoGlyph)
{
    gui::TBitmap strip;
    MakeStrip(strip, 13, {gui::clRed});
    // The reference is drawn before params gets a glyph, so it holds the classic box that unusable
    // counts must fall back to.
    Picture classic;
    TclCheckImageParams params;
    params.state = cbsChecked;
    PaintCheckImage(classic.Canvas(), kBox, params);
    params.glyph = &strip;
    for (int count : {0, -2}) {
        Picture drawn;
        params.glyphCount = count;
        PaintCheckImage(drawn.Canvas(), kBox, params);
        EXPECT_EQ(drawn.DifferenceIn(classic, {0, 0, 24, 24}), "") << count << ": the classic box";
        win::SIZE size{};
        CheckImageSize(drawn.Canvas(), false, &strip, size, nullptr, count);
        EXPECT_EQ(size.cx, controls::clCheckBoxSize().cx);
    }
    Picture drawn;
    // With 1000 images in a strip 13 pixels wide, one image is 13 / 1000 = 0 pixels wide. The
    // glyph still counts as present, so there is no classic box either, and the size is 0 by 13.
    params.glyphCount = 1000;
    PaintCheckImage(drawn.Canvas(), kBox, params);
    EXPECT_EQ(drawn.DifferenceIn(Picture(), {0, 0, 24, 24}), "") << "nothing";
    win::SIZE size{};
    CheckImageSize(drawn.Canvas(), false, &strip, size, nullptr, 1000);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 13);
}

TEST_F(CheckBoxPaintingTest, APainterDrawsItsBoxInTheButtonStateOfTheCheckStateOnTheBackground)
{
    const controls::TclCustomLookAndFeelPainterClass painter = controls::TclUltraFlatLookAndFeelPainter::Class();
    const struct {
        TclCheckBoxCheckState checkState;
        controls::TclButtonState buttonState;
    } cases[] = {{cbcsNormal, controls::cxbsNormal},
                 {cbcsHot, controls::cxbsHot},
                 {cbcsPressed, controls::cxbsPressed},
                 {cbcsDisabled, controls::cxbsDisabled}};
    for (const auto& c : cases) {
        Picture drawn;
        TclCheckImageParams params;
        params.state = cbsChecked;
        params.checkState = c.checkState;
        params.painter = painter;
        params.backgroundColor = gui::clYellow;
        PaintCheckImage(drawn.Canvas(), {4, 4, 20, 20}, params);
        Picture expected;
        // The painter gets the background filled in before it draws, so the expected picture
        // repeats that order.
        expected.Canvas().FillRectColor({4, 4, 20, 20}, gui::clYellow);
        painter->PaintCheckBox(expected.Canvas(), {4, 4, 20, 20}, c.buttonState, controls::clcbsChecked);
        EXPECT_EQ(drawn.DifferenceIn(expected, {0, 0, 24, 24}), "") << int(c.checkState);
    }
    win::SIZE size{};
    Picture any;
    CheckImageSize(any.Canvas(), false, nullptr, size, painter, 6);
    win::SIZE painters{};
    // The size must be the painter's own extent; without a glyph the count of 6 passed above has
    // no part in it.
    painter->CheckBoxExtent(painters);
    EXPECT_EQ(size.cx, painters.cx);
}

class NativeCheckBoxPaintingTest : public EditorsTest {
protected:
    void SetUp() override
    {
        // EntryPoints hands out the address of library_, so it is filled before the base SetUp
        // gets a chance to use it.
        library_ = RecordingThemeLibrary();
        EditorsTest::SetUp();
    }
    controls::TclEntryPoints EntryPoints() const override { return testsupport::EntryPointsWithTheme(&library_); }

    controls::TuxThemeLibrary library_;
};

TEST_F(NativeCheckBoxPaintingTest, TheThemesCheckBoxPartInOneOfItsTwelveStatesAndNothingElse)
{
    // The ids run in blocks of four, unchecked 1 to 4, checked 5 to 8 and grayed 9 to 12, each in
    // the order normal, hot, pressed, disabled. Checked and hot is 5 + 1 = 6. A grayed box shown
    // unchecked moves to the first block, so pressed gives 3.
    const struct {
        TclCheckBoxState state;
        TclCheckBoxNullValueShowingStyle nullStyle;
        TclCheckBoxCheckState checkState;
        int stateId;
    } cases[] = {
        {cbsUnchecked, nssGrayedChecked, cbcsNormal, 1}, {cbsChecked, nssGrayedChecked, cbcsHot, 6},
        {cbsGrayed, nssGrayedChecked, cbcsDisabled, 12}, {cbsGrayed, nssUnchecked, cbcsPressed, 3},
    };
    for (const auto& c : cases) {
        // The list of drawings is shared between cases; without clearing it the comparison with a
        // single entry would fail from the second case on.
        Drawn().clear();
        Picture drawn;
        TclCheckImageParams params = BoxParams(c.state, c.nullStyle, c.checkState, ebs3D);
        params.nativeStyle = true;
        PaintCheckImage(drawn.Canvas(), kBox, params);
        EXPECT_EQ(Drawn(), (std::vector<ThemeDrawing>{{kButtonTheme, 3, c.stateId}})) << c.stateId;
        // The recording theme leaves the canvas as it is, so a changed pixel would mean that
        // another look was drawn as well.
        EXPECT_EQ(drawn.DifferenceIn(Picture(), {0, 0, 24, 24}), "");
    }
}

}  // namespace
}  // namespace editorstest

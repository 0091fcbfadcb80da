// The base bar painter's answers: its constants, the metrics it takes from measured text, the colours of
// item captions, and that drawing asked for on an empty rectangle leaves the device context as it was.

#include "tests/bars/BarsFixture.h"
#include "tests/bars/support/TestItemControl.h"
#include "tests/support/DrawingSurface.h"

#include "bars/controls/uxBarPainter.h"
#include "controls/graphics/clCanvas.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/text/TextMetrics.h"

#include <functional>
#include <string>

namespace barstest {
namespace {

using PainterTest = BarsTest;

// A canvas over a small bitmap in a font of the given pixel height.
class FontCanvas {
public:
    // Only measuring is done on this canvas, so a bitmap of 8 by 8 pixels is enough whatever the
    // font's size.
    explicit FontCanvas(int pixelHeight)
    {
        bitmap_.SetSize(8, 8);
        bitmap_.Canvas()->Font()->SetName("Arial");
        // A negative height asks for the height of the characters without the leading above them,
        // by the platform's font convention. The measured line can therefore be higher than
        // pixelHeight, which is why the tests measure the text instead of using this number.
        bitmap_.Canvas()->Font()->SetHeight(-pixelHeight);
        canvas_ = std::make_unique<controls::TclCanvas>(bitmap_.Canvas());
    }
    controls::TclCanvas* Canvas() { return canvas_.get(); }
    // The platform's own measure of a text in the canvas font.
    win::SIZE Extent(const std::string& text)
    {
        // The length goes in as a count of bytes, so the text's terminating zero is not measured.
        // The size starts at zero, so a failed call cannot hand back stray values.
        win::SIZE size{};
        win::GetTextExtentPoint32A(canvas_->GetDCHandle(), text.data(), int(text.size()), &size);
        return size;
    }

private:
    // Declared before canvas_, since members are destroyed in reverse order: the wrapper has to go
    // before the bitmap whose canvas it was built on.
    gui::TBitmap bitmap_;
    std::unique_ptr<controls::TclCanvas> canvas_;
};

TEST_F(PainterTest, BaseConstantsAndFormulas)
{
    const bars::TuxBarPainter painter;
    // Each answer is a closure that gives a string, so that plain numbers, pairs and margins fit
    // one table and a failure prints both sides in the same form.
    struct Case {
        const char* name;
        std::function<std::string()> answer;
        std::string expected;
    };
    // Writes left, top, right, bottom in that order. The last case passes a rectangle through it
    // as well, and there the four numbers are edges, not widths.
    auto margins = [](const bars::TuxBarMargins& m) {
        return std::to_string(m.left) + "," + std::to_string(m.top) + "," + std::to_string(m.right) + ","
               + std::to_string(m.bottom);
    };
    const Case cases[] = {
        {"SeparatorSize", [&] { return std::to_string(painter.SeparatorSize()); }, "6"},
        {"SeparatorLineOffset", [&] { return std::to_string(painter.SeparatorLineOffset()); }, "2"},
        {"SubMenuArrowExtent(19)", [&] { return std::to_string(painter.SubMenuArrowExtent(19)); }, "13"},
        {"InnerGlyphSizeFromHeight(17)", [&] { return std::to_string(painter.InnerGlyphSizeFromHeight(17)); }, "5"},
        {"ScrollArrowMetrics(19)",
         [&] {
             // The two out parameters become one string, size first, so "5,1" stands for a size of
             // 5 and a remainder of 1.
             int size = 0;
             int remainder = 0;
             painter.ScrollArrowMetrics(19, size, remainder);
             return std::to_string(size) + "," + std::to_string(remainder);
         },
         "5,1"},
        {"CalcHintPosition(100, 200)",
         [&] {
             // The expected answer keeps the x of 100 and puts y 20 lower, at 220.
             win::POINT pos{};
             painter.CalcHintPosition({100, 200}, {50, 20}, pos);
             return std::to_string(pos.x) + "," + std::to_string(pos.y);
         },
         "100,220"},
        {"CaptionIndents",
         [&] {
             bars::TuxBarMargins m{};
             painter.CaptionIndents(m);
             return margins(m);
         },
         "4,0,0,0"},
        {"EditTextOffsets",
         [&] {
             bars::TuxBarMargins m{};
             painter.EditTextOffsets(m);
             return margins(m);
         },
         "2,2,2,3"},
        {"ComboButtonWidth(7)", [&] { return std::to_string(painter.ComboButtonWidth(nullptr, 7)); }, "13"},
        {"ScalingBaseTextSize", [&] { return std::to_string(painter.ScalingBaseTextSize()); }, "19"},
        {"ButtonSizeFromContent(16, 16)",
         [&] {
             // A content of 16 by 16 is expected to grow by 7 in width and 6 in height, to 23 by
             // 22.
             win::SIZE size{};
             painter.ButtonSizeFromContent(16, 16, size);
             return std::to_string(size.cx) + "," + std::to_string(size.cy);
         },
         "23,22"},
        {"StaticBorderWidths(etched)",
         [&] {
             bars::TuxBarMargins m{};
             painter.StaticBorderWidths(nullptr, bars::sbsEtched, m);
             return margins(m);
         },
         "2,2,2,2"},
        {"DeflateByTextOffsets",
         [&] {
             // The rectangle is changed in place and loses 2 on each side: 40 - 2 = 38 and 20 - 2
             // = 18. The bottom loses 2 here, although EditTextOffsets above answers 3 for its
             // bottom.
             win::RECT rect{0, 0, 40, 20};
             painter.DeflateByTextOffsets(nullptr, rect);
             return margins(rect);
         },
         "2,2,38,18"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the name tells
    // which answer was wrong.
    for (const Case& c : cases) {
        EXPECT_EQ(c.answer(), c.expected) << c.name;
    }
}

TEST_F(PainterTest, TextMetricsFollowTheMeasuredFont)
{
    const bars::TuxBarPainter painter;
    // The fixed numbers below are checked just for the font heights that measure exactly 13 and
    // 16. These flags make the test fail if no height does, as those checks would otherwise be
    // skipped unnoticed.
    bool sawWg13 = false;
    bool sawZero16 = false;
    for (int height = 1; height <= 60; ++height) {
        FontCanvas canvas(height);
        const int wg = canvas.Extent("Wg").cy;
        // The line height is the measured height of "Wg" plus 6, so a text 13 high gives 19.
        EXPECT_EQ(painter.CalcTextLineHeight(canvas.Canvas()), wg + 6) << height;
        if (wg == 13) {
            sawWg13 = true;
            EXPECT_EQ(painter.CalcTextLineHeight(canvas.Canvas()), 19);
        }

        int markSize = 0;
        int arrowWidth = 0;
        // The height of 19 stays the same for every font, so the arrow width below has to stay at
        // 13, the answer SubMenuArrowExtent(19) gives above. The mark size has to follow the
        // canvas font.
        painter.CalcSubMenuMarkSizes(canvas.Canvas(), 19, markSize, arrowWidth);
        const int zero = canvas.Extent("0").cy;
        // Integer division drops the half: a "0" 16 high gives 11 / 2 = 5, which is odd, so the
        // mark is 2 * 5 + 4 = 14. One 18 high gives 13 / 2 = 6, which is even, so the mark is 18 +
        // 1 = 19. For tiny fonts inner can be negative, and an odd negative number leaves a
        // remainder of -1, so the test below has to be against 0 and not against 1.
        const int inner = (zero + 1 - 6) / 2;
        EXPECT_EQ(markSize, inner % 2 != 0 ? 2 * inner + 4 : zero + 1) << height;
        EXPECT_EQ(arrowWidth, 13);
        if (zero == 16) {
            sawZero16 = true;
            EXPECT_EQ(markSize, 14);
        }
    }
    EXPECT_TRUE(sawWg13) << "no font height measures \"Wg\" 13 high";
    EXPECT_TRUE(sawZero16) << "no font height measures \"0\" 16 high";
}

TEST_F(PainterTest, ItemCaptionColoursByState)
{
    const bars::TuxBarPainter painter;
    TestItemControl control(nullptr, nullptr, 10, 10);
    // The first four fields are what the painter is given, with style set on the control and the
    // others passed as arguments. The last two are the colours expected back.
    struct Case {
        bool enabled;
        bool selected;
        bool flat;
        gui::TColor style;
        gui::TColor text;
        gui::TColor shadow;
    };
    // A disabled caption has a shadow of a different colour unless it is selected or flat, when
    // both colours are the grey text colour. The style's red is ignored while disabled, but when
    // enabled it wins even over the selection colour. Flat cancels the highlight colour of a
    // selected, enabled item.
    const Case cases[] = {
        {false, false, false, gui::clDefault, gui::clBtnShadow, gui::clBtnHighlight},
        {false, true, false, gui::clDefault, gui::clGrayText, gui::clGrayText},
        {false, false, true, gui::clDefault, gui::clGrayText, gui::clGrayText},
        {false, false, false, gui::clRed, gui::clBtnShadow, gui::clBtnHighlight},
        {true, false, false, gui::clDefault, gui::clBtnText, gui::clBtnText},
        {true, true, false, gui::clDefault, gui::clHighlightText, gui::clHighlightText},
        {true, true, true, gui::clDefault, gui::clBtnText, gui::clBtnText},
        {true, true, false, gui::clRed, gui::clRed, gui::clRed},
    };
    for (const Case& c : cases) {
        // The one control serves all rows, so its style colour has to be set anew for each,
        // including back to clDefault.
        control.styleTextColor = c.style;
        gui::TColor text = 0;
        gui::TColor shadow = 0;
        painter.ItemTextColors(&control, c.enabled, text, shadow, c.selected, c.flat);
        EXPECT_EQ(text, c.text) << c.enabled << c.selected << c.flat;
        EXPECT_EQ(shadow, c.shadow) << c.enabled << c.selected << c.flat;
    }
}

// What a device context holds that a painter must give back.
struct DCState {
    // The object handles are merely looked up and stay the context's own. The clip is different:
    // GetClipRgn copies into a region that must already exist, hence the empty one made first. It
    // returns 1 if the context has a clip and 0 if it has none.
    explicit DCState(win::HDC dc)
        : pen(win::GetCurrentObject(dc, win::OBJ_PEN)),
          brush(win::GetCurrentObject(dc, win::OBJ_BRUSH)),
          font(win::GetCurrentObject(dc, win::OBJ_FONT)),
          bkMode(win::GetBkMode(dc)),
          textColor(win::GetTextColor(dc)),
          bkColor(win::GetBkColor(dc)),
          clip(win::CreateRectRgn(0, 0, 0, 0)),
          hasClip(win::GetClipRgn(dc, clip) == 1)
    {
    }
    ~DCState() { win::DeleteObject(clip); }
    // Each state owns its region and deletes it, so a copy would delete the same handle a second
    // time.
    DCState(const DCState&) = delete;
    DCState& operator=(const DCState&) = delete;

    bool SameAs(const DCState& other) const
    {
        // Pen, brush and font are compared as handles, so an equal but different object counts as
        // a change. The regions are compared by shape, and just when both contexts had a clip, as
        // otherwise they hold the empty placeholder.
        return pen == other.pen && brush == other.brush && font == other.font && bkMode == other.bkMode
               && textColor == other.textColor && bkColor == other.bkColor && hasClip == other.hasClip
               && (!hasClip || win::EqualRgn(clip, other.clip));
    }

    win::HGDIOBJ pen;
    win::HGDIOBJ brush;
    win::HGDIOBJ font;
    int bkMode;
    win::COLORREF textColor;
    win::COLORREF bkColor;
    // Must stay declared before hasClip: members are initialised in this order, and hasClip is
    // found by filling this region.
    win::HRGN clip;
    bool hasClip;
};

TEST_F(PainterTest, DrawingOnAnEmptyRectangleLeavesTheContextAsItWas)
{
    const bars::TuxBarPainter painter;
    testsupport::Surface surface(40, 40, controlstest::kGround);
    gui::TBitmap bitmap;
    bitmap.SetSize(40, 40);
    controls::TclCanvas canvas(bitmap.Canvas());
    const win::HDC dc = surface.DC();
    // A clip smaller than the surface gives the context something to lose, so a painter that
    // resets the clip is noticed. SelectClipRgn takes a copy, so the region can be deleted at
    // once.
    win::HRGN clip = win::CreateRectRgn(2, 2, 30, 30);
    win::SelectClipRgn(dc, clip);
    win::DeleteObject(clip);
    TestItemControl control(nullptr, nullptr, 10, 10);
    bars::TuxBarButtonLikeControlDrawParams params(&control);
    params.TargetCanvas = &canvas;
    params.ContentParts = bars::icpText;
    params.CaptionText = "Fan";

    // Three ways to be empty: all zeros, a right edge left of the left edge (5 against 10), and a
    // width of 10 with no height.
    const win::RECT empties[] = {{0, 0, 0, 0}, {10, 10, 5, 20}, {10, 10, 20, 10}};
    for (const win::RECT& empty : empties) {
        // The closures refer to the current rectangle, so the list is built again for each one.
        // That makes every painter call run with all three.
        const std::pair<const char*, std::function<void()>> calls[] = {
            {"DrawCenteredCheckMark", [&] { painter.DrawCenteredCheckMark(&control, dc, true, bars::ipkMenu, empty); }},
            {"DrawArrowInRect",
             [&] { painter.DrawArrowInRect(dc, empty, gui::clBtnText, false, false, true, bars::adDown); }},
            {"DrawArrowWithSize",
             [&] { painter.DrawArrowWithSize(dc, empty, gui::clBtnText, false, true, false, 5, bars::adRight); }},
            {"PaintSizeGrip", [&] { painter.PaintSizeGrip(nullptr, dc, nullptr, empty); }},
            {"DrawCenteredButtonCaption", [&] { painter.DrawCenteredButtonCaption(dc, empty, true, "Fan", 1); }},
            {"FillItemBackground direct",
             [&] { painter.FillItemBackground(&control, dc, empty, painter.DefaultBarBrush(nullptr), true); }},
            {"FrameItemBackground",
             [&] { painter.FrameItemBackground(&control, dc, empty, painter.DefaultBarBrush(nullptr), false); }},
            {"DrawDisabledDot", [&] { painter.DrawDisabledDot(&control, dc, empty); }},
            {"FrameLoweredButton",
             [&] {
                 // The call gets a copy because empty is const and is also used by the other
                 // entries.
                 win::RECT rect = empty;
                 painter.FrameLoweredButton(dc, rect);
             }},
            {"FillDockBackground",
             [&] { painter.FillDockBackground(nullptr, dc, empty, empty, empty, nullptr, gui::clRed); }},
            {"FillFloatingCaption", [&] { painter.FillFloatingCaption(nullptr, dc, painter.DefaultBarBrush(nullptr), empty); }},
            {"FillBarBitmapBackground",
             [&] { painter.FillBarBitmapBackground(nullptr, dc, empty, empty, empty, nullptr, gui::clRed); }},
            {"DrawDropListFrame", [&] { painter.DrawDropListFrame(dc, gui::clRed, empty); }},
            {"DrawEtchedSeparatorLine", [&] { painter.DrawEtchedSeparatorLine(&canvas, empty); }},
            {"FillArrowShape", [&] { painter.FillArrowShape(&canvas, empty, gui::clRed); }},
            {"DrawComboButton", [&] { painter.DrawComboButton(params, empty); }},
            {"DrawLargeButtonGlyphFrame", [&] { painter.DrawLargeButtonGlyphFrame(params, empty, empty); }},
            {"FillExtraPaneBackground",
             [&] { painter.FillExtraPaneBackground(nullptr, &canvas, empty, nullptr, gui::clRed); }},
        };
        for (const auto& [name, call] : calls) {
            // The states and pixels are taken afresh before each call, so a painter that changes
            // something is reported under its own name and not also under the next one. Both
            // contexts are compared, as some calls are given dc and others the canvas.
            const DCState before(dc);
            const DCState canvasBefore(canvas.GetDCHandle());
            const std::vector<win::COLORREF> pixels = surface.Pixels();
            call();
            EXPECT_TRUE(DCState(dc).SameAs(before)) << name;
            EXPECT_TRUE(DCState(canvas.GetDCHandle()).SameAs(canvasBefore)) << name;
            EXPECT_EQ(surface.Pixels(), pixels) << name;
        }
    }
    // The control was handed to several of the calls above, and its own list must still be empty
    // after all of them.
    EXPECT_TRUE(control.calls.empty());
}

}  // namespace
}  // namespace barstest

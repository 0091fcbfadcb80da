// How an editor is painted: its frame by border style and state; nothing again on a mouse move that
// changes nothing; its buttons: the ellipsis dots at rest, pressed and disabled, the Office 2003
// gradient, a skin's painter, which draws the button in its editor colours under a glyph or caption of
// the button's own, and the native theme, a combo part for a lone drop-down button and push buttons else.

#include "tests/editors/EditFixture.h"
#include "tests/editors/GlassPaints.h"
#include "tests/editors/MemoryDC.h"
#include "tests/editors/RecordingTheme.h"
#include "tests/support/ThemeEntryPoints.h"

#include "editors/base/clEditStyles.h"
#include "editors/base/clEditUtils.h"
#include "editors/base/clEditViewInfo.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clScreenCanvas.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/painters/clClassicPainters.h"
#include "controls/painters/uxOffice11Colors.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/Points.h"
#include "platform/win/Paint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

class EditPaintTest : public EditFixture<TTestEdit> {
protected:
    // The row of a vertical gradient of that height from top to bottom.
    static win::COLORREF GradientPixel(int height, int row, gui::TColor top, gui::TColor bottom)
    {
        gui::TBitmap band;
        band.SetSize(1, height);
        controls::uxFillRectGradient(band.Canvas()->Handle(), {0, 0, 1, height}, top, bottom, false);
        return win::GetPixel(band.Canvas()->Handle(), 0, row);
    }
};

// A button view info of a class of its own: the colour its editor fills the button's content with.
class MarkedButtonViewInfo : public TclEditButtonViewInfo {
public:
    static std::unique_ptr<TclEditButtonViewInfo> Create() { return std::make_unique<MarkedButtonViewInfo>(); }
    gui::TColor mark = gui::clFuchsia;
};

// An editor's view info whose buttons are marked ones, and which fills each button's content with its mark.
class MarkingViewInfo : public TclCustomEditViewInfo {
public:
    static std::unique_ptr<TclContainerViewInfo> Create() { return std::make_unique<MarkingViewInfo>(); }
    TclEditButtonViewInfoClass GetButtonViewInfoClass() const override { return &MarkedButtonViewInfo::Create; }
    void RenderButtonContent(controls::TclCanvas& canvas, TclEditButtonViewInfo& button, const win::RECT& content) override
    {
        const auto* marked = dynamic_cast<const MarkedButtonViewInfo*>(&button);
        canvas.FillRectColor(content, marked ? marked->mark : gui::clBlack);
    }
};

class MarkingProperties : public TTestEditProperties {
public:
    using TTestEditProperties::TTestEditProperties;
    static TclCustomEditProperties* Create(classes::TPersistent* owner) { return Made(new MarkingProperties(owner)); }
    TclContainerViewInfoClass GetViewInfoClass() const override { return &MarkingViewInfo::Create; }
};

class MarkingEdit : public TTestEdit {
public:
    explicit MarkingEdit(classes::TComponent* owner)
        : TTestEdit(owner, {&TTestEditProperties::StaticClass(), &MarkingProperties::Create})
    {
    }
};

using MarkedButtonsTest = EditFixture<MarkingEdit>;

// An editor whose view info gives its buttons a class of their own paints them by what that class carries,
// at rest and hot alike (a mouse move recalculates over a copy of the view info).
TEST_F(MarkedButtonsTest, AnEditorsOwnButtonViewInfosAreTheOnesItPaints)
{
    AddButton(bkEllipsis);
    AddButton(bkDown);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(dynamic_cast<const MarkedButtonViewInfo*>(&Button(i)), nullptr) << i;
    }
    const auto middle = [this](int i) {
        const win::RECT b = Button(i).bounds;
        return win::POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    };
    for (int i = 0; i < 2; ++i) {
        const win::POINT p = middle(i);
        EXPECT_EQ(PixelAt(p.x, p.y), Rgb(gui::clFuchsia)) << i;
    }
    const win::POINT hot = middle(1);
    driver.MouseMove(edit->Handle(), hot.x, hot.y);
    driver.Pump();
    ASSERT_EQ(Button(1).state, ebsHotState);
    EXPECT_EQ(PixelAt(hot.x, hot.y), Rgb(gui::clFuchsia));
}

// A view info calculated apart (a host's cell, a copy painted for data) takes the style of the state it
// is calculated for; the editor's own view info and style stay those of its own state.
TEST_F(EditPaintTest, AViewInfoCalculatedApartLeavesTheEditorsOwnStateAndStyle)
{
    auto* other = new gui::TEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 60, 100, 21);
    edit->StyleFocused()->SetColor(gui::clYellow);
    other->SetFocus();
    driver.Pump();
    ASSERT_EQ(edit->ViewInfo()->containerState, csNormal);
    auto info = edit->ViewInfoClass()();
    auto& apart = static_cast<TclCustomEditViewInfo&>(*info);
    std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
    data->focused = true;
    data->Calculate(*edit->ClCanvas(), {0, 0, edit->Width(), edit->Height()}, {-1, -1}, 0, 0, apart, false);
    EXPECT_EQ(apart.containerState, csActive);
    EXPECT_EQ(apart.backgroundColor, gui::clYellow) << "the focused style's colour";
    EXPECT_EQ(edit->ViewInfo()->containerState, csNormal);
    EXPECT_EQ(edit->ActiveStyle(), edit->EditStyle());
    edit->Repaint();
    driver.Pump();
    EXPECT_EQ(edit->EditViewInfo()->backgroundColor, edit->EditStyle()->Color());
}

// A host answers the width of a button that has none of its own; a caption is measured in the font the
// editor shows, whatever font the canvas held.
TEST_F(EditPaintTest, AButtonsWidthIsItsOwnTheHostsOrItsCaptionsInTheEditorsFont)
{
    struct Host {
        void Width(classes::TObject*, int index, int& width)
        {
            asked.push_back(index);
            width = 40;
        }
        std::vector<int> asked;
    };
    TclEditButton* own = AddButton(bkEllipsis);
    own->SetWidth(25);
    AddButton(bkEllipsis);
    Host host;
    const auto widths = [&](bool hooked) {
        auto info = edit->ViewInfoClass()();
        auto& calculated = static_cast<TclCustomEditViewInfo&>(*info);
        std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
        if (hooked) {
            data->OnGetDefaultButtonWidth = TclEditDefaultButtonWidthEvent::Of<&Host::Width>(&host);
        }
        data->Calculate(*edit->ClCanvas(), {0, 0, 200, 21}, {-1, -1}, 0, 0, calculated, false);
        std::vector<int> made;
        for (const std::unique_ptr<TclEditButtonViewInfo>& button : calculated.buttons) {
            made.push_back(button->bounds.right - button->bounds.left);
        }
        return made;
    };
    const std::vector<int> plain = widths(false);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0], 25);
    EXPECT_NE(plain[1], 40);
    EXPECT_EQ(widths(true), (std::vector<int>{25, 40}));
    EXPECT_EQ(host.asked, std::vector<int>{1}) << "only the button without a width is asked";

    own->SetKind(bkText);
    own->SetWidth(0);
    own->SetCaption("Calculate");
    const auto captionWidth = [&](int size) {
        edit->EditStyle()->Font()->SetSize(size);
        driver.Pump();
        edit->ClCanvas()->GetCanvasFont()->SetSize(8);
        return widths(false)[0];
    };
    const int small = captionWidth(8);
    const int large = captionWidth(24);
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    screen->SetCanvasFont(edit->ActiveStyle()->DisplayFont());
    const int grown = screen->MeasureTextWidth("Calculate");
    edit->EditStyle()->Font()->SetSize(8);
    screen->SetCanvasFont(edit->ActiveStyle()->DisplayFont());
    EXPECT_EQ(large - small, grown - screen->MeasureTextWidth("Calculate"));
    EXPECT_GT(large, small);
}

// The size an editor asks for holds at least the room its host's corrections take, beside its frame.
TEST_F(EditPaintTest, TheEditSizeHoldsAtLeastTheHostsCorrections)
{
    struct Case {
        int left, top, right, bottom;
    };
    const Case cases[] = {{0, 0, 0, 0}, {7, 10, 8, 5}, {0, 30, 0, 0}};
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.top) + " " + std::to_string(c.right) + " " +
                     std::to_string(c.bottom));
        std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
        const win::RECT extent = data->GetClientExtent();
        data->contentParams.leftCorrection = c.left;
        data->contentParams.topCorrection = c.top;
        data->contentParams.rightCorrection = c.right;
        data->contentParams.bottomCorrection = c.bottom;
        const win::SIZE size = data->GetEditSize(*screen, rtl::Variant(), TclEditSizeParams{});
        EXPECT_EQ(size.cx, c.left + c.right + extent.left + extent.right);
        EXPECT_EQ(size.cy, c.top + c.bottom + extent.top + extent.bottom);
    }
}

// Buttons that fill the editor leave it one line of text high, with the room its host's content takes (its
// corrections and a native inner edit's height correction), beside the frame.
TEST_F(EditPaintTest, AnEditorOfButtonsAloneIsOneLineAndItsContentOffsetsHigh)
{
    AddButton(bkText)->SetCaption("Go");
    edit->Properties()->SetButtonsLook(1);
    struct Case {
        int top, bottom, native;
    };
    const Case cases[] = {{0, 0, 0}, {4, 3, 0}, {2, 0, 5}};
    controls::TclScreenCanvas* screen = controls::clGetScreenCanvas();
    screen->SetCanvasFont(edit->ActiveStyle()->DisplayFont());
    const int line = screen->MeasureTextHeight("Zg");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.bottom) + " " + std::to_string(c.native));
        std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
        const win::RECT extent = data->GetClientExtent();
        data->contentParams.topCorrection = c.top;
        data->contentParams.bottomCorrection = c.bottom;
        data->contentParams.nativeHeightCorrection = c.native;
        const win::SIZE size = data->GetEditSize(*screen, rtl::Variant(), TclEditSizeParams{});
        EXPECT_EQ(size.cy, line + c.top + c.bottom + c.native + extent.top + extent.bottom);
        EXPECT_EQ(size.cx, extent.left + extent.right) << "buttons alone ask no width of their own";
    }
}

// A host paints one button alone (a cell's button the mouse is over): only that button's rectangle is
// drawn, by the host's drawing when it takes it, and the button takes the view info's background first.
TEST_F(EditPaintTest, OneButtonPaintsAloneWithinItsRectangle)
{
    struct Host {
        void Draw(classes::TObject*, controls::TclCanvas& canvas, int index, bool& handled)
        {
            asked.push_back(index);
            handled = takes;
            if (takes) {
                canvas.FillRectColor({0, 0, 1000, 1000}, gui::clRed);
            }
        }
        bool takes = false;
        std::vector<int> asked;
    };
    AddButton(bkEllipsis);
    AddButton(bkEllipsis);
    Host host;
    for (const bool hostDraws : {false, true}) {
        SCOPED_TRACE(hostDraws ? "the host draws it" : "the button draws itself");
        auto made = edit->ViewInfoClass()();
        auto& info = static_cast<TclCustomEditViewInfo&>(*made);
        std::unique_ptr<TclCustomEditViewData> data = edit->CreateViewData();
        MemoryDC dc(edit->Width(), edit->Height());
        gui::TCanvas canvas;
        canvas.SetHandle(dc.Handle());
        controls::TclCanvas clCanvas(&canvas);
        data->Calculate(clCanvas, {0, 0, edit->Width(), edit->Height()}, {-1, -1}, 0, 0, info, false);
        ASSERT_EQ(info.buttons.size(), 2u);
        info.buttons[1]->backgroundColor = gui::clLime;
        host.takes = hostDraws;
        host.asked.clear();
        info.OnOwnerDrawButton = TclEditOwnerDrawButtonEvent::Of<&Host::Draw>(&host);
        info.PaintButton(clCanvas, 1);
        canvas.SetHandle(nullptr);
        EXPECT_EQ(host.asked, std::vector<int>{1});
        EXPECT_EQ(info.buttons[1]->backgroundColor, info.backgroundColor);
        const win::RECT b = info.buttons[1]->visibleBounds;
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < edit->Height(); ++y) {
            for (int x = 0; x < edit->Width(); ++x) {
                (win::PointIn(b, {x, y}) ? inside : outside) += dc.Pixel(x, y) != win::COLORREF(0xFFFFFF);
            }
        }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(dc.Pixel(b.left, b.top) == Rgb(gui::clRed), hostDraws);
    }
}

// The scroll bars an editor shows are off its client area, as the view data is given them.
TEST_F(EditPaintTest, TheScrollBarsAnEditorShowsAreOffItsClientArea)
{
    class TScrolledEdit : public TTestEdit {
    public:
        using TTestEdit::TTestEdit;
        bool UsesScrollBars() override { return true; }
        void ShowBars(bool shown)
        {
            UpdateScrollBarsPresence();
            HScrollBar()->SetBounds(0, 0, 60, 17);
            VScrollBar()->SetBounds(0, 0, 15, 30);
            HScrollBar()->SetVisible(shown);
            VScrollBar()->SetVisible(shown);
        }
    };
    auto* scrolled = new TScrolledEdit(form);
    scrolled->SetAutoSize(false);
    scrolled->SetParent(form);
    scrolled->SetBounds(10, 40, 121, 60);
    driver.Pump();
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        scrolled->ShowBars(shown);
        std::unique_ptr<TclCustomEditViewData> data = scrolled->CreateViewData();
        EXPECT_EQ(data->hScrollBar, shown ? scrolled->HScrollBar() : nullptr);
        EXPECT_EQ(data->vScrollBar, shown ? scrolled->VScrollBar() : nullptr);
        auto made = scrolled->ViewInfoClass()();
        auto& info = static_cast<TclCustomEditViewInfo&>(*made);
        data->Calculate(*scrolled->ClCanvas(), {0, 0, 121, 60}, {-1, -1}, 0, 0, info, false);
        const win::RECT extent = data->GetBorderExtent();
        EXPECT_EQ(info.clientRect.bottom, 60 - extent.bottom - (shown ? scrolled->HScrollBar()->Height() : 0));
        EXPECT_EQ(info.clientRect.right, 121 - extent.right - (shown ? scrolled->VScrollBar()->Width() : 0));
        if (shown) {
            EXPECT_GT(scrolled->HScrollBar()->Height(), 0);
            EXPECT_GT(scrolled->VScrollBar()->Width(), 0);
        }
    }
}

// The frame's two rings on the left edge and the right, then the background inside the border rectangle;
// without a border, the background where the last style's frame was.
TEST_F(EditPaintTest, EachBorderStyleDrawsItsFrameAtRestFocusedAndHot)
{
    enum State { rest, focused, hot };
    // clNone: the outer ring is not checked; the one-pixel styles are about the inner one.
    struct Case {
        TclEditBorderStyle style;
        State state;
        gui::TColor outerLeft, innerLeft, innerRight, outerRight;
    };
    const gui::TColor office = controls::uxOffice11HighlightColor();
    const Case cases[] = {
        {ebsFlat, rest, gui::clBtnShadow, gui::clBtnFace, gui::clBtnFace, gui::clBtnHighlight},
        {ebs3D, rest, gui::clBtnShadow, gui::cl3DDkShadow, gui::cl3DLight, gui::clBtnHighlight},
        {ebsUltraFlat, rest, gui::clNone, gui::clBtnShadow, gui::clBtnShadow, gui::clNone},
        {ebsUltraFlat, focused, gui::clNone, gui::clHighlight, gui::clHighlight, gui::clNone},
        {ebsUltraFlat, hot, gui::clNone, gui::clHighlight, gui::clHighlight, gui::clNone},
        {ebsOffice11, rest, gui::clNone, gui::clBtnShadow, gui::clBtnShadow, gui::clNone},
        {ebsOffice11, focused, gui::clNone, office, office, gui::clNone},
        {ebsOffice11, hot, gui::clNone, office, office, gui::clNone},
        {ebsNone, rest, gui::clWindow, gui::clWindow, gui::clWindow, gui::clWindow},
    };
    auto* other = new gui::TEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 60, 100, 21);
    edit->EditStyle()->SetHotTrack(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.style)) + (c.state == rest ? " at rest" : c.state == focused ? " focused" : " hot"));
        other->SetFocus();
        driver.MouseMove(other->Handle(), 5, 5);
        driver.Pump();
        edit->EditStyle()->SetBorderStyle(c.style);
        if (c.state == focused) {
            edit->SetFocus();
        } else if (c.state == hot) {
            driver.MouseMove(edit->Handle(), 60, 10);
        }
        driver.Pump();
        const int right = edit->Width() - 1;
        if (c.outerLeft != gui::clNone) {
            EXPECT_EQ(PixelAt(0, 10), Rgb(c.outerLeft));
            EXPECT_EQ(PixelAt(right, 10), Rgb(c.outerRight));
        }
        EXPECT_EQ(PixelAt(1, 10), Rgb(c.innerLeft));
        EXPECT_EQ(PixelAt(right - 1, 10), Rgb(c.innerRight));
        EXPECT_EQ(PixelAt(2, 10), Rgb(gui::clWindow)) << "the border rectangle in the background colour";
    }
}

// A transparent editor shows its parent inside its frame.
TEST_F(EditPaintTest, ATransparentEditorShowsItsParentInsideItsFrame)
{
    form->SetColor(gui::clAqua);
    edit->SetTransparent(true);
    driver.Pump();
    EXPECT_EQ(PixelAt(60, 10), Rgb(gui::clAqua));
    edit->SetTransparent(false);
    driver.Pump();
    EXPECT_EQ(PixelAt(60, 10), Rgb(gui::clWindow));
}

// Moving the mouse over the text of an editor that shows no hot look changes nothing, so paints nothing.
TEST_F(EditPaintTest, AMouseMoveThatChangesNothingPaintsNothing)
{
    AddButton(bkEllipsis);
    driver.MouseMove(edit->Handle(), 20, 10);
    driver.Pump();
    struct Paints {
        int count = 0;
        void Painted(classes::TObject*, controls::TclCanvas&) { ++count; }
    } paints;
    edit->EditViewInfo()->OnPaint = TclEditPaintEvent::Of<&Paints::Painted>(&paints);
    driver.MouseMove(edit->Handle(), 30, 10);
    driver.Pump();
    driver.MouseMove(edit->Handle(), 40, 12);
    driver.Pump();
    EXPECT_EQ(paints.count, 0);
    // A move onto the button does change it.
    const win::RECT b = Button(0).bounds;
    driver.MouseMove(edit->Handle(), b.left + 2, b.top + 2);
    driver.Pump();
    EXPECT_GT(paints.count, 0);
    edit->EditViewInfo()->OnPaint = nullptr;
}

// A lit ultra-flat button inside the editor's frame draws the sides the frame does not: the one towards
// the text, and towards a neighbour.
TEST_F(EditPaintTest, ALitUltraFlatButtonDrawsOnlyTheSidesTheFrameDoesNot)
{
    edit->EditStyle()->SetBorderStyle(ebsUltraFlat);
    edit->EditStyle()->SetButtonStyle(btsUltraFlat);
    AddButton(bkGlyph);
    AddButton(bkGlyph);
    struct Case {
        int lit;
        bool left, top, right;
    };
    const Case cases[] = {
        {1, true, false, false},  // the outermost: the frame draws its right side
        {0, true, false, true},   // beside the outermost: its right side meets an unlit neighbour
    };
    const gui::TColor lit = clEditHighlightBorderColor(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lit);
        const win::RECT b = Button(c.lit).bounds;
        const int middle = (b.top + b.bottom) / 2;
        driver.MouseMove(edit->Handle(), b.left + 3, middle);
        driver.Pump();
        ASSERT_EQ(Button(c.lit).state, ebsHotState);
        EXPECT_EQ(PixelAt(b.left, middle) == Rgb(lit), c.left);
        EXPECT_EQ(PixelAt(b.left + 3, b.top) == Rgb(lit), c.top);
        EXPECT_EQ(PixelAt(b.right - 1, middle) == Rgb(lit), c.right);
    }
}

// The dots of an ellipsis inside the 3-D frame: three squares two pixels apart, centred, one pixel
// lower and further right while pressed; disabled, embossed in highlight under shadow.
TEST_F(EditPaintTest, TheEllipsisDotsAtRestPressedAndDisabledAndSmallerInANarrowButton)
{
    TclEditButton* settings = AddButton(bkEllipsis);
    struct Case {
        const char* name;
        int width;
        bool pressed;
        bool enabled;
        int side;
        gui::TColor ink;
    };
    const Case cases[] = {
        {"at rest", 0, false, true, 2, gui::clBtnText},
        {"pressed", 0, true, true, 2, gui::clBtnText},
        {"disabled", 0, false, false, 2, gui::clBtnShadow},
        {"narrow", 14, false, true, 1, gui::clBtnText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings->SetWidth(c.width);
        settings->SetEnabled(c.enabled);
        driver.Pump();
        const win::RECT b = Button(0).bounds;
        const win::RECT content{b.left + 2, b.top + 2, b.right - 2, b.bottom - 2};
        const int spread = 3 * c.side + 4;
        int x = content.left + (content.right - content.left - spread) / 2;
        int y = content.top + (content.bottom - content.top - c.side) / 2;
        if (c.pressed) {
            driver.MouseDown(edit->Handle(), win::TestDriver::Button::Left, b.left + 3, b.top + 3);
            driver.Pump();
            ++x;
            ++y;
        }
        for (int dot = 0; dot < 3; ++dot) {
            const int left = x + dot * (c.side + 2);
            EXPECT_EQ(PixelAt(left, y), Rgb(c.ink)) << "dot " << dot;
            EXPECT_EQ(PixelAt(left + c.side - 1, y + c.side - 1), Rgb(c.ink)) << "dot " << dot;
            if (!c.enabled) {
                EXPECT_EQ(PixelAt(left + c.side, y + c.side), Rgb(gui::clBtnHighlight)) << "the emboss of dot " << dot;
            } else {
                EXPECT_EQ(PixelAt(left + c.side, y), Rgb(gui::clBtnFace)) << "the gap after dot " << dot;
            }
        }
        EXPECT_EQ(PixelAt(x - 1, y), Rgb(gui::clBtnFace)) << "nothing before the dots";
        if (c.pressed) {
            driver.MouseUp(edit->Handle(), win::TestDriver::Button::Left, b.left + 3, b.top + 3);
            driver.Pump();
        }
    }
}

// The drop-down arrow is the standard painter's, centred in the button's content (an odd spare pixel to the
// right), moved a pixel right and down while pressed, embossed while disabled.
TEST_F(EditPaintTest, TheDropDownArrowIsThePaintersCentredPressedAndEmbossed)
{
    TclEditButton* settings = AddButton(bkDown);
    struct Case {
        const char* name;
        int width;
        bool pressed;
        bool enabled;
        gui::TColor ink;
    };
    const Case cases[] = {
        {"odd spare", 18, false, true, gui::clBtnText},
        {"even spare", 19, false, true, gui::clBtnText},
        {"pressed", 18, true, true, gui::clBtnText},
        {"disabled", 18, false, false, gui::clBtnShadow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings->SetWidth(c.width);
        settings->SetEnabled(c.enabled);
        driver.Pump();
        const win::RECT b = Button(0).bounds;
        const win::RECT content{b.left + 2, b.top + 2, b.right - 2, b.bottom - 2};
        const int width = content.right - content.left;
        const int height = content.bottom - content.top;
        const int side = std::min(width, height);
        const int size = (side - 1) / 4 + 1;
        const int base = 2 * size - 1;
        int x = content.left + (width - base + 1) / 2;
        int y = content.top + (height - side) / 2 + (side - size) / 2;
        if (c.pressed) {
            driver.MouseDown(edit->Handle(), win::TestDriver::Button::Left, b.left + 3, b.top + 3);
            driver.Pump();
            ++x;
            ++y;
        }
        // The base row from end to end, the apex below its middle, nothing beside them.
        EXPECT_EQ(PixelAt(x, y), Rgb(c.ink));
        EXPECT_EQ(PixelAt(x + base - 1, y), Rgb(c.ink));
        EXPECT_EQ(PixelAt(x + size - 1, y + size - 1), Rgb(c.ink));
        EXPECT_NE(PixelAt(x - 1, y), Rgb(c.ink));
        EXPECT_NE(PixelAt(x + base, y), Rgb(c.ink));
        EXPECT_NE(PixelAt(x + size - 1, y + size), Rgb(c.ink));
        if (!c.enabled) {
            EXPECT_EQ(PixelAt(x + size, y + size), Rgb(gui::clBtnHighlight)) << "the emboss below the apex";
        }
        if (c.pressed) {
            driver.MouseUp(edit->Handle(), win::TestDriver::Button::Left, b.left + 3, b.top + 3);
            driver.Pump();
        }
    }
}

// An Office 2003 button is a vertical gradient in the scheme's colours of its state.
TEST_F(EditPaintTest, AnOffice2003ButtonIsAGradientOfItsStatesSchemeColours)
{
    edit->EditStyle()->SetButtonStyle(btsOffice11);
    AddButton(bkGlyph);
    const win::RECT b = Button(0).bounds;
    const win::COLORREF top = PixelAt(b.left + 2, b.top);
    EXPECT_NE(top, PixelAt(b.left + 2, b.bottom - 1)) << "a gradient";
    // At rest the gradient reaches a pixel beyond the button at the top and the bottom.
    EXPECT_EQ(top, GradientPixel(b.bottom - b.top + 2, 1, controls::uxOffice11Face22Color(),
                                 controls::uxOffice11Face96Color()));
    driver.MouseMove(edit->Handle(), b.left + 2, b.top + 2);
    driver.Pump();
    ASSERT_EQ(Button(0).state, ebsHotState);
    EXPECT_EQ(PixelAt(b.left + 2, b.top + 1),
              GradientPixel(b.bottom - b.top, 1, controls::uxOffice11HotColor(), controls::uxOffice11HotEndColor()))
        << "hot, inside the frame";
}

// A skin's painter: its editor colours unless the style has its own colour, its editor button under the
// button's caption.
class TRecordingButtonPainter : public controls::TclStandardLookAndFeelPainter {
public:
    gui::TColor EditorBackColor(bool) const override { return gui::clAqua; }
    gui::TColor EditorFontColor(bool) const override { return gui::clNavy; }
    void PaintEditorButton(controls::TclCanvas&, const win::RECT&, controls::TclEditorButtonKind kind,
                           controls::TclButtonState state) const override
    {
        painted.push_back({kind, state});
    }
    struct Painted {
        controls::TclEditorButtonKind kind;
        controls::TclButtonState state;
        bool operator==(const Painted&) const = default;
    };
    mutable std::vector<Painted> painted;
};

TEST_F(EditPaintTest, ASkinsPainterDrawsTheButtonsInItsEditorColours)
{
    TRecordingButtonPainter painter;
    std::unique_ptr<classes::TObject> data = std::make_unique<classes::TObject>();
    ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter("ButtonStub", &painter, data));
    edit->Style()->LookAndFeel()->SetSkinName("ButtonStub");
    AddButton(bkEllipsis)->SetEnabled(false);
    TclEditButton* text = AddButton(bkText);
    text->SetCaption("X");
    driver.Pump();
    ASSERT_EQ(edit->ViewInfo()->skinPainter, &painter);
    painter.painted.clear();
    const win::RECT ellipsis = Button(0).bounds;
    EXPECT_EQ(PixelAt(ellipsis.left, ellipsis.top), Rgb(gui::clAqua)) << "the painter's editor colour";
    using P = TRecordingButtonPainter::Painted;
    EXPECT_EQ(painter.painted, (std::vector<P>{{controls::clebkEllipsis, controls::cxbsDisabled},
                                              {controls::clebkGlyph, controls::cxbsNormal}}));
    edit->Style()->SetColor(gui::clYellow);
    driver.Pump();
    EXPECT_EQ(PixelAt(ellipsis.left, ellipsis.top), Rgb(gui::clYellow)) << "the style's own colour";
    edit->Style()->LookAndFeel()->SetSkinName("");
    EXPECT_TRUE(controls::clGetStylePainterRegistry()->UnregisterStylePainter("ButtonStub"));
}

// A text button's caption is in its own text colour in every style, the skin's too; only the face of a
// pressed or hot hot-flat button has its caption in the frame's colour (the window's on the shadow).
TEST_F(EditPaintTest, ATextButtonsCaptionIsInItsOwnColourButOnAHotFlatFaceLit)
{
    TRecordingButtonPainter painter;
    std::unique_ptr<classes::TObject> data = std::make_unique<classes::TObject>();
    ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter("ButtonStub", &painter, data));
    TclEditButton* text = AddButton(bkText);
    text->SetCaption("XW");
    text->SetTextColor(gui::clRed);
    const auto red = [](win::COLORREF c) { return win::GetRValue(c) > win::GetGValue(c) + 0x40; };
    const auto white = [](win::COLORREF c) {
        return win::GetRValue(c) > 0xE0 && win::GetGValue(c) > 0xE0 && win::GetBValue(c) > 0xE0;
    };
    struct Case {
        const char* name;
        TclEditButtonStyle style;
        const char* skin;
        bool hot;
        std::function<bool(win::COLORREF)> inked;
    };
    const Case cases[] = {
        {"3D", bts3D, "", false, red},
        {"flat", btsFlat, "", false, red},
        {"hot-flat at rest", btsHotFlat, "", false, red},
        {"hot-flat hot", btsHotFlat, "", true, white},
        {"skin", bts3D, "ButtonStub", false, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->EditStyle()->SetButtonStyle(c.style);
        edit->Style()->LookAndFeel()->SetSkinName(c.skin);
        driver.MouseMove(edit->Handle(), 5, 5);
        driver.Pump();
        const win::RECT caption = Button(0).bounds;
        if (c.hot) {
            driver.MouseMove(edit->Handle(), (caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2);
            driver.Pump();
            ASSERT_EQ(Button(0).state, ebsHotState);
        }
        bool inked = false;
        for (int x = caption.left; x < caption.right; ++x) {
            for (int y = caption.top; y < caption.bottom; ++y) {
                inked = inked || c.inked(PixelAt(x, y));
            }
        }
        EXPECT_TRUE(inked);
    }
    edit->Style()->LookAndFeel()->SetSkinName("");
    EXPECT_TRUE(controls::clGetStylePainterRegistry()->UnregisterStylePainter("ButtonStub"));
}

class NativeEditPaintTest : public EditPaintTest {
protected:
    void SetUp() override
    {
        library_ = RecordingThemeLibrary();
        EditPaintTest::SetUp();
        edit->Style()->LookAndFeel()->SetNativeStyle(true);
        driver.Pump();
    }
    controls::TclEntryPoints EntryPoints() const override { return testsupport::EntryPointsWithTheme(&library_); }
    // What the theme drew of the buttons' classes in one repaint.
    std::vector<ThemeDrawing> ButtonsDrawn()
    {
        Drawn().clear();
        edit->Repaint();
        driver.Pump();
        std::vector<ThemeDrawing> buttons;
        for (const ThemeDrawing& d : Drawn()) {
            if (d.theme != kEditTheme) {
                buttons.push_back(d);
            }
        }
        return buttons;
    }

    controls::TuxThemeLibrary library_;
};

// The theme draws the editor's frame as the edit class's part in the editor's state; inside, the
// background colour.
TEST_F(NativeEditPaintTest, TheFrameIsTheThemesEditPartInTheEditorsState)
{
    const auto editDrawn = [&] {
        Drawn().clear();
        edit->Repaint();
        driver.Pump();
        std::vector<ThemeDrawing> frames;
        for (const ThemeDrawing& d : Drawn()) {
            if (d.theme == kEditTheme) {
                frames.push_back(d);
            }
        }
        return frames;
    };
    ASSERT_TRUE(edit->EditViewInfo()->nativeStyle);
    const int atRest = edit->EditViewInfo()->nativeState;
    EXPECT_EQ(editDrawn(), (std::vector<ThemeDrawing>{{kEditTheme, 1, atRest}}));
    EXPECT_EQ(PixelAt(3, 10), Rgb(gui::clWindow)) << "inside the theme's content rectangle";
    edit->SetFocus();
    driver.Pump();
    const int focused = edit->EditViewInfo()->nativeState;
    EXPECT_NE(focused, atRest);
    EXPECT_EQ(editDrawn(), (std::vector<ThemeDrawing>{{kEditTheme, 1, focused}}));
}

// A theme whose edit frame is three pixels at the left and top and one at the right and bottom, with a
// fill colour of its own for the edit's parts.
controls::HRESULT UnevenEditContent(controls::HTHEME theme, win::HDC, int, int, const win::RECT* bounds, win::RECT* content)
{
    const bool edit = reinterpret_cast<std::uintptr_t>(theme) == kEditTheme;
    const int lead = edit ? 3 : 2;
    const int trail = edit ? 1 : 2;
    *content = {bounds->left + lead, bounds->top + lead, bounds->right - trail, bounds->bottom - trail};
    return controls::S_OK;
}
constexpr win::COLORREF kEditFill = 0x00405060;
controls::HRESULT EditFill(controls::HTHEME theme, int, int, int property, win::COLORREF* color)
{
    if (reinterpret_cast<std::uintptr_t>(theme) != kEditTheme || property != 3802) {
        return controls::E_FAIL;
    }
    *color = kEditFill;
    return controls::S_OK;
}

// Inside the native frame the theme's fill colour, unless the style has a colour of its own or the editor
// is disabled; the buttons lie within the frame the theme's edit part draws on each side, except on glass a
// lone drop-down button, drawn as the combo part, which takes the whole height and reaches the right edge.
TEST_F(NativeEditPaintTest, TheThemesEditFrameAndFillAndTheComboPartOnGlass)
{
    library_.GetThemeBackgroundContentRect = &UnevenEditContent;
    library_.GetThemeColor = &EditFill;
    const auto recalculated = [&]() -> const TclCustomEditViewInfo& {
        edit->Properties()->Changed();
        driver.Pump();
        return *edit->EditViewInfo();
    };
    // The editor took the window colour as its style's own when it was made.
    edit->EditStyle()->SetAssignedValues(edit->EditStyle()->AssignedValues() & ~ValueBit(csvColor));
    EXPECT_EQ(gui::ColorToRGB(recalculated().backgroundColor), kEditFill);
    edit->EditStyle()->SetColor(gui::clYellow);
    EXPECT_EQ(recalculated().backgroundColor, gui::clYellow) << "the style's own colour";
    edit->EditStyle()->SetAssignedValues(edit->EditStyle()->AssignedValues() & ~ValueBit(csvColor));
    edit->SetEnabled(false);
    EXPECT_NE(gui::ColorToRGB(recalculated().backgroundColor), kEditFill) << "disabled";
    edit->SetEnabled(true);

    AddButton(bkDown);
    const win::RECT apart = Button(0).bounds;
    EXPECT_EQ(apart.top, 3);
    EXPECT_EQ(apart.bottom, edit->Height() - 1);
    EXPECT_EQ(apart.right, edit->Width() - 1);
    ComposedDesktop composed;
    recalculated();
    const win::RECT onGlass = Button(0).bounds;
    EXPECT_EQ(onGlass.top, 0);
    EXPECT_EQ(onGlass.bottom, edit->Height());
    EXPECT_EQ(onGlass.right, edit->Width());
}

TEST_F(NativeEditPaintTest, ALoneDropDownButtonIsTheComboPartAndTwoButtonsArePushButtons)
{
    AddButton(bkDown);
    ASSERT_TRUE(Button(0).nativePart);
    const std::vector<ThemeDrawing> lone = ButtonsDrawn();
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(lone[0].theme, kComboTheme);
    EXPECT_EQ(lone[0].part, 1);
    EXPECT_EQ(lone[0].state, Button(0).nativeStateId);

    AddButton(bkEllipsis);
    const std::vector<ThemeDrawing> two = ButtonsDrawn();
    ASSERT_EQ(two.size(), 2u);
    for (const ThemeDrawing& d : two) {
        EXPECT_EQ(d.theme, kButtonTheme);
        EXPECT_EQ(d.part, 1) << "the push button";
    }
}

}  // namespace
}  // namespace editorstest

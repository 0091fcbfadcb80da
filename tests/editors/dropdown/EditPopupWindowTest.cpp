// The editor popup window under a stand-in owner: where it opens and which corner is free, its frame
// widths, resizing with the mouse from the free edges and the grip, the close button, and the grip drawn
// classic and by a skin painter in every corner.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/GlassPaints.h"
#include "tests/editors/MemoryDC.h"

#include "editors/dropdown/clEditPopupWindow.h"

#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/painters/clClassicPainters.h"

#include "platform/gdi/FrameControls.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gdi/Blit.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"

#include <memory>
#include <optional>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// A plain edit that owns an editor popup: it records the closings asked of it and the user's resizes.
class TPopupOwnerEdit : public gui::TEdit, public IclEditPopupOwner {
public:
    using gui::TEdit::TEdit;

    bool PopupFitsToWorkArea() override { return true; }
    bool PopupTakesFocus() override { return false; }
    // In the form's coordinates this is (10, 10, 110, 31), so with the form at (100, 100) the
    // owner's lower left corner lies at (110, 131) on the screen.
    win::RECT PopupOwnerRect() override { return BoundsRect(); }
    win::SIZE PopupContentSize() override { return content; }
    void FinishPopup() override { ++finished; }
    void ArrangePopupContent(const win::RECT& clientRect) override { arranged = clientRect; }
    // Stands in for a real owner's closing: the reason is noted first, then the popup is closed
    // from here. A test can therefore tell from the reasons list that a closing went through the
    // owner, while a direct ClosePopup by the test adds nothing here.
    void CloseDropDown(TclPopupCloseReason reason) override
    {
        reasons.push_back(reason);
        if (popup) {
            popup->ClosePopup();
        }
    }
    controls::TclLookAndFeelKind PopupLookAndFeelKind() override { return controls::lfStandard; }
    bool PopupOwnerNativeStyle() override { return nativeStyle; }
    void NoteUserResize() override { ++userResizes; }

    // Not owned; the fixture holds the popup and must clear this before destroying an open one,
    // since CloseDropDown calls through it.
    TclCustomEditPopupWindow* popup = nullptr;
    // Smaller than the 120 x 80 the fixture gives the popup: even with the widest frame tested, 6
    // on each side, it needs just 112 x 72.
    win::SIZE content{100, 60};
    win::RECT arranged{};
    std::vector<TclPopupCloseReason> reasons;
    int finished = 0;
    int userResizes = 0;
    bool nativeStyle = false;
};

// A skin's painter whose size grip is lopsided, so any mirroring shows.
class TLopsidedGripPainter : public controls::TclStandardLookAndFeelPainter {
public:
    // White goes first because it covers the whole box. The red 3 x 2 block then marks the top
    // left and the blue column the right edge, so a horizontal flip swaps their sides and a
    // vertical flip moves the red block to the bottom.
    void PaintSizeGripBox(controls::TclCanvas& canvas, const win::RECT& rect, gui::TColor) const override
    {
        canvas.FillRectColor(rect, gui::clWhite);
        canvas.FillRectColor(win::RECT{rect.left, rect.top, rect.left + 3, rect.top + 2}, gui::clRed);
        canvas.FillRectColor(win::RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, gui::clBlue);
    }
};
// Registered and compared by address, so it has to outlive the registration; hence an object at
// namespace scope.
const TLopsidedGripPainter lopsidedGripPainter;

class EditPopupWindowTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        // The expected origins in the placement cases are worked out from this 800 x 600 area.
        SetWorkArea({0, 0, 800, 600});
        MakeForm(300, 200);
        owner = new TPopupOwnerEdit(form);
        owner->SetParent(form);
        owner->SetBounds(10, 10, 100, 21);
        driver.Pump();
    }
    void TearDown() override
    {
        // The back pointer is cleared first so that a closing asked for during destruction finds
        // no popup, and the popup goes before the base class tears down the rest, as it was built
        // on the owner.
        owner->popup = nullptr;
        popup.reset();
        EditorsTest::TearDown();
    }
    // A 120 x 80 popup of the owner, neither taking the focus nor running a local loop.
    TclCustomEditPopupWindow* MakePopup()
    {
        // The new popup is built before the assignment destroys the previous one, and the owner
        // still points at the old one until the next line. Loops therefore close or reset their
        // popup before calling this again.
        popup = std::make_unique<TclCustomEditPopupWindow>(owner);
        owner->popup = popup.get();
        popup->SetCaptureFocus(false);
        // With a loop of its own, ShowPopup would keep control until the popup closed, and the
        // test could not go on to send its mouse messages.
        popup->SetModalMode(false);
        popup->SetOwnerParent(form);
        popup->SetPopupWidth(120);
        popup->SetPopupHeight(80);
        return popup.get();
    }
    // The layout is refreshed before anything reads the view info's rectangles. A failed assertion
    // here leaves this helper but not the calling test.
    void Open()
    {
        popup->ShowPopup(nullptr);
        popup->RefreshPopupLayout();
        driver.Pump();
        ASSERT_TRUE(popup->Visible());
    }
    win::RECT ScreenRect() const
    {
        // Asks the window system for the real place instead of trusting the popup's own
        // properties.
        win::RECT r;
        win::GetWindowRect(popup->Handle(), &r);
        return r;
    }
    void MoveFormTo(int x, int y)
    {
        // Keeps the size from SetUp and handles the pending messages, so a popup opened next sees
        // the owner at its new place.
        form->SetBounds(x, y, 300, 200);
        driver.Pump();
    }
    // A left-button drag on the popup, in its client coordinates.
    void Drag(win::POINT from, win::POINT to)
    {
        // The pointer reaches the start before the button goes down, then travels to the end in a
        // single step. Coordinates may lie outside the client area, such as x = -30 for an outward
        // drag at the left.
        driver.MouseMove(popup->Handle(), from.x, from.y);
        driver.MouseDown(popup->Handle(), win::TestDriver::Button::Left, from.x, from.y);
        driver.MouseMove(popup->Handle(), to.x, to.y);
        driver.MouseUp(popup->Handle(), win::TestDriver::Button::Left, to.x, to.y);
        driver.Pump();
    }

    TPopupOwnerEdit* owner = nullptr;
    std::unique_ptr<TclCustomEditPopupWindow> popup;
};

TEST_F(EditPopupWindowTest, ThePopupOpensBesideItsOwnerAndRecordsTheCornerAwayFromIt)
{
    struct Case {
        win::POINT form;
        bool shadow;
        // The window's top left on the screen, with the corner bits beside it: a missing
        // kGripRight means the left side is free, a missing kGripBottom the top.
        win::POINT origin;
        std::uint8_t corner;
    };
    // With the form at y = 550 the owner spans 560 to 581; a popup below it would end at 661, past
    // 600, so it opens at 560 - 80 = 480. With the form at x = 750 the popup would span 760 to
    // 880, so it moves to 800 - 120 = 680.
    const Case cases[] = {
        {{100, 100}, false, {110, 131}, kGripRight | kGripBottom},  // below and right of the owner
        {{100, 550}, false, {110, 480}, kGripRight},                // pushed above the owner
        {{100, 550}, true, {110, 483}, kGripRight},                 // its shadow must not cover the owner
        {{750, 100}, false, {680, 131}, kGripBottom},               // pushed left by the work area's edge
    };
    for (const Case& c : cases) {
        MoveFormTo(c.form.x, c.form.y);
        MakePopup()->SetShadow(c.shadow);
        Open();
        const win::RECT r = ScreenRect();
        EXPECT_EQ((win::POINT{r.left, r.top}), c.origin) << c.form.x << ", " << c.form.y << " shadow " << c.shadow;
        // The casts make a failure print numbers, as a std::uint8_t would be printed as a
        // character.
        EXPECT_EQ(int(popup->GripCorner()), int(c.corner)) << c.form.x << ", " << c.form.y;
        popup->ClosePopup();
    }
}

TEST_F(EditPopupWindowTest, TheFrameWidthsFollowTheBorderStyleAndTheClientEdge)
{
    struct Case {
        TclEditPopupBorderStyle style;
        bool clientEdge;
        bool shadow;
        // Frame widths in the order left, top, right, bottom, not a rectangle's coordinates.
        win::RECT extent;
    };
    // The client edge adds 2 a side, turning 4 into 6 for the 3D frame and 1 into 3 for the single
    // one, but the default style stays at 0 even with it. The shadow adds 3 at the right and
    // bottom alone, giving 1, 1, 4, 4.
    const Case cases[] = {
        {epbsFrame3D, true, false, {6, 6, 6, 6}}, {epbsFrame3D, false, false, {4, 4, 4, 4}},
        {epbsSingle, true, false, {3, 3, 3, 3}},  {epbsFlat, true, false, {3, 3, 3, 3}},
        {epbsDefault, true, false, {0, 0, 0, 0}}, {epbsSingle, false, true, {1, 1, 4, 4}},
    };
    for (const Case& c : cases) {
        MakePopup();
        popup->SetBorderStyle(c.style);
        popup->SetClientEdge(c.clientEdge);
        popup->SetShadow(c.shadow);
        auto* child = new gui::TMemo(popup.get());
        child->SetParent(popup.get());
        child->SetAlign(gui::alClient);
        Open();
        const win::RECT& e = c.extent;
        // Widths of 6 give (6, 6, 114, 74); the shadow case gives (1, 1, 116, 76). The aligned
        // child and the rectangle handed to the owner must agree with it.
        EXPECT_EQ(popup->ViewInfo()->clientRect, (win::RECT{e.left, e.top, 120 - e.right, 80 - e.bottom}))
            << int(c.style) << " client edge " << c.clientEdge;
        EXPECT_EQ(child->BoundsRect(), popup->ViewInfo()->clientRect) << int(c.style);
        EXPECT_EQ(owner->arranged, popup->ViewInfo()->clientRect);
        popup->ClosePopup();
    }
}

TEST_F(EditPopupWindowTest, OnlyTheFreeEdgesDragAndTheRightEdgeGrowsFromInsideOnlyInTheGripArea)
{
    MakePopup();
    popup->SetSizeable(true);
    popup->SetSysPanel(true);
    popup->SetBorderStyle(epbsSingle);
    Open();
    // The cases below assume that the right and bottom edges are free and the left one is held.
    ASSERT_EQ(int(popup->GripCorner()), kGripRight | kGripBottom);
    // Read once for all cases, which works because each iteration puts the popup back to 120 x 80
    // before dragging.
    const win::RECT grip = popup->EditViewInfo()->gripAreaRect;
    ASSERT_FALSE(win::IsRectEmpty(&grip));
    struct Case {
        const char* what;
        win::POINT from;
        win::POINT to;
        int width;
        int height;
    };
    // Column 119 is the last one of a 120 wide popup, and 20 further gives 140. Inside the grip
    // area a move of (3, 2) gives 123 x 82. The last drag moves by (5, -10) and leaves the area
    // upwards while still inside the popup: the height follows to 70, but the width stays at 120.
    const Case cases[] = {
        {"the left edge, outwards", {0, 40}, {-30, 40}, 120, 80},
        {"the right edge, outwards past it", {119, 40}, {139, 40}, 140, 80},
        {"within the grip area", {grip.left + 1, grip.top + 1}, {grip.left + 4, grip.top + 3}, 123, 82},
        {"out of the grip area while inside", {grip.left + 1, grip.top + 1}, {grip.left + 6, grip.top - 9}, 120, 70},
    };
    for (const Case& c : cases) {
        popup->SetBounds(popup->Left(), popup->Top(), 120, 80);
        popup->RefreshPopupLayout();
        // Taken after the reset, so that just the drag's own notifications count.
        const int resizes = owner->userResizes;
        Drag(c.from, c.to);
        EXPECT_EQ(popup->Width(), c.width) << c.what;
        EXPECT_EQ(popup->Height(), c.height) << c.what;
        // Checks that a notification came exactly when the size changed; how many came is left
        // open.
        EXPECT_EQ(owner->userResizes > resizes, c.width != 120 || c.height != 80) << c.what;
        EXPECT_TRUE(popup->Visible()) << c.what;
    }
}

TEST_F(EditPopupWindowTest, TheCloseButtonClosesOnlyWhenReleasedOnIt)
{
    MakePopup();
    popup->SetSysPanel(true);
    popup->SetCloseButton(true);
    Open();
    const win::RECT button = popup->EditViewInfo()->closeButtonRect;
    ASSERT_FALSE(win::IsRectEmpty(&button));
    const win::POINT on{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    // Pressed on the button but released 40 to the right and 30 above its centre, which must leave
    // the popup open for the second drag.
    Drag(on, {on.x + 40, on.y - 30});
    EXPECT_TRUE(popup->Visible()) << "released outside";
    EXPECT_TRUE(owner->reasons.empty());
    EXPECT_EQ(int(popup->EditViewInfo()->closeButtonState), 1);
    Drag(on, on);
    EXPECT_FALSE(popup->Visible()) << "released on it";
    // The list was empty before this drag, so a single entry proves one closing, made through the
    // owner.
    EXPECT_EQ(owner->reasons, (std::vector<TclPopupCloseReason>{pcrOther}));
}

TEST_F(EditPopupWindowTest, AModalResultClosesThroughTheOwnerWithItsReason)
{
    struct Case {
        gui::TModalResult result;
        TclPopupCloseReason reason;
    };
    // The value 7 stands for a result other than the two with a reason of their own.
    const Case cases[] = {{gui::mrOk, pcrAccept}, {gui::mrCancel, pcrCancel}, {7, pcrOther}};
    for (const Case& c : cases) {
        MakePopup();
        Open();
        // The owner lives through all iterations, so reasons from an earlier case would spoil the
        // exact comparison.
        owner->reasons.clear();
        popup->SetModalResult(c.result);
        popup->CloseByModalResult();
        EXPECT_EQ(owner->reasons, (std::vector<TclPopupCloseReason>{c.reason})) << c.result;
        EXPECT_FALSE(popup->Visible());
    }
}

TEST_F(EditPopupWindowTest, TheSystemCastsTheShadowOnlyForANativeOwnerOnAComposedDesktop)
{
    struct Case {
        bool native;
        bool composed;
        bool dropShadow;
    };
    // Each of the two conditions is dropped once, which shows that neither is enough alone.
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        // Scoped to one iteration and set up before the popup is made and shown.
        std::optional<ComposedDesktop> desktop;
        if (c.composed) {
            desktop.emplace();
        }
        owner->nativeStyle = c.native;
        MakePopup();
        Open();
        // CS_DROPSHADOW is a style of the window class, so it is read from the class and not from
        // the window's own styles.
        const bool dropShadow = win::GetClassLongPtr(popup->Handle(), win::GCL_STYLE) & win::CS_DROPSHADOW;
        EXPECT_EQ(dropShadow, c.dropShadow) << "native " << c.native << ", composed " << c.composed;
        owner->popup = nullptr;
        // Destroys the popup while the composed desktop, if there is one, still exists.
        popup.reset();
    }
}

// The colour the popup shows at each point of rect, against the expected one from the reference.
void ExpectPixels(TclCustomEditPopupWindow* popup, const win::RECT& rect, const MemoryDC& reference, bool mirrorX,
                  bool mirrorY, const char* what)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Counting gives one failure per picture instead of one for each wrong pixel.
    int mismatches = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Mirroring is done on the reference side: in a picture 15 wide, the popup's column 0
            // is compared with reference column 14.
            const win::COLORREF expected = reference.Pixel(mirrorX ? width - 1 - x : x, mirrorY ? height - 1 - y : y);
            mismatches += win::TestDriver::PixelAt(popup->Handle(), rect.left + x, rect.top + y) != expected;
        }
    }
    EXPECT_EQ(mismatches, 0) << what << " in " << width << " x " << height;
}

struct CornerCase {
    win::POINT form;
    std::uint8_t corner;
};
// One form position for each free corner. At (750, 550) the popup fits neither to the right nor
// below, so its top left corner is the free one and no bit is set.
const CornerCase cornerCases[] = {
    {{100, 100}, kGripRight | kGripBottom},
    {{750, 100}, kGripBottom},
    {{100, 550}, kGripRight},
    {{750, 550}, 0},
};

TEST_F(EditPopupWindowTest, TheClassicGripIsTheSystemsSizeGripMirroredForALeftOrTopCorner)
{
    const int cellWidth = win::GetSystemMetrics(win::SM_CXVSCROLL) - 2;
    const int cellHeight = win::GetSystemMetrics(win::SM_CYHSCROLL) - 2;
    MemoryDC reference(cellWidth, cellHeight);
    win::RECT cell{0, 0, cellWidth, cellHeight};
    // The face colour goes down first, so that pixels the grip leaves untouched have a known value
    // to compare.
    win::FillRect(reference.Handle(), &cell, win::GetSysColorBrush(win::COLOR_BTNFACE));
    win::DrawFrameControl(reference.Handle(), &cell, win::DFC_SCROLL, win::DFCS_SCROLLSIZEGRIP);
    for (const CornerCase& c : cornerCases) {
        MoveFormTo(c.form.x, c.form.y);
        MakePopup();
        popup->SetSizeable(true);
        popup->SetSysPanel(true);
        Open();
        ASSERT_EQ(int(popup->GripCorner()), int(c.corner));
        const win::RECT grip = popup->EditViewInfo()->sizeGripRect;
        const bool right = c.corner & kGripRight;
        const bool bottom = c.corner & kGripBottom;
        // The grip's rectangle may be larger than the cell, so the cell is taken from the side
        // next to the free corner.
        const int left = right ? grip.right - cellWidth : grip.left;
        const int top = bottom ? grip.bottom - cellHeight : grip.top;
        ExpectPixels(popup.get(), win::RECT{left, top, left + cellWidth, top + cellHeight}, reference, !right, !bottom,
                     "classic grip");
        popup->ClosePopup();
    }
}

TEST_F(EditPopupWindowTest, ASkinGripIsThePaintersGripMirroredTowardsTheFreeCorner)
{
    std::unique_ptr<classes::TObject> data = std::make_unique<classes::TObject>();
    // Must come before a popup asks for the skin by this name.
    ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter("Lopsided", &lopsidedGripPainter, data));
    for (const CornerCase& c : cornerCases) {
        MoveFormTo(c.form.x, c.form.y);
        MakePopup();
        popup->Style()->LookAndFeel()->SetSkinName("Lopsided");
        popup->SetSizeable(true);
        popup->SetSysPanel(true);
        Open();
        // Without this check a fallback to another painter would show up merely as wrong pixels.
        ASSERT_EQ(popup->ViewInfo()->skinPainter, &lopsidedGripPainter);
        ASSERT_EQ(int(popup->GripCorner()), int(c.corner));
        const win::RECT grip = popup->EditViewInfo()->sizeGripRect;
        const int width = grip.right - grip.left;
        const int height = grip.bottom - grip.top;
        // Sized from the popup's own grip, so the whole rectangle is compared here, not a cell
        // within it.
        MemoryDC reference(width, height);
        // The painter's own picture, drawn as the test expects it unmirrored.
        gui::TBitmap picture;
        picture.SetSize(width, height);
        controls::TclCanvas canvas(picture.Canvas());
        lopsidedGripPainter.PaintSizeGripBox(canvas, win::RECT{0, 0, width, height}, gui::clWhite);
        // The painter draws on a canvas, while ExpectPixels reads a memory DC, so the picture is
        // copied across.
        win::BitBlt(reference.Handle(), 0, 0, width, height, picture.Canvas()->Handle(), 0, 0, win::SRCCOPY);
        ExpectPixels(popup.get(), grip, reference, !(c.corner & kGripRight), !(c.corner & kGripBottom), "skin grip");
        popup->ClosePopup();
    }
    // The popup's view info refers to the painter, so the popup goes before the name is
    // unregistered.
    popup.reset();
    owner->popup = nullptr;
    controls::clGetStylePainterRegistry()->UnregisterStylePainter("Lopsided");
}

}  // namespace
}  // namespace editorstest

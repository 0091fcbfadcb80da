// The container on screen: its frame by border style and state, the shadow and its region, the hot look
// (not while a button is held, not over the shadow), focus passed to the inner control, Tab leaving the
// container although the inner control takes Tab, the inner control standing in the container's place in
// the tab order, colours written into the normal style, and the font the style shows scaled with the form.

#include "tests/editors/container/ContainerFixture.h"
#include "tests/editors/GlassPaints.h"
#include "tests/editors/RegionHandle.h"

#include "editors/container/clDWMApi.h"

#include "controls/clEntryPoints.h"
#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/painters/clClassicPainters.h"
#include "tests/support/ThemeEntryPoints.h"

#include "platform/classes/Reflection.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/Messages.h"
#include "platform/services/Modules.h"
#include "platform/win/Hooks.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/WindowPos.h"

#include <memory>
#include <string>
#include <vector>

namespace editorstest {
namespace {

using namespace editors;

// The painter a skin would bring: its own frame colours.
class TStubSkinPainter : public controls::TclStandardLookAndFeelPainter {
public:
    // Neither colour is among the frame colours the border style test expects, so a lime or
    // fuchsia pixel proves that the container asked this painter, and which of the two appears
    // tells what it passed as highlighted.
    gui::TColor ContainerFrameColor(bool highlighted) const override { return highlighted ? gui::clFuchsia : gui::clLime; }
};
// Static storage keeps the address valid after the registry has been given it. The skin test
// compares the container's skinPainter with this very address, so a copy would not do.
const TStubSkinPainter stubSkinPainter;

// The caption each window of the container class is created with.
std::vector<std::string> captionsAtCreation;

// Called for messages sent to windows of the hooked thread, before their window procedure gets
// them. WM_CREATE carries the creation data in its lParam, and lpszName there is the caption
// passed at creation, which a later text change cannot alter. A null name is recorded as an empty
// string, so both count as no caption.
win::LRESULT NoteCreationCaption(int code, win::WPARAM wParam, win::LPARAM lParam)
{
    const auto& m = *reinterpret_cast<const win::CWPSTRUCT*>(lParam);
    // The code is compared first, because the message may be examined just for HC_ACTION; binding
    // the reference above has read nothing yet.
    if (code == win::HC_ACTION && m.message == win::WM_CREATE) {
        const auto& created = *reinterpret_cast<const win::CREATESTRUCT*>(m.lParam);
        // Other windows made on the thread pass through here too, the inner control's for example,
        // so they are filtered out by class name.
        if (created.lpszClass && std::string(created.lpszClass) == "TTestContainer") {
            captionsAtCreation.push_back(created.lpszName ? created.lpszName : "");
        }
    }
    // Passed on whether or not anything was recorded, so that other hooks in the chain still see
    // the message.
    return win::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The caption is set before the container has a parent, so it must be kept until the window
// exists. A single empty entry shows that one window was made, without the caption; WM_GETTEXT
// then shows that the window was given the text afterwards.
TEST_F(ContainerTest, TheWindowIsMadeWithoutItsCaptionAndTakesItAfterwards)
{
    auto* made = new TTestContainer(form);
    made->SetText("Caption");
    // The vector is shared by the whole namespace and is compared as a whole below, so an entry
    // left from another window would fail the comparison.
    captionsAtCreation.clear();
    // Set before SetParent, because the window may be made by that call or by HandleNeeded. The
    // thread id confines the hook to the current thread, so the vector needs no lock.
    const win::HHOOK hook =
        win::SetWindowsHookEx(win::WH_CALLWNDPROC, &NoteCreationCaption, nullptr, win::GetCurrentThreadId());
    made->SetParent(form);
    made->HandleNeeded();
    win::UnhookWindowsHookEx(hook);
    EXPECT_EQ(captionsAtCreation, (std::vector<std::string>{""}));
    char text[32] = {};
    // WM_GETTEXT answers the number of characters copied without the terminating zero: 7 for
    // "Caption".
    EXPECT_EQ(win::SendMessage(made->Handle(), win::WM_GETTEXT, sizeof text, reinterpret_cast<win::LPARAM>(text)), 7);
    EXPECT_EQ(std::string(text), "Caption");
}

TEST_F(ContainerTest, EachBorderStyleDrawsItsFrame)
{
    struct Pixel {
        int x;
        int y;
        gui::TColor color;
    };
    struct Case {
        TclContainerBorderStyle style;
        std::vector<Pixel> pixels;
    };
    // The positions fit a container 100 wide and 24 high: 0, 99 and 23 lie on the outermost ring,
    // 1, 98 and 22 on the next one in. The two-ring styles are sampled on both rings at the top
    // left and the bottom right, because their light and dark edges differ there.
    const Case cases[] = {
        // A one-pixel frame around the two-pixel transparent ring's inside.
        {cbsUltraFlat, {{1, 1, gui::clBtnShadow}, {98, 22, gui::clBtnShadow}, {1, 12, gui::clBtnShadow}}},
        {cbs3D, {{0, 0, gui::clBtnShadow}, {1, 1, gui::cl3DDkShadow}, {99, 23, gui::clBtnHighlight},
                 {98, 22, gui::cl3DLight}}},
        {cbsFlat, {{0, 0, gui::clBtnShadow}, {1, 1, gui::clBtnFace}, {98, 22, gui::clBtnFace},
                   {99, 23, gui::clBtnHighlight}}},
        {cbsSingle, {{1, 1, gui::clWindowFrame}, {98, 22, gui::clWindowFrame}}},
    };
    MakeContainer();
    for (const Case& c : cases) {
        // One container goes through the styles in turn, so a sampled pixel left over from the
        // former frame would show up as a wrong colour.
        container->Style()->SetBorderStyle(c.style);
        for (const Pixel& p : c.pixels) {
            EXPECT_EQ(PixelAt(p.x, p.y), Rgb(p.color)) << int(c.style) << " at " << p.x << ", " << p.y;
        }
    }
}

TEST_F(ContainerTest, AnUltraFlatFrameTurnsHighlightedWhenFocusedOrHot)
{
    MakeContainer();
    container->Style()->SetBorderStyle(cbsUltraFlat);
    EXPECT_EQ(PixelAt(1, 1), Rgb(gui::clBtnShadow));
    // Row 1 is the frame itself, so the mouse is over the container's own window and not over the
    // inner control.
    driver.MouseMove(container->Handle(), 50, 1);
    driver.Pump();
    EXPECT_TRUE(container->ViewInfo()->containerState & csHotTrack);
    EXPECT_EQ(PixelAt(1, 1), Rgb(gui::clHighlight)) << "hot";
    // The container covers 10 to 110 across and 10 to 34 down on the form, so (250, 100) is well
    // outside it and the hot look has to go.
    driver.MouseMove(form->Handle(), 250, 100);
    driver.Pump();
    EXPECT_EQ(PixelAt(1, 1), Rgb(gui::clBtnShadow)) << "the mouse left";
    // The mouse is still away from the container, so the highlight checked below can come from the
    // focus alone. The focus given to the container ends up in the inner control.
    container->SetFocus();
    driver.Pump();
    EXPECT_EQ(win::GetFocus(), container->inner->Handle());
    EXPECT_EQ(PixelAt(1, 1), Rgb(gui::clHighlight)) << "focused";
}

TEST_F(ContainerTest, ASkinDrawsAOnePixelFrameInItsPaintersColours)
{
    std::unique_ptr<classes::TObject> data = std::make_unique<classes::TObject>();
    ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter("Stub", &stubSkinPainter, data));
    MakeContainer();
    container->Style()->LookAndFeel()->SetSkinName("Stub");
    driver.Pump();
    EXPECT_EQ(container->ViewInfo()->skinPainter, &stubSkinPainter);
    // With a width of 1 the frame lies on the outermost pixels, which is why (0, 0) and (99, 23)
    // are read here, while the ultra-flat frame is read one pixel further in.
    EXPECT_EQ(container->ViewInfo()->borderWidth, 1);
    EXPECT_EQ(PixelAt(0, 0), Rgb(gui::clLime));
    EXPECT_EQ(PixelAt(99, 23), Rgb(gui::clLime));
    // The mouse is over another window than the container's, yet the container must become hot:
    // the inner control counts as part of it.
    driver.MouseMove(container->inner->Handle(), 40, 10);  // over the inner edit
    driver.Pump();
    EXPECT_TRUE(container->ViewInfo()->containerState & csHotTrack);
    EXPECT_EQ(container->ViewInfo()->borderColor, gui::clFuchsia);
    EXPECT_EQ(PixelAt(0, 0), Rgb(gui::clFuchsia)) << "hot";
    container->Style()->LookAndFeel()->SetSkinName("");
    driver.Pump();
    EXPECT_EQ(container->ViewInfo()->skinPainter, nullptr);
}

// The shadow takes 3 pixels off the right and the bottom of the 100 by 24 container, leaving a
// body of 97 by 21. The points sampled are the first pixels of the two strips, (3, 21) and (97,
// 3), the corner they share at (99, 23), and one more in each.
TEST_F(ContainerTest, AShadowHasItsStripsItsRegionAndNoHotLook)
{
    MakeContainer();
    container->Style()->SetBorderStyle(cbs3D);
    container->Style()->SetShadow(true);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 21}, {50, 23}, {99, 23}, {97, 3}, {99, 20}}) {
        EXPECT_EQ(PixelAt(x, y), Rgb(gui::clBtnShadow)) << x << ", " << y;
    }
    const win::RECT r{0, 0, 97, 21};
    // The visible shape is the body joined with the same rectangle moved by 3 both ways, which
    // covers 3 to 100 and 3 to 24. The 3 by 3 squares at the top right and the bottom left belong
    // to neither, so the window must leave them out.
    Region expected(win::CreateRectRgn(r.left, r.top, r.right, r.bottom));
    Region moved(win::CreateRectRgn(r.left + 3, r.top + 3, r.right + 3, r.bottom + 3));
    win::CombineRgn(expected.Handle(), expected.Handle(), moved.Handle(), win::RGN_OR);
    Region actual;
    // GetWindowRgn fills a region that already exists and answers ERROR for a window without one,
    // in which case the comparison below would mean nothing.
    ASSERT_NE(win::GetWindowRgn(container->Handle(), actual.Handle()), win::ERROR);
    EXPECT_TRUE(win::EqualRgn(actual.Handle(), expected.Handle()));

    // x = 98 lies in the right strip, which spans 97 to 99, and y = 10 is below its cut-off top.
    // The point is therefore inside the window's region and the mouse does reach the container,
    // which has to tell body from shadow itself.
    driver.MouseMove(container->Handle(), 98, 10);
    driver.Pump();
    EXPECT_FALSE(container->ViewInfo()->containerState & csHotTrack) << "over the shadow";
    driver.MouseMove(container->Handle(), 50, 1);
    driver.Pump();
    EXPECT_TRUE(container->ViewInfo()->containerState & csHotTrack);
}

// The mouse stays at one point throughout, so the look changes with the button alone. The state
// flag is read and not a pixel, because a press on the frame also brings the focus, and a focused
// frame can be highlighted as well.
TEST_F(ContainerTest, AHeldButtonTakesTheHotLookAwayUntilReleased)
{
    MakeContainer();
    driver.MouseMove(container->Handle(), 50, 1);
    driver.Pump();
    ASSERT_TRUE(container->ViewInfo()->containerState & csHotTrack);
    driver.MouseDown(container->Handle(), win::TestDriver::Button::Left, 50, 1);
    driver.Pump();
    EXPECT_FALSE(container->ViewInfo()->containerState & csHotTrack) << "pressed";
    driver.MouseUp(container->Handle(), win::TestDriver::Button::Left, 50, 1);
    driver.Pump();
    EXPECT_TRUE(container->ViewInfo()->containerState & csHotTrack) << "released";
}

TEST_F(ContainerTest, AClickOnTheFrameFocusesTheInnerControl)
{
    MakeContainer();
    // The focus starts in the neighbour, so finding it in the inner control afterwards can be put
    // down to the click.
    next->SetFocus();
    driver.Pump();
    driver.Click(container->Handle(), win::TestDriver::Button::Left, 0, 0);
    driver.Pump();
    EXPECT_EQ(win::GetFocus(), container->inner->Handle());
    EXPECT_TRUE(container->ViewInfo()->containerState & csActive);
}

TEST_F(ContainerTest, TabLeavesTheContainerAlthoughTheInnerMemoTakesTab)
{
    MakeContainer(true);
    // The cast relies on MakeContainer(true) having made a memo as the inner control.
    auto* memo = static_cast<gui::TMemo*>(container->inner);
    memo->SetFocus();
    driver.Pump();
    ASSERT_EQ(win::GetFocus(), memo->Handle());
    driver.PressKey(win::VK_TAB);
    driver.Pump();
    EXPECT_EQ(win::GetFocus(), next->Handle());
    // Moving the focus and inserting a character are separate effects of one key press, so the
    // text is checked as well as the focus.
    EXPECT_EQ(memo->Text().find('\t'), std::string::npos) << "the memo took no tab";
}

// The mouse leaving the container ends its tracking; the inner control is dragged or docked as the
// container is.
TEST_F(ContainerTest, TheMouseLeavingEndsTheTrackingAndTheDragKindReachesTheInnerControl)
{
    MakeContainer();
    driver.MouseMove(container->Handle(), 5, 5);
    driver.Pump();
    ASSERT_TRUE(container->MouseTracking());
    // Perform hands the message to the container directly and returns when it is handled, so the
    // flag can be read without pumping.
    container->Perform(gui::CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(container->MouseTracking());

    // Set by property name with the value's name as text, so the check covers the lookup of
    // "dkDock" as well as the passing on to the inner control.
    classes::SetPropValue(*container, "DragKind", rtl::Variant(std::string("dkDock")));
    EXPECT_EQ(container->DragKind(), gui::dkDock);
    EXPECT_EQ(container->inner->DragKind(), gui::dkDock);
}

// A container that leaves Tab to the form's dialog navigation.
class TFormTabbedContainer : public TTestContainer {
public:
    using TTestContainer::TTestContainer;
    // With false the container does not move the focus itself, so the \"form\" cases below go
    // through the other route and must end at the same neighbours.
    bool TabSwitchesFocus() override { return false; }
};

TEST_F(ContainerTest, TabAndShiftTabFromTheInnerControlReachTheNeighboursWhoeverMovesTheFocus)
{
    struct Case {
        const char* who;
        bool containerTabs;
        bool back;
    };
    const Case cases[] = {{"container", true, false}, {"container", true, true},
                          {"form", false, false},     {"form", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + (c.back ? " Shift+Tab" : " Tab"));
        // The controls of the round before must go first: the tab order is compared as a whole,
        // and a leftover container or edit would appear in it.
        delete container;
        delete next;
        if (c.containerTabs) {
            MakeContainer();
        } else {
            // Built by hand with the bounds the other tests work with, because the class differs
            // from the one MakeContainer makes.
            container = new TFormTabbedContainer(form);
            container->SetParent(form);
            container->SetBounds(10, 10, 100, 24);
            next = new gui::TEdit(form);
            next->SetParent(form);
            next->SetBounds(10, 60, 100, 24);
        }
        auto* prev = new gui::TEdit(form);
        prev->SetParent(form);
        prev->SetBounds(150, 10, 100, 24);
        // Made last, this edit would come last in the tab order. Position 0 puts it in front, so
        // that the container has a neighbour on each side.
        prev->SetTabOrder(0);
        driver.Pump();
        container->inner->SetFocus();
        driver.Pump();
        // The list below depends on where the focus is: the inner control replaces the container
        // while it is the form's active control, so this must hold first.
        ASSERT_EQ(form->ActiveControl(), container->inner);
        std::vector<gui::TWinControl*> order;
        form->GetTabOrderList(order);
        EXPECT_EQ(order, (std::vector<gui::TWinControl*>{prev, container->inner, next}))
            << "the focused inner control takes the container's place";

        if (c.back) {
            // Shift is held as a key for the whole Tab press and released before the messages are
            // pumped, and both directions share the rest of the round.
            driver.KeyDown(win::VK_SHIFT);
        }
        driver.PressKey(win::VK_TAB);
        if (c.back) {
            driver.KeyUp(win::VK_SHIFT);
        }
        driver.Pump();
        EXPECT_EQ(win::GetFocus(), (c.back ? prev : next)->Handle());
        order.clear();
        form->GetTabOrderList(order);
        // Four entries now and three before: once the focus has left, the container is listed
        // again in its own right, followed by its inner control.
        EXPECT_EQ(order, (std::vector<gui::TWinControl*>{prev, container, container->inner, next}))
            << "with the focus elsewhere the order is the form's own";
        delete prev;
    }
}

// Scaling the form by 5/4 turns an assigned size 12 into 15, once, whether the container's style or its
// controller assigns it; a style that assigns none shows the form's font, scaled with the form.
TEST_F(ContainerTest, ScalingTheFormScalesTheAssignedFontTheStyleShowsOnce)
{
    enum Source { kOwnStyle, kController, kNone };
    for (const Source source : {kOwnStyle, kController, kNone}) {
        SCOPED_TRACE(source == kOwnStyle ? "own style" : source == kController ? "controller" : "none");
        delete container;
        delete next;
        MakeContainer();
        // A second container sharing the controller matters in the controller case: both are
        // scaled with the form, and each could scale the one shared font.
        auto* sibling = new TTestContainer(form);
        sibling->SetParent(form);
        sibling->SetBounds(150, 10, 100, 24);
        TclStyleController controller(nullptr);
        if (source == kOwnStyle) {
            container->Style()->Font()->SetSize(12);
        } else if (source == kController) {
            controller.Style()->Font()->SetSize(12);
            container->Style()->SetStyleController(&controller);
            sibling->Style()->SetStyleController(&controller);
        }
        driver.Pump();
        const int before = container->Style()->Font()->Size();
        // Fixes the starting point: 12 where a size was assigned, otherwise the form's own size.
        ASSERT_EQ(before, source == kNone ? form->Font()->Size() : 12);

        form->ScaleBy(5, 4);
        driver.Pump();
        const int after = source == kNone ? form->Font()->Size() : 15;
        // Guards against an empty check: a font whose size came out unchanged after scaling would
        // make the comparisons below pass without anything having been scaled.
        ASSERT_NE(after, before);
        // Bounds of 10, 10, 110, 34 times 5/4 are 12.5, 12.5, 137.5, 42.5, and the halves are
        // rounded up.
        EXPECT_EQ(container->BoundsRect(), (win::RECT{13, 13, 138, 43}));
        EXPECT_EQ(container->Style()->Font()->Size(), after);
        EXPECT_EQ(container->inner->Font()->Size(), after) << "the inner control shows the style's font";
        // Scaling must not turn a shown font into an assigned one. The font counts as assigned
        // just where the container's own style was given the size.
        EXPECT_EQ(bool(container->Style()->AssignedValues() & ValueBit(csvFont)), source == kOwnStyle);
        if (source == kController) {
            // Scaled once, 12 becomes 15; scaled again for the second container it would be nearly
            // 19.
            EXPECT_EQ(controller.Style()->Font()->Size(), 15) << "asked by both containers, scaled once";
            EXPECT_EQ(sibling->inner->Font()->Size(), 15);
            // The controller is local to the round, while the container lives on until the next
            // round deletes it, so the two are parted while both still exist.
            container->Style()->SetStyleController(nullptr);
            sibling->Style()->SetStyleController(nullptr);
        }
        delete sibling;
    }
}

TEST_F(ContainerTest, AColourSetByCodeLandsInTheNormalStyleAndTheParentsColourClearsIt)
{
    MakeContainer();
    // Set on the control but kept in its style: the assigned flag, the style's colour, the view
    // info and the pixel in the middle, where the inner control lies, must all agree.
    container->SetColor(gui::clRed);
    EXPECT_TRUE(container->Style()->AssignedValues() & ValueBit(csvColor));
    EXPECT_EQ(container->Style()->Color(), gui::clRed);
    EXPECT_EQ(container->ViewInfo()->backgroundColor, gui::clRed);
    EXPECT_EQ(PixelAt(50, 12), Rgb(gui::clRed)) << "the inner control takes the colour";

    container->SetParentColor(true);
    // The form changes colour after ParentColor is set, so the container has to follow a later
    // change too. The aqua is seen through the style without being assigned in it.
    form->SetColor(gui::clAqua);
    driver.Pump();
    EXPECT_FALSE(container->Style()->AssignedValues() & ValueBit(csvColor));
    EXPECT_EQ(container->Style()->Color(), gui::clAqua);
    EXPECT_EQ(container->ViewInfo()->backgroundColor, gui::clAqua);
}

// A descendant that draws its bars over the inner memo's native ones.
class TScrollingContainer : public TTestContainer {
public:
    // The true passed to the base makes the inner control a memo, which the cast relies on. It is
    // given a vertical bar alone, so the drawn horizontal bar has to stay hidden.
    explicit TScrollingContainer(classes::TComponent* owner) : TTestContainer(owner, true)
    {
        static_cast<gui::TMemo*>(inner)->SetScrollBars(gui::ssVertical);
    }
    bool UsesScrollBars() override { return true; }
};

TEST_F(ContainerTest, ADescendantsDrawnBarLiesOnTheMemosNativeOneWithItsRangeAndGoesWithIt)
{
    container = new TScrollingContainer(form);
    container->SetParent(form);
    container->SetBounds(10, 10, 120, 80);
    auto* memo = static_cast<gui::TMemo*>(container->inner);
    driver.Pump();
    for (int i = 0; i < 30; ++i) {
        memo->Lines()->Add("line " + std::to_string(i));
    }
    // Scrolls away from the top, because at position 0 a drawn bar that was never updated could
    // match by chance.
    win::SendMessage(memo->Handle(), win::WM_VSCROLL, win::SB_PAGEDOWN, 0);
    // The text and the scrolling went straight to the memo, so the container is asked to bring its
    // bars up to date. The message is posted and takes effect in the pump that follows.
    win::PostMessage(container->Handle(), CM_CLUPDATEINNERSCROLLBARS, 0, 0);
    driver.Pump();
    controls::TclScrollBar* bar = container->VScrollBar();
    ASSERT_TRUE(bar->Visible());
    EXPECT_FALSE(container->HScrollBar()->Visible()) << "the memo shows no horizontal bar";
    EXPECT_EQ(bar->Parent(), container);
    win::SCROLLBARINFO info;
    ASSERT_TRUE(win::GetScrollBarInfo(memo->Handle(), win::OBJID_VSCROLL, &info));
    win::RECT screen{};
    win::GetWindowRect(bar->Handle(), &screen);
    // The native rectangle is in screen coordinates, so the drawn bar's window rectangle is
    // compared in the same ones.
    EXPECT_EQ(screen, info.rcScrollBar);
    win::SCROLLINFO native;
    native.fMask = win::SIF_ALL;
    ASSERT_TRUE(win::GetScrollInfo(memo->Handle(), win::SB_VERT, &native));
    EXPECT_GT(native.nPos, 0);
    EXPECT_EQ(bar->Min(), native.nMin);
    EXPECT_EQ(bar->Max(), native.nMax);
    EXPECT_EQ(bar->PageSize(), int(native.nPage));
    EXPECT_EQ(bar->Position(), native.nPos);

    memo->SetScrollBars(gui::ssNone);
    driver.Pump();
    win::PostMessage(container->Handle(), CM_CLUPDATEINNERSCROLLBARS, 0, 0);
    driver.Pump();
    EXPECT_FALSE(bar->Visible()) << "hidden with the native bar";
}

// A container that offers its menu only left of x = 50.
class TMenuContainer : public TTestContainer {
public:
    using TTestContainer::TTestContainer;
    bool CanShowPopupMenuAt(win::POINT p) override { return p.x < 50; }
};

// Counts the requests and leaves the bool argument as it was passed, so the counting does not
// change what happens to the menu.
struct PopupLog {
    int asked = 0;
    void Asked(classes::TObject*, win::POINT, bool&) { ++asked; }
};

// A descendant's styles come from the class it names, made before the container settles its colour: a
// normal style that starts with a colour of its own keeps the container off its parent's colour.
TEST_F(ContainerTest, TheStylesAreOfTheClassADescendantNames)
{
    class TColouredStyles : public TclContainerStyles {
    public:
        TColouredStyles(classes::TPersistent* owner, TclContainerStyleClass styleClass)
            : TclContainerStyles(owner, styleClass)
        {
            // Assigned during construction, so the colour is there by the time the container first
            // looks at its styles.
            Normal()->SetColor(gui::clYellow);
        }
        // A plain function stands in for the class reference: the container stores its address and
        // calls it to make the styles, and the address can be compared to tell which class was
        // named.
        static std::unique_ptr<TclContainerStyles> Create(classes::TPersistent* owner, TclContainerStyleClass styleClass)
        {
            return std::make_unique<TColouredStyles>(owner, styleClass);
        }
    };
    class TColouredContainer : public TclContainer {
    public:
        explicit TColouredContainer(classes::TComponent* owner, bool own) : TclContainer(owner, Parts(own)) {}

    private:
        // Static, because it runs to build the base constructor's argument, when no part of the
        // object exists yet.
        static TclContainerParts Parts(bool own)
        {
            TclContainerParts parts;
            // The default asks for the parent's colour, so when ParentColor is off below, the
            // styles' own colour has turned it off.
            parts.defaultParentColor = true;
            if (own) {
                parts.stylesClass = &TColouredStyles::Create;
            }
            return parts;
        }
    };
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "its own styles" : "the container's");
        auto* made = new TColouredContainer(form, own);
        EXPECT_EQ(made->StylesClass() == &TColouredStyles::Create, own);
        EXPECT_EQ(dynamic_cast<TColouredStyles*>(made->Styles()) != nullptr, own);
        EXPECT_EQ(made->ParentColor(), !own);
        EXPECT_EQ(made->Style()->Color() == gui::clYellow, own);
        delete made;
    }
}

TEST_F(ContainerTest, NoMenuWhereTheContainerRefusesIt)
{
    container = new TMenuContainer(form);
    container->SetParent(form);
    container->SetBounds(10, 10, 100, 24);
    PopupLog log;
    container->OnContextPopup = gui::TContextPopupEvent::Of<&PopupLog::Asked>(&log);
    driver.Pump();
    // Row 1 is on the frame, so the click meets the container and not its inner control. x = 70
    // fails the p.x < 50 condition, and 20 below passes it.
    driver.Click(container->Handle(), win::TestDriver::Button::Right, 70, 1);
    driver.Pump();
    EXPECT_EQ(log.asked, 0) << "refused at x = 70";
    driver.Click(container->Handle(), win::TestDriver::Button::Right, 20, 1);
    driver.Pump();
    EXPECT_EQ(log.asked, 1) << "offered at x = 20";
}

// A right click in the inner control asks the container once, though the inner control passes what it
// does not take on to its parent.
TEST_F(ContainerTest, ARightClickInTheInnerControlAsksTheContainerOnce)
{
    MakeContainer();
    PopupLog log;
    container->OnContextPopup = gui::TContextPopupEvent::Of<&PopupLog::Asked>(&log);
    // The request can arrive twice, for the click itself and when the inner control passes its
    // message up to the parent. The count must still be 1.
    driver.Click(container->inner->Handle(), win::TestDriver::Button::Right, 5, 5);
    driver.Pump();
    EXPECT_EQ(log.asked, 1);
    driver.Click(container->Handle(), win::TestDriver::Button::Right, 1, 1);
    driver.Pump();
    EXPECT_EQ(log.asked, 2) << "and a click on the container itself once more";
}

// The using declaration makes SetOnGlass callable from the test and leaves its behaviour as
// inherited.
class TGlassContainer : public TTestContainer {
public:
    using TTestContainer::TTestContainer;
    using TTestContainer::SetOnGlass;
};

// A later system that composes the desktop, and a visual-styles library that records buffered paints.
class GlassContainerTest : public ContainerTest {
protected:
    // The recording functions go into the library before the base set-up, so that they are in
    // place whenever EntryPoints() hands out its address. The composed desktop comes last and is
    // taken away first in TearDown.
    void SetUp() override
    {
        RecordBufferedPaints(library_);
        ContainerTest::SetUp();
        desktop_ = std::make_unique<ComposedDesktop>();
    }
    void TearDown() override
    {
        desktop_.reset();
        ContainerTest::TearDown();
    }
    controls::TclEntryPoints EntryPoints() const override { return testsupport::EntryPointsWithTheme(&library_); }

    controls::TuxThemeLibrary library_;
    std::unique_ptr<ComposedDesktop> desktop_;
};

TEST_F(GlassContainerTest, OnGlassTheClientAreaPaintsThroughOneBufferAndTwoEditPaintsRepaintOnce)
{
    auto* glass = new TGlassContainer(form);
    container = glass;
    glass->SetParent(form);
    glass->SetBounds(10, 10, 100, 24);
    glass->SetOnGlass(true);
    driver.Pump();
    // Drops what the first display recorded, so that the calls below belong to the Invalidate
    // alone.
    paints = BufferedPaints();
    glass->Invalidate();
    driver.Pump();
    const std::vector<std::string> round{"begin 2", "alpha 255", "end update"};
    // The comparison copies the first three calls, so at least three must exist. More may follow
    // here, while the later checks ask for exactly one round.
    ASSERT_GE(paints.calls.size(), round.size());
    EXPECT_EQ(std::vector<std::string>(paints.calls.begin(), paints.calls.begin() + 3), round);
    EXPECT_EQ(paints.rects.front(), (win::RECT{0, 0, 100, 24})) << "the whole client area";

    paints = BufferedPaints();
    // Both messages are sent before a single pump. Each must just request a repaint, for painting
    // at once would record two rounds, six calls where three are expected.
    win::SendMessage(glass->Handle(), 0xBD33, 0, 0);
    win::SendMessage(glass->Handle(), 0xBD33, 0, 0);
    driver.Pump();
    EXPECT_EQ(paints.calls, round) << "one repaint for both";
    paints = BufferedPaints();
    win::SendMessage(glass->Handle(), 0xBD38, 0, 0);
    driver.Pump();
    EXPECT_EQ(paints.calls, round) << "a colour change repaints too";
}

}  // namespace
}  // namespace editorstest

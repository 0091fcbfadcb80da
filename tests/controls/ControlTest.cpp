// The library's base control: dialog codes, popup components, focus on click, the capture object, a
// control freed during a press, the automatic drag decided by the control, its own scroll bars, the wheel
// and the middle-button mode, its own drag-and-drop and the framework drag, and the library's cursors.

#include "controls/base/clControls.h"
#include "controls/painters/clClassicPainters.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gdiplus/ImageList.h"
#include "platform/gui/core/Drag.h"
#include "platform/gui/core/Frame.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

#include "tests/controls/DrivenFixture.h"
#include "tests/support/LibraryPopup.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace controlstest {
namespace {

using controls::TclControl;

// Content of a given size in a client of the control: each bar shows what fits.
class TestControl : public TclControl {
public:
    explicit TestControl(classes::TComponent* owner) : TclControl(owner) {}
    TestControl(classes::TComponent* owner, const controls::TclControlParts& parts) : TclControl(owner, parts) {}

    // Zero content makes each bar's maximum -1, below its minimum of 0, so a control left at the
    // defaults has nothing to scroll and shows no bars while `allowHide` is on.
    int contentWidth = 0;
    int contentHeight = 0;
    bool allowHide = true;
    bool startsDragAndDrop = false;
    // The answer `KeepsDragObject` gives to the framework drag. Set to false it makes the control
    // refuse the drag object, which ends the drag before it has started.
    bool keepsDragObject = true;
    std::vector<std::string> log;
    // The points as the base control hands them to `StartMouseAction`, so a test can see the
    // coordinates after they have been worked out from the message.
    std::vector<win::POINT> actionPoints;
    // Runs at the end of every `ComputeScrollBarParams`, so what it sets for a bar replaces what
    // was set from the content size.
    std::function<void()> onCompute;

    void ComputeScrollBarParams() override
    {
        const win::RECT inner = InnerClientRect();
        // The range counts both its ends, hence the -1: content 1000 wide gives 0 to 999, and in a
        // client 200 wide the page is 200. The position is always given as 0, so the content never
        // really moves, whatever is scrolled.
        SetScrollBarInfo(controls::clHorzBar, 0, contentWidth - 1, 1, inner.right - inner.left, 0, true, allowHide);
        SetScrollBarInfo(controls::clVertBar, 0, contentHeight - 1, 1, inner.bottom - inner.top, 0, true, allowHide);
        if (onCompute) {
            onCompute();
        }
    }
    // Notes each scroll as "scroll", the kind of bar and the code. In the tests below "scroll 1 0"
    // is a line up on the vertical bar and "scroll 1 1" a line down, while kind 0 is the
    // horizontal bar. The position passed by reference is left as it came.
    void HandleScroll(int kind, controls::TclScrollCode code, int&) override
    {
        log.push_back("scroll " + std::to_string(kind) + " " + std::to_string(code));
        // This has to stay the last step: the handler may delete the control, and `log` and
        // `onScroll` go with it.
        if (onScroll) {
            onScroll();
        }
    }
    std::function<void()> onScroll;
    bool DragAndDropStartsAt(win::POINT) override { return startsDragAndDrop; }
    bool KeepsDragObject(gui::TDragObject*) override { return keepsDragObject; }
    void StartMouseAction(gui::TMouseButton button, int x, int y) override
    {
        // Noted before the base runs, so the point is on record whatever the base then does with
        // the press.
        actionPoints.push_back({x, y});
        TclControl::StartMouseAction(button, x, y);
    }
    void Recompute() { RecalcScrollBars(); }

    // A 16 x 16 drag image when asked for; the paintings note whether a drag image was on the screen.
    bool dragImage = false;
    std::vector<bool> paintedUnderDragImage;
    bool ShowsDragImage() override { return dragImage; }
    win::POINT DragImageExtent() override { return {16, 16}; }
    void PaintDragImage(controls::TclCanvas& canvas, const win::RECT& rect) override
    {
        canvas.FillRectColor(rect, gui::clRed);
    }

    // The colour the control paints its client with; none by default.
    gui::TColor fill = gui::clNone;

protected:
    void Paint() override
    {
        // Taken before anything is drawn, one entry for each painting. The entry is false when no
        // drag image was on the screen at that moment, so the length of the vector also tells how
        // many paintings there were.
        paintedUnderDragImage.push_back(win::DragImageShown().has_value());
        if (fill != gui::clNone) {
            // The fill covers the client before the base paints, so a pixel that still has this
            // colour afterwards shows that neither the base nor a child window such as a bar has
            // covered it.
            Canvas()->Brush()->SetColor(fill);
            Canvas()->FillRect(ClientRect());
        }
        TclControl::Paint();
    }
};

// Answers through the virtual method rather than through a field, so the answer is the same from
// the first time the base asks.
class BarlessControl : public TestControl {
public:
    using TestControl::TestControl;
    bool UsesScrollBars() override { return false; }
};

// Unlike `TestControl::dragImage`, which a test switches on for the dragged control, this answer
// is fixed. It serves for a control that is the target of a drag.
class DragImageControl : public TestControl {
public:
    using TestControl::TestControl;
    bool ShowsDragImage() override { return true; }
};

// Out of the tab order, and a click does not focus it.
class UntabbedControl : public TestControl {
public:
    // The tab stop is settled by the parts given to the constructor, so the control never has it
    // on, not even briefly, as it would if the property were changed afterwards.
    explicit UntabbedControl(classes::TComponent* owner) : TestControl(owner, {.defaultTabStop = false}) {}
};

// A drag-and-drop object that notes what happens to it and accepts as told.
class NotingDragObject : public controls::TclDragAndDropObject {
public:
    NotingDragObject(TclControl* control, std::vector<std::string>* log, bool accept)
        : TclDragAndDropObject(control), log_(log), accept_(accept)
    {
    }
    // The answer is written into `accepted` before the base is called, so the base already works
    // with it. That is how a test decides which cursor a tracked drag shows.
    void Track(win::POINT point, bool& accepted) override
    {
        accepted = accept_;
        log_->push_back("track");
        TclDragAndDropObject::Track(point, accepted);
    }
    // Tells apart the two ways a drag can end: a drop that was accepted, and a refusal, which is
    // also what a drag cancelled with Esc reports.
    void AfterFinish(bool accepted) override { log_->push_back(accepted ? "finish accepted" : "finish refused"); }

private:
    // Borrowed from whoever made the object and must outlive it, because `AfterFinish` writes to
    // it at the very end of a drag.
    std::vector<std::string>* log_;
    bool accept_;
};

// The factory's lambda captures nothing, so the log and the answer reach the new drag object
// through these two variables. `OwnDragTest` points the log at its own vector, and the teardown of
// `ControlTest` clears the pointer.
std::vector<std::string>* gDragLog = nullptr;
bool gDragAccepts = false;

class DragDropControl : public TestControl {
public:
    using TestControl::TestControl;
    controls::TclDragAndDropObjectFactory DragDropHandlerClass() override
    {
        // Both variables are read when the object is made, not while it tracks. Changing
        // `gDragAccepts` during a drag therefore has no effect on that drag, only on the next one.
        return [](TclControl* control) -> controls::TclDragAndDropObject* {
            return new NotingDragObject(control, gDragLog, gDragAccepts);
        };
    }
};

using testsupport::LibraryPopup;

// A capture object that hears when it loses the capture.
class CaptureObject : public classes::TNonRefCountedObject, public controls::IclCaptureObjectIntf {
public:
    // The class description is built once, at the first call. The builder registers the capture
    // interface there, and that is what lets `QueryInterface` find it through `GetInterface`.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("CaptureObject", &TNonRefCountedObject::StaticClass(),
                                              [](classes::TClassInfo& c) {
                                                  classes::ClassBuilder<CaptureObject>(c)
                                                      .Implements<controls::IclCaptureObjectIntf>();
                                              });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    std::int32_t QueryInterface(const classes::TGUID& iid, void** object) override
    {
        return classes::GetInterface(this, iid, object);
    }
    // No references are counted: the tests keep these objects on the stack, so a release must
    // never free them.
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    void CaptureLost() override { ++lost; }
    int lost = 0;
};

class ControlTest : public DrivenTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the driver and the clock used from here on are part
        // of it. The form has no border, so its client starts at its own corner and fills its
        // bounds.
        DrivenTest::SetUp();
        form = new gui::TForm(nullptr);
        form->SetBorderStyle(gui::bsNone);
        form->SetBounds(100, 100, 400, 300);
        control = Make<TestControl>(10, 10, 200, 150);
        form->Show();
        driver.Pump();
    }
    void TearDown() override
    {
        // The form owns the controls that `Make` creates and takes them with it, so `control` is
        // never deleted here; a test may already have deleted it. The log pointer is cleared only
        // afterwards, so a drag object that goes with its control can still write to it.
        delete form;
        gDragLog = nullptr;
        DrivenTest::TearDown();
    }
    template <class C = TestControl>
    C* Make(int left, int top, int width, int height)
    {
        // The form becomes both owner and parent, so a test need not delete what it gets. The
        // bounds are set before the parent, so the control already has its place when it arrives
        // on the visible form.
        auto* made = new C(form);
        made->SetBounds(left, top, width, height);
        made->SetParent(form);
        return made;
    }

    gui::TForm* form = nullptr;
    TestControl* control = nullptr;
};

TEST_F(ControlTest, WhoCanAllocateAHandle)
{
    auto* freeForm = new gui::TForm(nullptr);
    auto* frame = new gui::TFrame(nullptr);
    auto* orphan = new TestControl(nullptr);
    auto* onOrphan = new TestControl(nullptr);
    onOrphan->SetParent(orphan);
    auto* onFrame = new TestControl(nullptr);
    onFrame->SetParent(frame);
    auto* onWindow = new TestControl(nullptr);
    onWindow->SetParentWindow(form->Handle());
    auto* goingOnForm = Make(0, 0, 10, 10);
    // Only marks the control as being destroyed. The object itself stays valid and can still be
    // asked, which the last case in the table relies on.
    goingOnForm->Destroying();
    auto* onForm = Make(0, 0, 10, 10);
    struct Case {
        const char* name;
        gui::TWinControl* control;
        bool can;
    };
    const Case cases[] = {
        {"a control with its window", control, true},
        {"a control on a form, its window gone", onForm, true},
        {"a form of its own", freeForm, true},
        {"a frame of its own", frame, true},
        {"a control on a frame of its own", onFrame, true},
        {"a control given a parent window", onWindow, true},
        {"a control without parent", orphan, false},
        {"a control on a control without parent", onOrphan, false},
        {"a control being destroyed", goingOnForm, false},
    };
    // Both controls got a window when they were placed on the visible form. Without taking it
    // away, the answer could rest on the window that exists rather than on whether a new one could
    // be made.
    for (gui::TWinControl* windowLess : {onForm, goingOnForm}) {
        windowLess->DestroyHandle();
        ASSERT_FALSE(windowLess->HandleAllocated());
    }
    for (const Case& c : cases) {
        EXPECT_EQ(controls::clCanAllocateHandle(c.control), c.can) << c.name;
    }
    // None of these has an owner, so they are deleted by hand, each child before the parent it
    // sits on: `onFrame` before `frame`, and `onOrphan` before `orphan`.
    delete onWindow;
    delete onFrame;
    delete onOrphan;
    delete orphan;
    delete frame;
    delete freeForm;
}

TEST_F(ControlTest, DialogCodesAndBackground)
{
    // The code is a sum of the system's dialog flags: arrows 0x01, tab 0x02, all keys 0x04 and
    // characters 0x80 make 0x87. With Ctrl held the tab flag drops out and leaves 0x85, so
    // Ctrl+Tab remains for others to handle. With only the arrows wanted, 0x01 remains.
    EXPECT_EQ(control->Perform(win::WM_GETDLGCODE, 0, 0), 0x87);
    driver.KeyDown(win::VK_CONTROL);
    driver.Pump();
    EXPECT_EQ(control->Perform(win::WM_GETDLGCODE, 0, 0), 0x85) << "no tab while Ctrl is down";
    driver.KeyUp(win::VK_CONTROL);
    driver.Pump();
    control->SetWantedKeys(controls::wkArrows);
    EXPECT_EQ(control->Perform(win::WM_GETDLGCODE, 0, 0), 0x01);
    // A result other than 0 tells the system that the background needs no more erasing. The
    // message carries no device context here, so the answer cannot depend on having one.
    EXPECT_EQ(control->Perform(win::WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(ControlTest, PopupComponentsOfTheirKindsOnly)
{
    auto* popup = new LibraryPopup(form);
    control->SetPopupMenu(popup);
    EXPECT_EQ(control->PopupMenu(), popup);
    control->SetPopupMenu(new classes::TComponent(form));
    EXPECT_EQ(control->PopupMenu(), nullptr) << "another kind of component is stored as none";
    control->SetPopupMenu(popup);

    // A position of -1, -1 is how the system marks a context menu called up from the keyboard.
    // There is no pointer position to use then, and the popup appears at the corner of the client.
    control->Perform(win::WM_CONTEXTMENU, 0, win::MAKELPARAM(0xFFFF, 0xFFFF));
    const win::POINT origin = control->ClientToScreen({0, 0});
    ASSERT_EQ(popup->shownAt.size(), 1u);
    EXPECT_EQ(popup->shownAt[0], origin);

    const win::POINT outside = control->ClientToScreen({-5, 20});
    // The message packs a screen point into two 16-bit halves, so each coordinate is cut down to a
    // word before packing.
    control->Perform(win::WM_CONTEXTMENU, 0, win::MAKELPARAM(win::WORD(outside.x), win::WORD(outside.y)));
    EXPECT_EQ(popup->shownAt.size(), 1u) << "a point outside the client rect is not the control's";
    const win::POINT inside = control->ClientToScreen({30, 40});
    control->Perform(win::WM_CONTEXTMENU, 0, win::MAKELPARAM(win::WORD(inside.x), win::WORD(inside.y)));
    ASSERT_EQ(popup->shownAt.size(), 2u);
    EXPECT_EQ(popup->shownAt[1], inside);

    // The popup is deleted while the control still refers to it. The control has to drop the
    // reference, or `PopupMenu` would return a pointer to freed memory.
    delete popup;
    EXPECT_EQ(control->PopupMenu(), nullptr);
}

TEST_F(ControlTest, ShortcutOfAParentPopupIsHandled)
{
    auto* popup = new LibraryPopup(form);
    control->SetPopupMenu(popup);
    // The child has no popup of its own, so the shortcut can only be found by going up to the
    // popup of its parent.
    auto* child = new TestControl(form);
    child->SetBounds(5, 5, 50, 50);
    child->SetParent(control);
    driver.KeyDown(win::VK_CONTROL);
    driver.Pump();
    // The key message carries only the letter; that Ctrl is down comes from the keyboard state the
    // driver has set. The answer 1 means handled. Ctrl+L belongs to no item and is passed on with
    // 0.
    EXPECT_EQ(child->Perform(gui::CN_KEYDOWN, 'K', 0), 1);
    EXPECT_EQ(child->Perform(gui::CN_KEYDOWN, 'L', 0), 0);
    driver.KeyUp(win::VK_CONTROL);
    driver.Pump();
}

TEST_F(ControlTest, AClickFocusesAFocusableControl)
{
    auto* other = Make(220, 10, 100, 100);
    // The focus is first put on another control, so that finding it on `control` afterwards can
    // only be the work of the click.
    other->SetFocus();
    driver.Pump();
    ASSERT_TRUE(other->Focused());
    driver.Click(control->Handle(), win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    EXPECT_TRUE(control->Focused());
    other->SetFocusOnClick(false);
    driver.Click(other->Handle(), win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    EXPECT_TRUE(control->Focused()) << "focus on click off";
}

struct Freer {
    TclControl* victim = nullptr;
    // Deletes the control from inside the control's own event. The pointer is cleared so that the
    // test can tell that the handler really ran.
    void Down(classes::TObject*, gui::TMouseButton, gui::TShiftState, int, int)
    {
        delete victim;
        victim = nullptr;
    }
};

TEST_F(ControlTest, AControlFreedByItsMouseDownHandlerEndsThePressCleanly)
{
    Freer freer{control};
    control->OnMouseDown = gui::TMouseEvent::Of<&Freer::Down>(&freer);
    // With automatic dragging the press still has a possible drag to decide besides calling the
    // handler, and by then the control may be gone. This makes the case harder than a plain press.
    control->SetDragMode(gui::dmAutomatic);
    // Kept beforehand, since the control cannot be asked for its handle once the press has freed
    // it.
    const win::HWND hwnd = control->Handle();
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    EXPECT_EQ(freer.victim, nullptr);
    EXPECT_FALSE(win::IsWindow(hwnd));
    // The release goes to the form, because the window that took the press no longer exists. It
    // also leaves the button up for whatever follows.
    driver.MouseUp(form->Handle(), win::TestDriver::Button::Left, 30, 30);
    driver.Pump();
}

TEST_F(ControlTest, AVeryWideControlTakesItsPointsFromTheCursor)
{
    // Placed so that its point 35000 lies inside the form, where the pointer can reach it.
    auto* wide = Make(-34900, 200, 40000, 50);
    driver.Pump();
    // A mouse message holds each coordinate in 16 bits with a sign, so 35000 would arrive as 35000
    // - 65536 = -30536. The right value has to come from the position of the cursor. On the form
    // the point lies at -34900 + 35000 = 100, well within its width of 400.
    driver.MouseDown(wide->Handle(), win::TestDriver::Button::Right, 35000, 10);
    driver.Pump();
    ASSERT_FALSE(wide->actionPoints.empty());
    EXPECT_EQ(wide->actionPoints.back(), (win::POINT{35000, 10}));
    driver.MouseUp(wide->Handle(), win::TestDriver::Button::Right, 35000, 10);
    driver.Pump();
}

TEST_F(ControlTest, ReplacingTheCaptureObjectTellsTheOldOne)
{
    CaptureObject first;
    CaptureObject second;
    // Setting an object takes the mouse capture as well. Each object hears of its loss once, when
    // another takes its place or when null is set, and null also gives the capture up.
    control->SetMouseCaptureObject(&first);
    EXPECT_TRUE(control->MouseCapture());
    control->SetMouseCaptureObject(&second);
    EXPECT_EQ(first.lost, 1);
    EXPECT_EQ(second.lost, 0);
    // The capture is cleared before the test ends because both objects live on its stack, and the
    // control would otherwise keep a pointer to one of them.
    control->SetMouseCaptureObject(nullptr);
    EXPECT_EQ(second.lost, 1);
    EXPECT_FALSE(control->MouseCapture());
}

TEST_F(ControlTest, NcCalcSizePostsTheScrollBarSizeMessage)
{
    win::MSG msg{};
    // Empties the queue of messages of this kind left from the making of the window, so that the
    // one found below can only come from `WM_NCCALCSIZE`.
    while (win::PeekMessage(&msg, control->Handle(), controls::CM_CLUPDATESCROLLBARSIZES,
                            controls::CM_CLUPDATESCROLLBARSIZES, win::PM_REMOVE)) {
    }
    control->Perform(win::WM_NCCALCSIZE, 0, 0);
    EXPECT_TRUE(win::PeekMessage(&msg, control->Handle(), controls::CM_CLUPDATESCROLLBARSIZES,
                                 controls::CM_CLUPDATESCROLLBARSIZES, win::PM_REMOVE));
    // This control has neither parent nor window, so its bars were never made and the handler has
    // to cope without them.
    auto* plain = new TestControl(nullptr);
    EXPECT_NO_THROW(plain->Perform(controls::CM_CLUPDATESCROLLBARSIZES, 0, 0)) << "a control without a window";
    delete plain;
    auto* barless = Make<BarlessControl>(220, 10, 100, 100);
    barless->HandleNeeded();
    EXPECT_NO_THROW(barless->Perform(controls::CM_CLUPDATESCROLLBARSIZES, 0, 0));
    // The high word holds the wheel's movement, here one notch of 120. With no bars to look at,
    // the control must still get through the message.
    EXPECT_NO_THROW(barless->Perform(gui::CM_MOUSEWHEEL, win::MAKEWPARAM(0, 120), 0));
}

// What a descendant answers holds from the start: a control that uses no scroll bars never carries them
// nor a registration for the system's metrics, one that does has them once its window is made.
TEST_F(ControlTest, TheScrollBarsAreTheDescendantsChoiceFromTheStart)
{
    controls::TclSettingsController* settings = controls::clGetSettingsController();
    // The fixture's own control may already be registered, so the counts are compared with this
    // starting value rather than with 0.
    const int registered = settings->ControlCount();
    struct Case {
        const char* name;
        TestControl* control;
        bool bars;
    };
    const Case cases[] = {
        {"a control without bars", new BarlessControl(form), false},
        {"a control with bars", new TestControl(form), true},
    };
    // Both controls are checked before either gets a window. In a single loop, the making of the
    // first window could change the count the second check relies on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->HScrollBar(), nullptr) << "nothing before the window is made";
        EXPECT_EQ(c.control->VScrollBar(), nullptr);
        EXPECT_EQ(c.control->SizeGrip(), nullptr);
        EXPECT_EQ(settings->ControlCount(), registered);
    }
    int withBars = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.control->SetBounds(220, 10, 100, 100);
        c.control->SetParent(form);
        c.control->HandleNeeded();
        // Adds 1 only for a control with bars. The control without them comes first and leaves the
        // count at `registered`, and the one with them then raises it to `registered + 1`.
        withBars += c.bars;
        EXPECT_EQ(c.control->HScrollBar() != nullptr, c.bars);
        EXPECT_EQ(c.control->VScrollBar() != nullptr, c.bars);
        EXPECT_EQ(c.control->SizeGrip() != nullptr, c.bars);
        EXPECT_EQ(settings->ControlCount(), registered + withBars);
    }
}

TEST_F(ControlTest, AControlOutOfTheTabOrderIsNotFocusedByAClick)
{
    auto* untabbed = Make<UntabbedControl>(220, 10, 100, 100);
    EXPECT_FALSE(untabbed->TabStop());
    EXPECT_TRUE(control->TabStop());
    control->SetFocus();
    driver.Pump();
    driver.Click(untabbed->Handle(), win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    EXPECT_TRUE(control->Focused());
}

TEST_F(ControlTest, SingleBorderIsThePaintersAndNarrowsTheInnerClient)
{
    // The look is fixed first, because the width of the border is taken from the painter of the
    // current look.
    control->LookAndFeel()->SetKind(controls::lfFlat);
    EXPECT_EQ(control->CurrentBorderWidth(), 0);
    control->SetBorderStyle(1);
    EXPECT_EQ(control->CurrentBorderWidth(), controls::TclFlatLookAndFeelPainter::Class()->BorderWidth());
    const int border = control->CurrentBorderWidth();
    // The border is taken off all four sides of the 200 x 150 client. The vertical bar then sits
    // inside it: with a border of 1, for example, the inner rectangle is 1, 1, 199, 149 and the
    // bar, 16 wide, takes 183 to 199.
    EXPECT_EQ(control->InnerClientRect(), (win::RECT{border, border, 200 - border, 150 - border}));
    control->contentHeight = 1000;
    control->Recompute();
    EXPECT_EQ(control->VScrollBar()->BoundsRect(), (win::RECT{200 - border - 16, border, 200 - border, 150 - border}));
}

TEST_F(ControlTest, ALeftPressOnABarFocusesTheControl)
{
    control->contentHeight = 1000;
    control->Recompute();
    auto* other = Make(220, 10, 100, 100);
    other->SetFocus();
    driver.Pump();
    // The point 8 lies in the middle of the 16 wide bar. The bar is a window of its own and
    // receives the press, yet the focus must go to the control it belongs to.
    driver.Click(control->VScrollBar()->Handle(), win::TestDriver::Button::Left, 8, 40);
    driver.Pump();
    EXPECT_TRUE(control->Focused());
    EXPECT_FALSE(control->VScrollBar()->Focused());
}

TEST_F(ControlTest, TheLibraryCursorsAreRegistered)
{
    const char* names[] = {"CL_DRAGCOPYCURSOR",   "CL_FULLSCROLLCURSOR", "CL_HORSCROLLCURSOR",   "CL_VERSCROLLCURSOR",
                           "CL_UPSCROLLCURSOR",   "CL_RIGHTSCROLLCURSOR", "CL_DOWNSCROLLCURSOR", "CL_LEFTSCROLLCURSOR",
                           "CL_REMOVECURSOR",     "CL_VERTSIZECURSOR",   "CL_HORZSIZECURSOR",    "CL_MULTIDRAGCURSOR",
                           "CL_NODROPCURSOR",     "CL_DRAGCURSOR",       "CL_COLORPICKERCURSOR"};
    const win::HCURSOR arrow = win::LoadCursor(nullptr, win::IDC_ARROW);
    // The fifteen ids run without a gap in the order of the names, so `id - 2100` finds the name:
    // 2100 is the first and 2114 the last. Adding a cursor means extending both the table and the
    // range.
    for (int id = 2100; id <= 2114; ++id) {
        const win::HCURSOR cursor = gui::Screen()->Cursors(id);
        EXPECT_NE(cursor, nullptr) << id;
        // Being non-null is not enough, since an id that was never registered could be answered
        // with the ordinary arrow. The next check asks the program's own resources for the same
        // name.
        EXPECT_NE(cursor, arrow) << names[id - 2100];
        EXPECT_NE(win::LoadCursor(win::GetModuleHandle(nullptr), names[id - 2100]), nullptr) << names[id - 2100];
    }
    EXPECT_EQ(gui::Screen()->Cursors(controls::crclHand), win::LoadCursor(nullptr, win::IDC_HAND));
}

// A control that notes the components that attach to it.
class ParentControl : public TestControl {
public:
    using TestControl::TestControl;
    // Each entry is a sign and the component's name, "+" on attaching and "-" on leaving. Entries
    // are never taken out, so the size counts events and not the components attached at the
    // moment.
    std::vector<std::string> children;
    void AddChildComponent(classes::TComponent* child) override { children.push_back("+" + child->Name()); }
    void RemoveChildComponent(classes::TComponent* child) override { children.push_back("-" + child->Name()); }
};

TEST_F(ControlTest, ChildComponentsAttachToTheirControl)
{
    // Its own initialisation runs, before it has its control.
    struct Child : controls::TclControlChildComponent {
        using TclControlChildComponent::TclControlChildComponent;
        void Initialize() override { initializedWith = {Control()}; }
        // The optional keeps two cases apart: empty means `Initialize` never ran, while a null
        // pointer inside means it ran before the component had its control.
        std::optional<TclControl*> initializedWith;
    };
    auto* parent = Make<ParentControl>(220, 10, 100, 100);
    auto* child = controls::TclControlChildComponent::Make<Child>(parent, true);
    EXPECT_EQ(child->initializedWith, std::optional<TclControl*>(nullptr));
    // The component belongs to the parent's owner, the form, and not to the parent itself. Owner
    // and parent component are two separate links.
    EXPECT_EQ(child->Owner(), form);
    EXPECT_EQ(child->GetParentComponent(), parent);
    EXPECT_TRUE(child->HasParent());
    EXPECT_EQ(parent->children.size(), 1u);
    auto* loose = controls::TclControlChildComponent::Make(nullptr, true);
    EXPECT_FALSE(loose->HasParent());
    loose->SetParentComponent(parent);
    EXPECT_EQ(loose->Control(), parent);
    // The size grows by one with each event: attaching `child`, attaching `loose`, deleting
    // `loose` and deleting `child` bring it to 1, 2, 3 and 4.
    EXPECT_EQ(parent->children.size(), 2u);
    delete loose;
    EXPECT_EQ(parent->children.size(), 3u);
    EXPECT_EQ(parent->children.back().front(), '-');
    delete child;
    EXPECT_EQ(parent->children.size(), 4u);
}

// --- the framework drag ---

struct StartDragCount {
    int count = 0;
    int ups = 0;
    int clicks = 0;
    // Leaves the drag object it is offered untouched, so the control has to supply its own.
    void Start(classes::TObject*, gui::TDragObject*&) { ++count; }
    void Up(classes::TObject*, gui::TMouseButton, gui::TShiftState, int, int) { ++ups; }
    void Click(classes::TObject*) { ++clicks; }
};

TEST_F(ControlTest, AutomaticDragStartsOnlyOnceThePointerLeavesTheThresholdSquare)
{
    StartDragCount starts;
    control->OnStartDrag = gui::TStartDragEvent::Of<&StartDragCount::Start>(&starts);
    control->OnMouseUp = gui::TMouseEvent::Of<&StartDragCount::Up>(&starts);
    control->OnClick = classes::TNotifyEvent::Of<&StartDragCount::Click>(&starts);
    control->SetDragMode(gui::dmAutomatic);
    const win::HWND hwnd = control->Handle();
    const int threshold = gui::Mouse()->DragThreshold();

    // The move and the release are scheduled before the press, because the press may wait in a
    // message loop of its own until it is decided, and a later line of the test would come too
    // late. With a threshold of 5, for instance, this move ends at 24, still inside the square
    // around 20.
    driver.At(clock.TickCount64() + 10, [&] { driver.MouseMove(hwnd, 20 + threshold - 1, 20); });
    driver.At(clock.TickCount64() + 20, [&] { driver.MouseUp(hwnd, win::TestDriver::Button::Left, 21, 20); });
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    EXPECT_EQ(starts.count, 0);
    EXPECT_FALSE(gui::DragActive());
    EXPECT_EQ(starts.ups, 1) << "the release inside the square is the control's";
    EXPECT_EQ(starts.clicks, 1);
    EXPECT_FALSE(control->MouseButtonPressed());
    // A press that came to nothing must not leave the capture behind, or the control would go on
    // receiving the mouse.
    EXPECT_NE(win::GetCapture(), hwnd);

    // This time the move ends just beyond the threshold, at 26 if it is 5, and the drag begins
    // without waiting for the release.
    driver.At(clock.TickCount64() + 10, [&] { driver.MouseMove(hwnd, 20 + threshold + 1, 20); });
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    EXPECT_EQ(starts.count, 1);
    EXPECT_NE(gui::DragObject(), nullptr);
    EXPECT_NE(dynamic_cast<controls::TclDragControlObject*>(gui::DragObject()), nullptr);
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 40, 20);
    driver.Pump();
    EXPECT_EQ(starts.count, 1);
    EXPECT_EQ(gui::DragObject(), nullptr);
}

// The program's quit reaches the wait for a drag: it ends the wait as no drag and stays queued for the
// program's own loop.
TEST_F(ControlTest, AQuitWhileWaitingForADragEndsTheWaitAndStaysQueued)
{
    win::PostQuitMessage(7);
    EXPECT_EQ(controls::clRunDragDetectLoop(control->Handle()), 2);
    win::MSG msg{};
    bool quit = false;
    // Other messages may stand before the quit and are passed over. Taking the quit out also keeps
    // it from ending a loop that runs later. The exit code 7 shows that it is the same quit and
    // that it was not altered on the way.
    while (!quit && win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        quit = msg.message == win::WM_QUIT;
    }
    ASSERT_TRUE(quit);
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ControlTest, TheDragImageIsHiddenWhileALibraryControlPaints)
{
    control->SetDragMode(gui::dmAutomatic);
    control->dragImage = true;
    // A control that shows a drag image shows another's passing over it.
    auto* target = Make<DragImageControl>(220, 10, 100, 100);
    const win::HWND hwnd = control->Handle();
    driver.At(clock.TickCount64() + 10, [&] { driver.MouseMove(hwnd, 60, 20); });
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    ASSERT_NE(gui::DragObject(), nullptr);
    ASSERT_NE(control->GetDragImages(), nullptr);
    EXPECT_EQ(control->GetDragImages()->Count(), 1);
    driver.MouseMove(target->Handle(), 30, 30);
    driver.Pump();
    ASSERT_TRUE(win::DragImageShown().has_value());
    // Drops the notes of paintings made before the drag, so the comparison below covers only the
    // repaint that follows.
    target->paintedUnderDragImage.clear();
    target->Repaint();
    // The vector must hold exactly one false: the control painted once, and the image was off the
    // screen while it did. Painting beneath a visible drag image would leave traces of it behind.
    EXPECT_EQ(target->paintedUnderDragImage, (std::vector<bool>{false}));
    EXPECT_TRUE(win::DragImageShown().has_value()) << "shown again after the painting";
    driver.MouseUp(target->Handle(), win::TestDriver::Button::Left, 30, 30);
    driver.Pump();
    EXPECT_FALSE(win::DragImageShown().has_value());
}

struct EndDragLog {
    std::vector<classes::TObject*> targets;
    void End(classes::TObject*, classes::TObject* target, int, int) { targets.push_back(target); }
};

TEST_F(ControlTest, RefusedDragObjectCancelsTheDrag)
{
    // The control now refuses the object of any framework drag, however the drag is started.
    control->keepsDragObject = false;
    EndDragLog ends;
    control->OnEndDrag = gui::TEndDragEvent::Of<&EndDragLog::End>(&ends);
    const win::HWND hwnd = control->Handle();
    // Dragged by the mouse in automatic mode.
    control->SetDragMode(gui::dmAutomatic);
    driver.At(clock.TickCount64() + 10, [&] { driver.MouseMove(hwnd, 60, 20); });
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    EXPECT_EQ(gui::DragObject(), nullptr);
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 60, 20);
    driver.Pump();
    // Started by the program, at once or after the threshold.
    control->SetDragMode(gui::dmManual);
    // An immediate start and one that waits for a threshold of 5 may take different ways through
    // the control. Each must leave no drag object, no dragging state and no mouse capture.
    for (const bool immediate : {true, false}) {
        control->BeginDrag(immediate, 5);
        EXPECT_EQ(gui::DragObject(), nullptr) << immediate;
        EXPECT_FALSE(control->Dragging()) << immediate;
        EXPECT_EQ(win::GetCapture(), nullptr) << immediate;
    }
    EXPECT_TRUE(ends.targets.empty()) << "a drag that never started does not end";
}

TEST_F(ControlTest, CopyCursorOverAnAcceptingTargetAndTheDragEndsWithItsControl)
{
    control->SetDragMode(gui::dmAutomatic);
    EndDragLog ends;
    control->OnEndDrag = gui::TEndDragEvent::Of<&EndDragLog::End>(&ends);
    auto* target = Make(220, 10, 100, 100);
    struct Accept {
        void Over(classes::TObject*, classes::TObject*, int, int, gui::TDragState, bool& accept) { accept = true; }
    } accepting;
    target->OnDragOver = gui::TDragOverEvent::Of<&Accept::Over>(&accepting);
    const win::HWND hwnd = control->Handle();
    driver.At(clock.TickCount64() + 10, [&] { driver.MouseMove(hwnd, 60, 20); });
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    ASSERT_NE(gui::DragObject(), nullptr);
    // Ctrl is held before the pointer moves over the target, since the move is what asks the
    // target and picks the cursor. For the same reason a small move follows the release of Ctrl,
    // from 30 to 32, before the ordinary drag cursor is expected.
    driver.KeyDown(win::VK_CONTROL);
    driver.MouseMove(target->Handle(), 30, 30);
    driver.Pump();
    EXPECT_EQ(win::GetCursor(), gui::Screen()->Cursors(controls::crclDragCopy));
    EXPECT_EQ(controls::clCurrentDragObject(), gui::DragObject());
    driver.KeyUp(win::VK_CONTROL);
    driver.MouseMove(target->Handle(), 32, 30);
    driver.Pump();
    EXPECT_EQ(win::GetCursor(), gui::Screen()->Cursors(gui::crDrag));


    // The source of the drag is deleted while the drag is running. Both the framework's drag
    // object and the library's view of it must be gone, as they would otherwise refer to a freed
    // control.
    delete control;
    control = nullptr;
    EXPECT_EQ(gui::DragObject(), nullptr) << "the drag ended with its control";
    EXPECT_EQ(controls::clCurrentDragObject(), nullptr);
    driver.MouseUp(target->Handle(), win::TestDriver::Button::Left, 32, 30);
    driver.Pump();
}

// --- own drag-and-drop ---

class OwnDragTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Set before any press, because the drag objects made by the factory write to this log
        // without checking it.
        gDragLog = &dragLog;
        dragControl = Make<DragDropControl>(220, 10, 150, 150);
        driver.Pump();
    }
    std::vector<std::string> dragLog;
    DragDropControl* dragControl = nullptr;
};

TEST_F(OwnDragTest, WithoutAStartingPointNoPressStartsIt)
{
    const win::HWND hwnd = dragControl->Handle();
    // `startsDragAndDrop` is still false, so no point counts as a start. Even a move of 60 pixels
    // makes no drag object, and the log stays empty.
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 20, 20);
    driver.MouseMove(hwnd, 80, 80);
    driver.Pump();
    EXPECT_EQ(dragControl->DragAndDropState(), controls::ddsNone);
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 80, 80);
    driver.Pump();
    EXPECT_TRUE(dragLog.empty());
}

TEST_F(OwnDragTest, ReleaseInsideTheThresholdEndsStartingWithoutFinish)
{
    dragControl->startsDragAndDrop = true;
    const win::HWND hwnd = dragControl->Handle();
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    // A press at a starting point brings only the state in between. Tracking waits for the
    // threshold, and a move of one pixel does not reach it, so the release falls back to none with
    // neither a track nor a finish noted.
    EXPECT_EQ(dragControl->DragAndDropState(), controls::ddsStarting);
    driver.MouseMove(hwnd, 21, 21);
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 21, 21);
    driver.Pump();
    EXPECT_EQ(dragControl->DragAndDropState(), controls::ddsNone);
    EXPECT_TRUE(dragLog.empty());
}

TEST_F(OwnDragTest, TrackingShowsTheCursorOfTheAnswerAndEscRestoresTheScreenCursor)
{
    dragControl->startsDragAndDrop = true;
    // A cursor other than the default is set, so that its return after the drag differs from a
    // mere reset to the default.
    gui::Screen()->SetCursor(gui::crHourGlass);
    const win::HWND hwnd = dragControl->Handle();
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 20, 20);
    driver.MouseMove(hwnd, 60, 60);
    driver.Pump();
    EXPECT_EQ(dragControl->DragAndDropState(), controls::ddsInProcess);
    // `gDragAccepts` is false here, so the tracked object refuses the point and the screen shows
    // the cursor for no drop.
    EXPECT_EQ(gui::Screen()->Cursor(), gui::crNoDrop);

    dragControl->SetFocus();
    driver.Pump();
    EXPECT_EQ(dragControl->Perform(gui::CN_KEYDOWN, 'A', 0), 1) << "other keys are swallowed";
    EXPECT_EQ(dragControl->DragAndDropState(), controls::ddsInProcess);
    driver.PressKey(win::VK_ESCAPE);
    driver.Pump();
    EXPECT_EQ(dragControl->DragAndDropState(), controls::ddsNone);
    EXPECT_EQ(gui::Screen()->Cursor(), gui::crHourGlass);
    EXPECT_EQ(dragLog.back(), "finish refused");
    // Esc ended the drag while the button was still down. The release belongs to that finished
    // press and is sent before a new one begins.
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 60, 60);
    driver.Pump();

    // Has to be set before the next press, because the new drag object copies the answer when it
    // is made.
    gDragAccepts = true;
    dragLog.clear();
    driver.AdvanceBy(1000);  // not a double click
    driver.MouseDown(hwnd, win::TestDriver::Button::Left, 20, 20);
    driver.MouseMove(hwnd, 70, 70);
    driver.Pump();
    EXPECT_EQ(gui::Screen()->Cursor(), gui::crDrag);
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 70, 70);
    driver.Pump();
    ASSERT_FALSE(dragLog.empty());
    EXPECT_EQ(dragLog.back(), "finish accepted");
    gDragAccepts = false;
    gui::Screen()->SetCursor(gui::crDefault);
}

// --- scroll bars ---

// Content known before the control's bars are made shows them as they come with its window: at its
// first showing, and when a window made again brings bars the control did not use before.
TEST_F(ControlTest, AControlsContentShowsItsBarWhenItsWindowIsMade)
{
    struct Switched : TestControl {
        using TestControl::TestControl;
        bool UsesScrollBars() override { return uses; }
        // Read again whenever the window is made, so changing it takes effect only with the next
        // `RecreateWnd`.
        bool uses = true;
    };
    auto* fresh = new Switched(form);
    fresh->fill = gui::clRed;
    fresh->contentHeight = 1000;
    fresh->SetBounds(220, 10, 150, 150);
    // The bar is 16 wide in a client of 150, so it starts at 134 and covers the full height, there
    // being no horizontal bar. The pixel at 60 lies in the content and must be red. The one at
    // 142, the middle of the bar, must not be, which proves that the bar is really drawn and not
    // merely marked as visible.
    const auto barShows = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_NE(fresh->VScrollBar(), nullptr);
        EXPECT_TRUE(win::IsWindowVisible(fresh->VScrollBar()->Handle()));
        EXPECT_EQ(fresh->VScrollBar()->BoundsRect(), (win::RECT{134, 0, 150, 150}));
        fresh->Repaint();
        EXPECT_EQ(win::TestDriver::PixelAt(fresh->Handle(), 60, 75), gui::ColorToRGB(gui::clRed));
        EXPECT_NE(win::TestDriver::PixelAt(fresh->Handle(), 142, 75), gui::ColorToRGB(gui::clRed)) << "the bar there";
    };
    fresh->SetParent(form);
    driver.Pump();
    barShows("first showing");

    fresh->uses = false;
    // Making the window again without bars must drop the ones it had, so that the second change
    // brings truly new bars, which have to learn of the content afresh.
    fresh->RecreateWnd();
    driver.Pump();
    ASSERT_EQ(fresh->VScrollBar(), nullptr);
    fresh->uses = true;
    fresh->RecreateWnd();
    driver.Pump();
    barShows("window made again with bars");
}

// A control without bars of its own has no place for them.
TEST_F(ControlTest, AControlWithoutBarsHasNoPlaceForThem)
{
    // The using declarations make the methods that place the bars callable from the test.
    struct Places : BarlessControl {
        using BarlessControl::BarlessControl;
        using BarlessControl::HScrollBarBounds;
        using BarlessControl::SizeGripBounds;
        using BarlessControl::VScrollBarBounds;
    };
    auto* barless = Make<Places>(220, 10, 100, 100);
    barless->HandleNeeded();
    ASSERT_EQ(barless->HScrollBar(), nullptr);
    EXPECT_EQ(barless->HScrollBarBounds(), win::RECT{});
    EXPECT_EQ(barless->VScrollBarBounds(), win::RECT{});
    EXPECT_EQ(barless->SizeGripBounds(), win::RECT{});
}

TEST_F(ControlTest, ContentThatFitsExactlyHidesOrDisablesTheBar)
{
    // As wide as the client beside the vertical bar.
    control->contentWidth = 200 - 16;
    control->contentHeight = 400;
    control->Recompute();
    EXPECT_FALSE(control->HScrollBar()->Visible()) << "fits exactly and may hide";
    EXPECT_TRUE(control->VScrollBar()->Visible());
    EXPECT_FALSE(control->SizeGrip()->Visible());

    // The same fit, but the bar may no longer hide, so it stays in place and is disabled.
    control->allowHide = false;
    control->Recompute();
    EXPECT_TRUE(control->HScrollBar()->Visible());
    EXPECT_FALSE(control->HScrollBar()->Enabled());
}

TEST_F(ControlTest, AControlSmallerThanItsBarsKeepsThemConsistent)
{
    control->contentWidth = 1000;
    control->contentHeight = 1000;
    // The control becomes 10 x 8, smaller than a bar of 16. The width beside the vertical bar
    // would be 10 - 16 = -6, and the page must be held at 0. The vertical page must likewise stay
    // within the number of positions, which is max - min + 1.
    EXPECT_NO_THROW(control->SetBounds(10, 10, 10, 8));
    control->Recompute();
    EXPECT_TRUE(control->HScrollBar()->Visible());
    EXPECT_EQ(control->HScrollBar()->PageSize(), 0);
    EXPECT_LE(control->VScrollBar()->PageSize(), control->VScrollBar()->Max() - control->VScrollBar()->Min() + 1);
}

TEST_F(ControlTest, GripShowsExactlyWithBothBars)
{
    control->contentWidth = 1000;
    control->contentHeight = 1000;
    control->Recompute();
    ASSERT_TRUE(control->HScrollBar()->Visible());
    ASSERT_TRUE(control->VScrollBar()->Visible());
    EXPECT_TRUE(control->SizeGrip()->Visible());
    // With both bars showing, each gives up 16 at its end: 200 - 16 = 184 across and 150 - 16 =
    // 134 down. The square that is left in the corner goes to the grip.
    EXPECT_EQ(control->HScrollBar()->BoundsRect(), (win::RECT{0, 134, 184, 150}));
    EXPECT_EQ(control->VScrollBar()->BoundsRect(), (win::RECT{184, 0, 200, 134}));
    EXPECT_EQ(control->SizeGrip()->BoundsRect(), (win::RECT{184, 134, 200, 150}));
    control->contentHeight = 10;
    control->Recompute();
    EXPECT_FALSE(control->VScrollBar()->Visible());
    EXPECT_FALSE(control->SizeGrip()->Visible());
    // Once the vertical bar has gone, the horizontal one takes over the corner and runs the full
    // 200.
    EXPECT_EQ(control->HScrollBar()->BoundsRect(), (win::RECT{0, 134, 200, 150}));
}

TEST_F(ControlTest, NestedRecomputationBackAtTheStartShowsTheDifferingBarDisabled)
{
    // The horizontal bar is needed exactly while it is hidden: each layout would flip it.
    control->contentHeight = 10;
    control->onCompute = [&] {
        // While the bar is hidden the range is 0 to 999 against a page of 100, so it is needed.
        // Once it shows, the range is 0 to 9, which fits, so it may hide. Each answer undoes the
        // one before, and the control must break the circle itself; it settles on showing the bar
        // disabled.
        const int max = control->HScrollBar()->Visible() ? 9 : 999;
        control->SetScrollBarInfo(controls::clHorzBar, 0, max, 1, 100, 0, true, true);
    };
    control->Recompute();
    EXPECT_TRUE(control->HScrollBar()->Visible());
    EXPECT_FALSE(control->HScrollBar()->Enabled()) << "shown disabled, not hidden";
    EXPECT_FALSE(control->VScrollBar()->Visible());
}

TEST_F(ControlTest, WheelScrollsThreeLinesPerNotchWhenAVerticalBarShows)
{
    control->contentHeight = 1000;
    control->Recompute();
    ASSERT_TRUE(control->VScrollBar()->Visible());
    driver.Wheel(control->Handle(), 120, 20, 20);
    driver.Pump();
    // One notch of 120 gives three separate single-line scrolls, not one scroll of three lines.
    // Turning away from the user scrolls up, code 0, and turning back scrolls down, code 1.
    EXPECT_EQ(control->log, (std::vector<std::string>(3, "scroll 1 0")));
    control->log.clear();
    driver.Wheel(control->Handle(), -120, 20, 20);
    driver.Pump();
    EXPECT_EQ(control->log, (std::vector<std::string>(3, "scroll 1 1")));

    control->log.clear();
    control->contentHeight = 10;
    control->Recompute();
    // The answer 0 leaves the wheel free for someone else, such as a parent that can scroll.
    EXPECT_EQ(control->Perform(gui::CM_MOUSEWHEEL, win::MAKEWPARAM(0, 120), 0), 0) << "no bar: not handled";
    EXPECT_TRUE(control->log.empty());
}

TEST_F(ControlTest, NonClientMetricsChangeResizesEveryControlsBars)
{
    auto* second = Make(220, 10, 150, 150);
    second->contentHeight = 1000;
    second->Recompute();
    win::NONCLIENTMETRICS metrics;
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    metrics.iScrollWidth = 20;
    metrics.iScrollHeight = 20;
    // The flag sends the change round to the windows, and that is what makes the controls read the
    // new sizes.
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, win::SPIF_SENDCHANGE));
    driver.Pump();
    // The first control has no content and shows no bars, yet its bars must take the new size too,
    // so that they are right when they appear later.
    for (TestControl* c : {control, second}) {
        EXPECT_EQ(c->HScrollBar()->Height(), 20);
        EXPECT_EQ(c->VScrollBar()->Width(), 20);
    }
    // The bar stays against the right edge as it widens: 150 - 20 = 130.
    EXPECT_EQ(second->VScrollBar()->BoundsRect(), (win::RECT{130, 0, 150, 150}));
}

// --- the middle-button mode ---

class MiddleButtonTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The anchor's window class comes with the standard controls; a stand-in serves where it is missing.
        win::WNDCLASS existing;
        if (!win::GetClassInfo(nullptr, "STATIC", &existing)) {
            win::WNDCLASS cls;
            cls.lpfnWndProc = win::DefWindowProc;
            cls.lpszClassName = "STATIC";
            win::RegisterClass(&cls);
        }
    }
    // Press the middle button at the control's centre; the anchor is there.
    win::POINT Anchor() const { return control->ClientToScreen({100, 75}); }
    // Counts the entries that match exactly, so a bar kind or a code that differs is not included.
    int Scrolls(const char* entry) const
    {
        return int(std::count(control->log.begin(), control->log.end(), std::string(entry)));
    }
};

TEST_F(MiddleButtonTest, SpeedGrowsWithTheDistanceAndALeftPressEndsTheMode)
{
    control->contentWidth = 1000;
    control->contentHeight = 1000;
    control->Recompute();
    const win::HWND hwnd = control->Handle();
    std::uint64_t t = clock.TickCount64();
    // What a scheduled step saw while the mode was running. The checks come after `Pump`, when the
    // anchor window and the cursor of that moment are gone.
    struct Seen {
        win::HWND anchorWindow = nullptr;
        bool elliptic = false;
        win::HCURSOR cursor = nullptr;
        int downs = 0;
        bool scrolling = false;
    };
    Seen atRelease, downSlow, downFast, inZone;
    // All steps are laid out on the clock before the press. This one lets the middle button go at
    // the very spot of the press, inside the neutral zone, and the mode goes on without the
    // button.
    driver.At(t + 5, [&] { driver.MouseUp(hwnd, win::TestDriver::Button::Middle, 100, 75); });
    driver.At(t + 10, [&] {
        atRelease.anchorWindow = win::TestDriver::Find("STATIC");
        atRelease.scrolling = control->ScrollingContent();
        win::HRGN region = win::CreateRectRgn(0, 0, 0, 0);
        // `GetWindowRgn` copies into a region that must already exist, and that copy is the test's
        // to delete. The centre 16, 16 and the middle of the top edge 16, 0 lie inside, while the
        // corners 0, 0 and 31, 31 lie outside: an ellipse in a 32 x 32 square.
        atRelease.elliptic = win::GetWindowRgn(atRelease.anchorWindow, region) != win::ERROR &&
                             win::PtInRegion(region, 16, 16) && win::PtInRegion(region, 16, 0) &&
                             !win::PtInRegion(region, 0, 0) && !win::PtInRegion(region, 31, 31);
        win::DeleteObject(region);
        driver.MouseMove(hwnd, 100, 75 + 31);
    });
    driver.At(t + 15, [&] { downSlow.cursor = win::GetCursor(); });
    // The pointer has rested 31 below the anchor for 360 ms. At one line every 180 ms that makes
    // two lines. It then moves on to 116 below.
    driver.At(t + 10 + 360, [&] {
        downSlow.downs = Scrolls("scroll 1 1");
        driver.MouseMove(hwnd, 100, 75 + 116);
    });
    // Another 200 ms at one line every 20 ms make ten. The lines of the slow stretch are taken
    // off, as the log keeps growing. The pointer then returns to within 5 of the anchor, into the
    // neutral zone.
    driver.At(t + 10 + 360 + 200, [&] {
        downFast.downs = Scrolls("scroll 1 1") - downSlow.downs;
        driver.MouseMove(hwnd, 105, 80);
    });
    driver.At(t + 10 + 360 + 205, [&] { inZone.cursor = win::GetCursor(); });
    // After 400 ms in the neutral zone no line may have been added to the earlier ones. The left
    // press then ends the mode, and without it the mode would have nothing to stop it.
    driver.At(t + 10 + 360 + 200 + 400, [&] {
        inZone.downs = Scrolls("scroll 1 1") - downSlow.downs - downFast.downs;
        driver.MouseDown(hwnd, win::TestDriver::Button::Left, 105, 80);
    });
    // What of the mouse reaches the control while the mode runs.
    struct Heard {
        int leftPresses = 0;
        int middleReleases = 0;
        int moves = 0;
        void Down(classes::TObject*, gui::TMouseButton button, gui::TShiftState, int, int)
        {
            leftPresses += button == gui::mbLeft;
        }
        void Up(classes::TObject*, gui::TMouseButton button, gui::TShiftState, int, int)
        {
            middleReleases += button == gui::mbMiddle;
        }
        void Move(classes::TObject*, gui::TShiftState, int, int) { ++moves; }
    } heard;
    control->OnMouseDown = gui::TMouseEvent::Of<&Heard::Down>(&heard);
    control->OnMouseUp = gui::TMouseEvent::Of<&Heard::Up>(&heard);
    control->OnMouseMove = gui::TMouseMoveEvent::Of<&Heard::Move>(&heard);
    driver.MouseDown(hwnd, win::TestDriver::Button::Middle, 100, 75);
    driver.Pump();

    EXPECT_NE(atRelease.anchorWindow, nullptr);
    EXPECT_TRUE(atRelease.elliptic) << "the anchor window is shaped by an ellipse";
    EXPECT_TRUE(atRelease.scrolling) << "a click inside the neutral zone keeps the mode on";
    EXPECT_EQ(downSlow.cursor, gui::Screen()->Cursors(controls::crclDownScroll));
    EXPECT_EQ(downSlow.downs, 2) << "speed 4: a line every 180 ms";
    EXPECT_EQ(downFast.downs, 10) << "speed 12: a line every 20 ms";
    EXPECT_EQ(inZone.downs, 0);
    EXPECT_EQ(inZone.cursor, gui::Screen()->Cursors(controls::crclFullScroll));
    EXPECT_EQ(heard.leftPresses, 0) << "the press that ends the mode does not reach the control";
    EXPECT_EQ(heard.middleReleases, 1) << "the release inside the neutral zone does";
    // The three are the moves to 31 and to 116 below the anchor and the one back to 105, 80.
    EXPECT_EQ(heard.moves, 3) << "and so do the moves";
    EXPECT_FALSE(control->ScrollingContent());
    EXPECT_EQ(win::TestDriver::Find("STATIC"), nullptr);
    EXPECT_NE(win::GetCapture(), hwnd);
    driver.MouseUp(hwnd, win::TestDriver::Button::Left, 105, 80);
    driver.Pump();
}

TEST_F(MiddleButtonTest, AControlFreedWhileScrollingEndsTheMode)
{
    control->contentHeight = 1000;
    control->Recompute();
    const win::HWND hwnd = control->Handle();
    control->onScroll = [&] {
        // The handler goes with the control: nothing of it is touched after the delete.
        TestControl* victim = control;
        // Cleared before the delete, since `control` is reached through the captured `this`, which
        // lives in the very function object the delete destroys. `victim` is a local and remains
        // valid.
        control = nullptr;
        delete victim;
    };
    // At 116 below the anchor the lines come quickly, so the handler runs soon and frees the
    // control in the middle of the mode.
    driver.At(clock.TickCount64() + 10, [&] { driver.MouseMove(hwnd, 100, 75 + 116); });
    driver.MouseDown(hwnd, win::TestDriver::Button::Middle, 100, 75);
    driver.Pump();
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(win::TestDriver::Find("STATIC"), nullptr);
    EXPECT_EQ(win::GetCapture(), nullptr);
}

TEST_F(MiddleButtonTest, WithoutAHorizontalBarOnlyVerticalDistanceCounts)
{
    control->contentWidth = 10;
    control->contentHeight = 1000;
    control->Recompute();
    ASSERT_FALSE(control->HScrollBar()->Visible());
    const win::HWND hwnd = control->Handle();
    const std::uint64_t t = clock.TickCount64();
    // Starts at -1, so that the 0 expected below can only come from the scheduled step having run.
    int sideways = -1;
    // The pointer goes 200 to the side but only 10 down. With no horizontal bar the 200 must not
    // count, and 10 lies within the neutral zone, so nothing scrolls before the move at 400 ms
    // takes it 31 down.
    driver.At(t + 10, [&] { driver.MouseMove(hwnd, 100 + 200, 75 + 10); });
    driver.At(t + 400, [&] {
        sideways = int(control->log.size());
        driver.MouseMove(hwnd, 100 + 200, 75 + 31);
    });
    // Esc is the other way out of the mode, besides a press of a button, and here it is what lets
    // `Pump` come to an end.
    driver.At(t + 800, [&] { driver.KeyDown(win::VK_ESCAPE); });
    driver.MouseDown(hwnd, win::TestDriver::Button::Middle, 100, 75);
    driver.Pump();
    EXPECT_EQ(sideways, 0);
    EXPECT_GT(Scrolls("scroll 1 1"), 0);
    EXPECT_EQ(Scrolls("scroll 0 1"), 0);
    driver.KeyUp(win::VK_ESCAPE);
    driver.MouseUp(hwnd, win::TestDriver::Button::Middle, 100, 75);
    driver.Pump();
}

}  // namespace
}  // namespace controlstest

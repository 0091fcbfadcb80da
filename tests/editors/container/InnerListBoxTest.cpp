// The list box inside a container: incremental search by typed characters and pauses, Tab handed to the
// container, the drawn scroll bars over the native ones, and the wheel, menu and drags of a list shown
// apart from its container (a drop-down's list) handed to that container.

#include "tests/editors/EditorsFixture.h"

#include "editors/container/clInnerListBox.h"
#include "tests/platform/gui/core/TestControls.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Drag.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/ScrollBar.h"
#include "platform/win/Window.h"
#include "platform/wintypes/ControlMessages.h"

#include <string>
#include <vector>

namespace editorstest {
namespace {

using editors::TclCustomInnerListBox;

// Sets up the usual arrangement, with the list as a child of the container and each knowing the
// other. Parent, container and inner control are separate links: ListApartTest sets the container
// link alone and keeps the form as the parent, which is what makes a list shown apart.
class TListContainer : public editors::TclContainer {
public:
    explicit TListContainer(classes::TComponent* owner) : TclContainer(owner)
    {
        list = new TclCustomInnerListBox(this);
        list->SetParent(this);
        list->SetContainer(this);
        SetInnerControl(list);
    }

    TclCustomInnerListBox* list;
};

// Counts clicks, the keys that reach the container and the list box, and the Tabs the form's dialog
// navigation is offered.
struct InputLog {
    gui::TControl* form = nullptr;
    // The form's own window procedure, kept so that FormMessage can pass messages on and TearDown
    // can put it back.
    gui::TWndMethod formProc;
    int dialogTabs = 0;
    // Stands in front of the form's window procedure. It counts a Tab offered to the dialog
    // navigation, by adding the condition as 0 or 1, and passes each message on, so the form
    // behaves as it would without the log.
    void FormMessage(win::TMessage& message)
    {
        dialogTabs += message.Msg == gui::CM_DIALOGKEY && message.WParam == win::VK_TAB;
        formProc(message);
    }
    int clicks = 0;
    std::vector<win::WORD> containerKeys;
    std::string listChars;
    void Click(classes::TObject*) { ++clicks; }
    // Notes the key and leaves it unchanged, so the container still acts on it after the handler;
    // the Tab test relies on that to see the focus move.
    void ContainerKey(classes::TObject*, win::WORD& key, gui::TShiftState) { containerKeys.push_back(key); }
    void ListChar(classes::TObject*, char& key) { listChars += key; }
};

class InnerListBoxTest : public EditorsTest {
protected:
    // Puts the form's procedure back before the base class tears down, so that messages from then
    // on no longer pass through the log.
    void TearDown() override
    {
        form->WindowProc = log.formProc;
        EditorsTest::TearDown();
    }
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(400, 420);
        container = new TListContainer(form);
        container->SetParent(form);
        // Room for 20 rows of 16 pixels and 4 pixels more: four items need no scroll bar, fifty
        // do.
        container->SetBounds(10, 10, 150, 20 * 16 + 4);
        next = new gui::TEdit(form);
        next->SetParent(form);
        next->SetBounds(200, 10, 100, 21);
        list()->OnClick = classes::TNotifyEvent::Of<&InputLog::Click>(&log);
        list()->OnKeyPress = gui::TKeyPressEvent::Of<&InputLog::ListChar>(&log);
        container->OnKeyDown = gui::TKeyEvent::Of<&InputLog::ContainerKey>(&log);
        log.form = form;
        // Saved before it is replaced in the next line; the other way round FormMessage would pass
        // each message to itself without end.
        log.formProc = form->WindowProc;
        form->WindowProc = gui::TWndMethod::Of<&InputLog::FormMessage>(&log);
        // Chosen for the search: \"ab\" fits two items, of which abc at index 1 comes first, and
        // \"b\" alone fits bcd at index 3.
        Fill({"aaa", "abc", "abd", "bcd"});
        list()->SetFocus();
        driver.Pump();
    }
    TclCustomInnerListBox* list() const { return container->list; }
    // Replaces the items and pumps, so that what the change has put in the queue is done before
    // the caller looks at the list or its bars.
    void Fill(const std::vector<std::string>& items)
    {
        list()->Items()->Clear();
        for (const std::string& item : items) {
            list()->Items()->Add(item);
        }
        driver.Pump();
    }
    // Rows wider and more than the list shows, so that both bars are there.
    void FillBeyondBothBars()
    {
        std::vector<std::string> many;
        for (int i = 0; i < 50; ++i) {
            many.push_back(std::string(60, 'w') + std::to_string(i));
        }
        Fill(many);
        // A list box does not measure its items for scrolling; the horizontal bar depends on the
        // extent it is told. 2000 is far more than the 150 pixels of the container, whatever the
        // font.
        win::SendMessage(list()->Handle(), win::LB_SETHORIZONTALEXTENT, 2000, 0);
        driver.Pump();
    }
    // The clock moves on before the character is typed, so after is the gap since the previous
    // input, which decides whether the search goes on or starts anew.
    void Type(char ch, std::uint64_t after)
    {
        driver.AdvanceBy(after);
        driver.TypeChar(ch);
        driver.Pump();
    }

    TListContainer* container = nullptr;
    gui::TEdit* next = nullptr;
    InputLog log;
};

TEST_F(InnerListBoxTest, TypedCharactersSearchUntilAPauseAndBackspaceToNothingSelectsTheFirst)
{
    // A gap of 100 continues the search and one of 600 ends it, so \"a\", \"b\" gives \"ab\", and
    // the next \"b\" stands alone instead of making \"abb\".
    Type('a', 0);
    Type('b', 100);
    EXPECT_EQ(list()->ItemIndex(), 1) << "\"ab\" finds abc";
    EXPECT_EQ(list()->SearchText(), "ab");
    Type('b', 600);
    EXPECT_EQ(list()->ItemIndex(), 3) << "after the pause \"b\" starts anew: bcd";
    EXPECT_EQ(list()->SearchText(), "b");
    const int clicks = log.clicks;
    // Still within the pause, so Backspace shortens \"b\" to nothing instead of starting a new
    // search. The first item is then selected, and this counts as a click.
    driver.AdvanceBy(100);
    driver.PressKey(win::VK_BACK);
    driver.Pump();
    EXPECT_EQ(list()->SearchText(), "");
    EXPECT_EQ(list()->ItemIndex(), 0);
    EXPECT_GT(log.clicks, clicks);
}

// After a pause Esc and Enter search nothing: the item chosen stays, no click, the search text is kept.
TEST_F(InnerListBoxTest, EscAndEnterAfterAPauseKeepTheItemAndClickNothing)
{
    for (const char key : {'\x1B', '\r'}) {
        SCOPED_TRACE(key == '\r' ? "Enter" : "Esc");
        // The gap of 600 starts a new search in each round, so the text is \"b\" and bcd is
        // selected whatever the round before left behind.
        Type('b', 600);
        ASSERT_EQ(list()->ItemIndex(), 3);
        // Taken after the \"b\", whose own selection may have clicked, so that just the clicks of
        // Esc or Enter are compared.
        const int clicks = log.clicks;
        Type(key, 600);
        EXPECT_EQ(list()->ItemIndex(), 3);
        EXPECT_EQ(log.clicks, clicks);
        EXPECT_EQ(list()->SearchText(), "b");
    }
}

TEST_F(InnerListBoxTest, TabGoesToTheContainerAndCtrlTabToTheDialogNavigation)
{
    // With DLGC_WANTTAB the list claims the Tab key, so it arrives as an ordinary key and can be
    // handed to the container instead of going to the form's dialog navigation.
    EXPECT_TRUE(win::SendMessage(list()->Handle(), win::WM_GETDLGCODE, 0, 0) & win::DLGC_WANTTAB);
    driver.PressKey(win::VK_TAB);
    driver.Pump();
    EXPECT_EQ(log.containerKeys, (std::vector<win::WORD>{win::VK_TAB}));
    EXPECT_EQ(log.listChars.find('\t'), std::string::npos);
    EXPECT_EQ(log.dialogTabs, 0) << "no further than the container";
    EXPECT_EQ(win::GetFocus(), next->Handle()) << "the container moved on";

    list()->SetFocus();
    driver.Pump();
    log.containerKeys.clear();
    driver.KeyDown(win::VK_CONTROL);
    driver.Pump();
    // The answer depends on Ctrl being down at the moment of asking. Without the claim, Ctrl+Tab
    // goes on to the dialog navigation, which the count below confirms.
    EXPECT_FALSE(win::SendMessage(list()->Handle(), win::WM_GETDLGCODE, 0, 0) & win::DLGC_WANTTAB);
    driver.PressKey(win::VK_TAB);
    driver.KeyUp(win::VK_CONTROL);
    driver.Pump();
    EXPECT_EQ(log.dialogTabs, 1) << "the form's dialog navigation was offered Ctrl+Tab";
    EXPECT_EQ(win::GetFocus(), list()->Handle()) << "which keeps Ctrl+Tab for pages: nothing moved";
}

TEST_F(InnerListBoxTest, TheDrawnVerticalBarFollowsTheNativeOne)
{
    ASSERT_NE(list()->VScrollBar(), nullptr);
    EXPECT_FALSE(list()->VScrollBar()->Visible()) << "4 items in 20 rows";
    std::vector<std::string> many;
    for (int i = 0; i < 50; ++i) {
        many.push_back("item " + std::to_string(i));
    }
    Fill(many);
    // A list box scrolls by items, so a top index of 7 must come back as position 7, both from the
    // native bar and from the drawn one.
    list()->SetTopIndex(7);
    driver.Pump();
    controls::TclScrollBar* bar = list()->VScrollBar();
    ASSERT_TRUE(bar->Visible());
    win::SCROLLBARINFO info;
    ASSERT_TRUE(win::GetScrollBarInfo(list()->Handle(), win::OBJID_VSCROLL, &info));
    // The drawn bar is a child of the container, not of the list, so the native bar's screen
    // position is converted to the container's client coordinates. Width and height need no
    // conversion and are added to the converted corner.
    const win::POINT topLeft = container->ScreenToClient({info.rcScrollBar.left, info.rcScrollBar.top});
    EXPECT_EQ(bar->Parent(), container);
    EXPECT_EQ(bar->BoundsRect(), (win::RECT{topLeft.x, topLeft.y, topLeft.x + info.rcScrollBar.right - info.rcScrollBar.left,
                                            topLeft.y + info.rcScrollBar.bottom - info.rcScrollBar.top}));
    win::SCROLLINFO si;
    si.fMask = win::SIF_ALL;
    ASSERT_TRUE(win::GetScrollInfo(list()->Handle(), win::SB_VERT, &si));
    EXPECT_EQ(bar->Min(), si.nMin);
    EXPECT_EQ(bar->Max(), si.nMax);
    EXPECT_EQ(bar->PageSize(), int(si.nPage));
    EXPECT_EQ(bar->Position(), si.nPos);
    EXPECT_EQ(bar->Position(), 7);
}

TEST_F(InnerListBoxTest, TwoShownBarsFillTheSquareBetweenThem)
{
    FillBeyondBothBars();
    ASSERT_TRUE(list()->HScrollBar()->Visible());
    ASSERT_TRUE(list()->VScrollBar()->Visible());
    const win::RECT square = list()->SizeGripRect();
    ASSERT_FALSE(win::IsRectEmpty(&square));
    // The square is given in the list's coordinates and the bars in those of the container, hence
    // the list's own position is subtracted.
    EXPECT_EQ(square.left, list()->VScrollBar()->Left() - list()->Left());
    EXPECT_EQ(square.top, list()->HScrollBar()->Top() - list()->Top());
    // RDW_FRAME includes the non-client area, where the native bars and the square between them
    // lie; invalidating the client area alone would not repaint it.
    win::RedrawWindow(list()->Handle(), nullptr, nullptr, win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_UPDATENOW);
    driver.Pump();
    const win::POINT middle{(square.left + square.right) / 2, (square.top + square.bottom) / 2};
    const win::COLORREF painted = win::TestDriver::PixelAt(container->Handle(), middle.x + list()->Left(),
                                                           middle.y + list()->Top());
    // The expected colour comes from the painter in use, so the check does not depend on a
    // particular look.
    const controls::TclCustomLookAndFeelPainterClass painter = container->LookAndFeel()->GetActivePainter();
    EXPECT_EQ(painted, gui::ColorToRGB(painter->WindowBackColor()));
}

// The user presses the drawn bars where the native ones lie under them: the arrows step, the track pages,
// and list and drawn bar end at the same position.
TEST_F(InnerListBoxTest, PressingTheDrawnBarsScrollsTheListAndTheBarFollows)
{
    FillBeyondBothBars();
    struct Case {
        const char* what;
        bool horizontal;
        bool track;  // a press on the track, beyond the thumb, else on the far arrow
    };
    // The cases run on one list and add up: the track press starts where the arrow press left off,
    // which is why the position is read anew before each click.
    for (const Case& c : {Case{"right arrow", true, false}, Case{"horizontal track", true, true},
                          Case{"down arrow", false, false}, Case{"vertical track", false, true}}) {
        SCOPED_TRACE(c.what);
        controls::TclScrollBar* bar = c.horizontal ? list()->HScrollBar() : list()->VScrollBar();
        ASSERT_TRUE(bar->Visible());
        const int kind = c.horizontal ? win::SB_HORZ : win::SB_VERT;
        const int before = win::GetScrollPos(list()->Handle(), kind);
        // An arrow is taken to be as long as the bar is thick. On a bar 17 thick and 100 long, 3
        // from the end is 97, on the far arrow, while 17 + 3 from the end is 80, on the track just
        // before it. The thumb is still near the start, so the press lies beyond it.
        const int arrow = c.horizontal ? bar->Height() : bar->Width();
        const int along = (c.horizontal ? bar->Width() : bar->Height()) - (c.track ? arrow + 3 : 3);
        const int across = arrow / 2;
        driver.Click(bar->Handle(), win::TestDriver::Button::Left, c.horizontal ? along : across,
                     c.horizontal ? across : along);
        driver.Pump();
        const int after = win::GetScrollPos(list()->Handle(), kind);
        EXPECT_GT(after, before);
        EXPECT_EQ(bar->Position(), after);
        // The vertical position counts items, so it must equal the top index. The horizontal one
        // has no such counterpart.
        if (!c.horizontal) {
            EXPECT_EQ(list()->TopIndex(), after);
        }
    }
}

TEST_F(InnerListBoxTest, AnItemDrawnByItsOwnHandlerGetsNoFocusRectangle)
{
    struct Painter {
        gui::TCustomListBox* list;
        void Draw(gui::TWinControl*, int, const win::RECT& rect, gui::TOwnerDrawState)
        {
            list->Canvas()->Brush()->SetColor(gui::clLime);
            list->Canvas()->FillRect(rect);
        }
    } painter{list()};
    list()->SetStyle(gui::lbOwnerDrawFixed);
    Fill({"aaa", "abc", "abd", "bcd"});
    list()->SetItemIndex(1);
    list()->SetFocus();
    driver.Pump();
    const win::RECT item = list()->ItemRect(1);
    // Repaints and reads the top left pixel of item 1, where a focus rectangle would run. The item
    // is both selected and focused, so a plain highlight colour there would mean that no frame was
    // drawn.
    const auto corner = [&] {
        list()->Repaint();
        driver.Pump();
        return win::TestDriver::PixelAt(list()->Handle(), item.left, item.top);
    };
    EXPECT_NE(corner(), gui::ColorToRGB(gui::clHighlight)) << "the library's drawing frames the focused item";
    list()->OnDrawItem = gui::TDrawItemEvent::Of<&Painter::Draw>(&painter);
    EXPECT_EQ(corner(), gui::ColorToRGB(gui::clLime)) << "a handler's drawing stays as it is";
    // The handler points to a painter local to this test, so it is taken off before the painter
    // goes out of scope.
    list()->OnDrawItem = nullptr;
}

// What reaches the container from a list that belongs to it but lies elsewhere on the form.
struct HandOverLog {
    bool containerTakesWheel = false;
    int containerWheels = 0;
    int listWheels = 0;
    std::vector<win::POINT> dragOvers;
    std::vector<win::POINT> drops;
    // Answers as the running case wants it: true keeps the wheel with the container, false leaves
    // it to the list.
    void ContainerWheel(classes::TObject*, gui::TShiftState, int, win::POINT, bool& handled)
    {
        ++containerWheels;
        handled = containerTakesWheel;
    }
    void ListWheel(classes::TObject*, gui::TShiftState, int, win::POINT, bool& handled)
    {
        ++listWheels;
        handled = true;
    }
    // Accepts each position, because a drop is delivered just where the target has accepted the
    // drag.
    void DragOver(classes::TObject*, classes::TObject*, int x, int y, gui::TDragState, bool& accept)
    {
        dragOvers.push_back({x, y});
        accept = true;
    }
    void DragDrop(classes::TObject*, classes::TObject*, int x, int y) { drops.push_back({x, y}); }
};

class ListApartTest : public InnerListBoxTest {
protected:
    // The base set-up comes first, since it makes the form and the container used here. The new
    // list is given the container but has the form as its parent, so what it hands over cannot
    // reach the container by way of the parent.
    void SetUp() override
    {
        InnerListBoxTest::SetUp();
        apart = new TclCustomInnerListBox(form);
        apart->SetParent(form);
        apart->SetBounds(200, 60, 150, 100);
        apart->SetContainer(container);
        for (const char* item : {"one", "two", "three"}) {
            apart->Items()->Add(item);
        }
        container->OnMouseWheel = gui::TMouseWheelEvent::Of<&HandOverLog::ContainerWheel>(&handOver);
        apart->OnMouseWheel = gui::TMouseWheelEvent::Of<&HandOverLog::ListWheel>(&handOver);
        container->OnDragOver = gui::TDragOverEvent::Of<&HandOverLog::DragOver>(&handOver);
        container->OnDragDrop = gui::TDragDropEvent::Of<&HandOverLog::DragDrop>(&handOver);
        driver.Pump();
    }
    // In the list's client coordinates, the ones the mouse calls on its handle take.
    win::POINT ItemCentre(int index) const
    {
        const win::RECT item = apart->ItemRect(index);
        return {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    }

    TclCustomInnerListBox* apart = nullptr;
    HandOverLog handOver;
};

TEST_F(ListApartTest, TheWheelGoesToTheContainerFirstAndToTheListOnlyWhenTheContainerLeavesIt)
{
    struct Case {
        bool containerTakesWheel;
        int listWheels;
    };
    apart->SetFocus();
    driver.Pump();
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.containerTakesWheel ? "container takes it" : "container leaves it");
        // Assigning to the log clears the counts and keeps the object in place, so the handlers
        // bound to its address stay valid.
        handOver = HandOverLog{};
        handOver.containerTakesWheel = c.containerTakesWheel;
        // One notch of the wheel, turned towards the user.
        driver.Wheel(apart->Handle(), -120, 10, 10);
        driver.Pump();
        EXPECT_EQ(handOver.containerWheels, 1);
        EXPECT_EQ(handOver.listWheels, c.listWheels);
    }
}

TEST_F(ListApartTest, TheContextMenuIsTheContainers)
{
    guitest::TRecordingPopup menu(nullptr);
    container->SetPopupMenu(&menu);
    // WM_CONTEXTMENU carries a screen position packed into two 16-bit words, so the point is
    // converted first and each half is cut to a word. The menu must open at that same screen
    // point.
    const win::POINT screen = apart->ClientToScreen({10, 10});
    win::SendMessage(apart->Handle(), win::WM_CONTEXTMENU, reinterpret_cast<win::WPARAM>(apart->Handle()),
                     win::MAKELPARAM(win::WORD(screen.x), win::WORD(screen.y)));
    driver.Pump();
    ASSERT_EQ(menu.shownAt.size(), 1u) << "the list has no menu of its own";
    EXPECT_EQ(menu.shownAt[0], screen);
    // The menu is local to this test while the container lives on, so the link between them is cut
    // here.
    container->SetPopupMenu(nullptr);
}

TEST_F(ListApartTest, PressingTheListDragsTheContainerWhichIsAskedAboutTheDropInItsCoordinates)
{
    apart->SetDragMode(gui::dmAutomatic);
    const win::POINT press = ItemCentre(0);
    driver.MouseDown(apart->Handle(), win::TestDriver::Button::Left, press.x, press.y);
    driver.Pump();
    EXPECT_TRUE(container->Dragging()) << "the container, not the list, is dragged";
    EXPECT_EQ(apart->ItemIndex(), 0) << "the press still selects";
    EXPECT_EQ(apart->DragMode(), gui::dmAutomatic) << "manual only while the press was handled";
    const win::POINT over{press.x + 20, press.y + 20};
    driver.MouseMove(apart->Handle(), over.x, over.y);
    driver.Pump();
    driver.MouseUp(apart->Handle(), win::TestDriver::Button::Left, over.x, over.y);
    driver.Pump();
    EXPECT_FALSE(container->Dragging());
    ASSERT_FALSE(handOver.dragOvers.empty());
    // The list's position on the form, (200, 60), is added to the mouse position in the list: a
    // point (95, 28) there is reported as (295, 88).
    const win::POINT moved{over.x + apart->Left(), over.y + apart->Top()};
    EXPECT_EQ(handOver.dragOvers.back(), moved);
    EXPECT_EQ(handOver.drops, (std::vector<win::POINT>{moved}));
}

TEST_F(ListApartTest, PressingASelectedItemOfAMultiSelectListDragsTheSelectionAsItIs)
{
    apart->SetMultiSelect(true);
    apart->SetDragMode(gui::dmAutomatic);
    driver.Pump();
    apart->SetSelected(0, true);
    apart->SetSelected(2, true);
    const win::POINT press = ItemCentre(2);
    // In a multi-select list an ordinary press on a selected item would deselect it. Item 2 is
    // selected already, so the press has to start the drag without that step, or the user would
    // drag a different selection from the one made.
    driver.MouseDown(apart->Handle(), win::TestDriver::Button::Left, press.x, press.y);
    driver.Pump();
    EXPECT_TRUE(container->Dragging());
    EXPECT_TRUE(apart->Selected(0));
    EXPECT_TRUE(apart->Selected(2)) << "a press that starts a drag does not toggle the item";
    // Released where it was pressed, without a move in between: the drag must end in this case
    // too.
    driver.MouseUp(apart->Handle(), win::TestDriver::Button::Left, press.x, press.y);
    driver.Pump();
    EXPECT_FALSE(container->Dragging());
}

}  // namespace
}  // namespace editorstest

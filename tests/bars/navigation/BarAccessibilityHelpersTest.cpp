// The helpers of real bar elements: a dock's children are its toolbars row by row, a toolbar's its items
// and caption-button area, whose buttons come last first; along a toolbar the arrows step from link to
// link and across it they search the bar by bounds; caption buttons take Enter, Space and Esc and label
// themselves below their bottom edge; an edit's label starts editing, and while it edits the bar keeps
// its keys; the helpers declare no accessibility features; an element's going detaches its helper.

#include "tests/bars/support/DockedBarsFixture.h"
#include "tests/bars/support/RecordingNavigation.h"
#include "tests/bars/support/HelperOf.h"

#include "bars/controls/uxBarDockControl.h"
#include "bars/controls/uxBarEditControl.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/toolbars/uxBarCaptionButtons.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/items/uxBarWindowItems.h"
#include "bars/navigation/uxBarAccessibilityHelpers.h"

#include "platform/win/Input.h"
#include "platform/win/WindowPos.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace barstest {
namespace {

using bars::TuxBarAccessibilityHelper;

// Docked bars together with a navigation that only records. Tests read from it which helper was
// selected and under which parent, which helpers it was told to forget and how often it was
// stopped, while the helpers themselves belong to real toolbars, links and caption buttons.
class BarAccessibilityHelpersTest : public DockedBarsTest {
protected:
    BarAccessibilityHelpersTest() : DockedBarsTest(500, 400) {}

    void SetUp() override
    {
        // The base fixture is set up first and the recorder installed on top of it; TearDown
        // undoes the two in the opposite order.
        DockedBarsTest::SetUp();
        navigation.Install();
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture, so it is uninstalled here while the base
        // fixture still stands, before the bars are taken down and the member is destroyed.
        navigation.Remove();
        DockedBarsTest::TearDown();
    }

    // Goes from the link to its control and from there to the helper. Nothing on the way is
    // checked for null, so the index must be within ItemLinks() and the link must already have its
    // control.
    static TuxBarAccessibilityHelper* HelperOfLink(bars::TuxBar* bar, int index)
    {
        return HelperOf(bar->ItemLinks()->At(index)->Control()->IAccessibilityHelper());
    }

    RecordingNavigation navigation;
};

TEST_F(BarAccessibilityHelpersTest, ADocksChildrenAreItsToolbarsRowByRowAndAToolbarsItsItemsThenItsCaptionButtons)
{
    // Each entry gives row, left position and number of buttons: {0, 200, 3} is a bar of three
    // buttons at 200 in the first row. Rows 0 and 1 occur, so the dock must report two rows.
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}, {0, 200, 3}, {1, 0, 1}, {1, 200, 2}});
    ASSERT_EQ(dock->GetRowCount(), 2);
    TuxBarAccessibilityHelper* dockHelper = HelperOf(dock->IAccessibilityHelper());
    ASSERT_NE(dockHelper, nullptr);
    // The pointer comparisons in these tests rest on this: asking twice gives the same helper, so
    // equal pointers mean the same element.
    EXPECT_EQ(dock->IAccessibilityHelper(), dock->IAccessibilityHelper()) << "made once";
    EXPECT_TRUE(dockHelper->IsShown());
    EXPECT_FALSE(dockHelper->IsSelectableElement());

    std::int32_t count = 0;
    ASSERT_EQ(dockHelper->get_accChildCount(&count), rtl::S_OK);
    // The dock counts its four bars and not the eight buttons on them (2 + 3 + 1 + 2); those are
    // children one level further down.
    EXPECT_EQ(count, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TuxBarAccessibilityHelper* barHelper = HelperOf(bars[std::size_t(i)]->GetBarControl()->IAccessibilityHelper());
        EXPECT_EQ(dockHelper->GetChildAt(i), barHelper) << "row by row, column by column";
        EXPECT_EQ(dockHelper->IndexOfChild(barHelper), i);
        EXPECT_EQ(barHelper->ParentHelper(), dockHelper);
        // The root is reached by following parents up from the bar, and the dock is the top here.
        // The cast gives both sides the interface pointer type.
        EXPECT_EQ(barHelper->GetRootHelper(), static_cast<bars::IuxBarAccessibilityHelper*>(dockHelper));
        const int links = bars[std::size_t(i)]->ItemLinks()->Count();
        // The extra child is the caption-button area, present although this test adds no caption
        // buttons. The first bar has two links, so three children: indexes 0 and 1 are items and 2
        // is the area.
        ASSERT_EQ(barHelper->ChildCount(), links + 1);
        for (int k = 0; k < links; ++k) {
            EXPECT_EQ(barHelper->GetChildAt(k), HelperOfLink(bars[std::size_t(i)], k));
            EXPECT_EQ(HelperOfLink(bars[std::size_t(i)], k)->ParentHelper(), barHelper);
        }
        EXPECT_EQ(barHelper->GetChildAt(links), HelperOf(bars[std::size_t(i)]->CaptionButtons()->IAccessibilityHelper()))
            << "the caption-button area comes last";
    }

    bars::IDispatch* child = nullptr;
    // Child ids count from one, as 0 means the element itself, while GetChildAt counts from zero:
    // id 2 is therefore GetChildAt(1).
    ASSERT_EQ(dockHelper->get_accChild(bars::clAccChildId(2), &child), rtl::S_OK);
    EXPECT_EQ(child, static_cast<bars::IDispatch*>(dockHelper->GetChildAt(1))) << "every child is a helper";
    // get_accChild hands its caller a reference, which has to be given back.
    child->Release();
    std::u16string name;
    // Id 1 is a toolbar with a helper of its own, so the dock refuses to answer for it. Id 0 asks
    // about the dock itself, which is a valid question but yields no name.
    EXPECT_EQ(dockHelper->get_accName(bars::clAccChildId(1), &name), bars::E_INVALIDARG) << "no plain children";
    EXPECT_EQ(dockHelper->get_accName(bars::clAccChildId(0), &name), bars::S_FALSE);
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    // Of itself the dock reports neither a location nor a shortcut, and both calls answer that the
    // member is not there. The state is answered, with no flag set.
    EXPECT_EQ(dockHelper->accLocation(&left, &top, &width, &height, bars::clAccChildId(0)), rtl::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(dockHelper->get_accKeyboardShortcut(bars::clAccChildId(0), &name), rtl::DISP_E_MEMBERNOTFOUND);
    rtl::Variant state;
    ASSERT_EQ(dockHelper->get_accState(bars::clAccChildId(0), &state), rtl::S_OK);
    EXPECT_EQ(state.ToInteger(), 0);

    // Tab order runs through the items of the toolbars in the rows' order and wraps round.
    TuxBarAccessibilityHelper* last = HelperOfLink(bars[3], 1);
    // True steps forward and false back. The bars hold 2, 3, 1 and 2 buttons, so forward from the
    // last button of the first bar comes the first of the second bar, and back from the only
    // button of the third bar comes index 2 of the second, across the row break. The last two
    // checks wrap round both ends.
    EXPECT_EQ(HelperOf(HelperOfLink(bars[0], 1)->NextSibling(true)), HelperOfLink(bars[1], 0));
    EXPECT_EQ(HelperOf(HelperOfLink(bars[2], 0)->NextSibling(false)), HelperOfLink(bars[1], 2));
    EXPECT_EQ(HelperOf(last->NextSibling(true)), HelperOfLink(bars[0], 0));
    EXPECT_EQ(HelperOf(HelperOfLink(bars[0], 0)->NextSibling(false)), last);
}

TEST_F(BarAccessibilityHelpersTest, AlongAToolbarTheArrowsStepThroughTheLinksAndAcrossItTheySearchTheBar)
{
    // The second bar has the same row and position as the first but docks at the left, which makes
    // it vertical. The two assertions make sure of that, since the table below depends on one bar
    // of each orientation.
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 3}, {.row = 0, .dockedLeft = 0, .buttons = 3, .style = bars::dsLeft}});
    bars::TuxBar* horizontal = bars[0];
    bars::TuxBar* vertical = bars[1];
    ASSERT_TRUE(vertical->GetBarControl()->IsVertical());
    ASSERT_FALSE(horizontal->GetBarControl()->IsVertical());

    struct Case {
        bars::TuxBar* bar;
        int from;
        bars::TuxBarNavigationDirection direction;
        int found;  // -1 none
    };
    // Along the bar the step wraps: right from index 2 of three gives 0, and left from 0 gives 2.
    // Across it nothing is found from the middle button, because the buttons lie in a single line
    // with none beside it. For the vertical bar the two pairs of arrows change places.
    const Case cases[] = {
        {horizontal, 0, bars::bndRight, 1},
        {horizontal, 2, bars::bndRight, 0},
        {horizontal, 0, bars::bndLeft, 2},
        {horizontal, 1, bars::bndDown, -1},
        {horizontal, 1, bars::bndUp, -1},
        {vertical, 0, bars::bndDown, 1},
        {vertical, 2, bars::bndDown, 0},
        {vertical, 0, bars::bndUp, 2},
        {vertical, 1, bars::bndRight, -1},
        {vertical, 1, bars::bndLeft, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar->Caption() + " from " + std::to_string(c.from) + " direction " + std::to_string(c.direction));
        TuxBarAccessibilityHelper* neighbour = HelperOf(HelperOfLink(c.bar, c.from)->NeighbourInDirection(c.direction));
        EXPECT_EQ(neighbour, c.found < 0 ? nullptr : HelperOfLink(c.bar, c.found));
    }

    TuxBarAccessibilityHelper* barHelper = HelperOf(vertical->GetBarControl()->IAccessibilityHelper());
    // The key is handed over as a variable so that its value can be read back after the call. No
    // link of this bar has been selected, so there is no control to offer the key to.
    win::WORD key = win::VK_DOWN;
    EXPECT_FALSE(barHelper->ProcessKey(key)) << "no selected control takes it";
    EXPECT_EQ(key, win::VK_DOWN) << "a key no control took is left as it came";
}

TEST_F(BarAccessibilityHelpersTest, SelectingAnItemSelectsItInItsToolbarAndLeavingForAnotherBarUnselectsTheBar)
{
    // Two bars, so that the selection can move within one toolbar and then leave it for another.
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}, {1, 0, 2}});
    TuxBarAccessibilityHelper* first = HelperOfLink(bars[0], 0);
    TuxBarAccessibilityHelper* second = HelperOfLink(bars[0], 1);
    TuxBarAccessibilityHelper* other = HelperOfLink(bars[1], 0);
    bars::TuxBarControl* toolbar = bars[0]->GetBarControl();

    // Selecting has two effects, checked separately: navigation learns the helper and its parent,
    // and the toolbar makes the link's control its selected one.
    first->MakeSelected(false);
    EXPECT_EQ(HelperOf(navigation.selected), first);
    EXPECT_EQ(HelperOf(navigation.selectedParent), HelperOf(toolbar->IAccessibilityHelper()));
    EXPECT_TRUE(first->IsCurrentSelection());
    EXPECT_EQ(toolbar->GetSelectedControl(), bars[0]->ItemLinks()->At(0)->Control());

    // LeaveSelection is told which helper comes next, and is called before that helper is
    // selected. Here the next one is in the same toolbar.
    first->LeaveSelection(second);
    second->MakeSelected(false);
    EXPECT_EQ(toolbar->GetSelectedControl(), bars[0]->ItemLinks()->At(1)->Control()) << "the bar keeps a selection";
    // The other bar's helper is only named and never selected, so it is the leaving alone that
    // clears this toolbar's selection.
    second->LeaveSelection(other);
    EXPECT_EQ(toolbar->GetSelectedControl(), nullptr) << "leaving for another bar unselects this one";
    EXPECT_FALSE(second->IsCurrentSelection());
}

TEST_F(BarAccessibilityHelpersTest, AnElementsGoingDetachesItsHelperAndNavigationForgetsIt)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}});
    bars::IuxBarAccessibilityHelper* helper = bars[0]->ItemLinks()->At(1)->Control()->IAccessibilityHelper();
    TuxBarAccessibilityHelper* held = HelperOf(helper);
    // This reference keeps the helper object alive after its element has gone, so that it can
    // still be asked questions below. Without it the calls on held could reach a destroyed object.
    held->AddRef();
    held->MakeSelected(false);
    // Deleting the item takes its link and control along, and with them the owner of the helper.
    // The messages are pumped before anything is checked.
    delete bars[0]->ItemLinks()->At(1)->Item();
    driver.Pump();
    EXPECT_FALSE(held->OwnerObjectAlive());
    // back() must not be called on an empty vector, so an empty list ends the test here.
    ASSERT_FALSE(navigation.forgotten.empty());
    EXPECT_EQ(navigation.forgotten.back(), helper);
    EXPECT_EQ(navigation.selected, nullptr);
    // Starts at 7 so that the 0 below proves the failing call still writes its result.
    std::int32_t count = 7;
    EXPECT_EQ(held->get_accChildCount(&count), bars::CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(count, 0);
    // Gives back the reference taken above, after the last use of the helper.
    held->Release();
}

TEST_F(BarAccessibilityHelpersTest, CaptionButtonsComeLastFirstTakeTheirKeysAndLabelThemselvesBelowTheirBottomEdge)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 1}});
    bars::TuxBarControl* toolbar = bars[0]->GetBarControl();
    bars::TuxBarCaptionButtons* buttons = bars[0]->CaptionButtons();
    // Keeps the sender of every click, so that both the button that clicked and the number of
    // clicks can be checked.
    struct Clicks {
        std::vector<classes::TObject*> senders;
        void Clicked(classes::TObject* sender) { senders.push_back(sender); }
    } clicks;
    // The third rectangle is empty, which is how a caption button comes to be not shown.
    const win::RECT rects[] = {{4, 2, 14, 12}, {16, 2, 26, 12}, {}};
    for (const win::RECT& rect : rects) {
        bars::TuxBarCaptionButton* button = buttons->Add();
        button->SetRect(rect);
        button->SetOnClick(classes::TNotifyEvent::Of<&Clicks::Clicked>(&clicks));
    }
    // Each button differs in one respect: the first has a key tip of its own, the second is
    // disabled and the third has no room.
    buttons->GetButtonAt(0)->SetKeyTip("CLOSE");
    buttons->GetButtonAt(1)->SetEnabled(false);

    auto* area = HelperOf(buttons->IAccessibilityHelper());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->ParentHelper(), HelperOf(toolbar->IAccessibilityHelper()));
    ASSERT_EQ(area->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Children run against the order of adding: child 0 is button 2, the empty one, and child
        // 2 is button 0.
        EXPECT_EQ(area->GetChildAt(i), HelperOf(buttons->GetButtonAt(2 - i)->IAccessibilityHelper())) << i;
    }
    win::RECT window{};
    win::GetWindowRect(toolbar->Handle(), &window);
    // The area spans the rectangles of its buttons: 4 to 14 and 16 to 26 across give 4 to 26, and
    // 2 to 12 down stays as it is. The empty third adds nothing; otherwise the area would stretch
    // to the corner at 0, 0. Button rectangles are relative to the window, hence the offset.
    EXPECT_EQ(area->ScreenBoundsOf(0),
              (win::RECT{window.left + 4, window.top + 2, window.left + 26, window.top + 12}));
    // The area is shown but only groups its buttons; navigation can stand on them and not on it.
    EXPECT_TRUE(area->IsShown());
    EXPECT_FALSE(area->IsSelectableElement());

    struct Case {
        int button;
        bool shown;
        const char* label;
        bool enabled;
    };
    // A tip of its own is cut to three characters, so "CLOSE" gives "CLO"; a button without one
    // gets "Y". Whether a button can be selected follows from its being shown and not from its
    // being enabled: button 1 is disabled and still selectable, and only its label is marked as
    // disabled.
    for (const Case& c : {Case{0, true, "CLO", true}, Case{1, true, "Y", false}, Case{2, false, "Y", true}}) {
        SCOPED_TRACE(c.button);
        TuxBarAccessibilityHelper* helper = HelperOf(buttons->GetButtonAt(c.button)->IAccessibilityHelper());
        EXPECT_EQ(helper->IsShown(), c.shown);
        EXPECT_EQ(helper->IsSelectableElement(), c.shown);
        const bars::TuxBarKeyTipInfo info = helper->GetKeyTipInfo();
        EXPECT_EQ(info.KeyTip, c.label);
        EXPECT_EQ(info.Enabled, c.enabled);
        EXPECT_EQ(info.Visible, c.shown);
        if (c.shown) {
            const win::RECT& rect = buttons->GetButtonAt(c.button)->Rect();
            // The label is centred on the button: for button 0 that is (4 + 14) / 2 = 9 from the
            // window's left edge, and 12 from its top.
            EXPECT_EQ(info.BasePoint.x, window.left + (rect.left + rect.right) / 2);
            EXPECT_EQ(info.BasePoint.y, window.top + rect.bottom) << "below the bottom edge";
            EXPECT_EQ(info.VerticalAlign, bars::ktaCentered);
        }
    }

    TuxBarAccessibilityHelper* first = HelperOf(buttons->GetButtonAt(0)->IAccessibilityHelper());
    for (const win::WORD key : {win::VK_RETURN, win::VK_SPACE, win::VK_ESCAPE}) {
        EXPECT_TRUE(first->AcceptsKey(key)) << key;
    }
    EXPECT_FALSE(first->AcceptsKey(win::VK_DOWN));
    // The button is selected first, so that the check after Enter shows a selection being given up
    // and not one that was never there.
    first->MakeSelected(false);
    EXPECT_TRUE(first->IsCurrentSelection());
    win::WORD key = win::VK_RETURN;
    EXPECT_TRUE(first->ProcessKey(key));
    EXPECT_EQ(clicks.senders, std::vector<classes::TObject*>{buttons->GetButtonAt(0)});
    EXPECT_FALSE(first->IsCurrentSelection()) << "the button leaves the selection before it clicks";
    // A key the button does not accept is refused, and the count of two further down shows that it
    // did not click either.
    key = win::VK_DOWN;
    EXPECT_FALSE(first->ProcessKey(key));

    // The button is no longer selected at this point, so its label works without a selection. It
    // adds the second click.
    first->ExecuteKeyTip();
    EXPECT_EQ(navigation.stops, 1) << "typing the label stops navigation";
    EXPECT_EQ(clicks.senders.size(), 2u);

    // The mark's helper exists and has its parent even while the toolbar shows no mark; it then
    // reports itself as neither shown nor selectable.
    TuxBarAccessibilityHelper* mark = HelperOf(toolbar->MarkAccessibilityHelper());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->ParentHelper(), HelperOf(toolbar->IAccessibilityHelper()));
    EXPECT_FALSE(toolbar->IsMarkVisible());
    EXPECT_FALSE(mark->IsShown()) << "a bar without its mark";
    EXPECT_FALSE(mark->IsSelectableElement());
}

// The mark keyboard navigation stands on shows hot, as under the pointer, and normal again once navigation
// moved on.
TEST_F(BarAccessibilityHelpersTest, TheMarkNavigationStandsOnShowsHot)
{
    manager->SetStyle(bars::bmsFlat);
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 2}});
    // Shown again with its mark, so that the dock gives the toolbar the room for it.
    bars[0]->SetVisible(false);
    bars[0]->SetAllowQuickCustomizing(true);
    bars[0]->SetVisible(true);
    driver.Pump();
    bars::TuxBarControl* toolbar = Control(bars[0]);
    ASSERT_TRUE(toolbar->IsMarkVisible());
    win::RECT mark{};
    toolbar->GetMarkRect(mark);
    // Repaints the toolbar and reads the mark's rectangle pixel by pixel. The pump lets the paint
    // happen; without it the pixels would still be those of the earlier state. As the rectangle
    // stays the same, two results can be compared directly.
    const auto markPixels = [&] {
        toolbar->Invalidate();
        driver.Pump();
        std::vector<win::DWORD> pixels;
        for (int y = mark.top; y < mark.bottom; ++y) {
            for (int x = mark.left; x < mark.right; ++x) {
                pixels.push_back(win::TestDriver::PixelAt(toolbar->Handle(), x, y));
            }
        }
        return pixels;
    };
    // Two reference pictures are taken by setting the state directly, 0 for normal and 1 for hot.
    // They have to differ, or the picture comparisons below would hold whatever was painted.
    const std::vector<win::DWORD> normal = markPixels();
    toolbar->SetMarkState(1);
    const std::vector<win::DWORD> hot = markPixels();
    toolbar->SetMarkState(0);
    ASSERT_NE(hot, normal) << "the painter draws a hot mark apart";

    TuxBarAccessibilityHelper* helper = HelperOf(toolbar->MarkAccessibilityHelper());
    ASSERT_TRUE(helper->IsSelectableElement());
    // From here on only the helper is used, and it has to lead to the same state and the same
    // picture as setting the state did.
    helper->MakeSelected(false);
    EXPECT_EQ(toolbar->GetMarkState(), 1);
    EXPECT_EQ(markPixels(), hot) << "selected by the keyboard";
    // Null means that no helper comes next; the mark must turn normal in that case too.
    helper->LeaveSelection(nullptr);
    EXPECT_EQ(toolbar->GetMarkState(), 0);
    EXPECT_EQ(markPixels(), normal);
}

TEST_F(BarAccessibilityHelpersTest, AnEditsLabelStopsNavigationAndStartsEditingAndWhileItEditsTheBarKeepsTheKeys)
{
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 1}});
    auto* edit = new bars::TuxBarEdit(form);
    edit->SetCaption("Speed");
    // The bar already has one button, so the edit's link is at index 1.
    bars[0]->ItemLinks()->AddItemLink(edit);
    driver.Pump();
    bars::TuxBarItemControl* control = bars[0]->ItemLinks()->At(1)->Control();
    auto* editControl = dynamic_cast<bars::TuxBarEditControl*>(control);
    ASSERT_NE(editControl, nullptr);
    TuxBarAccessibilityHelper* helper = HelperOf(control->IAccessibilityHelper());
    ASSERT_NE(dynamic_cast<bars::TuxBarWinControlAccessibilityHelper*>(helper), nullptr);
    TuxBarAccessibilityHelper* barHelper = HelperOf(bars[0]->GetBarControl()->IAccessibilityHelper());
    // Taken before editing starts, so that the opposite answer at the end can be put down to the
    // editing.
    EXPECT_TRUE(barHelper->AllowsChildNavigation(win::VK_TAB));

    const bars::TuxBarKeyTipInfo info = helper->GetKeyTipInfo();
    EXPECT_EQ(info.KeyTip, "Y");
    // The label carries its action with it, and it has to be there before it can be called.
    ASSERT_TRUE(info.Execute);
    info.Execute();
    driver.Pump();
    EXPECT_EQ(navigation.stops, 1);
    // Starting to edit also makes the edit the toolbar's selected control, so the bar and the edit
    // agree on where the keys go.
    EXPECT_EQ(bars[0]->GetBarControl()->GetSelectedControl(), control);
    EXPECT_TRUE(editControl->IsEditing()) << "selected with the focus, the edit edits";
    EXPECT_FALSE(barHelper->AllowsChildNavigation(win::VK_TAB)) << "the edit keeps its keys while it edits";
}

}  // namespace
}  // namespace barstest

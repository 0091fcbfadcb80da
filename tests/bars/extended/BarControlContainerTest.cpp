// The control container item: a control of the form shown on toolbars over the item's place, one item per
// control, the item following the control's size, and the placeholder, framed and hatched, where no
// control can be placed.

#include "tests/bars/support/DockedBarsFixture.h"
#include "tests/bars/support/EditItemFixture.h"
#include "tests/editors/StoredText.h"

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/extended/uxBarExtMiscContainer.h"
#include "bars/model/items/uxBarButtonItems.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/toolbars/uxBars.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/Messages.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace barstest {
namespace {

// Builds container items around real edits on a form, shows them through toolbar links and checks
// the effects on the items, the edits and the screen. The rule that one control belongs to one
// item is tested both through SetControl and through stored text read into a fresh form. Tests of
// size and visibility change something, pump messages so that the toolbars lay out and paint, and
// only then read link rectangles or the place form. The placeholder tests run on another fixture,
// with a painter that records captions instead of drawing them, so that pixels can be compared
// undisturbed.
class ControlContainerTest : public DockedBarsTest {
protected:
    ControlContainerTest() : DockedBarsTest(400, 200) {}

    // The edit is created with the form as its owner, so tests delete it only where its
    // destruction is what they examine. Only the width varies, because that is what the item takes
    // over from it.
    gui::TEdit* NewEdit(const std::string& name, int width)
    {
        auto* edit = new gui::TEdit(form);
        edit->SetName(name);
        edit->SetParent(form);
        edit->SetBounds(10, 150, width, 22);
        return edit;
    }
    // Hosting starts inside SetControl, which may throw when another item already has the control;
    // a test that needs the edit's original state has to save it before calling this.
    bars::TuxBarControlContainerItem* NewContainer(gui::TControl* control)
    {
        auto* item = new bars::TuxBarControlContainerItem(form);
        item->SetControl(control);
        return item;
    }
    // The cast gives null both for a link without a control and for a control of another class, so
    // callers assert the result before relying on the link's layout.
    static bars::TuxBarControlContainerControl* ContainerControl(bars::TuxBarItemLink* link)
    {
        return dynamic_cast<bars::TuxBarControlContainerControl*>(link->Control());
    }
    static int ShownWidth(bars::TuxBarItemLink* link)
    {
        const win::RECT rect = link->ItemRect();
        return rect.right - rect.left;
    }
    // A stored window whose items First and Second both name Edit1, followed by the given components.
    static std::string TwoItemsOnOneControl(const std::string& after)
    {
        // The text in `after` goes in before the closing end, so its components belong to Stored
        // and are read after Second. Edit1 stands in front of the items that name it.
        return "object Stored: TForm\n"
               "  object Edit1: TEdit\n"
               "  end\n"
               "  object Manager: TuxBarManager\n"
               "  end\n"
               "  object First: TuxBarControlContainerItem\n"
               "    Control = Edit1\n"
               "  end\n"
               "  object Second: TuxBarControlContainerItem\n"
               "    Control = Edit1\n"
               "  end\n" +
               after + "end\n";
    }
};

// A refused assignment must leave both items as they were, and the refusal must last only as long
// as the first item holds the control.
TEST_F(ControlContainerTest, AControlHostedByOneItemCannotBeGivenToAnother)
{
    gui::TEdit* edit = NewEdit("Edit1", 80);
    gui::TEdit* other = NewEdit("Edit2", 80);
    bars::TuxBarControlContainerItem* first = NewContainer(edit);
    bars::TuxBarControlContainerItem* second = NewContainer(other);
    // The exception is caught by hand because its message is compared too. ADD_FAILURE records a
    // failure without throwing, so a missing exception does not end up in the handler below.
    try {
        second->SetControl(edit);
        ADD_FAILURE() << "the second item took the first one's control";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "You cannot assign the same control to more than one TuxBarControlContainerItem");
    }
    // The check has to come before anything is changed: had the second item dropped Edit2 before
    // the throw, it would now host nothing.
    EXPECT_EQ(first->Control(), edit);
    EXPECT_EQ(second->Control(), other);
    // Once the first lets go of it, the control is free for another item.
    first->SetControl(nullptr);
    second->SetControl(edit);
    EXPECT_EQ(second->Control(), edit);
}

// Read without a list for damaged properties, the bad reference surfaces as an exception. The
// message is searched for two parts, the property's path and the reason, so text around them does
// not matter.
TEST_F(ControlContainerTest, StoredDataGivingOneControlToTwoItemsIsAnErrorOfThatProperty)
{
    gui::TForm root(nullptr);
    try {
        editorstest::ReadStoredText(root, TwoItemsOnOneControl(""));
        ADD_FAILURE() << "two items read with one control";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(e.Message().find("Second.Control"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("You cannot assign the same control to more than one TuxBarControlContainerItem"),
                  std::string::npos)
            << e.Message();
    }
}

// Passing a list turns the same error into an entry in it, and reading goes on. Edit2 and Third
// follow the faulty item in the text to show that a later reference is still resolved.
TEST_F(ControlContainerTest, AStoredWindowGivingOneControlToTwoItemsLoadsWithThatPropertyDamaged)
{
    gui::TForm root(nullptr);
    std::vector<std::string> damaged;
    editorstest::ReadStoredText(root,
                                TwoItemsOnOneControl("  object Edit2: TEdit\n"
                                                     "  end\n"
                                                     "  object Third: TuxBarControlContainerItem\n"
                                                     "    Control = Edit2\n"
                                                     "  end\n"),
                                &damaged);
    // This has to be an assertion that stops the test, since the next line reads the first
    // element.
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0], "Error reading Second.Control: "
                          "You cannot assign the same control to more than one TuxBarControlContainerItem");
    auto* first = dynamic_cast<bars::TuxBarControlContainerItem*>(root.FindComponent("First"));
    auto* second = dynamic_cast<bars::TuxBarControlContainerItem*>(root.FindComponent("Second"));
    auto* third = dynamic_cast<bars::TuxBarControlContainerItem*>(root.FindComponent("Third"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    // Of two items naming one control, the one that comes first in the text keeps it.
    EXPECT_EQ(first->Control(), root.FindComponent("Edit1"));
    EXPECT_EQ(second->Control(), nullptr) << "the damaged property keeps what it had";
    EXPECT_EQ(third->Control(), root.FindComponent("Edit2")) << "the references after it are set too";
}

TEST_F(ControlContainerTest, TheControlsWindowProcedureIsHookedWhileHostedAndGivenBack)
{
    gui::TEdit* edit = NewEdit("Edit1", 80);
    // The procedure is saved before any item touches the edit; it is the value that both ways of
    // letting go, clearing the property and deleting the item, must put back.
    const gui::TWndMethod own = edit->WindowProc;
    bars::TuxBarControlContainerItem* item = NewContainer(edit);
    EXPECT_FALSE(edit->WindowProc == own);
    // A new window of the control is made by its own procedure; the hook stays afterwards.
    const gui::TWndMethod hook = edit->WindowProc;
    // A window is made first so that the message has one to recreate. Comparing with the saved
    // hook, and not merely with the edit's own procedure, shows that the very same hook is in
    // place after the window was replaced.
    edit->HandleNeeded();
    edit->Perform(gui::CM_RECREATEWND);
    EXPECT_TRUE(edit->WindowProc == hook);
    item->SetControl(nullptr);
    EXPECT_TRUE(edit->WindowProc == own);

    // The second way out: the item dies while still hosting. If its destructor left the hook in
    // place, the edit would go on sending its messages to a method of a deleted object.
    item->SetControl(edit);
    delete item;
    EXPECT_TRUE(edit->WindowProc == own);
}

// Here the control dies first. The item has to hear of it and clear its pointer, or Control()
// would hand out a dangling one.
TEST_F(ControlContainerTest, AnItemLetsGoOfItsControlWhenTheControlGoes)
{
    gui::TEdit* edit = NewEdit("Edit1", 80);
    bars::TuxBarControlContainerItem* item = NewContainer(edit);
    delete edit;
    EXPECT_EQ(item->Control(), nullptr);
}

// One item has a link on each of two toolbars, but the edit can have only one parent. Both links
// must reserve its width, while the place form holding the edit can be over just one of them.
TEST_F(ControlContainerTest, TheControlSitsOverTheItemAndItsNewSizeResizesTheItemOnEveryToolbar)
{
    gui::TEdit* edit = NewEdit("Edit1", 80);
    bars::TuxBarControlContainerItem* item = NewContainer(edit);
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 1}, {1, 0, 1}});
    std::vector<bars::TuxBarItemLink*> links;
    for (bars::TuxBar* bar : bars) {
        links.push_back(bar->ItemLinks()->AddItemLink(item));
    }
    // Each toolbar lays the new link out.
    for (bars::TuxBar* bar : bars) {
        // The toolbars are invalidated and pumped one at a time, so they paint in a known order
        // and the second is the last to do so.
        Control(bar)->InvalidateAll();
        driver.Pump();
    }
    for (bars::TuxBarItemLink* link : links) {
        ASSERT_NE(ContainerControl(link), nullptr);
        EXPECT_EQ(ShownWidth(link), 80);
    }
    // The form sits on the toolbar that painted last, over the item, with the control filling it.
    bars::TPlaceForm* place = item->PlaceForm();
    // Hosting moved the edit from the test's form to the item's place form, so its parent is no
    // longer the one NewEdit gave it.
    EXPECT_EQ(edit->Parent(), place);
    EXPECT_TRUE(place->Visible());
    EXPECT_EQ(edit->Width(), place->ClientWidth());
    EXPECT_TRUE(item->IsPlaceFormVisible());

    // The width is set on the edit itself, not on the item. Both links must go from 80 to 130,
    // including the one whose toolbar does not hold the place form.
    edit->SetWidth(130);
    driver.Pump();
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(ShownWidth(links[i]), 130) << "toolbar " << i;
    }
}

// Records the captions the toolbar's controls draw.
class CaptionPainter : public bars::TuxBarPainter {
public:
    // Nothing is drawn and the base is not called, so item captions leave no pixels behind. The
    // text is copied into a string because a string_view may not outlive the call.
    void DrawCaptionText(bars::TuxBarItemControl*, win::HDC, std::string_view text, const win::RECT&, int, bool,
                         bool, bool, bool, bool, unsigned) const override
    {
        captions.emplace_back(text);
    }
    // Mutable because the drawing method is const; it also lets a test clear the list through the
    // const reference it gets from UseToolbarPainter.
    mutable std::vector<std::string> captions;
};

using ContainerPlaceholderTest = EditItemTest;

// The caption names the hosted control if there is one and otherwise the item: with Edit1 hosted
// it ends in Edit1, and after the control is set to null it ends in Holder.
TEST_F(ContainerPlaceholderTest, AtDesignTimeTheItemShowsThePlaceOfItsControlOrOfItself)
{
    const CaptionPainter& painter = UseToolbarPainter<CaptionPainter>();
    auto* edit = new gui::TEdit(form);
    edit->SetName("Edit1");
    edit->SetParent(form);
    edit->SetBounds(10, 150, 80, 22);
    auto* item = new bars::TuxBarControlContainerItem(form);
    item->SetName("Holder");
    item->SetControl(edit);
    ShowOnToolbar({item});
    manager->SetDesigning(true);
    const struct {
        gui::TControl* hosted;
        std::string caption;
    } cases[] = {{edit, "The place for the Edit1"}, {nullptr, "The place for the Holder"}};
    for (const auto& c : cases) {
        item->SetControl(c.hosted);
        // Cleared before each repaint, so that a caption recorded for the case before cannot
        // satisfy this one. The search below accepts other captions beside the expected one.
        painter.captions.clear();
        bar->InvalidateAll();
        driver.Pump();
        EXPECT_NE(std::ranges::find(painter.captions, c.caption), painter.captions.end()) << c.caption;
    }
    manager->SetDesigning(false);
}

// No control is assigned, so design mode has only the placeholder to paint. The test reads it back
// from the toolbar's window, first the frame and then the hatching row by row.
TEST_F(ContainerPlaceholderTest, ThePlaceIsFramedAndHatchedUpwardsInTheButtonShadow)
{
    UseToolbarPainter<CaptionPainter>();  // draws no text over the hatching
    auto* item = new bars::TuxBarControlContainerItem(form);
    item->SetName("Holder");
    ShowOnToolbar({item});
    manager->SetDesigning(true);
    bar->InvalidateAll();
    driver.Pump();
    const win::RECT place = links->Link(0)->ItemRect();
    // The minimum size gives the checks something to work on: more than 16 pixels leave at least
    // 15 inside the frame, so a line every 8 pixels must appear in each row, and more than 8 in
    // height leave at least 7 rows to compare.
    ASSERT_GT(place.right - place.left, 16);
    ASSERT_GT(place.bottom - place.top, 8);
    // The symbolic colour is resolved to RGB, the form in which GetPixel reports pixels.
    const win::COLORREF shadow = gui::ColorToRGB(gui::clBtnShadow);
    const win::HDC dc = win::GetDC(bar->Handle());
    int wrong = 0;
    // The right and bottom edges of a rectangle lie outside it, hence the minus one for the last
    // column and row. Corners are counted twice, which does not matter for a sum expected to be 0.
    for (int x = place.left; x < place.right; ++x) {
        wrong += win::GetPixel(dc, x, place.top) != shadow ? 1 : 0;
        wrong += win::GetPixel(dc, x, place.bottom - 1) != shadow ? 1 : 0;
    }
    for (int y = place.top; y < place.bottom; ++y) {
        wrong += win::GetPixel(dc, place.left, y) != shadow ? 1 : 0;
        wrong += win::GetPixel(dc, place.right - 1, y) != shadow ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << "pixels of the frame in another colour";
    // Inside, each row holds a shadow pixel every 8 pixels on one other colour, one pixel left of those
    // of the row above: lines rising to the right.
    std::vector<int> above;
    // Collects each distinct colour other than the shadow once; a second entry would mean a stray
    // colour between the lines.
    std::vector<win::COLORREF> grounds;
    for (int y = place.top + 1; y < place.bottom - 1; ++y) {
        std::vector<int> lines;
        for (int x = place.left + 1; x < place.right - 1; ++x) {
            const win::COLORREF pixel = win::GetPixel(dc, x, y);
            if (pixel == shadow) {
                lines.push_back(x);
            } else if (std::ranges::find(grounds, pixel) == grounds.end()) {
                grounds.push_back(pixel);
            }
        }
        // An empty row would make lines.front() below invalid, so the test stops here.
        ASSERT_FALSE(lines.empty()) << "row " << y;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i] - lines[i - 1], 8) << "row " << y;
        }
        if (!above.empty()) {
            // Compares positions modulo 8, since a line leaving at the left edge is replaced by
            // the next one. With the place starting at 0, a row whose first line is at 1 is
            // followed by one whose first is at 8: 1 - 1 - 8 is -8, which gives 0. Adding 8 and
            // taking the remainder again is needed because C++ keeps the sign, so -3 % 8 is -3 and
            // becomes 5.
            EXPECT_EQ(((above.front() - 1 - lines.front()) % 8 + 8) % 8, 0) << "row " << y;
        }
        above = lines;
    }
    win::ReleaseDC(bar->Handle(), dc);
    EXPECT_EQ(grounds.size(), 1u) << "one colour under the hatching";
    manager->SetDesigning(false);
}

TEST_F(ControlContainerTest, ALinkItsToolbarCannotShowLeavesTheHostedControlHidden)
{
    gui::TEdit* edit = NewEdit("Edit1", 120);
    bars::TuxBarControlContainerItem* item = NewContainer(edit);
    const std::vector<bars::TuxBar*> bars = AddBars({{0, 0, 0}});
    bars::TuxBarItemLink* link = bars[0]->ItemLinks()->AddItemLink(item);
    driver.Pump();
    // Confirms the starting state; without it, a link that was not shown in the first place would
    // make the rest pass for the wrong reason.
    ASSERT_GE(link->ShownIndex(), 0);
    EXPECT_TRUE(item->IsPlaceFormVisible());
    // Buttons in front of it push the item off the toolbar.
    for (int i = 0; i < 20; ++i) {
        // Each button is moved to index 0, so the container's link slides back one place at a time
        // and ends behind all twenty.
        auto* button = new bars::TuxBarButton(form);
        button->SetCaption("Button " + std::to_string(i));
        bars[0]->ItemLinks()->AddItemLink(button)->SetIndex(0);
    }
    driver.Pump();
    // The toolbar is made to paint once more after the new layout, so that it has painted without
    // the link before the place form is examined. A negative shown index below means the link has
    // no place on the toolbar.
    Control(bars[0])->Invalidate();
    driver.Pump();
    ASSERT_LT(link->ShownIndex(), 0);
    EXPECT_FALSE(item->IsPlaceFormVisible());
}

}  // namespace
}  // namespace barstest

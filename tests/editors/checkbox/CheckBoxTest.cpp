// The check box editor as a user works it: clicks, Space, the accelerator, the three states and their
// values, the events each change fires, an action's Checked, and where the box and its caption lie.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/MemoryDC.h"
#include "tests/editors/RecordingTheme.h"
#include "tests/support/KeyPresses.h"
#include "tests/support/ThemeEntryPoints.h"

#include "editors/checkbox/clCheckBox.h"

#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeelPainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/lookandfeel/clPainterResources.h"
#include "controls/painters/clClassicPainters.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gui/core/Action.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/text/TextMetrics.h"
#include "platform/gui/controls/Edit.h"
#include "platform/rtl/Variant.h"
#include "platform/win/Window.h"
#include "platform/win/testing/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include <string>
#include <utility>

namespace editorstest {
namespace {

using namespace editors;

// Counts OnClick and OnChange and may run an action inside the next one.
struct CheckBoxEvents {
    int clicks = 0;
    int changes = 0;
    // Runs inside the next click only; a test sets it to do something in the middle of a toggle,
    // such as freeing the box.
    std::function<void()> inClick;
    std::function<void()> inChange;

    void Click(classes::TObject*)
    {
        ++clicks;
        // The function is moved out before it runs. So it runs once, even if it causes another
        // click, and the local copy stays alive while its code executes.
        if (auto run = std::exchange(inClick, nullptr))
            run();
    }
    void Change(classes::TObject*)
    {
        ++changes;
        if (auto run = std::exchange(inChange, nullptr))
            run();
    }
    // The box's events keep the address of this object, so it must stay in place while the box
    // lives. A newly made box has to be attached again.
    void Attach(TclCheckBox* box)
    {
        box->OnClick = classes::TNotifyEvent::Of<&CheckBoxEvents::Click>(this);
        box->Properties()->OnChange = classes::TNotifyEvent::Of<&CheckBoxEvents::Change>(this);
    }
};

// Gives each test a form with a standalone box captioned "&Agree" and an edit that can take the
// focus away from it. Tests act through the driver and pump afterwards, because state, layout and
// pixels are read once the messages have been handled.
class CheckBoxTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 100);
        box = new TclCheckBox(form);
        box->SetParent(form);
        box->SetBounds(10, 10, 150, 21);
        box->SetCaption("&Agree");
        other = new gui::TEdit(form);
        other->SetParent(form);
        other->SetBounds(10, 50, 100, 21);
        driver.Pump();
        // Attached last, after the first pump, so nothing that happens while the form is built is
        // counted.
        events.Attach(box);
    }

    // A click in the middle of the box.
    void ClickBox()
    {
        // The rectangle is in client coordinates, as the driver expects them, and is read on each
        // call because settings can move the box.
        const win::RECT& r = box->CheckBoxViewInfo()->checkBoxRect;
        driver.Click(box->Handle(), win::TestDriver::Button::Left, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        driver.Pump();
    }
    void Press(win::UINT key, std::initializer_list<win::UINT> held = {}) { testsupport::PressWith(driver, held, key); }

    // A test that deletes the box has to set this to null, which tells the next round to make a
    // new one.
    TclCheckBox* box = nullptr;
    gui::TEdit* other = nullptr;
    CheckBoxEvents events;
};

TEST_F(CheckBoxTest, AClickOnAnUncheckedBoxChecksItWithOneClickAndOneChange)
{
    EXPECT_EQ(box->State(), cbsUnchecked);
    // An unchecked box holds its unchecked value, a Boolean by default, and not Null.
    EXPECT_TRUE(rtl::VarIsNull(box->EditValue()) == false);
    ClickBox();
    EXPECT_EQ(box->State(), cbsChecked);
    EXPECT_EQ(events.clicks, 1);
    EXPECT_EQ(events.changes, 1);
    EXPECT_TRUE(box->Checked());
}

TEST_F(CheckBoxTest, ClicksCycleThroughTheStatesAllowedAndAGrayedBoxChecks)
{
    // Without grayed the click swaps checked and unchecked, and a box that is grayed all the same
    // goes to checked. With grayed the round is unchecked, grayed, checked and back to unchecked.
    const struct {
        bool allowGrayed;
        TclCheckBoxState from, to;
    } cases[] = {
        {false, cbsUnchecked, cbsChecked}, {false, cbsChecked, cbsUnchecked}, {false, cbsGrayed, cbsChecked},
        {true, cbsUnchecked, cbsGrayed},   {true, cbsGrayed, cbsChecked},     {true, cbsChecked, cbsUnchecked},
    };
    for (const auto& c : cases) {
        box->Properties()->SetAllowGrayed(c.allowGrayed);
        box->SetState(c.from);
        driver.Pump();
        // Cleared after SetState and its pump, so the counts belong to the click alone.
        events.clicks = events.changes = 0;
        ClickBox();
        EXPECT_EQ(box->State(), c.to) << "from " << int(c.from) << (c.allowGrayed ? " allowing grayed" : "");
        EXPECT_EQ(events.changes, 1);
    }
}

TEST_F(CheckBoxTest, AToggleTheEditingRequestRefusesLeavesTheState)
{
    box->Properties()->SetReadOnly(true);
    ClickBox();
    EXPECT_EQ(box->State(), cbsUnchecked) << "read-only";
    box->Properties()->SetReadOnly(false);
    struct Refuser {
        // The answer goes back through the reference; false refuses the toggle before the state or
        // the value changes.
        void Editing(classes::TObject*, bool& canEdit) { canEdit = false; }
    } refuser;
    box->OnEditing = TclEditEditingEvent::Of<&Refuser::Editing>(&refuser);
    ClickBox();
    EXPECT_EQ(box->State(), cbsUnchecked) << "refused by OnEditing";
    EXPECT_EQ(events.changes, 0);
    // The last click shows that the refusals left nothing behind. Clearing the event also drops
    // the pointer to the local refuser.
    box->OnEditing = {};
    ClickBox();
    EXPECT_EQ(box->State(), cbsChecked);
}

TEST_F(CheckBoxTest, APressReleasedOutsideTheBoxLeavesItAsItWas)
{
    const win::RECT& r = box->CheckBoxViewInfo()->checkBoxRect;
    driver.MouseDown(box->Handle(), win::TestDriver::Button::Left, r.left + 3, r.top + 3);
    driver.Pump();
    EXPECT_EQ(box->CheckBoxViewInfo()->checkState, cbcsPressed);
    // The coordinates are relative to the box, which is 150 by 21, so (200, 60) is outside it. The
    // release still goes to the box's window, as it does while a button is held.
    driver.MouseMove(box->Handle(), 200, 60);
    driver.MouseUp(box->Handle(), win::TestDriver::Button::Left, 200, 60);
    driver.Pump();
    EXPECT_EQ(box->State(), cbsUnchecked);
    EXPECT_EQ(events.clicks, 0);
}

TEST_F(CheckBoxTest, SpaceShowsTheBoxPressedWhileHeldAndTogglesOnKeyUp)
{
    box->SetFocus();
    driver.Pump();
    // Key down and key up are sent apart, so the pressed look can be seen between them; the toggle
    // belongs to the release.
    driver.KeyDown(win::VK_SPACE);
    driver.Pump();
    EXPECT_EQ(box->CheckBoxViewInfo()->checkState, cbcsPressed);
    EXPECT_EQ(box->State(), cbsUnchecked) << "not yet on key-down";
    driver.KeyUp(win::VK_SPACE);
    driver.Pump();
    EXPECT_EQ(box->State(), cbsChecked);
    EXPECT_NE(box->CheckBoxViewInfo()->checkState, cbcsPressed);
    EXPECT_EQ(events.changes, 1);
}

TEST_F(CheckBoxTest, TheCaptionsAcceleratorFocusesAndToggles)
{
    // The focus starts elsewhere, so Alt+A has to bring it to the box as well as toggle it.
    other->SetFocus();
    driver.Pump();
    Press('A', {win::VK_MENU});
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(box->State(), cbsChecked);
    Press('B', {win::VK_MENU});
    EXPECT_EQ(box->State(), cbsChecked) << "another letter does nothing";
}

TEST_F(CheckBoxTest, AValueOfNoStateIsGrayedAndNullStyleUncheckedDrawsItUnchecked)
{
    // 5 is neither the checked nor the unchecked value, and a value that fits no state counts as
    // grayed.
    box->SetEditValue(rtl::Variant(5));
    EXPECT_EQ(box->State(), cbsGrayed);
    box->Properties()->SetNullStyle(nssUnchecked);
    box->Repaint();
    driver.Pump();
    EXPECT_EQ(box->State(), cbsGrayed) << "the state stays";
    const TclCustomCheckBoxViewInfo& info = *box->CheckBoxViewInfo();
    // Asks for the parameters as they go to painting. The state is still grayed there and the null
    // style goes along with it, so the change to an unchecked look happens in the drawing and not
    // in the state.
    const TclCheckImageParams drawn = info.ImageParams(info.BackgroundKind(false));
    EXPECT_EQ(drawn.state, cbsGrayed);
    EXPECT_EQ(drawn.nullStyle, nssUnchecked);
    // The pixels in the box are those of an unchecked one.
    const win::RECT r = box->CheckBoxViewInfo()->checkBoxRect;
    std::vector<win::DWORD> grayed;
    // Reads the middle row without two pixels at each end, where the border lies: 9 pixels of a
    // 13-pixel box.
    for (int x = r.left + 2; x < r.right - 2; ++x)
        grayed.push_back(win::TestDriver::PixelAt(box->Handle(), x, (r.top + r.bottom) / 2));
    box->SetState(cbsUnchecked);
    box->Repaint();
    driver.Pump();
    std::vector<win::DWORD> unchecked;
    for (int x = r.left + 2; x < r.right - 2; ++x)
        unchecked.push_back(win::TestDriver::PixelAt(box->Handle(), x, (r.top + r.bottom) / 2));
    EXPECT_EQ(grayed, unchecked);
}

TEST_F(CheckBoxTest, AStandaloneBoxShowsItsParentsColourAndFollowsItsChanges)
{
    // A point of the caption's line right of the caption's text.
    const auto background = [&] {
        return win::TestDriver::PixelAt(box->Handle(), box->Width() - 8, box->Height() / 2);
    };
    // The box takes its parent's colour from the start, so the loop below sets the form's colour
    // and never the box's.
    EXPECT_TRUE(box->ParentColor());
    for (const gui::TColor color : {gui::clBtnFace, gui::TColor(0x336699), gui::clYellow}) {
        form->SetColor(color);
        driver.Pump();
        EXPECT_EQ(background(), gui::ColorToRGB(color)) << std::hex << color;
    }
    auto* inPlace = new TclCheckBox(form, true);
    EXPECT_FALSE(inPlace->ParentColor()) << "a host's cell keeps its own colour";
}

// The parent's background as the system's themes draw it for a child: the parent's colour.
controls::HRESULT PaintParentsColour(win::HWND window, win::HDC dc, const win::RECT* rect)
{
    // The theme gets the child's window, so the parent is looked up from it. A parent that is no
    // control of this library gives null and is reported as a failure.
    gui::TWinControl* parent = gui::FindControl(win::GetParent(window));
    if (!parent)
        return controls::E_FAIL;
    const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(parent->Color()));
    win::FillRect(dc, rect, brush);
    win::DeleteObject(brush);
    return controls::S_OK;
}

class NativeCheckBoxTest : public CheckBoxTest {
protected:
    void SetUp() override
    {
        library_ = RecordingThemeLibrary();
        // Replaces one function of the recording theme, so that the parent's background leaves
        // real pixels. It is set before the base SetUp, which builds the form and the box.
        library_.DrawThemeParentBackground = &PaintParentsColour;
        CheckBoxTest::SetUp();
        // The look belongs to the box, which exists only after the base SetUp.
        box->Style()->LookAndFeel()->SetNativeStyle(true);
        driver.Pump();
    }
    controls::TclEntryPoints EntryPoints() const override { return testsupport::EntryPointsWithTheme(&library_); }

    controls::TuxThemeLibrary library_;
};

TEST_F(NativeCheckBoxTest, ABoxOnItsParentsBackgroundShowsTheParentsNewColour)
{
    // A colour of its own ends ParentColor, so the form's new colour can reach the box only
    // through the theme's parent background.
    box->SetColor(gui::clWindow);
    ASSERT_FALSE(box->ParentColor());
    ASSERT_TRUE(box->UsesParentBackground());
    for (const gui::TColor color : {gui::TColor(0x336699), gui::clYellow}) {
        form->SetColor(color);
        driver.Pump();
        EXPECT_EQ(win::TestDriver::PixelAt(box->Handle(), box->Width() - 8, box->Height() / 2), gui::ColorToRGB(color))
            << std::hex << color;
    }
}

TEST_F(CheckBoxTest, ValuesEqualToAnotherOrNullCheckedOrUncheckedAreIgnored)
{
    TclCheckBoxProperties* p = box->Properties();
    // The new value equals the unchecked one, so the setter drops it and the checked value stays
    // Boolean True, as the next line tests.
    p->SetValueChecked(p->ValueUnchecked());
    EXPECT_TRUE(rtl::VarType(p->ValueChecked()) == rtl::varBoolean && p->ValueChecked().ToInteger() != 0);
    // Null is refused for these two values; the grayed value, in contrast, is Null by default.
    p->SetValueChecked(rtl::Variant::Null());
    p->SetValueUnchecked(rtl::Variant::Null());
    EXPECT_EQ(rtl::VarType(p->ValueChecked()), rtl::varBoolean);
    EXPECT_EQ(rtl::VarType(p->ValueUnchecked()), rtl::varBoolean);
    p->SetValueChecked(rtl::Variant(1));
    p->SetValueUnchecked(rtl::Variant(0));
    // The grayed value may not repeat the checked one, which is 1 by now, so it stays Null.
    p->SetValueGrayed(rtl::Variant(1));
    EXPECT_TRUE(rtl::VarIsNull(p->ValueGrayed())) << "the checked value's twin";
    box->SetChecked(true);
    EXPECT_EQ(box->EditValue().ToInteger(), 1);
    // Boolean True does not count as the integer 1 here, so it fits no state and shows as grayed.
    box->SetEditValue(rtl::Variant(true));
    EXPECT_EQ(box->State(), cbsGrayed) << "True is no longer the checked value";
}

TEST_F(CheckBoxTest, AnActionsCheckedReachesTheBoxWithoutClickOrChange)
{
    gui::TAction action(form);
    box->SetAction(&action);
    driver.Pump();
    // Linking the action may have changed the box already; from here on the counts belong to the
    // two SetChecked calls.
    events.clicks = events.changes = 0;
    action.SetChecked(true);
    EXPECT_TRUE(box->Checked());
    action.SetChecked(false);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(events.clicks, 0);
    EXPECT_EQ(events.changes, 0);
    // The action is a local object, so the box lets go of it before it is destroyed.
    box->SetAction(nullptr);
}

TEST_F(CheckBoxTest, AClickOrChangeHandlerThatFreesTheBoxEndsTheToggle)
{
    for (const bool inChange : {false, true}) {
        SCOPED_TRACE(inChange ? "OnChange" : "OnClick");
        // The first round frees the box in OnClick, so the second needs a new one for OnChange.
        if (!box) {
            box = new TclCheckBox(form);
            box->SetParent(form);
            box->SetCaption("&Agree");
            driver.Pump();
            // Assigning in place clears the counts and pending functions and keeps the address,
            // but the new box still has to be attached.
            events = {};
            events.Attach(box);
        }
        const auto freeBox = [&] {
            // Deletes the box from inside its own event. Setting the pointer to null lets the test
            // see that the handler ran.
            delete box;
            box = nullptr;
        };
        if (inChange)
            events.inChange = freeBox;
        else
            events.inClick = freeBox;
        const win::HWND window = box->Handle();
        // Copied by value, like the window handle above, because the view info goes away with the
        // box during the click.
        const win::RECT r = box->CheckBoxViewInfo()->checkBoxRect;
        driver.Click(window, win::TestDriver::Button::Left, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        driver.Pump();
        EXPECT_EQ(box, nullptr);
        EXPECT_EQ(events.clicks, 1);
        // OnClick comes before OnChange. Freed in the click, the box ends with 1 click and 0
        // changes; freed in the change, with 1 and 1.
        EXPECT_EQ(events.changes, inChange ? 1 : 0) << "the change of a freed box does not fire";
        EXPECT_FALSE(win::IsWindow(window));
    }
}

// Where the box and its caption lie.
TEST_F(CheckBoxTest, ALeftAlignedBoxSitsTwoPixelsInCentredWithItsCaptionThreePixelsRight)
{
    const win::SIZE size = controls::clCheckBoxSize();
    for (bool transparentBorder : {false, true}) {
        box->EditStyle()->SetTransparentBorder(transparentBorder);
        driver.Pump();
        const TclCustomCheckBoxViewInfo& info = *box->CheckBoxViewInfo();
        // A see-through border keeps two pixels of its own around the client rectangle.
        const int in = transparentBorder ? 4 : 2;
        EXPECT_EQ(info.checkBoxRect.left, in);
        // The box is centred in the height left between the margins: with a height of 21 and a box
        // 13 high, the top is 2 + (21 - 4 - 13) / 2 = 4, and with the see-through border 4 + (21 -
        // 8 - 13) / 2 = 4.
        EXPECT_EQ(info.checkBoxRect.top, in + (box->Height() - 2 * in - size.cy) / 2);
        EXPECT_EQ(info.checkBoxRect.right - info.checkBoxRect.left, size.cx);
        EXPECT_EQ(info.textRect.left, info.checkBoxRect.right + 3);
        EXPECT_EQ(info.text, "&Agree");
    }
}

TEST_F(CheckBoxTest, ACentredBoxHasNoCaptionAndInPlaceItsFocusRectangleSurroundsTheBoxArea)
{
    // An in-place box has its host's content parameters; the focus rectangle does not depend on the host
    // drawing a border of its own around the cell.
    auto* inPlace = new TclCheckBox(form, true);
    inPlace->SetParent(form);
    inPlace->SetBounds(10, 40, 60, 20);
    inPlace->SetFocus();
    driver.Pump();
    const TclCustomCheckBoxViewInfo& info = *inPlace->CheckBoxViewInfo();
    // No test line sets an alignment, so centring is what an in-place box starts with.
    EXPECT_EQ(info.alignment, gui::taCenter);
    EXPECT_TRUE(info.focused);
    const int boxWidth = info.checkBoxRect.right - info.checkBoxRect.left;
    // When the spare width is odd, the extra pixel goes to the right: a client area 60 wide with a
    // box of 13 leaves 47, which is 23 on the left and 24 on the right.
    EXPECT_EQ(info.checkBoxRect.left - info.clientRect.left, info.clientRect.right - info.checkBoxRect.right + ((info.clientRect.right - info.clientRect.left - boxWidth) % 2 ? -1 : 0));
    EXPECT_EQ(info.focusRect.left, info.clientRect.left + 1);
    EXPECT_EQ(info.focusRect.right, info.clientRect.right - 1);
    EXPECT_EQ(info.focusRect.bottom, info.clientRect.bottom - 1);
    // The same alignment on the standalone box shows that the focus rectangle depends on editing
    // in place and not on the centring.
    box->Properties()->SetCheckAlignment(gui::taCenter);
    box->SetFocus();
    driver.Pump();
    EXPECT_TRUE(win::IsRectEmpty(&box->CheckBoxViewInfo()->focusRect)) << "a standalone centred box has none";
}

// A host painting values with a box's settings and no editor (cells of its own) shows each value's state.
TEST_F(CheckBoxTest, AValuePaintedWithoutAnEditorShowsItsState)
{
    TclCustomCheckBoxProperties* settings = box->Properties();
    // The values are set on the settings only; no editor is given "yes" or "no", so the state
    // below must come from the settings and the painted value.
    settings->SetValueChecked(rtl::Variant("yes"));
    settings->SetValueUnchecked(rtl::Variant("no"));
    const struct {
        const char* value;
        TclCheckBoxState state;
    } cases[] = {{"yes", cbsChecked}, {"no", cbsUnchecked}, {"maybe", cbsGrayed}};
    for (const auto& c : cases) {
        // The settings name the class of view info to make, and calling it makes one. It comes
        // back as the general type, and the cast holds because these are a check box's settings.
        auto made = settings->GetViewInfoClass()();
        auto& cell = static_cast<TclCustomCheckBoxViewInfo&>(*made);
        std::unique_ptr<TclCustomEditViewData> data = settings->CreateViewData(box->ActiveStyle(), true);
        // The layout of a cell 40 by 20 comes first, with a point outside it, and the value is
        // filled in after that. PrepareValueForDrawing turns the value into the state: "maybe"
        // fits neither text and gives grayed.
        data->Calculate(*box->ClCanvas(), {0, 0, 40, 20}, {-1, -1}, 0, 0, cell, false);
        data->PrepareValueForDrawing(*box->ClCanvas(), rtl::Variant(c.value), cell);
        EXPECT_EQ(cell.state, c.state) << c.value;
    }
}

TEST_F(CheckBoxTest, AHotBoxWithoutBorderIsDrawnFlatWhenTheStyleTracksHotStates)
{
    box->EditStyle()->SetBorderStyle(ebsNone);
    // The border is taken off both the normal and the hot style, so neither of them can supply one
    // under the mouse.
    box->StyleHot()->SetBorderStyle(ebsNone);
    box->EditStyle()->SetHotTrack(true);
    const win::RECT r = box->CheckBoxViewInfo()->checkBoxRect;
    driver.MouseMove(box->Handle(), r.left + 3, r.top + 3);
    driver.Pump();
    const TclCustomCheckBoxViewInfo& info = *box->CheckBoxViewInfo();
    ASSERT_EQ(info.hotState, 2);
    EXPECT_EQ(info.checkState, cbcsHot);
    // The border of the box itself turns flat although the editor's border style is ebsNone, which
    // otherwise leaves the check box with an inset of 2.
    EXPECT_EQ(int(info.checkBorderStyle), int(ebsFlat));
}

TEST_F(CheckBoxTest, AnAutoSizedBoxIsAsHighAsItsBoxWithMarginsOrItsCaption)
{
    box->SetAutoSize(true);
    driver.Pump();
    // The see-through border keeps two pixels on each side around the content.
    constexpr int kBorder = 4;
    // For a box 13 high this is 13 + 4 + 4 = 21: two pixels of margin above and below the box,
    // then the border.
    EXPECT_EQ(box->Height(), controls::clCheckBoxSize().cy + 4 + kBorder) << "a small caption";
    box->EditStyle()->Font()->SetSize(24);
    driver.Pump();
    // A context of one pixel will do, since it serves to measure the text and nothing is drawn on
    // it.
    MemoryDC dc(1, 1);
    win::SelectObject(dc.Handle(), box->EditStyle()->Font()->Handle());
    win::SIZE extent{};
    // Measured without the "&", which marks the accelerator and is not shown as a character.
    win::GetTextExtentPoint32A(dc.Handle(), "Agree", 5, &extent);
    // Makes sure the caption is the higher of the two; otherwise the height would still come from
    // the box and the last check would test the wrong rule.
    ASSERT_GT(extent.cy, controls::clCheckBoxSize().cy + 4);
    EXPECT_EQ(box->Height(), extent.cy + kBorder) << "a caption higher than the box";
}

// A skin's painter: its own box size and box, and its editor text colour.
class TRecordingCheckPainter : public controls::TclStandardLookAndFeelPainter {
public:
    gui::TColor EditorFontColor(bool) const override { return gui::clNavy; }
    // Differs from the classic box and has unequal sides, so a wrong source for the size or
    // swapped width and height would show.
    void CheckBoxExtent(win::SIZE& size) const override { size = {17, 15}; }
    void PaintCheckBox(controls::TclCanvas&, const win::RECT& rect, controls::TclButtonState state,
                       controls::TclCheckBoxState value) const override
    {
        // Draws nothing and only notes the call, so the box's place keeps the background that was
        // painted before it.
        painted.push_back({rect, state, value});
    }
    struct Painted {
        win::RECT rect;
        controls::TclButtonState state;
        controls::TclCheckBoxState value;
    };
    // Mutable because the painting methods are const. The last entry is the latest drawing.
    mutable std::vector<Painted> painted;
};

TEST_F(CheckBoxTest, ASkinsPainterDrawsItsOwnBoxOfItsOwnSizeInTheCheckState)
{
    TRecordingCheckPainter painter;
    std::unique_ptr<classes::TObject> data = std::make_unique<classes::TObject>();
    ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter("CheckStub", &painter, data));
    // The painter is reached by its registered name, so registering it has to come first.
    box->Style()->LookAndFeel()->SetSkinName("CheckStub");
    box->SetState(cbsGrayed);
    driver.Pump();
    const TclCustomCheckBoxViewInfo& info = *box->CheckBoxViewInfo();
    EXPECT_EQ(info.checkBoxRect.right - info.checkBoxRect.left, 17);
    EXPECT_EQ(info.checkBoxRect.bottom - info.checkBoxRect.top, 15);
    // With a painter there is no inset: the painter gets the whole rectangle and draws its own
    // border.
    EXPECT_EQ(info.borderOffset, 0);
    EXPECT_TRUE(info.textColorAssigned) << "the painter's editor text colour";
    const win::RECT r = info.checkBoxRect;
    // Drops the drawings made while the skin was applied, so the last entry has to come from the
    // mouse input below.
    painter.painted.clear();
    driver.MouseMove(box->Handle(), r.left + 3, r.top + 3);
    driver.MouseDown(box->Handle(), win::TestDriver::Button::Left, r.left + 3, r.top + 3);
    driver.Pump();
    ASSERT_FALSE(painter.painted.empty());
    EXPECT_EQ(painter.painted.back().state, controls::cxbsPressed);
    // Still grayed while pressed: the value changes on release, and then to checked, since grayed
    // is not among the states a click may choose here.
    EXPECT_EQ(painter.painted.back().value, controls::clcbsGrayed);
    driver.MouseUp(box->Handle(), win::TestDriver::Button::Left, r.left + 3, r.top + 3);
    driver.Pump();
    EXPECT_EQ(box->State(), cbsChecked);
    // The pointer is still over the box after the release, so it is drawn hot and not normal.
    EXPECT_EQ(painter.painted.back().state, controls::cxbsHot);
    EXPECT_EQ(painter.painted.back().value, controls::clcbsChecked);
    // The skin goes off the box first and the painter out of the registry next, because the
    // painter is a local object and neither may refer to it after the test.
    box->Style()->LookAndFeel()->SetSkinName("");
    EXPECT_TRUE(controls::clGetStylePainterRegistry()->UnregisterStylePainter("CheckStub"));
}

// The form's picture: yellow stripes two pixels wide, two apart, on the form's colour.
struct StripedForm {
    gui::TForm* form = nullptr;
    // The pattern repeats every four columns: 0 and 1 are yellow, 2 and 3 keep the form's colour.
    // It depends on x alone, so one row is enough to check a position.
    static bool StripeAt(int x) { return x % 4 < 2; }
    void Paint(classes::TObject*)
    {
        gui::TCanvas* canvas = form->Canvas();
        canvas->Brush()->SetColor(gui::clYellow);
        for (int x = 0; x < form->ClientWidth(); ++x) {
            if (StripeAt(x))
                canvas->FillRect({x, 0, x + 1, form->ClientHeight()});
        }
    }
};

TEST_F(NativeCheckBoxTest, ATransparentBoxShowsItsParentsPictureAroundTheBoxInEachLook)
{
    TRecordingCheckPainter painter;
    std::unique_ptr<classes::TObject> data = std::make_unique<classes::TObject>();
    ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter("CheckStub", &painter, data));
    StripedForm striped{form};
    form->SetColor(gui::TColor(0x336699));
    form->OnPaint = classes::TNotifyEvent::Of<&StripedForm::Paint>(&striped);
    // The box gets a colour of its own that differs from both colours of the form's picture, so
    // filling with it would show at once.
    box->SetColor(gui::clWindow);
    box->SetTransparent(true);
    // Takes the focus off the box, so no focus rectangle crosses the pixels that are read.
    other->SetFocus();
    const struct {
        const char* look;
        bool native;
        const char* skin;
    } looks[] = {{"classic", false, ""}, {"native", true, ""}, {"skin", false, "CheckStub"}};
    for (const auto& look : looks) {
        box->Style()->LookAndFeel()->SetNativeStyle(look.native);
        box->Style()->LookAndFeel()->SetSkinName(look.skin);
        box->Invalidate();
        driver.Pump();
        // The top row, above the box and the caption, and the caption's line right of the caption.
        EXPECT_GT(box->CheckBoxViewInfo()->checkBoxRect.top, 1) << look.look;
        std::vector<win::POINT> points;
        for (int x = 0; x < box->Width(); ++x)
            points.push_back({x, 1});
        // Covers 28 columns near the right end and leaves out the last two.
        for (int x = box->Width() - 30; x < box->Width() - 2; ++x)
            points.push_back({x, box->Height() / 2});
        const auto differs = std::find_if(points.begin(), points.end(), [&](win::POINT p) {
            // The picture belongs to the form, so a column of the box is moved by the box's left
            // edge: column 0 of a box at 10 is the form's column 10, and 10 % 4 = 2 gives the
            // form's colour.
            const gui::TColor parent = StripedForm::StripeAt(box->Left() + p.x) ? gui::clYellow : form->Color();
            return win::TestDriver::PixelAt(box->Handle(), p.x, p.y) != gui::ColorToRGB(parent);
        });
        // The message reads the point only when the expectation fails, and then differs is a real
        // entry and not the end.
        EXPECT_TRUE(differs == points.end())
            << look.look << ": not the parent's picture at " << differs->x << ", " << differs->y;
    }
    // The handler points to a local object and has to be gone before the test returns.
    form->OnPaint = nullptr;
    box->Style()->LookAndFeel()->SetSkinName("");
    EXPECT_TRUE(controls::clGetStylePainterRegistry()->UnregisterStylePainter("CheckStub"));
}

// Yellow stripes at the columns StripedForm has them, on a colour, over a rectangle of a device context.
void PaintStripes(win::HDC dc, const win::RECT& rect, gui::TColor colour)
{
    // The stripes count from column 0 of the device context and not from the rectangle's left
    // edge, so painting in parts still gives one continuous pattern.
    for (int x = rect.left; x < rect.right; ++x) {
        const win::RECT column{x, rect.top, x + 1, rect.bottom};
        const win::HBRUSH brush =
            win::CreateSolidBrush(gui::ColorToRGB(StripedForm::StripeAt(x) ? gui::clYellow : colour));
        win::FillRect(dc, &column, brush);
        win::DeleteObject(brush);
    }
}

// The parent's themed background as a theme would draw it for a child: the stripes on the parent's colour.
controls::HRESULT PaintParentsStripes(win::HWND window, win::HDC dc, const win::RECT* rect)
{
    // Looks the parent up from the child's window, and fails without drawing when that is no
    // control of this library.
    gui::TWinControl* parent = gui::FindControl(win::GetParent(window));
    if (!parent)
        return controls::E_FAIL;
    PaintStripes(dc, *rect, parent->Color());
    return controls::S_OK;
}

// A grid's cell drawing its own background behind the in-place box: the stripes on lime.
struct HostBackground {
    void Draw(classes::TObject*, controls::TclCanvas& canvas, bool& handled)
    {
        win::RECT all{};
        // The event brings no rectangle, so the whole clip area is painted.
        win::GetClipBox(canvas.GetDCHandle(), &all);
        PaintStripes(canvas.GetDCHandle(), all, gui::clLime);
        // Reports the background as drawn, so the box does not put its own colour over the
        // stripes.
        handled = true;
    }
};

// Whatever stands behind a box that is not its own colour must stay around the box: the frame the classic
// box leaves inside its place and, on the native box's part (which the recording theme leaves empty), the
// whole place. The device context holds magenta before, for a background that draws nothing.
TEST_F(NativeCheckBoxTest, EachKindOfBackgroundIsWhatIsLeftAroundTheBox)
{
    StripedForm striped{form};
    form->SetColor(gui::TColor(0x336699));
    form->OnPaint = classes::TNotifyEvent::Of<&StripedForm::Paint>(&striped);
    library_.DrawThemeParentBackground = &PaintParentsStripes;
    auto* cell = new TclCheckBox(form, true);
    cell->SetParent(form);
    cell->SetBounds(170, 40, 60, 20);
    // Both boxes get the window colour, which differs from lime, yellow, magenta and the form's
    // colour, so the kinds of background can be told apart.
    cell->SetColor(gui::clWindow);
    box->SetColor(gui::clWindow);
    other->SetFocus();
    driver.Pump();
    HostBackground host;
    const win::COLORREF stale = 0xFF00FF;
    // Gives the expected colour by column. The shift is the box's left edge where the form's own
    // picture shows through, and 0 where the host or the theme draws in the box's coordinates.
    const auto stripesOn = [](gui::TColor colour, int dx) {
        return [=](int x) { return gui::ColorToRGB(StripedForm::StripeAt(x + dx) ? gui::clYellow : colour); };
    };
    const std::function<win::COLORREF(int)> own = [](int) { return gui::ColorToRGB(gui::clWindow); };
    // Each case names one source of background and the kind it must lead to. The transparent
    // in-place box paints none, so the magenta that was there before has to remain.
    const struct {
        const char* name;
        TclCheckBox* editor;
        bool native;
        bool transparent;
        bool hostDraws;
        TclEditBackgroundKind kind;
        std::function<win::COLORREF(int)> behind;  // by the column in the box
    } cases[] = {
        {"in place, drawn by the host", cell, false, false, true, ebkOwnerDrawn, stripesOn(gui::clLime, 0)},
        {"in place, transparent", cell, false, true, false, ebkNone, [=](int) { return stale; }},
        {"in place", cell, false, false, false, ebkSolid, own},
        {"standalone", box, false, false, false, ebkStandard, own},
        {"standalone, transparent", box, false, true, false, ebkParentPicture, stripesOn(form->Color(), box->Left())},
        {"standalone on the parent's themed background", box, true, false, false, ebkParentThemed,
         stripesOn(form->Color(), 0)},
        {"standalone, transparent, native", box, true, true, false, ebkParentPicture, stripesOn(form->Color(), box->Left())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.editor->Style()->LookAndFeel()->SetNativeStyle(c.native);
        if (!c.editor->EditsInPlace())
            c.editor->SetTransparent(c.transparent);
        driver.Pump();
        TclCustomCheckBoxViewInfo& info = *c.editor->CheckBoxViewInfo();
        // For the in-place box the flag goes straight into the view info, after the pump, while
        // the standalone box gets it through its own property.
        if (c.editor->EditsInPlace())
            info.transparent = c.transparent;
        // Cleared first, so a handler set for an earlier case cannot draw in this one.
        info.OnOwnerDrawBackground = nullptr;
        if (c.hostDraws)
            info.OnOwnerDrawBackground = TclEditOwnerDrawBackgroundEvent::Of<&HostBackground::Draw>(&host);
        ASSERT_EQ(info.nativeStyle, c.native);
        ASSERT_EQ(info.BackgroundKind(c.hostDraws), c.kind);
        MemoryDC dc(c.editor->Width(), c.editor->Height());
        const win::RECT all{0, 0, c.editor->Width(), c.editor->Height()};
        const win::HBRUSH magenta = win::CreateSolidBrush(stale);
        win::FillRect(dc.Handle(), &all, magenta);
        win::DeleteObject(magenta);
        gui::TCanvas canvas;
        canvas.SetHandle(dc.Handle());
        controls::TclCanvas clCanvas(&canvas);
        // Paints straight into the memory context, without a window's paint message, so what is
        // left on it comes from this one call.
        info.PaintContent(clCanvas);
        canvas.SetHandle(nullptr);
        info.OnOwnerDrawBackground = nullptr;
        // The place the box leaves, then the top row and the first column, outside the box.
        const win::RECT r = info.checkBoxRect;
        ASSERT_FALSE(win::IsRectEmpty(&r));
        // With the native look nothing draws the box, so taking its full width as the frame puts
        // the whole place in the list. The classic look leaves just its inset.
        const int frame = c.native ? (r.right - r.left) : info.borderOffset;
        ASSERT_GT(frame, 0);
        std::vector<win::POINT> points;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                // Keeps the points within frame pixels of an edge: in a box of 13 by 13 with an
                // offset of 1 that is 169 - 121 = 48 points.
                if (x < r.left + frame || x >= r.right - frame || y < r.top + frame || y >= r.bottom - frame)
                    points.push_back({x, y});
            }
        }
        // Row 0 is added next and must not run through the box.
        ASSERT_GT(r.top, 0);
        for (int x = 0; x < c.editor->Width(); ++x)
            points.push_back({x, 0});
        for (int y = 0; y < c.editor->Height(); ++y)
            points.push_back({0, y});
        // The backgrounds are plain or striped by column, so the expected colour needs p.x alone.
        const auto differs = std::find_if(points.begin(), points.end(),
                                          [&](win::POINT p) { return dc.Pixel(p.x, p.y) != c.behind(p.x); });
        EXPECT_TRUE(differs == points.end()) << "not the background at " << differs->x << ", " << differs->y << ": "
                                             << std::hex << dc.Pixel(differs->x, differs->y);
    }
    form->OnPaint = nullptr;
}

TEST(CheckBoxLayoutTest, ABoxWiderThanItsAreaLeavesNoTextAndAnEmptyBoxIsNone)
{
    win::RECT text{}, box{};
    TclCheckBoxLayoutParams p;
    p.clientRect = {0, 0, 10, 20};
    p.checkSize = {13, 13};
    LayoutCheckRects(p, text, box);
    // The box needs 13 of a width of 10, so the text rectangle collapses to no width instead of
    // turning inside out.
    EXPECT_EQ(text.right, text.left);
    p.checkSize = {0, 13};
    LayoutCheckRects(p, text, box);
    // A box without width becomes the empty rectangle at the origin, although its height is still
    // 13.
    EXPECT_TRUE(box.left == 0 && box.top == 0 && box.right == 0 && box.bottom == 0);
    p.clientRect = {0, 0, 100, 20};
    p.checkSize = {13, 13};
    p.alignment = gui::taRightJustify;
    LayoutCheckRects(p, text, box);
    // On the right the margin is two pixels as well: 100 - 2 = 98, so the box runs from 85 to 98
    // and the text ends three pixels before it, at 82.
    EXPECT_EQ(box.right, 98);
    EXPECT_EQ(text.right, box.left - 3);
}

}  // namespace
}  // namespace editorstest

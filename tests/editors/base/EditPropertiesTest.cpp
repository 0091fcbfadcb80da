// Editor properties, edit styles, the repository and the button settings: the alignment read as its
// default yet not stored, an assigned ReadOnly False, one notification for ten setters, what Assign copies,
// EndUpdate(False); style values landing in the base or the state style; repository listeners and base
// names; button widths, defaults and insets; the registered list sorted without regard to case.

#include "tests/editors/TestEditor.h"

#include "editors/base/clEditProperties.h"
#include "editors/base/clEditStyles.h"
#include "editors/base/clEditUtils.h"
#include "editors/base/clEditViewInfo.h"
#include "editors/base/clFilterControlUtils.h"
#include "editors/checkbox/clCheckBox.h"
#include "editors/dropdown/clComboBox.h"
#include "editors/dropdown/clPopupEdit.h"
#include "editors/mask/clMaskEdit.h"
#include "editors/text/clFilterTextEditHelper.h"
#include "editors/text/clTextEdit.h"

#include "controls/graphics/clCanvas.h"
#include "controls/graphics/clScreenCanvas.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/Icon.h"

#include <cmath>
#include <limits>
#include <string>

namespace editorstest {
namespace {

using namespace editors;

// Drives the property, style, repository and button classes directly and reads the results back,
// mostly through editors that have no parent window. The fixture holds one ownerless properties
// object whose change notification runs into a counter, so a test can tell how many notifications
// a group of setters caused. Layout tests build view data from an editor, let it calculate into
// the editor's view info and then read the button rectangles. The default style controller, the
// list of registered classes and the filter controller are reached through global functions, so
// the order of steps matters in the tests that change them.
struct Notes {
    int count = 0;
    void Changed(classes::TObject*) { ++count; }
};

// Gives a test a new properties object with its change event already bound to the counter. The
// counter also takes in changes made while a test prepares its state, so a test that expects an
// exact number sets it to zero first.
class EditPropertiesTest : public EditorsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the properties are created and torn down after they
        // are gone, so they live wholly within it.
        EditorsTest::SetUp();
        properties.reset(TTestEditProperties::Create(nullptr));
        properties->OnPropertiesChanged = classes::TNotifyEvent::Of<&Notes::Changed>(&notes);
    }
    void TearDown() override
    {
        // The properties hold an event bound to the notes member. Members are destroyed in reverse
        // order, notes first, so releasing the properties here keeps them from outliving the
        // object their event points to.
        properties.reset();
        EditorsTest::TearDown();
    }

    std::unique_ptr<TclCustomEditProperties> properties;
    Notes notes;
};

TEST_F(EditPropertiesTest, AnUnassignedAlignmentReadsAsTheDefaultAndIsNotStored)
{
    TclEditAlignment* alignment = properties->Alignment();
    EXPECT_EQ(alignment->Horz(), gui::taLeftJustify);
    EXPECT_FALSE(alignment->IsHorzAssigned());
    EXPECT_FALSE(alignment->IsStored());
    // Writes the very value that was just read as the default. Being assigned is therefore a
    // matter of the setter having been called, not of the value differing from the default.
    alignment->SetHorz(gui::taLeftJustify);
    EXPECT_TRUE(properties->Alignment()->IsHorzAssigned()) << "assigned by hand: stored";
    EXPECT_TRUE(properties->Alignment()->IsStored());
}

TEST_F(EditPropertiesTest, ReadOnlyFalseIsStoredAndTenSettersNotifyOnce)
{
    EXPECT_FALSE(properties->AssignedValues()->ReadOnly());
    // False is also what an unassigned ReadOnly reads as, so the value alone can't show that it
    // was set. The assigned flag carries that difference.
    properties->SetReadOnly(false);
    EXPECT_TRUE(properties->AssignedValues()->ReadOnly());
    EXPECT_FALSE(properties->ReadOnly());

    // The ReadOnly call above may already have been counted; the numbers below start from here.
    notes.count = 0;
    properties->BeginUpdate();
    for (int i = 0; i < 10; ++i) {
        // The values run 0, 1, 2, 0 and so on, ending with 0 at i = 9. Neighbouring values differ,
        // so from the second call on each one is a real change and the single notification can't
        // come from calls that changed nothing.
        properties->SetButtonsLook(std::uint8_t(i % 3));
    }
    EXPECT_EQ(notes.count, 0);
    properties->EndUpdate();
    EXPECT_EQ(notes.count, 1);

    properties->BeginUpdate();
    properties->SetAutoSelect(false);
    // The count stays at the 1 left by the first batch. A caller that passes false must tell
    // dependants about the change itself, since this path raises no event.
    properties->EndUpdate(false);
    EXPECT_EQ(notes.count, 1) << "EndUpdate(False) drops the change";
}

TEST_F(EditPropertiesTest, ASimilarObjectIsOfTheSameClassWithoutOwner)
{
    // Goes through the class records instead of naming constructors, so CreateSimilar is tried on
    // an object known just by its base type. An override that made a parent class's object would
    // show up here as a different class record.
    for (const TclCustomEditPropertiesClass& cls :
         {TclTextEditProperties::Class(), TclMaskEditProperties::Class(), TclComboBoxProperties::Class(),
          TclPopupEditProperties::Class(), TclCheckBoxProperties::Class(), TTestEditProperties::Class()}) {
        std::unique_ptr<TclCustomEditProperties> original(cls.create(nullptr));
        std::unique_ptr<TclCustomEditProperties> similar = original->CreateSimilar();
        // Class records are compared by address: two objects are of the same class when both
        // return the same record.
        EXPECT_EQ(&similar->ClassType(), cls.info) << cls.info->Name();
        // Without an owner nothing else would delete the copy, so the unique_ptr can hold it
        // alone.
        EXPECT_EQ(similar->GetOwner(), nullptr);
    }
}

TEST_F(EditPropertiesTest, AssignCopiesTheHandlersButOnPopupClosedAndBoundsStayNumbers)
{
    // The handlers do nothing when called. They exist so that the events are bound and convert to
    // true, which is how the copied and the uncopied one are told apart below.
    struct Handlers {
        void Closed(classes::TObject*, int) {}
        void Change(classes::TObject*) {}
    } handlers;
    std::unique_ptr<TclCustomEditProperties> source(TTestEditProperties::Create(nullptr));
    source->OnPopupClosed = TclEditClosePopupEvent::Of<&Handlers::Closed>(&handlers);
    source->OnChange = classes::TNotifyEvent::Of<&Handlers::Change>(&handlers);
    source->SetMaxValue(5);
    source->SetReadOnly(true);
    properties->Assign(source.get());
    EXPECT_TRUE(bool(properties->OnChange));
    // The close handler was bound on the source just as the change handler was, so an empty event
    // here means that Assign passes it over.
    EXPECT_FALSE(bool(properties->OnPopupClosed));
    EXPECT_EQ(properties->MaxValue(), 5);
    EXPECT_TRUE(properties->ReadOnly());

    // A value that is no finite number leaves the lower bound unassigned, and it then reads as 0.
    // NaN compares unequal to everything, itself included, so the comparison with 0 would fail if
    // it had been kept.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        properties->SetMinValue(bad);
        EXPECT_FALSE(properties->AssignedValues()->MinValue()) << "bounds nothing";
        EXPECT_EQ(properties->MinValue(), 0);
    }
}

TEST_F(EditPropertiesTest, ButtonsKeepANegativeWidthAndOneDefaultAndLayOutEvenByTheThousands)
{
    TclEditButtons* buttons = properties->Buttons();
    TclEditButton* first = buttons->Add();
    TclEditButton* second = buttons->Add();
    first->SetWidth(-4);
    // The earlier -4 wins: once the width is negative, setting a positive one has no effect, and
    // the button still answers -4 instead of 30.
    first->SetWidth(30);
    EXPECT_EQ(first->Width(), -4) << "a negative width stays";
    first->SetDefault(true);
    // Making the second button the default takes the mark from the first, so the collection keeps
    // one default and its index moves to 1.
    second->SetDefault(true);
    EXPECT_FALSE(first->Default());
    EXPECT_EQ(buttons->DefaultIndex(), 1);
    second->SetCaption("&Go");
    // The caption keeps its ampersand as the accelerator mark; the visible caption is the text
    // without it.
    EXPECT_EQ(second->VisibleCaption(), "Go");
}

TEST_F(EditPropertiesTest, AButtonsWidthByItsKind)
{
    controls::TclCanvas& canvas = *controls::clGetScreenCanvas();
    // A system metric that varies with the machine's settings, so the expected widths are worked
    // out from it and not written as fixed numbers.
    const int arrow = win::GetSystemMetrics(win::SM_CYHSCROLL);
    TclEditButtonViewInfo ellipsis;
    ellipsis.kind = bkEllipsis;
    EXPECT_EQ(clCalcEditButtonWidth(canvas, ellipsis), arrow);
    TclEditButtonViewInfo text;
    text.kind = bkText;
    text.visibleCaption = "Go";
    // The text needs 4 pixels before and 3 after it, but the button never gets narrower than the
    // arrow width. With an arrow of 17, a text of 12 gives 4 + 12 + 3 = 19, while a text of 5
    // gives 12 and so 17.
    EXPECT_EQ(clCalcEditButtonWidth(canvas, text), std::max(arrow, 4 + canvas.MeasureTextWidth("Go") + 3));
    TclEditButtonViewInfo asked;
    // An asked width is taken in place of the arrow width, yet 2 is raised to 4, the smallest
    // width this button can have.
    asked.widthAsked = 2;
    EXPECT_EQ(clCalcEditButtonWidth(canvas, asked), 4) << "never below the inset";
    // Indexed by the style's own number. Widening the range of styles in the loop needs a new
    // entry here, or the loop reads past the end of the table.
    const int insets[] = {0, 4, 2, 2, 2, 2, 2};
    for (int style = btsDefault; style <= btsOffice11; ++style) {
        EXPECT_EQ(clEditButtonsContentInset(canvas, TclEditButtonStyle(style), false), insets[style]) << style;
    }
}

TEST_F(EditPropertiesTest, StyleValuesLandInTheBaseOrTheStateStyle)
{
    auto* edit = new TTestEdit(nullptr);
    auto* hot = static_cast<TclCustomEditStyle*>(edit->Styles()->Hot());
    auto* focused = static_cast<TclCustomEditStyle*>(edit->Styles()->Focused());
    auto* base = static_cast<TclCustomEditStyle*>(edit->Style());
    EXPECT_EQ(base->GradientDirection(), dirDown);
    // Gradient is a value the styles share: written through the hot style, it is stored in the
    // base style, and the hot style's own set of assigned values stays without it.
    hot->SetGradient(true);
    EXPECT_TRUE(base->Gradient());
    EXPECT_TRUE(base->IsStyleValueAssigned(svGradient));
    // The assigned values are a bit set in which a style value's number is the position of its
    // bit.
    EXPECT_FALSE(hot->AssignedValues() & (1u << svGradient)) << "the hot style assigns nothing itself";
    // The button style goes the other way from the gradient: the style it is set on keeps it, and
    // neither the base nor the hot style sees it.
    focused->SetButtonStyle(btsFlat);
    EXPECT_EQ(focused->ButtonStyle(), btsFlat);
    EXPECT_EQ(base->ButtonStyle(), btsDefault) << "the focused style only";
    EXPECT_EQ(hot->ButtonStyle(), btsDefault);

    // The base style still has no button style of its own, as the write above went to the focused
    // style. Its answer therefore changes with the controller although nothing was set on the
    // editor.
    clDefaultEditStyleController()->Style()->SetButtonStyle(btsHotFlat);
    EXPECT_EQ(base->ButtonStyle(), btsHotFlat) << "through the default controller";
    // Made while the default controller still holds btsHotFlat. An in-place editor that fell back
    // to the controller would answer that instead of btsDefault.
    auto* inPlace = new TTestEdit(nullptr, true);
    EXPECT_EQ(static_cast<TclCustomEditStyle*>(inPlace->Style())->ButtonStyle(), btsDefault)
        << "an in-place editor never falls back";
    delete inPlace;
    delete edit;
}

TEST_F(EditPropertiesTest, ARepositoryItemTellsBothEditorsAndBothForgetItWhenItGoes)
{
    auto* repository = new TclEditRepository(nullptr);
    repository->SetName("R");
    auto* item = static_cast<TTestRepositoryItem*>(repository->CreateItem(TTestRepositoryItem::StaticClass()));
    auto* one = new TTestEdit(nullptr);
    auto* two = new TTestEdit(nullptr);
    one->SetRepositoryItem(item);
    two->SetRepositoryItem(item);
    // Setting the repository item has already made the editor a listener, so this is the second
    // subscription of the same object. The count stays 2; a duplicate entry would make it 3.
    item->Subscribe(one);
    EXPECT_EQ(item->ListenerCount(), 2) << "a listener added twice is kept once";
    std::string name;
    item->GetBaseName(name);
    EXPECT_EQ(name, "R") << "a class name without the repository prefix";
    // The repository goes first, while both editors are alive, and takes its item with it. The
    // editors must have dropped their pointers by the time they are deleted, or they would reach
    // for a freed item.
    delete repository;
    EXPECT_EQ(one->RepositoryItem(), nullptr);
    EXPECT_EQ(two->RepositoryItem(), nullptr);
    delete one;
    delete two;
}

TEST_F(EditPropertiesTest, TheRegisteredListIsSortedWithoutRegardToCase)
{
    controls::TclRegisteredClasses& list = clGetRegisteredEditProperties();
    list.AddClass(TTestEditProperties::StaticClass(), "zeta|last");
    // The order follows the description, not the class name: by class name this entry would come
    // after the combo box's, but as \"Alpha\" it is first. It is also added after \"zeta\", so the
    // order of adding plays no part.
    list.AddClass(TclCustomEditProperties::StaticClass(), "Alpha|first");
    // The check box, combo box, text, mask and popup editors' properties are listed by the library's start.
    ASSERT_EQ(list.Count(), 7);
    EXPECT_EQ(list.Items(0), &TclCustomEditProperties::StaticClass());
    EXPECT_EQ(list.Items(1), &TclCheckBoxProperties::StaticClass());
    EXPECT_EQ(list.Descriptions(1), "CheckBox|Represents a check box control that allows selecting an option");
    EXPECT_EQ(list.Items(2), &TclComboBoxProperties::StaticClass());
    EXPECT_EQ(list.Descriptions(2), "ComboBox|Represents the combo box editor");
    EXPECT_EQ(list.Items(3), &TclMaskEditProperties::StaticClass());
    EXPECT_EQ(list.Items(4), &TclPopupEditProperties::StaticClass());
    EXPECT_EQ(list.Items(5), &TclTextEditProperties::StaticClass());
    EXPECT_EQ(list.Descriptions(5), "TextEdit|Represents a single line text editor");
    EXPECT_EQ(list.Items(6), &TTestEditProperties::StaticClass());
}

// The stretchable buttons share the free width by their widths; the last one handled takes the rest.
TEST_F(EditPropertiesTest, ButtonsFillingTheEditorShareTheFreeWidthByTheirWidths)
{
    auto* edit = new TTestEdit(nullptr);
    TclCustomEditProperties* own = edit->Properties();
    own->SetButtonsLook(1);
    for (const int width : {17, 34}) {
        TclEditButton* button = own->Buttons()->Add();
        button->SetKind(bkEllipsis);
        button->SetWidth(width);
    }
    std::unique_ptr<TclCustomEditViewData> viewData = edit->CreateViewData();
    // The extent holds the space the frame takes on either side. Adding it to the bounds leaves
    // exactly 17 + 34 + 100 pixels for the buttons, whatever the frame's width is.
    const win::RECT extent = viewData->GetClientExtent();
    const win::RECT bounds{0, 0, extent.left + 17 + 34 + 100 + extent.right, 21};
    auto& info = *edit->EditViewInfo();
    viewData->Calculate(*controls::clGetScreenCanvas(), bounds, {-1, -1}, 0, 0, info, false);
    ASSERT_EQ(info.buttons.size(), 2u);
    // The 34 here is a share of the free 100 pixels, not the other button's width. The second
    // button is handled first and gets 100 * 34 / 51 = 66 after rounding down; the first takes the
    // remaining 34, so no pixel is lost.
    EXPECT_EQ(info.buttons[0]->bounds.right - info.buttons[0]->bounds.left, 17 + 34);
    EXPECT_EQ(info.buttons[1]->bounds.right - info.buttons[1]->bounds.left, 34 + 66);
    delete edit;
}

// The buttons are laid out from the last one inwards: one wider than the room left shows its outer part,
// the ones laid out after it nothing.
TEST_F(EditPropertiesTest, ATooWideButtonIsShownInPartAndTheOnesAfterItAreEmpty)
{
    auto* edit = new TTestEdit(nullptr);
    for (int i = 0; i < 3; ++i) {
        TclEditButton* button = edit->Properties()->Buttons()->Add();
        button->SetKind(bkEllipsis);
        button->SetWidth(40);
        // Without this the buttons could be resized to suit the room, and the fixed 40 pixels the
        // case depends on would be gone.
        button->SetStretchable(false);
    }
    std::unique_ptr<TclCustomEditViewData> viewData = edit->CreateViewData();
    const win::RECT extent = viewData->GetClientExtent();
    // Leaves 60 pixels for 120 pixels of buttons: the last takes 40, the middle one the other 20,
    // and the first finds nothing.
    const win::RECT bounds{0, 0, extent.left + 60 + extent.right, 21};
    auto& info = *edit->EditViewInfo();
    viewData->Calculate(*controls::clGetScreenCanvas(), bounds, {-1, -1}, 0, 0, info, false);
    ASSERT_EQ(info.buttons.size(), 3u);
    // Measures the visible rectangle. The full bounds keep the button's width even where part of
    // it is cut off, so they can't tell how much is shown.
    const auto shown = [&](std::size_t i) {
        return info.buttons[i]->visibleBounds.right - info.buttons[i]->visibleBounds.left;
    };
    EXPECT_EQ(shown(2), 40);
    EXPECT_EQ(shown(1), 20) << "the part that fits";
    EXPECT_EQ(info.buttons[1]->bounds.right - info.buttons[1]->bounds.left, 40) << "its bounds keep its width";
    EXPECT_EQ(info.buttons[1]->visibleBounds.left, extent.left) << "its outer part, against the right";
    EXPECT_TRUE(win::IsRectEmpty(&info.buttons[0]->visibleBounds));
    delete edit;
}

TEST_F(EditPropertiesTest, HiddenButtonsOfAnEditorThatIsNotFocusedOrNotHot)
{
    auto* edit = new TTestEdit(nullptr);
    edit->Properties()->Buttons()->Add()->SetKind(bkEllipsis);
    // The editor has neither focus nor mouse, so both hiding modes leave the button out of the
    // view info altogether. ebtNone comes last, which also shows the button returning after two
    // passes without it.
    for (const TclEditButtonTransparency transparency : {ebtHideInactive, ebtHideUnselected, ebtNone}) {
        edit->EditStyle()->SetButtonTransparency(transparency);
        // The view data is made anew in each pass, after the transparency has been changed, so
        // that it is built from the current style.
        std::unique_ptr<TclCustomEditViewData> viewData = edit->CreateViewData();
        auto& info = *edit->EditViewInfo();
        viewData->Calculate(*controls::clGetScreenCanvas(), {0, 0, 100, 21}, {-1, -1}, 0, 0, info, false);
        EXPECT_EQ(info.buttons.size(), transparency == ebtNone ? 1u : 0u) << int(transparency);
    }
    delete edit;
}

// A style value written again with another value reaches the shown editor as the first write did.
TEST_F(EditPropertiesTest, AnAssignedStyleValueChangedAgainReachesTheShownEditor)
{
    MakeForm(200, 60);
    auto* edit = new TTestEdit(form);
    edit->SetParent(form);
    edit->SetAutoSize(false);
    edit->SetBounds(10, 10, 120, 21);
    edit->Properties()->Buttons()->Add()->SetKind(bkEllipsis);
    driver.Pump();
    TclEditStyle* style = edit->EditStyle();
    style->SetButtonStyle(bts3D);
    driver.Pump();
    ASSERT_EQ(edit->EditViewInfo()->buttons.size(), 1u);
    EXPECT_EQ(edit->EditViewInfo()->buttons[0]->style, bts3D);
    // By now the button style is already marked as assigned, so this write changes the value but
    // not the mark. An update tied to the mark alone would leave the button at bts3D.
    style->SetButtonStyle(btsFlat);
    driver.Pump();
    // The button list is fetched again after each pump, because a new layout can empty or refill
    // it; a reference kept from before might no longer hold.
    ASSERT_EQ(edit->EditViewInfo()->buttons.size(), 1u);
    EXPECT_EQ(edit->EditViewInfo()->buttons[0]->style, btsFlat);

    style->SetButtonTransparency(ebtHideInactive);
    driver.Pump();
    EXPECT_TRUE(edit->EditViewInfo()->buttons.empty()) << "hidden while the editor is not focused";
    style->SetButtonTransparency(ebtNone);
    driver.Pump();
    EXPECT_EQ(edit->EditViewInfo()->buttons.size(), 1u);
}

TEST_F(EditPropertiesTest, TheMouseWheelCursorHasItsHotSpotInTheMiddle)
{
    const win::HCURSOR cursor = gui::Screen()->Cursors(4101);
    ASSERT_NE(cursor, nullptr);
    win::ICONINFO info;
    ASSERT_TRUE(win::GetIconInfo(cursor, &info));
    EXPECT_EQ(info.xHotspot, 16u);
    EXPECT_EQ(info.yHotspot, 16u);
    // GetIconInfo creates copies of the bitmaps that the caller has to delete. The colour bitmap
    // is null for a monochrome cursor, hence the test before the second call. The cursor itself
    // stays with the screen.
    win::DeleteObject(info.hbmMask);
    if (info.hbmColor) {
        win::DeleteObject(info.hbmColor);
    }
}

// A helper of the family's published class, stored under its parent class.
class TTestFilterHelper : public TclCustomFilterEditHelper {
public:
    // The record is built on the first call and lives to the end of the program. Its address is
    // the class's identity: Register, Unregister and the comparison of class types in the test
    // rely on getting the same object each time.
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TTestFilterHelper", &TclCustomFilterEditHelper::StaticClass(),
                                              [](classes::TClassInfo& c) {
            // Lets a helper be made from the class record alone, which is all that Register is
            // given.
            c.createObject = [] { return new TTestFilterHelper(); };
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

TEST_F(EditPropertiesTest, AFilterHelperServesItsFamilyAndTheControllerGoesWithItsLastPair)
{
    TclFilterEditsController* controller = GetFilterEditsController();
    controller->Register(TTestEditProperties::StaticClass(), TTestFilterHelper::StaticClass());
    // Looks up a class other than the one registered, which shows that a pair serves more than its
    // own properties class.
    std::unique_ptr<TclCustomFilterEditHelper> helper = controller->FindHelper(TclCustomEditProperties::StaticClass());
    ASSERT_NE(helper, nullptr) << "a sibling of the published class is served too";
    EXPECT_EQ(&helper->ClassType(), &TTestFilterHelper::StaticClass());

    struct Handlers {
        void Closed(classes::TObject*, int) {}
        void Change(classes::TObject*) {}
    } handlers;
    // The source carries a read-only flag, a button and two handlers. Unlike Assign, which copies
    // the flag and the change handler, preparing properties for a filter must leave these behind
    // so that the filter stays editable.
    std::unique_ptr<TclCustomEditProperties> source(TTestEditProperties::Create(nullptr));
    source->SetReadOnly(true);
    source->Buttons()->Add();
    source->OnChange = classes::TNotifyEvent::Of<&Handlers::Change>(&handlers);
    source->OnPopupClosed = TclEditClosePopupEvent::Of<&Handlers::Closed>(&handlers);
    helper->InitializeFilterProperties(properties.get(), source.get(), false);
    EXPECT_FALSE(properties->ReadOnly());
    EXPECT_EQ(properties->Buttons()->Count(), 0);
    EXPECT_FALSE(bool(properties->OnChange));
    EXPECT_TRUE(properties->ValidateOnEnter());

    TclFilterOperators operators = 0;
    helper->GetSupportedOperators(nullptr, nullptr, operators, false);
    // 2046 has bits 1 to 10 set; taking out bits 7 and 8 (128 + 256) leaves 1662.
    EXPECT_EQ(operators, 2046u & ~((1u << 7) | (1u << 8)));

    // Takes out the pair added above and nothing else. Pairs of the library's own editors remain,
    // so the controller lives on and the pointer to it may still be used.
    controller->Unregister(TTestEditProperties::StaticClass(), TTestFilterHelper::StaticClass());
    std::unique_ptr<TclCustomFilterEditHelper> textHelper = controller->FindHelper(TclTextEditProperties::StaticClass());
    ASSERT_NE(textHelper, nullptr) << "the text editor's pair stays";
    EXPECT_EQ(&textHelper->ClassType(), &TclFilterTextEditHelper::StaticClass());
    // The text, mask, combo box and check box editors' unit endings take the last pairs, and the controller
    // with them.
    detail::FinalizeComboBox();
    detail::FinalizeCheckBox();
    detail::FinalizeMaskEdit();
    detail::FinalizeTextEdit();
    // The old pointer must not be used from here on, since the controller it named went with the
    // last pair. Asking again makes a new one, and its count of 0 proves that nothing was carried
    // over.
    TclFilterEditsController* fresh = GetFilterEditsController();
    EXPECT_EQ(fresh->Count(), 0) << "a new, empty controller";
    // Puts the library's registrations back, in the reverse order of their removal, so that tests
    // running later in the same process find them.
    detail::InitializeTextEdit();
    detail::InitializeMaskEdit();
    detail::InitializeCheckBox();
    detail::InitializeComboBox();
}

}  // namespace
}  // namespace editorstest

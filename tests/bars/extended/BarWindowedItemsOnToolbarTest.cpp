// The windowed items of the stored window of tests/fixtures/bars/extended-items.form on its toolbar, clicked
// as a user clicks, the press handled before the release comes: a press beside the edit box acts on the
// button it falls on, the first press that starts editing as well as one while the item edits. The colour
// combo's custom-colour button opens the colour dialog (with and without an editor, and the list stays
// closed), the spin edit's buttons step its value, and a combo's drop-down button opens its list.

#include "tests/bars/BarsFixture.h"
#include "tests/editors/StoredText.h"

#include "bars/controls/uxBarComboControls.h"
#include "bars/controls/uxBarControl.h"
#include "bars/extended/uxBarExtCombos.h"
#include "bars/extended/uxBarImageSpin.h"
#include "bars/model/links/uxBarItemLinks.h"

#include "platform/gui/core/Form.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/services/DialogService.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace barstest {
namespace {

// Reads a window from a fixture file, shows it and clicks its toolbar items at points worked out
// from their parts. ControlOf leads from a component's name through the item's first link to the
// control and computes its parts, and Middle turns a part's rectangle into the point to click.
// StartEditing clicks the edit box instead, for the tests that need an item already being edited.
// Where a test changes an item first, it pumps the messages before it fetches the control.
class WindowedItemsOnToolbarTest : public BarsTest {
protected:
    void SetUp() override
    {
        // Set before the window is read and shown, so that numbers with decimals are read and
        // written alike on every machine.
        rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates());
        BarsTest::SetUp();
        // The macro is joined to the path as a string literal. Binary mode hands the bytes to the
        // reader unchanged.
        std::ifstream in(RIVUVE_FIXTURES "/bars/extended-items.form", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        window = std::make_unique<gui::TForm>(nullptr);
        editorstest::ReadStoredText(*window, text.str());
        window->Show();
        driver.Pump();
    }
    void TearDown() override
    {
        // The window goes while the base fixture is still up, and the locale source is put back
        // last, undoing SetUp in reverse.
        window.reset();
        BarsTest::TearDown();
        rtl::SetLocaleSource(nullptr);
    }

    // The control of the stored item on the toolbar, its parts computed.
    template <class Control>
    Control* ControlOf(const char* name)
    {
        auto* item = dynamic_cast<bars::TuxBarItem*>(window->FindComponent(name));
        // Only the first link counts. An unknown name, a component that is no bar item, an item
        // without links and a control of another class all give null.
        auto* control = item && item->LinkCount() > 0 ? dynamic_cast<Control*>(item->GetLink(0)->Control()) : nullptr;
        if (control) {
            control->CalcParts();
        }
        return control;
    }
    static win::POINT Middle(const win::RECT& rect)
    {
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    void StartEditing(bars::TCustomuxBarComboControl* control)
    {
        win::RECT box{};
        control->GetEditAreaRectEx(box);
        // Four pixels inside the left edge, within the edit box and away from the buttons beside
        // it.
        UserClick(control->ParentBarControl()->Handle(), {box.left + 4, (box.top + box.bottom) / 2});
    }

    std::unique_ptr<gui::TForm> window;
};

TEST_F(WindowedItemsOnToolbarTest, TheCustomColourButtonOpensTheColourDialogAndLeavesTheListClosed)
{
    struct Case {
        const char* name;
        bool showEditor;
        bool editingFirst;
    };
    // There is no row for editing without an editor, since StartEditing needs an edit box to
    // click.
    for (const Case& c : {Case{"the first press, without an editor", false, false},
                          Case{"the first press, with an editor", true, false},
                          Case{"while editing", true, true}}) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the count of requests starts at 0. The scoped service is
        // declared after it and so ends before it.
        win::ScriptedDialogs dialogs;
        const win::ScopedDialogService service(dialogs);
        // The answer overwrites the colour in the request. The recorded request still has
        // 0x0000FF, the colour it came with, and the combo takes 0x0A0B0C.
        dialogs.Answer<win::ColorRequest>(win::IDOK, [](win::ColorRequest& request) { request.color = 0x0A0B0C; });
        auto* combo = dynamic_cast<bars::TuxBarColorCombo*>(window->FindComponent("cbColor"));
        ASSERT_NE(combo, nullptr);
        combo->SetShowEditor(c.showEditor);
        combo->SetShowCustomColorButton(true);
        // All rows share the one stored combo, and the row before left 0x0A0B0C in it.
        combo->SetColor(0x0000FF);
        driver.Pump();
        auto* control = ControlOf<bars::TuxBarColorComboControl>("cbColor");
        ASSERT_NE(control, nullptr);
        if (c.editingFirst) {
            StartEditing(control);
            ASSERT_TRUE(control->IsEditing());
        }
        const win::RECT button = control->PartRects()[4];
        ASSERT_GT(button.right, button.left) << "the button shows";
        UserClick(control->ParentBarControl()->Handle(), Middle(button));
        ASSERT_EQ(dialogs.Asked<win::ColorRequest>().size(), 1u) << "the colour dialog opened";
        EXPECT_EQ(dialogs.Asked<win::ColorRequest>()[0].color, win::COLORREF(0x0000FF)) << "at the chosen colour";
        EXPECT_EQ(combo->Color(), 0x0A0B0C);
        EXPECT_EQ(combo->ShownList(), nullptr) << "the list stays closed";
        // Closes the active bars, so that the next row does not begin in the middle of this one's
        // editing.
        bars::uxBarCloseActiveBarControls();
        driver.Pump();
    }
}

TEST_F(WindowedItemsOnToolbarTest, TheSpinButtonsStepTheValueOncePerClick)
{
    auto* spin = dynamic_cast<bars::TuxBarSpinEdit*>(window->FindComponent("seSpeed"));
    ASSERT_NE(spin, nullptr);
    auto* control = ControlOf<bars::TuxBarSpinEditControl>("seSpeed");
    ASSERT_NE(control, nullptr);
    // Both points are taken before the first click and used again while the item edits, so the
    // buttons must stay in place when editing starts.
    const win::POINT up = Middle(control->PartRects()[3]);
    const win::POINT down = Middle(control->PartRects()[4]);
    // The clicks move the value by halves: up to 13 and 13.5, then down through 13 to 12.5. A
    // press that stepped twice, or one that only started editing, would break the sequence.
    UserClick(control->ParentBarControl()->Handle(), up);
    EXPECT_TRUE(control->IsEditing()) << "the first click starts editing";
    EXPECT_EQ(spin->CurValue(), 13) << "and steps up";
    UserClick(control->ParentBarControl()->Handle(), up);
    EXPECT_EQ(spin->CurValue(), 13.5) << "a click while editing steps up";
    UserClick(control->ParentBarControl()->Handle(), down);
    UserClick(control->ParentBarControl()->Handle(), down);
    EXPECT_EQ(spin->CurValue(), 12.5);
    EXPECT_FALSE(control->Spinning()) << "released";
}

TEST_F(WindowedItemsOnToolbarTest, APressOnAComboButtonOpensItsListAlsoWhileItEdits)
{
    auto* fonts = dynamic_cast<bars::TuxBarFontNameCombo*>(window->FindComponent("cbFont"));
    ASSERT_NE(fonts, nullptr);
    fonts->SetShowEditor(true);
    driver.Pump();
    auto* control = ControlOf<bars::TCustomuxBarComboControl>("cbFont");
    ASSERT_NE(control, nullptr);
    StartEditing(control);
    ASSERT_TRUE(control->IsEditing());
    // The list must still be closed here, or its presence after the press would prove nothing.
    ASSERT_EQ(fonts->ShownList(), nullptr);
    const win::POINT button = Middle(control->PartRects()[3]);
    bars::TCustomuxBarControl* bar = control->ParentBarControl();
    // Press and release are sent apart, unlike in UserClick, so that the list can be checked while
    // the button is still down.
    driver.MouseMove(bar->Handle(), button.x, button.y);
    driver.Pump();
    driver.MouseDown(bar->Handle(), win::TestDriver::Button::Left, button.x, button.y);
    driver.Pump();
    EXPECT_NE(fonts->ShownList(), nullptr) << "the press opens the list";
    EXPECT_TRUE(control->DroppedDown());
    driver.MouseUp(bar->Handle(), win::TestDriver::Button::Left, button.x, button.y);
    driver.Pump();
    EXPECT_NE(fonts->ShownList(), nullptr) << "its own release leaves it open";
    bars::uxBarCloseActiveBarControls();
    driver.Pump();
}

}  // namespace
}  // namespace barstest

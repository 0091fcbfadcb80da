// Input reaching an instrument component: each hook once per event, in its place before or after the
// platform's own handling and events, the wheel's answer, the keys it asks for, and the focus rule.

#include "components/iWinComponent.h"

#include "platform/gui/controls/Edit.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"

#include "tests/components/InstrumentFixture.h"

#include <string>
#include <vector>

namespace {

// An instrument that notes its hooks, and its published events beside them, in one log.
class HookedInstrument : public components::TinCustomComponent {
public:
    using TinCustomComponent::TinCustomComponent;

    std::vector<std::string> log;
    bool wheelTaken = true;
    bool claimArrows = false;
    bool failMouseDown = false;

    void Noted(classes::TObject*) { log.push_back("OnClick"); }
    void MouseDownEvent(classes::TObject*, gui::TMouseButton, gui::TShiftState, int, int) { log.push_back("OnMouseDown"); }
    void KeyDownEvent(classes::TObject*, win::WORD&, gui::TShiftState) { log.push_back("OnKeyDown"); }

protected:
    void PaintContent(gui::TCanvas*) override {}
    void KeyDownHook(win::WORD& key, gui::TShiftState) override { log.push_back("KeyDownHook " + std::to_string(key)); }
    void KeyUpHook(win::WORD& key, gui::TShiftState) override { log.push_back("KeyUpHook " + std::to_string(key)); }
    void KeyPressHook(char& key) override { log.push_back(std::string("KeyPressHook ") + key); }
    // Claims the arrow keys, which the form would otherwise take to move the focus.
    void SpecialKeyHook(int& charCode, win::LRESULT& result) override
    {
        if (claimArrows && charCode >= int(win::VK_LEFT) && charCode <= int(win::VK_DOWN))
            result = 1;
    }
    void MouseDownHook(gui::TMouseButton, gui::TShiftState, int x, int y) override
    {
        log.push_back("MouseDownHook " + std::to_string(x) + "," + std::to_string(y));
        if (failMouseDown)
            throw rtl::Exception("broken gauge");
    }
    void MouseUpHook(gui::TMouseButton, gui::TShiftState, int x, int y) override
    {
        log.push_back("MouseUpHook " + std::to_string(x) + "," + std::to_string(y));
    }
    void DoubleClickHook() override { log.push_back("DoubleClickHook"); }
    bool MouseWheelHook(int delta, gui::TShiftState, win::POINT) override
    {
        log.push_back("MouseWheelHook " + std::to_string(delta));
        return wheelTaken;
    }
};

class InstrumentInputTest : public components_test::LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        form = new gui::TForm(gui::Application());
        form->SetBounds(40, 40, 300, 200);
        gauge = new HookedInstrument(form);
        gauge->SetBounds(10, 10, 100, 60);
        gauge->SetParent(form);
        gauge->OnClick = classes::TNotifyEvent::Of<&HookedInstrument::Noted>(gauge);
        gauge->OnMouseDown = gui::TMouseEvent::Of<&HookedInstrument::MouseDownEvent>(gauge);
        gauge->OnKeyDown = gui::TKeyEvent::Of<&HookedInstrument::KeyDownEvent>(gauge);
        other = new gui::TEdit(form);
        other->SetBounds(10, 100, 100, 20);
        other->SetParent(form);
        form->Show();
        driver.Pump();
    }
    void TearDown() override
    {
        delete form;
        LibraryFixture::TearDown();
    }

    gui::TForm* form = nullptr;
    HookedInstrument* gauge = nullptr;
    gui::TEdit* other = nullptr;
};

TEST_F(InstrumentInputTest, KeysReachTheHooksOnceAfterTheEvents)
{
    gauge->SetFocus();
    driver.Pump();
    EXPECT_TRUE(gauge->Focused());
    gauge->log.clear();
    driver.PressKey('A');
    driver.Pump();
    EXPECT_EQ(gauge->log, (std::vector<std::string>{"OnKeyDown", "KeyDownHook 65", "KeyPressHook a", "KeyUpHook 65"}));

    // An arrow key is the form's, to move the focus, unless the hook for special keys claims it.
    gauge->claimArrows = true;
    gauge->log.clear();
    driver.PressKey(win::VK_UP);
    driver.Pump();
    EXPECT_TRUE(gauge->Focused());
    EXPECT_EQ(gauge->log, (std::vector<std::string>{"OnKeyDown", "KeyDownHook 38", "KeyUpHook 38"}));
    gauge->claimArrows = false;
    driver.PressKey(win::VK_DOWN);
    driver.Pump();
    EXPECT_FALSE(gauge->Focused());
    // It wants every key, arrows and Tab among them.
    EXPECT_TRUE(win::SendMessage(gauge->Handle(), win::WM_GETDLGCODE, 0, 0) & win::DLGC_WANTALLKEYS);
    EXPECT_EQ(win::SendMessage(gauge->Handle(), win::WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(InstrumentInputTest, MouseHooksComeBeforeTheEventsAndTheWheelAnswerIsTheHooks)
{
    driver.Click(gauge->Handle(), win::TestDriver::Button::Left, 5, 6);
    driver.Pump();
    // The click is raised as the button comes up, before the release's own handling.
    EXPECT_EQ(gauge->log, (std::vector<std::string>{"MouseDownHook 5,6", "OnMouseDown", "OnClick", "MouseUpHook 5,6"}));

    for (bool taken : {true, false}) {
        gauge->wheelTaken = taken;
        EXPECT_EQ(gauge->Perform(win::WM_MOUSEWHEEL, win::WPARAM(std::uint32_t(120) << 16), 0) != 0, taken);
    }

    // A hook that fails leaves the control taking clicks.
    gauge->failMouseDown = true;
    gauge->log.clear();
    clock.Advance(1000);
    driver.Click(gauge->Handle(), win::TestDriver::Button::Left, 7, 8);
    driver.Pump();
    EXPECT_EQ(gauge->log.front(), "MouseDownHook 7,8");
    gauge->failMouseDown = false;
    gauge->log.clear();
    clock.Advance(1000);
    driver.Click(gauge->Handle(), win::TestDriver::Button::Left, 9, 9);
    driver.Pump();
    EXPECT_EQ(gauge->log, (std::vector<std::string>{"MouseDownHook 9,9", "OnMouseDown", "OnClick", "MouseUpHook 9,9"}));
}

TEST_F(InstrumentInputTest, LosingTheFocusEndsAPressAndClearsTheFocusedFlag)
{
    gauge->SetFocus();
    driver.Pump();
    ASSERT_TRUE(gauge->Focused());
    gauge->log.clear();
    other->SetFocus();
    driver.Pump();
    EXPECT_FALSE(gauge->Focused());
    EXPECT_EQ(gauge->log, (std::vector<std::string>{"MouseUpHook 0,0"}));
}

}  // namespace

// The popup editor on a real screen: a private Xvfb, keys from xdotool, the screen's windows listed by
// xwininfo. Alt+Down shows the lent panel in a window of its own under the editor, a typed letter lands in
// the panel's focused edit, and Escape gives the panel back to its form. Once with the test handling the
// messages round by round, once with the popup's own loop running while it is open, as in the program.

#include "tests/editors/EditorsOnScreenFixture.h"
#include "tests/support/RootWindows.h"

#include "editors/dropdown/clPopupEdit.h"

#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Form.h"
#include "platform/win/WindowPos.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace editorstest {
namespace {

class PopupEditOnScreenTest : public EditorsOnScreenTest {
protected:
    PopupEditOnScreenTest() : EditorsOnScreenTest({"xdotool", "xwininfo"}) {}

    void SetUp() override
    {
        EditorsOnScreenTest::SetUp();
        if (!screen_.Started())
            return;
        MakeForm(400, 300);
        edit_ = new editors::TclPopupEdit(form_.get());
        edit_->SetParent(form_.get());
        edit_->SetBounds(10, 10, 150, 21);
        panel_ = new gui::TPanel(form_.get());
        panel_->SetParent(form_.get());
        panel_->SetBounds(200, 100, 180, 120);
        inner_ = new gui::TEdit(form_.get());
        inner_->SetParent(panel_);
        inner_->SetBounds(10, 10, 100, 21);
        edit_->Properties()->SetPopupControl(panel_);
        form_->SetActiveControl(edit_);
        form_->Show();
    }
    // The popup's place on the screen, and where it should lie: its top-left at the editor's bottom-left.
    win::RECT PopupOnScreen() const
    {
        win::RECT rect{};
        win::GetWindowRect(edit_->PopupWindow()->Handle(), &rect);
        return rect;
    }
    win::POINT EditorsBottomLeft() const
    {
        const win::RECT frame = edit_->GetHotTrackBounds();
        return edit_->ClientToScreen({frame.left, frame.bottom});
    }
    bool Lent() const { return edit_->DroppedDown() && panel_->Parent() == edit_->PopupWindow(); }
    bool GivenBack() const
    {
        const win::RECT bounds = panel_->BoundsRect();
        return !edit_->DroppedDown() && panel_->Parent() == form_.get() && panel_->Visible() &&
               win::EqualRect(&bounds, &kPanelBounds);
    }

    static constexpr win::RECT kPanelBounds{200, 100, 380, 220};
    editors::TclPopupEdit* edit_ = nullptr;
    gui::TPanel* panel_ = nullptr;
    gui::TEdit* inner_ = nullptr;
};

TEST_F(PopupEditOnScreenTest, AltDownShowsTheLentPanelUnderTheEditorAndEscapeGivesItBack)
{
    edit_->PopupWindow()->SetModalMode(false);
    ASSERT_TRUE(PumpUntil([&] { return edit_->HasFocusState(); })) << "the form never showed with the focus in the editor";
    ASSERT_TRUE(PumpUntil(KeyboardComesHere)) << "the screen never gave the form the keyboard";

    Xdotool({"key", "alt+Down"});
    ASSERT_TRUE(PumpUntil([&] { return Lent() && edit_->PopupWindow()->Showing(); })) << "Alt+Down did not open";
    const win::RECT popup = PopupOnScreen();
    const win::POINT corner = EditorsBottomLeft();
    EXPECT_EQ(popup.left, corner.x);
    EXPECT_EQ(popup.top, corner.y);
    EXPECT_TRUE(PumpUntil([&] { return testsupport::RootHasChildAt(popup); }))
        << "no window of the screen's root has the popup's place";

    Xdotool({"type", "q"});
    EXPECT_TRUE(PumpUntil([&] { return inner_->Text() == "q"; })) << "the letter did not reach the panel's edit";
    EXPECT_EQ(edit_->Text(), "");

    Xdotool({"key", "Escape"});
    EXPECT_TRUE(PumpUntil([&] { return GivenBack(); })) << "Escape did not give the panel back";
    EXPECT_TRUE(PumpUntil([&] { return !testsupport::RootHasChildAt(popup); })) << "the popup stayed on the screen";
}

// While the popup is open its own loop handles the messages, so the test's steps come from a thread of
// their own, each once the program showed the effect of the one before: the popup's window on the screen,
// the letter in the panel's edit. Should Escape not close the popup, the thread closes it as a program
// would, so that the loop ends.
TEST_F(PopupEditOnScreenTest, ThePopupsOwnLoopTakesTheLetterAndEscape)
{
    ASSERT_TRUE(PumpUntil([&] { return edit_->HasFocusState(); })) << "the form never showed with the focus in the editor";
    ASSERT_TRUE(PumpUntil(KeyboardComesHere)) << "the screen never gave the form the keyboard";
    std::atomic<bool> shown{false};
    std::atomic<bool> typed{false};
    std::atomic<win::HWND> popupHandle{nullptr};
    win::RECT popup{};
    struct Handlers {
        std::function<void()> popup;
        std::function<void()> change;
        void Popup(classes::TObject*) { popup(); }
        void Change(classes::TObject*) { change(); }
    } handlers{[&] {
                   popup = PopupOnScreen();
                   popupHandle = edit_->PopupWindow()->Handle();
                   shown = Lent();
               },
               [&] { typed = inner_->Text() == "q"; }};
    edit_->Properties()->OnPopup = classes::TNotifyEvent::Of<&Handlers::Popup>(&handlers);
    inner_->OnChange = classes::TNotifyEvent::Of<&Handlers::Change>(&handlers);

    std::atomic<bool> done{false};
    std::string failure;
    std::thread steps([&] {
        const auto waitFor = [&](const std::function<bool()>& condition, const char* otherwise) {
            if (failure.empty() &&
                !testsupport::PollUntil([] {}, [&] { return condition(); }, std::chrono::seconds(20)))
                failure = otherwise;
            return failure.empty();
        };
        Xdotool({"key", "alt+Down"});
        if (waitFor([&] { return shown.load(); }, "Alt+Down did not open") &&
            waitFor([&] { return testsupport::RootHasChildAt(popup); }, "no window of the root has the popup's place")) {
            Xdotool({"type", "q"});
            waitFor([&] { return typed.load(); }, "the letter did not reach the panel's edit");
        }
        Xdotool({"key", "Escape"});
        if (!testsupport::PollUntil([] {}, [&] { return done.load(); }, std::chrono::seconds(20)) && popupHandle) {
            if (failure.empty())
                failure = "Escape did not close the popup";
            win::PostMessage(popupHandle, editors::CM_CLCLOSEPOPUP, 0, 0);
        }
    });
    const bool givenBack =
        testsupport::OnScreenGui::PumpUntil([&] { return shown && GivenBack(); }, std::chrono::seconds(60));
    done = true;
    steps.join();
    EXPECT_EQ(failure, "");
    EXPECT_TRUE(givenBack) << "the panel did not go back";
    EXPECT_EQ(inner_->Text(), "q");
    EXPECT_EQ(edit_->Text(), "");
}

}  // namespace
}  // namespace editorstest

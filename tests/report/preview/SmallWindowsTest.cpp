// The find and password windows driven while modal, the dialog page's window, and the parking window
// that holds dialog controls while they are on no page.

#include "report/preview/rptDialogForm.h"
#include "report/preview/rptParkingWindow.h"
#include "report/preview/rptPassw.h"
#include "report/preview/rptSearchDialog.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Screen.h"
#include "platform/win/MessageQueue.h"
#include "report/Report.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/windows/rptWindows.h"
#include "tests/report/ReportWindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using report::TrptPasswordForm;
using report::TrptSearchDialog;

// Fixture for tests that have to act while a window is modal. ShowModal and CheckPassword do not
// return until the window has closed, so each such test first hands its checks, typing and clicks
// to Then as one step, and only afterwards makes the blocking call.
class SmallWindowsTest : public report_test::ReportWindowTest {
protected:
    SmallWindowsTest() : ReportWindowTest({}) {}

    // Throws both when no form is active and when the active one is of another type, since the
    // cast gives null in either case. The reference is borrowed: the form belongs to whoever
    // opened it. An ASSERT would not do here, as gtest allows it only in functions returning void.
    template <class T>
    static T& Showing()
    {
        auto* form = dynamic_cast<T*>(gui::Screen()->ActiveForm());
        if (!form)
            throw std::logic_error("the window is not the active one");
        return *form;
    }
};

// A new dialog is made for each case, so the text it opens with can only come from the library's
// LastSearchText.
TEST_F(SmallWindowsTest, TheFindDialogOpensWithTheTextFoundLastSelected)
{
    struct Case {
        const char* typed;
        bool ok;
        const char* shown;  // when the dialog opens
        const char* last;   // afterwards
    };
    // The cases form a chain and their order matters: "abc" is accepted and remembered, "xyz" is
    // cancelled and leaves "abc", then "total" replaces it. The first case also needs the
    // remembered text to be empty at the start.
    for (const Case& c : {Case{"abc", true, "", "abc"}, Case{"xyz", false, "abc", "abc"},
                          Case{"total", true, "abc", "total"}}) {
        SCOPED_TRACE(c.typed);
        TrptSearchDialog dialog(nullptr);
        EXPECT_EQ(dialog.Caption(), "Find Text");
        EXPECT_EQ(dialog.TopCB->Caption(), "Search from beginning");
        EXPECT_EQ(dialog.CaseCB->Caption(), "Case sensitive");
        EXPECT_FALSE(dialog.ReplacePanel->Visible());
        // Registered before ShowModal, because nothing written after that call runs while the
        // dialog is open.
        Then([&] {
            EXPECT_EQ(dialog.TextE->Text(), c.shown);
            EXPECT_EQ(dialog.ActiveControl(), dialog.TextE);
            EXPECT_EQ(dialog.TextE->SelStart(), 0);
            // The whole text is selected, 3 characters for "abc" and 0 for the empty text. In the
            // third case typing "total" therefore gives "total" and not a mixture with "abc".
            EXPECT_EQ(dialog.TextE->SelLength(), int(std::string(c.shown).size()));
            driver.TypeText(c.typed);  // replaces the selection
            driver.Pump();
            ClickOn(c.ok ? *dialog.OkB : *dialog.CancelB);
        });
        EXPECT_EQ(dialog.ShowModal(), c.ok ? gui::mrOk : gui::mrCancel);
        if (c.ok) {
            EXPECT_EQ(dialog.TextE->Text(), c.typed);
        }
        EXPECT_EQ(report::LastSearchText(), c.last);
    }
}

// A table entry that gave back the default cursor would still be non-null, hence the extra
// comparison with entry 0. The three pairwise checks then rule out two identifiers sharing one
// cursor.
TEST_F(SmallWindowsTest, TheLibrarysCursorsAreInTheScreensTable)
{
    gui::TScreen& screen = *gui::Screen();
    const win::HCURSOR hand = screen.Cursors(report::crHand);
    const win::HCURSOR zoom = screen.Cursors(report::crZoom);
    const win::HCURSOR format = screen.Cursors(report::crFormat);
    for (win::HCURSOR cursor : {hand, zoom, format}) {
        EXPECT_NE(cursor, nullptr);
        EXPECT_NE(cursor, screen.Cursors(0)) << "not the default";
    }
    EXPECT_NE(hand, zoom);
    EXPECT_NE(zoom, format);
    EXPECT_NE(hand, format);
}

TEST_F(SmallWindowsTest, TheLastSearchTextIsForgottenAtShutDown)
{
    // LastSearchText hands out a reference to the library's own string, so assigning through it
    // changes what the next dialog would show.
    report::LastSearchText() = "abc";
    report::finalize();
    // Starts the library again before the check, which also leaves it running for the tests that
    // follow.
    report::initialize();
    EXPECT_EQ(report::LastSearchText(), "");
}

// CheckPassword opens the window itself, so the test has no pointer to it and finds it through
// Showing. What the window displayed is copied into locals during the step and compared after the
// call returns.
TEST_F(SmallWindowsTest, ThePasswordWindowAnswersTheReportsCheck)
{
    struct Case {
        const char* typed;
        bool ok;
        bool accepted;
    };
    // The third case types the right password but cancels, so acceptance needs both the matching
    // text and the OK button.
    for (const Case& c : {Case{"secret", true, true}, Case{"wrong", true, false}, Case{"secret", false, false}}) {
        SCOPED_TRACE(testing::Message() << c.typed << " " << c.ok);
        report::TrptReport report(nullptr);
        report.ReportOptions()->Password = "secret";
        std::string caption, label;
        // Starts as zero so that the comparison with '*' fails if the step never ran.
        char shownAs = 0;
        Then([&] {
            auto& window = Showing<TrptPasswordForm>();
            caption = window.Caption();
            label = window.PasswordL->Caption();
            shownAs = window.PasswordE->PasswordChar();
            window.PasswordE->SetFocus();
            driver.TypeText(c.typed);
            driver.Pump();
            ClickOn(c.ok ? *window.OkB : *window.CancelB);
        });
        EXPECT_EQ(report.ReportOptions()->CheckPassword(), c.accepted);
        // The string table has no texts for the window's own keys: its stored captions stay.
        EXPECT_EQ(caption, "Password");
        EXPECT_EQ(label, "Enter the password:");
        EXPECT_EQ(shownAs, '*');
        // Each refusal, cancelling included, leaves exactly one entry in the report's error list.
        EXPECT_EQ(report.Errors().Count(), c.accepted ? 0 : 1);
    }
}

// Made while the application reads right to left, the library's windows mirror their controls: each
// stands as far from its parent's right edge as it stood from the left.
TEST_F(SmallWindowsTest, WindowsMadeRightToLeftMirrorTheirControls)
{
    struct Placed {
        std::string name;
        int left;
        int fromRight;
    };
    // Takes over the form: the positions are gathered first, then the form is freed, so callers
    // must not use it again. With a parent 300 wide, a control 80 wide at left 20 has fromRight
    // 200; its mirror image stands at left 200 and has fromRight 20.
    auto placed = [](gui::TForm& form) {
        std::vector<Placed> controls;
        for (int i = 0; i < form.ComponentCount(); ++i)
            if (auto* control = dynamic_cast<gui::TControl*>(form.Components(i)); control && control->Parent())
                controls.push_back({control->Name(), control->Left(),
                                    control->Parent()->ClientWidth() - control->Width() - control->Left()});
        form.Free();
        return controls;
    };
    // The reading direction belongs to the whole application, so a destructor puts it back, even
    // when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { gui::Application()->SetBiDiMode(gui::bdLeftToRight); }
    } restore;
    const struct {
        const char* window;
        // A factory instead of a finished form, because the direction must be set before the form
        // is constructed and each window is made twice.
        std::function<gui::TForm*()> make;
    } cases[] = {
        {"password", [] { return new TrptPasswordForm(nullptr); }},
        {"find", [] { return new TrptSearchDialog(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        gui::Application()->SetBiDiMode(gui::bdLeftToRight);
        const std::vector<Placed> leftToRight = placed(*c.make());
        gui::Application()->SetBiDiMode(gui::bdRightToLeft);
        const std::vector<Placed> rightToLeft = placed(*c.make());
        // Controls are paired by their index in the two lists, so equal sizes have to be certain
        // before the loop indexes both.
        ASSERT_EQ(rightToLeft.size(), leftToRight.size());
        ASSERT_FALSE(leftToRight.empty());
        for (std::size_t i = 0; i < leftToRight.size(); ++i) {
            SCOPED_TRACE(leftToRight[i].name);
            EXPECT_EQ(rightToLeft[i].fromRight, leftToRight[i].left);
        }
    }
}

// Of the three tags only 318 gives a thread-safe run, in which the stored caption is not loaded;
// 317 shows that a neighbouring value does not count.
TEST_F(SmallWindowsTest, TheDialogWindowRefusesToCloseAndSkipsItsStoredDataForThreadSafeRuns)
{
    struct Case {
        std::int32_t tag;
        bool threadSafe;
        const char* caption;
    };
    for (const Case& c : {Case{0, false, "Dialog"}, Case{318, true, ""}, Case{317, false, "Dialog"}}) {
        SCOPED_TRACE(c.tag);
        classes::TComponent page(nullptr);
        page.SetTag(c.tag);
        report::TrptDialogForm window(&page);
        // The page is passed to the constructor but does not become the owner, so the window on
        // the stack is not also freed by the page.
        EXPECT_EQ(window.Owner(), nullptr);
        EXPECT_EQ(window.ThreadSafeRun(), c.threadSafe);
        EXPECT_EQ(window.Caption(), c.caption);
        EXPECT_TRUE(window.KeyPreview());
        window.Show();
        driver.Pump();
        window.Close();
        driver.Pump();
        EXPECT_TRUE(window.Visible()) << "closing is the dialog page's to allow";
        const win::LRESULT keys = win::SendMessage(window.Handle(), win::WM_GETDLGCODE, 0, 0);
        // Masks the answer to the two bits of interest and wants both set; further bits in the
        // dialog code do not matter.
        EXPECT_EQ(keys & (win::DLGC_WANTARROWS | win::DLGC_WANTTAB), win::DLGC_WANTARROWS | win::DLGC_WANTTAB);
        int ended = 0;
        struct Counter {
            int* count;
            void Ended(classes::TObject*) { ++*count; }
        } counter{&ended};
        window.OnSizeMoveEnd = gui::TNotifyEvent::Of<&Counter::Ended>(&counter);
        // SendMessage calls the window procedure directly within the thread, so the handler has
        // run by the next line without pumping.
        win::SendMessage(window.Handle(), win::WM_EXITSIZEMOVE, 0, 0);
        EXPECT_EQ(ended, 1);
        window.Hide();
    }
}

// The window takes a control's address as the message's first parameter and must act only if that
// control is its own child. The cases add a control parented elsewhere, a value that is no
// control's address, and null.
TEST_F(SmallWindowsTest, TheParkingWindowMakesAndDestroysHandlesOfItsOwnControlsOnly)
{
    report::TParentForm* parking = report::rptParkingWindow();
    EXPECT_EQ(report::rptParkingWindow(), parking);
    EXPECT_TRUE(parking->HandleAllocated());
    EXPECT_FALSE(parking->Visible());

    gui::TEdit parked(nullptr);
    parked.SetParent(parking);
    gui::TForm elsewhere(nullptr);
    gui::TEdit other(nullptr);
    other.SetParent(&elsewhere);
    struct Case {
        const char* what;
        win::WPARAM value;
        gui::TWinControl* control;
        // Whether WM_CREATEHANDLE is expected to give the control a handle.
        bool touched;
    };
    const Case cases[] = {
        {"parked", reinterpret_cast<win::WPARAM>(&parked), &parked, true},
        {"parented elsewhere", reinterpret_cast<win::WPARAM>(&other), &other, false},
        {"no control", win::WPARAM(0xDEADBEEF), nullptr, false},
        {"null", 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win::SendMessage(parking->Handle(), report::TParentForm::WM_CREATEHANDLE, c.value, 0);
        if (c.control) {
            EXPECT_EQ(c.control->HandleAllocated(), c.touched);
        }
        win::SendMessage(parking->Handle(), report::TParentForm::WM_DESTROYHANDLE, c.value, 0);
        if (c.control) {
            EXPECT_FALSE(c.control->HandleAllocated());
        }
    }
    // In the loop this control never had a handle, so the destroy message had nothing to take
    // away. Giving it one first makes the refusal visible.
    other.HandleNeeded();
    win::SendMessage(parking->Handle(), report::TParentForm::WM_DESTROYHANDLE,
                     reinterpret_cast<win::WPARAM>(&other), 0);
    EXPECT_TRUE(other.HandleAllocated()) << "a control of another window keeps its handle";
}

TEST_F(SmallWindowsTest, ControlsStillParkedAtShutDownOutliveTheParkingWindow)
{
    // Held by a smart pointer so that the owner can be destroyed at a chosen moment, after the
    // parking window has gone.
    auto owner = std::make_unique<gui::TForm>(nullptr);
    auto* parked = new gui::TEdit(owner.get());
    parked->SetParent(report::rptParkingWindow());
    parked->HandleNeeded();
    report::finalize();
    // Shutting down only detaches the edit. Had the parking window freed its child, the owner
    // would free it a second time below.
    EXPECT_EQ(parked->Parent(), nullptr);
    owner.reset();  // frees the edit: the parking window left it whole
    report::initialize();
    EXPECT_NE(report::rptParkingWindow()->Handle(), nullptr) << "made afresh after a new start";
}

}  // namespace

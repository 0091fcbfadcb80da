// The update windows as the user meets them, headless on the virtual clock: the upgrade question, the
// download wizard with its ways out, and the login dialog.

#include "update/upForms.h"
#include "update/upMessages.h"
#include "update/upUpdater.h"

#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/controls/ProgressBar.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Screen.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/win/Activation.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Messages.h"
#include "platform/win/testing/TestDriver.h"
#include "tests/support/ControlClicks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using update::TupUpdater;

// Fixture that runs the real forms without a user: message boxes are answered by a script, time
// comes from a virtual clock, and the driver supplies mouse and keyboard input. The updater stands
// for the component whose settings the forms show and whose OnAborted event they raise.
class UpdateFormsTest : public ::testing::Test {
protected:
    UpdateFormsTest()
    {
        driver.SetMessageLoop([] { return gui::Application()->ProcessMessage(); });
        gui::Application()->SetTitle("Rivuve Savings Estimator");
        // This switch and the application title are global, so the destructor sets both back for
        // the tests that follow.
        update::SetUpgraderMessagesOn(1);
        updater.OnAborted = TupUpdater::NotifyEvent::Of<&UpdateFormsTest::Aborted>(this);
    }
    ~UpdateFormsTest() override
    {
        // The wizard is reached through a global function and can outlive a test body. It is
        // closed here because the updater, the driver and the clock are destroyed only after this
        // destructor body ends.
        if (update::WizardForm())
            update::ProgramUpdaterWindows().CloseWizard();
        driver.Pump();
        update::SetUpgraderMessagesOn(0);
        gui::Application()->SetTitle("");
    }

    // Steps that run one after the other while a modal window shows.
    void Then(std::function<void()> step)
    {
        // Keeps the steps in the order of the calls and at least 100 ticks apart. With the clock
        // at 10000 and nextStep_ at 0, the first step is set for 10100 and a second one, added at
        // once, for 10200. If the clock has passed the last step meanwhile, say at 10500, the next
        // one is set for 10600 and not in the past.
        nextStep_ = std::max(nextStep_, clock.TickCount64()) + 100;
        driver.At(nextStep_, std::move(step));
    }
    void ClickOn(gui::TControl& control)
    {
        testsupport::ClickOn(driver, control);
    }
    void CloseBox(gui::TForm& window)
    {
        // Sends the system command that a click on the close box produces, so the form goes
        // through its usual closing path. It is posted, hence the pump that follows.
        win::PostMessage(window.Handle(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
        driver.Pump();
    }
    static bool TopMost(gui::TForm& window)
    {
        // Reads the style bit of the real window rather than a property of the form, so it shows
        // what the window system was told.
        return (win::GetWindowLong(window.Handle(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) != 0;
    }
    void Aborted(classes::TObject*) { ++aborts; }

    // The order of these members is needed: the scoped service refers to dialogs, and the
    // installed clock and the driver refer to clock. They are destroyed in reverse, so each goes
    // before what it refers to.
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService dialogService{dialogs};
    rtl::VirtualClock clock{0.0, 10000};
    rtl::ScopedClock installedClock{clock};
    win::TestDriver driver{clock};
    TupUpdater updater{nullptr};
    int aborts = 0;

private:
    std::uint64_t nextStep_ = 0;
};

// AskUpgrade returns only once the question is answered. Each round therefore plans its step
// first, lets the step read the form and answer it, and compares the copies afterwards, when the
// form is gone.
TEST_F(UpdateFormsTest, TheQuestionShowsTheReleaseMessageAndAnswersByItsButtons)
{
    const std::string release = "Savings figures for two-speed pumps.";
    const struct {
        const char* way;
        std::function<void(update::TupUpdaterUpgradeMessageForm&)> act;
        bool accepted;
    } cases[] = {
        {"Yes", [&](auto& form) { ClickOn(*form.YesButton); }, true},
        {"Later", [&](auto& form) { ClickOn(*form.LaterButton); }, false},
        {"close box", [&](auto& form) { CloseBox(form); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        std::string shown, caption, yes, later;
        bool topMost = false;
        // The form does not exist yet at this point; the step looks it up when it runs, inside the
        // modal loop of AskUpgrade.
        Then([&] {
            update::TupUpdaterUpgradeMessageForm& form = *update::UpgradeMessageForm();
            shown = form.MessageLabel->Caption();
            caption = form.Caption();
            yes = form.YesButton->Caption();
            later = form.LaterButton->Caption();
            topMost = TopMost(form);
            c.act(form);
        });
        EXPECT_EQ(update::AskUpgrade(release, {}), c.accepted);
        // Message 23 takes the application title and the release text, which is set off by one
        // line break on each side.
        EXPECT_EQ(shown, update::FormatUpgraderString(23, {"Rivuve Savings Estimator", "\n" + release + "\n"}));
        EXPECT_EQ(caption, "Application update wizard");
        EXPECT_EQ(yes, "&Yes");
        EXPECT_EQ(later, "&Later");
        EXPECT_TRUE(topMost);
        // The global pointer must be cleared after each way out, or the next round would find the
        // form of the last one.
        EXPECT_EQ(update::UpgradeMessageForm(), nullptr);
    }
}

// The question names the files the update replaces below the release message, the first twelve one
// by one and the rest by their number.
TEST_F(UpdateFormsTest, TheQuestionNamesTheFilesItReplaces)
{
    // The text without any files; the cases below append their list to it after a blank line.
    const std::string question = update::FormatUpgraderString(23, {"Rivuve Savings Estimator", "\nNews.\n"});
    std::vector<std::string> many;
    std::string twelve;
    // Builds fifteen paths and joins the first twelve with line breaks between them but none
    // before the first. The three left over, 15 - 12, appear below only as the number 3.
    for (int i = 1; i <= 15; ++i) {
        many.push_back("/opt/rivuve/file" + std::to_string(i));
        if (i <= 12)
            twelve += (i > 1 ? "\n" : "") + many.back();
    }
    const struct {
        const char* what;
        std::vector<std::string> files;
        std::string shown;
    } cases[] = {
        {"none", {}, question},
        {"two", {"/opt/rivuve/rivuve", "/opt/rivuve/data/data.bin"},
         question + "\n\n" + update::FormatUpgraderString(update::ReplacedFilesMessage, {"/opt/rivuve/rivuve\n/opt/rivuve/data/data.bin"})},
        {"fifteen", many,
         question + "\n\n"
             + update::FormatUpgraderString(update::ReplacedFilesMessage,
                                            {twelve + "\n" + update::FormatUpgraderString(update::MoreFilesMessage, {3})})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string shown;
        Then([&] {
            update::TupUpdaterUpgradeMessageForm& form = *update::UpgradeMessageForm();
            shown = form.MessageLabel->Caption();
            ClickOn(*form.LaterButton);
        });
        // The answer does not matter here; the step presses Later only to end the modal call.
        update::AskUpgrade("News.", c.files);
        EXPECT_EQ(shown, c.shown);
    }
}

// Two limits pull against each other: the window has to be high enough for its text, yet no higher
// than the screen's work area. The release text is cut to MaxReleaseMessage characters.
TEST_F(UpdateFormsTest, TheQuestionGrowsWithItsTextButNeverPastTheWorkArea)
{
    // releaseShown is the number of characters expected to remain: "One.\nTwo." has 4 + 1 + 4 = 9
    // and is shown whole, while 20000 letters are cut.
    const struct {
        const char* what;
        std::string release;
        std::size_t releaseShown;
    } cases[] = {
        {"empty", "", 0},
        {"two lines", "One.\nTwo.", 9},
        {"very long", std::string(20000, 'w'), update::MaxReleaseMessage},
    };
    const win::RECT work = gui::Screen()->WorkAreaRect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string shown;
        int height = 0, labelBottom = 0, panelHeight = 0;
        Then([&] {
            update::TupUpdaterUpgradeMessageForm& form = *update::UpgradeMessageForm();
            shown = form.MessageLabel->Caption();
            height = form.Height();
            labelBottom = form.MessageLabel->Top() + form.MessageLabel->Height();
            panelHeight = form.ButtonPanel->Height();
            ClickOn(*form.LaterButton);
        });
        update::AskUpgrade(c.release, {});
        // An empty release message brings no line breaks of its own, so the question has no gap in
        // its middle.
        const std::string frame = c.release.empty() ? "" : "\n";
        EXPECT_EQ(shown, update::FormatUpgraderString(23, {"Rivuve Savings Estimator",
                                                           frame + c.release.substr(0, c.releaseShown) + frame}));
        EXPECT_LE(height, work.bottom - work.top);
        // Only the two short texts have to fit completely above the buttons. For the long one the
        // work area sets the height, so the label may reach further than the window.
        if (c.release.size() < 100) {
            EXPECT_GE(height, labelBottom + panelHeight);
        }
    }
}

TEST_F(UpdateFormsTest, TheWizardShowsItsTextsAndItsFinishPageClosesWithOk)
{
    // ShowWizard returns with the window open, unlike the modal question, so the checks can follow
    // directly and need no planned steps.
    update::ShowWizard(updater);
    update::TupUpdaterWizardForm& wizard = *update::WizardForm();
    EXPECT_EQ(wizard.Caption(), "Application update wizard");
    EXPECT_EQ(wizard.TitleLabel->Caption(), "Downloading files...");
    EXPECT_EQ(wizard.CurrentGroup->Caption(), " Current file ");
    EXPECT_EQ(wizard.AllGroup->Caption(), " All files ");
    EXPECT_EQ(wizard.FileLabel->Caption(), "Downloading file from");
    EXPECT_EQ(wizard.TimeLabel->Caption(), "Preparing. . .");
    EXPECT_FALSE(wizard.OkButton->Enabled());
    EXPECT_TRUE(TopMost(wizard));
    EXPECT_EQ(wizard.ClientWidth(), 499);
    EXPECT_EQ(wizard.ClientHeight(), 422);

    // The file field shows where the file comes from; nothing typed changes it.
    update::ProgramUpdaterWindows().SetWizardFile("Update Server, File: data.bin", "Downloading 1 of 2");
    // The field takes the focus and receives real keystrokes. A letter, Backspace and Delete cover
    // both adding and removing text, and the text must come through unchanged.
    wizard.FileEdit->SetFocus();
    driver.TypeText("x");
    driver.PressKey(win::VK_BACK);
    driver.PressKey(win::VK_DELETE);
    driver.Pump();
    EXPECT_EQ(wizard.FileEdit->Text(), "Update Server, File: data.bin");
    EXPECT_EQ(wizard.TotalLabel->Caption(), "Downloading 1 of 2");

    // The finish page is the same form with other texts and buttons, so the wizard reference stays
    // valid until OK closes it.
    update::ShowWizardFinishPage();
    EXPECT_EQ(wizard.TitleLabel->Caption(), "Upgrade completed!");
    EXPECT_EQ(wizard.NoteLabel->Caption(), update::FormatUpgraderString(10, {"Rivuve Savings Estimator"}));
    EXPECT_TRUE(wizard.NoteLabel->Visible());
    EXPECT_FALSE(wizard.CurrentGroup->Visible());
    EXPECT_FALSE(wizard.CancelButton->Enabled());
    EXPECT_TRUE(wizard.OkButton->Enabled());
    ClickOn(*wizard.OkButton);
    EXPECT_EQ(update::WizardForm(), nullptr);
    // After completion OK closes the window without the question about aborting, and the component
    // hears of no abort.
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_EQ(aborts, 0);
}

TEST_F(UpdateFormsTest, AHeaderPictureOfTheComponentReplacesTheBuiltInOne)
{
    update::ShowWizard(updater);
    // 499 by 79 is the size of the built-in picture. The component's picture below differs from it
    // in both directions, so the sizes alone tell which one is shown.
    EXPECT_EQ(update::WizardForm()->HeaderImage->Picture()->Width(), 499);
    EXPECT_EQ(update::WizardForm()->HeaderImage->Picture()->Height(), 79);
    // The first window is closed before the picture is set, so the second check looks at a newly
    // shown wizard.
    update::ProgramUpdaterWindows().CloseWizard();
    driver.Pump();

    gui::TBitmap header;
    header.SetWidth(118);
    header.SetHeight(218);
    updater.Wizard()->Pic118x218()->SetBitmap(&header);
    update::ShowWizard(updater);
    EXPECT_EQ(update::WizardForm()->HeaderImage->Picture()->Width(), 118);
    EXPECT_EQ(update::WizardForm()->HeaderImage->Picture()->Height(), 218);
}

TEST_F(UpdateFormsTest, WithTheFileLocationHiddenTheGroupClosesUp)
{
    updater.Wizard()->HideFileLocation = true;
    update::ShowWizard(updater);
    update::TupUpdaterWizardForm& wizard = *update::WizardForm();
    EXPECT_FALSE(wizard.FileLabel->Visible());
    EXPECT_FALSE(wizard.FileEdit->Visible());
    const int top = wizard.FileLabel->Top();
    // The lines below the hidden ones move up: the size line takes the place of the file label,
    // and the others follow 16, 32 and 52 pixels below it.
    EXPECT_EQ(wizard.SizeLabel->Top(), top);
    EXPECT_EQ(wizard.RateLabel->Top(), top + 16);
    EXPECT_EQ(wizard.TimeLabel->Top(), top + 32);
    EXPECT_EQ(wizard.FileBar->Top(), top + 52);
    // The group itself shrinks and moves: its top is at 53 and its height is 95, so its lower edge
    // lies at 148.
    EXPECT_EQ(wizard.CurrentGroup->Top(), 43 + 10);
    EXPECT_EQ(wizard.CurrentGroup->Height(), 125 - 30);
}

// Runs three ways out with both answers, six rounds in all. No must leave the wizard open without
// an abort; Yes must close it and raise OnAborted exactly once.
TEST_F(UpdateFormsTest, EveryWayOutOfTheWizardAsksWhetherToAbort)
{
    const struct {
        const char* way;
        std::function<void(update::TupUpdaterWizardForm&)> act;
    } ways[] = {
        {"Cancel", [&](auto& wizard) { ClickOn(*wizard.CancelButton); }},
        {"close box", [&](auto& wizard) { CloseBox(wizard); }},
        {"another window", [&](auto&) {
             // The click gives the activation to a window the wizard does not own, and that loss
             // alone has to bring up the question. The window lives only until the end of this
             // step.
             gui::TForm other(gui::Application());
             other.SetBounds(600, 500, 120, 80);
             other.Show();
             driver.Click(other.Handle(), win::TestDriver::Button::Left, 20, 20);
             driver.Pump();
         }},
    };
    for (const auto& way : ways) {
        for (const int answer : {win::IDNO, win::IDYES}) {
            SCOPED_TRACE(std::string(way.way) + (answer == win::IDYES ? ": Yes" : ": No"));
            aborts = 0;
            // The record of questions grows over all rounds, so the old count is also the index of
            // the first question of this round.
            const std::size_t asked = dialogs.Asked().size();
            update::ShowWizard(updater);
            // The answer has to be ready before the action, because the question is asked and
            // answered while the action runs.
            dialogs.Answer(answer);
            way.act(*update::WizardForm());
            // Asserts that there is at least one new entry before it is read by index; only the
            // first new question is compared.
            ASSERT_GE(dialogs.Asked().size(), asked + 1);
            EXPECT_EQ(dialogs.Asked()[asked].text, "The update is not completed.\nWould you like to abort upgrading?");
            EXPECT_EQ(dialogs.Asked()[asked].caption, "Rivuve Savings Estimator");
            EXPECT_EQ(dialogs.Asked()[asked].type, unsigned(win::MB_YESNO | win::MB_ICONQUESTION));
            EXPECT_EQ(update::WizardForm() == nullptr, answer == win::IDYES);
            EXPECT_EQ(aborts, answer == win::IDYES ? 1 : 0);
            // After No the wizard is still open. Closing it directly, without a question, lets the
            // next round begin with a new window.
            if (update::WizardForm())
                update::ProgramUpdaterWindows().CloseWizard();
            driver.Pump();
        }
    }
}

// A window the wizard owns (a message the update shows during the download) takes the activation
// without asking whether to abort, and the wizard stays.
TEST_F(UpdateFormsTest, AWindowOverTheWizardThatItOwnsIsNoWayOut)
{
    update::ShowWizard(updater);
    update::TupUpdaterWizardForm& wizard = *update::WizardForm();
    const std::size_t asked = dialogs.Asked().size();
    gui::TForm message(gui::Application());
    message.SetBounds(600, 500, 120, 80);
    // Explicit mode together with the popup parent makes the wizard the owner of this window, and
    // ownership is all that sets it apart from the other window in the test above.
    message.SetPopupMode(gui::pmExplicit);
    message.SetPopupParent(&wizard);
    message.Show();
    // Without this relation the rest of the test would prove nothing, so it stops here if the
    // owner is another window.
    ASSERT_EQ(win::GetWindow(message.Handle(), win::GW_OWNER), wizard.Handle());
    driver.Click(message.Handle(), win::TestDriver::Button::Left, 20, 20);
    driver.Pump();
    EXPECT_EQ(win::GetActiveWindow(), message.Handle());
    EXPECT_EQ(dialogs.Asked().size(), asked);
    // Compares the address too, so a wizard that was closed and opened again would not pass.
    EXPECT_EQ(update::WizardForm(), &wizard);
    EXPECT_EQ(aborts, 0);
}

TEST_F(UpdateFormsTest, TheLoginDialogHandsTheTypedLoginToTheComponentOnlyOnOk)
{
    // The dialog names only the last part of the address, KORVA.inf, as the check of message 29
    // shows.
    updater.SetURL("http://127.0.0.1/update/PELLAWINSBRY/KORVA.inf");
    const struct {
        const char* way;
        bool ok;
    } cases[] = {{"OK", true}, {"Cancel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // Set again in each round, because the OK round replaces both values.
        updater.SetHTTPUsername("earlier");
        updater.SetHTTPPassword("kept");
        std::string shown, caption, startUser, startPassword;
        char passwordChar = 0;
        Then([&] {
            update::TupUpdaterPasswordForm& form = *update::PasswordForm();
            shown = form.MessageLabel->Caption();
            caption = form.Caption();
            startUser = form.UserEdit->Text();
            // The user name is filled in from the component but the password is not: the field
            // starts empty although "kept" is stored.
            startPassword = form.PasswordEdit->Text();
            passwordChar = form.PasswordEdit->PasswordChar();
            // The field starts with "earlier"; it is emptied so that the result is the typed name
            // alone.
            form.UserEdit->SetText("");
            form.UserEdit->SetFocus();
            driver.TypeText("updater");
            form.PasswordEdit->SetFocus();
            driver.TypeText("s3cret");
            driver.Pump();
            ClickOn(c.ok ? *form.OkButton : *form.CancelButton);
        });
        EXPECT_EQ(update::AskHttpLogin(updater), c.ok);
        EXPECT_EQ(shown, update::FormatUpgraderString(29, {"KORVA.inf"}));
        EXPECT_EQ(caption, "Enter password");
        EXPECT_EQ(startUser, "earlier");
        EXPECT_EQ(startPassword, "");
        EXPECT_EQ(passwordChar, '*');
        // On Cancel both old values must remain, even though the same text was typed into the
        // fields.
        EXPECT_EQ(updater.HTTPUsername(), c.ok ? "updater" : "earlier");
        EXPECT_EQ(updater.HTTPPassword(), c.ok ? "s3cret" : "kept");
        EXPECT_EQ(update::PasswordForm(), nullptr);
    }
}

// A server that asks for a login during the download: the dialog belongs to the wizard, so taking the
// activation from it is no way out, and the wizard stays once the login is given.
TEST_F(UpdateFormsTest, TheLoginAskedDuringTheDownloadBelongsToTheWizard)
{
    updater.SetURL("http://127.0.0.1/update/PELLAWINSBRY/data.bin");
    update::ShowWizard(updater);
    // The handle is kept for two comparisons: with the owner of the dialog, and with the wizard's
    // window after the login.
    const win::HWND wizard = update::WizardForm()->Handle();
    // Lets the messages from showing the wizard run first, so that the count taken next covers
    // only what the login dialog causes.
    driver.Pump();
    const std::size_t asked = dialogs.Asked().size();
    win::HWND owner = nullptr, active = nullptr;
    Then([&] {
        update::TupUpdaterPasswordForm& form = *update::PasswordForm();
        // Owner and activation have to be read while the dialog is open. active stays null unless
        // the dialog itself was the active window.
        owner = win::GetWindow(form.Handle(), win::GW_OWNER);
        active = win::GetActiveWindow() == form.Handle() ? form.Handle() : nullptr;
        form.UserEdit->SetFocus();
        driver.TypeText("updater");
        form.PasswordEdit->SetFocus();
        driver.TypeText("s3cret");
        driver.Pump();
        ClickOn(*form.OkButton);
    });
    EXPECT_TRUE(update::AskHttpLogin(updater));
    driver.Pump();
    EXPECT_EQ(owner, wizard);
    EXPECT_NE(active, nullptr);
    // No question about aborting came up, neither when the dialog took the activation nor when it
    // gave it back.
    EXPECT_EQ(dialogs.Asked().size(), asked);
    ASSERT_NE(update::WizardForm(), nullptr);
    EXPECT_EQ(update::WizardForm()->Handle(), wizard);
    EXPECT_EQ(aborts, 0);
    EXPECT_EQ(updater.HTTPUsername(), "updater");
}

}  // namespace

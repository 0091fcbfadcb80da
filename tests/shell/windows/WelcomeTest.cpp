// The welcome window: the introduction only at the first showing ever (PRG\RS), the three ways in, and
// "Show welcome screen" stored in PROGRAM\L6 however the window is closed.

#include "analysis/Globals.h"
#include "components/KitStore.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/registry/Registry.h"
#include "shell/windows/Welcome.h"
#include "tests/shell/windows/StartWindowFixture.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

// Each test gets one window, made in SetUp, and may show it several times. What a test expects of
// a later showing therefore depends on what the earlier ones stored.
class WelcomeTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        // The base goes first, since Make and the registry the window works on belong to it.
        StartWindowTest::SetUp();
        welcome = Make<shell::TWelc>();
    }

    // The page showing once the window is up, then closed by Close.
    std::string FirstPage()
    {
        std::string page;
        // The step is queued before ShowModal because that call returns only once the window has
        // closed; whatever looks at the open window or clicks in it has to be waiting already.
        Then([&] {
            // Both panels are tested, so a window showing the two together, or neither, gives a
            // third text that matches no expected page.
            page = welcome->Panel4->Visible() && !welcome->Panel5->Visible()   ? "intro"
                   : welcome->Panel5->Visible() && !welcome->Panel4->Visible() ? "choice"
                                                                               : "both or none";
            // The Close button sits on Panel5, which is hidden while the introduction shows.
            // Without this the click would have no visible button to hit and the window would stay
            // open.
            welcome->Panel5->SetVisible(true);
            ClickOn(*welcome->BitBtn1);
        });
        welcome->ShowModal();
        return page;
    }

    shell::TWelc* welcome = nullptr;
};

TEST_F(WelcomeTest, TheWindowIsAsDesigned)
{
    EXPECT_EQ(welcome->Caption(), "Welcome Screen");
    // The two pages cover the same rectangle, the whole client area, so switching between them is
    // purely a matter of which one is visible.
    EXPECT_EQ(welcome->Panel4->BoundsRect(), welcome->Panel5->BoundsRect());
    EXPECT_EQ(welcome->Panel4->BoundsRect(), welcome->ClientRect());
    EXPECT_EQ(welcome->REGIST->KeyName(), starttest::kSettingsKey);
    // The parent is checked along with the texts because it decides on which page a button can be
    // reached: only Continue belongs to the introduction.
    struct Case {
        gui::TBitBtn* button;
        gui::TPanel* page;
        const char* caption;
        const char* hint;
    };
    const Case buttons[] = {
        {welcome->BitBtn5, welcome->Panel4, "&Continue", "Continue..."},
        {welcome->NewQuote_Navigation, welcome->Panel5, "&New Project", "Start a New Project"},
        {welcome->Open_Quote_Navigation, welcome->Panel5, "&Open Project",
         "Open an Existing Rivuve Savings Estimator Project"},
        {welcome->Program_Setup_Navigation, welcome->Panel5, "&Program Setup", "Program properties"},
        {welcome->BitBtn1, welcome->Panel5, "&Close", "Close Welcome Window"},
    };
    for (const Case& c : buttons) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.button->Parent(), c.page);
        EXPECT_EQ(c.button->Caption(), c.caption);
        EXPECT_EQ(c.button->Hint(), c.hint);
        EXPECT_TRUE(c.button->ShowHint());
    }
    EXPECT_EQ(welcome->WelcBox->Parent(), welcome->Panel5);
    EXPECT_EQ(welcome->WelcBox->Caption(), "Show welcome screen");
    EXPECT_EQ(welcome->WelcBox->Hint(), "Uncheck to bypass welcome screen during startup of this program");

    // Every text of both pages, in the order they read.
    const std::vector<std::vector<std::string>> texts = {
        {"Welcome to the Pellawinsbry Rivuve Savings Estimator",
         "Welcome to the Rivuve Savings Estimator Program. This program estimates electrical energy consumption "
         "for fan and pump applications when using an AC motor in combination with a Variable Frequency Drive. "
         "The software compares the use of a Variable Frequency Drive against conventional  control methods such "
         "as outlet dampers, inlet vanes, throttling valves, etc...",
         "The Rivuve Savings Estimator software consists of a user friendly interface that allows the user to "
         "estimate energy consumption of a new or existing system in a quick and easy way.",
         "Click on the \"Continue\" button to get started."},
        {"Welcome to the Pellawinsbry Rivuve Savings Estimator",
         "Start a new Fan or Pump Rivuve Savings Estimator Project.",
         "Open a previously saved Rivuve Savings Estimator Project.",
         "Setup program preferences, company and user information."},
    };
    const gui::TPanel* pages[] = {welcome->Panel4, welcome->Panel5};
    for (int page = 0; page < 2; ++page) {
        // The captions are gathered in the order of the panel's child controls, skipping whatever
        // is not a label. Comparing whole lists makes a missing, extra or reordered text fail as
        // well as a changed one.
        std::vector<std::string> labels;
        for (int i = 0; i < pages[page]->ControlCount(); ++i)
            if (auto* label = dynamic_cast<const gui::TLabel*>(pages[page]->Controls(i)))
                labels.push_back(label->Caption());
        EXPECT_EQ(labels, texts[std::size_t(page)]) << pages[page]->Name();
    }
}

// The introduction comes once: at the first showing on a registry that never saw the program, not at
// the next showing, nor in the next run.
TEST_F(WelcomeTest, TheIntroductionComesOnlyAtTheFirstShowing)
{
    std::string firstPage;
    std::string afterContinue;
    // Two steps for one showing: Continue only turns the page and leaves the window open, so the
    // second step finds the other page and closes it.
    Then([&] {
        firstPage = welcome->Panel4->Visible() && !welcome->Panel5->Visible() ? "intro" : "not intro";
        ClickOn(*welcome->BitBtn5);
    });
    Then([&] {
        afterContinue = welcome->Panel5->Visible() && !welcome->Panel4->Visible() ? "choice" : "not choice";
        ClickOn(*welcome->BitBtn1);
    });
    welcome->ShowModal();
    EXPECT_EQ(firstPage, "intro");
    EXPECT_EQ(afterContinue, "choice");
    // The flag in memory still tells of a first run after this showing, though the stored value is
    // already "0". The next showing reads that value and clears the flag.
    EXPECT_TRUE(analysis::FirstRun);
    EXPECT_EQ(Setting("PRG", "RS"), "0");

    EXPECT_EQ(FirstPage(), "choice");
    EXPECT_FALSE(analysis::FirstRun);
    // The settings are taken through a restart, so the last showing depends on what was kept and
    // not on the run before it.
    registry->Restart();
    EXPECT_EQ(FirstPage(), "choice");
}

// PRG\RS is read by the store's rule: only a text beginning with "1" still asks for the introduction.
TEST_F(WelcomeTest, TheFirstRunFlagIsReadByItsFirstCharacter)
{
    // The trace prints what instead of stored, as two of the texts are 64 KB long.
    struct Case {
        const char* what;
        std::string stored;
        const char* page;
    };
    // An empty value differs from a missing one: it has no leading "1" and gives the choice page,
    // while a registry without the value gives the introduction. "1junk" passes on its first
    // character alone.
    const Case cases[] = {
        {"empty", "", "choice"},       {"abc", "abc", "choice"},
        {"1junk", "1junk", "intro"},   {"64 KB of 1", std::string(65536, '1'), "intro"},
        {"64 KB of 0", std::string(65536, '0'), "choice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, because a showing of the introduction leaves "0" behind.
        Store("PRG", "RS", c.stored);
        EXPECT_EQ(FirstPage(), c.page);
    }
}

// Each way out gives its choice, and stores the check box as the user left it.
TEST_F(WelcomeTest, EveryWayOutReportsItsChoiceAndStoresTheWelcomeOption)
{
    // With "0" stored the window opens on the choice page, where the check box and the buttons can
    // be clicked at once.
    Store("PRG", "RS", "0");
    struct Case {
        const char* way;
        std::int32_t choice;
        std::function<void()> close;
    };
    // Alt+N reaches New Project through the "&N" in its caption, hence the same choice, 1. Every
    // way of closing without picking a button's task gives 0.
    const Case cases[] = {
        {"New Project", 1, [&] { ClickOn(*welcome->NewQuote_Navigation); }},
        {"Open Project", 2, [&] { ClickOn(*welcome->Open_Quote_Navigation); }},
        {"Program Setup", 3, [&] { ClickOn(*welcome->Program_Setup_Navigation); }},
        {"Close", 0, [&] { ClickOn(*welcome->BitBtn1); }},
        {"the close box", 0, [&] { CloseBox(*welcome); }},
        {"Escape", 0, [&] { Press(win::VK_ESCAPE); }},
        {"Alt+F4", 0, [&] { PressAlt(win::VK_F4); }},
        {"Alt+N", 1, [&] { PressAlt('N'); }},
    };
    for (const Case& c : cases) {
        for (bool keep : {false, true}) {
            SCOPED_TRACE(std::string(c.way) + (keep ? ", checked" : ", unchecked"));
            // "x" is neither result, so the "0" or "1" found afterwards was written by this
            // showing. It also replaces the "0" of an unchecked pass, and the box is expected to
            // open checked.
            Store("PROGRAM", "L6", "x");
            // No way out gives -1, so a choice left from the previous pass cannot be mistaken for
            // this one's.
            shell::WelcomeChoice = -1;
            bool checkedWhenShown = false;
            // The state is read before the click, which turns the checked box off. This step is
            // queued ahead of the closing one, so the box is settled before the window goes.
            Then([&] {
                checkedWhenShown = welcome->WelcBox->Checked();
                if (!keep)
                    ClickOn(*welcome->WelcBox);
            });
            Then(c.close);
            welcome->ShowModal();
            EXPECT_FALSE(welcome->Visible());
            EXPECT_TRUE(checkedWhenShown);
            EXPECT_EQ(shell::WelcomeChoice, c.choice);
            EXPECT_EQ(Setting("PROGRAM", "L6"), keep ? "1" : "0");
        }
    }
}

// The introduction has no Close button of its own: Escape leaves it as the close box does, with no choice.
TEST_F(WelcomeTest, EscapeLeavesTheIntroductionToo)
{
    bool introduced = false;
    bool stayed = false;
    Then([&] {
        introduced = welcome->Panel4->Visible();
        Press(win::VK_ESCAPE);
    });
    // Should Escape fail to close the window, this step does, so that ShowModal returns and the
    // test reports a failure instead of hanging.
    Then([&] {
        stayed = welcome->Visible();
        if (stayed)
            CloseBox(*welcome);
    });
    shell::WelcomeChoice = -1;
    welcome->ShowModal();
    EXPECT_TRUE(introduced);
    EXPECT_FALSE(stayed) << "Escape left the window open";
    EXPECT_EQ(shell::WelcomeChoice, 0);
    // The box lies on the page never reached here, yet its checked state is stored all the same.
    EXPECT_EQ(Setting("PROGRAM", "L6"), "1");
}

// A registry that cannot be saved is the store's failure, reported when the settings are written out;
// the window still shows its page, takes the choice and closes.
TEST_F(WelcomeTest, ARegistryThatCannotBeSavedLeavesTheWindowWorking)
{
    // Made before the window is shown, so the folder is already read-only when the window stores
    // its settings.
    testsupport::ReadOnlyFolder readOnly(registry->Folder().Folder());
    if (!readOnly.Made())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    std::string page;
    Then([&] {
        page = welcome->Panel4->Visible() ? "intro" : "choice";
        ClickOn(*welcome->BitBtn5);
    });
    Then([&] { ClickOn(*welcome->Open_Quote_Navigation); });
    welcome->ShowModal();
    EXPECT_EQ(page, "intro");
    EXPECT_EQ(shell::WelcomeChoice, 2);
    // The failed saving must not surface here, neither as an end of the program nor as a message
    // box.
    EXPECT_TRUE(endCodes.empty());
    EXPECT_TRUE(Messages().empty());
}

}  // namespace

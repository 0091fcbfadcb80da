// The update settings windows: the proxy window with its port rules, the settings it keeps and hands to
// the update component, and the first-run window with its choice and its handler of unhandled errors.

#include "analysis/Globals.h"
#include "components/KitStore.h"
#include "components/kiturl.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/rtl/Numbers.h"
#include "shell/windows/About.h"
#include "shell/windows/AutoUpdateNote.h"
#include "shell/windows/Proxy.h"
#include "tests/shell/windows/StartWindowFixture.h"
#include "update/upUpdater.h"

#include <sys/stat.h>

namespace {

// Drives the proxy and first-run windows with real clicks and keys, then looks at what reached the
// registry, the update component and the program's globals. The fixture installs an updater and a
// proxy form in the globals the shell functions work through, and FirstRunTest adds the first-run
// window on top. ShowModal does not return until the window closes, so the clicks are queued with
// Then beforehand and run inside its loop. Results are checked once it has returned.
class UpdateSettingsTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        // The base starts the libraries and the scratch registry, so it runs before any component
        // or window is made.
        StartWindowTest::SetUp();
        updater = std::make_unique<update::TupUpdater>(nullptr);
        shell::SetProgramUpdater(updater.get());
        shell::ProxyForm = Make<shell::TProxyForm>();
    }
    void TearDown() override
    {
        // The globals are cleared while the objects behind them still exist. The updater goes
        // before the base ends the libraries; the form is left to the base, which frees the
        // windows it holds.
        shell::ProxyForm = nullptr;
        shell::SetProgramUpdater(nullptr);
        updater.reset();
        StartWindowTest::TearDown();
    }

    std::string Stored(const std::string& section, const std::string& item)
    {
        components::TKitRegistryStore store(nullptr);
        store.SetKeyName("SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP");
        store.Open();
        const std::string value = store.ReadString(section, item, "<none>");
        store.Close();
        return value;
    }
    void Type(gui::TEdit& edit, const std::string& text)
    {
        // Typed text goes to the control with the focus, so the focus is set first; the pump lets
        // the edit handle the keys before the caller goes on.
        edit.SetFocus();
        driver.TypeText(text);
        driver.Pump();
    }

    std::unique_ptr<update::TupUpdater> updater;
};

TEST_F(UpdateSettingsTest, TheProxyWindowIsAsDesignedAndCentredOnItsOwner)
{
    shell::TProxyForm& proxy = *shell::ProxyForm;
    EXPECT_EQ(proxy.Caption(), "Automatic Update: Proxy Server Configuration");
    EXPECT_EQ(proxy.ClientWidth(), 497);
    EXPECT_EQ(proxy.ClientHeight(), 224);
    EXPECT_EQ(proxy.UseProxy->Caption(), "Use Proxy Server");
    EXPECT_EQ(proxy.CtrlOK->Caption(), "&Accept");
    EXPECT_EQ(proxy.Cancel->Caption(), "&Cancel");
    EXPECT_EQ(proxy.ProxyAddress->MaxLength(), 60);
    EXPECT_EQ(proxy.ProxyPortNumber->MaxLength(), 5);
    EXPECT_EQ(proxy.ProxyPassword->PasswordChar(), '\0');

    gui::TForm* owner = Make<gui::TForm>();
    owner->SetBounds(100, 80, 800, 560);
    owner->Show();
    // The fixture's form was made for the application, so it makes way for one owned by this
    // window. The new form is not in the fixture's list and is freed with its owner.
    Free(shell::ProxyForm);
    shell::ProxyForm = new shell::TProxyForm(owner);
    win::RECT shown{};
    Then([&] {
        // The bounds are taken while the form is on screen, before Cancel closes it.
        shown = shell::ProxyForm->BoundsRect();
        ClickOn(*shell::ProxyForm->Cancel);
    });
    shell::ProxyForm->ShowModal();
    // The owner's centre is 100 + 800 / 2 = 500 across and 80 + 560 / 2 = 360 down. The tolerance
    // of 1 allows for halving an odd size.
    EXPECT_NEAR((shown.left + shown.right) / 2, 100 + 400, 1);
    EXPECT_NEAR((shown.top + shown.bottom) / 2, 80 + 280, 1);
}

// The port takes digits as text and BackSpace as the key that deletes the last one; leaving the edit
// makes what it holds a usable port.
TEST_F(UpdateSettingsTest, ThePortTakesDigitsOnlyAndLeavesTheEditAsAUsablePort)
{
    // Each text is typed, loses its last character to BackSpace and is then left. 999999 stops at
    // the five-character limit as 99999 and ends as 9999; 80a8b0 loses its letters to become 8080,
    // then 808; 00 becomes 0, which is no usable port and gives 8080.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"999999", "9999"}, {"", "8080"}, {"00", "8080"}, {"31281", "3128"}, {"80a8b0", "808"},
                 {"80803", "8080"}};
    shell::TProxyForm& proxy = *shell::ProxyForm;
    proxy.Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        proxy.ProxyPortNumber->SetText("");
        Type(*proxy.ProxyPortNumber, c.typed);
        driver.PressKey(win::VK_BACK);
        driver.Pump();
        proxy.ProxyAddress->SetFocus();
        driver.Pump();
        EXPECT_EQ(proxy.ProxyPortNumber->Text(), c.shown);
    }
    // Empty, zero and non-numeric texts fall back to 8080, while numbers above 65535 are held at
    // 65535. The twenty nines would not fit even a 64-bit integer, so the conversion has to cope
    // with overflow.
    const struct {
        const char* text;
        std::int32_t port;
    } conversions[] = {{"", 8080}, {"0", 8080}, {"00000", 8080}, {"65535", 65535}, {"65536", 65535},
                       {"99999999999999999999", 65535}, {"12x", 8080}, {"443", 443}};
    for (const auto& c : conversions)
        EXPECT_EQ(shell::ProxyPortOf(c.text), c.port) << c.text;
}

TEST_F(UpdateSettingsTest, AcceptKeepsTheSettingsForTheUserOnlyAndHandsThemToTheUpdateComponent)
{
    shell::TProxyForm& proxy = *shell::ProxyForm;
    Then([&] {
        ClickOn(*proxy.UseProxy);
        Type(*proxy.ProxyAddress, "proxy.example");
        // Five digits fit the edit but exceed the highest port, so both the registry and the
        // component must end up with 65535.
        Type(*proxy.ProxyPortNumber, "99999");
        Type(*proxy.ProxyUsername, "walker");
        Type(*proxy.ProxyPassword, "p4ss");
        // Accept by its accelerator while the port edit still has the focus.
        proxy.ProxyPortNumber->SetFocus();
        PressAlt('A');
    });
    proxy.ShowModal();

    EXPECT_EQ(Stored("PROXY", "USE"), "1");
    EXPECT_EQ(Stored("PROXY", "ADDR"), "proxy.example");
    EXPECT_EQ(Stored("PROXY", "PORT"), "65535");
    EXPECT_EQ(Stored("PROXY", "UN"), "walker");
    EXPECT_EQ(Stored("PROXY", "PW"), "p4ss");
    struct stat status{};
    // The scratch registry is a real file. The mask keeps only the permission bits, and 0600 means
    // reading and writing for its owner alone.
    ASSERT_EQ(::stat(registry->File().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // A reference to the updater's own settings, so the later checks see each save without
    // fetching them again.
    const update::TupHTTPProxy& handed = *updater->Proxy();
    EXPECT_EQ(handed.AccessType, update::atUseProxy);
    EXPECT_EQ(handed.ProxyServer, "proxy.example");
    EXPECT_EQ(handed.ProxyPort, 65535);
    EXPECT_EQ(handed.ProxyUsername, "walker");
    EXPECT_EQ(handed.ProxyPassword, "p4ss");

    // Unchecked, the stored server and port stay stored but the component uses the system's settings.
    proxy.UseProxy->SetChecked(false);
    shell::Save_Proxy_settings();
    EXPECT_EQ(Stored("PROXY", "USE"), "0");
    EXPECT_EQ(handed.AccessType, update::atPreconfig);
    EXPECT_EQ(handed.ProxyServer, "");
    EXPECT_EQ(handed.ProxyPort, 8080);
    EXPECT_EQ(handed.ProxyUsername, "");
    EXPECT_EQ(handed.ProxyPassword, "");

    // The next start reads them back.
    proxy.UseProxy->SetChecked(true);
    shell::Save_Proxy_settings();
    // The form is changed without saving, so the address and the check mark seen below can only
    // come from the load.
    proxy.ProxyAddress->SetText("");
    proxy.UseProxy->SetChecked(false);
    shell::Load_Proxy_settings();
    EXPECT_TRUE(proxy.UseProxy->Checked());
    EXPECT_EQ(proxy.ProxyAddress->Text(), "proxy.example");
    EXPECT_EQ(proxy.ProxyPortNumber->Text(), "65535");
    EXPECT_EQ(handed.ProxyServer, "proxy.example");
}

class FirstRunTest : public UpdateSettingsTest {
protected:
    void SetUp() override
    {
        UpdateSettingsTest::SetUp();
        note = Make<shell::TAutoUpdateSelection>();
    }
    // A shown window whose button converts a text that is no number, clicked; the end of the program, when it
    // comes, stops the test's loop as it would the program's.
    void FailInAWindow()
    {
        gui::TForm* form = Make<gui::TForm>();
        form->SetBounds(40, 40, 240, 120);
        auto* button = new gui::TButton(form);
        button->SetParent(form);
        button->SetBounds(8, 8, 96, 28);
        // The handler's target is a member of the fixture, so it outlives this function along with
        // the button that points to it.
        button->OnClick = classes::TNotifyEvent::Of<&Failing::Click>(&failing);
        form->Show();
        driver.Pump();
        try {
            driver.Click(button->Handle(), win::TestDriver::Button::Left, 5, 5);
            driver.Pump();
        } catch (const rtl::EProgramEnd&) {
        }
    }
    // Takes the wording from the library itself, so the expected messages do not depend on how it
    // phrases a failed conversion.
    static std::string ConversionMessage()
    {
        try {
            rtl::StrToInt("12x");
        } catch (const rtl::EConvertError& error) {
            return error.Message();
        }
        return "no error";
    }

    struct Failing {
        void Click(classes::TObject*) { rtl::StrToInt("12x"); }
    } failing;
    shell::TAutoUpdateSelection* note = nullptr;
};

TEST_F(FirstRunTest, CloseStoresTheChoiceAndTheCloseBoxAndEscapeStoreNothing)
{
    const struct {
        const char* way;
        std::function<void()> act;
        bool check;
        std::string stored;
    } cases[] = {
        {"Yes, then Close",
         [&] {
             ClickOn(*note->R1);
             ClickOn(*note->CloseB);
         },
         true, "1"},
        {"No, then Close", [&] { ClickOn(*note->CloseB); }, false, "0"},
        {"Yes, then the close box",
         [&] {
             ClickOn(*note->R1);
             CloseBox(*note);
         },
         false, "<none>"},
        {"Yes, then Escape",
         [&] {
             ClickOn(*note->R1);
             Press(win::VK_ESCAPE);
         },
         false, "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        components::TKitRegistryStore store(nullptr);
        store.SetKeyName("SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP");
        store.Open();
        // Every round starts without a stored choice; otherwise the value from an earlier round
        // would hide that the close box or Escape stored nothing.
        store.EraseSection("PROGRAM");
        store.Close();
        note->R2->SetChecked(true);
        // Starts as true, so a false afterwards shows that the window cleared it, even when it was
        // dismissed without storing.
        analysis::AutoUpdateCheck = true;
        std::string title;
        Then([&] {
            title = note->SoftwareTitle->Caption();
            c.act();
        });
        note->ShowModal();
        EXPECT_EQ(title, "Pellawinsbry Rivuve Savings Estimator");
        EXPECT_EQ(analysis::AutoUpdateCheck, c.check);
        EXPECT_EQ(Stored("PROGRAM", "L8"), c.stored);
    }
}

TEST_F(FirstRunTest, TheLinkShowsTheProxyWindowModally)
{
    bool proxyShown = false;
    // The link opens a second modal window over the first, so each click gets a step of its own:
    // open the proxy form, cancel it, then close the first-run window beneath.
    Then([&] { ClickOn(*note->URL); });
    Then([&] {
        proxyShown = shell::ProxyForm->Visible();
        ClickOn(*shell::ProxyForm->Cancel);
    });
    Then([&] { ClickOn(*note->CloseB); });
    note->ShowModal();
    EXPECT_TRUE(proxyShown);
    EXPECT_EQ(note->URL->Caption(), "Use Proxy Server");
}

TEST_F(FirstRunTest, AfterItWasMadeAnUnhandledErrorEndsTheProgramWithItsOwnWords)
{
    // Set so that the check at the end can tell that the handler cleared it.
    analysis::FanFormReady = true;
    FailInAWindow();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "EXCEPTION ERROR : " + ConversionMessage() + " Program Aborted!");
    EXPECT_EQ(endCodes, std::vector<int>{1});
    EXPECT_FALSE(analysis::FanFormReady);
}

// The first-run window is freed at once after its question; the about box's handler, made before it,
// takes the slot back, so an error later in that first run still ends the program.
TEST_F(FirstRunTest, OnceItIsFreedTheAboutBoxsHandlerAnswersAgain)
{
    // The fixture's window was made before any about box. It is freed and made again afterwards,
    // so that its handler takes over from the about box's and has one to give back.
    Free(note);
    Make<shell::TAboutBox>();
    note = Make<shell::TAutoUpdateSelection>();
    Free(note);
    analysis::FanFormReady = true;
    FailInAWindow();
    ASSERT_EQ(Messages().size(), 1u);
    // The space before the exclamation mark and the flag left true below tell this handler from
    // the first-run window's, which writes "Aborted!" and clears the flag.
    EXPECT_EQ(Messages()[0], "EXCEPTION ERROR : " + ConversionMessage() + " Program Aborted !");
    EXPECT_EQ(endCodes, std::vector<int>{1});
    EXPECT_TRUE(analysis::FanFormReady);
}

}  // namespace

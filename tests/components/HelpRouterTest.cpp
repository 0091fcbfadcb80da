// The help router: the HTML Help calls it makes for jumps and routed requests (through a recording
// "HHCTRL.OCX" the test registers), its fallbacks without HTML Help, the single hook on the
// application's help, and one jump through the real registration to the desktop's opener.

#include "components/HelpRouter.h"

#include "platform/gui/core/Form.h"
#include "platform/services/Help.h"
#include "platform/services/Modules.h"
#include "platform/win/Input.h"

#include "tests/components/LibraryFixture.h"
#include "tests/platform/services/DesktopFixture.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using components::THelpRouter;

struct HtmlHelpCall {
    win::HWND caller;
    std::string file;   // "<none>" for a null file
    win::UINT command;
    win::ULONG_PTR data;
    std::optional<win::HH_POPUP> popup;
};

// The recorder is a plain function without an object to write to, so the list is a static made on
// first use.
std::vector<HtmlHelpCall>& Calls()
{
    static std::vector<HtmlHelpCall> calls;
    return calls;
}

win::HWND RecordHtmlHelp(win::HWND caller, const char* file, win::UINT command, win::ULONG_PTR data)
{
    HtmlHelpCall call{caller, file ? file : "<none>", command, data, std::nullopt};
    // Only for this command is data a pointer to a popup; for a context request it is a number
    // such as 7. The structure is copied so that it can be read after the call, but its font
    // pointer still refers to the caller's string.
    if (command == win::HH_DISPLAY_TEXT_POPUP)
        call.popup = *reinterpret_cast<const win::HH_POPUP*>(data);
    Calls().push_back(call);
    return reinterpret_cast<win::HWND>(std::uintptr_t(1));
}

// The router is made with the form as its owner, so TearDown deletes only the form. A test that
// deletes the router itself must not leave the old pointer in use.
class HelpRouterTest : public components_test::LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        Calls().clear();
        win::RegisterModule("HHCTRL.OCX", {{"HtmlHelpA", reinterpret_cast<win::FARPROC>(&RecordHtmlHelp)}});
        form = new gui::TForm(gui::Application());
        form->SetBounds(100, 80, 300, 200);
        router = new THelpRouter(form);
        router->SetHelpType(components::htHTMLhelp);
        router->SetHelpfile("/opt/estimator/KORVA_32.chm");
    }
    void TearDown() override
    {
        // The router goes with the form, while the module is still registered.
        delete form;
        win::UnregisterModule("HHCTRL.OCX");
        LibraryFixture::TearDown();
    }

    gui::TForm* form = nullptr;
    THelpRouter* router = nullptr;
};

TEST_F(HelpRouterTest, JumpsOpenTheTopicPageOfTheCompiledHelp)
{
    struct Case {
        const char* what;
        std::string file;
        std::string topic;
        bool validate;
        std::string opened;
    };
    // The opened name is the file, "::/" and the page. A .hlp name becomes .chm, and ".htm" is
    // added unless the topic has its own extension. With validation, "Fan & Pump: Setup?" turns
    // spaces into "_" and "&" into "+", and drops ":" and "?", giving "Fan_+_Pump_Setup.htm". An
    // empty topic opens the file alone, and an empty file means the one set in SetUp.
    const Case cases[] = {
        {"a WinHelp file's name", "/opt/estimator/KORVA_32.hlp", "STEP4", false, "/opt/estimator/KORVA_32.chm::/STEP4.htm"},
        {"a page named with its extension", "x.chm", "Steps.HTML", true, "x.chm::/Steps.HTML"},
        {"a page name made safe", "x.chm", "Fan & Pump: Setup?", true, "x.chm::/Fan_+_Pump_Setup.htm"},
        {"a page name left alone", "x.chm", "Fan & Pump", false, "x.chm::/Fan & Pump.htm"},
        {"no topic", "x.chm", "", true, "x.chm"},
        {"the router's own file", "", "FORMULAS", false, "/opt/estimator/KORVA_32.chm::/FORMULAS.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Calls().clear();
        // Set for each case, since one router serves them all.
        router->SetValidateID(c.validate);
        EXPECT_TRUE(router->HelpJump(c.file, c.topic));
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0].caller, nullptr);
        EXPECT_EQ(Calls()[0].file, c.opened);
        EXPECT_EQ(Calls()[0].command, win::HH_DISPLAY_TOPIC);
    }
}

TEST_F(HelpRouterTest, TopicNamesAreMadeSafeByteByByte)
{
    // Space, "%" and "." become "_", "&" and "*" become "+", angle brackets become "~" and square
    // ones become round. Quotes, comma, slashes, colon, question mark, bar and byte BF disappear.
    EXPECT_EQ(components::SafeTopicName("a b%c.d\"e'f,g/h:i?j\\k|l\xBFm&n*o<p>q[r]s"), "a_b_c_defghijklm+n+o~p~q(r)s");
    // The bytes are single-byte Latin-1 letters: umlauts lose their dots and sharp s becomes "s",
    // while E9 passes unchanged.
    EXPECT_EQ(components::SafeTopicName("\xC4\xE4\xD6\xF6\xDC\xFC\xDF\xE9"), "aaoouus\xE9");
    EXPECT_EQ(components::JumpIdMacro("STEP2"), "JumpID(\"\",\"STEP2\")");
    // A topic far too long is cut so that the whole macro has 255 characters. Its first 12 are the
    // 11 of the opening text and one "t".
    const std::string macro = components::JumpIdMacro(std::string(10240, 't'));
    EXPECT_EQ(macro.size(), 255u);
    EXPECT_EQ(macro.substr(0, 12), "JumpID(\"\",\"t");
}

TEST_F(HelpRouterTest, ApplicationHelpCommandsBecomeHtmlHelpCalls)
{
    EXPECT_TRUE(gui::Application()->HelpCommand(gui::HELP_CONTENTS, 0));
    EXPECT_TRUE(gui::Application()->HelpCommand(gui::HELP_CONTEXT, 7));
    EXPECT_TRUE(gui::Application()->HelpCommand(gui::HELP_QUIT, 0));
    // Guards the indexing below; each of the three requests makes exactly one call.
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[0].command, win::HH_DISPLAY_TOC);
    EXPECT_EQ(Calls()[0].file, "/opt/estimator/KORVA_32.chm");
    EXPECT_EQ(Calls()[1].command, win::HH_HELP_CONTEXT);
    EXPECT_EQ(Calls()[1].data, 7u);
    EXPECT_EQ(Calls()[2].command, win::HH_CLOSE_ALL);
    EXPECT_EQ(Calls()[2].file, "<none>");
}

TEST_F(HelpRouterTest, AContextPopupShowsAtTheCursorOrWhereItWasPlacedOnce)
{
    form->Show();
    driver.Pump();
    // The move is given in the form's client coordinates, while the popup's point is in screen
    // coordinates, so the cursor is read back for the later comparison.
    driver.MouseMove(form->Handle(), 30, 40);
    driver.Pump();
    win::POINT cursor{};
    win::GetCursorPos(&cursor);
    EXPECT_EQ(cursor, form->ClientToScreen({30, 40}));

    EXPECT_TRUE(gui::Application()->HelpCommand(gui::HELP_CONTEXTPOPUP, 42));
    // The low word holds x and the high word y: -5 is FFFB and 300 is 012C, giving 012CFFFB.
    // Narrowing to 16 bits first keeps the sign bits of -5 out of y, and the router must extend
    // the sign again when it unpacks x.
    const auto packed = int(std::uint32_t(std::uint16_t(-5)) | (std::uint32_t(300) << 16));
    // Answers false although the point is stored, and makes no HTML Help call.
    EXPECT_FALSE(gui::Application()->HelpCommand(gui::HELP_SETPOPUP_POS, packed));
    EXPECT_EQ(router->PopupPoint(), (win::POINT{-5, 300}));
    EXPECT_TRUE(gui::Application()->HelpCommand(gui::HELP_CONTEXTPOPUP, 43));
    // The placed point serves one popup and is then cleared.
    EXPECT_EQ(router->PopupPoint(), (win::POINT{0, 0}));

    ASSERT_EQ(Calls().size(), 2u);
    for (const HtmlHelpCall& call : Calls()) {
        EXPECT_EQ(call.command, win::HH_DISPLAY_TEXT_POPUP);
        EXPECT_EQ(call.file, "/opt/estimator/KORVA_32.chm::/CSHelp.txt");
        // Popups pass the form's window as caller, where jumps pass null.
        EXPECT_EQ(call.caller, form->Handle());
        ASSERT_TRUE(call.popup);
        EXPECT_EQ(call.popup->cbStruct, int(sizeof(win::HH_POPUP)));
        EXPECT_EQ(call.popup->clrForeground, 536870911u);
        EXPECT_EQ(call.popup->clrBackground, 536870911u);
        EXPECT_EQ(call.popup->rcMargins.left, -1);
        // Wrapped in a string to compare the characters rather than two pointers.
        EXPECT_EQ(std::string(call.popup->pszFont), "MS Sans Serif, 8");
    }
    EXPECT_EQ(Calls()[0].popup->idString, 42u);
    EXPECT_EQ(Calls()[0].popup->pt, cursor);
    EXPECT_EQ(Calls()[1].popup->idString, 43u);
    EXPECT_EQ(Calls()[1].popup->pt, (win::POINT{-5, 300}));
}

TEST_F(HelpRouterTest, ShowTypeAndMixedModeDecideWhoShowsAPopup)
{
    // With this show type a popup request becomes an ordinary context call, with the topic's
    // number directly in data.
    router->SetShowType(components::stMain);
    EXPECT_TRUE(gui::Application()->HelpCommand(gui::HELP_CONTEXTPOPUP, 42));
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].command, win::HH_HELP_CONTEXT);
    EXPECT_EQ(Calls()[0].data, 42u);

    // In mixed mode popups are WinHelp's, and there is no WinHelp viewer here.
    Calls().clear();
    // Put back first, so that the refusal below comes from the help type alone.
    router->SetShowType(components::stDefault);
    router->SetHelpType(components::htMixedMode);
    EXPECT_FALSE(gui::Application()->HelpCommand(gui::HELP_CONTEXTPOPUP, 42));
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(gui::Application()->HelpCommand(gui::HELP_CONTENTS, 0));
    EXPECT_EQ(Calls().size(), 1u);

    // WinHelp jumps open the contents first; without a viewer they fail there.
    Calls().clear();
    router->SetHelpType(components::htWinhelp);
    EXPECT_FALSE(router->HelpJump("", "STEP4"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(HelpRouterTest, WithoutHtmlHelpRequestsFallBackToTheApplication)
{
    // The router was made while the module was registered, so the loaded library is let go as well
    // as its name.
    components::UnloadHtmlHelp();
    win::UnregisterModule("HHCTRL.OCX");
    EXPECT_FALSE(router->HtmlHelpAvailable());
    EXPECT_FALSE(router->HelpJump("", "STEP2"));
    // The flag is passed by reference and tells the application whether to go on with its own
    // help. It stays true for the context request, which the router cannot show, and is cleared
    // for quit, which counts as handled.
    bool callHelp = true;
    EXPECT_FALSE(router->RouteHelp(gui::HELP_CONTEXT, 5, callHelp));
    EXPECT_TRUE(callHelp);
    callHelp = true;
    EXPECT_TRUE(router->RouteHelp(gui::HELP_QUIT, 0, callHelp));
    EXPECT_FALSE(callHelp);
    EXPECT_FALSE(router->ShowHelpPopup(1, 2, 3, ""));
}

// Two handlers writing to one log, so that their order shows. Earlier leaves the flag alone and
// lets the request go on; Own clears it and ends the request.
struct HandlerLog {
    std::vector<std::string> calls;
    bool Earlier(win::WORD, int, bool&)
    {
        calls.push_back("earlier");
        return false;
    }
    bool Own(win::WORD, int, bool& callHelp)
    {
        calls.push_back("own");
        callHelp = false;
        return true;
    }
};

TEST_F(HelpRouterTest, OnlyOneRouterHooksAndTheHookerGivesBackTheEarlierHandler)
{
    // Frees the single place, so that the earlier handler can be installed before the next router
    // hooks in. The new router needs its help type and file set again.
    delete router;
    HandlerLog log;
    const gui::THelpEvent earlier = gui::THelpEvent::Of<&HandlerLog::Earlier>(&log);
    gui::Application()->OnHelp = earlier;
    router = new THelpRouter(form);
    router->SetHelpType(components::htHTMLhelp);
    router->SetHelpfile("a.chm");
    try {
        new THelpRouter(form);
        // Reached only if the constructor did not throw.
        ADD_FAILURE() << "a second router was made";
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), "Multiple instances of THelpRouter are not allowed");
    }
    // The first still routes, asking the earlier handler on the way.
    EXPECT_TRUE(gui::Application()->HelpCommand(gui::HELP_CONTENTS, 0));
    // The earlier handler answered false without clearing the flag, so the request still became an
    // HTML Help call.
    EXPECT_EQ(log.calls, std::vector<std::string>{"earlier"});
    ASSERT_EQ(Calls().size(), 1u);

    // Its own handler comes first, and ends the request by clearing the flag.
    router->OnHelp = gui::THelpEvent::Of<&HandlerLog::Own>(&log);
    EXPECT_TRUE(gui::Application()->HelpCommand(gui::HELP_CONTENTS, 0));
    // "earlier" is not logged a second time, and the call count stays at 1.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"earlier", "own"}));
    EXPECT_EQ(Calls().size(), 1u);

    delete router;
    router = nullptr;
    EXPECT_TRUE(gui::Application()->OnHelp == earlier);
    // The log is local to this test, so the application must not keep a handler that points to it.
    gui::Application()->OnHelp = {};
    // The place is free again.
    router = new THelpRouter(form);
}

TEST_F(HelpRouterTest, AJumpThroughTheDesktopOpensThePageOfTheHelpFolder)
{
    // Takes the recorder away, then restarts the services so that their own registration fills the
    // place. Unloading comes last, so that the next jump looks the module up afresh.
    win::UnregisterModule("HHCTRL.OCX");
    win::services::finalize();
    win::services::initialize();
    components::UnloadHtmlHelp();
    testsupport::ScratchFolder bin;
    desktoptest::AddProgram(bin, "xdg-open");
    // Makes the program search find the xdg-open placed in this folder.
    desktoptest::ScopedPath path(bin.Folder());
    desktoptest::Recording recording;
    testsupport::ScratchFolder program;
    std::filesystem::create_directories(program.Path("help/KORVA_32"));
    program.WriteFile("help/KORVA_32/STEP2.htm", "<html></html>");
    std::string dir = program.Folder();
    // Removes the separator that ends the folder's name, since the jump below adds its own
    // backslash.
    dir.pop_back();
    // No .chm file is written: KORVA_32.chm stands for the folder help/KORVA_32 beside it, and
    // STEP2 for STEP2.htm in there.
    EXPECT_TRUE(router->HelpJump(dir + "\\KORVA_32.chm", "STEP2"));
    const std::string page = std::filesystem::path(program.Path("help/KORVA_32/STEP2.htm")).lexically_normal().string();
    ASSERT_EQ(recording.launcher.Calls().size(), 1u);
    // The page goes to the opener as one plain absolute path.
    EXPECT_EQ(recording.launcher.Calls()[0].argv, (std::vector<std::string>{"xdg-open", page}));
    EXPECT_EQ(page.front(), '/');

    // Topics that climb out of the help folder open nothing.
    program.WriteFile("secret.htm", "<html></html>");
    for (const char* topic : {"../../secret", "..\\..\\secret", "/etc/passwd", "help/../../secret"}) {
        SCOPED_TRACE(topic);
        EXPECT_FALSE(router->HelpJump(dir + "\\KORVA_32.chm", topic));
    }
    // Still the one launch from the STEP2 jump.
    EXPECT_EQ(recording.launcher.Calls().size(), 1u);
}

}  // namespace

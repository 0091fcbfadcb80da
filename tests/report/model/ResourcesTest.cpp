/*
 * Checks the library's table of texts: how a name is looked up, how further tables are laid over
 * it, and how help is opened for a window. The cases on texts use the shared object from
 * rptGetResources() within the report fixture, and feed it documents built by Table(). The help
 * cases start the library themselves through ReportLibrary, because the help module has to be
 * replaced while the library is starting. Their calls are collected in helpCalls or by a recording
 * launcher, so no help page really opens.
 */
#include "report/model/rptRes.h"

#include "platform/classes/Persistent.h"
#include "platform/classes/Resources.h"
#include "platform/gui/core/Application.h"
#include "platform/rtl/FileUtils.h"
#include "platform/services/Launcher.h"
#include "platform/services/Modules.h"
#include "report/Report.h"
#include "report/model/rptReportScript.h"
#include "report/model/rptUtils.h"
#include "report/model/xml/rptInvalidXMLException.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using report::rptGetResources;

// Entries are put in as they are, without escaping, so that a test can also pass broken XML.
std::string Table(const std::string& entries, const std::string& codePage = "1252")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Resources CodePage=\"" + codePage + "\">" + entries
         + "</Resources>";
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ResourcesTest : public report_test::ReportTest {};

TEST_F(ResourcesTest, LibraryTextsAreThere)
{
    report::TrptResources& res = rptGetResources();
    EXPECT_EQ(res.Get("207"), "Other");
    EXPECT_EQ(res.Get("211"), "Order");
    EXPECT_EQ(res.Get("poReverse"), "Reverse (9-1)");
    EXPECT_EQ(res.Get("prDefault"), "Default");
    // Names are matched without regard to case.
    EXPECT_EQ(res.Get("PRDEFAULT"), "Default");
    EXPECT_EQ(res.Get("clDSNotExist"), "Dataset \"%s\" does not exist");
    EXPECT_EQ(res.Get("clErrors"), "The following error(s) have occured:");
    EXPECT_EQ(res.Get("SIdRedeclared"), "Identifier redeclared: ");
    EXPECT_EQ(res.Get("510"), "Printer file (*.prn)|*.prn");
    // Looks an entry up by number instead of by name.
    EXPECT_EQ(report::rptGetResourceById(9),
              "Enter page numbers and/or page ranges, separated by commas. For example, 1,3,5-12");
    // A name that is not in the table comes back as it is, so a missing text shows up as its own
    // name.
    EXPECT_EQ(res.Get("obReport"), "obReport");
    // A leading "!" marks literal text: the rest is returned.
    EXPECT_EQ(res.Get("!Invalid password"), "Invalid password");
    EXPECT_EQ(res.CodePage(), 1252);
    EXPECT_EQ(res.HelpFileName(), "DUVoze.chm");

    // The table holds the 182 entries of the library's texts, each readable.
    report::TrptXMLDocument table;
    // Reads the built-in table a second time, apart from the resources object, so that its entries
    // can be compared with what Get() finds.
    classes::TResourceStream stream("REPORTSTRINGS", classes::RT_RCDATA);
    table.LoadFromStream(stream);
    // This number has to follow when entries are added to the table or removed from it.
    EXPECT_EQ(table.Root().Count(), 182);
    for (int i = 0; i < table.Root().Count(); ++i) {
        const std::string name = table.Root().Items(i).Prop("Name");
        // Since unknown names come back unchanged, a result equal to the name would mean that the
        // entry was not loaded.
        EXPECT_NE(res.Get(name), name) << name;
    }
}

TEST_F(ResourcesTest, LaterTextsReplaceOnlyTheirNames)
{
    report::TrptResources& res = rptGetResources();
    // The quotes are escaped twice: reading the XML turns "&#38;#34;" into "&#34;", and a second
    // decoding turns that into a quotation mark. The element called Other is skipped, so text 2
    // keeps its value.
    res.AddStrings(Table("<StrRes Name=\"1\" Text=\"Jawohl\"/><Other Name=\"2\" Text=\"ignored\"/>"
                         "<StrRes Name=\"new\" Text=\"caf&#233; &#38;#34;x&#38;#34;\"/>"));
    EXPECT_EQ(res.Get("1"), "Jawohl");
    EXPECT_EQ(res.Get("2"), "Cancel");
    EXPECT_EQ(res.Get("3"), "All");
    // Texts are held in the table's code page: in 1252 the letter is the single byte E9, not the
    // two bytes of UTF-8.
    EXPECT_EQ(res.Get("new"), "caf\xE9 \"x\"");
    // A well-formed document with a different root element is ignored without an exception.
    res.AddStrings("<?xml version=\"1.0\"?><Other><StrRes Name=\"3\" Text=\"no\"/></Other>");
    EXPECT_EQ(res.Get("3"), "All");
}

TEST_F(ResourcesTest, DamagedTablesAddNothing)
{
    report::TrptResources& res = rptGetResources();
    // A valid entry that stands in every damaged table below. If a table were applied while it is
    // read, text 1 would change before the error is found.
    const std::string good = "<StrRes Name=\"1\" Text=\"changed\"/>";
    const std::string whole = Table(good + "<StrRes Name=\"2\" Text=\"changed\"/>");
    // Dropping five characters leaves the closing tag as "</Resou", so the damage comes after both
    // entries.
    EXPECT_THROW(res.AddStrings(whole.substr(0, whole.size() - 5)), report::TrptInvalidXMLException);
    EXPECT_THROW(res.AddStrings(Table(good + "<StrRes Name=\"2\" Text=\"x\"<")), report::TrptInvalidXMLException);
    // Not a number, empty, a number that is not accepted, and a number followed by a letter:
    // digits at the start are not enough.
    for (const std::string codePage : {"abc", "", "932", "1252x"}) {
        try {
            res.AddStrings(Table(good, codePage));
            ADD_FAILURE() << "accepted code page " << codePage;
        } catch (const rtl::EConvertError& e) {
            // The message has to quote the rejected value; for the empty one that means a pair of
            // quotation marks.
            EXPECT_NE(e.Message().find("\"" + codePage + "\""), std::string::npos) << e.Message();
        }
    }
    // The original texts and code page are still there, so a table is taken whole or not at all.
    EXPECT_EQ(res.Get("1"), "OK");
    EXPECT_EQ(res.Get("2"), "Cancel");
    EXPECT_EQ(res.CodePage(), 1252);
}

// A language file's texts reach the script engine's messages at once.
class RecordingScript : public report::TrptReportScript {
public:
    bool Prepare() override { return true; }
    bool MainBlockHasStatements() const override { return false; }
    void Execute() override {}
    void Terminate() override {}
    void CallProcedure(const std::string&, classes::TObject*) override {}
    void CallProcedure(const std::string&, rtl::Variant&) override {}
    void CallProcedure(const std::string&, classes::TObject*, rtl::Variant&) override {}
    // The one override that records anything. It stores a copy of each set, so earlier sets can be
    // compared after later ones arrive.
    void ReceiveMessages(const report::TrptScriptMessages& messages) override { received.push_back(messages); }
    rtl::Variant Calc(const std::string&, classes::TObject*) override { return {}; }
    void SetValueVariable(const rtl::Variant&) override {}

    std::vector<report::TrptScriptMessages> received;
};

TEST_F(ResourcesTest, LanguageFilesTranslateScriptMessages)
{
    EXPECT_EQ(report::CurrentScriptMessages()[5], "Undeclared identifier: ");
    EXPECT_EQ(report::CurrentScriptMessages()[16], "Event handler must be a procedure");
    // Nothing passes this object to the library: constructing it is enough for it to be told of
    // new messages.
    RecordingScript script;
    rptGetResources().AddStrings(Table("<StrRes Name=\"SIdUndeclared\" Text=\"Unbekannter Bezeichner: \"/>"));
    // One call to AddStrings() gives one delivery.
    ASSERT_EQ(script.received.size(), 1u);
    EXPECT_EQ(script.received[0][5], "Unbekannter Bezeichner: ");
    // The whole set is sent, not just the changed text: index 0 still has the built-in wording.
    EXPECT_EQ(script.received[0][0], "Language '%s' not found");
    EXPECT_EQ(report::CurrentScriptMessages()[5], "Unbekannter Bezeichner: ");
}

TEST_F(ResourcesTest, LanguagesAreTheXmlFilesBesideTheProgram)
{
    testsupport::ScratchFolder folder;
    // The extension counts in any case. The config and users files are left out although they are
    // XML, again in any case, and notes.txt has the wrong extension, so two of the five remain.
    for (const char* name : {"german.xml", "config.xml", "Russian.XML", "notes.txt", "USERS.xml"})
        folder.WriteFile(name, "<x/>");
    report::rptSetAppPath(folder.Folder());
    report::TrptResources& res = rptGetResources();
    res.BuildLanguagesList();
    ASSERT_EQ(res.LanguageNames().Count(), 2);
    // The extension is dropped and the first letter raised: german.xml becomes "German".
    EXPECT_EQ(res.LanguageNames().Strings(0), "German");
    EXPECT_EQ(res.LanguageNames().Strings(1), "Russian");
}

// HTML Help is the registered "HHCtrl.OCX" when the library starts; without it help does nothing.
struct HelpCall {
    win::HWND window;
    // A copy, because the caller's character pointer need not be valid after the call.
    std::string path;
    win::UINT command;
    std::uintptr_t data;
};
// Global, since the recording function is called through a plain function pointer and can carry no
// state. The tests that read it empty it first.
std::vector<HelpCall> helpCalls;

// Registered through a cast to a general function pointer, so the compiler does not check the
// signature: it has to match HtmlHelpA exactly.
win::HWND RecordingHtmlHelp(win::HWND window, const char* path, win::UINT command, std::uintptr_t data)
{
    helpCalls.push_back({window, path, command, data});
    return nullptr;
}

// Stands in for the library's own window. ShowHelp() picks the page by class name, so the name
// given to the class info is what counts.
class TrptVarEditorForm : public classes::TObject {
public:
    static const classes::TClassInfo& StaticClass()
    {
        static const classes::TClassInfo info("TrptVarEditorForm", &classes::TObject::StaticClass());
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
};

TEST(ResourcesHelp, HelpOpensTheWindowsPage)
{
    helpCalls.clear();
    // The services library offers the desktop's help module when it starts: the cases replace it after that.
    {
        // Runs during the library's start, after the desktop's module has been offered.
        report_test::ReportLibrary library([] { win::UnregisterModule("HHCTRL.OCX"); });
        TrptVarEditorForm form;
        rptGetResources().ShowHelp(&form);
        EXPECT_TRUE(helpCalls.empty());
    }
    {
        report_test::ReportLibrary library([] {
            // A new library in a new scope, because the module is looked up at the start and not
            // at each call.
            win::RegisterModule("HHCTRL.OCX", {{"HtmlHelpA", reinterpret_cast<win::FARPROC>(&RecordingHtmlHelp)}});
        });
        TrptVarEditorForm form;
        rptGetResources().ShowHelp(&form);
        classes::TObject other;
        rptGetResources().ShowHelp(&other);
        // A null window is allowed and opens the help without a page.
        rptGetResources().ShowHelp(nullptr);
        // Takes the recorder out again, so that later tests do not find it.
        win::UnregisterModule("HHCTRL.OCX");
    }
    // All three come from the second block, in the order form, other object, null.
    ASSERT_EQ(helpCalls.size(), 3u);
    EXPECT_EQ(helpCalls[0].path, rtl::ProgramFolder() + "DUVoze.chm::/Variables.htm");
    EXPECT_EQ(helpCalls[0].command, 1u);
    EXPECT_EQ(helpCalls[0].data, 0u);
    EXPECT_EQ(helpCalls[1].path, rtl::ProgramFolder() + "DUVoze.chm");
    EXPECT_EQ(helpCalls[2].path, rtl::ProgramFolder() + "DUVoze.chm");
}

// In a program with help of its own the library's windows open the program's help, beside the program
// unless its name holds a folder, owned by the application's window, at the window's page.
TEST(ResourcesHelp, AProgramsWindowsOpenTheProgramsHelp)
{
    helpCalls.clear();
    // Filled in while the library is running and compared after it has ended.
    win::HWND application = nullptr;
    {
        report_test::ReportLibrary library([] {
            win::RegisterModule("HHCTRL.OCX", {{"HtmlHelpA", reinterpret_cast<win::FARPROC>(&RecordingHtmlHelp)}});
        });
        application = gui::Application()->Handle();
        // The application object is shared, so its help file is put back at the end.
        const std::string helpFile = gui::Application()->HelpFile();
        TrptVarEditorForm form;
        // The first name has no folder and is looked for beside the program; the second keeps its
        // own folder. In both, the .HLP extension becomes .chm.
        for (const char* programs : {"KORVA_32.HLP", "/opt/estimator/KORVA_32.HLP"}) {
            gui::Application()->SetHelpFile(programs);
            rptGetResources().ShowHelp(&form);
        }
        classes::TObject other;
        // The second name is still set, so this call opens that help file without a page.
        rptGetResources().ShowHelp(&other);
        gui::Application()->SetHelpFile(helpFile);
        win::UnregisterModule("HHCTRL.OCX");
    }
    ASSERT_NE(application, nullptr);
    ASSERT_EQ(helpCalls.size(), 3u);
    EXPECT_EQ(helpCalls[0].path, rtl::ProgramFolder() + "KORVA_32.chm::/Variables.htm");
    EXPECT_EQ(helpCalls[0].command, 1u);
    EXPECT_EQ(helpCalls[1].path, "/opt/estimator/KORVA_32.chm::/Variables.htm");
    EXPECT_EQ(helpCalls[2].path, "/opt/estimator/KORVA_32.chm");
    for (const HelpCall& call : helpCalls)
        EXPECT_EQ(call.window, application) << call.path;
}

// Through the desktop's help: the window's page of the program's help pages opens when they have it, the
// help's start when they have not, or when the window has no page.
TEST(ResourcesHelp, TheProgramsHelpOpensAtTheWindowsPageWhenItHasOne)
{
    // Started without a callback, so the desktop's help module stays in place.
    report_test::ReportLibrary library;
    if (!win::LoadLibrary("HHCTRL.OCX"))
        GTEST_SKIP() << "no desktop opener for help pages here";
    testsupport::ScratchFolder folder;
    // The pages lie in a folder "help" beside the help file, in a subfolder with the help file's
    // name without its extension.
    std::filesystem::create_directories(folder.Path("help/KORVA_32"));
    folder.WriteFile("help/KORVA_32/index.htm", "<html><body>Help</body></html>");
    const std::string helpFile = gui::Application()->HelpFile();
    gui::Application()->SetHelpFile(folder.Path("KORVA_32.HLP"));
    TrptVarEditorForm form;
    classes::TObject other;
    struct Case {
        const char* what;
        // Written files stay for the following cases, so the case without the page has to come
        // first.
        bool pageWritten;
        const classes::TObject* window;
        const char* opened;
    };
    const Case cases[] = {
        {"the help lacks the page", false, &form, "help/KORVA_32/index.htm"},
        {"the help has the page", true, &form, "help/KORVA_32/Variables.htm"},
        {"a window without a page", true, &other, "help/KORVA_32/index.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.pageWritten)
            folder.WriteFile("help/KORVA_32/Variables.htm", "<html><body>Variables</body></html>");
        // Records the command instead of starting it. A new one for each case keeps the count at
        // one.
        win::RecordingLauncher launcher;
        win::ScopedLauncher installed(launcher);
        rptGetResources().ShowHelp(c.window);
        ASSERT_EQ(launcher.Calls().size(), 1u);
        const std::vector<std::string>& argv = launcher.Calls()[0].argv;
        ASSERT_FALSE(argv.empty());
        // The target is the last argument. Only part of it is compared, as the scratch folder's
        // path comes before it.
        EXPECT_NE(argv.back().find(c.opened), std::string::npos) << argv.back();
    }
    // Puts the shared application object back as it was found.
    gui::Application()->SetHelpFile(helpFile);
}

}  // namespace

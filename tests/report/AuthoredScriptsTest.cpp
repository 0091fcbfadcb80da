// Report scripts as report authors write them, in each language: an event procedure's Sender is the object
// the event is for (a band's at one call and a memo's at the next, the dialog page's window, the view clicked
// in the preview), typed or not; a row handler builds a text a row at a time; a script that does not parse
// stops the preparation with its error.

#include "platform/win/MessageQueue.h"
#include "platform/wintypes/Messages.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/views/rptMemoView.h"
#include "report/preview/rptDialogForm.h"
#include "report/preview/rptDialogPage.h"
#include "report/script/sc_iinterpreter.h"
#include "tests/report/ReportWindows.h"
#include "tests/report/ScriptedReport.h"

#include <string>
#include <vector>

namespace report_test {
namespace {

// A report's script in one language.
struct LanguageScript {
    const char* language;
    const char* script;
};

class AuthoredScriptsTest : public ScriptedReportTest {};

TEST_F(AuthoredScriptsTest, AnUntypedSenderIsTheObjectTheEventIsFor)
{
    const std::string page = PageXml(
        "Page1", "<TrptReportTitle Name=\"Title1\" Left=\"0\" Top=\"10\" Width=\"718\" Height=\"40\" OnBeforePrint=\"Before\">"
                 "<TrptMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"20\" Memo.Text=\"a\" "
                 "OnBeforePrint=\"Before\"/></TrptReportTitle>");
    const LanguageScript cases[] = {
        {"ZododuVudizu", "var Names: String;\r\nprocedure Before(Sender: Variant);\r\n"
                         "begin Names := Names + Sender.Name + ';' end;\r\nbegin Names := '' end."},
        {"Z++Everav", "string Names;\r\nvoid Before(Variant Sender) { Names = Names + Sender.Name + \";\"; }\r\n"
                      "{ Names = \"\"; }"},
        {"RorozEdedod", "Dim Names\r\nSub Before(Sender)\r\n  Names = Names & Sender.Name & \";\"\r\nEnd Sub\r\n"
                        "Names = \"\"\r\n"},
        {"JScript", "var Names = \"\";\r\nfunction Before(Sender) { Names = Names + Sender.Name + \";\"; }"},
    };
    for (const LanguageScript& c : cases) {
        SCOPED_TRACE(c.language);
        MakeReport();
        Load(page);
        report->SetScriptLanguage(c.language);
        report->ScriptText()->SetText(c.script);
        EXPECT_TRUE(report->PrepareReport()) << report->Errors().Text();
        script::TscCustomVariable* names = Script().FindLocal("Names");
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(rtl::VarToStr(names->EvaluateValue()), "Title1;Memo1;");
    }
}

TEST_F(AuthoredScriptsTest, ARowHandlerJoinsNumbersOntoAText)
{
    Load(PageXml("Page1", "<TrptMasterData Name=\"MasterData1\" Left=\"0\" Top=\"50\" Width=\"718\" Height=\"20\" "
                          "RowCount=\"3\" OnBeforePrint=\"Row\"/>"));
    report->SetScriptLanguage("RorozEdedod");
    report->ScriptText()->SetText("Dim qtys\r\nSub Row(Sender)\r\n  qtys = qtys & Report.Calc(\"<Line> * 10\")\r\n"
                                  "End Sub\r\nqtys = \"\"\r\n");
    EXPECT_TRUE(report->PrepareReport()) << report->Errors().Text();
    EXPECT_EQ(rtl::VarToStr(Script().FindLocal("qtys")->EvaluateValue()), "102030");
}

TEST_F(AuthoredScriptsTest, AScriptThatDoesNotParseStopsThePreparation)
{
    Load(PageXml("Page1", TitleXml("Title", "Memo1", "a")));
    report->SetScriptLanguage("RorozEdedod");
    report->ScriptText()->SetText("Else\r\nx = 1\r\n");
    EXPECT_FALSE(report->PrepareReport());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Script error at 1:1: Statement expected"});
    EXPECT_EQ(report->PreviewPages()->GetPageCount(), 0);
}

// A click in the preview lands on a view of a prepared page, a copy the script was never told of.
TEST_F(AuthoredScriptsTest, APreviewClicksProcedureGetsTheViewClicked)
{
    const LanguageScript cases[] = {
        {"ZododuVudizu", "procedure Clicked(Sender: TrptMemoView; Button, Shift: Integer; var Modified: Boolean);\r\n"
                         "begin Sender.Text := 'clicked ' + Sender.Name; Modified := True end;\r\nbegin end."},
        {"Z++Everav", "void Clicked(Variant Sender, int Button, int Shift, bool &Modified) "
                      "{ Sender.Text = \"clicked \" + Sender.Name; Modified = true; } { }"},
        {"RorozEdedod", "Sub Clicked(Sender, Button, Shift, ByRef Modified)\r\n  Sender.Text = \"clicked \" & Sender.Name\r\n"
                        "  Modified = True\r\nEnd Sub\r\n"},
        {"JScript", "function Clicked(Sender, Button, Shift, &Modified) { Sender.Text = \"clicked \" + Sender.Name; "
                    "Modified = true; }"},
    };
    for (const LanguageScript& c : cases) {
        SCOPED_TRACE(c.language);
        MakeReport();
        Load(PageXml("Page1", TitleXml("Title", "Memo1", "a")));
        report->SetScriptLanguage(c.language);
        report->ScriptText()->SetText(c.script);
        ASSERT_TRUE(report->PrepareReport()) << report->Errors().Text();
        const report::TrptPageLease page = report->PreviewPages()->GetPage(0);
        ASSERT_TRUE(page);
        report::TrptMemoView* shown = nullptr;
        for (report::TrptComponent* object : page->AllObjects())
            if (object->Name() == "Memo1")
                shown = dynamic_cast<report::TrptMemoView*>(object);
        ASSERT_NE(shown, nullptr);
        shown->OnPreviewClick = "Clicked";
        bool modified = false;
        report->FirePreviewClick(shown, gui::mbLeft, 0, modified, false);
        EXPECT_TRUE(modified);
        EXPECT_EQ(shown->Text(), u"clicked Memo1\r\n");
    }
}

class DialogScriptsTest : public ReportWindowTest {
protected:
    DialogScriptsTest() : ReportWindowTest({}) {}
};

// The dialog window's close query procedure gets the window, whose class the script knows by its nearest
// ancestor it was told of, and keeps it open by its var parameter.
TEST_F(DialogScriptsTest, ACloseQueryProcedureUsesTheWindowAndKeepsItOpen)
{
    const LanguageScript cases[] = {
        {"ZododuVudizu", "procedure Q(Sender: TObject; var CanClose: Boolean);\r\n"
                         "begin TForm(Sender).Caption := 'q'; CanClose := False end;\r\nbegin end."},
        {"ZododuVudizu", "procedure Q(Sender: Variant; var CanClose: Boolean);\r\n"
                         "begin Sender.Caption := 'q'; CanClose := False end;\r\nbegin end."},
        {"Z++Everav", "void Q(Variant Sender, bool &CanClose) { Sender.Caption = \"q\"; CanClose = false; } { }"},
        {"RorozEdedod", "Sub Q(Sender, ByRef CanClose)\r\n  Sender.Caption = \"q\"\r\n  CanClose = False\r\nEnd Sub\r\n"},
        {"JScript", "function Q(Sender, &CanClose) { Sender.Caption = \"q\"; CanClose = false; }"},
    };
    for (const LanguageScript& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.script);
        report::TrptReport report(nullptr);
        report.EngineOptions()->NewSilentMode = report::simSilent;
        // The window's procedures run outside a run only while the forms are kept.
        report.EngineOptions()->DestroyForms = false;
        auto* page = new report::TrptDialogPage(&report);
        page->SetName("Ask");
        page->SetBounds(10, 20, 300, 200);
        page->OnCloseQuery = "Q";
        report.SetScriptLanguage(c.language);
        report.ScriptText()->SetText(c.script);
        ASSERT_TRUE(report.Script()->Prepare()) << report.Errors().Text();
        bool openAfterClose = false;
        std::string captionAfterClose;
        // The close box of the window's frame.
        Then([&] { win::PostMessage(page->Window()->Handle(), win::WM_CLOSE, 0, 0); });
        Then([&] {
            openAfterClose = page->Window()->Visible();
            captionAfterClose = page->Window()->Caption();
            page->OnCloseQuery = "";
            page->SetModalResult(gui::mrOk);
        });
        EXPECT_EQ(page->ShowModal(), gui::mrOk);
        EXPECT_TRUE(openAfterClose);
        EXPECT_EQ(captionAfterClose, "q");
    }
}

}  // namespace
}  // namespace report_test

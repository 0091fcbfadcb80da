// Report scripts as report authors write them, in each language: an event procedure's untyped Sender is
// the object the event is for, a band's at one call and a memo's at the next; a row handler builds a text
// a row at a time; a script that does not parse stops the preparation with its error.

#include "report/script/sc_iinterpreter.h"
#include "tests/report/ScriptedReport.h"

#include <string>
#include <vector>

namespace report_test {
namespace {

class AuthoredScriptsTest : public ScriptedReportTest {};

TEST_F(AuthoredScriptsTest, AnUntypedSenderIsTheObjectTheEventIsFor)
{
    const std::string page = PageXml(
        "Page1", "<TrptReportTitle Name=\"Title1\" Left=\"0\" Top=\"10\" Width=\"718\" Height=\"40\" OnBeforePrint=\"Before\">"
                 "<TrptMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"20\" Memo.Text=\"a\" "
                 "OnBeforePrint=\"Before\"/></TrptReportTitle>");
    struct Case {
        const char* language;
        const char* script;
    };
    const Case cases[] = {
        {"ZododuVudizu", "var Names: String;\r\nprocedure Before(Sender: Variant);\r\n"
                         "begin Names := Names + Sender.Name + ';' end;\r\nbegin Names := '' end."},
        {"Z++Everav", "string Names;\r\nvoid Before(Variant Sender) { Names = Names + Sender.Name + \";\"; }\r\n"
                      "{ Names = \"\"; }"},
        {"RorozEdedod", "Dim Names\r\nSub Before(Sender)\r\n  Names = Names & Sender.Name & \";\"\r\nEnd Sub\r\n"
                        "Names = \"\"\r\n"},
        {"JScript", "var Names = \"\";\r\nfunction Before(Sender) { Names = Names + Sender.Name + \";\"; }"},
    };
    for (const Case& c : cases) {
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

}  // namespace
}  // namespace report_test

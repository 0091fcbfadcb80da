// A report's events hand their object to a script procedure whose parameter says nothing of its kind, as
// report authors write them in each language: the handler reads the object's members, a band's at one
// call and a memo's at the next.

#include "report/script/sc_iinterpreter.h"
#include "tests/report/ScriptedReport.h"

#include <string>

namespace report_test {
namespace {

class ScriptEventSenderTest : public ScriptedReportTest {};

TEST_F(ScriptEventSenderTest, AnUntypedSenderIsTheObjectTheEventIsFor)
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

}  // namespace
}  // namespace report_test

#pragma once
// A report with the library's own engine, prepared pages and script binding, for the tests of
// expressions and script bindings: templates from XML text, the report script and its compiled
// expressions, and the texts of memos on the prepared pages.

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "report/engine/rptScriptBinding.h"
#include "report/model/rptComponent.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace report_test {

// An A4 report page named name holding the elements of body.
inline std::string PageXml(const std::string& name, const std::string& body)
{
    return "<TrptReportPage Name=\"" + name
           + "\" PaperSize=\"9\" PaperWidth=\"210\" PaperHeight=\"297\" LeftMargin=\"10\" RightMargin=\"10\" "
             "TopMargin=\"10\" BottomMargin=\"10\">"
           + body + "</TrptReportPage>";
}

// A report title band of one memo with that text (an XML attribute value).
inline std::string TitleXml(const std::string& band, const std::string& memo, const std::string& text)
{
    return "<TrptReportTitle Name=\"" + band + "\" Left=\"0\" Top=\"10\" Width=\"718\" Height=\"30\">"
           + "<TrptMemoView Name=\"" + memo + "\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"20\" Memo.Text=\"" + text
           + "\"/></TrptReportTitle>";
}

class ScriptedReportTest : public ReportTest {
protected:
    ScriptedReportTest() { MakeReport(); }

    // A new report; the one before goes.
    void MakeReport()
    {
        report.reset();
        report = std::make_unique<report::TrptReport>(nullptr);
        report->EngineOptions()->NewSilentMode = report::simSilent;
    }

    // Reads a template from the elements inside its root.
    void Load(const std::string& body)
    {
        rtl::TStringStream stream("<?xml version=\"1.0\" encoding=\"utf-8\"?><TrptReport Version=\"4.6.5\">" + body
                                  + "</TrptReport>");
        report->LoadFromStream(stream);
        ASSERT_EQ(report->Errors().Count(), 0) << report->Errors().Text();
        report->EngineOptions()->NewSilentMode = report::simSilent;
    }

    report::TrptScriptBinding& Binding() { return dynamic_cast<report::TrptScriptBinding&>(*report->Script()); }
    script::TscScript& Script() { return Binding().Script(); }
    report::TrptExpressionCache& Cache() { return Binding().ExpressionCache(); }

    // Binds and compiles the report script of that text and language.
    void PrepareScript(const std::string& text, const std::string& language = "ZododuVudizu")
    {
        report->SetScriptLanguage(language);
        report->ScriptText()->SetText(text);
        ASSERT_TRUE(report->Script()->Prepare()) << report->Errors().Text();
    }

    // Whether the expression cache holds the wrapper function of that number.
    bool Compiled(int number) { return Cache().CacheScript().FindLocal("fr3f" + std::to_string(number)) != nullptr; }

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < report->Errors().Count(); ++i)
            lines.push_back(report->Errors().Strings(i));
        return lines;
    }

    // The texts of the memos of that name on the prepared pages, page by page, without line ends.
    std::vector<std::string> PreparedTexts(const std::string& memo)
    {
        std::vector<std::string> texts;
        report::TrptCustomPreviewPages& pages = *report->PreviewPages();
        for (int i = 0; i < pages.GetPageCount(); ++i) {
            const report::TrptPageLease page = pages.GetPage(i);
            if (!page)
                continue;
            for (report::TrptComponent* object : page->AllObjects()) {
                auto* view = dynamic_cast<report::TrptCustomMemoView*>(object);
                if (!view || !rtl::SameText(view->Name(), memo))
                    continue;
                std::string text = rtl::WideToAnsi(view->Text());
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                    text.pop_back();
                texts.push_back(text);
            }
        }
        return texts;
    }

    std::unique_ptr<report::TrptReport> report;
};

}  // namespace report_test

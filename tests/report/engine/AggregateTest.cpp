// Totals: finding the aggregate calls in the memos of footers (through variables, parentheses and angle
// brackets, never inside quoted text), and the values they collect over the records, with Nulls, flags,
// page totals under keep-together and vertical columns.

#include "report/engine/rptAggregate.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/rptBand.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptVariables.h"
#include "report/model/views/rptMemoView.h"
#include "tests/report/ReportFakes.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TestExpressions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace report;

// Makes an object inside parent. The report becomes its owner where the parent has one, otherwise
// the parent itself does, so the returned pointer must not be deleted by the test.
template <class T>
T* AddObject(TrptComponent& parent, const std::string& name)
{
    auto* object = new T(parent.OwningReport() ? static_cast<classes::TComponent*>(parent.OwningReport()) : &parent);
    object->SetParent(&parent);
    object->SetName(name);
    return object;
}

// A page with a master band, its footer and a memo, over four records with the amounts 5, Null, 3
// and 7. The tests drive the aggregate list directly and move the data set themselves; no report
// is run.
class AggregateTest : public report_test::ReportTest {
protected:
    AggregateTest()
    {
        report = std::make_unique<TrptReport>(nullptr);
        // Otherwise the parser could replace a Null amount with 0 before the list sees it, and the
        // tests of skipped Nulls would prove nothing.
        report->EngineOptions()->ConvertNulls = false;
        // The list's expressions are evaluated by the small parser of TestExpressions.h, against
        // the record the data set stands on at that moment.
        fakes.script->evaluate = [this](const std::string& expression) {
            return report_test::EvaluateTestExpression(*report, expression);
        };
        page = AddObject<TrptReportPage>(*report, "Page1");
        master = AddObject<TrptMasterData>(*page, "MasterData1");
        footer = AddObject<TrptFooter>(*page, "Footer1");
        memo = AddObject<TrptMemoView>(*footer, "Total");
        // The bands are linked by hand, since the tests use them without running the report: the
        // footer belongs to the master band, and the page lists the master band.
        master->FooterBand = footer;
        page->SubBandList = {master};
        table = std::make_unique<report_test::TestTable>(
            report.get(), "Data", std::vector<std::string>{"Amount", "Flag"},
            std::vector<std::vector<rtl::Variant>>{{5, true}, {rtl::Variant::Null(), false}, {3, true}, {7, false}});
        // The same data set serves two ways: the report knows it, for expressions that name Data,
        // and the master band has it as its source of records.
        report->DataSets()->Add()->SetDataSet(&table->DataSet());
        master->SetDataSet(&table->DataSet());
    }

    // The call texts of the items, in order.
    std::vector<std::string> Calls(const TrptAggregateList& list) const
    {
        std::vector<std::string> calls;
        for (int i = 0; i < list.Count(); ++i)
            calls.push_back(list.Items(i).CallText);
        return calls;
    }

    // Every record of the table, added to the totals of the master band.
    void RunRecords(TrptAggregateList& list)
    {
        // First rewinds the data set, so the method can be called repeatedly. It resets no totals:
        // two calls count 8 records unless the test resets the list between them.
        TrptDataSet& data = table->DataSet();
        for (data.First(); !data.Eof(); data.Next())
            list.AddValue(master);
    }

    report_test::Fakes fakes;
    std::unique_ptr<TrptReport> report;
    TrptReportPage* page = nullptr;
    TrptMasterData* master = nullptr;
    TrptFooter* footer = nullptr;
    TrptMemoView* memo = nullptr;
    std::unique_ptr<report_test::TestTable> table;
};

TEST_F(AggregateTest, CallsAreFoundWhereAnExpressionCanHoldThem)
{
    // The values are expression texts, which the scan has to follow into. Loop leads back to
    // itself and Ping to Pong and back, so a scan that did not remember visited names would not
    // end.
    report->Variables()->SetVariables("Total", rtl::Variant("SUM(Data.\"Amount\")"));
    report->Variables()->SetVariables("Loop", rtl::Variant("Loop + 1"));
    report->Variables()->SetVariables("Ping", rtl::Variant("Pong * 2"));
    report->Variables()->SetVariables("Pong", rtl::Variant("MAX(Data.\"Amount\") + Ping"));
    // Calls are expected as written, so max stays in lower case. Quoted text and a function name
    // without a bracket give none, a nested call stays part of the outer one, and a call that is
    // never closed runs to the end of the text.
    const struct {
        const char* expression;
        std::vector<std::string> calls;
    } cases[] = {
        {"SUM(Data.\"Amount\")", {"SUM(Data.\"Amount\")"}},
        {"1 + (2 * max(Data.\"Amount\"))", {"max(Data.\"Amount\")"}},
        {"<AVG(Data.\"Amount\")> / 2", {"AVG(Data.\"Amount\")"}},
        {"'SUM(x)' + \"COUNT()\" + MIN(Data.\"Amount\")", {"MIN(Data.\"Amount\")"}},
        {"SUM + COUNT", {}},
        {"COUNT(MasterData1, 1) + SUM(Data.\"Amount\", MasterData1, 2)",
         {"COUNT(MasterData1, 1)", "SUM(Data.\"Amount\", MasterData1, 2)"}},
        {"SUM(SUM(Data.\"Amount\") + 1)", {"SUM(SUM(Data.\"Amount\") + 1)"}},
        {"Total", {"SUM(Data.\"Amount\")"}},
        {"Total + 1", {"SUM(Data.\"Amount\")"}},
        // A variable that names itself, directly or through another, is scanned once.
        {"Loop", {}},
        {"Ping", {"MAX(Data.\"Amount\")"}},
        {"Data.\"SUM(x)\"", {}},
        {"SUM(Data.\"Amount\"", {"SUM(Data.\"Amount\""}},
    };
    for (const auto& c : cases) {
        // A new list for each case, so calls found earlier do not show up in the comparison.
        TrptAggregateList list(*report);
        list.ScanExpression(c.expression, master, *memo);
        EXPECT_EQ(Calls(list), c.calls) << c.expression;
    }
}

TEST_F(AggregateTest, OnlyTheMemosExpressionsAreScanned)
{
    // The delimiters are an opening and a closing mark around a comma. With "<%,%>" the square
    // brackets are plain text, so COUNT() there is not found; a value without a comma finds
    // nothing, and neither does a memo that does not allow expressions.
    const struct {
        const char* text;
        const char* delimiters;
        bool allowExpressions;
        std::vector<std::string> calls;
    } cases[] = {
        {"Total SUM(x): [SUM(Data.\"Amount\")]", "[,]", true, {"SUM(Data.\"Amount\")"}},
        {"[COUNT()] and [MAX(Data.\"Amount\")]", "[,]", true, {"COUNT()", "MAX(Data.\"Amount\")"}},
        {"<%SUM(Data.\"Amount\")%> [COUNT()]", "<%,%>", true, {"SUM(Data.\"Amount\")"}},
        {"[SUM(Data.\"Amount\")]", "[,]", false, {}},
        {"[SUM(Data.\"Amount\")]", "[", true, {}},
    };
    for (const auto& c : cases) {
        memo->SetText(std::string(c.text));
        memo->ExpressionDelimiters = c.delimiters;
        memo->AllowExpressions = c.allowExpressions;
        TrptAggregateList list(*report);
        list.AddMemoAggregates(*memo, master);
        EXPECT_EQ(Calls(list), c.calls) << c.text;
    }
}

TEST_F(AggregateTest, TheArgumentsGiveBandAndFlags)
{
    // A second data band, so the cases can tell a band named in the call from the default one
    // passed to ParseAggregate.
    auto* other = AddObject<TrptDetailData>(*page, "DetailData1");
    const struct {
        const char* call;
        // The expected codes are 0 for SUM, 1 for AVG, 2 for MIN, 3 for MAX and 4 for COUNT.
        std::uint8_t code;
        const char* expression;
        // An omitted band, or a name that finds none such as Nowhere, gives the master band passed
        // as default.
        TrptDataBand* band;
        // The flags are bits: 1 counts invisible records, 2 keeps a running total, and 3 asks for
        // both. The commas inside IIF do not separate arguments of SUM, so its flags are still the
        // third argument.
        bool countInvisible;
        bool runningTotal;
    } cases[] = {
        {"SUM(Data.\"Amount\")", 0, "Data.\"Amount\"", master, false, false},
        {"avg( Data.\"Amount\" , DetailData1, 3)", 1, "Data.\"Amount\"", other, true, true},
        {"MIN(Data.\"Amount\",,2)", 2, "Data.\"Amount\"", master, false, true},
        {"MAX(Data.\"Amount\", Nowhere)", 3, "Data.\"Amount\"", master, false, false},
        {"COUNT(DetailData1, 1)", 4, "", other, true, false},
        {"COUNT()", 4, "", master, false, false},
        {"SUM(IIF(Data.\"Flag\", 1, 2), , 0)", 0, "IIF(Data.\"Flag\", 1, 2)", master, false, false},
    };
    for (const auto& c : cases) {
        TrptAggregateItem item(*report);
        item.ParseAggregate(c.call, master, *memo);
        EXPECT_EQ(item.FunctionCode, c.code) << c.call;
        EXPECT_EQ(item.Expression, c.expression) << c.call;
        EXPECT_EQ(item.DataBand, c.band) << c.call;
        EXPECT_EQ(item.CountInvisible, c.countInvisible) << c.call;
        EXPECT_EQ(item.RunningTotal, c.runningTotal) << c.call;
        // The holder is the band the memo lies on, whatever data band the call names; totals are
        // later looked up and reset by it.
        EXPECT_EQ(item.HolderBand, footer) << c.call;
        EXPECT_EQ(item.SourceMemoName, "Total") << c.call;
        EXPECT_FALSE(item.InPageFooter) << c.call;
    }
}

TEST_F(AggregateTest, TotalsSkipNullsAndAnAverageOfNothingIsZero)
{
    // The table's amounts, and the expected totals computed from them here.
    rtl::Variant sum = 0;
    int values = 0;
    int records = 0;
    // Null marks that no value was seen yet. Starting from 0 would make the minimum 0 instead of
    // 3.
    rtl::Variant low = rtl::Variant::Null(), high = rtl::Variant::Null();
    for (const auto& row : table->Rows()) {
        ++records;
        // The record was already counted, so COUNT expects 4 while the average divides by 3: 15 /
        // 3 = 5.
        if (row[0].IsNull())
            continue;
        sum = sum + row[0];
        ++values;
        if (low.IsNull() || row[0] < low)
            low = row[0];
        if (high.IsNull() || row[0] > high)
            high = row[0];
    }
    memo->SetText(std::string("[SUM(Data.\"Amount\")] [AVG(Data.\"Amount\")] [MIN(Data.\"Amount\")] "
                              "[MAX(Data.\"Amount\")] [COUNT()] [SUM(Data.\"Flag\")]"));
    TrptAggregateList list(*report);
    // Has to come before the records, since values are added to the items the list holds at that
    // time.
    list.CollectPageAggregates(*page);
    ASSERT_EQ(list.Count(), 6);
    RunRecords(list);
    // The last case asks in lower case for what the memo writes as Data."Flag", so the lookup must
    // ignore case. Two of the four flags are True, which gives 2.
    const struct {
        const char* name;
        const char* expression;
        rtl::Variant expected;
    } cases[] = {
        {"SUM", "Data.\"Amount\"", sum},
        {"AVG", "Data.\"Amount\"", sum / rtl::Variant(values)},
        {"MIN", "Data.\"Amount\"", low},
        {"MAX", "Data.\"Amount\"", high},
        {"COUNT", "", records},
        // True counts 1, False stays False (0 in a sum).
        {"SUM", "data.\"flag\"", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.LookupValue(footer, 0, c.name, c.expression, nullptr, 0), c.expected) << c.name;
    // Band, function, expression and flags must all fit. Flags 1 were not written in the memo and
    // the master band holds no memo, so both lookups give Null, not 0.
    EXPECT_TRUE(list.LookupValue(footer, 0, "SUM", "Data.\"Amount\"", nullptr, 1).IsNull());
    EXPECT_TRUE(list.LookupValue(master, 0, "SUM", "Data.\"Amount\"", nullptr, 0).IsNull());

    // After a reset the items still exist, so they answer 0 where a missing item answers Null. The
    // average has no values to divide by and must give 0 too.
    list.ResetBand(footer);
    EXPECT_EQ(list.LookupValue(footer, 0, "AVG", "Data.\"Amount\"", nullptr, 0), rtl::Variant(0));
    EXPECT_EQ(list.LookupValue(footer, 0, "SUM", "Data.\"Amount\"", nullptr, 0), rtl::Variant(0));
    EXPECT_EQ(list.LookupValue(footer, 0, "COUNT", "", nullptr, 0), rtl::Variant(0));
}

TEST_F(AggregateTest, FlagsCountHiddenRecordsAndKeepRunningTotals)
{
    memo->SetText(std::string("[COUNT()] [COUNT(, 1)] [SUM(Data.\"Amount\", , 2)]"));
    TrptAggregateList list(*report);
    list.CollectPageAggregates(*page);
    ASSERT_EQ(list.Count(), 3);
    // During the hidden run only the COUNT with flag 1 goes up, to 4. The visible run then brings
    // it to 8, the plain COUNT to 4 and the running sum to 15.
    master->SetVisible(false);
    RunRecords(list);
    master->SetVisible(true);
    RunRecords(list);
    const int records = int(table->Rows().size());
    EXPECT_EQ(list.LookupValue(footer, 0, "COUNT", "", nullptr, 0), rtl::Variant(records));
    EXPECT_EQ(list.LookupValue(footer, 0, "COUNT", "", nullptr, 1), rtl::Variant(2 * records));
    // Restarts the two counts but not the running sum, which the third run raises from 15 to 30.
    list.ResetBand(footer);
    RunRecords(list);
    // The running total went on through the reset (over the two runs the band was visible); the others
    // started again.
    rtl::Variant sum = 0;
    for (const auto& row : table->Rows())
        if (!row[0].IsNull())
            sum = sum + row[0];
    EXPECT_EQ(list.LookupValue(footer, 0, "SUM", "Data.\"Amount\"", nullptr, 2), sum + sum);
    EXPECT_EQ(list.LookupValue(footer, 0, "COUNT", "", nullptr, 0), rtl::Variant(records));
    // Between passes every total starts again.
    list.ClearValues();
    EXPECT_EQ(list.LookupValue(footer, 0, "SUM", "Data.\"Amount\"", nullptr, 2), rtl::Variant(0));
}

TEST_F(AggregateTest, OneCallWrittenTwiceMakesTwoItemsAndTheFirstAnswers)
{
    memo->SetText(std::string("[SUM(Data.\"Amount\")] [SUM(Data.\"Amount\")]"));
    TrptAggregateList list(*report);
    list.CollectPageAggregates(*page);
    ASSERT_EQ(list.Count(), 2);
    RunRecords(list);
    // The second item is never asked: making it hold something else shows which one answers.
    list.Items(1).Value = 1000;
    // The blanks around the expression must not prevent the match. 15 is the first item's own
    // total, 5 + 3 + 7.
    EXPECT_EQ(list.LookupValue(footer, 0, "SUM", " Data.\"Amount\" ", nullptr, 0), rtl::Variant(15));
}

TEST_F(AggregateTest, PageTotalsHoldWhatAKeptBlockAddsUntilItEnds)
{
    // The footer's own memo has no text in this test, so the three items collected below come from
    // the page footer's memo.
    auto* pageFooter = AddObject<TrptPageFooter>(*page, "PageFooter1");
    auto* pageMemo = AddObject<TrptMemoView>(*pageFooter, "PageTotal");
    pageMemo->SetText(std::string("[SUM(Data.\"Amount\")] [COUNT()] [MIN(Data.\"Amount\")]"));
    TrptAggregateList list(*report);
    list.CollectPageAggregates(*page);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Items(0).InPageFooter);
    TrptDataSet& data = table->DataSet();
    data.First();
    list.AddValue(master);  // 5
    // From here on additions to page totals are held apart: the visible totals stay at sum 5 and
    // count 1 while the block gathers sum 3 and count 2.
    list.StartKeeping();
    data.Next();
    list.AddValue(master);  // Null
    data.Next();
    list.AddValue(master);  // 3
    // The block moved on: the footer of the page it left shows only the first row.
    EXPECT_EQ(list.LookupValue(pageFooter, 0, "SUM", "Data.\"Amount\"", nullptr, 0), rtl::Variant(5));
    EXPECT_EQ(list.LookupValue(pageFooter, 0, "COUNT", "", nullptr, 0), rtl::Variant(1));
    // The order matters: the reset clears the old page's totals while the block is still held, and
    // EndKeeping then adds the block to the new page. The minimum becomes 3, so the reset must
    // leave no 0 behind that would count as a value.
    list.ResetBand(pageFooter);
    list.EndKeeping();
    EXPECT_EQ(list.LookupValue(pageFooter, 0, "SUM", "Data.\"Amount\"", nullptr, 0), rtl::Variant(3));
    EXPECT_EQ(list.LookupValue(pageFooter, 0, "COUNT", "", nullptr, 0), rtl::Variant(2));
    EXPECT_EQ(list.LookupValue(pageFooter, 0, "MIN", "Data.\"Amount\"", nullptr, 0), rtl::Variant(3));
    // A footer that moves with the last row takes that row back from the page it leaves.
    data.Next();
    list.AddValue(master);  // 7
    // The 7 had raised the sum to 10 and the count to 3; undoing it has to restore 3 and 2.
    list.UndoValue(master);
    EXPECT_EQ(list.LookupValue(pageFooter, 0, "SUM", "Data.\"Amount\"", nullptr, 0), rtl::Variant(3));
    EXPECT_EQ(list.LookupValue(pageFooter, 0, "COUNT", "", nullptr, 0), rtl::Variant(2));
}

TEST_F(AggregateTest, VerticalColumnsAreTotalledApartUpToTheLastOne)
{
    memo->SetText(std::string("[SUM(Data.\"Amount\")]"));
    TrptAggregateList list(*report);
    list.CollectPageAggregates(*page);
    TrptDataSet& data = table->DataSet();
    data.First();
    list.AddValue(master, 1);  // 5 in column 1
    // Two steps pass over the Null record and reach the amount 3.
    data.Next();
    data.Next();
    list.AddValue(master, 2);  // 3 in column 2
    // 1000 is the highest column accepted. It receives the same record as column 2 and keeps its
    // own total.
    list.AddValue(master, 1000);
    EXPECT_EQ(list.LookupValue(footer, 1, "SUM", "Data.\"Amount\"", nullptr, 0), rtl::Variant(5));
    EXPECT_EQ(list.LookupValue(footer, 2, "SUM", "Data.\"Amount\"", nullptr, 0), rtl::Variant(3));
    EXPECT_EQ(list.LookupValue(footer, 1000, "SUM", "Data.\"Amount\"", nullptr, 0), rtl::Variant(3));
    // A column that received nothing gives 0, not Null, because the item itself exists.
    EXPECT_EQ(list.LookupValue(footer, 3, "SUM", "Data.\"Amount\"", nullptr, 0), rtl::Variant(0));
    try {
        list.AddValue(master, 1001);
        // Reached only when the call does not throw. The test catches by hand instead of using
        // EXPECT_THROW because it also checks that the message names the band.
        ADD_FAILURE() << "column 1001 was taken";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(e.Message().find("MasterData1"), std::string::npos) << e.Message();
    }
}

TEST_F(AggregateTest, AFaultyExpressionEndsTheRunWithTheMemosName)
{
    // The plus sign has no right operand: the parser reads the field, takes the sign and finds the
    // end of the text where a factor must follow.
    memo->SetText(std::string("[SUM(Data.\"Nothing\" +)]"));
    TrptAggregateList list(*report);
    list.CollectPageAggregates(*page);
    // Puts the data set on a record first, since AddValue evaluates against the current one.
    table->DataSet().First();
    EXPECT_THROW(list.AddValue(master), rtl::Exception);
    ASSERT_EQ(report->Errors().Count(), 1);
    // The prefix comes from the report's CurObject, so the list must have set it to the memo's
    // name before evaluating. The quoted part is the argument of SUM, not the whole call.
    EXPECT_EQ(report->Errors().Strings(0), "Total: Error in expression 'Data.\"Nothing\" +'");
}

}  // namespace

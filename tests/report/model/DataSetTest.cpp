/*
 * Exercises report data sets from outside: stepping through ranges, naming and lookup, links from
 * reports, storage, ownership and use from several threads. The tests build data sets alone, on a
 * form or on a report's data page, attach handlers, and compare the state and events that follow.
 * Behind them stands one process-wide list, which holds a data set for as long as it lives, so
 * whatever a test creates must be gone before another test counts or searches the list. The last
 * test works without the fixture because it has to end the library itself halfway through.
 */
#include "report/model/datasets/rptDataSet.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/TextForm.h"
#include "report/model/datasets/rptCustomDatabase.h"
#include "report/model/datasets/rptGlobalDataSetList.h"
#include "report/model/datasets/rptReportDataSets.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptPage.h"
#include "report/model/rptReport.h"
#include "tests/report/ReportFixture.h"
#include "tests/report/TemplateSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using report::TrptDataSet;
using report::TrptReport;
using report::TrptUserDataSet;
using report_test::TSampleForm;

class DataSetTest : public report_test::ReportTest {
protected:
    // Runs again for each test, as gtest builds a new fixture every time, so the registration has
    // to bear being repeated within one process.
    DataSetTest() { report_test::RegisterTemplateClasses(); }
};

// Records the navigation events of a data set, and can end its data.
struct Listener {
    std::vector<std::string> events;
    // While false, CheckEOF leaves the caller's flag untouched, so the data set's own answer
    // stands.
    bool endAt = false;
    void First(classes::TObject*) { events.push_back("first"); }
    void Next(classes::TObject*) { events.push_back("next"); }
    void Prior(classes::TObject*) { events.push_back("prior"); }
    void CheckEOF(classes::TObject*, bool& eof)
    {
        events.push_back("check");
        if (endAt)
            eof = true;
    }
};

// Traces three records, numbered 0 to 2. The third Next is refused: it fires no event and leaves
// RecNo at 2, yet it is what turns Eof true. Standing on the last record is therefore not the end;
// only trying to pass it is.
TEST_F(DataSetTest, CountedRangeEndsOnItsLastRecord)
{
    Listener listener;
    TrptDataSet dataSet(nullptr);
    dataSet.RangeEnd = report::reCount;
    dataSet.RangeEndCount = 3;
    dataSet.OnFirst = rtl::MethodOf<&Listener::First>(&listener);
    dataSet.OnNext = rtl::MethodOf<&Listener::Next>(&listener);
    dataSet.OnPrior = rtl::MethodOf<&Listener::Prior>(&listener);
    dataSet.First();
    EXPECT_FALSE(dataSet.Eof());
    dataSet.Next();
    dataSet.Next();
    EXPECT_FALSE(dataSet.Eof());
    dataSet.Next();
    EXPECT_EQ(dataSet.RecNo, 2);
    EXPECT_TRUE(dataSet.Eof());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"first", "next", "next"}));
    EXPECT_EQ(dataSet.RecordCount(), 3);
    // Stepping back from the end goes from record 2 to 1, not back onto 2, because the refused
    // Next never moved.
    dataSet.Prior();
    EXPECT_EQ(dataSet.RecNo, 1);
    EXPECT_EQ(listener.events.back(), "prior");
    // RangeEndCount is still 3, but a range that begins at the current record has no count to
    // give, so the answer is 0.
    dataSet.RangeBegin = report::rbCurrent;
    EXPECT_EQ(dataSet.RecordCount(), 0);
}

TEST_F(DataSetTest, OpenRangeEndsOnlyWhenTheApplicationSays)
{
    Listener listener;
    TrptDataSet dataSet(nullptr);
    for (int i = 0; i < 10; ++i)
        dataSet.Next();
    EXPECT_FALSE(dataSet.Eof());
    // Ten steps were taken and the count is still 0, so a caller cannot read 0 as "no records" in
    // an open range.
    EXPECT_EQ(dataSet.RecordCount(), 0);
    dataSet.OnCheckEOF = rtl::MethodOf<&Listener::CheckEOF>(&listener);
    EXPECT_FALSE(dataSet.Eof());
    listener.endAt = true;
    EXPECT_TRUE(dataSet.Eof());
    // One entry for each Eof call made since the handler was attached: the answer is asked for
    // anew each time, not remembered.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"check", "check"}));
}

TEST_F(DataSetTest, BaseOperationsAnswerNothing)
{
    TrptDataSet dataSet(nullptr);
    EXPECT_EQ(dataSet.GetDisplayText("x"), u"");
    EXPECT_EQ(dataSet.GetDisplayWidth("x"), 10);
    EXPECT_EQ(dataSet.GetFieldType("x"), report::fftNumeric);
    EXPECT_TRUE(dataSet.GetValue("x").IsNull());
    EXPECT_EQ(dataSet.FieldsCount(), 0);
    EXPECT_FALSE(dataSet.IsBlobField("x"));
    rtl::TStringList list;
    // Shows that GetFieldList empties the caller's list first instead of appending to it.
    list.Add("stale");
    dataSet.GetFieldList(list);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(dataSet.HasField("x"));
    EXPECT_TRUE(dataSet.Enabled);
    EXPECT_TRUE(dataSet.OpenDataSource);
    EXPECT_EQ(dataSet.Width(), 28);
    EXPECT_EQ(dataSet.Height(), 28);
    // The shift binds tighter than the mask, so this tests the single bit numbered pfKeep.
    EXPECT_EQ(dataSet.PreparedFlags() & 1 << report::pfKeep, 0);

    report::TrptCustomDatabase database(nullptr);
    EXPECT_FALSE(database.GetConnected());
    EXPECT_EQ(database.GetParamCount(), 0);
    EXPECT_EQ(database.GetDatabaseName(), "");
    EXPECT_EQ(database.ToString(), u"");
}

TEST_F(DataSetTest, UserNameFollowsTheNameUntilSetApart)
{
    TrptDataSet dataSet(nullptr);
    dataSet.SetName("Sales");
    EXPECT_EQ(dataSet.UserName(), "Sales");
    dataSet.SetName("Orders");
    EXPECT_EQ(dataSet.UserName(), "Orders");
    // From here the two names are separate: later changes of the name, even to an empty one, no
    // longer reach the user name.
    dataSet.SetUserName("Monthly orders");
    dataSet.SetName("Orders2");
    EXPECT_EQ(dataSet.UserName(), "Monthly orders");
    // A name of blanks and tabs alone is refused, and the refusal leaves the former user name in
    // place.
    EXPECT_THROW(dataSet.SetUserName(" \t "), rtl::Exception);
    EXPECT_EQ(dataSet.UserName(), "Monthly orders");
    dataSet.SetName("");
    EXPECT_EQ(dataSet.UserName(), "Monthly orders");
}

TEST_F(DataSetTest, UserDataSetsAskTheApplication)
{
    struct Application {
        void GetValue(const std::string& name, rtl::Variant& value) { value = rtl::Variant("old " + name); }
        void NewGetValue(classes::TObject*, const std::string& name, rtl::Variant& value)
        {
            value = rtl::Variant(std::int32_t(name.size()));
        }
    } application;
    TrptUserDataSet dataSet(nullptr);
    auto* fields = new rtl::TStringList;
    // Declared after the data set and so freed before it; the data set must not hold on to this
    // list.
    std::unique_ptr<rtl::TStringList> owned(fields);
    fields->SetText("Name\r\nkWh");
    dataSet.SetFields(fields);
    // SetFields took a copy, so this third entry never arrives and the count below stays 2.
    fields->Add("changed later");
    EXPECT_EQ(dataSet.FieldsCount(), 2);
    EXPECT_TRUE(dataSet.HasField("KWH"));
    EXPECT_TRUE(dataSet.GetValue("Name").IsNull());
    dataSet.OnGetValue = rtl::MethodOf<&Application::GetValue>(&application);
    EXPECT_EQ(dataSet.GetValue("Name").ToString(), "old Name");
    EXPECT_EQ(dataSet.GetDisplayText("Name"), u"old Name");
    // Both handlers are now attached and the newer one wins: it answers with the length of the
    // name, 4 for "Name", where the older gave "old Name".
    dataSet.OnNewGetValue = rtl::MethodOf<&Application::NewGetValue>(&application);
    EXPECT_EQ(dataSet.GetValue("Name").ToInteger(), 4);
    EXPECT_EQ(dataSet.GetDisplayText("Name"), u"4");
}

// The first data set of a user name wins, whichever report asks; one owned by a report is found only
// by that report.
TEST_F(DataSetTest, ReportsFindDataSetsByUserName)
{
    // The forms own everything made with new below, directly or through a report and its page, and
    // free it at the end of the test.
    TSampleForm first(nullptr), second(nullptr);
    auto* a = new TrptUserDataSet(&first);
    a->SetName("A");
    a->SetUserName("Shared");
    auto* b = new TrptUserDataSet(&second);
    b->SetName("B");
    // Differs from the first only in case, which lookup ignores, so the two data sets compete for
    // one name.
    b->SetUserName("shared");
    auto* reportA = new TrptReport(&first);
    auto* reportB = new TrptReport(&second);
    auto* owned = new TrptUserDataSet(new report::TrptDataPage(reportB));
    owned->SetUserName("Private");
    EXPECT_EQ(report::rptFindDataSet(nullptr, "SHARED", reportA), a);
    // The asking report sits on the same form as the other data set, yet gets the one that was
    // created first.
    EXPECT_EQ(report::rptFindDataSet(nullptr, "shared", reportB), a);
    EXPECT_EQ(report::rptFindDataSet(nullptr, "Private", reportB), owned);
    // The data set passed in is the fallback when the name is not found: this report cannot see
    // "Private", which belongs to the other one. An empty name yields null even with a fallback,
    // as the last check shows.
    EXPECT_EQ(report::rptFindDataSet(b, "Private", reportA), b);
    EXPECT_EQ(report::rptFindDataSet(b, "Private", nullptr), b);
    EXPECT_EQ(report::rptFindDataSet(b, "", reportA), nullptr);

    // Without the process-wide list only the report's own list counts.
    reportA->EngineOptions()->UseGlobalDataSetList = false;
    // The fallback does not help here, although its own user name matches; it has to be in the
    // local list first.
    EXPECT_EQ(reportA->ResolveDataSet(b, "Shared"), nullptr);
    reportA->LocalDataSets()->Add()->SetDataSet(b);
    EXPECT_EQ(reportA->ResolveDataSet(nullptr, "Shared"), b);

    // An item given only a name finds its data set through the report's lookup, which now reaches
    // the local list alone and so gives the second data set, not the first.
    reportA->DataSets()->Add()->SetDataSetName("shared");
    EXPECT_EQ(reportA->DataSets()->Items(0)->DataSet(), b);
    EXPECT_EQ(reportA->GetDataset("SHARED"), b);
    EXPECT_EQ(reportA->GetDataset("other"), nullptr);
}

// A data set that goes takes its items along and is no longer the report's data set; the name stays
// until the item goes.
TEST_F(DataSetTest, ReportsForgetDataSetsThatGo)
{
    TSampleForm form(nullptr);
    auto* users = new TrptUserDataSet(&form);
    users->SetName("Users");
    auto* report = new TrptReport(&form);
    auto* inner = new TrptUserDataSet(new report::TrptDataPage(report));
    inner->SetName("Inner");
    report->DataSets()->Add()->SetDataSet(users);
    report->DataSets()->Add()->SetDataSet(inner);
    // This item has a name but no data set behind it, so neither deletion below may remove it: the
    // count goes 3, 2, 1.
    report->DataSets()->Add()->SetDataSetName("Elsewhere");
    report->SetDataSet(users);
    EXPECT_EQ(report->DataSetName(), "Users");
    delete users;
    EXPECT_EQ(report->DataSet(), nullptr);
    EXPECT_EQ(report->DataSets()->Count(), 2);
    delete inner;
    ASSERT_EQ(report->DataSets()->Count(), 1);
    EXPECT_EQ(report->DataSets()->Items(0)->DataSetName(), "Elsewhere");
}

TEST_F(DataSetTest, RunsBeginAndEndEveryDataSet)
{
    struct Counting : TrptUserDataSet {
        using TrptUserDataSet::TrptUserDataSet;
        int begun = 0, ended = 0;
        void BeginRun() override { ++begun; }
        void EndRun() override { ++ended; }
    };
    TrptReport report(nullptr);
    Counting dataSet(nullptr);
    report.DataSets()->Add()->SetDataSet(&dataSet);
    // An item without a data set; Initialize and Finalize must pass over it.
    report.DataSets()->Add();
    report.DataSets()->Initialize();
    // Initialize also ties the data set to the report that is running it.
    EXPECT_EQ(dataSet.Report, &report);
    report.DataSets()->Finalize();
    EXPECT_EQ(dataSet.begun, 1);
    EXPECT_EQ(dataSet.ended, 1);
    EXPECT_EQ(report.DataSets()->FindByDataSet(&dataSet), report.DataSets()->Items(0));
    report.DataSets()->Items(0)->SetDataSet(nullptr);
    EXPECT_EQ(report.DataSets()->FindByDataSet(&dataSet), nullptr);
}

// Inside a report a data component stores its place with the window's data as "pLeft" and "pTop".
TEST_F(DataSetTest, PositionIsStoredInsideAReport)
{
    TSampleForm form(nullptr);
    form.SetName("Form1");
    auto* free = new TrptUserDataSet(&form);
    free->SetName("Free");
    free->SetBounds(10.4, 20.6, 5, 5);
    auto* report = new TrptReport(&form);
    report->SetName("Report1");
    auto* inner = new TrptUserDataSet(new report::TrptDataPage(report));
    inner->SetName("Inner");
    // The place is stored in whole pixels, rounded to nearest: 60.4 becomes 60 and 20.6 becomes
    // 21. The fractions are lost on reading back.
    inner->SetBounds(60.4, 20.6, 28, 28);
    rtl::TMemoryStream stream;
    classes::TWriter(stream).WriteRootComponent(&form);
    const std::string text = classes::ObjectBinaryToText(std::string(stream.Memory(), std::size_t(stream.Size())));
    EXPECT_NE(text.find("object Inner: TrptUserDataSet\n        UserName = 'Inner'\n        pLeft = 60\n        pTop = 21\n"),
              std::string::npos)
        << text;
    // The data set directly on the form would have rounded to 10; it must not use the report's
    // property names.
    EXPECT_EQ(text.find("pLeft = 10"), std::string::npos) << text;
    TSampleForm read(nullptr);
    // Writing left the stream at its end, so it is rewound before reading.
    stream.SetPosition(0);
    classes::TReader(stream).ReadRootComponent(&read);
    report::TrptComponent* readInner = dynamic_cast<TrptReport*>(read.FindComponent("Report1"))->FindObject("Inner");
    EXPECT_EQ(readInner->Left(), 60);
    EXPECT_EQ(readInner->Top(), 21);
}

TEST_F(DataSetTest, HostComponentGoesWithItsObject)
{
    struct Watched : classes::TComponent {
        using classes::TComponent::TComponent;
        bool* gone = nullptr;
        ~Watched() override { *gone = true; }
    };
    bool gone = false;
    auto host = std::make_unique<Watched>(nullptr);
    // Must be set before the component can die, since its destructor writes through this pointer.
    host->gone = &gone;
    // Kept for the comparison below, as the move empties the unique_ptr.
    Watched* raw = host.get();
    {
        TrptUserDataSet dataSet(nullptr);
        dataSet.SetHostComponent(std::move(host));
        EXPECT_EQ(dataSet.HostComponent(), raw);
    }
    EXPECT_TRUE(gone);
}

// Two threads make and free data sets while a third looks them up; the list stays whole: every look finds
// the data set that stays. The two go on until the third has looked a hundred times, however late it starts.
TEST_F(DataSetTest, TheListServesSeveralThreads)
{
    std::atomic<bool> stop{false};
    std::atomic<int> found{0};
    std::atomic<int> looked{0};
    TrptUserDataSet anchor(nullptr);
    anchor.SetName("Anchor");
    auto churn = [&](const char* name) {
        for (int i = 0; i < 2000 || looked < 100; ++i) {
            // Joins the list before it has a user name and leaves it at the end of each pass, so
            // the finder meets entries in every state.
            TrptUserDataSet dataSet(nullptr);
            dataSet.SetUserName(name);
        }
    };
    std::thread finder([&] {
        TSampleForm owner(nullptr);
        while (!stop) {
            if (report::rptFindDataSet(nullptr, "Anchor", &owner) == &anchor)
                ++found;
            // The result is dropped on purpose: the data set found may already be gone in its own
            // thread.
            report::rptFindDataSet(nullptr, "Left", &owner);
            ++looked;
        }
    });
    std::thread left(churn, "Left");
    std::thread right(churn, "Right");
    left.join();
    right.join();
    // Only after both joins: a finder stopped before a hundred looks would leave the other two
    // looping forever.
    stop = true;
    finder.join();
    EXPECT_GE(looked.load(), 100);
    EXPECT_EQ(found.load(), looked.load());
    report::TrptGlobalDataSetList& list = report::rptDataSetList();
    list.Lock();
    // Only the anchor is left; every short-lived data set has taken itself out.
    EXPECT_EQ(list.Count(), 1);
    list.Unlock();
}

// After the library ended, a data set that outlived it still leaves the list; the lock does nothing.
TEST(DataSetList, LockIsHarmlessAfterTheLibraryEnded)
{
    auto library = std::make_unique<report_test::ReportLibrary>();
    auto dataSet = std::make_unique<TrptDataSet>(nullptr);
    report::TrptGlobalDataSetList& list = report::rptDataSetList();
    const int count = list.Count();
    // Ends the library while the data set still lives; the list reference taken above has to stay
    // usable.
    library.reset();
    list.Lock();
    list.Unlock();
    dataSet.reset();
    EXPECT_EQ(list.Count(), count - 1);
}

}  // namespace

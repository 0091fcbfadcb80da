// The user's Cancel reaching the report's script: answered once the clock says so, however few and long
// the statements, and a compile the user stops is no error of the script.

#include "platform/rtl/Clock.h"
#include "report/model/windows/rptWindows.h"
#include "report/script/sc_iinterpreter.h"
#include "tests/report/ScriptedReport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace report_test {
namespace {

class ScriptCancelTest : public ScriptedReportTest {
public:
    ~ScriptCancelTest() override { report::SetMessagePump(nullptr); }

    // Each call of the script's Tick moves the clock that far: one statement that takes that long.
    rtl::Variant Tick(const script::TscInstance&, const classes::TClassInfo*, const std::string&, rtl::Variant&)
    {
        ++ticks;
        clock.Advance(tickMilliseconds);
        return rtl::Variant();
    }

protected:
    rtl::VirtualClock clock{0.0, 1000};
    std::uint64_t tickMilliseconds = 0;
    int ticks = 0;
};

// The messages are let through (and a Cancel pressed meanwhile taken) at the first statement that
// finds the clock 50 ms on since the last look, not after a count of statements: a script of long
// statements is stopped right after the one that ran past the interval.
TEST_F(ScriptCancelTest, ACancelIsTakenOnceTheClockSaysSo)
{
    const rtl::ScopedClock scoped(clock);
    Load(PageXml("Page1", TitleXml("Title", "Memo1", "")));
    std::vector<int> ticksAtLooks;
    report::SetMessagePump([&] {
        // The user presses Cancel between the first look and the second.
        ticksAtLooks.push_back(ticks);
        if (ticksAtLooks.size() == 2)
            report->SetTerminated(true);
    });
    Script().AddMethod("procedure Tick", script::TscMethodHandler::Of<&ScriptCancelTest::Tick>(this));
    report->ScriptText()->SetText("var i: Integer; begin while True do begin i := i + 1; Tick end end.");

    struct Row {
        std::uint64_t milliseconds;
        // Statements that moved the clock between the two looks.
        int ticks;
    };
    const Row rows[] = {{60, 1}, {1000, 1}, {10, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.milliseconds);
        tickMilliseconds = row.milliseconds;
        ticks = 0;
        ticksAtLooks.clear();
        report->PrepareReport();
        EXPECT_TRUE(report->Terminated());
        // The engine, too, lets the messages through once it runs.
        ASSERT_GE(ticksAtLooks.size(), 2u);
        EXPECT_EQ(ticksAtLooks[1] - ticksAtLooks[0], row.ticks);
        EXPECT_EQ(ticks, ticksAtLooks[1]) << "no statement ran after the Cancel";
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

// The user's Cancel while a long script compiles stops the compile: the report is not prepared, and
// nothing says the script is wrong.
TEST_F(ScriptCancelTest, ACancelledCompileIsNoErrorOfTheScript)
{
    Load(PageXml("Page1", TitleXml("Title", "Memo1", "")));
    std::string text = "var r: Integer; begin\r\n";
    for (int i = 0; i < 2000; ++i)
        text += "  r := r + 1;\r\n";
    report->ScriptText()->SetText(text + "end.");
    int looks = 0;
    report::SetMessagePump([&] {
        ++looks;
        report->SetTerminated(true);
    });
    EXPECT_FALSE(report->PrepareReport());
    EXPECT_EQ(looks, 1);
    EXPECT_TRUE(report->Terminated());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_EQ(report->PreviewPages()->GetPageCount(), 0);
}

}  // namespace
}  // namespace report_test

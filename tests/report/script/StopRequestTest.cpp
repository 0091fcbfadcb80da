// A stop request made on another thread than the one running the script, as a host that watches a run
// from outside makes it: whatever the run is doing at that moment, it ends, in every language.

#include "tests/report/script/RunFixture.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <thread>

namespace scripttest {
namespace {

struct Endless {
    const char* language;
    const char* text;
};

// Loops, and recursions whose calls set and clear the run's flags at every level, that never end alone.
const Endless EndlessRuns[] = {
    {"ZododuVudizu", "var i: Integer; begin while True do i := i + 1 end."},
    {"ZododuVudizu",
     "var r: Integer; function Fib(n: Integer): Integer; begin if n < 2 then Result := n "
     "else Result := Fib(n - 1) + Fib(n - 2) end; begin while True do r := Fib(12) end."},
    {"Z++Everav", "int i; { while (True) i++; }"},
    {"Z++Everav", "int r; int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } "
                  "{ while (True) r = fib(12); }"},
    {"RorozEdedod", "i = 0\r\nWhile True\r\n  i = i + 1\r\nWend\r\n"},
    {"RorozEdedod",
     "Function Fib(n As Integer) As Integer\r\n  If n < 2 Then\r\n    Return n\r\n  End If\r\n"
     "  Return Fib(n - 1) + Fib(n - 2)\r\nEnd Function\r\nDim r As Integer\r\nWhile True\r\n  r = Fib(12)\r\nWend\r\n"},
    {"JScript", "var i = 0; while (True) i++;"},
    {"JScript", "function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); } "
                "var r = 0; while (True) r = fib(12);"},
};

// Hears the statements on the thread that runs the script. Once the request made on the other thread is
// known to be made, the run has a few statements to see it; a run that goes on far longer lost it, and is
// stopped from its own thread so the test ends.
class Watch {
public:
    static constexpr std::int64_t Grace = 10000;

    void Line(script::TscScript* sender, const std::string&, const std::string&)
    {
        lines.fetch_add(1, std::memory_order_release);
        if (!requested.load(std::memory_order_acquire))
            return;
        if (++linesAfterRequest == Grace) {
            lost = true;
            while (sender->ParentScript())
                sender = sender->ParentScript();
            sender->Terminate();
        }
    }

    std::atomic<std::int64_t> lines{0};
    std::atomic<bool> requested{false};
    std::int64_t linesAfterRequest = 0;
    bool lost = false;
};

class StopRequestTest : public RunTest {};

TEST_F(StopRequestTest, TerminateFromAnotherThreadEndsTheRunAtAnyMoment)
{
    for (const Endless& program : EndlessRuns) {
        SCOPED_TRACE(std::string(program.language) + ": " + program.text);
        ASSERT_TRUE(Compile(program.language, program.text)) << script->ErrorText();
        // From the first statements on, ever further apart.
        for (std::int64_t step = 0; step < 30; ++step) {
            const std::int64_t moment = 1 + step * step * 37;
            SCOPED_TRACE("after " + std::to_string(moment) + " statements");
            Watch watch;
            script->SetOnRunLine(script::TscRunLineEvent::Of<&Watch::Line>(&watch));
            std::exception_ptr failure;
            std::thread runner([&] {
                try {
                    script->Execute();
                } catch (...) {
                    failure = std::current_exception();
                }
            });
            while (watch.lines.load(std::memory_order_acquire) < moment)
                std::this_thread::yield();
            script->Terminate();
            watch.requested.store(true, std::memory_order_release);
            runner.join();
            script->SetOnRunLine(nullptr);
            EXPECT_FALSE(failure);
            EXPECT_FALSE(watch.lost) << "the run went on " << Watch::Grace << " statements after the request";
            EXPECT_FALSE(script->TerminateRequested());
        }
    }
}

}  // namespace
}  // namespace scripttest

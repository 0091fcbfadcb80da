// Compiles arbitrary text in one script language (SCRIPT_LANGUAGE, given by the build) and runs what
// compiles, with the system module only: no crash, no leak, no failure other than the runtime's own
// errors; a compile error has a message and a place; every run ends within its budget of statements and
// work, with the flags of the script cleared. Every used unit is answered with one small fixed unit;
// message boxes are answered by the scripted dialog service.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/VariantMeter.h"
#include "platform/services/DialogService.h"
#include "report/script/Script.h"
#include "report/script/sc_iinterpreter.h"
#include "tests/fuzz/ScriptFuzz.h"
#include "tests/fuzz/SystemModuleOnly.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using fuzz::Finding;
using fuzz::FixedUnit;

// Stops a run after its budget: of statements, and of the work they stand for, counted at each statement
// as the bytes the script's values hold then. A statement that copies, moves or walks a text works on
// about what the values hold, so a loop that puts pieces before a long text, or walks it, ends within
// the fuzzer's time as one that counts does; a loop of small values runs its hundred thousand statements.
struct Budget {
    static constexpr int Statements = 100000;
    static constexpr std::uint64_t Work = std::uint64_t(4) << 30;
    int lines = 0;
    std::uint64_t work = 0;
    bool stopped = false;
    int linesAfterStop = 0;
    script::TscScript* main = nullptr;
    void Line(script::TscScript*, const std::string&, const std::string&)
    {
        if (stopped) {
            ++linesAfterStop;
            return;
        }
        if (const rtl::VariantMeter* meter = rtl::VariantMeter::Current())
            work += meter->Used();
        if (++lines == Statements || work >= Work) {
            stopped = true;
            main->Terminate();
        }
    }
    void Unit(script::TscScript*, const std::string&, std::string& text) { text = FixedUnit(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = [] {
        script::initialize();
        fuzz::KeepScriptsToTheSystemModule();
        return true;
    }();
    (void)started;
    win::ScriptedDialogs dialogs;
    win::ScopedDialogService service(dialogs);
    script::TscScript program(nullptr);
    Budget budget;
    budget.main = &program;
    program.AddRTTI();
    program.SetSyntaxType(SCRIPT_LANGUAGE);
    program.SetHighCharNames(true);
    program.SetOnRunLine(script::TscRunLineEvent::Of<&Budget::Line>(&budget));
    program.OnGetUnit = script::TscGetUnitEvent::Of<&Budget::Unit>(&budget);
    program.Lines().SetText(std::string(reinterpret_cast<const char*>(data), size));
    try {
        if (!program.Compile()) {
            if (program.ErrorText().empty() && !program.ErrorPlace().empty())
                Finding("a compile error without a message at " + program.ErrorPlace());
            return 0;
        }
    } catch (const rtl::Exception& e) {
        // A "#language" line may name a language that does not exist; nothing else may fail this way.
        if (e.Message().starts_with("Language '") && e.Message().ends_with("' not found"))
            return 0;
        Finding(std::string("unexpected compile failure: ") + e.what());
    }
    try {
        program.Execute();
    } catch (const rtl::Exception&) {
        // The script's own run-time errors leave Execute; they are what a host shows.
    } catch (const std::exception& e) {
        Finding(std::string("a run failed outside the runtime's errors: ") + e.what());
    }
    if (budget.linesAfterStop > 0)
        Finding("the run went on after it was terminated");
    if (program.ScriptBusy() || program.BreakPending() || program.ContinuePending() || program.ExitPending() ||
        program.TerminateRequested())
        Finding("a run left a flag set");
    return 0;
}

// Compiles arbitrary text in one script language (SCRIPT_LANGUAGE, given by the build) and runs what
// compiles, with the system module only: no crash, no leak, no failure other than the runtime's own
// errors; a compile error has a message and a place; every run ends within its statement budget, with
// the flags of the script cleared. Every used unit is answered with one small fixed unit; message boxes
// are answered by the scripted dialog service.
#include "platform/rtl/Exceptions.h"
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

// Stops a run after its budget of statements.
struct Budget {
    static constexpr int Statements = 100000;
    int lines = 0;
    script::TscScript* main = nullptr;
    void Line(script::TscScript*, const std::string&, const std::string&)
    {
        if (++lines == Statements)
            main->Terminate();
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
    if (budget.lines > Budget::Statements)
        Finding("the run went on after it was terminated");
    if (program.ScriptBusy() || program.BreakPending() || program.ContinuePending() || program.ExitPending() ||
        program.TerminateRequested())
        Finding("a run left a flag set");
    return 0;
}

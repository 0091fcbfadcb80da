#pragma once
// How a report's engine runs: its engine options, stored with the report and replaced only by copying.

#include "platform/classes/Persistent.h"
#include "platform/classes/Reflection.h"

#include <cstdint>
#include <string>

namespace rtl {
class TThread;
}

namespace report {

// How errors are reported: a message box, nothing, or an exception.
enum TrptSilentMode { simMessageBoxes, simSilent, simReThrow };
const classes::TTypeInfo& SilentModeType();

class TrptEngineOptions : public classes::TPersistent {
public:
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Copies the published options of another engine options object; anything else is ignored.
    void Assign(const classes::TPersistent* source) override;
    // ConvertNulls true, DoublePass false.
    void Clear();

    // The older form of NewSilentMode: true exactly for simSilent; setting it chooses simSilent or
    // simMessageBoxes.
    bool SilentMode() const { return NewSilentMode == simSilent; }
    void SetSilentMode(bool silent) { NewSilentMode = silent ? simSilent : simMessageBoxes; }

    bool ConvertNulls = true;
    bool DoublePass = false;
    std::int32_t MaxMemSize = 10;
    bool PrintIfEmpty = true;
    TrptSilentMode NewSilentMode = simMessageBoxes;
    std::string TempDir;
    bool UseFileCache = false;
    // Not published.
    bool DestroyForms = true;
    bool ThreadSafeMode = false;
    bool UseGlobalDataSetList = true;
    rtl::TThread* WorkerThread = nullptr;
};

}  // namespace report

#pragma once
// The report classes module of the script engine: the report library's unit constants, enumerations
// and sets, its classes with the members scripts and expressions use (data sets, objects, memos,
// pictures, bands, dialog pages and controls, variables, styles, the report, the engine and the
// outline), the process-wide variables as rptGlobalVariables, and a few global functions. Every member
// is served by one of three handlers that look the member up by its declaring class and upper-case
// name.

#include "platform/rtl/List.h"
#include "platform/rtl/Variant.h"
#include "report/script/Bindings.h"
#include "report/script/sc_iinterpreter.h"

#include <map>
#include <memory>
#include <string>

namespace report {

class TrptComponent;

class TFunctions : public script::bindings::TableModule {
public:
    explicit TFunctions(script::TscScript& script);

    // The list a script reads as an object's Objects or AllObjects, filled afresh at each read; the
    // module keeps it for as long as the script lives.
    rtl::TList& ObjectList(const TrptComponent& component, bool all);
    // An object of a report being prepared may not go: "Report is running".
    void CheckFree(const script::TscInstance& instance) const override;

private:
    std::map<std::pair<const TrptComponent*, bool>, std::unique_ptr<rtl::TList>> objectLists_;
};

namespace detail {
// initialize(): every script made afterwards gets the module after the forms module; finalize() takes it
// out again.
void InitializeClassRTTI();
void FinalizeClassRTTI();
}  // namespace detail

}  // namespace report

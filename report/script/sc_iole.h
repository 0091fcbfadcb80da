#pragma once
// A member of an automation object: looked up by name and invoked through the object's dispatch
// interface each time it is read (method call or property get) or written (property put). Its
// parameters hold the arguments of the current call, in source order.

#include "platform/rtl/Variant.h"
#include "report/script/sc_imembers.h"

#include <string>
#include <vector>

namespace script {

class TscOLEHelper : public TscCustomHelper {
public:
    // More arguments fail as "Invalid number of parameters." without the object being called.
    static constexpr int MaxArguments = 64;

    explicit TscOLEHelper(std::string name);

    rtl::Variant EvaluateValue() override;
    void AssignValue(const rtl::Variant& value) override;
    // Invokes the member on the parent value; a failure raises "OLE error <code>: <name>: <text>" with
    // the exception information's lines.
    rtl::Variant DispatchInvoke(std::vector<rtl::Variant> arguments, bool put);

private:
    std::vector<rtl::Variant> Arguments() const;
};

}  // namespace script

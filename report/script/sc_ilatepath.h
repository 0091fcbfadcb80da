#pragma once
// The rest of a path whose value before it is known only when the path runs: an untyped or Variant
// parameter, a function's Variant result, an element of a Variant array, a Variant variable still empty
// when the program was built. The steps are bound against the value they meet, once for each kind of
// value (a text, an array, an automation object, each class of object), and kept: an event handler's
// Sender is a band at one call and a memo at the next.

#include "platform/rtl/Variant.h"
#include "report/script/sc_imembers.h"

#include <memory>
#include <vector>

namespace script {

class TscDesignator;
class TscXMLItem;

class TscLatePath : public TscCustomHelper {
public:
    // steps: a path element holding the steps that follow the value, from its first member on. They
    // are built as the program compiling was (its undeclared names errors or new variables as
    // declareVars says), in the scope of the path's program.
    TscLatePath(std::unique_ptr<TscXMLItem> steps, TscScript& compiling, bool declareVars, TscScript* program);
    ~TscLatePath() override;

    rtl::Variant EvaluateValue() override;
    void AssignValue(const rtl::Variant& value) override;

private:
    struct Binding;
    // The steps bound for the kind of the value; "Invalid object reference" for nil and for a value
    // that is no text, array, automation object or recorded object.
    TscDesignator& Bound(const rtl::Variant& value);

    std::unique_ptr<TscXMLItem> steps_;
    TscScript& compiling_;
    bool declareVars_;
    std::vector<Binding> bindings_;
};

}  // namespace script

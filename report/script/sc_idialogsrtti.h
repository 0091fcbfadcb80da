#pragma once
// The dialogs module: the common dialog components with their options, and the message and input
// dialogs as global functions.

#include "platform/rtl/Variant.h"
#include "report/script/sc_iinterpreter.h"

#include <string>

namespace script::sc_idialogsrtti {

class TFunctions : public TscRTTIModule {
public:
    explicit TFunctions(TscScript& script);

private:
    rtl::Variant CallMethod(const TscInstance& instance, const classes::TClassInfo* classType,
                            const std::string& name, TscMethodHelper& caller);
};

}  // namespace script::sc_idialogsrtti

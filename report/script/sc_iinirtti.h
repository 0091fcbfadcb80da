#pragma once
// The INI module: INI files read and written through the file at every call, or held in memory, with
// their sections copied to and from streams.

#include "platform/rtl/Variant.h"
#include "report/script/sc_iinterpreter.h"

#include <string>

namespace script::sc_iinirtti {

class TFunctions : public TscRTTIModule {
public:
    explicit TFunctions(TscScript& script);

private:
    rtl::Variant CallMethod(const TscInstance& instance, const classes::TClassInfo* classType,
                            const std::string& name, TscMethodHelper& caller);
    rtl::Variant GetProperty(const TscInstance& instance, const classes::TClassInfo* classType,
                             const std::string& name);
};

}  // namespace script::sc_iinirtti

#pragma once
// The classes module: file modes and seek origins, lists, string lists, streams, persistent objects,
// collections, components, and the script's own XML items and documents, with the constructors, Free
// and ClassName every script class has.

#include "platform/rtl/Variant.h"
#include "report/script/sc_iinterpreter.h"

#include <string>

namespace script::sc_iclassesrtti {

class TFunctions : public TscRTTIModule {
public:
    explicit TFunctions(TscScript& script);

private:
    rtl::Variant CallMethod(const TscInstance& instance, const classes::TClassInfo* classType,
                            const std::string& name, TscMethodHelper& caller);
    rtl::Variant GetProperty(const TscInstance& instance, const classes::TClassInfo* classType,
                             const std::string& name);
    void SetProperty(const TscInstance& instance, const classes::TClassInfo* classType, const std::string& name,
                     const rtl::Variant& value);
};

}  // namespace script::sc_iclassesrtti

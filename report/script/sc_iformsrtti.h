#pragma once
// The forms module: modal results, cursors, border styles, virtual keys, alignment, shift states and the
// kinds of controls; controls, forms, data modules and the application object, with their events.

#include "platform/rtl/Variant.h"
#include "report/script/sc_iinterpreter.h"

#include <string>

namespace script::sc_iformsrtti {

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

}  // namespace script::sc_iformsrtti

#pragma once
// The system module every script has first: base types, constants, the Variant kind codes, the two
// exception variables, the string and array element accessors, and the built-in routines.

#include "platform/rtl/Variant.h"
#include "report/script/sc_iinterpreter.h"

#include <string>

namespace script {

class TscSysFunctions : public TscRTTIModule {
public:
    explicit TscSysFunctions(TscScript& script);

private:
    rtl::Variant CallToStr(const TscInstance& instance, const classes::TClassInfo* classType, const std::string& name,
                           rtl::Variant& params);
    rtl::Variant CallFromStr(const TscInstance& instance, const classes::TClassInfo* classType, const std::string& name,
                             rtl::Variant& params);
    rtl::Variant CallFormat(const TscInstance& instance, const classes::TClassInfo* classType, const std::string& name,
                            rtl::Variant& params);
    rtl::Variant CallDate(const TscInstance& instance, const classes::TClassInfo* classType, const std::string& name,
                          rtl::Variant& params);
    rtl::Variant CallString(const TscInstance& instance, const classes::TClassInfo* classType, const std::string& name,
                            rtl::Variant& params);
    rtl::Variant CallMath(const TscInstance& instance, const classes::TClassInfo* classType, const std::string& name,
                          rtl::Variant& params);
    rtl::Variant CallOther(const TscInstance& instance, const classes::TClassInfo* classType, const std::string& name,
                           rtl::Variant& params);
};

namespace detail {
// initialize(): the generator of Random starts again from its fixed seed.
void ResetSysRandom();
}  // namespace detail

}  // namespace script

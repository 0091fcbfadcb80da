#include "platform/rtl/Automation.h"

#include "platform/rtl/StringUtils.h"

#include <map>

namespace rtl {

namespace {

std::map<std::string, AutomationFactory> automationClasses;

}  // namespace

void detail::ForgetAutomationClasses()
{
    automationClasses.clear();
}

std::string OleSysErrorMessage(HRESULT code)
{
    switch (code) {
    case DISP_E_MEMBERNOTFOUND: return "Member not found.";
    case DISP_E_TYPEMISMATCH: return "Type mismatch.";
    case DISP_E_UNKNOWNNAME: return "Unknown name.";
    case DISP_E_EXCEPTION: return "Exception occurred.";
    case DISP_E_BADPARAMCOUNT: return "Invalid number of parameters.";
    case CO_E_CLASSSTRING: return "Invalid class string";
    default: return "";
    }
}

void RegisterAutomationClass(const std::string& progId, AutomationFactory factory)
{
    automationClasses[UpperCase(progId)] = std::move(factory);
}

void UnRegisterAutomationClass(const std::string& progId)
{
    automationClasses.erase(UpperCase(progId));
}

Variant CreateOleObject(const std::string& progId)
{
    auto it = automationClasses.find(UpperCase(progId));
    if (it == automationClasses.end())
        throw EOleSysError(OleSysErrorMessage(CO_E_CLASSSTRING), CO_E_CLASSSTRING);
    return Variant::FromDispatch(it->second());
}

}  // namespace rtl

#include "platform/rtl/Automation.h"

#include "platform/rtl/StringUtils.h"
#include "platform/rtl/WorkLook.h"

#include <map>

namespace rtl {

namespace {

std::map<std::string, AutomationFactory> automationClasses;

// The registry's key of an identifier: its upper case, made a stretch at a time with a look between
// whether the work is to go on (WorkLook.h), as a script may ask for any text.
std::string Key(std::string_view progId)
{
    std::string key;
    key.reserve(progId.size());
    for (std::size_t at = 0; at < progId.size(); at += WorkLookEvery) {
        if (at > 0)
            ScopedWorkLook::Look();
        key += UpperCase(progId.substr(at, WorkLookEvery));
    }
    return key;
}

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
    automationClasses[Key(progId)] = std::move(factory);
}

void UnRegisterAutomationClass(const std::string& progId)
{
    automationClasses.erase(Key(progId));
}

Variant CreateOleObject(std::string_view progId)
{
    auto it = automationClasses.find(Key(progId));
    if (it == automationClasses.end())
        throw EOleSysError(OleSysErrorMessage(CO_E_CLASSSTRING), CO_E_CLASSSTRING);
    return Variant::FromDispatch(it->second());
}

}  // namespace rtl

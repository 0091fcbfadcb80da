#pragma once
// Late-bound automation objects, in place of the system's component object model, which Linux does not
// have: the dispatch interface scripts call members through by name, the registry of the classes that
// CreateOleObject makes by program identifier (the program registers none), and the system's texts of
// the codes the script runtime raises.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

using HRESULT = std::int32_t;
using DISPID = std::int32_t;
using LCID = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = HRESULT(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = HRESULT(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = HRESULT(0x80020006u);
inline constexpr HRESULT DISP_E_EXCEPTION = HRESULT(0x80020009u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = HRESULT(0x8002000Eu);
inline constexpr HRESULT CO_E_CLASSSTRING = HRESULT(0x800401F3u);

inline constexpr bool Failed(HRESULT code) { return code < 0; }

inline constexpr DISPID DISPID_UNKNOWN = -1;
// The named argument that carries the new value of a property put.
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

inline constexpr std::uint16_t DISPATCH_METHOD = 1;
inline constexpr std::uint16_t DISPATCH_PROPERTYGET = 2;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUT = 4;

// What a failing member tells about its failure; empty parts are absent.
struct EXCEPINFO {
    std::string source;
    std::string description;
    std::string helpFile;
};

class IDispatch {
public:
    virtual ~IDispatch() = default;
    virtual HRESULT GetIDsOfNames(const std::u16string& name, LCID locale, DISPID& dispid) = 0;
    // args: the arguments with the last one first; namedArgs: the identifiers of the first ones that
    // are named. result is null when no result is wanted.
    virtual HRESULT Invoke(DISPID dispid, LCID locale, std::uint16_t flags, std::vector<Variant>& args,
                           const std::vector<DISPID>& namedArgs, Variant* result, EXCEPINFO* excepInfo) = 0;
};

// A failure of the automation runtime itself, with its code.
class EOleSysError : public Exception {
public:
    EOleSysError(std::string message, HRESULT errorCode) : Exception(std::move(message)), errorCode_(errorCode) {}
    HRESULT ErrorCode() const noexcept { return errorCode_; }
    const char* ClassName() const noexcept override { return "EOleSysError"; }

private:
    HRESULT errorCode_;
};

// The system's text for a code ("Member not found."); empty for a code it has no text for.
std::string OleSysErrorMessage(HRESULT code);

using AutomationFactory = std::function<std::shared_ptr<IDispatch>()>;
void RegisterAutomationClass(const std::string& progId, AutomationFactory factory);
void UnRegisterAutomationClass(const std::string& progId);
// A new object of the class registered under progId (case ignored), as a varDispatch Variant;
// EOleSysError "Invalid class string" for an identifier nobody registered.
Variant CreateOleObject(std::string_view progId);

namespace detail {
// finalize(): the registry empties.
void ForgetAutomationClasses();
}  // namespace detail

}  // namespace rtl

/*
 * Reads, calls and writes members of automation objects by name. EvaluateValue and AssignValue
 * both evaluate the parameters into a fresh list and pass it to DispatchInvoke, which takes the
 * dispatch interface from the parent value, looks the name up, reverses the arguments and invokes.
 * A write differs in carrying the new value as an extra last argument. A failed call leaves as
 * rtl::EOleSysError, whose text is built from the code, the member's name and whatever exception
 * information was filled in.
 */
#include "report/script/sc_iole.h"

#include "platform/rtl/Automation.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>

namespace script {

namespace {

[[noreturn]] void RaiseOleError(rtl::HRESULT code, const std::string& name, const rtl::EXCEPINFO& info)
{
    std::string text = "OLE error " + rtl::IntToHex(std::int32_t(code), 8) + ": " + name + ": " + rtl::OleSysErrorMessage(code);
    if (!info.source.empty())
        text += "\r\nSource        ::  " + info.source;
    if (!info.description.empty())
        text += "\r\nDescription ::  " + info.description;
    if (!info.helpFile.empty())
        text += "\r\nHelp File     ::  " + info.helpFile;
    throw rtl::EOleSysError(text, code);
}

}  // namespace

TscOLEHelper::TscOLEHelper(std::string name) : TscCustomHelper(std::move(name), fvtVariant, "", nullptr)
{
}

std::vector<rtl::Variant> TscOLEHelper::Arguments() const
{
    std::vector<rtl::Variant> arguments;
    for (int i = 0; i < Count(); ++i)
        arguments.push_back(Params(i)->EvaluateValue());
    return arguments;
}

rtl::Variant TscOLEHelper::EvaluateValue()
{
    return DispatchInvoke(Arguments(), false);
}

void TscOLEHelper::AssignValue(const rtl::Variant& value)
{
    std::vector<rtl::Variant> arguments = Arguments();
    arguments.push_back(value);
    DispatchInvoke(std::move(arguments), true);
}

rtl::Variant TscOLEHelper::DispatchInvoke(std::vector<rtl::Variant> arguments, bool put)
{
    const std::u16string name = rtl::AnsiToWide(Name());
    const std::shared_ptr<rtl::IDispatch> dispatch = ParentValue().ToDispatch();
    // The new value of a put counts here too, so a write can carry at most 63 index arguments. The
    // empty exception information leaves the message with its first line only.
    if (int(arguments.size()) > MaxArguments)
        RaiseOleError(rtl::DISP_E_BADPARAMCOUNT, Name(), {});
    // A name the object does not have fails at the call, with the object's own code.
    rtl::DISPID dispid = rtl::DISPID_UNKNOWN;
    dispatch->GetIDsOfNames(name, rtl::CurrentLocaleSource().Lcid(), dispid);
    // The automation calling convention passes the last argument first.
    std::reverse(arguments.begin(), arguments.end());
    std::vector<rtl::DISPID> named;
    // After the reversal the new value stands first, where the convention looks for the argument
    // named DISPID_PROPERTYPUT: writing 9 to item[1, 2] passes 9, 2, 1.
    if (put)
        named.push_back(rtl::DISPID_PROPERTYPUT);
    rtl::Variant result;
    const bool wantResult = ResultWanted() && !put;
    // Only a call whose value is wanted may be a property's read.
    const std::uint16_t flags = put          ? rtl::DISPATCH_PROPERTYPUT
                                : wantResult ? rtl::DISPATCH_METHOD | rtl::DISPATCH_PROPERTYGET
                                             : rtl::DISPATCH_METHOD;
    rtl::EXCEPINFO info;
    // The result pointer is null for a put and for a call whose value is not wanted; result is
    // then returned as it was constructed.
    const rtl::HRESULT code =
        dispatch->Invoke(dispid, 0, flags, arguments, named, wantResult ? &result : nullptr, &info);
    if (rtl::Failed(code))
        RaiseOleError(code, Name(), info);
    return result;
}

}  // namespace script

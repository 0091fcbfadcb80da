#pragma once
// The optional OPC client library "iOPC2.dll". At start the library is looked for by name; where it is
// not (as on every system without it), nothing is reported and the program works without it. The call
// layer below is the only way to the library: each routine first requires it, then raises the library's
// own last error text when it reports one.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/services/Modules.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace components {

inline constexpr const char* OPCLibraryName = "iOPC2.dll";
// The entry points looked up after a successful load; the items call nine of them.
extern const std::array<const char*, 48> OPCEntryPoints;

// What the library calls when new data arrived for a signal. Its lifetime is its owner's, so counting
// references does nothing.
class IinOPCItemCallback {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    virtual void NewData() = 0;

protected:
    ~IinOPCItemCallback() = default;
};

// The signatures the library exports under the names above.
namespace opc {
using SignalAddProc = void (*)(std::int32_t* handle, const char16_t* computer, const char16_t* server,
                               const char16_t* item, const char16_t* group, std::int32_t updateRate,
                               std::uint8_t reserved, std::uint16_t dataType, IinOPCItemCallback* callback);
using SignalProc = void (*)(std::int32_t handle);
using SignalFlagProc = void (*)(std::int32_t handle, bool* result);
using SignalSendProc = void (*)(std::int32_t handle, const rtl::Variant* value);
using SignalDataProc = void (*)(std::int32_t handle, rtl::Variant* result);
using SignalTimeProc = void (*)(std::int32_t handle, double* result);
using SignalQualityProc = void (*)(std::int32_t handle, std::uint16_t* result);
using LastErrorProc = const char* (*)();
}  // namespace opc

struct OPCLoaderState {
    win::HMODULE library = nullptr;
    bool loaded = false;
    std::map<std::string, win::FARPROC> entries;
};

// Looks for the library and its entry points; silent either way.
void StartOPCLoader(OPCLoaderState& state);
// Frees the library when it was loaded.
void StopOPCLoader(OPCLoaderState& state);
bool OPCLibraryLoaded();

// The call layer. Each raises "Instrument OPC DLL Not Found." without the library, names a missing
// entry point, and raises the library's last error text after a call that left one.
std::int32_t OPCSignalAdd(const std::u16string& computer, const std::u16string& server, const std::u16string& item,
                          const std::u16string& group, std::int32_t updateRate, std::uint16_t dataType,
                          IinOPCItemCallback* callback);
void OPCSignalRemove(std::int32_t handle);
bool OPCSignalGetActive(std::int32_t handle);
bool OPCSignalGetUpdateSuspended(std::int32_t handle);
void OPCSignalSendData(std::int32_t handle, const rtl::Variant& value);
rtl::Variant OPCSignalGetData(std::int32_t handle);
double OPCSignalGetTimeStamp(std::int32_t handle);
std::uint16_t OPCSignalGetQuality(std::int32_t handle);

}  // namespace components

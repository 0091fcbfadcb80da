/*
 * Loads the optional library, keeps the addresses of its routines by name and wraps those the
 * items use. Between StartOPCLoader and StopOPCLoader the shared state holds the module and the
 * table. Each wrapper takes its address from there through Require, calls it, and lets
 * CheckLastError turn an error text into an exception before a result is returned. Callers test
 * OPCLibraryLoaded first where a missing library is no error.
 */
#include "components/iOPCLoader.h"

#include "components/LibraryState.h"

namespace components {

// The array size must match the list: a shorter list would leave null pointers at the end, and
// StartOPCLoader builds a map key from each element.
const std::array<const char*, 48> OPCEntryPoints = {
    "SignalAdd", "SignalRemove", "SignalSuspend", "SignalResume", "SignalGetActive", "SignalGetUpdateSuspended",
    "SignalGetGroupHandle", "SignalSendData", "SignalGetDataNow", "SignalGetData", "SignalGetTimeStamp",
    "SignalGetQuality", "EditorSessionStart", "EditorSessionStop", "EditorComputerBranchOpen",
    "EditorComputerBranchClose", "EditorComputerBranchGetItemCount", "EditorComputerBranchGetItemData",
    "EditorServerSetup", "EditorServerGetCount", "EditorServerGetData", "EditorItemSetup",
    "EditorItemGetBrowseType", "EditorItemSetPath", "EditorItemGetBranchItems", "EditorItemGetQualifiedName",
    "GroupAdd", "GroupDelete", "GroupResume", "GroupSuspend", "GroupGetCount", "GroupGetHandleByName",
    "GroupGetName", "GroupGetComputerName", "GroupGetOPCServerName", "GroupGetUpdateRate", "GroupSetUpdateRate",
    "GroupGetHandle", "ServerConnectionGetCount", "ServerConnectionGetName", "ServerConnectionGetGroupCount",
    "ServerConnectionGetGroupName", "ServerConnectionReconnect", "ServerConnectionDisconnect", "ManagerCreated",
    "ManagerAddItem", "ManagerDestroyed", "GetLastCallErrorString",
};

namespace {

// The entry point, or the reason there is none.
template <class Proc>
Proc Require(const char* name)
{
    const OPCLoaderState& state = State().opc;
    if (!state.loaded)
        throw rtl::Exception("Instrument OPC DLL Not Found.");
    auto found = state.entries.find(name);
    // A routine the library lacks is in the table with a null address, so finding the name is not
    // enough.
    if (found == state.entries.end() || !found->second)
        throw rtl::Exception("Function \"" + std::string(name) + "\" not found in \"" + OPCLibraryName + "\".");
    // Nothing checks this cast; Proc must be the signature declared for the name in namespace opc.
    return reinterpret_cast<Proc>(found->second);
}

// After every call: the library's own account of what went wrong, when it has one.
void CheckLastError()
{
    const OPCLoaderState& state = State().opc;
    auto found = state.entries.find("GetLastCallErrorString");
    // The routine is optional: without it a call counts as successful, as it does with a null or
    // empty text.
    if (found == state.entries.end() || !found->second)
        return;
    const char* text = reinterpret_cast<opc::LastErrorProc>(found->second)();
    if (text && *text)
        throw rtl::Exception(text);
}

}  // namespace

void StartOPCLoader(OPCLoaderState& state)
{
    state = OPCLoaderState();
    state.library = win::LoadLibrary(OPCLibraryName);
    if (!state.library)
        return;
    state.loaded = true;
    // A missing routine does not fail the load; Require reports its null address when the routine
    // is asked for.
    for (const char* name : OPCEntryPoints)
        state.entries[name] = win::GetProcAddress(state.library, name);
}

void StopOPCLoader(OPCLoaderState& state)
{
    if (state.loaded)
        win::FreeLibrary(state.library);
    // Dropping the table with the module keeps no address into unloaded code, and a second stop
    // finds loaded false and frees nothing.
    state = OPCLoaderState();
}

bool OPCLibraryLoaded()
{
    // Before the shared state is started there is no object to ask, and the answer is false.
    const LibraryState* state = StateIfStarted();
    return state && state->opc.loaded;
}

std::int32_t OPCSignalAdd(const std::u16string& computer, const std::u16string& server, const std::u16string& item,
                          const std::u16string& group, std::int32_t updateRate, std::uint16_t dataType,
                          IinOPCItemCallback* callback)
{
    auto proc = Require<opc::SignalAddProc>("SignalAdd");
    // The routine writes the handle through the pointer; should CheckLastError raise, the caller
    // does not get it.
    std::int32_t handle = 0;
    proc(&handle, computer.c_str(), server.c_str(), item.c_str(), group.c_str(), updateRate, 0, dataType, callback);
    CheckLastError();
    return handle;
}

void OPCSignalRemove(std::int32_t handle)
{
    Require<opc::SignalProc>("SignalRemove")(handle);
    CheckLastError();
}

bool OPCSignalGetActive(std::int32_t handle)
{
    bool active = false;
    Require<opc::SignalFlagProc>("SignalGetActive")(handle, &active);
    CheckLastError();
    return active;
}

bool OPCSignalGetUpdateSuspended(std::int32_t handle)
{
    bool suspended = false;
    Require<opc::SignalFlagProc>("SignalGetUpdateSuspended")(handle, &suspended);
    CheckLastError();
    return suspended;
}

void OPCSignalSendData(std::int32_t handle, const rtl::Variant& value)
{
    Require<opc::SignalSendProc>("SignalSendData")(handle, &value);
    CheckLastError();
}

rtl::Variant OPCSignalGetData(std::int32_t handle)
{
    rtl::Variant value;
    Require<opc::SignalDataProc>("SignalGetData")(handle, &value);
    CheckLastError();
    return value;
}

double OPCSignalGetTimeStamp(std::int32_t handle)
{
    double stamp = 0;
    Require<opc::SignalTimeProc>("SignalGetTimeStamp")(handle, &stamp);
    CheckLastError();
    return stamp;
}

std::uint16_t OPCSignalGetQuality(std::int32_t handle)
{
    // Starts at 0, which lacks the good bits, so a routine that writes nothing does not yield good
    // quality.
    std::uint16_t quality = 0;
    Require<opc::SignalQualityProc>("SignalGetQuality")(handle, &quality);
    CheckLastError();
    return quality;
}

}  // namespace components

#include "platform/rtl/OnDemandLibrary.h"

#include "platform/rtl/Exceptions.h"

#include <dlfcn.h>

namespace rtl {

OnDemandLibrary::OnDemandLibrary(const char* fileName, const char* purpose) : fileName_(fileName), purpose_(purpose)
{
    // Never closed: the functions taken from it stay in use until the process ends.
    handle_ = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        throw Exception(purpose_ + " cannot be used: " + (why ? why : fileName_ + " cannot be loaded"));
    }
}

void* OnDemandLibrary::Function(const char* name) const
{
    void* address = ::dlsym(handle_, name);
    if (!address)
        throw Exception(purpose_ + " cannot be used: " + fileName_ + " has no function " + name);
    return address;
}

}  // namespace rtl

#pragma once
// A shared library the program needs only for some of its work (printing, the update check, the screen):
// loaded when one of its functions is first asked for rather than by the loader at every start, and kept
// until the process ends. Its functions are listed once, as a table of pointers typed from the library's
// own declarations:
//
//     #define CUPS_FUNCTIONS(X) X(cupsGetDests) X(cupsFreeDests)
//     struct CupsFunctions {
//         RIVUVE_ON_DEMAND_TABLE(CUPS_FUNCTIONS)
//     };
//     const CupsFunctions& Cups()
//     {
//         static const CupsFunctions table = rtl::LoadOnDemand<CupsFunctions>("libcups.so.2", "The printing system");
//         return table;
//     }

#include <string>

namespace rtl {

class OnDemandLibrary {
public:
    // Loads the library; raises rtl::Exception saying what (purpose) cannot be used when it is missing.
    OnDemandLibrary(const char* fileName, const char* purpose);

    // The address of a function of the library; rtl::Exception when the library has none of that name.
    void* Function(const char* name) const;

private:
    void* handle_ = nullptr;
    std::string fileName_;
    std::string purpose_;
};

// The table of Table's functions from the library, loaded now.
template <class Table>
Table LoadOnDemand(const char* fileName, const char* purpose)
{
    const OnDemandLibrary library(fileName, purpose);
    Table table;
    table.Load(library);
    return table;
}

}  // namespace rtl

#define RIVUVE_ON_DEMAND_POINTER(name) decltype(&::name) name = nullptr;
#define RIVUVE_ON_DEMAND_LOAD(name) name = reinterpret_cast<decltype(&::name)>(library.Function(#name));
// The members of a table of the functions LIST names: a pointer for each, and Load, which fills them.
#define RIVUVE_ON_DEMAND_TABLE(LIST)                                                                             \
    LIST(RIVUVE_ON_DEMAND_POINTER)                                                                               \
    void Load(const rtl::OnDemandLibrary& library) { LIST(RIVUVE_ON_DEMAND_LOAD) }

#pragma once
// The program's heap on transparent huge pages. Each fresh 4 KiB page costs a fault, and faults were a
// third of the program's start; the C library puts its heap on huge pages only when its tunable asks for
// it, and reads that only from the environment as a process starts. So, before anything else (before even
// the program's static objects are made), the program starts itself again in the same process (exec keeps
// its id and its descriptors) with the tunable added, where the system gives huge pages on request only. A
// setting of that tunable already there is kept.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The tunables to start again with, or nothing: thpMode is the system's setting as
// /sys/kernel/mm/transparent_hugepage/enabled gives it ("always [madvise] never"), current the
// environment's GLIBC_TUNABLES, or null.
inline std::optional<std::string> HugePageTunables(std::string_view thpMode, const char* current)
{
    constexpr std::string_view tunable = "glibc.malloc.hugetlb";
    // With "always" every large region is on huge pages already; with "never" asking changes nothing.
    if (thpMode.find("[madvise]") == std::string_view::npos)
        return std::nullopt;
    const std::string_view set = current ? current : "";
    if (set.find(tunable) != std::string_view::npos)
        return std::nullopt;
    std::string wanted(set);
    if (!wanted.empty())
        wanted += ':';
    wanted += tunable;
    wanted += "=1";
    return wanted;
}

// The environment of the second start: every entry of environment (null-ended, or null) as it is, the
// C library's tunables set to tunables, in place of what they were or added at the end.
std::vector<std::string> EnvironmentWithTunables(char* const* environment, const std::string& tunables);

// The file to start again: the program's own, by its name. Started through /proc/self/exe, the process
// would be named "exe" in the system's process lists, and found by nobody looking for it by name.
std::string ProgramFile();

// Starts the program again as above where that helps, with argv and environment, the environment the
// process started with (it runs before the C library's own copy is set); returns where it does not, or
// where the start fails. First of all the heap is made to begin on a huge-page boundary, which must
// happen before the first allocation; where it returns with no start tried, blocks under 2 MiB come from
// the heap from then on rather than from mappings of their own.
void StartOnHugePages(char** argv, char** environment);

}  // namespace app

#include "app/HugePageStart.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app {

std::string ProgramFile()
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    // A program file removed since the start reads "<name> (deleted)": only the link still reaches it.
    if (error || !std::filesystem::exists(file, error))
        return "/proc/self/exe";
    return file.string();
}

void StartOnHugePages(char** argv)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own allocator takes no tunable of the C library's: a second start would only cost.
    (void)argv;
#else
    std::string mode;
    std::getline(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"), mode);
    const char* current = std::getenv("GLIBC_TUNABLES");
    const std::optional<std::string> wanted = HugePageTunables(mode, current);
    if (!wanted)
        return;
    const std::optional<std::string> before = current ? std::optional<std::string>(current) : std::nullopt;
    if (::setenv("GLIBC_TUNABLES", wanted->c_str(), 1) != 0)
        return;
    ::execv(ProgramFile().c_str(), argv);
    // Still here: the program goes on as it was started.
    if (before)
        ::setenv("GLIBC_TUNABLES", before->c_str(), 1);
    else
        ::unsetenv("GLIBC_TUNABLES");
#endif
}

}  // namespace app

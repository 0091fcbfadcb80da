#include "app/HugePageStart.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace app {
namespace {

// The system's huge-page setting, read with the system calls alone: this runs before the C++ library's
// own start, when its streams are not yet made.
std::string HugePageMode()
{
    const int file = ::open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    char text[128];
    const ssize_t length = ::read(file, text, sizeof text);
    ::close(file);
    return length > 0 ? std::string(text, std::size_t(length)) : std::string();
}

// The heap grows from where the system left the program break, at a random place. The C library's first
// step is 2 MiB from there, which holds no whole huge page, so each of its small pages faulted on its own
// (500 faults, a tenth of the start). Moved up to the next 2 MiB boundary before anything is allocated,
// the heap's first step is one huge page; the gap is address space only, never memory.
void PutHeapOnHugePageBoundary()
{
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    const auto now = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const std::uintptr_t gap = (kHugePage - now % kHugePage) % kHugePage;
    if (gap > 0)
        (void)::sbrk(static_cast<std::intptr_t>(gap));
}

constexpr std::string_view kTunables = "GLIBC_TUNABLES=";

const char* TunablesOf(char* const* environment)
{
    for (char* const* entry = environment; entry && *entry; ++entry)
        if (std::string_view(*entry).starts_with(kTunables))
            return *entry + kTunables.size();
    return nullptr;
}

// The C library maps each block of 128 KiB or more on its own pages and gives them back when freed: the
// bitmaps of a few hundred KiB the start makes and frees then cost a fault for every 4 KiB, each time.
// Below 2 MiB they come from the heap instead, which reuses its pages and has them on huge pages; the
// larger ones the program maps itself.
void KeepMidSizeBlocksOnTheHeap()
{
    (void)::mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024);
}

}  // namespace

std::vector<std::string> EnvironmentWithTunables(char* const* environment, const std::string& tunables)
{
    std::vector<std::string> entries;
    bool replaced = false;
    for (char* const* entry = environment; entry && *entry; ++entry) {
        if (std::string_view(*entry).starts_with(kTunables)) {
            if (!replaced)
                entries.push_back(std::string(kTunables) + tunables);
            replaced = true;
        } else {
            entries.emplace_back(*entry);
        }
    }
    if (!replaced)
        entries.push_back(std::string(kTunables) + tunables);
    return entries;
}

std::string ProgramFile()
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    // A program file removed since the start reads "<name> (deleted)": only the link still reaches it.
    if (error || !std::filesystem::exists(file, error))
        return "/proc/self/exe";
    return file.string();
}

void StartOnHugePages(char** argv, char** environment)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own allocator takes no tunable of the C library's: a second start would only cost.
    (void)argv;
    (void)environment;
#else
    PutHeapOnHugePageBoundary();
    const std::optional<std::string> wanted = HugePageTunables(HugePageMode(), TunablesOf(environment));
    if (!wanted) {
        KeepMidSizeBlocksOnTheHeap();
        return;
    }
    std::vector<std::string> entries = EnvironmentWithTunables(environment, *wanted);
    std::vector<char*> pointers;
    for (std::string& entry : entries)
        pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    // Still here after it: the program goes on as it was started, without huge pages asked for.
    ::execve(ProgramFile().c_str(), argv, pointers.data());
#endif
}

}  // namespace app

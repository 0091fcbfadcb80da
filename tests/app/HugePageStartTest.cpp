// When the program starts itself again with its heap on huge pages, and with which tunables: only where
// the system gives huge pages on request, never over a setting already made (which also ends the second
// start), and with the tunables already there kept; with the rest of its environment as it was; and from
// which file.

#include "app/HugePageStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(HugePageStart, StartsAgainOnlyWhereHugePagesAreOnRequestAndKeepsWhatIsSet)
{
    struct Case {
        const char* mode;
        const char* current;
        std::optional<std::string> wanted;
    };
    const Case cases[] = {
        {"always [madvise] never", nullptr, "glibc.malloc.hugetlb=1"},
        {"always [madvise] never", "", "glibc.malloc.hugetlb=1"},
        {"always [madvise] never", "glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"always [madvise] never", "glibc.malloc.hugetlb=1", std::nullopt},
        {"always [madvise] never", "glibc.malloc.hugetlb=0:glibc.malloc.arena_max=2", std::nullopt},
        {"[always] madvise never", nullptr, std::nullopt},
        {"always madvise [never]", nullptr, std::nullopt},
        {"", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::HugePageTunables(c.mode, c.current), c.wanted)
            << "mode '" << c.mode << "', tunables '" << (c.current ? c.current : "(none)") << "'";
    }
}

TEST(HugePageStart, StartsAgainWithTheWholeEnvironmentAndTheTunablesInTheirPlace)
{
    char home[] = "HOME=/home/engineer";
    char tunables[] = "GLIBC_TUNABLES=glibc.malloc.arena_max=2";
    char similar[] = "GLIBC_TUNABLES_SAVED=glibc.malloc.arena_max=8";
    char empty[] = "";
    char* withTunables[] = {home, tunables, similar, nullptr};
    char* withoutTunables[] = {home, similar, empty, nullptr};
    char* none[] = {nullptr};
    struct Case {
        char* const* environment;
        std::vector<std::string> wanted;
    };
    const Case cases[] = {
        {withTunables, {home, "GLIBC_TUNABLES=new", similar}},
        {withoutTunables, {home, similar, empty, "GLIBC_TUNABLES=new"}},
        {none, {"GLIBC_TUNABLES=new"}},
        {nullptr, {"GLIBC_TUNABLES=new"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::EnvironmentWithTunables(c.environment, "new"), c.wanted);
}

// The system names a process after the file it was started from; this test program's own name stands for
// the program's.
TEST(HugePageStart, StartsAgainFromTheProgramsOwnFileSoThatTheProcessKeepsItsName)
{
    std::string name;
    std::getline(std::ifstream("/proc/self/comm"), name);
    const std::filesystem::path file = app::ProgramFile();
    EXPECT_EQ(file.filename().string().substr(0, name.size()), name);
    EXPECT_TRUE(std::filesystem::equivalent(file, "/proc/self/exe"));
}

}  // namespace

#pragma once
// A fuzzer's own folder for its whole run: made fresh under the temporary folder on the first call and
// removed, with all it holds, when the run ends.

#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace fuzz {

// The folder's path, ending in "/"; its name starts with prefix. A folder that cannot be made stops the
// run.
inline const std::string& RunFolder(const std::string& prefix)
{
    static std::string folder;
    static const bool made = [&prefix] {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            __builtin_trap();
        folder = pattern + "/";
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        });
        return true;
    }();
    (void)made;
    return folder;
}

}  // namespace fuzz

/*
 * Gives a tool a registry file of its own and runs the open sequence on a project file. The
 * redirection lasts from the ToolRegistry constructor to its destructor, so the object must
 * outlive the opens whose options it is to catch.
 */
#include "tools/common/ProjectOpening.h"

#include "platform/registry/RegistryStore.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TempFiles.h"
#include "shell/ProjectFile.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace tools {

ToolRegistry::ToolRegistry()
{
    if (std::getenv("RIVUVE_REGISTRY"))
        return;
    const std::string parent = rtl::PrivateTempFolder();
    std::string pattern = rtl::OsFileName(parent + "registry-XXXXXX");
    if (!::mkdtemp(pattern.data())) {
        // Saved first, since building the message may change errno.
        const int error = errno;
        throw rtl::EOSError("Cannot make a folder for the temporary registry in " + parent + ": " +
                                rtl::SysErrorMessage(error),
                            error);
    }
    folder_ = pattern;
    win::UseRegistryFile(folder_ / "registry");
}

ToolRegistry::~ToolRegistry()
{
    // Empty when the environment named the registry: nothing was redirected, so nothing is undone
    // or removed.
    if (folder_.empty())
        return;
    win::UseRegistryFile({});
    std::error_code error;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder_, error);
}

bool OpenProject(const std::string& fileName, shell::ProjectWindows& windows, const analysis::TextSource& texts,
                 int& reported, const std::function<void()>& loadOptions)
{
    reported = 0;
    if (!shell::OpenProjectFile(fileName, windows, texts, &reported))
        return false;
    loadOptions();
    return true;
}

}  // namespace tools

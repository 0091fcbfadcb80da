#pragma once
// LibreOffice as a reader of the documents the tests write: documents converted to another format in one
// start of it, with one user profile for the whole test process. A start on a fresh profile spends
// seconds setting that profile up; the first conversion of the process makes it, every later one reuses
// it, and it goes when the process ends. Tests of one process run one after another, so no two starts
// share the profile at once.

#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace testsupport {

// The office's version as "major.minor", from the line its --version prints ("... 7.4.7.2 ..."); empty
// when it prints none.
inline std::string OfficeVersion()
{
    const std::string line = RunTool({"soffice", "--version"}).output;
    std::smatch found;
    if (!std::regex_search(line, found, std::regex(R"((\d+)\.(\d+)\.\d)")))
        return {};
    return found[1].str() + "." + found[2].str();
}

// The profile's folder, made when first asked for and removed at the end of the process. The office
// takes a profile that does not name its version as the last one run for an upgrade, and then runs its
// drawing self-tests on every start (a conversion never stores the version): they cost five times the
// conversion itself. So the profile starts out naming the office's own version.
inline const ScratchFolder& OfficeProfile()
{
    static const ScratchFolder profile;
    static const bool named = [] {
        const std::string version = OfficeVersion();
        if (version.empty())
            return false;
        std::filesystem::create_directories(profile.Path("profile/user"));
        profile.WriteFile("profile/user/registrymodifications.xcu",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                          "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                          "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
                          "oor:op=\"fuse\"><value>" + version + "</value></prop></item>\n"
                          "</oor:items>\n");
        return true;
    }();
    static_cast<void>(named);
    return profile;
}

// Each document converted to format (a file name extension, "txt", "pdf") into folder, in one start;
// the tool's output and errors together.
inline ToolResult ConvertWithOffice(const std::vector<std::string>& documents, const std::string& format,
                                    const std::string& folder)
{
    std::vector<std::string> argv{"soffice", "--headless", "--norestore",
                                  "-env:UserInstallation=file://" + OfficeProfile().Path("profile"),
                                  "--convert-to", format, "--outdir", folder};
    argv.insert(argv.end(), documents.begin(), documents.end());
    return RunTool(argv, {}, ToolErrors::Joined);
}

}  // namespace testsupport

#pragma once
// LibreOffice as a reader of the documents the tests write: documents converted to another format in one
// start of it, with one user profile for the whole test process. A start on a fresh profile spends
// seconds setting that profile up; the first conversion of the process makes it, every later one reuses
// it, and it goes when the process ends. Tests of one process run one after another, so no two starts
// share the profile at once.

#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <string>
#include <vector>

namespace testsupport {

// The profile's folder, made when first asked for and removed at the end of the process.
inline const ScratchFolder& OfficeProfile()
{
    static const ScratchFolder profile;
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

#pragma once
// The desktop's mail program as the mail tests see it: a recording xdg-email first on the PATH for as
// long as this lives, which writes its arguments (each ended by a NUL byte) into a file and ends with
// the exit status the test chose.

#include "tests/platform/services/DesktopFixture.h"
#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mailtest {

class MailProgram {
public:
    MailProgram() { ExitWith(0); }

    // The recording mail program is on the PATH and ends with status from now on.
    void ExitWith(int status)
    {
        // Back to the PATH as it was first, with the recording program's folder in front.
        path_.reset();
        const char* path = std::getenv("PATH");
        path_.emplace(programs_.Folder() + ":" + (path ? path : ""));
        desktoptest::AddProgram(programs_, "xdg-email",
                                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + ArgumentsFile()
                                    + "'\nexit " + std::to_string(status) + "\n");
    }
    // No mail program anywhere: the PATH holds only an empty folder.
    void Remove() { path_.emplace(empty_.Folder()); }

    // Whether the mail program was started since the last arguments were taken.
    bool Started() const { return std::filesystem::exists(ArgumentsFile()); }
    // The arguments of the last start, taken.
    std::vector<std::string> TakeArguments() const
    {
        std::vector<std::string> arguments;
        const std::string bytes = testsupport::ReadBytes(ArgumentsFile());
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t end = bytes.find('\0', start);
            arguments.push_back(bytes.substr(start, end - start));
            start = end + 1;
        }
        std::filesystem::remove(ArgumentsFile());
        return arguments;
    }

private:
    std::string ArgumentsFile() const { return programs_.Path("arguments"); }

    testsupport::ScratchFolder programs_;
    testsupport::ScratchFolder empty_;
    std::optional<desktoptest::ScopedPath> path_;
};

}  // namespace mailtest

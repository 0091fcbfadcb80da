#pragma once
// The desktop's mail program as the mail tests see it: a recording xdg-email first on the PATH, which
// writes its arguments (each ended by a NUL byte) into a file and ends with the exit status the test
// chose, and the hidden translation window whose table holds the mail routine's texts.

#include "tests/platform/services/DesktopFixture.h"
#include "tests/shell/windows/StartWindowFixture.h"
#include "tests/support/ScratchFolder.h"
#include "translation/TranslationForm.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mailtest {

class MailTest : public starttest::StartWindowTest {
protected:
    void SetUp() override
    {
        StartWindowTest::SetUp();
        translationWindow_ = std::make_unique<translation::TTranslationForm>(nullptr);
        const char* path = std::getenv("PATH");
        path_.emplace(programs.Folder() + ":" + (path ? path : ""));
        ExitWith(0);
    }
    void TearDown() override
    {
        path_.reset();
        translationWindow_.reset();
        StartWindowTest::TearDown();
    }

    // The recording mail program ends with status from now on.
    void ExitWith(int status)
    {
        desktoptest::AddProgram(programs, "xdg-email",
                                "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + ArgumentsFile()
                                    + "'\nexit " + std::to_string(status) + "\n");
    }
    // No mail program anywhere: the PATH holds only an empty folder.
    void WithoutMailProgram() { path_.emplace(empty.Folder()); }

    // Whether the mail program was started since the last look, and with which arguments.
    bool Started() const { return std::filesystem::exists(ArgumentsFile()); }
    std::vector<std::string> TakeArguments()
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

    testsupport::ScratchFolder programs;
    testsupport::ScratchFolder empty;

private:
    std::string ArgumentsFile() const { return programs.Path("arguments"); }

    std::unique_ptr<translation::TTranslationForm> translationWindow_;
    std::optional<desktoptest::ScopedPath> path_;
};

}  // namespace mailtest

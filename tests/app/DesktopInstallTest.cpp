// scripts/install-desktop.sh into a scratch home: the entry it writes is valid and starts the program it
// was given, however that program's path is spelt; the project type and the default program are what the
// desktop's own tools answer; --uninstall leaves the home as it found it, other programs' files included.

#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::RunTool;
using testsupport::ScratchFolder;
namespace fs = std::filesystem;

// A home of the test's own: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME under one scratch folder.
class DesktopHome {
public:
    DesktopHome()
    {
        fs::create_directories(Data());
        fs::create_directories(Config());
    }

    std::string Data() const { return folder_.Path("home/.local/share"); }
    std::string Config() const { return folder_.Path("home/.config"); }
    const ScratchFolder& Folder() const { return folder_; }

    // The command with this home's environment; standard error joined to the output.
    testsupport::ToolResult Run(const std::vector<std::string>& command) const
    {
        std::vector<std::string> argv{"env", "HOME=" + folder_.Path("home"), "XDG_DATA_HOME=" + Data(),
                                      "XDG_CONFIG_HOME=" + Config()};
        argv.insert(argv.end(), command.begin(), command.end());
        return RunTool(argv, {}, testsupport::ToolErrors::Joined);
    }

    testsupport::ToolResult Install(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> command{RIVUVE_INSTALL_DESKTOP};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return Run(command);
    }

    // Every file under the home with its bytes, and every folder (as an empty entry ending in '/').
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> contents;
        const std::string home = folder_.Path("home");
        for (const auto& entry : fs::recursive_directory_iterator(home)) {
            const std::string name = entry.path().string().substr(home.size());
            if (entry.is_directory())
                contents[name + "/"] = "";
            else
                contents[name] = testsupport::ReadBytes(entry.path().string());
        }
        return contents;
    }

private:
    ScratchFolder folder_;
};

// A program to install: a copy of a harmless one, under a folder named folderName.
std::string ProgramIn(const ScratchFolder& folder, const std::string& folderName)
{
    fs::create_directories(folder.Path(folderName));
    const std::string program = folder.Path(folderName + "/rivuve");
    fs::copy_file("/bin/true", program);
    return program;
}

// The value of key in a desktop entry's text, its string escapes undone.
std::string EntryValue(const std::string& entry, const std::string& key)
{
    const std::size_t start = entry.find("\n" + key + "=");
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + key.size() + 2;
    const std::string raw = entry.substr(from, entry.find('\n', from) - from);
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            const char next = raw[++i];
            value += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        } else {
            value += raw[i];
        }
    }
    return value;
}

// An Exec value split into its arguments as a desktop launcher splits it: double quotes group, a
// backslash inside them takes the next character as it is, "%%" is a percent sign.
std::vector<std::string> ExecArguments(const std::string& exec)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inQuotes = false;
    bool any = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (inQuotes && c == '\\' && i + 1 < exec.size()) {
            current += exec[++i];
        } else if (c == '"') {
            inQuotes = !inQuotes;
            any = true;
        } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
            current += '%';
            ++i;
            any = true;
        } else if (c == ' ' && !inQuotes) {
            if (any)
                arguments.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        arguments.push_back(current);
    return arguments;
}

TEST(DesktopInstall, TheEntryIsValidAndStartsTheProgramItWasGivenWithTheFile)
{
    const char* folders[] = {"plain", "with blanks", "quote\" dollar$ back`tick back\\slash percent% and&"};
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        DesktopHome home;
        const std::string program = ProgramIn(home.Folder(), name);
        const auto install = home.Install({program});
        ASSERT_EQ(install.exitCode, 0) << install.output;
        const std::string entryFile = home.Data() + "/applications/rivuve.desktop";
        const auto validated = RunTool({"desktop-file-validate", entryFile}, {}, testsupport::ToolErrors::Joined);
        EXPECT_EQ(validated.exitCode, 0) << validated.output;
        EXPECT_EQ(validated.output, "");
        const std::string entry = testsupport::ReadBytes(entryFile);
        EXPECT_EQ(ExecArguments(EntryValue(entry, "Exec")), (std::vector<std::string>{program, "%f"}));
        EXPECT_EQ(EntryValue(entry, "Name"), "Rivuve Savings Estimator");
        EXPECT_EQ(EntryValue(entry, "MimeType"), "application/x-rivuve-project;");
        EXPECT_EQ(EntryValue(entry, "Icon"), "rivuve");
    }
}

TEST(DesktopInstall, ProjectFilesOfAnyCaseAreTheProgramsType)
{
    DesktopHome home;
    const auto install = home.Install({ProgramIn(home.Folder(), "bin")});
    ASSERT_EQ(install.exitCode, 0) << install.output;
    const std::string mime = home.Data() + "/mime/";
    // No ":cs" flag after the pattern: the glob matches whatever the case.
    const std::string globs = testsupport::ReadBytes(mime + "globs2");
    EXPECT_NE(globs.find(":application/x-rivuve-project:*.kvx\n"), std::string::npos) << globs;
    const std::string magic = testsupport::ReadBytes(mime + "magic");
    using namespace std::string_literals;
    EXPECT_NE(magic.find(":application/x-rivuve-project]\n>0=\0\x0b[FILE INFO]\n"s), std::string::npos);
    const auto chosen = home.Run({"xdg-mime", "query", "default", "application/x-rivuve-project"});
    EXPECT_EQ(chosen.output, "rivuve.desktop\n");
    EXPECT_EQ(chosen.exitCode, 0);
    const auto icon = RunTool({"identify", "-format", "%m %wx%h opaque:%[opaque]",
                               home.Data() + "/icons/hicolor/48x48/apps/rivuve.png"});
    EXPECT_EQ(icon.output.substr(0, 9), "PNG 48x48") << icon.output;
    EXPECT_NE(icon.output.find("opaque:false"), std::string::npos) << "the icon has no transparent ground";
}

// Whatever the home held before the install is there again after --uninstall, byte for byte, and nothing
// else: another program's file type, its default and its entry included. Installing twice is one install.
TEST(DesktopInstall, UninstallLeavesTheHomeAsTheInstallFoundIt)
{
    struct Case {
        const char* name;
        bool othersInstalled;
        int installs;
    };
    const Case cases[] = {{"empty home", false, 1}, {"another program's files", true, 1}, {"installed twice", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopHome home;
        if (c.othersInstalled) {
            fs::create_directories(home.Data() + "/mime/packages");
            fs::create_directories(home.Data() + "/applications");
            testsupport::WriteBytes(home.Data() + "/mime/packages/other.xml",
                                    "<?xml version=\"1.0\"?>\n"
                                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                    "  <mime-type type=\"application/x-other\"><glob pattern=\"*.oth\"/></mime-type>\n"
                                    "</mime-info>\n");
            testsupport::WriteBytes(home.Data() + "/applications/other.desktop",
                                    "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n"
                                    "MimeType=application/x-other;\n");
            ASSERT_EQ(home.Run({"update-mime-database", home.Data() + "/mime"}).exitCode, 0);
            ASSERT_EQ(home.Run({"update-desktop-database", home.Data() + "/applications"}).exitCode, 0);
            ASSERT_EQ(home.Run({"xdg-mime", "default", "other.desktop", "application/x-other"}).exitCode, 0);
        }
        const auto before = home.Contents();
        const std::string program = ProgramIn(home.Folder(), "bin");
        for (int i = 0; i < c.installs; ++i)
            ASSERT_EQ(home.Install({program}).exitCode, 0);
        ASSERT_NE(home.Contents(), before);
        const auto uninstall = home.Install({"--uninstall"});
        EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output;
        EXPECT_EQ(home.Contents(), before);
        if (c.othersInstalled) {
            EXPECT_EQ(home.Run({"xdg-mime", "query", "default", "application/x-other"}).output, "other.desktop\n");
        }
    }
}

TEST(DesktopInstall, ABadArgumentIsNamedAndWritesNothing)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    DesktopHome home;
    const std::string notAProgram = home.Folder().Path("rivuve.txt");
    testsupport::WriteBytes(notAProgram, "not a program");
    const Case cases[] = {
        {{home.Folder().Path("missing/rivuve")}, "missing/rivuve is not a built program"},
        {{notAProgram}, "rivuve.txt is not a built program"},
        {{"--uninstal"}, "unknown option --uninstal"},
        {{"--uninstall", "now"}, "--uninstall takes nothing more"},
        {{notAProgram, notAProgram}, "one program at most"},
    };
    const auto before = home.Contents();
    for (const Case& c : cases) {
        const auto run = home.Install(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
        EXPECT_EQ(home.Contents(), before) << c.named;
    }
}

}  // namespace

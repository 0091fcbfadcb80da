/*
 * Checks ShellExecute by its numeric answer and by the launcher calls it makes, then checks how
 * folder paths are reduced to an identity. Addresses, documents and folders go to xdg-open with
 * Run, whose end shapes the answer, while the calculator command searches PATH and uses Start. In
 * these cases 42 means success, 2 that something was not found and 31 that it was refused or
 * failed. Launcher and dialogs are replaced per case, so calls and messages of one case do not
 * reach the next.
 */
#include "platform/services/Shell.h"

#include "platform/services/DialogService.h"

#include "tests/platform/services/DesktopFixture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using desktoptest::Argv;
using desktoptest::Call;

// ShellExecute gives its result as a handle whose value is the number to compare, hence the
// conversion.
int Open(const std::string& file, const char* dir = nullptr, const char* verb = "open")
{
    return int(win::HandleValue(win::ShellExecute(nullptr, verb, file.c_str(), "", dir, 1)));
}

// What is opened, and what never reaches the desktop's opener.
TEST(ShellOpen, OpensOnlyWebAddressesDocumentsAndFolders)
{
    testsupport::ScratchFolder scratch;
    scratch.WriteFile("doc.txt", "text");
    std::filesystem::create_directory(scratch.Path("sub"));
    desktoptest::AddProgram(scratch, "run.sh");
    scratch.WriteFile("app.desktop", "[Desktop Entry]\nExec=rm -rf /\n");
    const std::string folder = scratch.Folder();
    std::string backslashed = scratch.Path("doc.txt");
    // Turns every separator round, so the opener gets a usable path only if the name is converted
    // back first.
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');

    struct Case {
        std::string file;
        const char* dir;
        const char* verb;
        int answer;
        std::optional<std::string> opened;  // xdg-open's argument, when it is run
    };
    // The "&" must arrive inside one argument, exactly as written.
    const std::string url = "https://example.com/find?a=1&b=2";
    // A null or empty verb acts as "open" and case does not matter, but "print" is refused even
    // for a good address. Schemes are matched in any case and passed on unchanged, as with MAILTO.
    // A leading dash would read as an option to the opener, and a line break has no place in an
    // address. The script and the desktop entry exist but are things to run, so they get 31 rather
    // than 2. "sub\..\doc.txt" is joined to the given folder and reduced to its doc.txt.
    const Case cases[] = {
        {url, nullptr, "open", 42, url},
        {url, nullptr, "", 42, url},
        {url, nullptr, nullptr, 42, url},
        {"MAILTO:a@b.example", nullptr, "open", 42, "MAILTO:a@b.example"},
        {"ftp://example.com/x", nullptr, "OPEN", 42, "ftp://example.com/x"},
        {url, nullptr, "print", 31, std::nullopt},
        {"javascript:x", nullptr, "open", 31, std::nullopt},
        {"file:///etc/passwd", nullptr, "open", 31, std::nullopt},
        {"-x", nullptr, "open", 31, std::nullopt},
        {"http://a\nb", nullptr, "open", 31, std::nullopt},
        {"", nullptr, "open", 2, std::nullopt},
        {scratch.Path("missing.txt"), nullptr, "open", 2, std::nullopt},
        {scratch.Path("doc.txt"), nullptr, "open", 42, scratch.Path("doc.txt")},
        {backslashed, nullptr, "open", 42, scratch.Path("doc.txt")},
        {"doc.txt", folder.c_str(), "open", 42, scratch.Path("doc.txt")},
        {"sub\\..\\doc.txt", folder.c_str(), "open", 42, scratch.Path("doc.txt")},
        {scratch.Path("sub"), nullptr, "open", 42, scratch.Path("sub")},
        {scratch.Path("run.sh"), nullptr, "open", 31, std::nullopt},
        {"app.desktop", folder.c_str(), "open", 31, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new Recording for each case, so the list compared below holds the calls of this case
        // alone.
        desktoptest::Recording recording;
        EXPECT_EQ(Open(c.file, c.dir, c.verb), c.answer) << c.file;
        std::vector<Call> expected;
        if (c.opened)
            expected.push_back({Call::Run, {"xdg-open", *c.opened}});
        EXPECT_EQ(recording.launcher.Calls(), expected) << c.file;
    }
}

// The opener's end decides the answer: it may still run because it became the program showing the page.
TEST(ShellOpen, AnswerFollowsHowTheOpenerEnded)
{
    struct Case {
        win::RunResult run;
        int answer;
    };
    // Exit code 2 is how xdg-open says that the file does not exist, and it keeps that meaning as
    // answer 2. Other failures, a signal and a failed start all become 31.
    const Case cases[] = {
        {{win::RunResult::Exited, 0}, 42},
        {{win::RunResult::StillRunning, 0}, 42},
        {{win::RunResult::Exited, 2}, 2},
        {{win::RunResult::Exited, 4}, 31},
        {{win::RunResult::Exited, 3}, 31},
        {{win::RunResult::Signalled, 9}, 31},
        {{win::RunResult::NotStarted, 0}, 31},
    };
    for (const Case& c : cases) {
        desktoptest::Recording recording;
        recording.launcher.Answer(c.run);
        EXPECT_EQ(Open("http://example.com/"), c.answer) << c.run.kind << " " << c.run.code;
    }
}

// The first installed calculator starts; when none is installed, or the one found cannot start, a
// message box says so (naming the programs looked for), since the user's command would otherwise do
// nothing that can be seen.
TEST(ShellOpen, CalculatorIsTheFirstInstalledOneAndItsAbsenceIsSaid)
{
    struct Case {
        std::vector<std::string> installed;
        bool starts;
        std::string started;  // empty: none
        int answer;
        std::string message;  // empty: none
    };
    // The order of search is the one spelled out in the message, not the order of installing: with
    // xcalc and galculator present, galculator starts. A calculator that is found but cannot start
    // gives 31, and the next one is not tried.
    const Case cases[] = {
        {{"kcalc", "xcalc"}, true, "kcalc", 42, ""},
        {{"xcalc", "galculator"}, true, "galculator", 42, ""},
        {{"mate-calc", "gnome-calculator"}, true, "gnome-calculator", 42, ""},
        {{"xcalc"}, true, "xcalc", 42, ""},
        {{}, true, "", 2,
         "No calculator program is installed: none of gnome-calculator, kcalc, galculator, mate-calc or xcalc was "
         "found."},
        {{"xcalc"}, false, "xcalc", 31, "The calculator \"xcalc\" could not be started."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed.empty() ? "none" : c.installed[0]);
        testsupport::ScratchFolder bin;
        for (const std::string& name : c.installed)
            desktoptest::AddProgram(bin, name);
        // PATH holds nothing but the scratch folder, so calculators installed on the test machine
        // cannot change the result.
        desktoptest::ScopedPath path(bin.Folder());
        desktoptest::Recording recording;
        if (!c.starts)
            recording.launcher.Answer({win::RunResult::NotStarted, 0});
        // Takes the message boxes and keeps them for inspection, so that no window waits for a
        // user.
        win::ScriptedDialogs dialogs;
        win::ScopedDialogService service(dialogs);
        // The command is recognised in any mix of case.
        EXPECT_EQ(Open("Calc.EXE"), c.answer);
        std::vector<Call> expected;
        // Start, not Run: nobody waits for the calculator to end. The failed start is expected in
        // the list too, since the attempt was made.
        if (!c.started.empty())
            expected.push_back({Call::Start, {c.started}});
        EXPECT_EQ(recording.launcher.Calls(), expected);
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.Asked().empty());
            continue;
        }
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.Asked()[0].text, c.message);
        EXPECT_EQ(dialogs.Asked()[0].caption, "Calculator");
        EXPECT_EQ(dialogs.Asked()[0].type, unsigned(win::MB_OK | win::MB_ICONERROR));
    }
}

}  // namespace

namespace {

// A folder is itself however it is named: through a link, with either separator, or relative to the
// current folder; anything that is not an existing folder has no identity.
TEST(FolderIdentity, AFolderIsTheSameThroughALinkAndNothingElseIsOne)
{
    testsupport::ScratchFolder scratch;
    std::filesystem::create_directory(scratch.Path("reports"));
    std::filesystem::create_directory_symlink(scratch.Path("reports"), scratch.Path("link"));
    scratch.WriteFile("notes.txt", "x");

    const std::optional<win::FolderIdentity> folder = win::ParseFolderPath(scratch.Path("reports"));
    ASSERT_TRUE(folder);
    // The identity carries the path with links resolved, which is what makes the other spellings
    // comparable.
    EXPECT_EQ(folder->path, std::filesystem::canonical(scratch.Path("reports")).string());
    // "link\..\reports" returns to the same folder by way of the link, with backslashes that have
    // to be converted first.
    for (const std::string& same : {scratch.Path("link"), scratch.Path("reports/"), scratch.Path("link\\..\\reports")}) {
        SCOPED_TRACE(same);
        const std::optional<win::FolderIdentity> other = win::ParseFolderPath(same);
        ASSERT_TRUE(other);
        EXPECT_EQ(*other, *folder);
    }
    // A missing path, a plain file and an empty string all give no value, rather than an identity
    // that could equal another one.
    for (const std::string& none : {scratch.Path("missing"), scratch.Path("notes.txt"), std::string()}) {
        SCOPED_TRACE(none);
        EXPECT_FALSE(win::ParseFolderPath(none));
    }
    // The parent folder exists too, so this shows that two real folders do not compare equal.
    EXPECT_NE(*win::ParseFolderPath(scratch.Folder()), *folder);
}

}  // namespace

#pragma once
// The restart helper's work, as a library the helper program and the tests share. The program hands
// over its path, a "+" and the restart text on the command line, and the files to install as staged
// ".uTMP" files: those named by the queue file, and any other in the program folder. The helper waits
// for the program to end, proves every job sound before anything moves, then replaces the files one by
// one keeping each old file as a hard link ".uOLD", so that the first failure can put every replaced
// file back: the program is never half updated. It ends by starting the program (or, for the external
// setup, the setup program). File names are ANSI, as in the program.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace update_helper {

// Exit codes: done; failed and rolled back (the program restarted without its restart text); refused
// bad input, nothing replaced.
enum : int { ExitDone = 0, ExitFailed = 1, ExitBadInput = 2 };

// The queue and failure note beside the helper, in its folder.
constexpr const char* QueueFileName = "UpgraderQueue.txt";
constexpr const char* FailureNoteName = "UpgraderFailed.txt";
constexpr const char* StagedSuffix = ".uTMP";
constexpr const char* OldSuffix = ".uOLD";

struct Command {
    std::string programPath;
    std::string restartText;
    char method = '0';
};

// All arguments joined with blanks; the program path is the text before the first "+" that follows a
// blank, the restart text what follows less its last character, which is the method digit. Empty with
// the reason in error when the line has no " +", an empty path or nothing after the "+".
std::optional<Command> ParseCommand(const std::vector<std::string>& arguments, std::string& error);

struct Job {
    std::string target;  // ANSI, as queued
    std::string staged;  // target + ".uTMP"
};

// The file operations a job needs; each answers 0 or the system's error code. Tests replace them.
class JobFiles {
public:
    virtual ~JobFiles() = default;
    virtual int Link(const std::string& from, const std::string& to);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);
    // Gives path mode, then forces its bytes and its mode to the disk.
    virtual int ChmodAndSync(const std::string& path, unsigned mode);
    virtual int SyncFolder(const std::string& folder);
};

// The jobs of the queue text (one target a line, CR LF or LF) and then of the other staged files of
// the program folder, proved sound: an absolute target without "." or ".." segments or control
// characters, in an existing folder that lies (its symbolic links resolved) in the program's folder or
// in tempFolder, not a folder itself, whose staged file is this user's regular file (no link). Empty
// with the reason (naming the target) in error otherwise.
std::optional<std::vector<Job>> CollectJobs(const std::string& programPath, const std::string& tempFolder,
                                            std::string_view queueText, std::string& error);

struct ApplyResult {
    bool done = true;
    std::string target;  // of the failure
    std::string reason;  // the system's
    std::string setupProgram;  // method 1: the downloaded setup program, when there was one
};

// Replaces every target by its staged file; the first failure puts every replaced file back in
// reverse order and deletes the staged files. Success removes the ".uOLD" files and syncs the folders.
// A file that replaces a regular file keeps its read and execute permissions, never a set-id bit nor
// others' write; any other gets 0644, and the external setup's program 0700.
ApplyResult ApplyJobs(const std::vector<Job>& jobs, const Command& command, JobFiles& files);

// Waits until the process pid ends (or, with pid 0, until our parent changes), at most limit
// milliseconds; false when it did not end in time.
bool WaitForProgram(int pid, std::uint32_t limit);

// The helper as a whole: argv as given (argv[0] the helper itself, in the folder of the queue); answers
// the exit code. Without arguments it describes itself on stderr.
int RunUpgrader(const std::vector<std::string>& argv, JobFiles& files);
int RunUpgrader(const std::vector<std::string>& argv);

}  // namespace update_helper

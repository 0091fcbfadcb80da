// Collecting the jobs and proving each sound before anything moves.

#include "update/helper/Upgrader.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace update_helper {

namespace {

// Empty lines are dropped and a last line needs no line feed: "a", CR LF, LF, "b" gives "a" and
// "b".
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The folder with its symbolic links resolved and a trailing '/'; empty when it does not resolve.
std::string ResolvedFolder(const std::string& osFolder)
{
    const std::string folder = rtl::RealPath(osFolder);
    if (folder.empty())
        return "";
    // The trailing '/' makes the later prefix test compare whole folder names: "/opt/app/" is no
    // prefix of "/opt/app2/".
    return folder.ends_with('/') ? folder : folder + '/';
}

// Why a target cannot be a job; empty when it can. allowed are the resolved folders a target's own
// folder must lie in, once resolved too.
std::string TargetFault(const std::string& target, const std::vector<std::string>& allowed)
{
    if (target.empty() || !rtl::IsPathDelimiter(target.front()))
        return "is not an absolute path";
    // Without the cast, letters above 0x7F would be negative where char is signed and would count
    // as control characters.
    if (std::any_of(target.begin(), target.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7F; }))
        return "holds a control character";
    std::size_t start = 0;
    // The loop runs one step past the last character so that the last segment is checked as well.
    // "/a/../b" yields "", "a" and then "..", which is refused.
    for (std::size_t at = 0; at <= target.size(); ++at) {
        if (at == target.size() || rtl::IsPathDelimiter(target[at])) {
            const std::string_view segment = std::string_view(target).substr(start, at - start);
            if (segment == "." || segment == "..")
                return "has a \".\" or \"..\" segment";
            start = at + 1;
        }
    }
    if (rtl::IsPathDelimiter(target.back()))
        return "names a folder";
    std::string os;
    try {
        // A name that cannot be converted throws; caught here, its message becomes the reason, and
        // the caller can still name the target.
        os = rtl::OsFileName(target);
    } catch (const rtl::Exception& error) {
        return error.Message();
    }
    struct stat status{};
    // The folder keeps its '/'. stat follows links, so a linked folder passes here and is judged
    // by where it really leads below.
    const std::string folder = os.substr(0, os.rfind('/') + 1);
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return "lies in a folder that does not exist";
    const std::string resolved = ResolvedFolder(folder);
    // Every string starts with the empty one, so an allowed folder that did not resolve must be
    // skipped or it would admit any target.
    if (resolved.empty() || std::none_of(allowed.begin(), allowed.end(), [&](const std::string& inside) {
            return !inside.empty() && resolved.starts_with(inside);
        }))
        return "lies outside the program's folder and the temporary folder";
    // lstat again: a link to a folder is not refused, since a rename replaces the link and not the
    // folder.
    if (::lstat(os.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return "is a folder";
    // status is filled anew here and describes the staged file from now on. A link fails the
    // regular file test after it, because lstat does not follow it.
    if (::lstat((os + StagedSuffix).c_str(), &status) != 0)
        return "has no downloaded file";
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        return "has a downloaded file that is a link or not this user's own file";
    return "";
}

// The staged files of the program folder, in name order.
std::vector<std::string> StagedFilesOf(const std::string& folder)
{
    std::vector<std::string> staged;
    // A folder that cannot be opened counts as one without staged files, which leaves the queue's
    // jobs.
    DIR* dir = ::opendir(rtl::OsFileName(folder).c_str());
    if (!dir)
        return staged;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = rtl::AnsiFileName(entry->d_name);
        // A name of something before the suffix, in any case.
        if (rtl::MatchesMask(name, std::string("?*") + StagedSuffix))
            staged.push_back(folder + name);
    }
    ::closedir(dir);
    // readdir gives no fixed order; sorting makes the jobs, and with them the first fault
    // reported, the same on each run.
    std::sort(staged.begin(), staged.end());
    return staged;
}

}  // namespace

std::optional<std::vector<Job>> CollectJobs(const std::string& programPath, const std::string& tempFolder,
                                            std::string_view queueText, std::string& error)
{
    std::vector<Job> jobs;
    std::vector<std::string> allowed;
    // Answers false with the reason in error on a fault. A target already known is no fault and is
    // passed over, as happens when a queued file also turns up in the folder scan.
    auto add = [&](const std::string& target) {
        if (const std::string fault = TargetFault(target, allowed); !fault.empty()) {
            error = "\"" + target + "\" " + fault + ".";
            return false;
        }
        // Names are compared in the file system's form. A second job for one target would find its
        // staged file already moved, and that failure would undo the whole update.
        const std::string os = rtl::OsFileName(target);
        const bool known = std::any_of(jobs.begin(), jobs.end(), [&](const Job& job) {
            return rtl::OsFileName(job.target) == os;
        });
        if (!known)
            jobs.push_back({target, target + StagedSuffix});
        return true;
    };
    try {
        // This must come before the first add, which tests against allowed. A missing or
        // unresolved folder leaves an empty entry.
        for (const std::string& folder : {rtl::ExtractFilePath(programPath), tempFolder})
            allowed.push_back(folder.empty() ? "" : ResolvedFolder(rtl::OsFileName(folder)));
        for (const std::string& line : Lines(queueText))
            if (!add(line))
                return std::nullopt;
        const std::string folder = rtl::ExtractFilePath(programPath);
        // Cutting the suffix gives the target again: "/opt/app/a.so.uTMP" becomes "/opt/app/a.so".
        for (const std::string& staged : StagedFilesOf(folder))
            if (!add(staged.substr(0, staged.size() - std::strlen(StagedSuffix))))
                return std::nullopt;
    } catch (const rtl::Exception& failure) {
        error = failure.Message();
        return std::nullopt;
    }
    // An empty list is a valid answer too: nothing is replaced and the program is simply started.
    return jobs;
}

}  // namespace update_helper

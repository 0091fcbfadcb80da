/*
 * Turns ANSI names with either separator into the system's UTF-8 form and runs the POSIX and
 * std::filesystem calls behind the file, folder and search routines. Functions whose parameter is
 * osName expect a name already in the system's form; the others convert through OsFileName just
 * before the call. The routines that split or join names work on text alone and do not look at the
 * disk. A search keeps its state in TSearchRec's Finder: FindFirst opens the folder and sets the
 * filter, FindNext reads on to the next entry that passes, and FindClose or the record's
 * destructor closes the folder. File times pass through the local calendar in both directions.
 */
#include "platform/rtl/FileUtils.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringUtils.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rtl {

namespace {

constexpr std::string_view kDelimiters = "\\/";

// Only the kind of separator changes. Doubled separators stay, so "a\\b" with two backslashes
// becomes "a//b" and not "a/b".
std::string NormalizedDelimiters(std::string_view name)
{
    std::string result(name);
    std::replace(result.begin(), result.end(), '\\', PathDelim);
    return result;
}

// stat follows symbolic links, so callers judge the target, and a link leading nowhere counts as
// missing.
bool StatFile(std::string_view name, struct stat& st)
{
    return ::stat(OsFileName(name).c_str(), &st) == 0;
}

// A file time as a local TDateTime; -1 when the system cannot place it in the local calendar.
double ToDateTime(const timespec& ts)
{
    tm local{};
    const time_t seconds = ts.tv_sec;
    TDateTime date, time;
    // tm counts years from 1900 and months from 0, hence the two corrections. The division cuts
    // nanoseconds down to 0..999 milliseconds and cannot round up to 1000.
    if (!localtime_r(&seconds, &local) ||
        !TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date) ||
        !TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec, int(ts.tv_nsec / 1'000'000), time))
        return -1;
    // Before the epoch the time of day still counts forward: -1.25 is 6:00 on the day before it.
    return date >= 0 ? date + time : date - time;
}

bool SameCharIgnoringCase(char a, char b)
{
    return a == b || AnsiUpperChar(a) == AnsiUpperChar(b);
}

// Walks both texts once and, on a mismatch, goes back only to the latest '*', letting it swallow
// one more character. For "abcb" against "*b" the star first takes "a", then 'b' matches too early
// with "cb" left over, so the star grows to "abc" and the last 'b' ends the match. Earlier stars
// need no second try, so there is no recursion.
bool MatchesWildcards(std::string_view name, std::string_view mask)
{
    size_t n = 0;
    size_t m = 0;
    size_t starMask = std::string_view::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            // The star starts out matching nothing; starMask remembers the mask position after it
            // and starName where its text begins.
            starMask = ++m;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || SameCharIgnoringCase(mask[m], name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up here, so what is left of the mask may only be stars, which match
    // nothing.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}


// Hidden comes from the name and the rest from the mode, so a write-protected folder ".x" gets
// 0x10 + 0x01 + 0x02 = 0x13. faSysFile and faVolumeID are not set for any entry.
int AttributesOf(std::string_view name, const struct stat& st)
{
    int attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= faDirectory;
    else
        attr |= faArchive;
    // Read-only is "nobody may write", from the mode bits alone, so it does not depend on who asks.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attr |= faReadOnly;
    // "." and ".." are exempt, so a search that asks for folders but not for hidden entries still
    // lists them.
    if (name.starts_with('.') && name != "." && name != "..")
        attr |= faHidden;
    return attr;
}

}  // namespace

// The state of one open search. It owns the folder stream, which its destructor closes, so
// dropping the Finder is all it takes to end a search.
struct TSearchRec::Finder {
    DIR* dir = nullptr;
    std::string mask;
    // An entry with any of these attribute bits is skipped.
    int excludedAttr = 0;

    ~Finder()
    {
        if (dir)
            closedir(dir);
    }
};

// These four are defaulted here and not in the header because deleting the unique_ptr's Finder
// needs the complete type above.
TSearchRec::TSearchRec() = default;
TSearchRec::~TSearchRec() = default;
TSearchRec::TSearchRec(TSearchRec&&) noexcept = default;
TSearchRec& TSearchRec::operator=(TSearchRec&&) noexcept = default;

std::string OsFileName(std::string_view name)
{
    // A NUL would silently cut the name at the system call and act on another file.
    if (name.find('\0') != std::string_view::npos)
        throw EInvalidArgument("The file name contains a null character");
    return AnsiToUtf8(NormalizedDelimiters(name));
}

std::string AnsiFileName(std::string_view osName)
{
    try {
        return Utf8ToAnsi(osName);
    } catch (const EEncodingError& e) {
        // Named with '?' for what the code page cannot show, so the user can tell which name it is.
        throw EEncodingError("The name \"" + WideToAnsi(Utf8ToWide(osName)) + "\" cannot be used: " + e.Message());
    }
}

bool IsPathDelimiter(char c)
{
    return c == '/' || c == '\\';
}

// Cuts at the same place as ExtractFileName, so the two results joined give the name back;
// FindFirst splits folder and mask this way.
std::string ExtractFilePath(std::string_view name)
{
    const size_t i = name.find_last_of(kDelimiters);
    return i == std::string_view::npos ? std::string() : std::string(name.substr(0, i + 1));
}

// "a/b" gives "a", "/etc" gives "/" and "a//b" gives "a//".
std::string ExtractFileDir(std::string_view name)
{
    const size_t i = name.find_last_of(kDelimiters);
    if (i == std::string_view::npos)
        return {};
    // The root, and a separator that follows another, stay.
    if (i > 0 && !IsPathDelimiter(name[i - 1]))
        return std::string(name.substr(0, i));
    return std::string(name.substr(0, i + 1));
}

std::string ExtractFileName(std::string_view name)
{
    const size_t i = name.find_last_of(kDelimiters);
    return std::string(i == std::string_view::npos ? name : name.substr(i + 1));
}

std::string ExtractFileExt(std::string_view name)
{
    // Looking for the dot and the separators together makes the last of them decide: a separator
    // means that the last component has no dot. A name such as ".profile" is all extension.
    const size_t i = name.find_last_of(".\\/");
    if (i == std::string_view::npos || name[i] != '.')
        return {};
    return std::string(name.substr(i));
}

// The extension is appended as given, so it must bring its own dot, and an empty one just strips
// the old.
std::string ChangeFileExt(std::string_view name, std::string_view extension)
{
    const size_t i = name.find_last_of(".\\/");
    std::string result(i == std::string_view::npos || name[i] != '.' ? name : name.substr(0, i));
    result += extension;
    return result;
}

// Resolves ".." on the text alone, dropping the name before it even where that is a symbolic link;
// RealPath asks the system instead. With the current folder "/home/u", "..\x\" becomes "/home/x/".
std::string ExpandFileName(std::string_view name)
{
    if (name.empty())
        return {};
    std::string full;
    if (!IsPathDelimiter(name.front())) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (error)
            RaiseLastOSError(error.value());
        // The current folder has to fit the ANSI code page too; AnsiFileName raises EEncodingError
        // when it does not.
        full = IncludeTrailingPathDelimiter(AnsiFileName(current.native()));
    }
    full += name;

    std::vector<std::string_view> parts;
    // The parts are views into full, so full must stay unchanged until the result is put together.
    const std::string_view view(full);
    for (size_t start = 0; start < view.size();) {
        size_t end = view.find_first_of(kDelimiters, start);
        if (end == std::string_view::npos)
            end = view.size();
        const std::string_view part = view.substr(start, end - start);
        // A ".." at the root has nothing to drop and is ignored, as in "/../a", which gives "/a".
        // Empty parts from doubled separators vanish as well.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }

    std::string result;
    for (std::string_view part : parts) {
        result += PathDelim;
        result += part;
    }
    // With no parts left the result is the root, which needs its separator even if the name did
    // not end in one.
    if (result.empty() || IsPathDelimiter(full.back()))
        result += PathDelim;
    return result;
}

// An empty name becomes "/", the root and not the current folder, so a caller that takes empty for
// the current folder must test for it first, as FindFirst does.
std::string IncludeTrailingPathDelimiter(std::string_view name)
{
    std::string result(name);
    if (result.empty() || !IsPathDelimiter(result.back()))
        result += PathDelim;
    return result;
}

// Takes off a single separator: "a//" keeps one, and the root "/" becomes empty.
std::string ExcludeTrailingPathDelimiter(std::string_view name)
{
    if (!name.empty() && IsPathDelimiter(name.back()))
        name.remove_suffix(1);
    return std::string(name);
}

int AnsiCompareFileName(std::string_view a, std::string_view b)
{
    return NormalizedDelimiters(a).compare(NormalizedDelimiters(b));
}

bool SameFileName(std::string_view a, std::string_view b)
{
    return AnsiCompareFileName(a, b) == 0;
}

bool SameFileExt(std::string_view name, std::string_view extension)
{
    return AnsiSameText(ExtractFileExt(name), extension);
}

bool FileExists(std::string_view name)
{
    struct stat st;
    return StatFile(name, st) && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view name)
{
    struct stat st;
    return StatFile(name, st) && S_ISDIR(st.st_mode);
}

bool ForceDirectories(std::string_view dir)
{
    if (dir.empty())
        return false;
    // The error is collected only to keep create_directories from throwing. The answer comes from
    // DirectoryExists, so a folder that was there before counts as success, and so does "/", whose
    // stripped name is empty.
    std::error_code error;
    std::filesystem::create_directories(OsFileName(ExcludeTrailingPathDelimiter(dir)), error);
    return DirectoryExists(dir);
}

bool CreateDir(std::string_view dir)
{
    // Makes one level only and fails if the name exists; the process's umask takes bits off 0777.
    return ::mkdir(OsFileName(dir).c_str(), 0777) == 0;
}

bool RemoveDir(std::string_view dir)
{
    // rmdir removes empty folders only.
    return ::rmdir(OsFileName(dir).c_str()) == 0;
}

bool DeleteFile(std::string_view name)
{
    // unlink removes a symbolic link itself and leaves its target alone.
    return ::unlink(OsFileName(name).c_str()) == 0;
}

// RENAME_NOREPLACE lets the system test for newName and rename in one step, so a file that appears
// at the last moment is not overwritten.
bool RenameFile(std::string_view oldName, std::string_view newName)
{
    const std::string from = OsFileName(oldName);
    const std::string to = OsFileName(newName);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These two codes can mean that the file system or the kernel lacks the flag; any other error,
    // such as EEXIST, is final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace flag: check first, accepting the small window it leaves.
    struct stat st;
    // lstat also sees a link that leads nowhere. stat would report that name as free, and rename
    // would then replace the link.
    if (::lstat(to.c_str(), &st) == 0)
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

double FileAge(std::string_view name)
{
    struct stat st;
    if (!StatFile(name, st))
        return -1;
    // ToDateTime also answers -1 for a time it cannot place, so -1 alone does not prove that the
    // file is missing.
    return ToDateTime(st.st_mtim);
}

bool DateTimeToFileTime(double dateTime, timespec& ts)
{
    // NaN, infinities and day numbers beyond three million either way are refused before they are
    // decoded into int fields.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3'000'000)
        return false;
    int year, month, day, hour, minute, second, millisecond;
    DecodeDate(dateTime, year, month, day);
    DecodeTime(dateTime, hour, minute, second, millisecond);
    tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value makes mktime work out for itself whether daylight saving time applies on
    // that date.
    local.tm_isdst = -1;
    // mktime returns -1 on failure but also for the valid second just before the epoch. Only
    // errno, cleared first, tells the two apart.
    errno = 0;
    const time_t seconds = mktime(&local);
    if (seconds == time_t(-1) && errno != 0)
        return false;
    ts.tv_sec = seconds;
    ts.tv_nsec = long(millisecond) * 1'000'000;
    return true;
}

int FileSetDate(std::string_view name, double age)
{
    timespec times[2];
    times[0].tv_sec = 0;
    // The first entry is the access time, which stays as it is; only the second, the modification
    // time, is set.
    times[0].tv_nsec = UTIME_OMIT;
    if (!DateTimeToFileTime(age, times[1]))
        return EINVAL;
    if (::utimensat(AT_FDCWD, OsFileName(name).c_str(), times, 0) != 0)
        return errno;
    return 0;
}

namespace {

// The values must follow the order of FileVersion's fields. The leading true keeps a file that was
// found from ever equalling the empty version.
FileVersion VersionOf(const struct stat& st)
{
    return {true, std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size), std::int64_t(st.st_mtim.tv_sec),
            std::int64_t(st.st_mtim.tv_nsec)};
}

}  // namespace

// Any failure of stat gives the empty version, so a name that stays unreachable compares equal
// each time, which FileLock::Take reads as no change.
FileVersion FileVersionOf(const std::string& osName)
{
    struct stat st;
    return ::stat(osName.c_str(), &st) == 0 ? VersionOf(st) : FileVersion{};
}

// Describes the file that is open even after another was renamed over its name, so comparing it
// with the version by name shows such a replacement.
FileVersion FileVersionOf(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? VersionOf(st) : FileVersion{};
}

int OpenForReading(const std::string& osName)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    const int fd = ::open(osName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    // The type is checked on the descriptor and not on the name, so the file checked is the one
    // that will be read. A regular file then loses O_NONBLOCK, which was needed only for the
    // opening.
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (!S_ISREG(st.st_mode))
        error = ErrorNotRegularFile;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = error;
        return -1;
    }
    return fd;
}

std::string RealPath(const std::string& osName)
{
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(osName, error);
    return error ? std::string() : real.string();
}

int ReadToEnd(int fd, std::string& content, std::int64_t limit)
{
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        // The limit covers what content held on entry: with 90 bytes there and a limit of 100, a
        // chunk of 11 gives EFBIG. Earlier chunks stay in content, and the descriptor has already
        // moved past the refused one.
        if (std::int64_t(content.size()) + n > limit)
            return EFBIG;
        content.append(chunk, size_t(n));
    }
}

std::int64_t FileSize(std::string_view name)
{
    struct stat st;
    if (!StatFile(name, st) || S_ISDIR(st.st_mode))
        return -1;
    return st.st_size;
}

int FindFirst(std::string_view path, int attr, TSearchRec& searchRec)
{
    // A record may be reused without closing it; the search it held ends here.
    FindClose(searchRec);
    const std::string folder = ExtractFilePath(path);
    const std::string osFolder = folder.empty() ? std::string(".") : OsFileName(folder);
    DIR* dir = ::opendir(osFolder.c_str());
    if (!dir)
        return errno;
    searchRec.finder_ = std::make_unique<TSearchRec::Finder>();
    searchRec.finder_->dir = dir;
    searchRec.finder_->mask = ExtractFileName(path);
    // Only these four kinds have to be asked for; read-only and archive never exclude an entry.
    // With attr = faDirectory (0x10) the result is 0x0E, so a hidden folder (0x12) is skipped and
    // a plain one (0x10) passes.
    searchRec.finder_->excludedAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    const int result = FindNext(searchRec);
    if (result != 0)
        FindClose(searchRec);
    return result;
}

// Entries come in the order the system gives them, unsorted. The record's fields are written only
// for a match, so after ENOENT they still show the previous entry.
int FindNext(TSearchRec& searchRec)
{
    TSearchRec::Finder* finder = searchRec.finder_.get();
    if (!finder)
        return EBADF;
    while (const dirent* entry = ::readdir(finder->dir)) {
        std::string name;
        // A name the ANSI code page cannot hold could not be opened again through its ANSI form, so it is
        // left out of the listing.
        if (!TryUtf8ToAnsi(entry->d_name, name) || !MatchesMask(name, finder->mask))
            continue;
        // Looks the entry up relative to the open folder and follows links, so a link to a folder
        // is listed as a folder.
        struct stat st;
        if (::fstatat(::dirfd(finder->dir), entry->d_name, &st, 0) != 0)
            continue;  // removed meanwhile, or a dangling link
        const int attr = AttributesOf(name, st);
        if (attr & finder->excludedAttr)
            continue;
        searchRec.Name = std::move(name);
        searchRec.Size = S_ISDIR(st.st_mode) ? 0 : st.st_size;
        searchRec.Attr = attr;
        searchRec.Time = ToDateTime(st.st_mtim);
        return 0;
    }
    return ENOENT;
}

void FindClose(TSearchRec& searchRec)
{
    searchRec.finder_.reset();
}

// The system's link names the running file whatever the command line said; if that file has been
// deleted, Linux adds " (deleted)" to the name.
std::string ProgramFileName()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        RaiseLastOSError(error.value());
    return AnsiFileName(program.native());
}

std::string ProgramFolder()
{
    return ExtractFilePath(ProgramFileName());
}

// The second try drops a final ".*", so "*.*" also works as "*" and finds "README", and "read*.*"
// finds it as "read*".
bool MatchesMask(std::string_view name, std::string_view mask)
{
    return MatchesWildcards(name, mask) ||
           (mask.ends_with(".*") && MatchesWildcards(name, mask.substr(0, mask.size() - 2)));
}

}  // namespace rtl

// Feeds arbitrary bytes to the restart helper as a command line and a queue (split at the first NUL)
// over a scratch program folder that holds a few staged files: the parser and the job check must
// answer, and every job they let through is an absolute target without "." or ".." segments or control
// characters, in a folder that lies in the program folder (which is the temporary one too), whose staged
// file is its name plus ".uTMP".
#include "tests/fuzz/FuzzInput.h"
#include "update/helper/Upgrader.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Rtl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz::Check;

// The scratch folder, made once and removed when the run ends.
struct ScratchProgram {
    ScratchProgram()
    {
        rtl::initialize();
        std::string pattern = (std::filesystem::temp_directory_path() / "upgrader-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = pattern + "/";
        std::filesystem::create_directories(folder + "data");
        for (const char* name : {"rivuve.uTMP", "a.txt.uTMP", "data/b.bin.uTMP"})
            std::ofstream(folder + name) << "staged";
    }
    ~ScratchProgram()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

const std::string& ProgramFolder()
{
    static const ScratchProgram scratch;
    return scratch.folder;
}

bool HasDotSegment(const std::string& path)
{
    std::size_t start = 0;
    for (std::size_t at = 0; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/' || path[at] == '\\') {
            const std::string segment = path.substr(start, at - start);
            if (segment == "." || segment == "..")
                return true;
            start = at + 1;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& folder = ProgramFolder();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string_view line = input.substr(0, nul);
    const std::string queue(nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1));

    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= line.size(); ++at) {
        if (at == line.size() || line[at] == ' ') {
            arguments.emplace_back(line.substr(start, at - start));
            start = at + 1;
        }
    }
    std::string error;
    if (const auto command = update_helper::ParseCommand(arguments, error)) {
        Check(!command->programPath.empty());
        Check(command->programPath.find(" +") == std::string::npos);
    } else {
        Check(!error.empty());
    }

    // Queue lines may name the scratch folder's own files, whatever else they hold.
    std::string named = queue;
    for (std::size_t at = named.find('@'); at != std::string::npos; at = named.find('@', at + folder.size()))
        named.replace(at, 1, folder);
    error.clear();
    if (const auto jobs = update_helper::CollectJobs(folder + "rivuve", folder, named, error)) {
        for (const update_helper::Job& job : *jobs) {
            const std::filesystem::path os = rtl::OsFileName(job.target);
            Check(std::filesystem::canonical(os.parent_path()).string().append("/").starts_with(
                std::filesystem::canonical(folder).string() + "/"));
            Check(!job.target.empty() && (job.target.front() == '/' || job.target.front() == '\\'));
            Check(!HasDotSegment(job.target));
            Check(job.staged == job.target + update_helper::StagedSuffix);
            for (const char c : job.target)
                Check(static_cast<unsigned char>(c) >= 32 && c != 0x7F);
        }
    } else {
        Check(!error.empty());
    }
    return 0;
}

// Runs one fuzz target's entry point once on every file of the folders (or files) given, as libFuzzer
// would replay a corpus, so that a build without libFuzzer still catches a regression on a seed.
//   <replay program> <target> <folder or file>...
#include "tests/fuzz/ReplayTargets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Replay(const fuzz::ReplayTarget& target, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("replay %s (%zu bytes)\n", file.string().c_str(), bytes.size());
    std::fflush(stdout);
    target.testOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

const fuzz::ReplayTarget* FindTarget(std::string_view name)
{
    const auto& targets = fuzz::ReplayTargets();
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [name](const fuzz::ReplayTarget& target) { return target.name == name; });
    return found == targets.end() ? nullptr : &*found;
}

}  // namespace

int main(int argc, char** argv)
{
    const fuzz::ReplayTarget* target = argc > 1 ? FindTarget(argv[1]) : nullptr;
    if (target == nullptr) {
        std::fprintf(stderr, "replay: no fuzz target named '%s' in this program; it holds:",
                     argc > 1 ? argv[1] : "");
        for (const auto& known : fuzz::ReplayTargets()) {
            std::fprintf(stderr, " %.*s", int(known.name.size()), known.name.data());
        }
        std::fprintf(stderr, "\n");
        return 1;
    }
    // libFuzzer hands the initialisation step its program's command line, which has no target name.
    argv[1] = argv[0];
    --argc;
    ++argv;
    if (target->initialize != nullptr) {
        target->initialize(&argc, &argv);
    }
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                Replay(*target, file);
                ++replayed;
            }
        } else {
            Replay(*target, path);
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "replay: no input found\n");
        return 1;
    }
    return 0;
}

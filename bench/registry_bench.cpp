// The settings file: reading and writing it at 20, 40 and 80 KB of keys of ordinary depth (three to
// six levels, a few values each), each beside a plain pass over the same bytes measured in the same
// run, and beside the same work on a 10 KB file in the same rounds (a reader and a writer linear in the
// file's size stay near 8 at 80 KB). Then the store's whole cycle as a start runs it (the file read, one value
// changed, the file written back to disk) beside reading the bytes and writing them back the same way,
// and a file damaged by one key 32,000 levels deep (64 KB) read and set aside beside the plain pass.

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/detail/RegistryFile.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/TempFiles.h"

#include "Timing.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using win::detail::FormatRegistryFile;
using win::detail::ParseRegistryFile;

// A settings file of about size bytes: sections three to six levels below the program's key, each with a
// few text and number values, as the program's own settings look.
std::string OrdinaryFile(std::size_t size)
{
    std::string text = "RIVUVE REGISTRY 1\n";
    for (int key = 0; text.size() < size; ++key) {
        text += "\n[HKEY_CURRENT_USER\\Software\\Pellawinsbry\\ZEL";
        for (int level = 0; level < 3 + key % 4; ++level)
            text += "\\SECTION" + std::to_string((key + level) % 97);
        text += "]\n";
        for (int value = 0; value < 1 + key % 5; ++value) {
            text += "\"ITEM" + std::to_string(value) + "\"=sz:\"value " + std::to_string(key * 7 + value) + "\"\n";
            text += "\"N" + std::to_string(value) + "\"=dword:0000" + std::to_string(1000 + key % 9000) + "\n";
        }
    }
    return text;
}

std::string DeepFile()
{
    std::string text = "RIVUVE REGISTRY 1\n[HKEY_CURRENT_USER";
    for (int level = 0; level < 32000; ++level)
        text += "\\a";
    return text + "]\n\"x\"=sz:\"1\"\n";
}

std::string ReadBytes(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const fs::path& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

// The plain pass: the bytes walked once, their line ends counted.
void PassOverBytes(const std::string& text)
{
    bench::Keep(double(std::count(text.begin(), text.end(), '\n')));
}

}  // namespace

int main()
{
    // As the program does, blocks below 2 MiB come from the heap; and the heap keeps its top between
    // rounds: a write of the settings runs once per change, and a loop of them would otherwise give the
    // top back and fault it in again every round, which measures the system's page faults.
    (void)::mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024);
    (void)::mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    std::string folder = rtl::PrivateTempFolder() + "registry-bench-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return 1;
    const fs::path file = fs::path(folder) / "registry";

    std::printf("In memory: the file's text read into keys, and the keys written as text; each size beside a\n"
                "plain pass over its bytes, and beside the same work on the 10 KB file (the growth).\n");
    const std::string smallest = OrdinaryFile(10000);
    const win::detail::RegistryTree smallestTree = *ParseRegistryFile(smallest);
    auto read = [](const std::string& text) { bench::Keep(double(ParseRegistryFile(text)->currentUser.subkeys.size())); };
    auto write = [](const win::detail::RegistryTree& tree) { bench::Keep(double(FormatRegistryFile(tree).size())); };
    for (const std::size_t size : {20000, 40000, 80000}) {
        const std::string text = OrdinaryFile(size);
        const win::detail::RegistryTree tree = *ParseRegistryFile(text);
        char name[64];
        std::snprintf(name, sizeof name, "read %zu KB", text.size() / 1000);
        bench::Print(name, "plain pass over the bytes", bench::Compare([&] { read(text); }, [&] { PassOverBytes(text); }));
        bench::Print(name, "read 10 KB", bench::Compare([&] { read(text); }, [&] { read(smallest); }));
        std::snprintf(name, sizeof name, "write %zu KB", text.size() / 1000);
        bench::Print(name, "plain pass over the bytes", bench::Compare([&] { write(tree); }, [&] { PassOverBytes(text); }));
        bench::Print(name, "write 10 KB", bench::Compare([&] { write(tree); }, [&] { write(smallestTree); }));
    }

    std::printf("\nThe store as a start runs it: read, one value changed, written to disk.\n");
    const bench::Rounds diskRounds{5, 0.3};
    for (const std::size_t size : {std::size_t(10000), std::size_t(80000)}) {
        const std::string text = OrdinaryFile(size);
        int round = 0;
        const bench::Comparison cycle = bench::Compare(
            [&] {
                WriteBytes(file, text);
                win::UseRegistryFile(file);
                win::TRegistry registry;
                registry.OpenKey("Software\\Pellawinsbry\\ZEL\\SETUP\\PRG", true);
                registry.WriteString("PROGRAMVERSION", std::to_string(++round));
            },
            [&] {
                WriteBytes(file, text);
                rtl::WriteSystemFileAtomically(file.string(), ReadBytes(file) + std::to_string(++round),
                                               {.mode = 0600, .beforeReplace = nullptr});
            },
            diskRounds);
        char name[64];
        std::snprintf(name, sizeof name, "store cycle %zu KB", text.size() / 1000);
        bench::Print(name, "bytes read and written back", cycle);
    }

    std::printf("\nA file damaged by a key 32,000 levels deep: read and set aside.\n");
    const std::string deep = DeepFile();
    const bench::Comparison damaged = bench::Compare(
        [&] {
            WriteBytes(file, deep);
            win::UseRegistryFile(file);
            win::TRegistry registry;
            bench::Keep(registry.KeyExists("a") ? 1 : 0);
            win::TakeRegistryNotice();
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename().string().starts_with("registry.damaged-"))
                    fs::remove(entry.path());
        },
        [&] {
            WriteBytes(file, deep);
            PassOverBytes(ReadBytes(file));
        },
        diskRounds);
    bench::Print("64 KB with one 32,000-level key", "bytes written and read", damaged);

    win::UseRegistryFile({});
    fs::remove_all(folder);
    return 0;
}

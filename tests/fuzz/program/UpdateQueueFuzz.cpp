// Feeds arbitrary bytes as an update information file through the check that decides whether its queue
// may be installed: every line it lets through names a secure web address (https, or http from this
// machine) and a target that, normalised, lies inside the program folder or the temporary folder.
#include "tests/fuzz/FuzzInput.h"
#include "update/upUpdater.h"
#include "update/upUtils.h"

#include "platform/rtl/Rtl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using fuzz::Check;

void Start()
{
    static const bool started = [] {
        rtl::initialize();
        update::SetUpgraderProgramPath("/srv/fuzz program/rivuve");
        return true;
    }();
    (void)started;
}

bool Inside(const std::string& target, const std::string& folder)
{
    const std::string normal = std::filesystem::path(target).lexically_normal().string();
    return normal.size() > folder.size() && normal.compare(0, folder.size(), folder) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Start();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    update::TupStringList queue;
    update::FillDownloadQueue(text, queue);
    std::string refused;
    const bool anyRefused = update::FindUninstallableLine(queue, refused);
    Check(anyRefused || queue.Count() <= update::MaxQueueLines);
    for (int index = 0; index < queue.Count() && index < update::MaxQueueLines; ++index) {
        const std::string line = queue.Strings(index);
        const update::TupInstallTarget target = update::InstallTargetOf(line);
        if (target.target.empty()) {
            Check(anyRefused);
            continue;
        }
        Check(line.find("://") != std::string::npos);
        Check(update::IsSecureUpdateAddress(line.substr(0, line.find('='))));
        Check(target.folder == "/srv/fuzz program/" || target.folder == update::GetUpdateTempFolder());
        Check(Inside(target.target, target.folder));
        for (const char c : target.target)
            Check(static_cast<unsigned char>(c) >= 32 && c != 0x7F);
    }
    return 0;
}

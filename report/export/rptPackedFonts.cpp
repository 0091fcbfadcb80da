#include "report/export/rptPackedFonts.h"

#include "report/rptZLib.h"

#include <algorithm>
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace exporting {

namespace {

struct Packed {
    // Shared with the thread that packs it, which may outlive the entry.
    std::shared_ptr<const std::string> data;
    std::shared_future<std::string> packed;
};

// Four faces (regular, bold, italic, both) of two families: a report's usual fonts.
constexpr std::size_t kKept = 8;

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

// The most recently used first.
std::vector<Packed>& Kept()
{
    static std::vector<Packed> kept;
    return kept;
}

// Under the lock: the kept entry of the data, moved to the front; null when there is none.
const Packed* Find(const std::string& data)
{
    std::vector<Packed>& kept = Kept();
    const auto found =
        std::find_if(kept.begin(), kept.end(), [&](const Packed& p) { return *p.data == data; });
    if (found == kept.end())
        return nullptr;
    std::rotate(kept.begin(), found, found + 1);
    return &kept.front();
}

std::string Pack(const std::string& data)
{
    return report::ZCompressBuffer(data, report::TZCompressionLevel::zcMax);
}

// Under the lock: the entry becomes the first; the one it pushes out is handed back, to be let go of after
// the lock (letting go of a packing still under way waits for its thread).
std::optional<Packed> Keep(Packed entry)
{
    std::vector<Packed>& kept = Kept();
    std::optional<Packed> dropped;
    if (kept.size() == kKept) {
        dropped = std::move(kept.back());
        kept.pop_back();
    }
    kept.insert(kept.begin(), std::move(entry));
    return dropped;
}

// Under the lock: forgets the entry of the data, whose packing failed.
void Forget(const std::string& data)
{
    std::vector<Packed>& kept = Kept();
    std::erase_if(kept, [&](const Packed& p) { return *p.data == data; });
}

// The kept or started packing of the data.
std::shared_future<std::string> Start(std::shared_ptr<const std::string> data)
{
    std::optional<Packed> dropped;
    std::lock_guard guard(Lock());
    if (const Packed* found = Find(*data))
        return found->packed;
    std::shared_future<std::string> packed = std::async(std::launch::async, [data] { return Pack(*data); });
    dropped = Keep(Packed{std::move(data), packed});
    return packed;
}

// The same, copying the data only when it is not kept.
std::shared_future<std::string> StartCopy(const std::string& data)
{
    {
        std::lock_guard guard(Lock());
        if (const Packed* found = Find(data))
            return found->packed;
    }
    return Start(std::make_shared<const std::string>(data));
}

const std::string& Result(const std::string& data, const std::shared_future<std::string>& packing)
{
    try {
        return packing.get();
    } catch (...) {
        std::lock_guard guard(Lock());
        Forget(data);
        throw;
    }
}

}  // namespace

std::string PackedFontFile(const std::string& data)
{
    return Result(data, StartCopy(data));
}

void StartPackingFontFile(std::shared_ptr<const std::string> data)
{
    Start(std::move(data));
}

void PackFontFiles(const std::vector<const std::string*>& files)
{
    std::vector<std::pair<const std::string*, std::shared_future<std::string>>> packing;
    for (const std::string* file : files)
        packing.emplace_back(file, StartCopy(*file));
    for (const auto& [file, packed] : packing)
        Result(*file, packed);
}

}  // namespace exporting

#include "report/export/rptPackedFonts.h"

#include "report/model/xml/rptZLib.h"

#include <algorithm>
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace exporting {

namespace {

using Packing = std::shared_future<std::shared_ptr<const std::string>>;

struct Packed {
    // Shared with the thread that packs it, which may outlive the entry.
    TrptFontFile file;
    Packing packed;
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

bool SameFile(const TrptFontFile& a, const TrptFontFile& b)
{
    return a == b || *a == *b;
}

// Under the lock: the kept entry of the file, moved to the front; null when there is none.
const Packed* Find(const TrptFontFile& file)
{
    std::vector<Packed>& kept = Kept();
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Packed& p) { return SameFile(p.file, file); });
    if (found == kept.end())
        return nullptr;
    std::rotate(kept.begin(), found, found + 1);
    return &kept.front();
}

std::shared_ptr<const std::string> Pack(const win::FontFileBytes& file)
{
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    return std::make_shared<const std::string>(report::ZCompressBuffer(bytes, report::TZCompressionLevel::zcMax));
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

// Under the lock: forgets the entry of the file, whose packing failed.
void Forget(const TrptFontFile& file)
{
    std::erase_if(Kept(), [&](const Packed& p) { return SameFile(p.file, file); });
}

// The kept or started packing of the file.
Packing Start(const TrptFontFile& file)
{
    std::optional<Packed> dropped;
    std::lock_guard guard(Lock());
    if (const Packed* found = Find(file))
        return found->packed;
    Packing packed = std::async(std::launch::async, [file] { return Pack(*file); });
    dropped = Keep(Packed{file, packed});
    return packed;
}

std::shared_ptr<const std::string> Result(const TrptFontFile& file, const Packing& packing)
{
    try {
        return packing.get();
    } catch (...) {
        std::lock_guard guard(Lock());
        Forget(file);
        throw;
    }
}

}  // namespace

std::shared_ptr<const std::string> PackedFontFile(const TrptFontFile& file)
{
    return Result(file, Start(file));
}

void StartPackingFontFile(const TrptFontFile& file)
{
    Start(file);
}

void PackFontFiles(const std::vector<TrptFontFile>& files)
{
    std::vector<std::pair<TrptFontFile, Packing>> packing;
    for (const TrptFontFile& file : files)
        packing.emplace_back(file, Start(file));
    for (const auto& [file, packed] : packing)
        Result(file, packed);
}

}  // namespace exporting

#include "report/export/rptPackedFonts.h"

#include "platform/rtl/Streams.h"
#include "report/rptGZip.h"

#include <algorithm>
#include <cstddef>
#include <future>
#include <mutex>
#include <vector>

namespace exporting {

namespace {

struct Packed {
    std::string data;
    std::string packed;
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
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Packed& p) { return p.data == data; });
    if (found == kept.end())
        return nullptr;
    std::rotate(kept.begin(), found, found + 1);
    return &kept.front();
}

std::string Pack(const std::string& data)
{
    rtl::TStringStream source(data);
    rtl::TMemoryStream target;
    report::rptCompressStream(source, target, report::TZCompressionLevel::zcMax);
    return std::string(static_cast<const char*>(target.Memory()), std::size_t(target.Size()));
}

// Under the lock.
void Keep(const std::string& data, const std::string& packed)
{
    std::vector<Packed>& kept = Kept();
    if (kept.size() == kKept)
        kept.pop_back();
    kept.insert(kept.begin(), Packed{data, packed});
}

}  // namespace

std::string PackedFontFile(const std::string& data)
{
    {
        std::lock_guard guard(Lock());
        if (const Packed* found = Find(data))
            return found->packed;
    }
    std::string packed = Pack(data);
    std::lock_guard guard(Lock());
    Keep(data, packed);
    return packed;
}

void PackFontFiles(const std::vector<const std::string*>& files)
{
    std::vector<const std::string*> missing;
    {
        std::lock_guard guard(Lock());
        for (const std::string* file : files)
            if (missing.size() < kKept && !Find(*file)
                && std::none_of(missing.begin(), missing.end(), [&](const std::string* m) { return *m == *file; }))
                missing.push_back(file);
    }
    std::vector<std::future<std::string>> packing;
    for (const std::string* file : missing)
        packing.push_back(std::async(std::launch::async, [file] { return Pack(*file); }));
    std::vector<std::string> packed;
    for (auto& result : packing)
        packed.push_back(result.get());
    std::lock_guard guard(Lock());
    for (std::size_t i = 0; i < missing.size(); ++i)
        Keep(*missing[i], packed[i]);
}

}  // namespace exporting

#include "report/export/rptPackedFonts.h"

#include "platform/rtl/Streams.h"
#include "report/rptGZip.h"

#include <algorithm>
#include <cstddef>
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

}  // namespace

std::string PackedFontFile(const std::string& data)
{
    {
        std::lock_guard guard(Lock());
        std::vector<Packed>& kept = Kept();
        const auto found = std::find_if(kept.begin(), kept.end(), [&](const Packed& p) { return p.data == data; });
        if (found != kept.end()) {
            std::rotate(kept.begin(), found, found + 1);
            return kept.front().packed;
        }
    }
    rtl::TStringStream source(data);
    rtl::TMemoryStream target;
    report::rptCompressStream(source, target, report::TZCompressionLevel::zcMax);
    Packed made{data, std::string(static_cast<const char*>(target.Memory()), std::size_t(target.Size()))};
    std::lock_guard guard(Lock());
    std::vector<Packed>& kept = Kept();
    if (kept.size() == kKept)
        kept.pop_back();
    kept.insert(kept.begin(), made);
    return made.packed;
}

}  // namespace exporting

// Feeds arbitrary bytes as the stored data of a window with bar items of every kind: buttons with their
// groups and styles, labels, separators, edits, combos with their entries, sub-items and the items whose
// menus are generated. What reads is written, read again and must write alike; the items leave their
// manager with their window.
#include "bars/model/manager/uxBarHooks.h"
#include "tests/fuzz/BarsFuzz.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartBarLibraries();
    fuzz::CheckRoundTrip(data, size);
    if (bars::uxBarManagerList()->Count() != 0) {
        std::abort();
    }
    return 0;
}

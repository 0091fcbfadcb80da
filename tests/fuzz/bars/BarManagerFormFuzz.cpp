// Feeds arbitrary bytes as the stored data of a window with a bar manager: its settings, categories,
// groups, popup menu links and items of every kind. What reads is written, read again and must write
// alike; what does not read is refused with the library's error. Either way no manager outlives its
// window, and the thread hooks go with the last one.
#include "bars/model/manager/uxBarHooks.h"
#include "tests/fuzz/BarsFuzz.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::StartBarLibraries();
    fuzz::CheckRoundTrip(data, size);
    if (bars::uxBarManagerList()->Count() != 0 || bars::uxBarKeyboardHookHandle()) {
        std::abort();
    }
    return 0;
}

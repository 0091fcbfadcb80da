#include "platform/rtl/Random.h"

#include <atomic>

namespace rtl {

namespace {

std::atomic<std::uint32_t> seed{0};

}  // namespace

int Random(int range)
{
    std::uint32_t current = seed.load();
    std::uint32_t next = 0;
    do {
        next = current * 134775813u + 1u;
    } while (!seed.compare_exchange_weak(current, next));
    if (range <= 1) {
        return 0;
    }
    // The high bits of the state are the well-mixed ones; scaling keeps the range even.
    return int((std::uint64_t(next) * std::uint32_t(range)) >> 32);
}

std::uint32_t RandSeed() { return seed.load(); }

void SetRandSeed(std::uint32_t value) { seed.store(value); }

}  // namespace rtl

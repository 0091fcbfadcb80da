#include "platform/rtl/VariantMeter.h"

#include "platform/rtl/Exceptions.h"

namespace rtl {

thread_local VariantMeter* VariantMeter::current_ = nullptr;

OwnedVariantMeter MakeVariantMeter(std::uint64_t limit)
{
    return OwnedVariantMeter(new VariantMeter(limit));
}

void VariantMeterRelease::operator()(VariantMeter* meter) const noexcept
{
    meter->Release();
}

void VariantMeter::Take(std::size_t bytes)
{
    const std::uint64_t before = state_.fetch_add(bytes, std::memory_order_relaxed);
    if ((before & ~OwnedBit) + bytes > limit_) {
        // Taken back at once: the owner, running the thread that takes, still holds the meter.
        state_.fetch_sub(bytes, std::memory_order_relaxed);
        throw EOutOfMemory("Out of memory");
    }
}

void VariantMeter::Give(std::size_t bytes) noexcept
{
    if (state_.fetch_sub(bytes, std::memory_order_acq_rel) == bytes)
        delete this;
}

void VariantMeter::Release() noexcept
{
    if (state_.fetch_sub(OwnedBit, std::memory_order_acq_rel) == OwnedBit)
        delete this;
}

}  // namespace rtl

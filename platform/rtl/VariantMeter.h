#pragma once
// The memory a program's values take, held to a limit. While a meter is a thread's meter
// (ScopedVariantMeter), every text and array made on that thread takes its bytes from it, and grows
// through it; each gives its bytes back when it goes, on whatever thread. A value that would take the
// meter past its limit is not made: EOutOfMemory ("Out of memory") instead.
//
//     rtl::OwnedVariantMeter meter = rtl::MakeVariantMeter(std::uint64_t(256) << 20);
//     rtl::ScopedVariantMeter metered(*meter);

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace rtl {

class VariantMeter;

struct VariantMeterRelease {
    void operator()(VariantMeter* meter) const noexcept;
};
using OwnedVariantMeter = std::unique_ptr<VariantMeter, VariantMeterRelease>;

// A meter for limit bytes, held by the caller; it goes once the caller lets it go and every value made
// under it has gone.
OwnedVariantMeter MakeVariantMeter(std::uint64_t limit);

class VariantMeter {
public:
    VariantMeter(const VariantMeter&) = delete;
    VariantMeter& operator=(const VariantMeter&) = delete;

    // Bytes held now by the values made under the meter.
    std::uint64_t Used() const { return state_.load(std::memory_order_relaxed) & ~OwnedBit; }
    std::uint64_t Limit() const { return limit_; }

    // The calling thread's meter, or null.
    static VariantMeter* Current() { return current_; }

    // A value of that many bytes is made, or one made grows by them: EOutOfMemory, and nothing taken,
    // past the limit.
    void Take(std::size_t bytes);
    // A value gives back that many of its bytes, or all of them as it goes.
    void Give(std::size_t bytes) noexcept;

private:
    friend class ScopedVariantMeter;
    friend struct VariantMeterRelease;
    friend OwnedVariantMeter MakeVariantMeter(std::uint64_t limit);

    explicit VariantMeter(std::uint64_t limit) : limit_(limit) {}
    // The owner is done with the meter.
    void Release() noexcept;

    // The bytes used, and the owner's bit while the owner holds the meter: once both are gone, so is
    // the meter, whichever goes last.
    static constexpr std::uint64_t OwnedBit = std::uint64_t(1) << 63;
    const std::uint64_t limit_;
    std::atomic<std::uint64_t> state_{OwnedBit};

    static thread_local VariantMeter* current_;
};

// Makes meter the calling thread's meter for the guard's life; the one before comes back after it.
class ScopedVariantMeter {
public:
    explicit ScopedVariantMeter(VariantMeter& meter) : previous_(VariantMeter::current_)
    {
        VariantMeter::current_ = &meter;
    }
    ~ScopedVariantMeter() { VariantMeter::current_ = previous_; }
    ScopedVariantMeter(const ScopedVariantMeter&) = delete;
    ScopedVariantMeter& operator=(const ScopedVariantMeter&) = delete;

private:
    VariantMeter* previous_;
};

}  // namespace rtl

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

    // Bytes held now by the values made under the meter, and kept at hand by the threads it is the
    // meter of (at most CreditChunk twice each).
    std::uint64_t Used() const { return state_.load(std::memory_order_relaxed) & ~OwnedBit; }
    std::uint64_t Limit() const { return limit_; }

    // The calling thread's meter, or null.
    static VariantMeter* Current();

    // A value of that many bytes is made, or one made grows by them: EOutOfMemory, and nothing taken,
    // past the limit.
    void Take(std::size_t bytes);
    // A value gives back that many of its bytes, or all of them as it goes.
    void Give(std::size_t bytes) noexcept;

    // A thread takes bytes from the shared count a chunk at a time, and gives them back so: the values
    // it makes and lets go in turn do not touch the count each time.
    static constexpr std::size_t CreditChunk = 64 * 1024;

private:
    friend class ScopedVariantMeter;
    friend struct VariantMeterRelease;
    friend OwnedVariantMeter MakeVariantMeter(std::uint64_t limit);

    explicit VariantMeter(std::uint64_t limit) : limit_(limit) {}
    // The owner is done with the meter.
    void Release() noexcept;
    // The shared count: false, and nothing taken, past the limit.
    bool TakeShared(std::size_t bytes) noexcept;
    void GiveShared(std::size_t bytes) noexcept;

    // The bytes used, and the owner's bit while the owner holds the meter: once both are gone, so is
    // the meter, whichever goes last.
    static constexpr std::uint64_t OwnedBit = std::uint64_t(1) << 63;
    const std::uint64_t limit_;
    std::atomic<std::uint64_t> state_{OwnedBit};
};

// Makes meter the calling thread's meter for the guard's life; the one before comes back after it.
// The owner keeps the meter for at least as long.
class ScopedVariantMeter {
public:
    explicit ScopedVariantMeter(VariantMeter& meter) : meter_(meter), previous_(current_) { current_ = this; }
    ~ScopedVariantMeter();
    ScopedVariantMeter(const ScopedVariantMeter&) = delete;
    ScopedVariantMeter& operator=(const ScopedVariantMeter&) = delete;

private:
    friend class VariantMeter;

    VariantMeter& meter_;
    // Bytes taken from the meter and not yet used by a value.
    std::size_t credit_ = 0;
    ScopedVariantMeter* previous_;

    static thread_local ScopedVariantMeter* current_;
};

}  // namespace rtl

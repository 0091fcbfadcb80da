/*
 * Counts the bytes values hold against a limit, in one atomic word that also carries the owner's
 * bit. A thread whose current scope uses the meter works from that scope's private credit and
 * touches the shared word only in chunks; other threads go to it directly. Whoever brings the word
 * to zero, the last value or the owner, deletes the meter.
 */
#include "platform/rtl/VariantMeter.h"

#include "platform/rtl/Exceptions.h"

namespace rtl {

thread_local ScopedVariantMeter* ScopedVariantMeter::current_ = nullptr;

OwnedVariantMeter MakeVariantMeter(std::uint64_t limit)
{
    return OwnedVariantMeter(new VariantMeter(limit));
}

void VariantMeterRelease::operator()(VariantMeter* meter) const noexcept
{
    meter->Release();
}

ScopedVariantMeter::~ScopedVariantMeter()
{
    // The credit goes straight to the shared count, since Give would now look at the previous
    // scope.
    current_ = previous_;
    if (credit_ > 0)
        meter_.GiveShared(credit_);
}

VariantMeter* VariantMeter::Current()
{
    return ScopedVariantMeter::current_ ? &ScopedVariantMeter::current_->meter_ : nullptr;
}

void VariantMeter::Take(std::size_t bytes)
{
    ScopedVariantMeter* scope = ScopedVariantMeter::current_;
    if (!scope || &scope->meter_ != this) {
        if (!TakeShared(bytes))
            throw EOutOfMemory("Out of memory");
        return;
    }
    if (bytes <= scope->credit_) {
        scope->credit_ -= bytes;
        return;
    }
    // What is missing and a chunk at hand, or near the limit what is missing alone.
    const std::size_t missing = bytes - scope->credit_;
    // With 40 bytes of credit, taking 100 leaves 60 missing: 65596 are taken and 65536 stay as
    // credit. A failure leaves the credit untouched.
    if (TakeShared(missing + CreditChunk))
        scope->credit_ = CreditChunk;
    else if (TakeShared(missing))
        scope->credit_ = 0;
    else
        throw EOutOfMemory("Out of memory");
}

void VariantMeter::Give(std::size_t bytes) noexcept
{
    ScopedVariantMeter* scope = ScopedVariantMeter::current_;
    if (!scope || &scope->meter_ != this) {
        GiveShared(bytes);
        return;
    }
    scope->credit_ += bytes;
    // The gap between one and two chunks keeps alternating takes and gives off the shared count: a
    // credit of 131100 returns 65564 and keeps 65536.
    if (scope->credit_ > 2 * CreditChunk) {
        GiveShared(scope->credit_ - CreditChunk);
        scope->credit_ = CreditChunk;
    }
}

bool VariantMeter::TakeShared(std::size_t bytes) noexcept
{
    const std::uint64_t before = state_.fetch_add(bytes, std::memory_order_relaxed);
    if ((before & ~OwnedBit) + bytes <= limit_)
        return true;
    // Given back at once: the owner, running the thread that takes, still holds the meter.
    state_.fetch_sub(bytes, std::memory_order_relaxed);
    return false;
}

void VariantMeter::GiveShared(std::size_t bytes) noexcept
{
    // Equality means the owner's bit is already clear and these were the last bytes.
    if (state_.fetch_sub(bytes, std::memory_order_acq_rel) == bytes)
        delete this;
}

void VariantMeter::Release() noexcept
{
    if (state_.fetch_sub(OwnedBit, std::memory_order_acq_rel) == OwnedBit)
        delete this;
}

}  // namespace rtl

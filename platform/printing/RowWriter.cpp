/*
 * Writes bands of page rows to a PrintJob on a thread of its own while the caller prepares the
 * next band. Write and Wait queue and wait under one mutex, and a failure of the thread is
 * rethrown in them.
 */
#include "platform/printing/detail/RowWriter.h"

#include <system_error>
#include <utility>

namespace win::detail {

RowWriter::RowWriter(PrintJob& job) : job_(job)
{
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        throw EPrintError("The page cannot be printed: no thread can be started to write it", ERROR_NOT_ENOUGH_MEMORY);
    }
}

// Bands still queued are written before the thread ends, unless one has failed.
RowWriter::~RowWriter()
{
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void RowWriter::WaitUntil(std::unique_lock<std::mutex>& lock, std::size_t left, std::size_t before)
{
    changed_.wait(lock, [this, left] { return bands_.size() <= left || failure_; });
    // A band handed on later may fail before this call sees it: its failure is the next call's.
    if (failure_ && failed_ < before) {
        std::rethrow_exception(failure_);
    }
}

void RowWriter::Write(const std::uint8_t* rows, int count)
{
    std::unique_lock lock(mutex_);
    const std::size_t band = handed_++;
    bands_.push_back(Band{rows, count});
    changed_.notify_all();
    // Returns with at most this band unfinished. Its rows are not copied, so they must stay
    // unchanged until the next Write or Wait returns.
    WaitUntil(lock, 1, band);
}

void RowWriter::Wait()
{
    std::unique_lock lock(mutex_);
    WaitUntil(lock, 0, handed_);
}

void RowWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || (!bands_.empty() && !failure_); });
        if (bands_.empty() || failure_) {
            return;
        }
        // The band stays queued while it is written unlocked, so waiters still count it.
        const Band band = bands_.front();
        lock.unlock();
        std::exception_ptr failure;
        try {
            job_.WriteRows(band.rows, band.count);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        bands_.pop_front();
        if (failure) {
            failure_ = failure;
            failed_ = taken_;
        }
        ++taken_;
        changed_.notify_all();
    }
}

}  // namespace win::detail

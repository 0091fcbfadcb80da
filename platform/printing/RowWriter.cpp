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

RowWriter::~RowWriter()
{
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void RowWriter::WaitIdle(std::unique_lock<std::mutex>& lock)
{
    changed_.wait(lock, [this] { return !busy_; });
    if (failure_) {
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void RowWriter::Write(const std::uint8_t* rows, int count)
{
    {
        std::unique_lock lock(mutex_);
        WaitIdle(lock);
        rows_ = rows;
        count_ = count;
        busy_ = true;
    }
    changed_.notify_all();
}

void RowWriter::Wait()
{
    std::unique_lock lock(mutex_);
    WaitIdle(lock);
}

void RowWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || closing_; });
        if (!busy_) {
            return;
        }
        lock.unlock();
        std::exception_ptr failure;
        try {
            job_.WriteRows(rows_, count_);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace win::detail

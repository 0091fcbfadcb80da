#pragma once
// A page's rows handed to its job on a thread of its own, a band at a time, so that the next band is drawn
// while the job encodes and writes this one: deflating a page image costs more than drawing it, and the two
// together were the page's time. The job is called from that thread only, in the order the bands came;
// what it raises comes back from the next call here, and no band is handed on after it.

#include "platform/printing/PrintBackend.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

namespace win::detail {

class RowWriter {
public:
    // EPrintError (ERROR_NOT_ENOUGH_MEMORY) when no thread can be started.
    explicit RowWriter(PrintJob& job);
    // Waits until the job is done with the band in hand; what it raised then is dropped (the page is
    // being abandoned).
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Waits until the job has taken the band before (raising what it raised), then hands it count rows at
    // rows, which stay as they are until the next call.
    void Write(const std::uint8_t* rows, int count);
    // Waits until the job has taken every band, raising what it raised.
    void Wait();

private:
    void Run();
    void WaitIdle(std::unique_lock<std::mutex>& lock);

    PrintJob& job_;
    std::mutex mutex_;
    std::condition_variable changed_;
    const std::uint8_t* rows_ = nullptr;
    int count_ = 0;
    bool busy_ = false;  // a band is in hand
    bool closing_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // started last, once the rest is set
};

}  // namespace win::detail

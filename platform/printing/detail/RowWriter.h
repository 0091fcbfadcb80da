#pragma once
// A page's rows handed to its job on a thread of its own, a band at a time, so that the next band is drawn
// while the job encodes and writes this one: deflating a page image costs more than drawing it, and the two
// together were the page's time. A band drawn waits in line for the job, which goes on to it as soon as it
// is done with the one before, without waiting for the drawing thread to be woken and scheduled (on a busy
// machine that wait took as long as drawing). The job is called from that thread only, in the order the
// bands came; what it raises comes back from every later call here, and no band reaches it after that.

#include "platform/printing/PrintBackend.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace win::detail {

class RowWriter {
public:
    // EPrintError (ERROR_NOT_ENOUGH_MEMORY) when no thread can be started.
    explicit RowWriter(PrintJob& job);
    // Waits until the job is done with the bands handed on; what it raised then is dropped (the page is
    // being abandoned).
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Hands the job count rows at rows, then waits until it has taken the band before (raising what it
    // raised). The rows stay as they are until the next call returns.
    void Write(const std::uint8_t* rows, int count);
    // Waits until the job has taken every band, raising what it raised.
    void Wait();

private:
    struct Band {
        const std::uint8_t* rows;
        int count;
    };

    void Run();
    // Waits until at most `left` bands handed on are not yet taken, or the job has failed; raises the
    // failure of a band numbered below `before`.
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::size_t left, std::size_t before);

    PrintJob& job_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Band> bands_;  // handed on and not yet taken, the first in the job's hands
    std::size_t handed_ = 0;  // bands handed on so far, numbered from 0
    std::size_t taken_ = 0;   // bands the job is done with
    std::size_t failed_ = 0;  // the band that failed, when failure_ is set
    bool closing_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // started last, once the rest is set
};

}  // namespace win::detail

#include "platform/rtl/Rtl.h"

#include "platform/rtl/Automation.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/Threads.h"

namespace rtl {

void initialize()
{
    InitializeThreads();
    // Each start of the program draws the same sequence until something seeds it.
    SetRandSeed(0);
}

void finalize()
{
    detail::ForgetAutomationClasses();
}

}  // namespace rtl

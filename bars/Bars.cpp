#include "bars/Bars.h"

#include "bars/uxBarHooks.h"
#include "bars/uxBarRoutines.h"
#include "bars/uxBarUnit.h"

namespace bars {

void initialize()
{
    detail::InitializeBarUnit();
    uxBarPlayMenuSound(msNone);
}

void finalize()
{
    detail::FinalizeBarHooks();
    detail::FinalizeBarUnit();
}

}  // namespace bars

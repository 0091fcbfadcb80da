#include "bars/Bars.h"

#include "bars/uxBarHooks.h"
#include "bars/uxBarPainter.h"
#include "bars/uxBarRoutines.h"
#include "bars/uxBarUnit.h"

namespace bars {

void initialize()
{
    detail::InitializeBarUnit();
    detail::InitializeBarPainters();
    uxBarPlayMenuSound(msNone);
}

void finalize()
{
    detail::FinalizeBarHooks();
    detail::FinalizeBarUnit();
    detail::FinalizeBarPainters();
}

}  // namespace bars

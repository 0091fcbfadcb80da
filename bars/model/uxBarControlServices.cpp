/*
 * Holds the single services pointer the model calls through, set before first use.
 */
#include "bars/model/uxBarControlServices.h"

#include "platform/rtl/Exceptions.h"

namespace bars {
namespace {

IuxBarControlServices* installed = nullptr;

}  // namespace

IuxBarControlServices& uxBarControls()
{
    if (!installed) {
        throw rtl::Exception("The bar controls have not been started");
    }
    return *installed;
}

// Replaces the earlier pointer without freeing it; passing null makes uxBarControls throw again.
void uxBarSetControlServices(IuxBarControlServices* services) { installed = services; }

}  // namespace bars

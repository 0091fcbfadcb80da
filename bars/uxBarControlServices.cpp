/*
 * Keeps the one installed implementation of the bar control interface and sends the deleters'
 * frees through it.
 */
#include "bars/uxBarControlServices.h"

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

// Takes no ownership; after a null is passed, uxBarControls throws again.
void uxBarSetControlServices(IuxBarControlServices* services) { installed = services; }

void TuxBarControlDeleter::operator()(TuxBarItemControl* itemControl) const { uxBarControls().Free(itemControl); }

void TuxBarControlDeleter::operator()(TuxBarPainter* painter) const { uxBarControls().Free(painter); }

}  // namespace bars

/*
 * Keeps the throw out of line, so the services header needs no exception include.
 */
#include "bars/model/services/uxBarControlServices.h"

#include "platform/rtl/Exceptions.h"

namespace bars::detail {

void uxBarControlsNotStarted() { throw rtl::Exception("The bar controls have not been started"); }

}  // namespace bars::detail

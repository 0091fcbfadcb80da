#pragma once
// The bar controls' side of what the bar model asks of them (uxBarControlServices.h).

#include "bars/model/uxBarControlServices.h"

namespace bars {

IuxBarControlServices& uxBarControlServiceProvider();

}  // namespace bars

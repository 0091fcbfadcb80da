/*
 * Sends each deleter overload to the Free of the service for that type, so the owner needs only a
 * forward declaration of the class. The matching service must still be installed when a non-null
 * pointer is released.
 */
#include "bars/model/services/uxBarControlPtr.h"

#include "bars/model/services/uxBarDockServices.h"
#include "bars/model/services/uxBarEditControlServices.h"
#include "bars/model/services/uxBarLinkControlServices.h"
#include "bars/model/services/uxBarPaintServices.h"

namespace bars {

void TuxBarControlDeleter::operator()(TuxBarItemControl* itemControl) const { uxBarLinkControls().Free(itemControl); }

void TuxBarControlDeleter::operator()(TuxBarPainter* painter) const { uxBarPainting().Free(painter); }

void TuxBarControlDeleter::operator()(TuxDockControl* dockControl) const { uxBarDocking().Free(dockControl); }

void TuxBarControlDeleter::operator()(TuxBarDropDownListBox* list) const { uxBarEditControls().Free(list); }

}  // namespace bars

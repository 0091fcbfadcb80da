/*
 * Frees item controls, painters, docks and combo lists through the installed services, because the
 * model knows them only by pointer; the services must outlast the last deleter call.
 */
#include "bars/model/uxBarControlPtr.h"

#include "bars/model/uxBarControlServices.h"

namespace bars {

void TuxBarControlDeleter::operator()(TuxBarItemControl* itemControl) const { uxBarControls().Free(itemControl); }

void TuxBarControlDeleter::operator()(TuxBarPainter* painter) const { uxBarControls().Free(painter); }

void TuxBarControlDeleter::operator()(TuxDockControl* dockControl) const { uxBarControls().Free(dockControl); }

void TuxBarControlDeleter::operator()(TuxBarDropDownListBox* list) const { uxBarControls().Free(list); }

}  // namespace bars

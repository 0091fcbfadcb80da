/*
 * Registers the preview pages at start-up and clears their factory at shut-down.
 */
#include "report/pages/ReportPages.h"

#include "report/model/rptCustomPreviewPages.h"
#include "report/pages/rptPreviewPages.h"

namespace report::pages {

void initialize()
{
    RegisterPreviewPages();
}

void finalize()
{
    SetPreviewPagesFactory(nullptr);
}

}  // namespace report::pages

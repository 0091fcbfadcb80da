/*
 * Starts the four parts and then the class RTTI, and ends them strictly backwards, so each part
 * shuts down while those started before it are still up.
 */
#include "report/Report.h"

#include "report/engine/ReportEngine.h"
#include "report/model/ReportModel.h"
#include "report/pages/ReportPages.h"
#include "report/preview/ReportPreview.h"
#include "report/rptClassRTTI.h"

namespace report {

void initialize()
{
    model::initialize();
    engine::initialize();
    pages::initialize();
    preview::initialize();
    detail::InitializeClassRTTI();
}

void finalize()
{
    detail::FinalizeClassRTTI();
    preview::finalize();
    pages::finalize();
    engine::finalize();
    model::finalize();
}

}  // namespace report

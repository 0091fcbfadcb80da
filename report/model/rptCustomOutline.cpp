/*
 * Describes the outline's class and finds its engine through the prepared pages at each call, so a
 * later SetEngine takes effect.
 */
#include "report/model/rptCustomOutline.h"

#include "report/model/rptCustomPreviewPages.h"

namespace report {

const classes::TClassInfo& TrptCustomOutline::StaticClass()
{
    static const classes::TClassInfo info("TrptCustomOutline", &classes::TPersistent::StaticClass());
    return info;
}

TrptCustomEngine* TrptCustomOutline::Engine() const
{
    return previewPages_.Engine();
}

}  // namespace report

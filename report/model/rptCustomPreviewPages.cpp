/*
 * Holds the store's base state and the slot for the function that makes stores; CreatePreviewPages
 * returns null until one is set.
 */
#include "report/model/rptCustomPreviewPages.h"

#include "report/model/detail/FactorySlot.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptReport.h"

namespace report {

namespace {

detail::FactorySlot<TrptPreviewPagesFactory>& PreviewPagesFactory()
{
    static detail::FactorySlot<TrptPreviewPagesFactory> slot;
    return slot;
}

}  // namespace

TrptCustomPreviewPages::TrptCustomPreviewPages(TrptReport& report) : report_(report) {}

// Defined here because deleting outline_ needs the complete TrptCustomOutline, which the header
// only declares.
TrptCustomPreviewPages::~TrptCustomPreviewPages() = default;

std::int32_t TrptCustomPreviewPages::CurrentPageNo() const
{
    // With PreviewPageNo left at 5 by a closed preview, this gives 1.
    return report_.Preview() ? PreviewPageNo : 1;
}

void TrptCustomPreviewPages::SetOutline(std::unique_ptr<TrptCustomOutline> outline)
{
    // Any outline held before is destroyed here, so pointers from Outline() end with it.
    outline_ = std::move(outline);
}

void SetPreviewPagesFactory(TrptPreviewPagesFactory factory)
{
    PreviewPagesFactory().Set(std::move(factory));
}

std::unique_ptr<TrptCustomPreviewPages> CreatePreviewPages(TrptReport& report)
{
    const TrptPreviewPagesFactory factory = PreviewPagesFactory().Get();
    return factory ? factory(report) : nullptr;
}

}  // namespace report

/*
 * Ties each bar style to the painter class that draws it, between setting up and releasing the
 * state those painters share.
 */
#include "bars/painters/BarPainters.h"

#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarSkinPainter.h"
#include "bars/painters/uxBarXPPainter.h"

namespace bars::painters {

void initialize()
{
    detail::StartSharedFlatPainter();
    detail::ResetXPPainterMetrics();
    uxBarSetStylePainterClass(TuxBarPainterStyle::Standard, TuxBarStandardPainter::Class());
    uxBarSetStylePainterClass(TuxBarPainterStyle::Enhanced, TuxBarEnhancedPainter::Class());
    uxBarSetStylePainterClass(TuxBarPainterStyle::Flat, TuxBarFlatPainter::Class());
    uxBarSetStylePainterClass(TuxBarPainterStyle::Office11, TuxBarOffice11Painter::Class());
    uxBarSetStylePainterClass(TuxBarPainterStyle::XP, TuxBarXPPainter::Class());
    detail::InitializeSkinBarPainter();
}

// Works backwards through the set-up: the skin painter, installed last, goes first, and the shared
// flat painter, started first, is freed last.
void finalize()
{
    detail::FinalizeSkinBarPainter();
    detail::EndSharedFlatPainter();
}

}  // namespace bars::painters

#include "bars/painters/BarPainters.h"

#include "bars/model/uxBarItem.h"
#include "bars/model/uxBarManager.h"
#include "bars/painters/uxBarCustomizingPainters.h"
#include "bars/painters/uxBarEnhancedPainter.h"
#include "bars/painters/uxBarFlatPainter.h"
#include "bars/painters/uxBarOffice11Painter.h"
#include "bars/painters/uxBarSkinPainter.h"
#include "bars/painters/uxBarXPPainter.h"

namespace bars::painters {
namespace {

void DrawCustomizingEntry(TuxBarItem* item, gui::TCanvas* canvas, const win::RECT& rect, bool selected)
{
    TuxBarManager* manager = item->OwningBarManager();
    PainterClassForManager(manager ? manager->GetPainterClass() : nullptr)->DrawEntry(canvas, rect, selected, item);
}

}  // namespace

TuxBarCustomizingFormPainterClass PainterClassForManager(TuxBarPainterClass painterClass)
{
    if (painterClass == TuxBarXPPainter::Class()) {
        return TuxBarCustomizingFormXPPainter::Class();
    }
    if (painterClass == TuxBarOffice11Painter::Class()) {
        return TuxBarCustomizingFormOffice11Painter::Class();
    }
    if (painterClass == TuxBarFlatPainter::Class()) {
        return TuxBarCustomizingFormFlatPainter::Class();
    }
    return TuxBarCustomizingFormStandardPainter::Class();
}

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
    uxBarSetCustomizingEntryDrawer(&DrawCustomizingEntry);
}

void finalize()
{
    uxBarSetCustomizingEntryDrawer(nullptr);
    detail::FinalizeSkinBarPainter();
    detail::EndSharedFlatPainter();
}

}  // namespace bars::painters

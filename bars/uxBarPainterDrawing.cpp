// The composite drawing every painter keeps: how an item control, a toolbar's frame, a menu's frame and
// the edit-like items are put together from the painter's small operations. Each routine calls those
// operations virtually, so a style painter changes a look by overriding the small step alone.

#include "bars/uxBarPainter.h"

#include "bars/uxBarControl.h"
#include "bars/uxBarSubMenuControl.h"

namespace bars {
namespace {

TCustomuxBarControl* BarOf(const TuxBarItemControlDrawParams& drawParams)
{
    return drawParams.OwnerControl ? drawParams.OwnerControl->ParentBarControl() : nullptr;
}

bool HasArea(const win::RECT& rect) { return rect.right > rect.left && rect.bottom > rect.top; }

}  // namespace

// Shared style rules.

int TuxBarPainter::FlatSubMenuCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const
{
    return TuxBarPainter::SubMenuCaptionIndent(drawParams) + 6;
}

void TuxBarPainter::DrawComboText(controls::TclCanvas* canvas, const win::RECT& rect, std::string_view text,
                                  bool lowered) const
{
    if (!canvas || !HasArea(rect)) {
        return;
    }
    canvas->Canvas()->FillRect(rect);
    canvas->Canvas()->TextOut(rect.left + 2, rect.top + (lowered ? 2 : 0), std::string(text));
}

int TuxBarPainter::Office11EditCaptionIndentNoGlyph(const TuxBarItemControlDrawParams& drawParams) const
{
    if (drawParams.PaintKind == ipkMenu) {
        return SubMenuCaptionIndent(drawParams);
    }
    return drawParams.OwnerControl ? drawParams.OwnerControl->GetTextIndent() : 0;
}

int TuxBarPainter::Office11ProgressCaptionIndent(const TuxBarItemControlDrawParams& drawParams) const
{
    auto* subMenu = dynamic_cast<TuxBarSubMenuControl*>(BarOf(drawParams));
    if (!subMenu || drawParams.PaintKind != ipkMenu || (drawParams.ContentParts & icpGlyph)) {
        return 0;
    }
    return SubMenuBandWidth(subMenu);
}

}  // namespace bars

// The scroll buttons of a sub-menu that cannot show all its items: a strip at the top and the bottom of
// its item area with an arrow, over the background of the item it covers.

#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarPainterHelpers.h"

#include "bars/controls/uxBarItemControl.h"
#include "bars/controls/uxBarSubMenuControl.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SystemInfo.h"

#include <algorithm>

namespace bars {
using detail::HasArea;

namespace {

// The first (top button) or last (bottom button) item the menu shows; null when there is none.
TuxBarItemLink* ScrollButtonLink(TuxBarSubMenuControl* subMenu, bool bottom)
{
    TuxBarItemLinks* links = subMenu->ItemLinks();
    const int index = bottom ? subMenu->LastVisibleIndex() : subMenu->FirstVisibleIndex();
    return links && index >= 0 && index < links->ShownLinkCount() ? links->GetShownLink(index) : nullptr;
}

}  // namespace

void TuxBarPainter::CalcScrollButtonRect(TuxBarSubMenuControl* subMenu, bool bottom, win::RECT& rect) const
{
    rect = {};
    if (!subMenu) {
        return;
    }
    rect = subMenu->ItemsRect();
    const int height = ScrollButtonHeight(subMenu);
    if (bottom) {
        rect.top = std::max(rect.top, rect.bottom - height);
    } else {
        rect.bottom = std::min(rect.bottom, rect.top + height);
    }
}

void TuxBarPainter::DrawSubMenuScrollButton(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                            bool bottom) const
{
    if (!subMenu || !canvas) {
        return;
    }
    win::RECT rect{};
    CalcScrollButtonRect(subMenu, bottom, rect);
    if (!HasArea(rect)) {
        return;
    }
    DrawScrollArrow(subMenu, canvas, bottom ? adDown : adUp, gui::clBtnText, rect);
    DrawScrollButtonExtra(subMenu, canvas, bottom);
    DrawScrollButtonSeparator(subMenu, canvas, bottom);
    FillScrollButtonBackground(subMenu, canvas, bottom);
}

void TuxBarPainter::FillScrollButtonBackground(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                               bool bottom) const
{
    TuxBarItemLink* link = subMenu && canvas ? ScrollButtonLink(subMenu, bottom) : nullptr;
    TuxBarItemControl* control = uxBarItemControlOfLink(link);
    if (!control) {
        return;
    }
    FillItemBackground(control, canvas->GetDCHandle(), link->ItemRect(), subMenu->BackgroundBrush(), false);
}

// A group that starts with the last item shown keeps its line above that item while the menu scrolls.
void TuxBarPainter::DrawScrollButtonSeparator(TuxBarSubMenuControl* subMenu, controls::TclCanvas* canvas,
                                              bool bottom) const
{
    TuxBarItemLink* link = bottom && subMenu && canvas ? ScrollButtonLink(subMenu, true) : nullptr;
    if (!link || !link->ReadBeginGroup()) {
        return;
    }
    const win::RECT item = link->ItemRect();
    const win::RECT line{item.left - 1, item.top, item.right + 1, item.top + 1};
    TuxBarItemControl* control = link->Control();
    const bool nonRecent = control && control->NonRecentItem();
    const win::HDC dc = canvas->GetDCHandle();
    win::FillRect(dc, &line, win::GetSysColorBrush(nonRecent ? win::COLOR_BTNSHADOW : win::COLOR_BTNHIGHLIGHT));
    win::ExcludeClipRect(dc, line.left, line.top, line.right, line.bottom);
}

}  // namespace bars

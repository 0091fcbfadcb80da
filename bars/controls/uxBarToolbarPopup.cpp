// A toolbar shown as a popup hanging from a rectangle of another bar control (the quick popup below a
// toolbar's mark): where it opens, the links it offers of the toolbar's that did not fit, and the mark it
// lets go of when it is hidden.

#include "bars/controls/uxBarToolbarControl.h"

#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/win/WindowPos.h"

#include <algorithm>

namespace bars {

bool TuxBarControl::OpensBesideOwner()
{
    TCustomuxBarControl* parent = ParentBarControl();
    return parent && parent->IsVerticalLayout();
}

void TuxBarControl::PopupAt(const win::RECT& ownerRect, int direction)
{
    win::SIZE size{};
    GetMinimumSize(size);
    const bool opensRight = OpensBesideOwner();
    win::POINT point{};
    if (opensRight) {
        point = {ownerRect.right, ownerRect.top};
    } else {
        point = {direction == 1 ? ownerRect.left : ownerRect.right - size.cx, ownerRect.bottom};
    }
    const win::RECT work = uxBarWorkAreaAt(point);
    if (opensRight) {
        if (point.x + size.cx > work.right) {
            point.x = ownerRect.left - size.cx;
        }
        point.y = std::clamp(point.y, work.top, std::max(work.top, work.bottom - size.cy));
    } else {
        point.x = std::clamp(point.x, work.left, std::max(work.left, work.right - size.cx));
        if (point.y + size.cy > work.bottom) {
            point.y = ownerRect.top - size.cy;
        }
    }
    HandleNeeded();
    win::SetWindowPos(Handle(), nullptr, point.x, point.y, size.cx, size.cy,
                      win::SWP_SHOWWINDOW | win::SWP_NOACTIVATE);
    SetVisible(true);
}

void TuxBarControl::FillHiddenLinks(TuxBarItemLinks* links)
{
    TuxBarItemLinks* own = ItemLinks();
    if (!own || !links) {
        return;
    }
    for (int i = 0; i < own->ShowableLinkCount(); ++i) {
        TuxBarItemLink* link = own->GetShowableLink(i);
        const win::RECT rect = link->ItemRect();
        const bool hidden = link->ShownIndex() < 0 || rect.right <= rect.left || rect.bottom <= rect.top;
        if (!hidden || !link->Item()) {
            continue;
        }
        TuxBarItemLink* copy = links->AddItemLink(link->Item());
        copy->SetOriginLink(link);
    }
}

void TuxBarControl::ResetParentMark()
{
    if (TCustomuxBarControl* parent = ParentBarControl()) {
        parent->SetMarkState(0);
    }
}

}  // namespace bars

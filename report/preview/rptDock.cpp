/*
 * Makes a panel without bevels that picks its alignment from where it is put: SetParent looks at
 * the parent panel's own parent and stacks from the top when that one is aligned left or right.
 */
#include "report/preview/rptDock.h"

#include "platform/classes/Reflection.h"

namespace report {

TrptTBPanel::TrptTBPanel(classes::TComponent* owner) : gui::TPanel(owner)
{
    SetAlign(gui::alLeft);
    SetBounds(0, 0, 8, 8);
    SetBevelOuter(gui::bvNone);
    SetBevelInner(gui::bvNone);
    SetParentBackground(false);
    SetControlStyle(ControlStyle() | gui::csOpaque);
}

const classes::TClassInfo& TrptTBPanel::StaticClass()
{
    static const classes::TClassInfo info(
        "TrptTBPanel", &gui::TPanel::StaticClass(), [](classes::TClassInfo& c) { classes::ClassBuilder<TrptTBPanel>{c}; });
    return info;
}

void TrptTBPanel::SetParent(gui::TWinControl* parent)
{
    // The base goes first, so the alignment is set with the parent in place. A parent that is no
    // panel, or null, leaves the alignment as it was.
    gui::TPanel::SetParent(parent);
    if (auto* panel = dynamic_cast<gui::TPanel*>(parent)) {
        const gui::TWinControl* outer = panel->Parent();
        const bool vertical = outer && (outer->Align() == gui::alLeft || outer->Align() == gui::alRight);
        SetAlign(vertical ? gui::alTop : gui::alLeft);
    }
}

}  // namespace report

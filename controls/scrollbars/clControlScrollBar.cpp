/*
 * Scroll bar that a control hosts as its own part. New values are collected in data_ and reach the
 * bar together when ApplyData runs. A left press hands the focus to the parent before the bar
 * handles the press itself.
 */
#include "controls/base/clControls.h"

#include "controls/clObjectLinkHolder.h"

#include "platform/gui/core/Messages.h"

namespace controls {

TclControlScrollBar::TclControlScrollBar() : TclScrollBar(nullptr)
{
    SetColor(gui::clBtnFace);
    SetControlStyle((ControlStyle() & ~gui::csFramed) | gui::csNoDesignVisible);
    SetTabStop(false);
    SetVisible(false);
}

const classes::TClassInfo& TclControlScrollBar::StaticClass()
{
    static const classes::TClassInfo info("TclControlScrollBar", &TclScrollBar::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TclControlScrollBar::ApplyData()
{
    // The range and position go first, because ApplyScrollParams enables the bar whenever the
    // position changes; SetEnabled below must have the last word.
    ApplyScrollParams(data_.Min, data_.Max, data_.Position, data_.PageSize, Visible());
    SetSmallChange(data_.SmallChange);
    SetLargeChange(data_.LargeChange);
    SetEnabled(data_.Enabled);
    if (Visible() != data_.Visible) {
        SetVisible(data_.Visible);
        Perform(gui::CM_SHOWINGCHANGED, 0, 0);
    }
}

void TclControlScrollBar::FocusParent()
{
    if (auto* control = dynamic_cast<TclControl*>(Parent())) {
        if (control->FocusOnScrollBarClick() && control->CanFocus()) {
            control->SetFocus();
        }
    } else if (Parent() && Parent()->CanFocus()) {
        Parent()->SetFocus();
    }
}

void TclControlScrollBar::Dispatch(win::TMessage& message)
{
    if (message.Msg == gui::CM_DESIGNHITTEST) {
        message.Result = 1;
        return;
    }
    TclScrollBar::Dispatch(message);
}

void TclControlScrollBar::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    // Moving the focus can run handlers that destroy this bar, so the base gets the press only
    // while the link still holds.
    const TclObjectLinkHolder alive(this);
    if (button == gui::mbLeft) {
        FocusParent();
    }
    if (alive) {
        TclScrollBar::MouseDown(button, shift, x, y);
    }
}

}  // namespace controls

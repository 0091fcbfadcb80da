// The editor base's clicks: the mouse on the editor and its buttons, double clicks, and the button
// clicks that a press and release, the default button's key or a button's accelerator make.

#include "editors/base/clEdit.h"
#include "editors/container/clContainerRoutines.h"

#include "controls/base/clControls.h"
#include "controls/clObjectLinkHolder.h"

#include "platform/wintypes/Points.h"

namespace editors {

// Button presses, releases, accelerators and the default button all end in DoButtonDown,
// DoButtonUp or DoButtonClick. Two kinds of index meet here: a position in the view info's button
// list, used for the pressed, selected and captured button, and an index in the properties'
// collection, which those three methods take. The view button's buttonIndex leads from the first
// to the second. Handlers may free the editor, so work after them depends on a link holder.
void TclCustomEdit::ClickDefaultButton()
{
    const int index = ActiveProperties()->Buttons()->DefaultIndex();
    if (index != -1) {
        DoButtonClick(index);
    }
}

bool TclCustomEdit::ClickButtonByAccelerator(char key)
{
    for (const std::unique_ptr<TclEditButtonViewInfo>& button : EditViewInfo()->buttons) {
        TclEditButton* settings = ActiveProperties()->Buttons()->Items(button->buttonIndex);
        if (settings->Visible() && gui::IsAccel(key, settings->Caption())) {
            DoButtonClick(button->buttonIndex);
            // Leaving at once keeps the loop off a button list that the click may have rebuilt or
            // freed.
            return true;
        }
    }
    return false;
}

void TclCustomEdit::ProcessButtonStateChange(const TclCustomEditViewInfo& old)
{
    const TclCustomEditViewInfo& now = *EditViewInfo();
    if (old.pressedButton == now.pressedButton && old.selectedButton == now.selectedButton) {
        return;
    }
    controls::TclObjectLinkHolder self(this);
    if (old.pressedButton != -1) {
        const int index = old.pressedButton;
        // If the old list held collection indexes 0 and 2, pressed position 1 gives 2; a position
        // past its end is passed on unchanged.
        const int collectionIndex = index < int(old.buttons.size()) ? old.buttons[index]->buttonIndex : index;
        // Worked out before DoButtonUp, whose handler may free the view info read here.
        const bool releasedOver = now.selectedButton == index || now.HotButtonIndex() == index;
        DoButtonUp(collectionIndex);
        if (self && releasedOver) {
            DoButtonClick(collectionIndex);
        }
    }
    if (self && EditViewInfo()->pressedButton != -1 && old.pressedButton == -1) {
        const int index = EditViewInfo()->pressedButton;
        DoButtonDown(EditViewInfo()->buttons[index]->buttonIndex);
    }
}

void TclCustomEdit::MouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y)
{
    controls::TclObjectLinkHolder self(this);
    if (button == gui::mbLeft && doubleClickTimer_->Enabled()) {
        // Stopped before DblClick, which can call MouseDown again and would otherwise find the
        // timer still running.
        doubleClickTimer_->SetEnabled(false);
        if (!EditViewInfo()->IsPointOnButton({x, y})) {
            DblClick();
            if (!self) {
                return;
            }
        }
    }
    TclContainer::MouseDown(button, shift, x, y);
    if (!self) {
        return;
    }
    // Runs after the inherited handling, so the states and the capture read here are those that
    // this press left behind.
    if (button == gui::mbLeft && MouseCapture()) {
        const TclCustomEditViewInfo& info = *EditViewInfo();
        for (std::size_t i = 0; i < info.buttons.size(); ++i) {
            if (info.buttons[i]->state == ebsPressedState && win::PointIn(info.buttons[i]->bounds, {x, y})) {
                capturedButton_ = int(i);
            }
        }
    }
}

void TclCustomEdit::Click()
{
    if (IsDestroying() || clickLock_ > 0 || (IsLoading() && !IsClickEnabledWhenDesigning())) {
        return;
    }
    TclContainer::Click();
}

void TclCustomEdit::DblClick()
{
    const win::POINT p = ScreenToClient(controls::clGetCursorScreenPos());
    if (!EditViewInfo()->IsPointOnButton(p)) {
        TclContainer::DblClick();
        return;
    }
    // Over a button the second press of a double click is one more press.
    controls::TclObjectLinkHolder self(this);
    // The left flag is added because the button may already be up by now, while the call has to
    // look like a left press.
    MouseDown(gui::mbLeft, clGetCurrentShiftState() | gui::TShiftState(1u << gui::ssLeft), p.x, p.y);
    if (self) {
        Click();
    }
}

}  // namespace editors

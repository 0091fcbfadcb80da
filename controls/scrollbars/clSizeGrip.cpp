/*
 * A plain control that fills its client area with the back colour of whichever painter its
 * look-and-feel has active when it paints.
 */
#include "controls/base/clControls.h"

namespace controls {

TclSizeGrip::TclSizeGrip() : TCustomControl(nullptr)
{
    SetColor(gui::clBtnFace);
    SetControlStyle(ControlStyle() | gui::csNoDesignVisible);
    lookAndFeel_ = std::make_unique<TclLookAndFeel>(this);
    lookAndFeel_->OnChanged =
        rtl::Method<void(TclLookAndFeel*, TclLookAndFeelValues)>::Of<&TclSizeGrip::LookAndFeelChanged>(this);
}

TclSizeGrip::~TclSizeGrip() = default;

const classes::TClassInfo& TclSizeGrip::StaticClass()
{
    static const classes::TClassInfo info("TclSizeGrip", &TCustomControl::StaticClass(), [](classes::TClassInfo&) {});
    return info;
}

void TclSizeGrip::Dispatch(win::TMessage& message)
{
    // Paint covers the whole client area, so the erase is reported as done (result 1) and skipped;
    // erasing first would show as flicker.
    if (message.Msg == win::WM_ERASEBKGND) {
        message.Result = 1;
        return;
    }
    TCustomControl::Dispatch(message);
}

void TclSizeGrip::Paint()
{
    Canvas()->Brush()->SetColor(lookAndFeel_->GetActivePainter()->WindowBackColor());
    Canvas()->FillRect(ClientRect());
}

}  // namespace controls

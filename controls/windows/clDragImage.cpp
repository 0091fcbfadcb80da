/*
 * Provides a translucent popup window for a dragged picture that appears without activation and
 * lets the mouse through to what lies beneath. CreateParams ties it to its popup parent or,
 * failing that, to the active form, and ShowNoActivate shows and paints it at once.
 */
#include "controls/windows/clWindows.h"

#include "platform/gui/core/Screen.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace controls {

TclCustomDragImage::TclCustomDragImage()
{
    SetBounds(0, 0, 0, 0);
    SetAlphaBlend(true);
    SetAlphaBlendValue(180);
    SetPopupMode(gui::pmExplicit);
}

TclCustomDragImage::~TclCustomDragImage() { SetPopupMode(gui::pmNone); }

const classes::TClassInfo& TclCustomDragImage::StaticClass()
{
    static const classes::TClassInfo info("TclCustomDragImage", &TclPopupWindow::StaticClass(),
                                          [](classes::TClassInfo&) {});
    return info;
}

void TclCustomDragImage::CreateParams(gui::TCreateParams& params)
{
    TclPopupWindow::CreateParams(params);
    params.windowClass.style |= win::CS_SAVEBITS;
    gui::TCustomForm* parent = PopupParent();
    if (!parent && gui::Screen()) {
        parent = gui::Screen()->ActiveCustomForm();
    }
    // The active form may be this window itself, which cannot be its own parent.
    if (parent && parent != this) {
        params.wndParent = parent->Handle();
    }
}

void TclCustomDragImage::ShowNoActivate()
{
    win::ShowWindow(Handle(), win::SW_SHOWNA);
    Update();
}

void TclCustomDragImage::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_ERASEBKGND: message.Result = 1; break;
    // Hit tests pass on to windows of the same thread below, so the picture does not hide drop
    // targets from the mouse.
    case win::WM_NCHITTEST: message.Result = win::HTTRANSPARENT; break;
    default: TclPopupWindow::Dispatch(message);
    }
}

}  // namespace controls

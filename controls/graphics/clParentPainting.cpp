/*
 * Paints what lies behind a control by having its parent, and on request the windowed siblings
 * listed before it, draw themselves into the control's canvas. The window origin is shifted so
 * that each painter works in its own coordinates while its output lands in the control's. Pushes
 * and pops of the canvas's context nest around these shifts, one pair for the parent's space and
 * one for each control painted.
 */
#include "controls/graphics/clParentPainting.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Edges.h"
#include "platform/gdi/Region.h"
#include "platform/gui/core/WinControl.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/wintypes/Messages.h"

namespace controls {

namespace {
// Moves the window origin so that what is drawn at (dx, dy) lands at (0, 0).
void MoveWindowOrigin(win::HDC dc, int dx, int dy)
{
    // The offset is subtracted from the origin, so output moves by plus (dx, dy): with dx = 10, a
    // point drawn at x = 0 comes out at x = 10.
    win::OffsetWindowOrgEx(dc, -dx, -dy, nullptr);
}

void PaintControlImage(gui::TControl* control, bool isParent, TclCanvas& canvas, win::RECT rect, win::POINT shift)
{
    canvas.PushDC();
    win::HDC dc = canvas.GetDCHandle();
    MoveWindowOrigin(dc, shift.x, shift.y);
    if (win::RectVisible(dc, &rect)) {
        const gui::TControlState state = control->ControlState();
        control->SetControlState(state | gui::csPaintCopy);
        auto* windowed = dynamic_cast<gui::TWinControl*>(control);
        // WM_PAINT on a given context covers only the client area, so a sibling's frame is drawn
        // here first. A sunken edge two pixels wide leaves inner starting at (2, 2), and the clip
        // and origin then keep the client drawing inside the frame.
        if (!isParent && windowed && windowed->HandleAllocated()) {
            const win::LONG style = win::GetWindowLong(windowed->Handle(), win::GWL_STYLE);
            const win::LONG exStyle = win::GetWindowLong(windowed->Handle(), win::GWL_EXSTYLE);
            win::RECT inner = rect;
            bool framed = true;
            if (exStyle & win::WS_EX_CLIENTEDGE)
                win::DrawEdge(dc, &inner, win::EDGE_SUNKEN, win::BF_RECT | win::BF_ADJUST);
            else if (style & win::WS_BORDER)
                win::DrawEdge(dc, &inner, 3, win::BF_RECT | win::BF_ADJUST | win::BF_MONO);
            else
                framed = false;
            if (framed) {
                win::IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
                MoveWindowOrigin(dc, inner.left, inner.top);
            }
        }
        canvas.Canvas()->Lock();
        // Both messages carry the context in wParam, so the control draws there and not in its own
        // window.
        control->Perform(win::WM_ERASEBKGND, reinterpret_cast<win::WPARAM>(dc), reinterpret_cast<win::LPARAM>(dc));
        control->Perform(win::WM_PAINT, reinterpret_cast<win::WPARAM>(dc), 0);
        canvas.Canvas()->Unlock();
        control->SetControlState(state);
    }
    canvas.PopDC();
}
}  // namespace

void clPaintParentBackground(gui::TControl* control, TclCanvas& canvas, const win::RECT& rect)
{
    // The visual-styles library is not loaded here, so the parent's own picture serves.
    clPaintParentImage(control, canvas, rect, false);
}

void clPaintParentImage(gui::TControl* control, TclCanvas& canvas, const win::RECT& rect, bool siblings)
{
    gui::TWinControl* parent = control ? control->Parent() : nullptr;
    if (!parent)
        return;
    // The rect comes in the control's coordinates: for a control at (10, 20), (0, 0, 50, 30)
    // becomes (10, 20, 60, 50) in the parent's.
    const win::RECT inParent = win::Moved(rect, control->Left(), control->Top());
    canvas.PushDC();
    MoveWindowOrigin(canvas.GetDCHandle(), -control->Left(), -control->Top());
    PaintControlImage(parent, true, canvas, inParent, win::POINT{0, 0});
    if (siblings) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            gui::TControl* child = parent->Controls(i);
            // Siblings from the control onwards are left out, as they do not lie behind it.
            if (child == control)
                break;
            if (child->Visible() && dynamic_cast<gui::TWinControl*>(child))
                PaintControlImage(child, false, canvas, win::RECT{0, 0, child->Width(), child->Height()},
                                  win::POINT{child->Left(), child->Top()});
        }
    }
    canvas.PopDC();
}

void clPaintParentBackgroundOnCanvas(gui::TControl* control, gui::TCanvas* canvas, const win::RECT& rect)
{
    TclCanvas wrapper(canvas);
    clPaintParentBackground(control, wrapper, rect);
}

void clPaintParentImageOnCanvas(gui::TControl* control, gui::TCanvas* canvas, const win::RECT& rect, bool siblings)
{
    TclCanvas wrapper(canvas);
    clPaintParentImage(control, wrapper, rect, siblings);
}

}  // namespace controls

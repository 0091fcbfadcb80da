/*
 * Implements a borderless, stay-on-top form that opens against an owner rectangle and hides again
 * when it or the application loses activation. OpenPopup drives the sequence: it takes the owner's
 * font, fits the popup around its children, computes an origin from the resulting size, moves
 * there and shows. Frame style and border space together give the side widths that layout and
 * ContentRect share, while painting uses the style alone. Activation messages are caught in
 * Dispatch, which also has the previously active window keep its caption drawn active.
 */
#include "controls/windows/clWindows.h"

#include "controls/base/clControls.h"

#include "platform/gui/core/Messages.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

#include <algorithm>

namespace controls {

namespace {

// One axis of the popup: an alignment before the owner (0) or after it (2) on the axis the popup opens
// along turns to the other side when the popup runs out of the work area where it is and the other side
// has more room. True when it turned.
bool TurnToRoomierSide(int& align, int origin, int extent, int ownerStart, int ownerEnd, int areaStart, int areaEnd)
{
    // With an owner at 700 to 720 in an area of 0 to 768, a popup 100 long placed after it would
    // end at 820; 48 are free after the owner and 700 before it, so 2 becomes 0. Equal room does
    // not count as more before, so a tie favours the side after the owner.
    const bool moreRoomBefore = areaEnd - ownerEnd < ownerStart - areaStart;
    if (align == 2 && origin + extent > areaEnd && moreRoomBefore) {
        align = 0;
        return true;
    }
    if (align == 0 && origin < areaStart && !moreRoomBefore) {
        align = 2;
        return true;
    }
    return false;
}

// One axis of the popup moved into the work area, its start edge kept in view when it is the longer.
void KeepWithinArea(int& origin, int extent, int areaStart, int areaEnd)
{
    // The end edge is handled first so that the start edge wins: a popup 900 long in an area of 0
    // to 800 is moved to -100 and then to 0.
    if (origin + extent > areaEnd) {
        origin = areaEnd - extent;
    }
    if (origin < areaStart) {
        origin = areaStart;
    }
}

}  // namespace

TclPopupWindow::TclPopupWindow() : TForm(nullptr)
{
    // Wraps the form's own canvas; as a member it is destroyed before the TForm base that it draws
    // through.
    clCanvas_ = std::make_unique<TclCanvas>(Canvas());
    SetBorderStyle(gui::bsNone);
    SetDefaultMonitor(gui::dmDesktop);
    SetFormStyle(gui::fsStayOnTop);
}

TclPopupWindow::~TclPopupWindow() = default;

const classes::TClassInfo& TclPopupWindow::StaticClass()
{
    static const classes::TClassInfo info("TclPopupWindow", &TForm::StaticClass(), [](classes::TClassInfo&) {});
    return info;
}

// Works on copies of the alignments, so a turn lasts for this opening only and the properties keep
// their values. Width and Height must be final before the call. An alignment outside 0 to 2 leaves
// that coordinate of origin as the caller passed it.
void TclPopupWindow::ComputePopupOrigin(win::POINT& origin)
{
    int horz = alignHorz_;
    int vert = alignVert_;
    const win::RECT o = OwnerScreenBounds();
    const int w = Width();
    const int h = Height();
    win::POINT anchor{};
    if (horz == 1) {
        origin.x = (o.left + o.right - w) / 2;
        anchor.x = origin.x;
    }
    if (vert == 1) {
        origin.y = (o.top + o.bottom - h) / 2;
        anchor.y = origin.y;
    }
    // For a side alignment the anchor lies on the owner's edge, not at the popup's corner, so the
    // work area is that of the monitor the owner touches. The captures are by reference, so a
    // second call after a turn sees the changed alignment.
    auto place = [&] {
        if (direction_ == 1) {
            if (horz == 0) {
                origin.x = o.left;
                anchor.x = o.left;
            } else if (horz == 2) {
                origin.x = o.right - w;
                anchor.x = o.right;
            }
            if (vert == 0) {
                origin.y = o.top - h;
                anchor.y = o.top;
            } else if (vert == 2) {
                origin.y = o.bottom;
                anchor.y = o.bottom;
            }
        } else {
            if (horz == 0) {
                origin.x = o.left - w;
                anchor.x = o.left;
            } else if (horz == 2) {
                origin.x = o.right;
                anchor.x = o.right;
            }
            if (vert == 0) {
                origin.y = o.top;
                anchor.y = o.top;
            } else if (vert == 2) {
                origin.y = o.bottom - h;
                anchor.y = o.bottom;
            }
        }
    };
    place();
    const win::RECT r = clGetWorkAreaAtPoint(anchor);
    // Only the axis the popup opens along can turn: vertical for direction 1, horizontal
    // otherwise.
    const bool turned = direction_ == 1 ? TurnToRoomierSide(vert, origin.y, h, o.top, o.bottom, r.top, r.bottom)
                                        : TurnToRoomierSide(horz, origin.x, w, o.left, o.right, r.left, r.right);
    if (turned) {
        place();
    }
    // The opening axis is clamped only when centred on it; pushing the popup back along that axis
    // otherwise would lay it over the owner.
    if (direction_ == 1 || horz == 1) {
        KeepWithinArea(origin.x, w, r.left, r.right);
    }
    if (direction_ == 0 || vert == 1) {
        KeepWithinArea(origin.y, h, r.top, r.bottom);
    }
}

void TclPopupWindow::FitToChildren()
{
    if (!adjustable_) {
        return;
    }
    int right = 0;
    int bottom = 0;
    const int count = ControlCount();
    // Extents are taken before a child is shifted, so the left and top frame widths enter the
    // total once: a 100 by 50 child at 0,0 with sides of 3 moves to 3,3 and the popup becomes 106
    // by 56.
    for (int i = 0; i < count; ++i) {
        gui::TControl* child = Controls(i);
        right = std::max(right, child->Left() + child->Width());
        bottom = std::max(bottom, child->Top() + child->Height());
        child->SetBounds(child->Left() + SideFrameWidth(0), child->Top() + SideFrameWidth(1), child->Width(),
                         child->Height());
    }
    // A popup without children keeps its size.
    if (right != 0 || bottom != 0 || count > 0) {
        SetBounds(Left(), Top(), SideFrameWidth(0) + right + SideFrameWidth(2),
                  SideFrameWidth(1) + bottom + SideFrameWidth(3));
    }
}

// The side is ignored here, so all four are equal: frame style 3 with a border space of 4 gives 6.
int TclPopupWindow::SideFrameWidth(int) { return FrameStyleWidth() + borderSpace_; }

win::RECT TclPopupWindow::ContentRect()
{
    win::RECT r = ClientRect();
    return clRectExpandSides(r, -SideFrameWidth(0), -SideFrameWidth(1), -SideFrameWidth(2), -SideFrameWidth(3));
}

// Has to agree with the pixels PaintFrame draws: one line for styles 1 and 2, two nested edges for
// style 3.
int TclPopupWindow::FrameStyleWidth()
{
    switch (frameStyle_) {
    case 1:
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

// The owner parent is held as a plain pointer and read at each opening, so it must still exist
// then or be set to null.
win::RECT TclPopupWindow::OwnerScreenBounds()
{
    if (!ownerParent_) {
        return ownerBounds_;
    }
    const win::POINT topLeft = ownerParent_->ClientToScreen({ownerBounds_.left, ownerBounds_.top});
    const win::POINT bottomRight = ownerParent_->ClientToScreen({ownerBounds_.right, ownerBounds_.bottom});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void TclPopupWindow::TakeOwnerFont()
{
    if (ownerParent_) {
        Font()->Assign(ownerParent_->Font());
    }
}

void TclPopupWindow::PaintFrame()
{
    const win::RECT r{0, 0, Width(), Height()};
    switch (frameStyle_) {
    case 1: clCanvas_->DrawFrameSides(r, frameColor_); break;
    case 2: clCanvas_->Paint3DEdge(r, false, false); break;
    case 3:
        clCanvas_->Paint3DEdge(r, false, true);
        clCanvas_->Paint3DEdge(clRectExpand(r, -1, -1), false, false);
        break;
    default: break;
    }
}

void TclPopupWindow::OpenPopup()
{
    TakeOwnerFont();
    FitToChildren();
    win::POINT origin{Left(), Top()};
    ComputePopupOrigin(origin);
    SetBounds(origin.x, origin.y, Width(), Height());
    Show();
}

void TclPopupWindow::Dispatch(win::TMessage& message)
{
    switch (message.Msg) {
    case win::WM_ACTIVATE: HandleActivate(message); break;
    case win::WM_ACTIVATEAPP: HandleActivateApp(message); break;
    // The form handles the change first, so AfterVisibleChange runs once that is done.
    case gui::CM_VISIBLECHANGED:
        TForm::Dispatch(message);
        AfterVisibleChange();
        break;
    default: TForm::Dispatch(message);
    }
}

void TclPopupWindow::HandleActivate(win::TMessage& message)
{
    TForm::Dispatch(message);
    // The low word carries the activation state; the high word tells whether the window is
    // minimised and must not enter the comparison.
    if ((message.WParam & 0xFFFF) != win::WA_INACTIVE) {
        // Keeps the owner's caption drawn active while the popup has the activation.
        previousActive_ = reinterpret_cast<win::HWND>(message.LParam);
        if (previousActive_) {
            win::SendMessage(previousActive_, win::WM_NCACTIVATE, win::TRUE, 0);
        }
    }
}

void TclPopupWindow::HandleActivateApp(win::TMessage& message)
{
    TForm::Dispatch(message);
    if (message.WParam == 0) {
        // The handle was stored at activation, and its window may have been destroyed since.
        if (previousActive_ && win::IsWindow(previousActive_)) {
            win::SendMessage(previousActive_, win::WM_NCACTIVATE, win::FALSE, 0);
        }
        ClosePopup();
    }
}

void TclPopupWindow::Deactivate()
{
    TForm::Deactivate();
    ClosePopup();
}

void TclPopupWindow::Paint()
{
    // The form paints first, so the frame ends up on top.
    TForm::Paint();
    PaintFrame();
}

}  // namespace controls

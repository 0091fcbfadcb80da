/*
 * Serves two separate kinds of dragging. In the framework's, DoStartDrag picks the drag object,
 * GetDragImages builds the picture on demand and DoEndDrag drops it. The control's own runs
 * through dragAndDropState_: ddsStarting waits for movement, OpenDragAndDrop makes it
 * ddsInProcess, TrackDragAndDrop follows the mouse and FinishDragAndDrop leads back to ddsNone.
 * Its handler object is made at first need and lives until that finish.
 */
#include "controls/base/clControls.h"

#include "platform/gui/core/Screen.h"

namespace controls {

namespace {

TclDragAndDropObject* MakeDragAndDropObject(TclControl* control) { return new TclDragAndDropObject(control); }

}  // namespace

TclDragAndDropObjectFactory TclControl::DragDropHandlerClass() { return &MakeDragAndDropObject; }

gui::TDragImageList* TclControl::DragImageListClass() { return new TclDragImageList(nullptr); }

void TclControl::BuildDragImage(gui::TDragImageList* list)
{
    const win::POINT extent = DragImageExtent();
    list->SetWidth(extent.x);
    list->SetHeight(extent.y);
    // With no extent the list stays without an image, which GetDragImages reports as null.
    if (extent.x == 0 || extent.y == 0) {
        return;
    }
    gui::TBitmap bitmap;
    bitmap.SetWidth(extent.x);
    bitmap.SetHeight(extent.y);
    TclCanvas canvas(bitmap.Canvas());
    PaintDragImage(canvas, {0, 0, extent.x, extent.y});
    list->AddMasked(&bitmap, bitmap.TransparentColor());
}

bool TclControl::DragStartAllowedAt(int x, int y)
{
    return DragMode() == gui::dmManual || InsideDragDetectArea({x, y});
}

gui::TDragControlObject* TclControl::DragControlObjectClass() { return new TclDragControlObject(this); }

TclDragAndDropObject* TclControl::ActiveDragDropHandler()
{
    if (!dragAndDropObject_) {
        dragAndDropObject_.reset(DragDropHandlerClass()(this));
    }
    return dragAndDropObject_.get();
}

void TclControl::SetDragAndDropState(TclDragAndDropState value)
{
    if (value == dragAndDropState_) {
        return;
    }
    dragAndDropState_ = value;
    // During a finish the release is left out: CloseDragAndDrop frees the mouse itself, and a drag
    // that was only starting leaves that to the caller of FinishDragAndDrop.
    if (value == ddsNone && !finishingDragAndDrop_) {
        ReleaseMouseAction();
    }
}

void TclControl::OpenDragAndDrop()
{
    ActiveDragDropHandler()->Init();
    SetMouseCapture(true);
    savedScreenCursor_ = gui::Screen()->Cursor();
    SetDragAndDropState(ddsInProcess);
}

void TclControl::TrackDragAndDrop(win::POINT point)
{
    bool accepted = false;
    ActiveDragDropHandler()->DoTrack(point, accepted);
}

void TclControl::CloseDragAndDrop(bool accepted)
{
    // The state leaves ddsInProcess first and the handler hears last, when cursor and capture are
    // already given back.
    SetDragAndDropState(ddsNone);
    gui::Screen()->SetCursor(savedScreenCursor_);
    SetMouseCapture(false);
    SetMouseCaptureObject(nullptr);
    ActiveDragDropHandler()->DoFinish(accepted);
}

void TclControl::FinishDragAndDrop(bool accepted)
{
    // A call that comes back in from the handler's DoFinish or a capture change ends here, so one
    // finish does not start another.
    if (finishingDragAndDrop_) {
        return;
    }
    finishingDragAndDrop_ = true;
    if (dragAndDropState_ == ddsInProcess) {
        CloseDragAndDrop(accepted);
    } else {
        SetDragAndDropState(ddsNone);
    }
    finishingDragAndDrop_ = false;
    dragAndDropObject_.reset();
}

gui::TDragImageList* TclControl::GetDragImages()
{
    if (!ShowsDragImage()) {
        return nullptr;
    }
    if (!dragImageList_) {
        dragImageList_.reset(DragImageListClass());
        BuildDragImage(dragImageList_.get());
    }
    return dragImageList_->Count() > 0 ? dragImageList_.get() : nullptr;
}

void TclControl::DoStartDrag(gui::TDragObject*& dragObject)
{
    // Pending paint goes out first, before a drag image can cover the control.
    Update();
    TCustomControl::DoStartDrag(dragObject);
    if (!dragObject) {
        dragObject = DragControlObjectClass();
    }
    // An object refused here is deleted whether it came from the base call or from
    // DragControlObjectClass.
    if (!KeepsDragObject(dragObject)) {
        delete dragObject;
        dragObject = nullptr;
        // However the drag was started, it does not start now.
        gui::CancelDrag();
    }
}

void TclControl::DoEndDrag(classes::TObject* target, int x, int y)
{
    TCustomControl::DoEndDrag(target, x, y);
    dragImageList_.reset();
}

void TclControl::DragOver(classes::TObject* source, int x, int y, gui::TDragState state, bool& accept)
{
    clSetCurrentDragObject(state == gui::dsDragLeave ? nullptr : gui::DragObject());
    TCustomControl::DragOver(source, x, y, state, accept);
}

}  // namespace controls

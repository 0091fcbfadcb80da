// The editor base's painting: the refresh that calculates its view info and repaints what changed, the
// view data it calculates with, and the painting of the editor or of a stored value.

#include "editors/base/clEdit.h"

#include "editors/base/clEditRepository.h"

#include "controls/base/clControls.h"

#include <memory>

namespace editors {

// Recalculates the view info and repaints. A mouse event compares the result with the state before
// it and answers false when nothing changed; other refreshes go through to the end and answer
// true.
bool TclCustomEdit::ShortRefreshContainer(win::POINT p, int button, gui::TShiftState shift, bool isMouseEvent)
{
    if (!HandleAllocated() || Creating() || (ControlState() & gui::csDestroyingHandle) || IsDestroying() ||
        !properties_) {
        return false;
    }
    // A button cannot stay captured once the window has lost the mouse.
    if (capturedButton_ != -1 && !MouseCapture()) {
        capturedButton_ = -1;
    }
    std::unique_ptr<TclContainerViewInfo> copy;
    // The copy has to be taken before Calculate, which writes the new state over the editor's own
    // view info.
    if (isMouseEvent) {
        copy = ViewInfoClass()();
        copy->AssignFrom(*EditViewInfo());
    }
    // Outside a mouse event, the point (-1, -1) means that the caller knows no position, and the
    // cursor's present one is used.
    if (p.x == -1 && p.y == -1 && !isMouseEvent) {
        const win::POINT cursor = controls::clGetCursorScreenPos();
        p = ScreenToClient(cursor);
    }
    {
        std::unique_ptr<TclCustomEditViewData> viewData = CreateViewData();
        viewData->Calculate(*ClCanvas(), {0, 0, Width(), Height()}, p, button, shift, *EditViewInfo(), isMouseEvent);
    }
    auto* old = static_cast<TclCustomEditViewInfo*>(copy.get());
    const bool changed = EditViewInfo()->Repaint(this, old);
    if (old && !changed) {
        return false;
    }
    AlignInnerControl();
    if (HandleAllocated()) {
        // Setting the region can make the system ask for the client size again. Dispatch answers
        // that itself while the flag is up.
        boundsSetting_ = true;
        SetContainerWindowRegion();
        boundsSetting_ = false;
    }
    if (old) {
        // Comes last, when the window and the inner control already match the new state.
        ProcessButtonStateChange(*old);
    }
    return true;
}

std::unique_ptr<TclCustomEditViewData> TclCustomEdit::CreateViewData()
{
    std::unique_ptr<TclCustomEditViewData> viewData =
        ActiveProperties()->CreateViewData(static_cast<TclCustomEditStyle*>(CurrentStyle()), editsInPlace_);
    // An in-place editor calculates with the content parameters stored for it, and the flag tells
    // the view data that they were given.
    if (editsInPlace_ && contentParamsStored_) {
        viewData->contentParams = contentParams_;
        viewData->contentParamsGiven = true;
    }
    // Without its inner edit the editor's answers about it are no longer to be had.
    if (!InnerEditMissing()) {
        viewData->edit = this;
    }
    if (HandleAllocated()) {
        viewData->windowHandle = Handle();
    }
    InitializeViewData(*viewData);
    return viewData;
}

void TclCustomEdit::InitializeViewData(TclCustomEditViewData& viewData)
{
    viewData.enabled = Enabled();
    viewData.focused = HasFocusState();
    // A hidden scroll bar is passed as null, so the view data sees no bar rather than one to leave
    // out.
    viewData.hScrollBar = GetHScrollBarVisible() ? HScrollBar() : nullptr;
    viewData.innerEdit = innerEdit_;
    viewData.designing = InDesignMode();
    viewData.vScrollBar = GetVScrollBarVisible() ? VScrollBar() : nullptr;
}

bool TclCustomEdit::IsDataValuePaint()
{
    IclEditDefaultValuesProvider* provider = ActiveProperties()->DefaultValuesProvider();
    // The stored value is painted when a copy of the control is asked for and the provider has a
    // data storage behind it.
    return provider && provider->HasDataStorage() && (ControlState() & gui::csPaintCopy);
}

void TclCustomEdit::Paint()
{
    if (IsDataValuePaint()) {
        PaintDataValue();
        return;
    }
    TclContainer::Paint();
}

void TclCustomEdit::PaintDataValue()
{
    // A copy is painted into another picture, where the system applies no window region.
    ClipToWindowRegion();
    // The stored value gets a view info of its own, so the live one keeps the state of the value
    // being edited.
    auto viewInfo = ViewInfoClass()();
    auto& info = static_cast<TclCustomEditViewInfo&>(*viewInfo);
    info.edit = this;
    std::unique_ptr<TclCustomEditViewData> viewData = CreateViewData();
    viewData->PrepareValueForDrawing(*ClCanvas(), dataBinding_->GetStoredValue(), info);
    // The point lies outside the bounds and no button or shift state is given, so the copy is
    // calculated as if the mouse were elsewhere.
    viewData->Calculate(*ClCanvas(), {0, 0, Width(), Height()}, {-1, -1}, 0, 0, info, false);
    info.Draw(*ClCanvas());
    // Taken out of the clip so that later painting on this canvas leaves the finished copy alone.
    ClCanvas()->ExcludeFromClip({0, 0, Width(), Height()});
}

}  // namespace editors

// The editor base's size: auto-size by what the content measures, with or without a window, the inner
// control and the other children placed inside the frame, and the frame's extent.

#include "editors/base/clEdit.h"

#include "editors/base/clGuards.h"

#include "controls/base/clControls.h"
#include "controls/graphics/clScreenCanvas.h"

#include <memory>

namespace editors {

bool TclCustomEdit::IsAutoWidth() const { return properties_ && properties_->ButtonsLook() == 2; }

void TclCustomEdit::WriteAutoSize(bool value)
{
    if (value == autoSize_ || editsInPlace_) {
        return;
    }
    autoSize_ = value;
    if (value) {
        EnsureHandle();
        AlignInnerControl();
        Refresh();
    }
}

void TclCustomEdit::FillSizeParams(TclEditSizeParams& params)
{
    params.height = -1;
    params.maxLineCount = 1;
    params.width = Width();
}

bool TclCustomEdit::CanResize(int& newWidth, int& newHeight)
{
    const bool allowed = TclContainer::CanResize(newWidth, newHeight);
    if (allowed && !IsLoading()) {
        CalculateAutoSize(newWidth, newHeight);
    }
    return allowed;
}

void TclCustomEdit::CalculateAutoSize(int& width, int& height)
{
    if (!IsAutoSizeEnabled() || !properties_) {
        return;
    }
    TclEditSizeParams params;
    FillSizeParams(params);
    std::unique_ptr<TclCustomEditViewData> viewData = CreateViewData();
    const win::SIZE size = viewData->GetEditSize(*controls::clGetScreenCanvas(), EditValue(), params);
    const gui::TAlign align = Align();
    if (IsAutoWidth() && align != gui::alTop && align != gui::alBottom && align != gui::alClient && align != gui::alCustom) {
        width = size.cx;
    }
    if (align != gui::alLeft && align != gui::alRight && align != gui::alClient && align != gui::alCustom) {
        height = size.cy;
    }
}

void TclCustomEdit::AlignInnerControl()
{
    if (!HandleAllocated()) {
        SizeWithoutWindow();
        return;
    }
    if (IsDestroying() || !properties_) {
        return;
    }
    ApplyAutoSize();
    if (InnerControl()) {
        AdjustInnerEditPosition();
    }
}

void TclCustomEdit::ApplyAutoSize()
{
    int width = Width();
    int height = Height();
    CalculateAutoSize(width, height);
    if (width != Width() || height != Height()) {
        const int left = IsRightAligned() ? Left() + Width() - width : Left();
        SetBounds(left, Top(), width, height);
    }
}

void TclCustomEdit::SizeWithoutWindow()
{
    // Unparented it measures with a font that its parent may still change; loading, the stored size
    // stands until the load ends.
    if (HandleAllocated() || !Parent() || Creating() || IsLoading() || IsDestroying() || !properties_) {
        return;
    }
    ApplyAutoSize();
}

void TclCustomEdit::StyleApplied() { SizeWithoutWindow(); }

void TclCustomEdit::AdjustInnerEditPosition()
{
    gui::TWinControl* inner = InnerControl();
    if (!inner) {
        return;
    }
    // The editor's other children share the area inside the frame with the inner control, not the whole
    // window, which each of them moved would have aligned again.
    DisableAlign();
    TclAtExit enable(this, [this] { EnableAlign(); });
    win::RECT r = EditViewInfo()->clientRect;
    inner->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    AlignControls(inner, r);
}

void TclCustomEdit::EnsureHandle()
{
    if (HandleAllocated() || autoSizing_ || IsDestroying()) {
        return;
    }
    autoSizing_ = true;
    if (controls::clCanAllocateHandle(this)) {
        HandleNeeded();
    }
    autoSizing_ = false;
}

win::RECT TclCustomEdit::FrameExtent()
{
    const TclCustomEditViewInfo& info = *EditViewInfo();
    const win::RECT inner = info.clientRect;
    const win::RECT bounds = info.bounds;
    return {inner.left - bounds.left, inner.top - bounds.top, bounds.right - inner.right, bounds.bottom - inner.bottom};
}

bool TclCustomEdit::UsesNativeStyle()
{
    return TclCustomEditViewData::IsNativeStyle(Style()->LookAndFeel());
}

}  // namespace editors

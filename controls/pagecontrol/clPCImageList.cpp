/*
 * Watches the assigned image list for changes and destruction and draws its images for the tabs.
 * These events end in BaseImagesChanged, which empties the cache before it tells the control, so
 * that a repaint it causes finds no old picture. Draw takes one of three routes: turned images
 * come from a cache with one element per image, native painting draws straight on the target
 * canvas, and the rest pass through a temporary bitmap filled with the tab background.
 */
#include "controls/pagecontrol/clPCImageList.h"

#include "controls/pagecontrol/clPC.h"
#include "controls/pagecontrol/clPCPainters.h"

#include "controls/graphics/clCanvas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <utility>

namespace pagecontrol {

TclPCImageList::TclPCImageList(TclCustomTabControl* control)
    : control_(control), changeLink_(std::make_unique<gui::TChangeLink>()),
      freeNotificator_(std::make_unique<controls::TclFreeNotificator>(nullptr))
{
    changeLink_->OnChange = classes::TNotifyEvent::Of<&TclPCImageList::BaseImagesChanged>(this);
    freeNotificator_->OnWatchedComponentFreed =
        rtl::Method<void(classes::TComponent*)>::Of<&TclPCImageList::BaseImagesFreed>(this);
}

TclPCImageList::~TclPCImageList()
{
    // The image list can outlive this object, so it must let go of the change link before the link
    // is destroyed with the members.
    if (baseImages_) {
        baseImages_->UnRegisterChanges(changeLink_.get());
        freeNotificator_->UnwatchComponent(baseImages_);
    }
}

void TclPCImageList::SetBaseImages(gui::TCustomImageList* value)
{
    if (baseImages_ == value) {
        return;
    }
    // The old list is released before the pointer is overwritten; afterwards there would be no way
    // to reach it, and its changes would still be reported here.
    if (baseImages_) {
        baseImages_->UnRegisterChanges(changeLink_.get());
        freeNotificator_->UnwatchComponent(baseImages_);
    }
    baseImages_ = value;
    if (value) {
        value->RegisterChanges(changeLink_.get());
        freeNotificator_->WatchComponent(value);
    }
    BaseImagesChanged(nullptr);
}

void TclPCImageList::BaseImagesFreed(classes::TComponent* component)
{
    // The list is already being destroyed, so the pointer is just dropped, without unregistering
    // from it.
    if (component == baseImages_) {
        baseImages_ = nullptr;
        BaseImagesChanged(nullptr);
    }
}

void TclPCImageList::BaseImagesChanged(classes::TObject*)
{
    RebuildCache();
    control_->ImageListChanged();
}

win::SIZE TclPCImageList::ImageSize() const
{
    if (!baseImages_ || baseImages_->Width() <= 0 || baseImages_->Height() <= 0) {
        return {0, 0};
    }
    return {baseImages_->Width(), baseImages_->Height()};
}

win::SIZE TclPCImageList::RotatedImageSize() const
{
    win::SIZE size = ImageSize();
    // Both rotations are quarter turns, so width and height trade places: a 16 by 24 image takes
    // up 24 by 16.
    if (rotation_ != 0) {
        std::swap(size.cx, size.cy);
    }
    return size;
}

void TclPCImageList::SetImageRotation(int value)
{
    rotation_ = value;
    // Cached bitmaps were turned for the previous rotation and cannot be reused.
    RebuildCache();
    control_->ImageListChanged();
}

void TclPCImageList::RebuildCache()
{
    // Clearing before resizing gives every element a fresh state with Valid false. The bitmaps
    // start empty, and Draw sizes and fills each one when its image is first needed.
    cache_.clear();
    const int count = baseImages_ ? baseImages_->Count() : 0;
    cache_.resize(std::size_t(count));
    for (TclPCImageListRotatedImagesElement& element : cache_) {
        element.Bitmap = std::make_unique<controls::TclBitmap>(0, 0);
    }
}

bool TclPCImageList::Native() const { return control_->Painter() && control_->Painter()->IsNativePainting(); }

void TclPCImageList::PrepareBitmap(gui::TBitmap* bitmap, gui::TColor backgroundColor)
{
    gui::TCanvas* canvas = bitmap->Canvas();
    controls::TclCanvas* source = control_->ClCanvas();
    canvas->SetFont(source->GetCanvasFont());
    canvas->SetPen(source->GetCanvasPen());
    canvas->SetBrush(source->GetCanvasBrush());
    canvas->Brush()->SetStyle(gui::bsSolid);
    canvas->Brush()->SetColor(backgroundColor);
    const win::RECT rect{0, 0, bitmap->Width(), bitmap->Height()};
    canvas->FillRect(rect);
    // The painter may lay its own background over the plain colour. It gets -1 in place of a tab
    // index, because this class is not told which tab the image belongs to.
    if (control_->Painter()) {
        control_->Painter()->FillTabTextBitmap(bitmap, rect, -1);
    }
}

void TclPCImageList::Draw(gui::TCanvas* canvas, int x, int y, bool enabled, gui::TColor backgroundColor, int index)
{
    if (!baseImages_ || baseImages_->Count() == 0) {
        throw rtl::Exception("TclPCImageList.Draw: BaseImages is not assigned");
    }
    const int count = baseImages_->Count();
    if (index < 0 || index >= count) {
        throw rtl::Exception(
            rtl::Format("TclPCImageList.Draw: Index (%d) must be between 0 and %d", {index, count - 1}));
    }
    // The index was checked against the list's present count, so the cache must have the same size
    // before it is used as a subscript.
    if (cache_.size() != std::size_t(count)) {
        RebuildCache();
    }
    const win::SIZE size = ImageSize();
    if (rotation_ != 0) {
        TclPCImageListRotatedImagesElement& element = cache_[std::size_t(index)];
        if (!element.Valid || element.BackgroundColor != backgroundColor || element.Enabled != enabled) {
            controls::TclBitmap* bitmap = element.Bitmap.get();
            // A bitmap filled earlier was left turned, so it goes back to the unturned size before
            // the image is drawn into it again, for example from 24 by 16 to 16 by 24.
            bitmap->SetSize(size.cx, size.cy);
            PrepareBitmap(bitmap, backgroundColor);
            baseImages_->Draw(bitmap->Canvas(), 0, 0, index, enabled);
            controls::TclCanvas::RotateFlipBitmap(bitmap, rotation_, false);
            element.BackgroundColor = backgroundColor;
            element.Enabled = enabled;
            element.Valid = true;
        }
        canvas->Draw(x, y, element.Bitmap.get());
        return;
    }
    if (Native()) {
        baseImages_->Draw(canvas, x, y, index, enabled);
        return;
    }
    controls::TclBitmap bitmap(size.cx, size.cy);
    PrepareBitmap(&bitmap, backgroundColor);
    baseImages_->Draw(bitmap.Canvas(), 0, 0, index, enabled);
    canvas->Draw(x, y, &bitmap);
}

}  // namespace pagecontrol

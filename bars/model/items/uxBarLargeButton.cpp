/*
 * Keeps a button's ImageIndex in step with its LargeImageIndex and reports changes of size and hot
 * image. While SyncImageIndex is set, a new large index is copied to ImageIndex; setting
 * ImageIndex directly ends the tie. Loading differs because the properties arrive one by one:
 * three flags record which were read, so that stored values decide the tie, and Loaded clears
 * them. synchronizing_ marks the class's own copying, so that a copied index is not taken for one
 * set from outside.
 */
#include "bars/model/items/uxBarLargeButton.h"

#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/services/uxBarToolbarControlServices.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"

namespace bars {

TuxBarLargeButton::TuxBarLargeButton(classes::TComponent* owner)
    : TuxBarButton(owner),
      hotGlyph_(uxBarCreateNotifyingBitmap(classes::TNotifyEvent::Of<&TuxBarLargeButton::HotGlyphChange>(this)))
{
}

const classes::TClassInfo& TuxBarLargeButton::StaticClass()
{
    using T = TuxBarLargeButton;
    static const classes::TClassInfo info("TuxBarLargeButton", &TuxBarButton::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("AutoGrayScale", &T::AutoGrayScale, &T::SetAutoGrayScale)
            .Default(1)
            .Property("GlyphLayout", GlyphLayoutType(), &T::GlyphLayout, &T::SetGlyphLayout)
            .Default(glTop)
            .Property("Height", &T::Height, &T::SetHeight)
            .Default(0)
            .Property("HotGlyph", &T::HotGlyph, &T::SetHotGlyph)
            .Property("HotImageIndex", &T::HotImageIndex, &T::SetHotImageIndex)
            .Default(-1)
            .Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex)
            .Default(-1)
            .Stored(&T::NeverStored)
            .Property("ShowCaption", &T::ShowCaption, &T::SetShowCaption)
            .Default(1)
            .Property("SyncImageIndex", &T::SyncImageIndex, &T::SetSyncImageIndex)
            .Default(1)
            .Property("Width", &T::Width, &T::SetItemWidth)
            .Default(0);
    });
    return info;
}

int TuxBarLargeButton::ImageKind() const { return TuxBarButton::ImageKind() & ~0x20; }

bool TuxBarLargeButton::CanSelect(TuxBarItemLink* link) const
{
    if (link && !ShowCaption() && uxBarToolbarControls().AsToolbarControl(link->GetBarControl())) {
        return false;
    }
    return TuxBarButton::CanSelect(link);
}

void TuxBarLargeButton::SizeChanged() { ApplyStateChange(bckAll); }

void TuxBarLargeButton::WidthChanged() { SizeChanged(); }

void TuxBarLargeButton::SetAutoGrayScale(bool value)
{
    if (autoGrayScale_ != value) {
        autoGrayScale_ = value;
        RefreshLinkControls();
    }
}

void TuxBarLargeButton::SetHeight(int value)
{
    if (value >= 0 && value != height_) {
        height_ = value;
        SizeChanged();
    }
}

void TuxBarLargeButton::SetHotGlyph(gui::TBitmap* value) { hotGlyph_->Assign(value); }

void TuxBarLargeButton::HotGlyphChange(classes::TObject*) { HotImageChanged(); }

void TuxBarLargeButton::SetHotImageIndex(int value)
{
    if (hotImageIndex_ != value) {
        hotImageIndex_ = value;
        HotImageChanged();
    }
}

void TuxBarLargeButton::WriteImageIndex(int value)
{
    if (IsLoading() && !synchronizing_) {
        imageIndexSetWhileLoading_ = true;
    }
    TuxBarButton::WriteImageIndex(value);
    if (synchronizing_) {
        return;
    }
    // While loading, a lone ImageIndex also supplies the large one: reading 3 with LargeImageIndex
    // still at -1 makes both 3 and leaves the tie as it was. A large index explicitly read as -1
    // is kept when the tie is off. In other cases an ImageIndex of its own ends the tie, unless
    // SyncImageIndex itself was read.
    if (IsLoading() && LargeImageIndex() == -1 && (syncImageIndex_ || !largeImageIndexSetWhileLoading_)) {
        const FlagHold guard(synchronizing_);
        TuxBarButton::WriteLargeImageIndex(ImageIndex());
    } else if (!syncSetWhileLoading_) {
        syncImageIndex_ = false;
    }
}

void TuxBarLargeButton::WriteLargeImageIndex(int value)
{
    if (IsLoading() && !synchronizing_) {
        largeImageIndexSetWhileLoading_ = true;
    }
    TuxBarButton::WriteLargeImageIndex(value);
}

void TuxBarLargeButton::LargeImageChanged()
{
    if (!synchronizing_ && syncImageIndex_) {
        // An ImageIndex already read is not overwritten; the two values decide the tie instead. 3
        // followed by a large 7 turns it off, 3 followed by 3 keeps it.
        if (IsLoading() && imageIndexSetWhileLoading_) {
            syncImageIndex_ = LargeImageIndex() == ImageIndex();
        } else {
            const FlagHold guard(synchronizing_);
            TuxBarButton::WriteImageIndex(LargeImageIndex());
        }
    }
    TuxBarButton::LargeImageChanged();
}

void TuxBarLargeButton::SetSyncImageIndex(bool value)
{
    // Noted before the equality check, so that reading the value already held still counts as an
    // explicit choice.
    if (IsLoading()) {
        syncSetWhileLoading_ = true;
    }
    if (syncImageIndex_ == value) {
        return;
    }
    syncImageIndex_ = value;
    if (value) {
        LargeImageChanged();
    }
}

void TuxBarLargeButton::DefineProperties(classes::TFiler& filer)
{
    TuxBarButton::DefineProperties(filer);
    // The published ImageIndex is never stored, so this entry writes it under the same name, and
    // only while the tie is off. A tied index is derived again from LargeImageIndex.
    filer.DefineProperty(
        "ImageIndex", [this](classes::TReader& reader) { SetImageIndex(reader.ReadInteger()); },
        [this](classes::TWriter& writer) { writer.WriteInteger(ImageIndex()); }, !syncImageIndex_);
}

void TuxBarLargeButton::Loaded()
{
    TuxBarButton::Loaded();
    // Left set, syncSetWhileLoading_ would keep later changes of ImageIndex from ending the tie.
    imageIndexSetWhileLoading_ = false;
    largeImageIndexSetWhileLoading_ = false;
    syncSetWhileLoading_ = false;
}

}  // namespace bars

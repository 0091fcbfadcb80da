/*
 * Implements a bar button with a larger picture: an item that stores the pictures, size and
 * caption setting, and a control that measures and draws one link of it. The item can keep its
 * small image index equal to the large one, and three flags set while it loads let the stored
 * values arrive in varying order without one undoing another. Item changes reach the controls
 * through change notifications. The control then picks between hot and large pictures by its
 * highlight state, and in menus it falls back on the plain button's content and view size.
 */
#include "bars/controls/uxBarButtonControls.h"

#include "bars/controls/uxBarControl.h"
#include "bars/controls/uxBarPainter.h"
#include "bars/controls/uxBarToolbarControl.h"
#include "bars/model/uxBarFlagHold.h"
#include "bars/model/links/uxBarItemLinks.h"
#include "bars/model/manager/uxBarManager.h"
#include "bars/model/uxBarRoutines.h"

#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/ImageList.h"

namespace bars {

namespace {

bool HasPicture(const gui::TBitmap* bitmap) { return bitmap && !bitmap->Empty(); }

// The index must lie inside the list: with three images 0 to 2 pass, while -1, 3 or a null list
// give false.
bool ListHas(const gui::TCustomImageList* images, int index) { return images && index >= 0 && index < images->Count(); }

}  // namespace

// The item.

TuxBarLargeButton::TuxBarLargeButton(classes::TComponent* owner)
    : TuxBarButton(owner),
      hotGlyph_(uxBarCreateNotifyingBitmap(classes::TNotifyEvent::Of<&TuxBarLargeButton::HotGlyphChange>(this)))
{
}

const classes::TClassInfo& TuxBarLargeButton::StaticClass()
{
    using T = TuxBarLargeButton;
    // Built once, on the first call; asking for the parent's StaticClass in the initializer makes
    // sure the parent is described first. ImageIndex gets its own storage rule here because
    // DefineProperties writes it by hand.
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
    // On such a bar a button without its caption cannot be selected. A null link skips this test
    // and leaves the answer to the base class.
    if (link && !ShowCaption() && dynamic_cast<TuxBarControl*>(link->GetBarControl())) {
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
    // Negative heights are ignored. Zero is a valid value and means that CalcHorizontalHeight
    // leaves the height to the base calculation.
    if (value >= 0 && value != height_) {
        height_ = value;
        SizeChanged();
    }
}

// Copies the picture into the bitmap the button created for itself, so the notify event given in
// the constructor stays attached and HotGlyphChange can report the change.
void TuxBarLargeButton::SetHotGlyph(gui::TBitmap* value) { hotGlyph_->Assign(value); }

void TuxBarLargeButton::HotGlyphChange(classes::TObject*) { HotImageChanged(); }

void TuxBarLargeButton::SetHotImageIndex(int value)
{
    if (hotImageIndex_ != value) {
        hotImageIndex_ = value;
        HotImageChanged();
    }
}

// Setting the small index at run time ends the sync with the large one. While loading it may
// instead supply the large index, so an item stored with only ImageIndex 5 gets 5 for both.
void TuxBarLargeButton::WriteImageIndex(int value)
{
    if (IsLoading() && !synchronizing_) {
        imageIndexSetWhileLoading_ = true;
    }
    TuxBarButton::WriteImageIndex(value);
    if (synchronizing_) {
        return;
    }
    // A large index of -1 is filled in only if the sync is on or no large index was written during
    // loading; otherwise the -1 was given on purpose and stays.
    if (IsLoading() && LargeImageIndex() == -1 && (syncImageIndex_ || !largeImageIndexSetWhileLoading_)) {
        // The flag keeps a LargeImageChanged that runs during this write from copying the index
        // back.
        const FlagHold guard(synchronizing_);
        TuxBarButton::WriteLargeImageIndex(ImageIndex());
    } else if (!syncSetWhileLoading_) {
        // Reached only if SyncImageIndex was not itself set during loading; a setting that was
        // read in wins over what the indexes suggest.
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

// Carries the large index over to the small one while the sync is on. When ImageIndex was already
// set during loading, the two are compared instead: 5 and 7 turn the sync off and both values
// survive, 7 and 7 leave it on.
void TuxBarLargeButton::LargeImageChanged()
{
    if (!synchronizing_ && syncImageIndex_) {
        if (IsLoading() && imageIndexSetWhileLoading_) {
            syncImageIndex_ = LargeImageIndex() == ImageIndex();
        } else {
            const FlagHold guard(synchronizing_);
            // Calls the base version directly, because this class's WriteImageIndex is where a new
            // small index switches the sync off.
            TuxBarButton::WriteImageIndex(LargeImageIndex());
        }
    }
    TuxBarButton::LargeImageChanged();
}

void TuxBarLargeButton::SetSyncImageIndex(bool value)
{
    // Noted before the equality test, so even a value equal to the current one counts as set and
    // later index writes during loading leave it alone.
    if (IsLoading()) {
        syncSetWhileLoading_ = true;
    }
    if (syncImageIndex_ == value) {
        return;
    }
    syncImageIndex_ = value;
    if (value) {
        // Turning the sync on makes the small index follow at once, by the same path as a change
        // of the large one.
        LargeImageChanged();
    }
}

void TuxBarLargeButton::DefineProperties(classes::TFiler& filer)
{
    TuxBarButton::DefineProperties(filer);
    // The small index is written only while the sync is off; with it on, the large index is enough
    // to restore both. Reading goes through SetImageIndex, whatever the sync is at that time.
    filer.DefineProperty(
        "ImageIndex", [this](classes::TReader& reader) { SetImageIndex(reader.ReadInteger()); },
        [this](classes::TWriter& writer) { writer.WriteInteger(ImageIndex()); }, !syncImageIndex_);
}

void TuxBarLargeButton::Loaded()
{
    TuxBarButton::Loaded();
    // Cleared after the base class has finished, so index changes it makes still see how the
    // values arrived. From here on a new ImageIndex can end the sync again.
    imageIndexSetWhileLoading_ = false;
    largeImageIndexSetWhileLoading_ = false;
    syncSetWhileLoading_ = false;
}

// The control.

const classes::TClassInfo& TuxBarLargeButtonControl::StaticClass()
{
    static const classes::TClassInfo info("TuxBarLargeButtonControl", &TuxBarButtonControl::StaticClass());
    return info;
}

int TuxBarLargeButtonControl::GetArrowWidth()
{
    if (OnToolbar()) {
        return GetPainter()->LargeArrowPartWidth(GetBarManager());
    }
    return TuxBarButtonControl::GetArrowWidth();
}

void TuxBarLargeButtonControl::LargeGlyphChanged()
{
    if (GetViewSize() != ivsLarge) {
        return;
    }
    TuxBarLargeButton* button = LargeButton();
    // Only when both sides are fixed can a new picture leave the layout alone, so a repaint will
    // do. With Width 60 and Height 0 the height is still calculated, and the bar is rebuilt.
    const bool fixedSize = button && button->Width() != 0 && button->Height() != 0;
    if (fixedSize || GetPaintKind() == ipkMenu) {
        Invalidate();
    } else {
        ParentBarControl()->RebuildBar(false);
    }
}

// Finds the picture for the large view; other view sizes go to the base class. On success either
// glyph is set, or images together with a valid imageIndex. A bitmap goes before an image list
// within the hot and the large pictures alike.
bool TuxBarLargeButtonControl::GetGlyphSource(ItemViewSize viewSize, int& imageIndex, gui::TCustomImageList*& images,
                                              gui::TBitmap*& glyph)
{
    if (viewSize != ivsLarge) {
        return TuxBarButtonControl::GetGlyphSource(viewSize, imageIndex, images, glyph);
    }
    glyph = nullptr;
    images = nullptr;
    imageIndex = -1;
    TuxBarLargeButton* button = LargeButton();
    if (!button) {
        return false;
    }
    auto hot = [&] {
        if (HasPicture(button->HotGlyph())) {
            glyph = button->HotGlyph();
            return true;
        }
        if (ListHas(GetHotImages(), button->HotImageIndex())) {
            images = GetHotImages();
            imageIndex = button->HotImageIndex();
            return true;
        }
        return false;
    };
    auto large = [&] {
        if (HasPicture(button->LargeGlyph())) {
            glyph = button->LargeGlyph();
            return true;
        }
        if (ListHas(GetLargeImages(), button->LargeImageIndex())) {
            images = GetLargeImages();
            imageIndex = button->LargeImageIndex();
            return true;
        }
        return false;
    };
    const bool drawingHot = IsHighlighted() && IsEnabled();
    // A highlighted, enabled control tries the hot picture first, any other the large one, and
    // each falls back on the other. A button with only a hot picture thus shows it in its normal
    // state too.
    if (drawingHot ? (hot() || large()) : (large() || hot())) {
        return true;
    }
    // Even without a picture the caller gets an image list if there is one, the large list before
    // the hot one, while imageIndex stays -1.
    images = GetLargeImages() ? GetLargeImages() : GetHotImages();
    return false;
}

ItemContentParts TuxBarLargeButtonControl::GetDefaultContentParts()
{
    if (GetPaintKind() == ipkMenu) {
        return TuxBarButtonControl::GetDefaultContentParts();
    }
    TuxBarLargeButton* button = LargeButton();
    return button && !button->ShowCaption() ? icpGlyph : ItemContentParts(icpGlyph | icpText);
}

ItemViewSize TuxBarLargeButtonControl::GetDefaultViewSize()
{
    return GetPaintKind() == ipkMenu ? TuxBarButtonControl::GetDefaultViewSize() : ivsLarge;
}

TuxBarItemViewLevels TuxBarLargeButtonControl::GetPossibleViewLevels()
{
    return TuxBarButtonControl::GetPossibleViewLevels() | ViewLevelBit(ivlLargeIconWithText);
}

bool TuxBarLargeButtonControl::IsGlyphGrayScaled()
{
    TuxBarLargeButton* button = LargeButton();
    // Grayed only at rest: highlighting brings the colors back, and a disabled control is left out
    // here.
    return !IsHighlighted() && IsEnabled() && button && button->AutoGrayScale();
}

int TuxBarLargeButtonControl::CalcHorizontalHeight()
{
    TuxBarLargeButton* button = LargeButton();
    // A height set on the item is used as it stands, without regard to what the content needs; 0
    // asks the base class.
    return button && button->Height() != 0 ? button->Height() : TuxBarButtonControl::CalcHorizontalHeight();
}

int TuxBarLargeButtonControl::CalcHorizontalWidth()
{
    TuxBarLargeButton* button = LargeButton();
    return button && button->Width() != 0 ? button->Width() : TuxBarButtonControl::CalcHorizontalWidth();
}

bool TuxBarLargeButtonControl::IsRotated()
{
    TuxBarLargeButton* button = LargeButton();
    // Without a caption the control stays unrotated even where the base class would turn it.
    return TuxBarButtonControl::IsRotated() && button && button->ShowCaption();
}

}  // namespace bars

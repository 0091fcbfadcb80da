/*
 * Keeps the five image lists and the glyph settings of a bar manager and reports their changes
 * through three handlers. Each list slot has a change link carrying its index, so a handler learns
 * which kind changed, while one shared notificator clears the slots of a list that is destroyed.
 * The lists are referenced, not owned. Settings that affect the items are stored first and
 * announced afterwards, and only when the value differs. The glyph size is derived from the large
 * icon settings and kept until it is computed again.
 */
#include "bars/model/drawing/uxBarImageOptions.h"

#include "controls/clFreeNotificator.h"
#include "controls/graphics/clImageLists.h"
#include "platform/classes/Reflection.h"

#include <algorithm>
#include <iterator>

namespace bars {
namespace {

// Tells the options which of their lists changed, also when the list just went.
class KindChangeLink : public gui::TChangeLink {
public:
    KindChangeLink(const rtl::Method<void(int)>& handler, int kind) : handler_(handler), kind_(kind) {}
    void Change() override
    {
        if (handler_) {
            handler_(kind_);
        }
    }

private:
    // A reference, since the links are made in the constructor, before a handler can be assigned;
    // a copy would stay empty. OnImageListChanged is declared ahead of the links and so outlives
    // them.
    const rtl::Method<void(int)>& handler_;
    int kind_;
};

}  // namespace

TuxBarImageOptions::TuxBarImageOptions(TuxBarManager* manager)
    : TuxBarPersistent(manager), notificator_(std::make_unique<controls::TclFreeNotificator>(nullptr))
{
    notificator_->OnWatchedComponentFreed =
        rtl::Method<void(classes::TComponent*)>::Of<&TuxBarImageOptions::ListFreed>(this);
    // The loop index doubles as the TuxBarImageListKind value, so link 2 reports ilkHotImages. A
    // new kind needs this count, the destructor's and both array sizes raised together.
    for (int kind = 0; kind < 5; ++kind) {
        links_[kind] = std::make_unique<KindChangeLink>(OnImageListChanged, kind);
    }
    UpdateGlyphSize();
}

TuxBarImageOptions::~TuxBarImageOptions()
{
    // The lists forget the links before the links go.
    for (int kind = 0; kind < 5; ++kind) {
        // A list held under two kinds is visited twice, once for each link registered with it.
        if (lists_[kind]) {
            lists_[kind]->UnRegisterChanges(links_[kind].get());
        }
    }
}

const classes::TClassInfo& TuxBarImageOptions::StaticClass()
{
    using T = TuxBarImageOptions;
    // Built once, on the first call. The defaults repeat the initial values of the members in the
    // class, so the two have to be changed together.
    static const classes::TClassInfo info("TuxBarImageOptions", &TuxBarPersistent::StaticClass(),
                                          [](classes::TClassInfo& c) {
        classes::ClassBuilder<T>(c)
            .Property("CacheGlyphs", &T::CacheGlyphs, &T::SetCacheGlyphs).Default(1)
            .Property("DisabledImages", &T::DisabledImages, &T::SetDisabledImages)
            .Property("DisabledLargeImages", &T::DisabledLargeImages, &T::SetDisabledLargeImages)
            .Property("HotImages", &T::HotImages, &T::SetHotImages)
            .Property("ImageListBkColor", gui::ColorType(), &T::ImageListBkColor, &T::SetImageListBkColor)
            .Default(gui::clFuchsia)
            .Property("Images", &T::Images, &T::SetImages)
            .Property("LargeImages", &T::LargeImages, &T::SetLargeImages)
            .Property("LargeIcons", &T::LargeIcons, &T::SetLargeIcons).Default(0)
            .Property("MakeDisabledImagesFaded", &T::MakeDisabledImagesFaded, &T::SetMakeDisabledImagesFaded)
            .Default(0)
            .Property("SmoothGlyphs", &T::SmoothGlyphs, &T::SetSmoothGlyphs).Default(0)
            .Property("StretchGlyphs", &T::StretchGlyphs, &T::SetStretchGlyphs).Default(1)
            .Property("UseLargeImagesForLargeIcons", &T::UseLargeImagesForLargeIcons,
                      &T::SetUseLargeImagesForLargeIcons)
            .Default(0)
            .Property("UseLeftBottomPixelAsTransparent", &T::UseLeftBottomPixelAsTransparent,
                      &T::SetUseLeftBottomPixelAsTransparent)
            .Default(1);
    });
    return info;
}

void TuxBarImageOptions::Assign(const classes::TPersistent* source)
{
    // The cast also gives null for a null source, so that case goes to the base class like a
    // foreign type.
    const auto* options = dynamic_cast<const TuxBarImageOptions*>(source);
    if (!options) {
        TuxBarPersistent::Assign(source);
        return;
    }
    // The setters are used so that the links, the watching and the notifications follow each
    // value. The lists themselves are shared with the source, not copied.
    SetDisabledImages(options->DisabledImages());
    SetDisabledLargeImages(options->DisabledLargeImages());
    SetHotImages(options->HotImages());
    SetImageListBkColor(options->ImageListBkColor());
    SetImages(options->Images());
    SetLargeImages(options->LargeImages());
    SetLargeIcons(options->LargeIcons());
    SetMakeDisabledImagesFaded(options->MakeDisabledImagesFaded());
    SetUseLargeImagesForLargeIcons(options->UseLargeImagesForLargeIcons());
    SetUseLeftBottomPixelAsTransparent(options->UseLeftBottomPixelAsTransparent());
    // Written directly, as the setters of these two only store the value and notify nobody.
    smoothGlyphs_ = options->smoothGlyphs_;
    stretchGlyphs_ = options->stretchGlyphs_;
}

bool TuxBarImageOptions::IsLoading() const
{
    for (gui::TCustomImageList* list : lists_) {
        if (list && list->HasState(classes::csLoading)) {
            return true;
        }
    }
    return false;
}

void TuxBarImageOptions::UpdateGlyphSize()
{
    // UseLargeImages() is false for an empty slot, which guards the Width() call. With LargeIcons
    // on, a used list 24 wide gives 24, and without one the size is 32.
    glyphSize_ = !largeIcons_ ? 16 : UseLargeImages() ? lists_[ilkLargeImages]->Width() : 32;
}

void TuxBarImageOptions::SetList(TuxBarImageListKind kind, gui::TCustomImageList* value)
{
    // Remembered before the slot is replaced, because the search below must see the new contents
    // while still knowing which list left.
    gui::TCustomImageList* const old = lists_[kind];
    controls::clAssignImageList(lists_[kind], value, links_[kind].get(), nullptr);
    // A list is watched once however many properties hold it: it stays watched while another holds it.
    if (old && old != value && std::ranges::find(lists_, old) == std::end(lists_)) {
        // With one list set as both Images and HotImages, clearing HotImages still finds it under
        // Images and skips this; clearing Images as well gets here.
        notificator_->UnwatchComponent(old);
    }
    notificator_->WatchComponent(value);
}

void TuxBarImageOptions::SetLargeImages(gui::TCustomImageList* value)
{
    // Setting the same list again must not announce a size change.
    if (value == lists_[ilkLargeImages]) {
        return;
    }
    SetList(ilkLargeImages, value);
    // The large list affects the glyph size only with both flags on. SetList has to come first,
    // because the size is computed from the new list.
    if (largeIcons_ && useLargeImagesForLargeIcons_) {
        FireLargeIconsChanged();
    }
}

void TuxBarImageOptions::ListFreed(classes::TComponent* component)
{
    // The loop doesn't stop at the first match, since one list may fill several slots and each of
    // them would be left dangling.
    for (TuxBarImageListKind kind :
         {ilkDisabledLargeImages, ilkDisabledImages, ilkHotImages, ilkImages, ilkLargeImages}) {
        if (lists_[kind] == component) {
            // The list is past its own part: it already let go of the change link, so only the
            // reference goes and the items hear of it.
            lists_[kind] = nullptr;
            // Called after the slot is cleared, so a handler asking for the list gets null. A list
            // held under two kinds is reported once for each.
            links_[kind]->Change();
        }
    }
}

// This colour is the transparent one for image list pictures, and for bitmaps when the left bottom
// pixel isn't used.
void TuxBarImageOptions::SetImageListBkColor(gui::TColor value)
{
    if (imageListBkColor_ != value) {
        imageListBkColor_ = value;
        FireOptionsChanged();
    }
}

void TuxBarImageOptions::SetLargeIcons(bool value)
{
    if (largeIcons_ != value) {
        // Stored before the notification, because UpdateGlyphSize() reads the flag: turning it on
        // without a large list in use moves the size from 16 to 32.
        largeIcons_ = value;
        FireLargeIconsChanged();
    }
}

void TuxBarImageOptions::SetMakeDisabledImagesFaded(bool value)
{
    if (makeDisabledImagesFaded_ != value) {
        makeDisabledImagesFaded_ = value;
        FireOptionsChanged();
    }
}

void TuxBarImageOptions::SetUseLargeImagesForLargeIcons(bool value)
{
    if (useLargeImagesForLargeIcons_ != value) {
        useLargeImagesForLargeIcons_ = value;
        FireOptionsChanged();
    }
}

void TuxBarImageOptions::SetUseLeftBottomPixelAsTransparent(bool value)
{
    // Affects bitmap glyphs only; pictures from a list keep using ImageListBkColor.
    if (useLeftBottomPixelAsTransparent_ != value) {
        useLeftBottomPixelAsTransparent_ = value;
        FireOptionsChanged();
    }
}

void TuxBarImageOptions::FireOptionsChanged()
{
    if (OnOptionsChanged) {
        OnOptionsChanged();
    }
}

void TuxBarImageOptions::FireLargeIconsChanged()
{
    // An assigned handler replaces the default step, so GlyphSize() keeps its old value unless the
    // handler calls UpdateGlyphSize() itself.
    if (OnLargeIconsChanged) {
        OnLargeIconsChanged();
    } else {
        UpdateGlyphSize();
    }
}

}  // namespace bars

#pragma once
// The manager's image lists and glyph settings, and the last glyph an item control drew.

#include "bars/model/manager/uxBarComponents.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/ImageList.h"
#include "platform/rtl/Method.h"

#include <cstdint>
#include <memory>

namespace controls {
class TclFreeNotificator;
}

namespace bars {

// Which image list changed: the kinds the items refresh their glyphs of.
enum TuxBarImageListKind { ilkImages, ilkLargeImages, ilkHotImages, ilkDisabledImages, ilkDisabledLargeImages };

// The last glyph drawn for a control, so that a disabled or shadowed image is blitted again rather
// than rendered again.
class TuxCachedImageOptions : public classes::TObject {
public:
    bool Valid = false;
    gui::TBitmap CacheBitmap;
    std::uint8_t LastState = 0;
    gui::TCustomImageList* LastImages = nullptr;
    gui::TBitmap* LastGlyph = nullptr;
    int LastImageIndex = -1;
    // The solid colour the glyph was drawn over.
    win::COLORREF LastBackground = 0;
};

// The images of a manager's items and how glyphs are drawn. A freed image list leaves every property that
// referred to it.
class TuxBarImageOptions : public TuxBarPersistent {
public:
    explicit TuxBarImageOptions(TuxBarManager* manager);
    ~TuxBarImageOptions() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    // Everything but CacheGlyphs.
    void Assign(const classes::TPersistent* source) override;

    // Any of the image lists is still being read.
    bool IsLoading() const;
    bool UseLargeImages() const { return useLargeImagesForLargeIcons_ && lists_[ilkLargeImages]; }
    // 16; with LargeIcons the large images' width while they are used, else 32.
    void UpdateGlyphSize();
    int GlyphSize() const { return glyphSize_; }

    bool CacheGlyphs() const { return cacheGlyphs_; }
    void SetCacheGlyphs(bool value) { cacheGlyphs_ = value; }
    gui::TCustomImageList* DisabledImages() const { return lists_[ilkDisabledImages]; }
    void SetDisabledImages(gui::TCustomImageList* value) { SetList(ilkDisabledImages, value); }
    gui::TCustomImageList* DisabledLargeImages() const { return lists_[ilkDisabledLargeImages]; }
    void SetDisabledLargeImages(gui::TCustomImageList* value) { SetList(ilkDisabledLargeImages, value); }
    gui::TCustomImageList* HotImages() const { return lists_[ilkHotImages]; }
    void SetHotImages(gui::TCustomImageList* value) { SetList(ilkHotImages, value); }
    gui::TColor ImageListBkColor() const { return imageListBkColor_; }
    void SetImageListBkColor(gui::TColor value);
    gui::TCustomImageList* Images() const { return lists_[ilkImages]; }
    void SetImages(gui::TCustomImageList* value) { SetList(ilkImages, value); }
    gui::TCustomImageList* LargeImages() const { return lists_[ilkLargeImages]; }
    void SetLargeImages(gui::TCustomImageList* value);
    bool LargeIcons() const { return largeIcons_; }
    void SetLargeIcons(bool value);
    bool MakeDisabledImagesFaded() const { return makeDisabledImagesFaded_; }
    void SetMakeDisabledImagesFaded(bool value);
    bool SmoothGlyphs() const { return smoothGlyphs_; }
    void SetSmoothGlyphs(bool value) { smoothGlyphs_ = value; }
    bool StretchGlyphs() const { return stretchGlyphs_; }
    void SetStretchGlyphs(bool value) { stretchGlyphs_ = value; }
    bool UseLargeImagesForLargeIcons() const { return useLargeImagesForLargeIcons_; }
    void SetUseLargeImagesForLargeIcons(bool value);
    bool UseLeftBottomPixelAsTransparent() const { return useLeftBottomPixelAsTransparent_; }
    void SetUseLeftBottomPixelAsTransparent(bool value);

    // Set by the manager.
    rtl::Method<void(int kind)> OnImageListChanged;
    rtl::Method<void()> OnOptionsChanged;
    rtl::Method<void()> OnLargeIconsChanged;

private:
    void SetList(TuxBarImageListKind kind, gui::TCustomImageList* value);
    void ListFreed(classes::TComponent* component);
    void FireOptionsChanged();
    void FireLargeIconsChanged();

    std::unique_ptr<controls::TclFreeNotificator> notificator_;
    gui::TCustomImageList* lists_[5] = {};
    std::unique_ptr<gui::TChangeLink> links_[5];
    int glyphSize_ = 16;
    bool cacheGlyphs_ = true;
    gui::TColor imageListBkColor_ = gui::clFuchsia;
    bool largeIcons_ = false;
    bool makeDisabledImagesFaded_ = false;
    bool smoothGlyphs_ = false;
    bool stretchGlyphs_ = true;
    bool useLargeImagesForLargeIcons_ = false;
    bool useLeftBottomPixelAsTransparent_ = true;
};

}  // namespace bars

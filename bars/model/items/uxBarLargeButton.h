#pragma once
// The large button: a button item whose links show a big glyph above (or beside) its caption on toolbars,
// with a glyph of its own for the hot look.

#include "bars/model/items/uxBarButtonItems.h"

#include "platform/gui/graphics/Bitmap.h"

#include <memory>

namespace bars {

class TuxBarLargeButton : public TuxBarButton {
public:
    explicit TuxBarLargeButton(classes::TComponent* owner);
    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    int ImageKind() const override;
    bool CanSelect(TuxBarItemLink* link) const override;
    bool HasHotImage() const override { return hotImageIndex_ >= 0; }
    bool HasImage() const override { return ImageIndex() >= 0 || LargeImageIndex() >= 0; }
    void WriteImageIndex(int value) override;
    void WriteLargeImageIndex(int value) override;
    void LargeImageChanged() override;
    void WidthChanged() override;

    bool AutoGrayScale() const { return autoGrayScale_; }
    void SetAutoGrayScale(bool value);
    // Height and the item's Width: 0 measures from the glyph and the caption; negative values are ignored.
    int Height() const { return height_; }
    void SetHeight(int value);
    gui::TBitmap* HotGlyph() const { return hotGlyph_.get(); }
    void SetHotGlyph(gui::TBitmap* value);
    int HotImageIndex() const { return hotImageIndex_; }
    void SetHotImageIndex(int value);
    // LargeImageIndex follows ImageIndex while set.
    bool SyncImageIndex() const { return syncImageIndex_; }
    void SetSyncImageIndex(bool value);

protected:
    void DefineProperties(classes::TFiler& filer) override;
    void Loaded() override;

private:
    bool IsLoading() const { return HasState(classes::csLoading); }
    void SizeChanged();
    void HotGlyphChange(classes::TObject* sender);
    bool NeverStored() const { return false; }

    bool autoGrayScale_ = true;
    int height_ = 0;
    std::unique_ptr<gui::TBitmap> hotGlyph_;
    int hotImageIndex_ = -1;
    bool syncImageIndex_ = true;
    bool imageIndexSetWhileLoading_ = false;
    bool largeImageIndexSetWhileLoading_ = false;
    bool syncSetWhileLoading_ = false;
    bool synchronizing_ = false;
};

}  // namespace bars

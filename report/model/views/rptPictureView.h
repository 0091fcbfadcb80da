#pragma once
// TrptPictureView: a picture from the template, from a file named by an expression, or from a blob field,
// drawn stretched (keeping its proportions, centred if asked) or at its natural size clipped to the
// object. In prepared pages it carries only the number of its picture in the picture cache.

#include "platform/rtl/Streams.h"
#include "report/model/views/rptView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gui {
class TPicture;
}

namespace report {

// What LoadPictureFromStream answers: a picture was read, or no format was recognised.
constexpr std::int32_t rptPictureLoaded = 0;
constexpr std::int32_t rptPictureUnknown = std::int32_t(0x80070057);

class TrptPictureView : public TrptView {
public:
    // White, stored in prepared pages by its differences.
    explicit TrptPictureView(classes::TComponent* owner);
    ~TrptPictureView() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TPicture* Picture() const { return picture_.get(); }
    // Copies the picture.
    void SetPicture(gui::TPicture* picture);
    bool AutoSize() const { return autoSize_; }
    // On, with a picture: the object takes the picture's size.
    void SetAutoSize(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value) { center_ = value; }
    bool KeepAspectRatio() const { return keepAspectRatio_; }
    void SetKeepAspectRatio(bool value) { keepAspectRatio_ = value; }
    bool Stretched() const { return stretched_; }
    void SetStretched(bool value) { stretched_ = value; }
    // Smooth scaling of bitmaps on screen too (printing always scales smoothly).
    bool HightQuality() const { return hightQuality_; }
    void SetHightQuality(bool value) { hightQuality_ = value; }
    const std::string& FileLink() const { return fileLink_; }
    void SetFileLink(std::string value) { fileLink_ = std::move(value); }
    std::int32_t ImageIndex() const { return imageIndex_; }
    void SetImageIndex(std::int32_t value) { imageIndex_ = value; }
    // Set by every change of the picture; cleared once the prepared pages hold it.
    bool PictureDirty() const { return pictureDirty_; }
    void SetPictureDirty(bool value) { pictureDirty_ = value; }
    // Whether templates get the picture itself and its cache number (the prepared pages write the
    // number instead of the picture).
    void SetStorage(bool picture, bool imageIndex);

    void LoadFromFile(const std::string& fileName);
    // Reads a picture from the stream at its start or its position: a blob may wrap it in a header of
    // the words 1 and 256 and the length of the rest. A bitmap, JPEG, placeable or enhanced metafile
    // or icon is recognised by its first bytes and read (its decoder's exception passes on, the
    // picture then empty); anything else, an empty or short stream included, clears the picture and
    // answers rptPictureUnknown.
    std::int32_t LoadPictureFromStream(rtl::TStream& stream, bool fromStart);

    // As every object's copy, but a stored picture is copied as a picture (sharing a bitmap's file)
    // rather than written out as text and read back.
    void Assign(const classes::TPersistent* source) override;

    std::string GetTypeName() const override;
    // The background, the picture, the frame.
    void Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    // After the view's: the file FileLink names (none there: no picture), or the blob field.
    void FetchData() override;
    // A changed picture goes to the prepared pages' cache first; the cache number is always written.
    std::string DiffToXML(const TrptComponent& original) const override;

private:
    friend class TrptKeptPictures;
    void PictureChanged(classes::TObject* sender);
    bool IsPictureStored() const { return storePicture_; }
    bool IsImageIndexStored() const { return storeImageIndex_; }

    std::unique_ptr<gui::TPicture> picture_;
    bool autoSize_ = false;
    bool center_ = false;
    bool keepAspectRatio_ = true;
    bool stretched_ = true;
    bool hightQuality_ = false;
    std::string fileLink_;
    std::int32_t imageIndex_ = 0;
    bool pictureDirty_ = false;
    bool storePicture_ = true;
    bool storeImageIndex_ = false;
};

}  // namespace report

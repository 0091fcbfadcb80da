/*
 * Holds a picture in two forms, the compressed bytes in file_ and the decoded bitmap in bitmap_,
 * and makes one from the other when it is needed. Bitmap() decodes and Compress() encodes, each
 * just when its own result is absent, so code that changes one form must also replace or drop the
 * other. An empty file_ beside a bitmap marks the bitmap as the sole source of the picture.
 * Drawing, copying to the clipboard and assigning to a bitmap go through Bitmap(); both ways of
 * saving go through Compress().
 */
#include "platform/gui/graphics/JpegImage.h"

#include "platform/gdi/Blit.h"
#include "platform/imaging/JpegCodec.h"

#include <algorithm>

namespace gui {

namespace {

win::Image Greyed(win::Image image)
{
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint32_t p = row[x];
            // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (255 * 299
            // + 500) / 1000 = 76, and white gives 255, so the result always fits its byte.
            const std::uint32_t grey = ((p >> 16 & 0xFF) * 299 + (p >> 8 & 0xFF) * 587 + (p & 0xFF) * 114 + 500) / 1000;
            row[x] = (p & 0xFF000000) | grey << 16 | grey << 8 | grey;
        }
    }
    return image;
}

// Greys the decoded pixels alone; file_ keeps its colours, so turning Grayscale off can bring them
// back by decoding again.
std::unique_ptr<TBitmap> BitmapOf(const win::Image& image, bool grayscale)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetHandle(BitmapOfImage(grayscale ? Greyed(image) : image, false));
    return bitmap;
}

}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

const classes::TClassInfo& TJPEGImage::StaticClass()
{
    static const classes::TClassInfo info("TJPEGImage", &TGraphic::StaticClass(), [](classes::TClassInfo& c) {
        // These defaults repeat the initial values of quality_ and grayscale_ in the class and
        // must change together with them.
        classes::ClassBuilder<TJPEGImage>(c)
            .Property("CompressionQuality", &TJPEGImage::CompressionQuality, &TJPEGImage::SetCompressionQuality)
            .Default(75)
            .Property("Grayscale", &TJPEGImage::Grayscale, &TJPEGImage::SetGrayscale)
            .Default(0);
    });
    return info;
}

void TJPEGImage::Assign(const classes::TPersistent* source)
{
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(source)) {
        // Assigning a picture to itself must do nothing: the reset below would destroy a bitmap
        // that has no file to be decoded from.
        if (jpeg != this) {
            file_ = jpeg->file_;
            size_ = jpeg->size_;
            quality_ = jpeg->quality_;
            grayscale_ = jpeg->grayscale_;
            bitmap_.reset();
            if (file_.empty() && jpeg->bitmap_) {
                bitmap_ = std::make_unique<TBitmap>();
                bitmap_->Assign(jpeg->bitmap_.get());
            }
            Changed(this);
        }
        return;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        // The copy is finished before any member changes, so a failure while copying leaves the
        // old picture whole.
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(bitmap);
        file_.clear();
        size_ = win::SIZE{copy->Width(), copy->Height()};
        bitmap_ = std::move(copy);
        return Changed(this);
    }
    TGraphic::Assign(source);
}

void TJPEGImage::AssignTo(classes::TPersistent* dest) const
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
        // The cast is needed because Bitmap() may have to decode and store bitmap_, though the
        // picture itself stays the same.
        return bitmap->Assign(const_cast<TJPEGImage*>(this)->Bitmap());
    }
    TGraphic::AssignTo(dest);
}

void TJPEGImage::LoadFromStream(rtl::TStream& stream)
{
    std::string bytes = ReadRest(stream);
    // Decoded whole here, so that damaged data is refused as it is read, and kept for the first drawing.
    const win::Image image = win::ReadJpeg(bytes);
    file_ = std::move(bytes);
    size_ = win::SIZE{image.Width(), image.Height()};
    bitmap_ = BitmapOf(image, grayscale_);
    Changed(this);
}

void TJPEGImage::SaveToStream(rtl::TStream& stream)
{
    Compress();
    stream.WriteBuffer(file_.data(), std::int64_t(file_.size()));
}

void TJPEGImage::Compress()
{
    // Bytes that are already there are kept as they are, so saving a loaded file again loses no
    // quality, and a later change of CompressionQuality does not touch them.
    if (file_.empty() && bitmap_ && !bitmap_->Empty()) {
        file_ = win::WriteJpeg(ImageOfBitmap(bitmap_->Handle()), quality_);
    }
}

TBitmap* TJPEGImage::Bitmap()
{
    // After ReadData this is the first full decoding, so damage beyond the header shows up here.
    // An empty picture gives null.
    if (!bitmap_ && !file_.empty()) {
        bitmap_ = BitmapOf(win::ReadJpeg(file_), grayscale_);
    }
    return bitmap_.get();
}

void TJPEGImage::ReadData(rtl::TStream& stream)
{
    const std::int64_t available = stream.Size() - stream.Position();
    if (available < 4) {
        throw rtl::EReadError("The stored JPEG picture has no length");
    }
    std::uint32_t length = 0;
    stream.ReadBuffer(&length, 4);
    // Checked before the buffer is allocated, so a wrong length cannot ask for gigabytes. With 10
    // bytes left, a length of 6 passes and 7 is refused.
    if (length > available - 4) {
        throw rtl::EReadError("The stored JPEG picture's length (" + std::to_string(length) +
                              " bytes) runs past the end of its data (" + std::to_string(available - 4) + " bytes)");
    }
    std::string bytes(length, '\0');
    stream.ReadBuffer(bytes.data(), length);
    // Stored windows hold pictures that are not shown until much later, if ever (the about box's): only
    // the header is read here, for the size and to refuse what is no JPEG picture, and the picture is
    // decoded when first drawn.
    const win::JpegSize size = length == 0 ? win::JpegSize{} : win::ReadJpegSize(bytes);
    file_ = std::move(bytes);
    size_ = win::SIZE{size.width, size.height};
    // Without this, Bitmap() would go on returning the previous picture.
    bitmap_.reset();
    Changed(this);
}

void TJPEGImage::WriteData(rtl::TStream& stream)
{
    // Must come before the length is taken, since a picture assigned from a bitmap may have no
    // bytes yet. An empty picture is written as length 0, which ReadData accepts.
    Compress();
    const auto length = static_cast<std::uint32_t>(file_.size());
    stream.WriteBuffer(&length, 4);
    stream.WriteBuffer(file_.data(), std::int64_t(file_.size()));
}

void TJPEGImage::LoadFromClipboardFormat(win::UINT format, win::HANDLE data, win::HPALETTE palette)
{
    TBitmap bitmap;
    bitmap.LoadFromClipboardFormat(format, data, palette);
    Assign(&bitmap);
}

void TJPEGImage::SaveToClipboardFormat(win::UINT& format, win::HANDLE& data, win::HPALETTE& palette)
{
    if (!Bitmap()) {
        throw EInvalidGraphic("JPEG image is empty");
    }
    Bitmap()->SaveToClipboardFormat(format, data, palette);
}

void TJPEGImage::SetWidth(int value)
{
    if (value != size_.cx) {
        throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
    }
}

void TJPEGImage::SetHeight(int value)
{
    if (value != size_.cy) {
        throw EInvalidGraphicOperation("Cannot change the size of a JPEG image");
    }
}

void TJPEGImage::SetCompressionQuality(int value)
{
    quality_ = std::clamp(value, 1, 100);
}

void TJPEGImage::SetGrayscale(bool value)
{
    if (value != grayscale_) {
        grayscale_ = value;
        // A bitmap without a file cannot be made again, so it is kept, in the colours it has.
        if (!file_.empty()) {
            bitmap_.reset();
        }
        Changed(this);
    }
}

void TJPEGImage::Draw(TCanvas& canvas, const win::RECT& rect)
{
    if (TBitmap* bitmap = Bitmap()) {
        win::StretchBlt(canvas.ReadyHandle(), rect.left, rect.top, win::Width(rect), win::Height(rect),
                        bitmap->Canvas()->ReadyHandle(), 0, 0, bitmap->Width(), bitmap->Height(),
                        static_cast<win::DWORD>(canvas.CopyMode()));
    }
}

}  // namespace gui

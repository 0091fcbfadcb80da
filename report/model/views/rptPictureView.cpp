/*
 * Fetches a picture from a file or blob, draws it fitted or at natural size, and passes it to the
 * preview cache when the view is written out. FetchData chooses the source; blob bytes go through
 * LoadPictureFromStream, where GraphicFor picks a decoder class from the first bytes. Changes of
 * picture_ come back through PictureChanged, which raises pictureDirty_ and reapplies the
 * automatic size. DiffToXML later uses that flag to decide whether the cache needs the picture, so
 * the data must be fetched before the view is drawn or written.
 */
#include "report/model/views/rptPictureView.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Icon.h"
#include "platform/gui/graphics/JpegImage.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numbers.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/views/rptGraphicUtils.h"

#include <array>
#include <cstring>
#include <string_view>

namespace report {

namespace {

// Little-endian whatever the machine's byte order or the pointer's alignment: D7 CD C6 9A gives
// 0x9AC6CDD7. The caller makes sure that four bytes are there.
std::uint32_t Word32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

std::uint16_t Word16(const unsigned char* bytes)
{
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

// The length is compared first, so bytes of the buffer beyond count never take part in a match.
bool StartsWith(const unsigned char* head, std::int64_t count, std::string_view signature)
{
    return count >= std::int64_t(signature.size()) && std::memcmp(head, signature.data(), signature.size()) == 0;
}

// A graphic of the class that reads files of the extension; null when none is registered for it.
std::unique_ptr<gui::TGraphic> GraphicOfExtension(std::string_view extension)
{
    const gui::TGraphicClass graphicClass = gui::GraphicClassOfExtension(extension);
    return graphicClass ? gui::CreateGraphic(graphicClass) : nullptr;
}

// The kind of picture whose first bytes these are (count of them available); null when none. PNG and GIF
// pictures (a logo chosen from a file) are read by the classes their files are read with, so that they
// come back from the picture cache, which keeps a picture's own bytes; without a PNG picture class a PNG
// is no picture here either.
std::unique_ptr<gui::TGraphic> GraphicFor(const unsigned char* head, std::int64_t count)
{
    // The order matters: the tests on distinctive signatures come first and the loose icon test
    // last. Each one checks count before it trusts the bytes it looks at.
    if (count >= 14 && head[0] == 'B' && head[1] == 'M')
        return std::make_unique<gui::TBitmap>();
    if (count >= 2 && head[0] == 0xFF && head[1] == 0xD8)
        return std::make_unique<gui::TJPEGImage>();
    if (StartsWith(head, count, "\x89PNG\r\n\x1A\n"))
        return GraphicOfExtension("png");
    if (StartsWith(head, count, "GIF87a") || StartsWith(head, count, "GIF89a"))
        return GraphicOfExtension("gif");
    if (count >= 22 && Word32(head) == 0x9AC6CDD7)
        return std::make_unique<gui::TMetafile>();
    // The signature stands at offset 40, behind other header fields. Asking for 100 bytes means
    // that the caller's head buffer must be completely filled.
    if (count >= 100 && std::memcmp(head + 40, " EMF", 4) == 0)
        return std::make_unique<gui::TMetafile>();
    // Only the word at offset 2 is examined, 1 in an icon starting 00 00 01 00. An enhanced
    // metafile starts 01 00 00 00 and would pass here too, which is why its own test has to come
    // earlier.
    if (count >= 6 && Word16(head + 2) <= 1)
        return std::make_unique<gui::TIcon>();
    return nullptr;
}

}  // namespace

TrptPictureView::TrptPictureView(classes::TComponent* owner)
    : TrptView(owner), picture_(std::make_unique<gui::TPicture>(this))
{
    SetPreparedFlags(PreparedFlags() & ~(1 << pfWhole));
    SetColor(gui::clWhite);
    // Hooked up last, so PictureChanged hears only of changes made after construction.
    picture_->OnChange = rtl::MethodOf<&TrptPictureView::PictureChanged>(this);
}

TrptPictureView::~TrptPictureView()
{
    // picture_ is destroyed after this body has run; without the handler its teardown can't call
    // back into a view that is already going away.
    picture_->OnChange = nullptr;
}

const classes::TClassInfo& TrptPictureView::StaticClass()
{
    using P = TrptPictureView;
    // Built once, on the first call. The defaults have to agree with the member initialisers in
    // the class: a value equal to its default may be left out of the stored text, and then the
    // initialiser supplies it. Picture and ImageIndex instead ask the flags that SetStorage sets.
    static const classes::TClassInfo info("TrptPictureView", &TrptView::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<P> builder(c);
        builder.Property("Picture", &P::Picture, &P::SetPicture).Stored(&P::IsPictureStored)
            .Property("AutoSize", &P::AutoSize, &P::SetAutoSize).Default(0)
            .Property("Center", &P::Center, &P::SetCenter).Default(0)
            .Property("KeepAspectRatio", &P::KeepAspectRatio, &P::SetKeepAspectRatio).Default(1)
            .Property("Stretched", &P::Stretched, &P::SetStretched).Default(1)
            .Property("HightQuality", &P::HightQuality, &P::SetHightQuality).Default(0)
            .Property("FileLink", &P::FileLink, &P::SetFileLink)
            .Property("DataSet", &P::DataSet, &P::SetDataSet)
            .Property("DataSetName", &P::DataSetName, &P::SetDataSetName)
            .Property("DataField", &P::DataField, &P::SetDataField)
            .Property("ImageIndex", &P::ImageIndex, &P::SetImageIndex).Stored(&P::IsImageIndexStored)
            .Property("Cursor", &P::Cursor, &P::SetCursor).Default(0)
            .Property("Frame", &P::Frame, &P::SetFrame)
            .Property("TagStr", &P::TagStr, &P::SetTagStr)
            .Property("URL", &P::URL, &P::SetURL);
        PublishViewProperties(builder);
    });
    return info;
}

std::string TrptPictureView::GetTypeName() const
{
    return rptGetResources().Get("obPicture");
}

void TrptPictureView::SetPicture(gui::TPicture* picture)
{
    picture_->Assign(picture);
}

// Leaves the picture out of the inherited copy and then copies it directly. A source of another
// class, the view itself, a source that doesn't store its picture and one without a graphic take
// the inherited path alone.
void TrptPictureView::Assign(const classes::TPersistent* source)
{
    auto* from = const_cast<TrptPictureView*>(dynamic_cast<const TrptPictureView*>(source));
    if (!from || from == this || !from->storePicture_ || !from->picture_->Graphic())
        return TrptView::Assign(source);
    // Makes IsPictureStored answer false while the inherited copy runs. The flag belongs to the
    // source, so it must be put back on both the normal and the throwing path, or the source would
    // stop storing its picture.
    from->storePicture_ = false;
    try {
        TrptView::Assign(source);
    } catch (...) {
        from->storePicture_ = true;
        throw;
    }
    from->storePicture_ = true;
    picture_->Assign(from->picture_.get());
}

// Acts even when the value is unchanged; PictureChanged depends on that to resize the view for a
// new picture. Switching it off, or having no picture, leaves the current size alone.
void TrptPictureView::SetAutoSize(bool value)
{
    autoSize_ = value;
    gui::TGraphic* graphic = picture_->Graphic();
    if (autoSize_ && graphic && !graphic->Empty()) {
        SetWidth(graphic->Width());
        SetHeight(graphic->Height());
    }
}

void TrptPictureView::SetStorage(bool picture, bool imageIndex)
{
    storePicture_ = picture;
    storeImageIndex_ = imageIndex;
}

void TrptPictureView::PictureChanged(classes::TObject*)
{
    pictureDirty_ = true;
    SetAutoSize(autoSize_);
}

void TrptPictureView::LoadFromFile(const std::string& fileName)
{
    picture_->LoadFromFile(fileName);
}

// Reads the head, steps over a wrapper if there is one, and chooses the graphic from what follows.
std::int32_t TrptPictureView::LoadPictureFromStream(rtl::TStream& stream, bool fromStart)
{
    const std::int64_t start = fromStart ? 0 : stream.Position();
    const std::int64_t size = stream.Size();
    std::int64_t position = start;
    // As long as the longest head GraphicFor asks for, the 100 bytes of an enhanced metafile.
    std::array<unsigned char, 100> head{};
    auto readHead = [&]() {
        stream.SetPosition(position);
        return stream.Read(head.data(), std::int64_t(std::min<std::int64_t>(size - position, head.size())));
    };
    // A start at or past the end counts as zero bytes, which no test in GraphicFor accepts.
    std::int64_t count = size - start > 0 ? readHead() : 0;
    // A wrapped blob: the words 1 and 256, then the length of what follows them.
    if (count >= 8 && Word16(head.data()) == 1 && Word16(head.data() + 2) == 256 &&
        std::int64_t(Word32(head.data() + 4)) == size - start - 8) {
        // For example, 1008 bytes starting 01 00 00 01 E8 03 00 00 hold a length of 1000, which
        // equals 1008 - 8, so the picture begins at byte 8. The length check keeps other data with
        // the same two words from being unwrapped.
        position = start + 8;
        count = readHead();
    }
    std::unique_ptr<gui::TGraphic> graphic = GraphicFor(head.data(), size - position < count ? size - position : count);
    // Cleared before the outcome is known, so unrecognised data can't leave the previous picture
    // showing.
    picture_->SetGraphic(nullptr);
    if (!graphic)
        return rptPictureUnknown;
    // The picture reads into a graphic of its own, an empty one of the kind: a picture loaded aside and
    // then copied in would be decoded twice.
    picture_->SetGraphic(graphic.get());
    // Reading the head moved the stream on; the decoder has to start at the picture's first byte.
    stream.SetPosition(position);
    try {
        picture_->Graphic()->LoadFromStream(stream);
    } catch (...) {
        // Drops a graphic that may be only partly read before the exception goes on.
        picture_->SetGraphic(nullptr);
        throw;
    }
    return rptPictureLoaded;
}

void TrptPictureView::Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    // Must come first, as the Dev coordinates used below depend on it. The frame is drawn last, so
    // that it lies over the picture's edges.
    PrepareDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    DrawBackground();
    gui::TGraphic* graphic = picture_->Graphic();
    if (graphic && !graphic->Empty()) {
        win::RECT r{DevLeft(), DevTop(), DevRight(), DevBottom()};
        const double width = graphic->Width();
        const double height = graphic->Height();
        const bool smooth = PrintingNow() || hightQuality_;
        if (stretched_) {
            if (keepAspectRatio_) {
                // The smaller factor wins, so the whole picture fits. A 400 x 100 picture in a 200
                // x 100 box has kx 0.5 and ky 1: the width stays 200 and the height becomes 50.
                // Centring then moves it down by (100 - 50) / 2 = 25.
                const double kx = DevWidth() / width;
                const double ky = DevHeight() / height;
                if (ky > kx)
                    r.bottom = rptDeviceCoord(r.top + height * kx);
                else
                    r.right = rptDeviceCoord(r.left + width * ky);
                if (center_) {
                    const int dx = (DevWidth() + r.left - r.right) / 2;
                    const int dy = (DevHeight() + r.top - r.bottom) / 2;
                    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
                }
            }
            rptDrawGraphic(*canvas, r, *graphic, smooth);
        } else {
            const win::HDC dc = canvas->Handle();
            const int saved = win::SaveDC(dc);
            // At natural size the picture may be larger than the view. The clip is narrowed to the
            // view's box, within whatever clip was already set, and is undone by RestoreDC.
            win::IntersectClipRect(dc, DevLeft(), DevTop(), DevRight(), DevBottom());
            const int drawnWidth = rptDeviceCoord(scaleX * width);
            const int drawnHeight = rptDeviceCoord(scaleY * height);
            if (center_) {
                // Negative for a picture wider than the view: 150 in 100 gives -25, so both sides
                // are cropped equally.
                r.left += (DevWidth() - drawnWidth) / 2;
                r.top += (DevHeight() - drawnHeight) / 2;
            }
            r.right = rptDeviceCoord(double(r.left) + drawnWidth);
            r.bottom = rptDeviceCoord(double(r.top) + drawnHeight);
            rptDrawGraphic(*canvas, r, *graphic, smooth);
            win::RestoreDC(dc, saved);
            // The context's objects went back with the saved state: the canvas selects its own again.
            canvas->Refresh();
        }
    }
    DrawFrame();
}

// A file link takes precedence over the data field; with neither, the picture stays as it was.
void TrptPictureView::FetchData()
{
    TrptView::FetchData();
    if (!fileLink_.empty()) {
        // Expanded in a copy, so that fileLink_ keeps its expression for the next fetch.
        std::string name = fileLink_;
        if (name.find('[') != std::string::npos)
            ExpandBrackets(name);
        if (rtl::FileExists(name))
            picture_->LoadFromFile(name);
        else
            picture_->SetGraphic(nullptr);
    } else if (IsDataField() && DataSet()->IsBlobField(DataField())) {
        // The answer can be ignored: a blob that is empty or of no known format has already
        // cleared the picture.
        rtl::TMemoryStream blob;
        DataSet()->CopyBlobToStream(DataField(), blob);
        LoadPictureFromStream(blob, true);
    }
}

std::string TrptPictureView::DiffToXML(const TrptComponent& original) const
{
    if (pictureDirty_) {
        // AddPicture has to run before ImageIndex is written below, since it gives the view its
        // number. With the flag cleared, later calls repeat that number without adding the same
        // picture again, until the picture changes.
        TrptReport* report = OwningReport();
        // The prepared pages take the picture and number it: the view itself changes, not only its text.
        auto& self = const_cast<TrptPictureView&>(*this);
        if (report && report->PreviewPages())
            report->PreviewPages()->AddPicture(self);
        self.pictureDirty_ = false;
    }
    std::string text = TrptView::DiffToXML(original);
    rptAddDiffItem(text, "ImageIndex", rtl::IntToStr(imageIndex_));
    return text;
}

}  // namespace report

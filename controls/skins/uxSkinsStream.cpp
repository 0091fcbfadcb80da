// The stored form of a skin: little-endian fields without padding, strings as an int32 length and the
// bytes, textures as complete PNG files with their length before them. Every length and count is checked
// against the bytes left before anything is made of it, so a damaged or hostile stream ends in "Stream
// read error" (or "Invalid stream format" for a value no writer writes) in time and memory proportional
// to its size.

#include "controls/skins/uxSkinsCore.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Errors.h"

#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace controls {

namespace {

constexpr const char* kInvalidFormat = "Invalid stream format";
constexpr const char* kVersionMismatch =
    "The skin data version is older than the current Tarmolin Library version.\r\nSkins cannot be loaded due to a version mismatch.";
// Textures of one stream together decode to no more pixels than this.
constexpr std::int64_t kMaxTexturePixels = std::int64_t{1} << 26;

// The pixels the textures of the stream being read have decoded to so far.
std::int64_t texturePixels = 0;

[[noreturn]] void ReadError() { throw rtl::EReadError("Stream read error"); }

// The width times the height a PNG picture's header gives, held to just over the most the textures may
// have (both are 32-bit, so their product would not fit); none for bytes that do not start as a PNG picture
// does (its signature, then the header chunk).
std::optional<std::int64_t> PngPixelCount(std::string_view bytes)
{
    // The length of 16 is given because the text holds zero bytes, at which a plain C string would
    // end: 8 bytes of signature, 4 of chunk length and 4 of chunk type.
    static constexpr std::string_view kStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    if (bytes.size() < kStart.size() + 8 || bytes.substr(0, kStart.size()) != kStart) {
        return std::nullopt;
    }
    const auto bigEndian = [&](std::size_t at) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8 | std::uint8_t(bytes[at + i]);
        }
        return value;
    };
    const std::uint64_t pixels = bigEndian(kStart.size()) * bigEndian(kStart.size() + 4);
    // 8192 by 8192 gives 67108864, exactly the most allowed, while 8192 by 8193 is cut from
    // 67117056 to 67108865. The cut value still fails the check in ReadImageBlock and keeps the
    // running sum far from overflow.
    return std::int64_t(std::min<std::uint64_t>(pixels, kMaxTexturePixels + 1));
}

std::int64_t BytesLeft(rtl::TStream& stream) { return stream.Size() - stream.Position(); }

void ReadExactly(rtl::TStream& stream, void* buffer, std::int64_t count)
{
    if (count < 0 || count > BytesLeft(stream) || stream.Read(buffer, count) != count) {
        ReadError();
    }
}

template <class T>
T ReadValue(rtl::TStream& stream)
{
    // The value is copied byte for byte, which avoids an unaligned access but takes the host's
    // byte order, so the stored form needs a little-endian host and a trivially copyable T.
    unsigned char bytes[sizeof(T)];
    ReadExactly(stream, bytes, sizeof bytes);
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::int32_t ReadInt32(rtl::TStream& stream) { return ReadValue<std::int32_t>(stream); }

// A count or length: never negative, and never more than the bytes left could hold at minimumBytes each.
std::int32_t ReadCount(rtl::TStream& stream, std::int64_t minimumBytes)
{
    const std::int32_t count = ReadInt32(stream);
    // The product is formed in 64 bits, so a large count cannot wrap round. With 1000 bytes left
    // and elements of at least 125 bytes, a count of 8 passes and 9 (1125 bytes) is refused before
    // the caller's loop starts.
    if (count < 0 || count * std::max<std::int64_t>(minimumBytes, 1) > BytesLeft(stream)) {
        ReadError();
    }
    return count;
}

std::string ReadString(rtl::TStream& stream)
{
    const std::int32_t length = ReadCount(stream, 1);
    std::string text(std::size_t(length), '\0');
    ReadExactly(stream, text.data(), length);
    return text;
}

template <class Enum>
Enum ReadEnum(rtl::TStream& stream, int last)
{
    const auto value = ReadValue<std::uint8_t>(stream);
    if (value > last) {
        throw EuxSkin(kInvalidFormat);
    }
    return static_cast<Enum>(value);
}

win::RECT ReadRect(rtl::TStream& stream)
{
    win::RECT rect;
    rect.left = ReadInt32(stream);
    rect.top = ReadInt32(stream);
    rect.right = ReadInt32(stream);
    rect.bottom = ReadInt32(stream);
    return rect;
}

template <class T>
void WriteValue(rtl::TStream& stream, T value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof value);
    stream.WriteBuffer(bytes, sizeof bytes);
}

void WriteInt32(rtl::TStream& stream, std::int32_t value) { WriteValue(stream, value); }

void WriteString(rtl::TStream& stream, std::string_view text)
{
    WriteInt32(stream, std::int32_t(text.size()));
    stream.WriteBuffer(text.data(), std::int64_t(text.size()));
}

void WriteRect(rtl::TStream& stream, const win::RECT& rect)
{
    WriteInt32(stream, rect.left);
    WriteInt32(stream, rect.top);
    WriteInt32(stream, rect.right);
    WriteInt32(stream, rect.bottom);
}

// The registered property class of that name; "Class %s not found" for any other name.
TuxSkinPropertyClass PropertyClassOfName(const std::string& name)
{
    const classes::TClassInfo& cls = classes::FindClass(name);
    const std::vector<TuxSkinPropertyClass>& known = uxSkinPropertyClasses();
    // Classes are compared by address. A name that the registry knows is still refused unless its
    // class is on the list of skin properties, so a stream cannot have objects of other kinds
    // created.
    if (std::find(known.begin(), known.end(), &cls) == known.end()) {
        throw classes::EClassNotFound("Class " + name + " not found");
    }
    return &cls;
}

// Smallest stored sizes, for checking counts against the bytes left.
constexpr std::int64_t kMinProperty = 4 + 4;
constexpr std::int64_t kMinColor = 4 + 4 + 4;
constexpr std::int64_t kMinGroup = 4 + 4 + 4;
// 29 bytes from the name to the content offsets, 24 for either image and 12 for each of the four
// borders, 125 in all. Fields that depend on the version are left out: a minimum that is too low
// only checks less tightly, while one above the real smallest size would refuse good skins.
constexpr std::int64_t kMinElement = 4 + 4 + 1 + 4 + 16 + 2 * (16 + 1 + 2 + 1 + 4) + 4 * (4 + 4 + 4);

void ReadPropertyBlock(rtl::TStream& stream, TuxSkinPersistent& owner)
{
    const std::int32_t count = ReadCount(stream, kMinProperty);
    for (std::int32_t i = 0; i < count; ++i) {
        const TuxSkinPropertyClass cls = PropertyClassOfName(ReadString(stream));
        std::string name = ReadString(stream);
        owner.AddProperty(std::move(name), cls)->ReadData(stream);
    }
}

void WritePropertyBlock(rtl::TStream& stream, const TuxSkinPersistent& owner)
{
    WriteInt32(stream, owner.PropertyCount());
    for (int i = 0; i < owner.PropertyCount(); ++i) {
        owner.Property(i)->WriteNamed(stream);
    }
}

}  // namespace

// --- Properties ----------------------------------------------------------------------------------------

void TuxSkinProperty::ReadNamed(rtl::TStream& stream)
{
    // WriteNamed stores the class name ahead of the name, but it is not read here: the caller must
    // have consumed it already.
    SetName(ReadString(stream));
    ReadData(stream);
}

void TuxSkinProperty::WriteNamed(rtl::TStream& stream) const
{
    WriteString(stream, ClassType().Name());
    WriteString(stream, Name());
    WriteData(stream);
}

void TuxSkinIntegerProperty::ReadData(rtl::TStream& stream) { SetValue(ReadInt32(stream)); }
void TuxSkinIntegerProperty::WriteData(rtl::TStream& stream) const { WriteInt32(stream, value_); }
void TuxSkinBooleanProperty::ReadData(rtl::TStream& stream) { SetValue(ReadValue<std::uint8_t>(stream) != 0); }
void TuxSkinBooleanProperty::WriteData(rtl::TStream& stream) const { WriteValue<std::uint8_t>(stream, value_ ? 1 : 0); }
void TuxSkinColor::ReadData(rtl::TStream& stream) { SetValue(gui::TColor(ReadInt32(stream))); }
void TuxSkinColor::WriteData(rtl::TStream& stream) const { WriteInt32(stream, std::int32_t(value_)); }
void TuxSkinRectProperty::ReadData(rtl::TStream& stream) { value_.SetRect(ReadRect(stream)); }
void TuxSkinRectProperty::WriteData(rtl::TStream& stream) const { WriteRect(stream, value_.Rect()); }
void TuxSkinStringProperty::ReadData(rtl::TStream& stream) { SetValue(ReadString(stream)); }
void TuxSkinStringProperty::WriteData(rtl::TStream& stream) const { WriteString(stream, value_); }

void TuxSkinSizeProperty::ReadData(rtl::TStream& stream)
{
    win::SIZE size;
    size.cx = ReadInt32(stream);
    size.cy = ReadInt32(stream);
    SetValue(size);
}

void TuxSkinSizeProperty::WriteData(rtl::TStream& stream) const
{
    WriteInt32(stream, value_.cx);
    WriteInt32(stream, value_.cy);
}

void TuxSkinBorder::ReadData(rtl::TStream& stream)
{
    SetColor(gui::TColor(ReadInt32(stream)));
    thin_ = ReadInt32(stream);
}

void TuxSkinBorder::WriteData(rtl::TStream& stream) const
{
    WriteInt32(stream, std::int32_t(color_));
    WriteInt32(stream, thin_);
}

// --- Images --------------------------------------------------------------------------------------------

void TuxSkinImage::ReadImageBlock(rtl::TStream& stream, double version)
{
    margins_.SetRect(ReadRect(stream));
    layout_ = ReadEnum<TuxSkinImageLayout>(stream, ilVertical);
    states_ = TuxSkinElementStates::FromBits(ReadValue<std::uint16_t>(stream));
    stretch_ = ReadEnum<TuxSkinStretchMode>(stream, smNoResize);
    // Streams below 1.02 go straight from the stretch mode to the texture length, and reading
    // gradient fields there would take that length for a colour. The image keeps its present
    // gradient values then.
    if (version >= 1.02) {
        gradientBegin_ = gui::TColor(ReadInt32(stream));
        gradientEnd_ = gui::TColor(ReadInt32(stream));
        gradient_ = ReadEnum<TuxSkinGradientMode>(stream, gmBackwardDiagonal);
    }
    const std::int32_t length = ReadCount(stream, 1);
    const std::int64_t start = stream.Position();
    texture_.Clear();
    packed_.clear();
    if (length > 0) {
        TuxSkinPartStream* part = detail::SkinPartStream();
        TuxSkinPartStream local;
        if (!part) {
            part = &local;
        }
        part->Attach(&stream, start, start + length);
        std::string bytes(std::size_t(part->Size()), '\0');
        // Read may deliver less than the part's size or a negative result; the string is cut to
        // what really came, so no zero filling reaches the decoder.
        bytes.resize(std::size_t(std::max<std::int64_t>(part->Read(bytes.data(), part->Size()), 0)));
        // The part stream may outlive this call, so it must not keep a pointer to the caller's
        // stream.
        part->Attach(nullptr, 0, 0);
        // A PNG texture tells its size in its header and waits to be drawn; any other picture is decoded
        // now, as its size is known only then.
        if (const std::optional<std::int64_t> pixels = PngPixelCount(bytes)) {
            texturePixels += *pixels;
            packed_ = std::move(bytes);
        } else {
            rtl::TStringStream picture(std::move(bytes));
            texture_.LoadFromStream(picture);
            texturePixels += std::int64_t(texture_.Width()) * texture_.Height();
        }
        // The total runs over all images of the stream: two textures of 6000 by 6000 make 72000000
        // pixels, so the first is accepted and the second ends in the error, after this image has
        // dropped its data.
        if (texturePixels > kMaxTexturePixels) {
            texture_.Clear();
            packed_.clear();
            throw EuxSkin(kInvalidFormat);
        }
    }
    stream.SetPosition(start + length);
    Changed();
}

// Decodes a packed PNG at the first call and returns the ready texture afterwards. It is const but
// changes packed_ and texture_, so two threads must not make the first call on one image at once.
// A decoding error comes up here, at first use, and not while loading.
TuxPNGImage& TuxSkinImage::Decoded() const
{
    if (!packed_.empty()) {
        rtl::TStringStream picture(std::move(packed_));
        // Emptied before decoding, as a moved-from string has no certain content. If
        // LoadFromStream throws, the next call returns the texture as it stands instead of trying
        // again.
        packed_.clear();
        texture_.LoadFromStream(picture);
    }
    return texture_;
}

void TuxSkinImage::WriteImageBlock(rtl::TStream& stream)
{
    WriteRect(stream, margins_.Rect());
    WriteValue<std::uint8_t>(stream, layout_);
    WriteValue<std::uint16_t>(stream, states_.Bits());
    WriteValue<std::uint8_t>(stream, stretch_);
    // The gradient fields are written without a version test, so kSkinVersion must be at least
    // 1.02 for ReadImageBlock to expect them.
    WriteInt32(stream, std::int32_t(gradientBegin_));
    WriteInt32(stream, std::int32_t(gradientEnd_));
    WriteValue<std::uint8_t>(stream, gradient_);
    // The length has to stand before the picture, so the PNG is made in memory first; an empty
    // image stores length 0 and no bytes. A texture still packed is decoded and encoded anew, so
    // its stored bytes may differ from those loaded.
    rtl::TMemoryStream png;
    if (!Empty()) {
        Decoded().SaveToStream(png);
    }
    WriteInt32(stream, std::int32_t(png.Size()));
    if (png.Size() > 0) {
        stream.WriteBuffer(png.Memory(), png.Size());
    }
}

// --- Elements and groups -------------------------------------------------------------------------------

void TuxSkinElement::ReadElementBlock(rtl::TStream& stream, double version)
{
    color_ = gui::TColor(ReadInt32(stream));
    alpha_ = ReadValue<std::uint8_t>(stream);
    // A stored count below 1 would divide the texture into no frames at all.
    imageCount_ = std::max(1, ReadInt32(stream));
    contentOffset_.SetRect(ReadRect(stream));
    glyph_.ReadImageBlock(stream, version);
    image_.ReadImageBlock(stream, version);
    for (int side = 0; side < 4; ++side) {
        if (version >= 0.92) {
            // The border's class name is read past, since the four borders exist already; left in
            // place, it would be taken for the border's own name.
            ReadString(stream);
        }
        TuxSkinBorder& border = borders_.GetItemBySide(side);
        border.SetName(ReadString(stream));
        border.ReadData(stream);
    }
    if (version >= 0.93) {
        textColor_ = gui::TColor(ReadInt32(stream));
    }
    if (version >= 0.94) {
        win::SIZE size;
        size.cx = ReadInt32(stream);
        size.cy = ReadInt32(stream);
        minSize_.SetSize(size);
    }
    SetColor(color_);
    if (version >= 0.95) {
        ReadPropertyBlock(stream, *this);
    }
}

void TuxSkinElement::WriteElementBlock(rtl::TStream& stream)
{
    WriteInt32(stream, std::int32_t(color_));
    WriteValue<std::uint8_t>(stream, alpha_);
    WriteInt32(stream, imageCount_);
    WriteRect(stream, contentOffset_.Rect());
    glyph_.WriteImageBlock(stream);
    image_.WriteImageBlock(stream);
    for (int side = 0; side < 4; ++side) {
        const TuxSkinBorder& border = borders_.GetItemBySide(side);
        WriteString(stream, "TuxSkinBorder");
        WriteString(stream, border.Name());
        border.WriteData(stream);
    }
    WriteInt32(stream, std::int32_t(textColor_));
    WriteInt32(stream, minSize_.Size().cx);
    WriteInt32(stream, minSize_.Size().cy);
    WritePropertyBlock(stream, *this);
}

void TuxSkinControlGroup::ReadGroupBlock(rtl::TStream& stream, double version)
{
    const std::int32_t count = ReadCount(stream, kMinElement);
    for (std::int32_t i = 0; i < count; ++i) {
        AddElement(ReadString(stream))->ReadElementBlock(stream, version);
    }
    if (version >= 0.91) {
        ReadPropertyBlock(stream, *this);
        MarkModified();
    }
}

void TuxSkinControlGroup::WriteGroupBlock(rtl::TStream& stream)
{
    WriteInt32(stream, ElementCount());
    for (int i = 0; i < ElementCount(); ++i) {
        WriteString(stream, Element(i)->Name());
        Element(i)->WriteElementBlock(stream);
    }
    WritePropertyBlock(stream, *this);
}

// --- Skins ---------------------------------------------------------------------------------------------

void TuxSkin::ReadHeader(rtl::TStream& stream)
{
    char signature[6] = {};
    // WriteString put an int32 length before the signature, so 4 bytes are passed over and 6
    // compared, 10 in all. The length itself is not tested.
    if (BytesLeft(stream) < 10 || stream.Seek(4, rtl::SeekOrigin::Current) < 0 || stream.Read(signature, 6) != 6 ||
        std::memcmp(signature, "uxSkin", 6) != 0) {
        throw EuxSkin(kInvalidFormat);
    }
    const double version = ReadValue<double>(stream);
    // NaN compares false with everything, so it would pass the test for versions below 1.0 and
    // then switch off every optional field; infinity would switch them all on.
    if (!std::isfinite(version)) {
        throw EuxSkin(kInvalidFormat);
    }
    version_ = version;
    SetName(ReadString(stream));
    if (version_ < 1.0) {
        throw EuxSkin(kVersionMismatch);
    }
}

void TuxSkin::ReadSkinStream(rtl::TStream& stream)
{
    // Without GDI+ the skin stays as it is and the stream does not move; no error tells the
    // caller.
    if (!GdiPlusAvailable()) {
        return;
    }
    // The header is read before Clear, so a stream with a wrong signature or an old version leaves
    // the present colours, properties and groups in place.
    ReadHeader(stream);
    // The counter is shared by all skins, so it starts again here, and two streams must not be
    // read at the same time.
    texturePixels = 0;
    BeginUpdate();
    try {
        Clear();
        ReadContent(stream);
    } catch (...) {
        // Closes BeginUpdate on the error path too. Nothing here brings back the content that
        // Clear removed.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TuxSkin::ReadContent(rtl::TStream& stream)
{
    const std::int32_t colors = ReadCount(stream, kMinColor);
    for (std::int32_t i = 0; i < colors; ++i) {
        if (version_ >= 0.92) {
            ReadString(stream);
        }
        std::string name = ReadString(stream);
        AddColor(std::move(name), gui::TColor(ReadInt32(stream)));
    }
    ReadPropertyBlock(stream, *this);
    const std::int32_t groups = ReadCount(stream, kMinGroup);
    for (std::int32_t i = 0; i < groups; ++i) {
        AddGroup(ReadString(stream))->ReadGroupBlock(stream, version_);
    }
}

void TuxSkin::WriteSkinStream(rtl::TStream& stream)
{
    WriteString(stream, "uxSkin");
    // The current version is written and not the one loaded, because the blocks below are stored
    // in the current form whatever stream the skin came from.
    WriteValue<double>(stream, kSkinVersion);
    WriteString(stream, Name());
    WriteInt32(stream, ColorCount());
    for (int i = 0; i < ColorCount(); ++i) {
        Color(i)->WriteNamed(stream);
    }
    WritePropertyBlock(stream, *this);
    WriteInt32(stream, GroupCount());
    for (int i = 0; i < GroupCount(); ++i) {
        WriteString(stream, Group(i)->Name());
        Group(i)->WriteGroupBlock(stream);
    }
}

// --- The part stream -----------------------------------------------------------------------------------

void TuxSkinPartStream::Attach(rtl::TStream* source, std::int64_t start, std::int64_t end)
{
    source_ = source;
    SetBounds(start, end);
}

void TuxSkinPartStream::SetBounds(std::int64_t start, std::int64_t end)
{
    start_ = start;
    end_ = std::max(start, end);
}

std::int64_t TuxSkinPartStream::Read(void* buffer, std::int64_t count)
{
    if (!source_) {
        return 0;
    }
    // With a part from 100 to 150 and the source at 140, a request for 64 bytes gets 10. Behind
    // the end, left is negative and is raised to 0, since std::clamp needs an upper bound no lower
    // than its lower one.
    const std::int64_t left = end_ - source_->Position();
    return source_->Read(buffer, std::clamp<std::int64_t>(count, 0, std::max<std::int64_t>(left, 0)));
}

std::int64_t TuxSkinPartStream::Write(const void* buffer, std::int64_t count)
{
    if (!source_) {
        return 0;
    }
    const std::int64_t written = source_->Write(buffer, count);
    // Writing is not held to the part's bounds; the end moves to where the writing stopped.
    // Writing 20 bytes at 140 into a part from 100 to 150 makes it end at 160.
    end_ = source_->Position();
    return written;
}

std::int64_t TuxSkinPartStream::Seek(std::int64_t offset, rtl::SeekOrigin origin)
{
    if (!source_) {
        return 0;
    }
    std::int64_t target = 0;
    switch (origin) {
    case rtl::SeekOrigin::Beginning:
        target = start_ + offset;
        break;
    case rtl::SeekOrigin::End:
        target = end_ + offset;
        break;
    case rtl::SeekOrigin::Current:
        target = source_->Position() + offset;
        break;
    }
    // Positions outside the part are pulled to its nearer edge, and the result counts from the
    // part's start. In a part from 100 to 150, an offset of -10 from the end goes to 140 and
    // returns 40; 80 from the beginning aims at 180, stops at 150 and returns 50.
    target = std::clamp(target, start_, end_);
    source_->SetPosition(target);
    return source_->Position() - start_;
}

}  // namespace controls
